#pragma once

#include <iosfwd>

namespace gui {

// An RGBA colour. Components are stored as given; only the operators clamp.
class Color {
public:
    Color();
    // 0xRRGGBB; the top byte is ignored and alpha is opaque.
    Color(int rgb);
    Color(int r, int g, int b, int a);

    // Sum and difference clamp each channel into 0..255 and return alpha 255.
    Color operator+(const Color& color) const;
    Color operator-(const Color& color) const;
    // Scales r, g, b (truncated, then clamped); alpha is copied unchanged.
    Color operator*(float value) const;
    bool operator==(const Color& color) const;
    bool operator!=(const Color& color) const;

    int r;
    int g;
    int b;
    int a;
};

std::ostream& operator<<(std::ostream& out, const Color& color);

}  // namespace gui
