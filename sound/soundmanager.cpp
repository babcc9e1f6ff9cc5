#include "sound/soundmanager.h"

#include <tinyxml.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "xml/xmldepth.h"

SoundManager* SoundManager::GetInstance() {
    static SoundManager instance;
    return &instance;
}

SoundManager::SoundManager() : SoundManager(hgeCreate(HGE_VERSION)) {}

SoundManager::SoundManager(HGE* pEngine) : hge(pEngine) {}

SoundManager::~SoundManager() {
    // Whatever the counts: nobody may play these after the manager is gone.
    // An entry never loaded passes 0, which frees nothing.
    for (auto& [name, effect] : effects) {
        if (hge != nullptr) {
            hge->Effect_Free(effect.handle);
        }
        effect.handle = 0;
    }
}

void SoundManager::LoadEffects(const char* pszPath) {
    // TinyXML sizes its buffer by seeking to the end, which a folder or a
    // device answers with nonsense: read regular files only.
    std::error_code ec;
    if (pszPath == nullptr || !std::filesystem::is_regular_file(pszPath, ec)) {
        return;
    }
    std::ifstream in(pszPath, std::ios::binary);
    if (!in) {
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // TinyXML recurses into nested elements without a limit. The bytes
    // scanned are the bytes it loads.
    if (XmlNestsTooDeep(text.c_str())) {
        return;
    }
    FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    if (file == nullptr) {
        return;
    }
    TiXmlDocument doc(pszPath);
    const bool bLoaded = doc.LoadFile(file);
    std::fclose(file);
    if (!bLoaded) {
        return;
    }
    const TiXmlElement* pList = doc.FirstChildElement("AllEffect");
    if (pList == nullptr) {
        return;
    }
    for (const TiXmlElement* pItem = pList->FirstChildElement(); pItem != nullptr;
         pItem = pItem->NextSiblingElement()) {
        const char* pszId = pItem->Attribute("id");
        const char* pszFile = pItem->Attribute("file");
        if (pszId == nullptr || pszFile == nullptr) {
            continue;
        }
        auto [it, bAdded] = effects.try_emplace(pszId, pszId, pszFile);
        if (!bAdded) {
            it->second.file = pszFile;  // a later line wins; count and handle stay
        }
    }
}

template <class T, class Handle>
Handle SoundManager::Acquire(std::map<std::string, T>& table, const std::string& name,
                             Handle (HGE::*load)(const char*, std::uint32_t)) {
    auto it = table.find(name);
    if (it == table.end()) {
        return 0;
    }
    T& entry = it->second;
    if (entry.refCount == 0 && hge != nullptr) {
        entry.handle = (hge->*load)(entry.file.c_str(), 0);
    }
    ++entry.refCount;
    return entry.handle;
}

template <class T, class Handle>
void SoundManager::ReleaseEntry(T& entry, void (HGE::*free)(Handle)) {
    if (entry.refCount == 0) {
        return;  // released more often than acquired
    }
    if (--entry.refCount == 0 && hge != nullptr) {
        (hge->*free)(entry.handle);
        entry.handle = 0;
    }
}

template <class T, class Handle>
void SoundManager::Release(std::map<std::string, T>& table, const std::string& name,
                           void (HGE::*free)(Handle)) {
    auto it = table.find(name);
    if (it != table.end()) {
        ReleaseEntry(it->second, free);
    }
}

template <class T, class Handle>
void SoundManager::ReleaseHandle(std::map<std::string, T>& table, Handle handle,
                                 void (HGE::*free)(Handle)) {
    if (handle == 0) {
        return;  // would match every entry that holds nothing
    }
    // Every entry, not just the first: entries may share a handle.
    for (auto& [name, entry] : table) {
        if (entry.handle == handle) {
            ReleaseEntry(entry, free);
        }
    }
}

HEFFECT SoundManager::AcquireEffect(const std::string& name) {
    return Acquire(effects, name, &HGE::Effect_Load);
}

void SoundManager::ReleaseEffect(const std::string& name) {
    Release(effects, name, &HGE::Effect_Free);
}

void SoundManager::ReleaseEffect(HEFFECT handle) {
    ReleaseHandle(effects, handle, &HGE::Effect_Free);
}

HSTREAM SoundManager::AcquireStream(const std::string& name) {
    return Acquire(streams, name, &HGE::Stream_Load);
}

void SoundManager::ReleaseStream(const std::string& name) {
    Release(streams, name, &HGE::Stream_Free);
}

void SoundManager::ReleaseStream(HSTREAM handle) {
    ReleaseHandle(streams, handle, &HGE::Stream_Free);
}
