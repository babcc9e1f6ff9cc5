/*
 * Translates toolkit drawing into calls on the engine's software frame. The top entry of m_Areas
 * supplies both the origin added to coordinates and the clip; routines that draw on the frame set
 * that clip with beginClip and reset it with endClip, so it does not linger between calls. The
 * three image calls meet in renderImage, while text goes out to the font, which may come back
 * through blendBuffer. The order for a frame is beginDraw, matched pushes and pops, endDraw.
 */
#include "platform/framework/orxhgegraphics.h"

#include <algorithm>

#include "gui/src/font.h"
#include "gui/src/hge/hgeimage.h"
#include "gui/src/image.h"
#include "platform/framework/orxhgeimage.h"

namespace {

// Overlap of two rectangles, with negative sizes taken as 0. Spans 0..100 and 80..130 give x = 80,
// w = 20. Without an overlap w and h are both 0, which beginClip takes as nothing to draw.
hgeFrame::Rect Intersect(const hgeFrame::Rect& a, const hgeFrame::Rect& b) {
    const int x1 = std::max(a.x, b.x);
    const int y1 = std::max(a.y, b.y);
    const int x2 = std::min(a.x + std::max(a.w, 0), b.x + std::max(b.w, 0));
    const int y2 = std::min(a.y + std::max(a.h, 0), b.y + std::max(b.h, 0));
    if (x2 <= x1 || y2 <= y1)
        return hgeFrame::Rect{x1, y1, 0, 0};
    return hgeFrame::Rect{x1, y1, x2 - x1, y2 - y1};
}

// A result of 0 covers a null image, an image of another kind and an engine image without a
// texture or sprite.
HTEXTURE TextureOf(const gui::Image* image) {
    if (const auto* orx = dynamic_cast<const ORXHgeImage*>(image))
        return orx->GetTexture();
    // Other engine images expose their texture only through the sprite.
    if (const auto* hgeImage = dynamic_cast<const gui::HGEImage*>(image)) {
        if (const hgeSprite* sprite = hgeImage->getSprite())
            return sprite->GetTexture();
    }
    return 0;
}

int Clamp255(int v) {
    return std::clamp(v, 0, 255);
}

}  // namespace

ORXHgeGraphics::ORXHgeGraphics()
    : m_pHge(hgeCreate(HGE_VERSION)), m_Color(0, 0, 0, 255), m_dwColor(ToArgb(m_Color)) {
    beginDraw();
}

ORXHgeGraphics::~ORXHgeGraphics() {
    // The frame is reached through the engine, so its clip is reset while the reference is still
    // held.
    m_pHge->Gfx_GetFrame().resetClip();
    m_pHge->Release();
}

void ORXHgeGraphics::beginDraw() {
    const hgeFrame& frame = m_pHge->Gfx_GetFrame();
    m_Areas.clear();
    m_Areas.push_back(Area{0, 0, hgeFrame::Rect{0, 0, frame.width(), frame.height()}});
}

void ORXHgeGraphics::endDraw() {
    m_Areas.resize(1);
    m_pHge->Gfx_GetFrame().resetClip();
}

std::uint32_t ORXHgeGraphics::ToArgb(const gui::Color& c) {
    return static_cast<std::uint32_t>(Clamp255(c.a)) << 24 |
           static_cast<std::uint32_t>(Clamp255(c.r)) << 16 |
           static_cast<std::uint32_t>(Clamp255(c.g)) << 8 |
           static_cast<std::uint32_t>(Clamp255(c.b));
}

// Origins add up while clips can only shrink: under an origin of (10, 10), an area at (5, 0) gets
// the origin (15, 10), and its clip is cut to the parent's. Without the flag the parent's clip is
// inherited unchanged, so drawing may reach outside the area.
void ORXHgeGraphics::pushClipArea(gui::Rectangle area, bool clip) {
    const Area& top = m_Areas.back();
    Area next{top.nX + area.x, top.nY + area.y, top.clip};
    if (clip)
        next.clip = Intersect(top.clip, hgeFrame::Rect{next.nX, next.nY, area.width, area.height});
    m_Areas.push_back(next);
}

void ORXHgeGraphics::popClipArea() {
    if (m_Areas.size() > 1)
        m_Areas.pop_back();
}

// Call endClip only after true; on false the frame's clip was not touched.
bool ORXHgeGraphics::beginClip() {
    const hgeFrame::Rect& c = m_Areas.back().clip;
    if (c.w <= 0 || c.h <= 0)
        return false;  // the frame would read an empty clip as the whole frame
    m_pHge->Gfx_GetFrame().setClip(c.x, c.y, c.w, c.h);
    return true;
}

void ORXHgeGraphics::endClip() {
    m_pHge->Gfx_GetFrame().resetClip();
}

