#pragma once
// A small cache of engine resources named by their file paths. Resource
// scripts are not read: the script name is only kept. Deleting the manager
// frees everything it loaded.
#include <map>
#include <string>

#include "platform/hge/hge.h"

class hgeResourceManager {
public:
    explicit hgeResourceManager(const char* scriptname = nullptr);
    virtual ~hgeResourceManager();
    hgeResourceManager(const hgeResourceManager&) = delete;
    hgeResourceManager& operator=(const hgeResourceManager&) = delete;

    // Frees what was loaded and keeps the new script name.
    void ChangeScript(const char* scriptname = nullptr);
    const std::string& GetScript() const { return script; }

    // Loaded on first request, then shared; 0 if the file cannot be loaded
    // (tried again on the next request).
    HTEXTURE GetTexture(const char* name);
    HEFFECT GetEffect(const char* name);
    HSTREAM GetStream(const char* name);

    // Frees every loaded resource.
    void Purge();

private:
    HGE* hge;
    std::string script;
    std::map<std::string, HTEXTURE> textures;
    std::map<std::string, HEFFECT> effects;
    std::map<std::string, HSTREAM> streams;
};
