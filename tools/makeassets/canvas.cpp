/*
 * Rasterises shapes into a float RGBA buffer from signed distances. A shape method supplies a
 * distance function and a bounding box in local units; fillShape maps the box through the
 * transform, samples pixel centres and turns distance into coverage, and blendPixel composites the
 * paint. The transform and the opacity persist between calls: the transform affects only drawing
 * that goes through fillShape, the opacity everything that ends in blendPixel. savePng converts
 * the buffer to 8 bits per channel.
 */
#include "tools/makeassets/canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace makeassets {

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Folds the point into one quadrant around the centre and measures from an inner box shrunk by r,
// so one formula serves sides and corners. For a 10 x 10 box at the origin with r = 2, the point
// (10, 5) has qx = 5 - 3 = 2 and qy = -3, giving 2 + 0 - 2 = 0, on the edge.
float RoundRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    const float cx = x + w / 2, cy = y + h / 2;
    // A radius above half the shorter side would turn the inner box negative, so a 36 x 20 box
    // asked for 12 gets 10.
    r = std::min({r, w / 2, h / 2});
    const float qx = std::fabs(px - cx) - (w / 2 - r);
    const float qy = std::fabs(py - cy) - (h / 2 - r);
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    // A segment of zero length would divide by zero; t = 0 then measures to its single point.
    float t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0.0f;
    t = Clamp01(t);
    return Length(px - (x0 + t * dx), py - (y0 + t * dy));
}

}  // namespace

Rgba Hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            alpha};
}

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba Lighter(const Rgba& c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

Rgba Darker(const Rgba& c, float amount) {
    return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

// The weighted brightness is squeezed into 0.35..0.75: black becomes 0.35 and white 0.75, which
// gives a washed-out look.
Rgba Grey(const Rgba& c) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const float g = 0.35f + l * 0.4f;
    return {g, g, g, c.a};
}

Rgba WithAlpha(const Rgba& c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height) {}

// Outside the canvas the answer is transparent black, so drawScaled and ButtonSheet can read past
// an edge without a check.
Rgba Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return {};
    }
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

void Canvas::setPixel(int x, int y, const Rgba& c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    m_pixels[static_cast<size_t>(y) * m_width + x] = c;
}

void Canvas::blendPixel(int x, int y, const Rgba& c, float coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    const float sa = Clamp01(c.a * coverage * m_opacity);
    if (sa <= 0) {
        return;
    }
    Rgba& d = m_pixels[static_cast<size_t>(y) * m_width + x];
    // Source-over for straight colours: each colour is weighted by its alpha share and divided by
    // the new alpha. White at 0.5 over opaque black gives oa = 1 and 0.5 in each channel.
    const float oa = sa + d.a * (1 - sa);
    if (oa <= 0) {
        d = {};
        return;
    }
    const float k = d.a * (1 - sa);
    d.r = (c.r * sa + d.r * k) / oa;
    d.g = (c.g * sa + d.g * k) / oa;
    d.b = (c.b * sa + d.b * k) / oa;
    d.a = oa;
}

void Canvas::clear(const Rgba& c) {
    std::fill(m_pixels.begin(), m_pixels.end(), c);
}

void Canvas::setTransform(float originX, float originY, float scale) {
    m_originX = originX;
    m_originY = originY;
    m_scale = scale;
}

Vec2 Canvas::toCanvas(float x, float y) const {
    return {m_originX + x * m_scale, m_originY + y * m_scale};
}

// Spreads the edge over one pixel: a distance of -0.5 or less gives 1, 0 gives 0.5, and 0.5 or
// more gives 0.
float Canvas::Coverage(float distance) {
    return Clamp01(0.5f - distance);
}

