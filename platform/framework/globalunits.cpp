#include "platform/framework/globalunits.h"

#include "platform/framework/orxhgewindow.h"
#include "platform/framework/orxsoundplayer.h"

namespace {
std::deque<CGlobalUnits::PlayedSound>& Played() {
    static std::deque<CGlobalUnits::PlayedSound> sounds;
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
    auto& played = Played();
    if (played.size() == kKeptSounds) {
        played.pop_front();
    }
    played.push_back({pszPath ? pszPath : "", bLoop, nVolume, bStream, bGameSound});
}

const std::deque<CGlobalUnits::PlayedSound>& CGlobalUnits::GetPlayedSounds() {
    return Played();
}

void CGlobalUnits::ClearPlayedSounds() {
    Played().clear();
}
