#include "platform/framework/orxhgeimage.h"

namespace {

// Loads with a reference of its own that stays held, so the engine cannot
// shut down (and free the texture) before the image holds its reference.
HTEXTURE LoadTextureKeepingEngine(const char* pszPath) {
    HGE* hge = hgeCreate(HGE_VERSION);
    if (pszPath == nullptr || *pszPath == '\0')
        return 0;
    return hge->Texture_Load(pszPath);
}

}  // namespace

// The image owns its texture: the base frees it on destruction.
ORXHgeImage::ORXHgeImage(const char* pszPath, bool bFlag)
    : gui::HGEImage(LoadTextureKeepingEngine(pszPath), true),
      m_strPath(pszPath != nullptr ? pszPath : "") {
    hge->Release();  // the loader's reference; the base holds its own
    // An empty image cannot be locked; it stays without a sprite.
    if (bFlag && texture != 0)
        convertToDisplayFormat();
}

ORXHgeImage::~ORXHgeImage() = default;
