#include "platform/framework/orxmusiclist.h"

#include <tinyxml.h>

#include <cstdint>

#include "platform/hge/hge.h"
#include "xml/xmldepth.h"

std::vector<std::string> ORXMusicList::Parse(const std::string& xml) {
    // TinyXML recurses into nested elements without a limit.
    if (XmlNestsTooDeep(xml.c_str())) {
        return {};
    }
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    if (doc.Error()) {
        return {};
    }
    std::vector<std::string> files;
    const TiXmlElement* pRoot = doc.FirstChildElement("BackMusic");
    if (pRoot == nullptr) {
        return files;
    }
    for (const TiXmlElement* pMusic = pRoot->FirstChildElement("Music"); pMusic != nullptr;
         pMusic = pMusic->NextSiblingElement("Music")) {
        const char* pszFile = pMusic->Attribute("file");
        if (pszFile != nullptr && *pszFile != '\0') {
            files.emplace_back(pszFile);
        }
    }
    return files;
}

std::vector<std::string> ORXMusicList::Load(const char* pszPath) {
    if (pszPath == nullptr || *pszPath == '\0')
        return {};
    // Takes its own engine reference and gives it back below, so the call works whether or not an
    // engine is already up.
    HGE* hge = hgeCreate(HGE_VERSION);
    std::uint32_t size = 0;
    void* data = hge->Resource_Load(pszPath, &size);
    std::vector<std::string> files;
    if (data != nullptr) {
        // Parse works on a copy, so the block can be freed right after.
        files = Parse(std::string(static_cast<const char*>(data), size));
        hge->Resource_Free(data);
    }
    hge->Release();
    return files;
}
