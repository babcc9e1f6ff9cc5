#pragma once
// The face images of the framework's face ids, each loaded once from
// "Kivora/Images/face/face_<id>.png" and kept. The game data holds ids 0 to
// 15; a larger id shows face id mod 16. A face file that cannot be loaded
// gives an empty image (it draws nothing), still loaded only once.
#include <map>

#include "platform/win/types.h"

class ORXHgeImage;

class ORXFaceImages {
public:
    static constexpr DWORD kFaceCount = 16;

    // Never null.
    static ORXHgeImage* Get(DWORD dwFaceID);
    // Face images loaded so far.
    static int GetLoadedCount();
    // Frees every face image (exit and tests); later calls load anew.
    static void FreeAll();

private:
    static std::map<DWORD, ORXHgeImage*>& Images();
};
