/*
 * Gives access to the top window, plays sounds without asking the dialog's game-sound setting, and
 * keeps a list of recorded sounds that grows until ClearPlayedSounds empties it.
 */
#include "platform/framework/globalunits.h"

#include "platform/framework/orxhgewindow.h"
#include "platform/framework/orxsoundplayer.h"

namespace {
std::vector<CGlobalUnits::PlayedSound>& Played() {
    // Built on first use, so a sound recorded during static initialization still finds a
    // constructed list.
    static std::vector<CGlobalUnits::PlayedSound> sounds;
    return sounds;
}
}  // namespace

ORXHgeWindow* CGlobalUnits::GetTopWindow() {
    return &ORXHgeWindow::GetTopWindow();
}

bool CGlobalUnits::PlayHgeSound(LPCSTR pszPath, bool bLoop, int nVolume, bool bStream) {
    return ORXSoundPlayer::Play(pszPath, bLoop, nVolume, bStream, false);
}

void CGlobalUnits::RecordSound(LPCSTR pszPath, bool bLoop, int nVolume, bool bStream,
                               bool bGameSound) {
    Played().push_back({pszPath ? pszPath : "", bLoop, nVolume, bStream, bGameSound});
}

const std::vector<CGlobalUnits::PlayedSound>& CGlobalUnits::GetPlayedSounds() {
    return Played();
}

void CGlobalUnits::ClearPlayedSounds() {
    Played().clear();
}
