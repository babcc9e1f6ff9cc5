#pragma once
// The toolkit's drawing surface over the engine's software frame.
//
// A stack of clip areas: each pushed area is relative to the current one,
// and drawing is relative to the top-left corner of the top area. With the
// clip flag set, drawing is also cut to the pushed area (and always to every
// clipping area below it and to the frame); without it the area only moves
// the origin. The bottom area is the whole frame; beginDraw resets to it.
//
// Images are the engine's (gui::HGEImage, ORXHgeImage): their texture is
// blended by its alpha; the graphics' colour does not tint them. The bool
// flag of drawImage and drawImagePart is accepted and has no effect. An
// empty image, or an image of another kind, draws nothing. drawImageEx
// scales by the factors (nearest pixel) and ignores the angle: the software
// frame does not rotate.
//
// Lines, rectangles and texts use the colour of setColor, blended by its
// alpha. Texts are drawn by the font of setFont; without a font nothing is
// drawn. An alignment value other than CENTER and RIGHT anchors on the left.
#include <cstdint>
#include <vector>

#include "gui/src/color.h"
#include "gui/src/graphics.h"
#include "platform/hge/hge.h"

class ORXHgeGraphics : public gui::Graphics {
public:
    ORXHgeGraphics();
    ORXHgeGraphics(const ORXHgeGraphics&) = delete;
    ORXHgeGraphics& operator=(const ORXHgeGraphics&) = delete;
    ~ORXHgeGraphics() override;

    // Starts a frame's drawing: the clip stack holds only the whole frame.
    void beginDraw();
    // Ends it; a clip area left pushed is dropped.
    void endDraw();

    // Popping the bottom area does nothing.
    void pushClipArea(gui::Rectangle area, bool clip) override;
    void popClipArea() override;

    void drawImage(const gui::Image* image, int x, int y, bool flag) override;
    void drawImagePart(const gui::Image* image, float x, float y, int width, int height, int srcX,
                       int srcY, bool flag) override;
    void drawImageEx(const gui::Image* image, int x, int y, float angle, float scaleX,
                     float scaleY) override;

    // Both end points are drawn.
    void drawLine(int x1, int y1, int x2, int y2) override;
    // A one-pixel outline just inside the rectangle.
    void drawRectangle(const gui::Rectangle& rectangle) override;
    void fillRectangle(const gui::Rectangle& rectangle) override;

    void setColor(const gui::Color& color) override;
    void setFont(gui::Font* font) override;
    void drawText(const std::string& text, int x, int y, Alignment alignment) override;

    const gui::Color& getColor() const { return m_Color; }
    gui::Font* getFont() const { return m_pFont; }
    // The colour as an engine ARGB value, components clamped to 0..255.
    static std::uint32_t ToArgb(const gui::Color& color);

    // The top area in frame pixels: its origin and the rectangle drawing is
    // cut to (w or h 0: nothing is drawn).
    int getOriginX() const { return m_Areas.back().nX; }
    int getOriginY() const { return m_Areas.back().nY; }
    hgeFrame::Rect getClip() const { return m_Areas.back().clip; }
    // Areas pushed above the bottom one.
    int getClipDepth() const { return static_cast<int>(m_Areas.size()) - 1; }

    // Blends an ARGB buffer (pitch in pixels, 0 for w) with its top-left at
    // (x, y) of the top area, cut to its clip rectangle. Fonts draw through it.
    void blendBuffer(const std::uint32_t* pixels, int w, int h, int pitch, int x, int y);

private:
    struct Area {
        int nX;
        int nY;
        hgeFrame::Rect clip;
    };

    // Sets the frame's clip to the top area's; false when nothing can be drawn.
    bool beginClip();
    void endClip();
    void renderImage(const gui::Image* image, int srcX, int srcY, int width, int height, float x,
                     float y, float scaleX, float scaleY);

    HGE* m_pHge;
    std::vector<Area> m_Areas;
    gui::Color m_Color;
    std::uint32_t m_dwColor;
    gui::Font* m_pFont = nullptr;
};
