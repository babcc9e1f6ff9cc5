/*
 * Caches textures, effects and streams by name, loading each through the engine on first request
 * and returning the stored handle afterwards. The manager keeps ownership of the handles: Purge,
 * also run by ChangeScript and the destructor, frees them, and handles given out earlier must not
 * be used after that.
 */
#include "platform/hge/hgeresource.h"

hgeResourceManager::hgeResourceManager(const char* scriptname)
    : hge(hgeCreate(HGE_VERSION)), script(scriptname != nullptr ? scriptname : "") {}

hgeResourceManager::~hgeResourceManager() {
    // Purge frees through the engine, so it has to come before the reference is released.
    Purge();
    hge->Release();
}

void hgeResourceManager::ChangeScript(const char* scriptname) {
    Purge();
    script = scriptname != nullptr ? scriptname : "";
}

HTEXTURE hgeResourceManager::GetTexture(const char* name) {
    if (name == nullptr) {
        return 0;
    }
    // The name is the key exactly as written, so another spelling of the same path loads a second
    // copy.
    auto it = textures.find(name);
    if (it != textures.end()) {
        return it->second;
    }
    const HTEXTURE tex = hge->Texture_Load(name);
    if (tex != 0) {
        textures.emplace(name, tex);
    }
    return tex;
}

HEFFECT hgeResourceManager::GetEffect(const char* name) {
    if (name == nullptr) {
        return 0;
    }
    auto it = effects.find(name);
    if (it != effects.end()) {
        return it->second;
    }
    const HEFFECT eff = hge->Effect_Load(name);
    if (eff != 0) {
        effects.emplace(name, eff);
    }
    return eff;
}

HSTREAM hgeResourceManager::GetStream(const char* name) {
    if (name == nullptr) {
        return 0;
    }
    auto it = streams.find(name);
    if (it != streams.end()) {
        return it->second;
    }
    const HSTREAM stream = hge->Stream_Load(name);
    if (stream != 0) {
        streams.emplace(name, stream);
    }
    return stream;
}

void hgeResourceManager::Purge() {
    for (const auto& [name, tex] : textures) {
        hge->Texture_Free(tex);
    }
    // Clearing the map keeps a later Purge from freeing the handles twice and makes the next
    // request load anew.
    textures.clear();
    for (const auto& [name, eff] : effects) {
        hge->Effect_Free(eff);
    }
    effects.clear();
    for (const auto& [name, stream] : streams) {
        hge->Stream_Free(stream);
    }
    streams.clear();
}