// Needs a scale above zero: it divides by the scale, and a negative one would swap inside and
// outside. Shape and paint both receive local coordinates, so they move and scale together.
void Canvas::fillShape(float x0, float y0, float x1, float y1, const Distance& local,
                       const Paint& paint) {
    const Vec2 a = toCanvas(x0, y0), b = toCanvas(x1, y1);
    // One extra pixel on each side keeps the soft edge; the box is then clipped to the canvas. A
    // box wholly outside leaves the start beyond the end and nothing is drawn.
    const int px0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x))) - 1);
    const int py0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y))) - 1);
    const int px1 = std::min(m_width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x))) + 1);
    const int py1 = std::min(m_height - 1, static_cast<int>(std::ceil(std::max(a.y, b.y))) + 1);
    for (int py = py0; py <= py1; ++py) {
        for (int px = px0; px <= px1; ++px) {
            const float lx = (px + 0.5f - m_originX) / m_scale;
            const float ly = (py + 0.5f - m_originY) / m_scale;
            // The local distance is multiplied by the scale to get pixels, which keeps the soft
            // edge one pixel wide at any scale.
            const float cov = Coverage(local(lx, ly) * m_scale);
            if (cov > 0) {
                blendPixel(px, py, paint(lx, ly), cov);
            }
        }
    }
}

void Canvas::fillShape(float x0, float y0, float x1, float y1, const Distance& local,
                       const Rgba& c) {
    fillShape(x0, y0, x1, y1, local, [&c](float, float) { return c; });
}

// With no transform, sides on whole pixels stay sharp: the nearest centres lie 0.5 inside or
// outside, so coverage is 1 or 0 and neighbouring cells meet without a seam.
void Canvas::fillRect(float x, float y, float w, float h, const Rgba& c) {
    fillRoundRect(x, y, w, h, 0, c);
}

void Canvas::fillRoundRect(float x, float y, float w, float h, float radius, const Rgba& c) {
    fillRoundRect(x, y, w, h, radius, [&c](float, float) { return c; });
}

void Canvas::fillRoundRect(float x, float y, float w, float h, float radius, const Paint& paint) {
    fillShape(
        x, y, x + w, y + h,
        [=](float px, float py) { return RoundRectDistance(px, py, x, y, w, h, radius); }, paint);
}

void Canvas::strokeRoundRect(float x, float y, float w, float h, float radius, float thickness,
                             const Rgba& c) {
    // Taking the absolute distance minus half the thickness leaves a band centred on the outline;
    // a thickness of 3 reaches 1.5 to either side, so the box grows by the same half.
    const float half = thickness / 2;
    fillShape(
        x - half, y - half, x + w + half, y + h + half,
        [=](float px, float py) {
            return std::fabs(RoundRectDistance(px, py, x, y, w, h, radius)) - half;
        },
        c);
}

void Canvas::fillCircle(float cx, float cy, float r, const Rgba& c) {
    fillCircle(cx, cy, r, [&c](float, float) { return c; });
}

void Canvas::fillCircle(float cx, float cy, float r, const Paint& paint) {
    fillShape(
        cx - r, cy - r, cx + r, cy + r,
        [=](float px, float py) { return Length(px - cx, py - cy) - r; }, paint);
}

void Canvas::strokeCircle(float cx, float cy, float r, float thickness, const Rgba& c) {
    const float e = r + thickness;
    fillShape(
        cx - e, cy - e, cx + e, cy + e,
        [=](float px, float py) { return std::fabs(Length(px - cx, py - cy) - r) - thickness / 2; },
        c);
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, const Rgba& c) {
    // An approximation, exact on the outline and along the short axis. Along the long axis it
    // comes out too small, so the tips of a thin ellipse have a softer, wider edge.
    const float m = std::min(rx, ry);
    fillShape(
        cx - rx, cy - ry, cx + rx, cy + ry,
        [=](float px, float py) { return (Length((px - cx) / rx, (py - cy) / ry) - 1) * m; }, c);
}

void Canvas::line(float x0, float y0, float x1, float y1, float thickness, const Rgba& c) {
    const float h = thickness / 2;
    fillShape(
        std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h,
        [=](float px, float py) { return SegmentDistance(px, py, x0, y0, x1, y1) - h; }, c);
}

void Canvas::fillPolygon(const std::vector<Vec2>& points, const Rgba& c, float grow) {
    if (points.size() < 3) {
        return;
    }
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Vec2& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    fillShape(
        x0 - grow, y0 - grow, x1 + grow, y1 + grow,
        [&points, grow](float px, float py) {
            float best = 1e9f;
            bool inside = false;
            // Each point is paired with the one before it, and the first with the last, so the
            // outline closes itself.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Vec2& a = points[i];
                const Vec2& b = points[j];
                best = std::min(best, SegmentDistance(px, py, a.x, a.y, b.x, b.y));
                // Even-odd test with a ray to the right: every edge crossed flips inside. The
                // first half of the condition rejects horizontal edges, so the division is never
                // by zero.
                if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) {
                    inside = !inside;
                }
            }
            // Subtracting grow pushes the outline outward and rounds its corners, because distance
            // to a vertex is circular.
            return (inside ? -best : best) - grow;
        },
        c);
}

