/*
 * Plays sounds by path from one shared player that caches engine handles. Play records the
 * request, looks the path up in the map for effects or for streams, loads it on the first request
 * and then plays the handle. A handle of 0 stays in the map as the mark of a failed load. Shutdown
 * empties both maps, so a later Play takes a new engine reference and loads again.
 */
#include "platform/framework/orxsoundplayer.h"

#include "platform/framework/globalunits.h"

ORXSoundPlayer& ORXSoundPlayer::Instance() {
    // Never destroyed: the engine may be gone by the time statics are.
    static ORXSoundPlayer* player = new ORXSoundPlayer();
    return *player;
}

HGE* ORXSoundPlayer::Engine() {
    if (m_pHge == nullptr)
        m_pHge = hgeCreate(HGE_VERSION);
    return m_pHge;
}

bool ORXSoundPlayer::Play(const char* pszPath, bool bLoop, int nVolume, bool bStream,
                          bool bGameSound) {
    if (pszPath == nullptr || *pszPath == '\0')
        return false;
    CGlobalUnits::RecordSound(pszPath, bLoop, nVolume, bStream, bGameSound);
    ORXSoundPlayer& p = Instance();
    HGE* hge = p.Engine();
    if (bStream) {
        // The two maps are separate: a path played both ways is loaded twice and counted twice.
        auto it = p.m_Streams.find(pszPath);
        if (it == p.m_Streams.end()) {
            ++p.m_nLoads;
            it = p.m_Streams.emplace(pszPath, hge->Stream_Load(pszPath)).first;
        }
        // 0 is a load that failed earlier; the request still returns true.
        if (it->second != 0)
            hge->Stream_Play(it->second, bLoop, nVolume);
    } else {
        auto it = p.m_Effects.find(pszPath);
        if (it == p.m_Effects.end()) {
            ++p.m_nLoads;
            it = p.m_Effects.emplace(pszPath, hge->Effect_Load(pszPath)).first;
        }
        if (it->second != 0)
            hge->Effect_PlayEx(it->second, nVolume, 0, 1.0f, bLoop);
    }
    return true;
}

int ORXSoundPlayer::GetLoadCount() {
    return Instance().m_nLoads;
}

bool ORXSoundPlayer::IsLoaded(const char* pszPath, bool bStream) {
    if (pszPath == nullptr)
        return false;
    const ORXSoundPlayer& p = Instance();
    const auto& loaded = bStream ? p.m_Streams : p.m_Effects;
    const auto it = loaded.find(pszPath);
    return it != loaded.end() && it->second != 0;
}

void ORXSoundPlayer::Shutdown() {
    ORXSoundPlayer& p = Instance();
    if (p.m_pHge != nullptr) {
        // Sounds stop first and the reference goes last, since Release may destroy the engine the
        // handles belong to. Entries of 0 match no handle, so freeing them does nothing.
        p.m_pHge->Channel_StopAll();
        for (const auto& [path, effect] : p.m_Effects)
            p.m_pHge->Effect_Free(effect);
        for (const auto& [path, stream] : p.m_Streams)
            p.m_pHge->Stream_Free(stream);
        p.m_pHge->Release();
        p.m_pHge = nullptr;
    }
    p.m_Effects.clear();
    p.m_Streams.clear();
    p.m_nLoads = 0;
}
