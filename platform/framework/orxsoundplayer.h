#pragma once
// Plays the framework's sounds through the engine: each file is loaded once
// (as an effect, or as a stream when asked) and kept, so repeated sounds cost
// no reload; a file that cannot be loaded is remembered as such and plays
// nothing. Every request is also recorded in CGlobalUnits' list of played
// sounds, which tests read.
//
// The player holds one engine reference from its first load until Shutdown.
#include <cstdint>
#include <map>
#include <string>

#include "platform/hge/hge.h"

class ORXSoundPlayer {
public:
    // Records the request, then plays it: an effect with the volume (0..100)
    // and loop flag, or with bStream a stream (one plays at a time). False
    // only for a null or empty path.
    static bool Play(const char* pszPath, bool bLoop, int nVolume, bool bStream, bool bGameSound);

    // Engine loads done so far (effects and streams, failed ones included).
    static int GetLoadCount();
    static bool IsLoaded(const char* pszPath, bool bStream);
    // Frees every effect and stream and gives back the engine reference.
    static void Shutdown();

private:
    static ORXSoundPlayer& Instance();
    HGE* Engine();

    HGE* m_pHge = nullptr;
    std::map<std::string, HEFFECT> m_Effects;
    std::map<std::string, HSTREAM> m_Streams;
    int m_nLoads = 0;
};
