#include "sound/zipfilemanager.h"

hgeResourceManager* g_pResourceManager = nullptr;

namespace {

bool g_bPackHelperCreated = false;

}  // namespace

ZipFileManager::ZipFileManager() : hge(hgeCreate(HGE_VERSION)) {}

ZipFileManager::~ZipFileManager() = default;

bool ZipFileManager::AttachPack(const char* pszPackName, const char* pszPassword) {
    return hge->Resource_AttachPack(pszPackName, pszPassword);
}

void ZipFileManager::RemoveAllPacks(std::int32_t /*nUnused*/) {
    hge->Resource_RemoveAllPacks();
}

void CreatePackHelperOnce() {
    if (g_bPackHelperCreated) {
        return;
    }
    ZipFileManager helper;  // its engine reference stays held
    g_bPackHelperCreated = true;
}

void DeleteResourceManager() {
    if (g_pResourceManager == nullptr) {
        return;
    }
    delete g_pResourceManager;
    g_pResourceManager = nullptr;
}
