#pragma once

#include "gui/src/font.h"

namespace gui {

// The built-in fallback font: every byte of a text is an 8 x 8 outline box.
class DefaultFont : public Font {
public:
    ~DefaultFont() override;

    int getWidth(const std::string& text) const override;
    int getHeight() const override;
    int getStringIndexAt(const std::string& text, int x) const override;
    void drawString(Graphics* graphics, const std::string& text, int x, int y) override;

    // Draws one glyph at (x, y) and returns its width.
    virtual int drawGlyph(Graphics* graphics, unsigned char glyph, int x, int y);
};

}  // namespace gui