void Canvas::verticalGradient(int x, int y, int w, int h, const Rgba& top, const Rgba& bottom) {
    for (int py = y; py < y + h; ++py) {
        // Dividing by h - 1 makes the last row exactly bottom; a single row takes top instead of
        // dividing by zero.
        const Rgba c = Mix(top, bottom, h > 1 ? static_cast<float>(py - y) / (h - 1) : 0.0f);
        for (int px = x; px < x + w; ++px) {
            blendPixel(px, py, c, 1);
        }
    }
}

void Canvas::draw(const Canvas& src, int x, int y, float opacity) {
    // Opacities multiply: drawing at 0.5 on a canvas set to 0.5 keeps a quarter of the source
    // alpha. The old value must be put back for later drawing.
    const float saved = m_opacity;
    m_opacity = saved * opacity;
    for (int sy = 0; sy < src.height(); ++sy) {
        for (int sx = 0; sx < src.width(); ++sx) {
            blendPixel(x + sx, y + sy, src.pixel(sx, sy), 1);
        }
    }
    m_opacity = saved;
}

void Canvas::drawScaled(const Canvas& src, float cx, float cy, float scale, float opacity) {
    if (scale <= 0) {
        return;
    }
    const float saved = m_opacity;
    m_opacity = saved * opacity;
    const float hw = src.width() * scale / 2, hh = src.height() * scale / 2;
    const int x0 = static_cast<int>(std::floor(cx - hw)), x1 = static_cast<int>(std::ceil(cx + hw));
    const int y0 = static_cast<int>(std::floor(cy - hh)), y1 = static_cast<int>(std::ceil(cy + hh));
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            // Bilinear sample in premultiplied form so edges keep their colour.
            const float sx = (px + 0.5f - (cx - hw)) / scale - 0.5f;
            const float sy = (py + 0.5f - (cy - hh)) / scale - 0.5f;
            // sx and sy count from the centre of source pixel 0, so at scale 1 with a whole offset
            // fx and fy are 0 and pixels are copied unblended.
            const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
            const float fx = sx - ix, fy = sy - iy;
            Rgba acc;
            const float wts[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            const Rgba ps[4] = {src.pixel(ix, iy), src.pixel(ix + 1, iy), src.pixel(ix, iy + 1),
                                src.pixel(ix + 1, iy + 1)};
            for (int k = 0; k < 4; ++k) {
                const float wa = wts[k] * ps[k].a;
                acc.r += ps[k].r * wa;
                acc.g += ps[k].g * wa;
                acc.b += ps[k].b * wa;
                acc.a += wa;
            }
            // Dividing by alpha returns to straight colour, as blendPixel expects; a sum of zero
            // has nothing to draw and would divide by zero.
            if (acc.a > 0) {
                blendPixel(px, py, {acc.r / acc.a, acc.g / acc.a, acc.b / acc.a, acc.a}, 1);
            }
        }
    }
    m_opacity = saved;
}

bool Canvas::savePng(const std::string& path, std::string* error) const {
    // This format keeps the bytes in memory as R, G, B, A on any byte order, which the row indices
    // below rely on.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        *error = std::string("cannot create a surface: ") + SDL_GetError();
        return false;
    }
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < m_height; ++y) {
        // Rows are pitch bytes apart, which may be more than 4 * width.
        std::uint8_t* row = base + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < m_width; ++x) {
            const Rgba& c = m_pixels[static_cast<size_t>(y) * m_width + x];
            const auto to8 = [](float v) {
                return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
            };
            const std::uint8_t a = to8(c.a);
            // Pixels whose alpha rounds to 0 are written as all zero, so leftover colour does not
            // end up in the file.
            row[x * 4 + 0] = a ? to8(c.r) : 0;
            row[x * 4 + 1] = a ? to8(c.g) : 0;
            row[x * 4 + 2] = a ? to8(c.b) : 0;
            row[x * 4 + 3] = a;
        }
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) {
        *error = "cannot write " + path + ": " + IMG_GetError();
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace makeassets