// A part that starts left of or above the image is trimmed, and the target moves by the trimmed
// pixels times the scale, so the visible rest stays in place. With srcX = -5, width = 20, x = 10
// and scaleX = 2, x becomes 20, width 15 and srcX 0.
void ORXHgeGraphics::renderImage(const gui::Image* image, int srcX, int srcY, int width, int height,
                                 float x, float y, float scaleX, float scaleY) {
    const HTEXTURE texture = TextureOf(image);
    if (texture == 0)
        return;  // texture 0 would make the engine fill a rectangle
    // Cut the part to the image as loaded, not the padded texture.
    const int imageW = image->getWidth();
    const int imageH = image->getHeight();
    if (srcX < 0) {
        x -= static_cast<float>(srcX) * scaleX;
        width += srcX;
        srcX = 0;
    }
    if (srcY < 0) {
        y -= static_cast<float>(srcY) * scaleY;
        height += srcY;
        srcY = 0;
    }
    // Trims the far side as well. A start beyond the image makes the size zero or negative, which
    // the next check catches.
    width = std::min(width, imageW - srcX);
    height = std::min(height, imageH - srcY);
    if (width <= 0 || height <= 0 || scaleX <= 0.0f || scaleY <= 0.0f)
        return;
    if (!beginClip())
        return;
    const Area& top = m_Areas.back();
    m_pHge->Gfx_RenderTexture(texture, static_cast<float>(srcX), static_cast<float>(srcY),
                              static_cast<float>(width), static_cast<float>(height),
                              static_cast<float>(top.nX) + x, static_cast<float>(top.nY) + y,
                              scaleX, scaleY, 0xFFFFFFFF);
    endClip();
}

void ORXHgeGraphics::drawImage(const gui::Image* image, int x, int y, bool) {
    if (image == nullptr)
        return;
    renderImage(image, 0, 0, image->getWidth(), image->getHeight(), static_cast<float>(x),
                static_cast<float>(y), 1.0f, 1.0f);
}

void ORXHgeGraphics::drawImagePart(const gui::Image* image, float x, float y, int width, int height,
                                   int srcX, int srcY, bool) {
    if (image == nullptr)
        return;
    renderImage(image, srcX, srcY, width, height, x, y, 1.0f, 1.0f);
}

void ORXHgeGraphics::drawImageEx(const gui::Image* image, int x, int y, float, float scaleX,
                                 float scaleY) {
    if (image == nullptr)
        return;
    renderImage(image, 0, 0, image->getWidth(), image->getHeight(), static_cast<float>(x),
                static_cast<float>(y), scaleX, scaleY);
}

void ORXHgeGraphics::drawLine(int x1, int y1, int x2, int y2) {
    if (!beginClip())
        return;
    const Area& top = m_Areas.back();
    m_pHge->Gfx_GetFrame().drawLine(top.nX + x1, top.nY + y1, top.nX + x2, top.nY + y2, m_dwColor);
    endClip();
}

void ORXHgeGraphics::drawRectangle(const gui::Rectangle& r) {
    if (r.width <= 0 || r.height <= 0 || !beginClip())
        return;
    const Area& top = m_Areas.back();
    m_pHge->Gfx_GetFrame().drawRect(top.nX + r.x, top.nY + r.y, r.width, r.height, m_dwColor);
    endClip();
}

void ORXHgeGraphics::fillRectangle(const gui::Rectangle& r) {
    if (r.width <= 0 || r.height <= 0 || !beginClip())
        return;
    const Area& top = m_Areas.back();
    m_pHge->Gfx_GetFrame().fillRect(top.nX + r.x, top.nY + r.y, r.width, r.height, m_dwColor);
    endClip();
}

void ORXHgeGraphics::setColor(const gui::Color& color) {
    m_Color = color;
    m_dwColor = ToArgb(color);
}

// Only the pointer is stored, so the font must outlive its use here or be replaced first.
void ORXHgeGraphics::setFont(gui::Font* font) {
    m_pFont = font;
}

void ORXHgeGraphics::drawText(const std::string& text, int x, int y, Alignment alignment) {
    if (m_pFont == nullptr)
        return;
    switch (alignment) {
        case CENTER:
            x -= m_pFont->getWidth(text) / 2;
            break;
        case RIGHT:
            x -= m_pFont->getWidth(text);
            break;
        default:
            break;
    }
    // The font gets the aligned left edge, and this graphics as its target; an ORXHgeFont without
    // its own colour reads getColor from it.
    m_pFont->drawString(this, text, x, y);
}

void ORXHgeGraphics::blendBuffer(const std::uint32_t* pixels, int w, int h, int pitch, int x,
                                 int y) {
    if (pixels == nullptr || w <= 0 || h <= 0 || !beginClip())
        return;
    const Area& top = m_Areas.back();
    m_pHge->Gfx_GetFrame().blendBuffer(pixels, w, h, pitch, top.nX + x, top.nY + y);
    endClip();
}
