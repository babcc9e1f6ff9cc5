/*
 * Wraps an engine texture so that the toolkit can read, write and convert its pixels. Each pixel
 * operation locks the texture, works on raw 32-bit words and unlocks it again, throwing when the
 * lock yields null. Conversion rewrites the colour key first and then builds the sprite that
 * getSprite hands out. The engine interface taken in the constructor is released last, since
 * freeing the texture still goes through it.
 */
#include "gui/src/hge/hgeimage.h"

#include <cstdint>

#include "gui/src/exception.h"

namespace gui {

namespace {

const char* const kLockFailed =
    "Locking of the texture failed. HGE only support locking of 32bit textures.";

}  // namespace

// hgeCreate adds a reference to the shared engine interface, which Release in the destructor gives
// back.
HGEImage::HGEImage(HTEXTURE texture, bool autoFree)
    : hge(hgeCreate(0x180)), autoFree(autoFree), sprite(nullptr), texture(texture) {}

HGEImage::~HGEImage() {
    if (autoFree) {
        free();
    } else {
        // The texture is the caller's, but the sprite is ours.
        delete sprite;
        sprite = nullptr;
    }
    hge->Release();
}

void HGEImage::free() {
    if (sprite != nullptr) {
        delete sprite;
        sprite = nullptr;
    }
    hge->Texture_Free(texture);
}

int HGEImage::getWidth() const {
    return hge->Texture_GetWidth(texture, true);
}

int HGEImage::getHeight() const {
    return hge->Texture_GetHeight(texture, true);
}

Color HGEImage::getPixel(int x, int y) {
    // The lock comes before the bounds test, so a failed lock throws even for a position outside
    // the image.
    const std::uint32_t* pixels = hge->Texture_Lock(texture, true, 0, 0, 0, 0);
    if (pixels == nullptr) {
        GUI_THROW("gui::HGEImage::getPixel", kLockFailed);
    }
    std::uint32_t c = 0;
    if (x >= 0 && y >= 0 && x < getWidth() && y < getHeight()) {
        c = pixels[x + y * hge->Texture_GetWidth(texture, false)];
    }
    hge->Texture_Unlock(texture);
    // A word of 0x80FF4020 splits into red 255, green 64, blue 32 and alpha 128.
    return Color(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                 static_cast<int>(c & 0xFF), static_cast<int>(c >> 24));
}

void HGEImage::putPixel(int x, int y, const Color& color) {
    // The components are not masked; unsigned arithmetic keeps the packing
    // defined for any int.
    const std::uint32_t c = static_cast<std::uint32_t>(color.a) * 0x1000000u +
                            static_cast<std::uint32_t>(color.r) * 0x10000u +
                            static_cast<std::uint32_t>(color.g) * 0x100u +
                            static_cast<std::uint32_t>(color.b);
    std::uint32_t* pixels = hge->Texture_Lock(texture, false, 0, 0, 0, 0);
    if (pixels == nullptr) {
        GUI_THROW("gui::HGEImage::putPixel", kLockFailed);
    }
    if (x >= 0 && y >= 0 && x < getWidth() && y < getHeight()) {
        pixels[x + y * hge->Texture_GetWidth(texture, false)] = c;
    }
    hge->Texture_Unlock(texture);
}

void HGEImage::convertToDisplayFormat() {
    std::uint32_t* pixels = hge->Texture_Lock(texture, false, 0, 0, 0, 0);
    if (pixels == nullptr) {
        GUI_THROW("gui::HGEImage::convertToDisplayFormat", kLockFailed);
    }
    const int w = getWidth();
    const int h = getHeight();
    // For an image 100 wide in a texture 128 wide, row 2 begins at element 256, not 200.
    const int pitch = hge->Texture_GetWidth(texture, false);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = pixels + y * pitch;
        for (int x = 0; x < w; ++x) {
            // Magenta, whatever its alpha, becomes transparent black.
            if ((row[x] & 0x00FFFFFFu) == 0x00FF00FFu) {
                row[x] = 0;
            }
        }
    }
    hge->Texture_Unlock(texture);
    delete sprite;  // a second conversion replaces the first sprite
    // The sprite spans w by h, which leaves out any padding of the texture.
    sprite = new hgeSprite(texture, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
}

hgeSprite* HGEImage::getSprite() const {
    return sprite;
}

}  // namespace gui
