/*
 * Keeps a texture rectangle, hot spot and colour, and turns each draw call into one
 * Gfx_RenderTexture call with a top-left position and two scales. The texture is only referred to:
 * copies share its handle and the destructor does not free it.
 */
#include "platform/hge/hgesprite.h"

hgeSprite::hgeSprite(HTEXTURE tex, float x, float y, float w, float h)
    : hge(hgeCreate(HGE_VERSION)), texture(tex), texX(x), texY(y), width(w), height(h) {}

// A copy takes an engine reference of its own, because each sprite's destructor releases one.
hgeSprite::hgeSprite(const hgeSprite& other)
    : hge(hgeCreate(HGE_VERSION)),
      texture(other.texture),
      texX(other.texX),
      texY(other.texY),
      width(other.width),
      height(other.height),
      hotX(other.hotX),
      hotY(other.hotY),
      color(other.color) {}

hgeSprite& hgeSprite::operator=(const hgeSprite& other) {
    // The engine reference stays: there is one engine.
    texture = other.texture;
    texX = other.texX;
    texY = other.texY;
    width = other.width;
    height = other.height;
    hotX = other.hotX;
    hotY = other.hotY;
    color = other.color;
    return *this;
}

hgeSprite::~hgeSprite() {
    hge->Release();
}

void hgeSprite::Render(float x, float y) {
    RenderEx(x, y, 0.0f, 1.0f, 1.0f);
}

void hgeSprite::RenderEx(float x, float y, float /*rot*/, float hscale, float vscale) {
    if (vscale == 0.0f) {
        vscale = hscale;
    }
    // The hot spot is scaled with the sprite so that it stays on the drawing position: with x =
    // 100, hotX = 8 and hscale = 2 the left edge lands at 84.
    hge->Gfx_RenderTexture(texture, texX, texY, width, height, x - hotX * hscale, y - hotY * vscale,
                           hscale, vscale, color);
}

// The scale is target size over rectangle size: width 32 drawn from x1 = 10 to x2 = 74 gives 2. An
// empty rectangle returns early, which avoids dividing by zero. The hot spot plays no part here.
void hgeSprite::RenderStretch(float x1, float y1, float x2, float y2) {
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    hge->Gfx_RenderTexture(texture, texX, texY, width, height, x1, y1, (x2 - x1) / width,
                           (y2 - y1) / height, color);
}

void hgeSprite::SetTextureRect(float x, float y, float w, float h) {
    texX = x;
    texY = y;
    width = w;
    height = h;
}

void hgeSprite::GetTextureRect(float* x, float* y, float* w, float* h) const {
    if (x != nullptr)
        *x = texX;
    if (y != nullptr)
        *y = texY;
    if (w != nullptr)
        *w = width;
    if (h != nullptr)
        *h = height;
}

void hgeSprite::SetHotSpot(float x, float y) {
    hotX = x;
    hotY = y;
}

void hgeSprite::GetHotSpot(float* x, float* y) const {
    if (x != nullptr)
        *x = hotX;
    if (y != nullptr)
        *y = hotY;
}
