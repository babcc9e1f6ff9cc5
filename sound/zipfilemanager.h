#pragma once
// Resource packs attached to the engine. Pack names and passwords come from
// the caller; nothing is kept here.
//
//   ZipFileManager packs;
//   packs.AttachPack("Kivora/data.zip", pszPassword);   // null: no password
//   ...
//   packs.RemoveAllPacks(0);
#include <cstdint>

#include "platform/hge/hge.h"
#include "platform/hge/hgeresource.h"

class ZipFileManager {
public:
    // Takes an engine reference with hgeCreate and keeps it for good.
    ZipFileManager();
    // Leaves the packs attached and keeps the engine reference.
    virtual ~ZipFileManager();
    ZipFileManager(const ZipFileManager&) = delete;
    ZipFileManager& operator=(const ZipFileManager&) = delete;

    // The engine's answer: true when the pack was attached.
    bool AttachPack(const char* pszPackName, const char* pszPassword);
    void RemoveAllPacks(std::int32_t nUnused);

private:
    HGE* hge;
};

// The first call builds and drops one pack manager, which leaves one engine
// reference held for the rest of the run; later calls do nothing.
void CreatePackHelperOnce();

// A resource manager of the engine's utility library, for whoever makes one;
// null at start.
extern hgeResourceManager* g_pResourceManager;

// Deletes the resource manager g_pResourceManager points to, if any, and
// sets the pointer to null.
void DeleteResourceManager();
