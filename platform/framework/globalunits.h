#pragma once
// Services of the framework that need no dialog.
#include <cstddef>
#include <deque>
#include <string>

#include "platform/win/types.h"

class ORXHgeWindow;

class CGlobalUnits {
public:
    // A sound that would have been played, in the order of the calls.
    struct PlayedSound {
        std::string strPath;
        bool bLoop;
        int nVolume;
        bool bStream;
        bool bGameSound;  // through the dialog's PlayHgeGameSound
    };

    // The top window, parent of the table's animations and buttons; drawn
    // over the game view. Never null; it lives until exit.
    static ORXHgeWindow* GetTopWindow();

    // Plays a sound file whatever the game-sound switch says, through the
    // engine (ORXSoundPlayer: each file loaded once). False only for a null
    // or empty path.
    static bool PlayHgeSound(LPCSTR pszPath, bool bLoop, int nVolume, bool bStream);

    // How many of the latest sounds the record keeps: a game plays hundreds,
    // and a long session must not grow with every one.
    static constexpr std::size_t kKeptSounds = 1024;

    // Every sound requested is recorded here, for tests; the oldest go once
    // there are kKeptSounds.
    static void RecordSound(LPCSTR pszPath, bool bLoop, int nVolume, bool bStream, bool bGameSound);
    static const std::deque<PlayedSound>& GetPlayedSounds();
    static void ClearPlayedSounds();
};
