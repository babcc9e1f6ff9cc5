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
    m_bConvertWaits = bFlag && texture != 0;
}

ORXHgeImage::~ORXHgeImage() = default;

void ORXHgeImage::Ready() const {
    if (m_bConvertWaits)
        const_cast<ORXHgeImage*>(this)->convertToDisplayFormat();
}

void ORXHgeImage::free() {
    m_bConvertWaits = false;
    gui::HGEImage::free();
}

gui::Color ORXHgeImage::getPixel(int x, int y) {
    Ready();
    return gui::HGEImage::getPixel(x, y);
}

void ORXHgeImage::putPixel(int x, int y, const gui::Color& color) {
    Ready();
    gui::HGEImage::putPixel(x, y, color);
}

void ORXHgeImage::convertToDisplayFormat() {
    m_bConvertWaits = false;
    gui::HGEImage::convertToDisplayFormat();
}

hgeSprite* ORXHgeImage::getSprite() const {
    Ready();
    return gui::HGEImage::getSprite();
}
