#pragma once

#include <iosfwd>

namespace gui {

// The toolkit-wide scale. Written only by Widget::setGlobalScale; once on it stays on.
extern float globalScaleX;
extern float globalScaleY;
extern bool globalScaleOn;

class Rectangle {
public:
    Rectangle();
    Rectangle(int x, int y, int width, int height);

    void setAll(int x, int y, int width, int height);

    // Not symmetric: a rectangle starting left of (or above) the other one is not cut at the
    // other's far edge.
    bool intersects(const Rectangle& rectangle) const;

    // While the global scale is on, the whole rectangle (origin included) is scaled and the
    // point is compared unscaled.
    bool contains(int x, int y) const;

    int x;
    int y;
    int width;
    int height;
};

std::ostream& operator<<(std::ostream& out, const Rectangle& rectangle);

}  // namespace gui
