#pragma once
// Named sounds loaded through the engine by reference count. The effect list
// is an XML file:
//
//   <AllEffect>
//       <Effect id="click" file="Kivora/Sounds/click.wav"/>
//   </AllEffect>
//
// Every child element of AllEffect, whatever its name, is one effect: "id"
// is the name it is acquired by, "file" the path handed to the engine.
//
//   SoundManager* pSounds = SoundManager::GetInstance();
//   pSounds->LoadEffects("Kivora/config/effects.xml");
//   HEFFECT hClick = pSounds->AcquireEffect("click");   // loads on first use
//   ...
//   pSounds->ReleaseEffect(hClick);                     // or by name
//
// An entry is loaded by the acquisition that finds its count at 0 and freed
// by the release that brings the count back to 0. An acquisition counts even
// when its load fails (handle 0), so every acquisition of a listed name is
// matched by one release. Playing is the handle holder's business.
//
// Streams have the same operations; nothing fills their table, so every
// stream acquisition answers 0.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/hge/hge.h"

class SoundManager {
    template <class Handle>
    struct Entry {
        Entry() = default;
        Entry(std::string strName, std::string strFile)
            : name(std::move(strName)), file(std::move(strFile)) {}

        std::string name;  // equal to its key
        std::string file;
        std::int32_t refCount = 0;
        Handle handle = 0;  // 0 while not loaded
    };

public:
    struct Effect : Entry<HEFFECT> {
        using Entry::Entry;
    };
    struct Stream : Entry<HSTREAM> {
        using Entry::Entry;
    };

    // The one manager, made on the first call and destroyed at exit.
    static SoundManager* GetInstance();

    // On the engine from hgeCreate; the reference is kept for good.
    SoundManager();
    // On the given engine, which must outlive the manager; null for none, in
    // which case counts still move and nothing is loaded or freed.
    explicit SoundManager(HGE* pEngine);
    // Frees every effect entry; streams are left to the engine.
    virtual ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Adds the list's effects. A list that cannot be read, is nested deeper
    // than kXmlMaxDepth (xml/xmldepth.h) or holds no AllEffect element
    // changes nothing; a child without "id" or "file" is
    // skipped. An id already known keeps its count and handle, so holders of
    // its effect are not cut off, and takes the new file for its next load.
    void LoadEffects(const char* pszPath);

    // The handle, 0 for a name not listed (nothing counted) or a load that
    // failed (counted).
    HEFFECT AcquireEffect(const std::string& name);
    // A release finding the count at 0 does nothing.
    void ReleaseEffect(const std::string& name);
    // Releases once every entry holding the handle; the handle 0 does nothing.
    void ReleaseEffect(HEFFECT handle);

    HSTREAM AcquireStream(const std::string& name);
    void ReleaseStream(const std::string& name);
    void ReleaseStream(HSTREAM handle);

private:
    friend class SoundManagerProbe;  // tests look at the entries

    template <class T, class Handle>
    Handle Acquire(std::map<std::string, T>& table, const std::string& name,
                   Handle (HGE::*load)(const char*, std::uint32_t));
    template <class T, class Handle>
    void Release(std::map<std::string, T>& table, const std::string& name,
                 void (HGE::*free)(Handle));
    template <class T, class Handle>
    void ReleaseHandle(std::map<std::string, T>& table, Handle handle, void (HGE::*free)(Handle));
    // One release of an entry: down by one, freed at 0.
    template <class T, class Handle>
    void ReleaseEntry(T& entry, void (HGE::*free)(Handle));

    std::map<std::string, Effect> effects;
    std::map<std::string, Stream> streams;
    HGE* hge;
};
