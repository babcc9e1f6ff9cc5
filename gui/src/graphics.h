#pragma once

#include <string>

#include "gui/src/color.h"
#include "gui/src/rectangle.h"

namespace gui {

class Font;
class Image;

// The drawing surface every draw operation gets; the host implements it.
class Graphics {
public:
    // Fixed underlying type so that any stored value is representable, valid or not.
    enum Alignment : int { LEFT = 0, CENTER = 1, RIGHT = 2 };

    virtual ~Graphics();

    // The area is relative to the current one; drawing is relative to its corner until popped.
    virtual void pushClipArea(Rectangle area, bool clip) = 0;
    virtual void popClipArea() = 0;

    virtual void drawImage(const Image* image, int x, int y, bool flag) = 0;
    virtual void drawImagePart(const Image* image, float x, float y, int width, int height,
                               int srcX, int srcY, bool flag) = 0;
    virtual void drawImageEx(const Image* image, int x, int y, float angle, float scaleX,
                             float scaleY) = 0;

    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void drawRectangle(const Rectangle& rectangle) = 0;
    virtual void fillRectangle(const Rectangle& rectangle) = 0;

    virtual void setColor(const Color& color) = 0;
    virtual void setFont(Font* font) = 0;
    virtual void drawText(const std::string& text, int x, int y, Alignment alignment) = 0;
};

}  // namespace gui
