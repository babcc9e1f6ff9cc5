// An RGBA picture in floating point with anti-aliased shape filling, used to
// draw the game's images before they are written as PNG.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace makeassets {

// Straight (not premultiplied) colour, every channel 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB with an alpha of 0..1.
Rgba Hex(std::uint32_t rgb, float alpha = 1.0f);
Rgba Mix(const Rgba& a, const Rgba& b, float t);
Rgba Lighter(const Rgba& c, float amount);
Rgba Darker(const Rgba& c, float amount);
Rgba Grey(const Rgba& c);
Rgba WithAlpha(const Rgba& c, float alpha);

struct Vec2 {
    float x = 0, y = 0;
};

class Canvas {
public:
    // Signed distance in pixels from a point to the shape's edge, negative inside.
    using Distance = std::function<float(float, float)>;
    // Paint of a point in pixel coordinates.
    using Paint = std::function<Rgba(float, float)>;

    Canvas(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }

    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, const Rgba& c);
    // Composites c over the pixel with the given coverage.
    void blendPixel(int x, int y, const Rgba& c, float coverage);
    void clear(const Rgba& c);

    // Drawing below is placed through this transform: canvas = origin + scale * local.
    // The opacity multiplies every drawn alpha.
    void setTransform(float originX, float originY, float scale);
    void resetTransform() { setTransform(0, 0, 1); }
    void setOpacity(float opacity) { m_opacity = opacity; }
    float opacity() const { return m_opacity; }

    // Fills where distance < 0 inside the local bounding box, anti-aliased over one pixel.
    void fillShape(float x0, float y0, float x1, float y1, const Distance& local,
                   const Paint& paint);
    void fillShape(float x0, float y0, float x1, float y1, const Distance& local, const Rgba& c);

    void fillRect(float x, float y, float w, float h, const Rgba& c);
    void fillRoundRect(float x, float y, float w, float h, float radius, const Rgba& c);
    void fillRoundRect(float x, float y, float w, float h, float radius, const Paint& paint);
    void strokeRoundRect(float x, float y, float w, float h, float radius, float thickness,
                         const Rgba& c);
    void fillCircle(float cx, float cy, float r, const Rgba& c);
    void fillCircle(float cx, float cy, float r, const Paint& paint);
    void strokeCircle(float cx, float cy, float r, float thickness, const Rgba& c);
    void fillEllipse(float cx, float cy, float rx, float ry, const Rgba& c);
    void line(float x0, float y0, float x1, float y1, float thickness, const Rgba& c);
    // grow > 0 widens the polygon by that many local units on every side.
    void fillPolygon(const std::vector<Vec2>& points, const Rgba& c, float grow = 0);
    // Vertical gradient over the rectangle, no transform applied.
    void verticalGradient(int x, int y, int w, int h, const Rgba& top, const Rgba& bottom);

    // Composites another canvas with its top-left at (x, y) in canvas pixels.
    void draw(const Canvas& src, int x, int y, float opacity = 1.0f);
    // Composites src scaled about its centre, centred at (cx, cy) in canvas pixels.
    void drawScaled(const Canvas& src, float cx, float cy, float scale, float opacity = 1.0f);

    // Writes a 32-bit RGBA PNG; false with a message on failure.
    bool savePng(const std::string& path, std::string* error) const;

    // Coverage of a point from a signed distance in pixels.
    static float Coverage(float distance);

private:
    Vec2 toCanvas(float x, float y) const;

    int m_width;
    int m_height;
    std::vector<Rgba> m_pixels;
    float m_originX = 0;
    float m_originY = 0;
    float m_scale = 1;
    float m_opacity = 1;
};

}  // namespace makeassets
