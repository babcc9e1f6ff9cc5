/*
 * Implements colour arithmetic on int channels. Sums and differences are computed in int and then
 * clamped, while scaling goes through double so that it can saturate before the conversion back.
 * The constructors do not clamp, so operands may lie outside 0 to 255.
 */
#include "gui/src/color.h"

#include <ostream>

namespace gui {

namespace {

int clampChannel(int value) {
    if (value > 255) {
        return 255;
    }
    if (value < 0) {
        return 0;
    }
    return value;
}

// Truncates toward zero and clamps; out-of-range products saturate instead of overflowing.
int scaleChannel(int value, float factor) {
    // 101 * 0.5 gives 50.5 and returns 50; 200 * 1.5 gives 300 and returns 255. The range is
    // tested before the cast because converting an unrepresentable double to int is undefined.
    double product = static_cast<double>(value) * static_cast<double>(factor);
    if (!(product > 0.0)) {
        return 0;  // also catches NaN
    }
    if (product >= 255.0) {
        return 255;
    }
    return static_cast<int>(product);
}

}  // namespace

Color::Color() : r(0), g(0), b(0), a(255) {}

// 0x102030 gives r 16, g 32, b 48.
Color::Color(int rgb) : r((rgb >> 16) & 0xff), g((rgb >> 8) & 0xff), b(rgb & 0xff), a(255) {}

Color::Color(int r, int g, int b, int a) : r(r), g(g), b(b), a(a) {}

Color Color::operator+(const Color& color) const {
    return Color(clampChannel(r + color.r), clampChannel(g + color.g), clampChannel(b + color.b),
                 255);
}

Color Color::operator-(const Color& color) const {
    return Color(clampChannel(r - color.r), clampChannel(g - color.g), clampChannel(b - color.b),
                 255);
}

Color Color::operator*(float value) const {
    return Color(scaleChannel(r, value), scaleChannel(g, value), scaleChannel(b, value), a);
}

bool Color::operator==(const Color& color) const {
    return r == color.r && g == color.g && b == color.b && a == color.a;
}

bool Color::operator!=(const Color& color) const {
    return !(*this == color);
}

std::ostream& operator<<(std::ostream& out, const Color& color) {
    return out << "Color [r = " << color.r << ", g = " << color.g << ", b = " << color.b
               << ", a = " << color.a << "]";
}

}  // namespace gui
