#include "platform/framework/globalunits.h"

namespace {
std::vector<CGlobalUnits::PlayedSound>& Played() {
    static std::vector<CGlobalUnits::PlayedSound> sounds;
    return sounds;
}
}  // namespace

ORXHgeWindow* CGlobalUnits::GetTopWindow() {
    return nullptr;
}

bool CGlobalUnits::PlayHgeSound(LPCSTR pszPath, bool bLoop, int nVolume, bool bStream) {
    if (pszPath == nullptr || *pszPath == '\0')
        return false;
    RecordSound(pszPath, bLoop, nVolume, bStream, false);
    return true;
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
