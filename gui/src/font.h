#pragma once

#include <string>

namespace gui {

class Graphics;

class Font {
public:
    virtual ~Font();

    virtual int getWidth(const std::string& text) const = 0;
    virtual int getHeight() const = 0;
    // The index of the character at horizontal position x.
    virtual int getStringIndexAt(const std::string& text, int x) const;
    // Draws the text with its top-left corner at (x, y) in the graphics' current colour.
    virtual void drawString(Graphics* graphics, const std::string& text, int x, int y) = 0;
};

}  // namespace gui
