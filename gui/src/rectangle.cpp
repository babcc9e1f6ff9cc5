/*
 * Tests rectangles for overlap and points for containment, the latter under the global scale once
 * it is on. Right and bottom edges lie outside a rectangle, left and top edges inside.
 */
#include "gui/src/rectangle.h"

#include <ostream>

namespace gui {

float globalScaleX = 1.0f;
float globalScaleY = 1.0f;
bool globalScaleOn = false;

Rectangle::Rectangle() : x(0), y(0), width(0), height(0) {}

Rectangle::Rectangle(int x, int y, int width, int height)
    : x(x), y(y), width(width), height(height) {}

void Rectangle::setAll(int x, int y, int width, int height) {
    this->x = x;
    this->y = y;
    this->width = width;
    this->height = height;
}

bool Rectangle::intersects(const Rectangle& rectangle) const {
    // 64-bit so that extreme coordinates cannot overflow.
    long long ix = static_cast<long long>(x) - rectangle.x;
    long long iy = static_cast<long long>(y) - rectangle.y;
    long long iw = width;
    long long ih = height;

    // ix is this rectangle's x seen from the other one. For x 5, width 10 against x 8, width 20,
    // ix is -3 and 10 - 3 = 7 columns overlap.
    if (ix < 0) {
        iw += ix;
    } else if (ix + iw > rectangle.width) {
        iw = rectangle.width - ix;
    }

    if (iy < 0) {
        ih += iy;
    } else if (iy + ih > rectangle.height) {
        ih = rectangle.height - iy;
    }

    // Rectangles that merely touch leave zero here and do not intersect.
    return iw > 0 && ih > 0;
}

bool Rectangle::contains(int px, int py) const {
    if (!globalScaleOn) {
        long long right = static_cast<long long>(x) + width;
        long long bottom = static_cast<long long>(y) + height;
        return px >= x && py >= y && px < right && py < bottom;
    }
    double sx = globalScaleX;
    double sy = globalScaleY;
    // An x of 10, width 20 and scale 1.5 cover points from 15 up to, but not including, 45.
    double left = x * sx;
    double top = y * sy;
    double right = left + width * sx;
    double bottom = top + height * sy;
    return left <= px && px < right && top <= py && py < bottom;
}

std::ostream& operator<<(std::ostream& out, const Rectangle& rectangle) {
    return out << "Rectangle [x = " << rectangle.x << ", y = " << rectangle.y
               << ", width = " << rectangle.width << ", height = " << rectangle.height << "]";
}

}  // namespace gui
