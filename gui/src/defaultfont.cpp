/*
 * Measures and draws text on a fixed grid where each byte takes 8 pixels across, so widths and
 * indices come from arithmetic alone.
 */
#include "gui/src/defaultfont.h"

#include "gui/src/graphics.h"
#include "gui/src/rectangle.h"

namespace gui {

DefaultFont::~DefaultFont() = default;

int DefaultFont::getWidth(const std::string& text) const {
    return 8 * static_cast<int>(text.size());
}

int DefaultFont::getHeight() const {
    return 8;
}

int DefaultFont::getStringIndexAt(const std::string& text, int x) const {
    int length = static_cast<int>(text.size());
    // With five bytes, x 20 gives 20 / 8 = 2, while any x beyond 40 is capped at 5.
    if (x > 8 * length) {
        return length;
    }
    return x / 8;
}

void DefaultFont::drawString(Graphics* graphics, const std::string& text, int x, int y) {
    for (char c : text) {
        x += drawGlyph(graphics, static_cast<unsigned char>(c), x, y);
    }
}

int DefaultFont::drawGlyph(Graphics* graphics, unsigned char, int x, int y) {
    graphics->drawRectangle(Rectangle(x, y, 8, 8));
    return 8;
}

}  // namespace gui
