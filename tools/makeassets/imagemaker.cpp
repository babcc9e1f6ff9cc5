#include "tools/makeassets/imagemaker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <vector>

#include "tools/makeassets/textpainter.h"

namespace makeassets {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Progress-track marker rows by step, as the view places the markers.
const int kTrackCurve[99] = {8,  8,  8,  7,  7,  7,  7,  6,  6,  6,  7,  7,  8,  9,  10, 11, 12,
                             13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 24, 25, 25, 26, 26,
                             26, 27, 27, 27, 27, 26, 26, 26, 25, 24, 23, 22, 22, 21, 21, 20, 19,
                             18, 17, 16, 15, 14, 13, 12, 11, 10, 9,  8,  7,  6,  6,  5,  5,  5,
                             4,  4,  4,  3,  3,  3,  3,  2,  2,  2,  2,  2,  2,  3,  3,  3,  4,
                             4,  4,  4,  5,  5,  5,  6,  6,  7,  7,  7,  6,  6,  6};

// Leaves fillBottom at the default of TextStyle; TwoTone starts from this style and sets it for a
// vertical change of colour.
TextStyle Style(const Rgba& fill, const Rgba& outline, int width, bool bold = true) {
    TextStyle s;
    s.fill = fill;
    s.outline = outline;
    s.outlineWidth = width;
    s.bold = bold;
    return s;
}

TextStyle TwoTone(const Rgba& top, const Rgba& bottom, const Rgba& outline, int width) {
    TextStyle s = Style(top, outline, width);
    s.fillBottom = bottom;
    return s;
}

// Goes from 0 to 1 between e0 and e1 with flat ends. Reversed edges give a falling ramp: Smooth(1,
// 0.75, d) is 1 up to d = 0.75 and 0 from d = 1. The edges must differ, since their difference is
// the divisor.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A four-pointed sparkle.
void Sparkle(Canvas& c, float cx, float cy, float r, const Rgba& colour) {
    // Two thin crossed ellipses make the points, and the white core takes the alpha of colour, so
    // a fading sparkle fades as a whole.
    c.fillEllipse(cx, cy, r, r * 0.22f, colour);
    c.fillEllipse(cx, cy, r * 0.22f, r, colour);
    c.fillCircle(cx, cy, r * 0.3f, Hex(0xFFFFFF, colour.a));
}

void Snowflake(Canvas& c, float cx, float cy, float r, float turn, const Rgba& colour) {
    // Three full diameters 60 degrees apart make six arms. The width follows the size, 5.6 for r =
    // 40, but never drops below 1, so small flakes keep solid arms.
    for (int k = 0; k < 3; ++k) {
        const float a = turn + k * kPi / 3;
        c.line(cx - r * std::cos(a), cy - r * std::sin(a), cx + r * std::cos(a),
               cy + r * std::sin(a), std::max(1.0f, r * 0.14f), colour);
    }
}

// Ten points 36 degrees apart alternate between the outer and inner radius. The - kPi / 2 puts the
// first tip straight up, because y grows downward.
std::vector<Vec2> Star(float cx, float cy, float outer, float inner, float turn) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = turn - kPi / 2 + i * kPi / 5;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

// The pattern must hold exactly one int conversion; a result over 95 characters is cut off by
// snprintf.
std::string Name(const char* pattern, int n) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

}  // namespace

ImageMaker::ImageMaker(std::string outDir, TextPainter& text)
    : m_outDir(std::move(outDir)), m_text(text), m_tiles(text) {}

// Drawing goes on after a failed write, so a single check at the end is enough; *error is touched
// only on failure.
bool ImageMaker::makeAll(std::string* error) {
    makeBoards();
    makeTable();
    makeButtons();
    makeViewAnimations();
    makeScorePanel();
    makeOthers();
    if (!m_ok) {
        *error = m_error;
    }
    return m_ok;
}

void ImageMaker::save(const Canvas& canvas, const std::string& name) {
    // After the first failure nothing more is written, so m_error keeps the message that belongs
    // to it.
    if (!m_ok) {
        return;
    }
    const std::filesystem::path path = std::filesystem::path(m_outDir) / "Images" / name;
    std::error_code ec;
    // name may carry a folder such as anim or score, so the parent is created for each picture. ec
    // is not examined: a folder that could not be made shows up as a failed savePng, which
    // supplies the message.
    std::filesystem::create_directories(path.parent_path(), ec);
    m_ok = canvas.savePng(path.string(), &m_error);
}

// Lays out four states of equal size from one picture: normal, lighter, pressed, grey. A 120 x 48
// button becomes a 480 x 48 sheet, with state n starting at x = n * 120.
Canvas ImageMaker::ButtonSheet(const Canvas& normal) {
    const int w = normal.width(), h = normal.height();
    Canvas sheet(4 * w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba p = normal.pixel(x, y);
            sheet.setPixel(x, y, p);
            sheet.setPixel(w + x, y, Lighter(p, 0.25f));
            // The alpha is scaled rather than replaced, so transparent corners stay transparent in
            // the grey state.
            sheet.setPixel(3 * w + x, y, WithAlpha(Grey(p), p.a * 0.85f));
            // Pressed: darker and pushed one pixel down and right.
            const Rgba q = normal.pixel(x - 1, y - 1);
            // For x = 0 or y = 0 the source lies outside the picture and reads as transparent, so
            // this state has an empty first row and column and loses the last ones.
            sheet.setPixel(2 * w + x, y, Darker(q, 0.25f));
        }
    }
    return sheet;
}

// Builds four layers from the bottom up: shadow, shaded body, dark rim and a faint inner
// highlight. alpha sets the strength of them all and replaces any alpha in base. The shadow ends 1
// px further right and 2 px lower than the given box, so it is clipped when the panel fills its
// canvas.
void ImageMaker::panel(Canvas& c, float x, float y, float w, float h, float radius,
                       const Rgba& base, float alpha) {
    const Rgba top = WithAlpha(Lighter(base, 0.15f), alpha);
    const Rgba bottom = WithAlpha(Darker(base, 0.2f), alpha);
    c.fillRoundRect(x + 1, y + 2, w, h, radius, Hex(0x000000, 0.25f * alpha));
    c.fillRoundRect(x, y, w, h, radius,
                    [&](float, float py) { return Mix(top, bottom, (py - y) / h); });
    // The 0.5 inset lets the 1.5 px rim stick out by only 0.25. Its alpha is raised by 0.2, capped
    // at 1, so a see-through panel still has a clear border.
    c.strokeRoundRect(x + 0.5f, y + 0.5f, w - 1, h - 1, radius, 1.5f,
                      WithAlpha(Darker(base, 0.5f), std::min(1.0f, alpha + 0.2f)));
    // The inner radius shrinks with the 2 px inset to stay parallel to the rim, and must not go
    // below 0 for small radii.
    c.strokeRoundRect(x + 2, y + 2, w - 4, h - 4, std::max(0.0f, radius - 2), 1,
                      WithAlpha(Lighter(base, 0.5f), 0.35f * alpha));
}

Canvas ImageMaker::labelButton(int w, int h, const Rgba& base, const std::string& label,
                               float textHeight) {
    Canvas c(w, h);
    // A third of the height, at most 10: a 20 px button gets 6.7, while 40 and 48 px buttons get
    // 10.
    const float r = std::min(h / 3.0f, 10.0f);
    const Rgba top = Lighter(base, 0.35f), bottom = Darker(base, 0.25f);
    c.fillRoundRect(1, 2, w - 2, h - 2, r, Hex(0x000000, 0.35f));
    c.fillRoundRect(1, 1, w - 2, h - 3, r,
                    [&](float, float py) { return Mix(top, bottom, py / h); });
    c.strokeRoundRect(1.5f, 1.5f, w - 3, h - 4, r, 1.2f, Darker(base, 0.55f));
    // A white gloss over the upper part only; at h = 48 it is 44 * 0.42 = 18.5 px high and ends
    // above the middle.
    c.fillRoundRect(4, 3, w - 8, (h - 4) * 0.42f, r * 0.7f, Hex(0xFFFFFF, 0.25f));
    if (!label.empty()) {
        // A low button has small letters that a thick outline would fill in, so the 20 px one gets
        // 1 px and the 40 and 48 px ones get 2.
        const int edge = h >= 30 ? 2 : 1;
        m_text.drawFitted(c, label, w / 2.0f, h / 2.0f - 0.5f, w * 0.8f, textHeight,
                          Style(Hex(0xFFFFFF), Darker(base, 0.6f), edge));
    }
    return c;
}

// ---------------------------------------------------------------------------- boards

void ImageMaker::makeBoards() {
    {
        // The canvas holds seven cells of 60, and the small sheet below seven of 18. If kKinds
        // grows, both widths must grow too, because drawing beyond the canvas is dropped without
        // an error.
        Canvas c(420, 60);
        for (int k = 0; k < TilePainter::kKinds; ++k) {
            m_tiles.animal(c, k, k * 60.0f, 0, 60);
        }
        save(c, "paimian.png");
    }
    {
        Canvas c(126, 18);
        for (int k = 0; k < TilePainter::kKinds; ++k) {
            m_tiles.animal(c, k, k * 18.0f, 0, 18);
        }
        save(c, "paimian_min.png");
    }
    {
        // Ten cells of 30; the width has to follow kItems in the same way.
        Canvas c(300, 30);
        for (int i = 0; i < TilePainter::kItems; ++i) {
            m_tiles.item(c, i, i * 30.0f, 0, 30);
        }
        save(c, "daojuveiw.png");
    }
    {  // selection frame around a 60 x 60 cell placed at (11, 11), pulsing
        Canvas c(7 * 82, 82);
        for (int i = 0; i < 7; ++i) {
            // s swings from 0 up to about 0.95 in frames 3 and 4 and back. Dividing by 7 rather
            // than 6 keeps the last frame from repeating the first, so the loop runs on without a
            // pause.
            const float s = 0.5f - 0.5f * std::cos(2 * kPi * i / 7);
            const float x = i * 82.0f;
            // As s rises the frame moves outward from 9 to 5 px while its glow widens from 6 to 10
            // px. At s = 1 the glow would span 0 to 10, so it stays inside the 82 px cell and off
            // the next frame.
            const float inset = 9 - 4 * s;
            c.strokeRoundRect(x + inset, inset, 82 - 2 * inset, 82 - 2 * inset, 10, 6 + 4 * s,
                              Hex(0xFFE060, 0.25f + 0.2f * s));
            c.strokeRoundRect(x + inset, inset, 82 - 2 * inset, 82 - 2 * inset, 10, 2.5f + s,
                              Mix(Hex(0xFF7A00), Hex(0xFFD000), s));
            // a light running round the frame, so no two frames are alike
            const float run = i / 7.0f * 4, side = std::floor(run), f = run - side;
            // run covers four sides in seven frames: its whole part names the side, clockwise from
            // the top, and f the place along it. Frame 3 has run = 12 / 7 = 1.71, so the light is
            // 71 % of the way down the right side.
            const float lo = inset, hi = 82 - inset;
            const float sx = side == 0   ? lo + (hi - lo) * f
                             : side == 1 ? hi
                             : side == 2 ? hi - (hi - lo) * f
                                         : lo;
            const float sy = side == 0   ? lo
                             : side == 1 ? lo + (hi - lo) * f
                             : side == 2 ? hi
                                         : hi - (hi - lo) * f;
            Sparkle(c, x + sx, sy, 6, Hex(0xFFFFFF, 0.95f));
            const float e = inset - 2, len = 14 + 4 * s;
            // An even corner is on the left and one below 2 is at the top; dx and dy point inward.
            // Both dark lines go before the white ones, otherwise the second dark line would cut
            // across the first white one at the corner.
            for (int corner = 0; corner < 4; ++corner) {
                const float cx = corner % 2 == 0 ? x + e : x + 82 - e;
                const float cy = corner < 2 ? e : 82 - e;
                const float dx = corner % 2 == 0 ? 1.0f : -1.0f, dy = corner < 2 ? 1.0f : -1.0f;
                c.line(cx, cy, cx + dx * len, cy, 5, Hex(0xA04000));
                c.line(cx, cy, cx, cy + dy * len, 5, Hex(0xA04000));
                c.line(cx, cy, cx + dx * len, cy, 2.5f, Hex(0xFFFFFF));
                c.line(cx, cy, cx, cy + dy * len, 2.5f, Hex(0xFFFFFF));
            }
        }
        save(c, "anim/ani_kuang.png");
    }
    {  // explosion growing from the cell centre, then fading into smoke
        Canvas c(10 * 90, 90);
        for (int i = 0; i < 10; ++i) {
            const float t = i / 9.0f, x = i * 90.0f + 45, y = 45;
            // The power of 0.6 makes the ball grow quickly at first and slowly later. It starts at
            // r = 8 and ends at 42, within the 45 px half cell.
            const float r = 8 + 34 * std::pow(t, 0.6f);
            // Full strength up to t = 0.6, then a steady fall. Dividing by 0.45 instead of 0.4
            // leaves 1 - 0.4 / 0.45 = 0.11 in the last frame, so that frame is not empty.
            const float fade = t < 0.6f ? 1.0f : 1 - (t - 0.6f) / 0.45f;
            c.setOpacity(fade);
            // The puffs reach 0.5 r + 0.45 r = 0.95 r, so they lie under the ball painted next and
            // tint it through its outer part, where the ball's alpha falls towards 0.8.
            if (t > 0.3f) {
                for (int k = 0; k < 5; ++k) {
                    const float a = k * 2 * kPi / 5 + 0.4f;
                    c.fillCircle(x + r * 0.5f * std::cos(a), y + r * 0.5f * std::sin(a), r * 0.45f,
                                 Hex(0x605048, 0.5f * t));
                }
            }
            c.fillCircle(x, y, r, [&](float px, float py) {
                const float d = std::hypot(px - x, py - y) / r;
                return Mix(Hex(0xFFFFE0), Mix(Hex(0xFFA020), Hex(0xD02010, 0.8f), d),
                           Smooth(0.1f, 0.9f, d));
            });
            for (int k = 0; k < 10; ++k) {
                const float a = k * 2 * kPi / 10 + i * 0.2f;
                // Rays begin inside the ball so no gap shows, and the cap of 44 keeps their ends
                // from running into the neighbouring frame.
                const float r0 = r * 0.8f, r1 = std::min(44.0f, r * 1.25f + 4);
                c.line(x + r0 * std::cos(a), y + r0 * std::sin(a), x + r1 * std::cos(a),
                       y + r1 * std::sin(a), 2.5f * (1 - t * 0.5f), Hex(0xFFF080));
            }
            c.setOpacity(1);
        }
        save(c, "anim/boom.png");
    }
    for (int k = 0; k < TilePainter::kKinds; ++k) {
        // per-kind frame of a hint pair around the cell at (5, 5)
        const Rgba base = TilePainter::KindColour(k);
        Canvas c(4 * 70, 70);
        // The values rise and fall, so going from the last frame back to the first is an even step
        // without a jump.
        const float pulse[4] = {0, 0.5f, 1, 0.5f};
        for (int i = 0; i < 4; ++i) {
            const float s = pulse[i], x = i * 70.0f;
            c.strokeRoundRect(x + 4, 4, 62, 62, 11, 7 + 3 * s,
                              WithAlpha(Lighter(base, 0.3f), 0.3f + 0.3f * s));
            c.strokeRoundRect(x + 4, 4, 62, 62, 11, 3,
                              Mix(Darker(base, 0.2f), Hex(0xFFFFFF), 0.6f * s));
            Sparkle(c, x + 6, 6, 4 + 3 * s, Hex(0xFFFFFF, 0.6f + 0.4f * s));
            // This corner uses 1 - s, so its sparkle is largest when the opposite one is smallest.
            Sparkle(c, x + 64, 64, 4 + 3 * (1 - s), Hex(0xFFFFFF, 0.6f + 0.4f * (1 - s)));
        }
        // File numbers start at 1: kind 0 is written as dongwukuang_01.png. The erase sheets below
        // count the same way.
        save(c, Name("anim/dongwukuang_%02d.png", k + 1));
    }
    for (int k = 0; k < TilePainter::kKinds; ++k) {
        // erase: the tile shrinks and fades while sparkles fly out
        Canvas tile(60, 60);
        // The tile is drawn once at full size, and the frames below scale this copy instead of
        // painting it again.
        m_tiles.animal(tile, k, 0, 0, 60);
        const Rgba base = TilePainter::KindColour(k);
        Canvas c(7 * 70, 70);
        for (int i = 0; i < 7; ++i) {
            const float t = i / 6.0f, x = i * 70.0f + 35;
            c.fillCircle(x, 35, 12 + 20 * t, Hex(0xFFFFFF, 0.35f * (1 - t)));
            // Runs from full size and opacity in frame 0 to a scale of 0.2 and an opacity of 0.15
            // in frame 6, so the tile is still faintly there at the end.
            c.drawScaled(tile, x, 35, 1.0f - 0.8f * t, 1.0f - 0.85f * t);
            for (int s = 0; s < 6; ++s) {
                const float a = s * kPi / 3 + t * 0.8f;
                // The sparkles travel from radius 8 to 32 while their size goes from 3 up to 7 at
                // mid flight and back to 3. The farthest point is 32 + 3 = 35, exactly the half
                // cell.
                const float r = 8 + 24 * t;
                Sparkle(c, x + r * std::cos(a), 35 + r * std::sin(a),
                        3 + 4 * (1 - std::fabs(2 * t - 1)),
                        WithAlpha(Lighter(base, 0.5f), 1 - t * 0.7f));
            }
        }
        save(c, Name("anim/xiaodongwu_%02d.png", k + 1));
    }
}

// ---------------------------------------------------------------------------- table

void ImageMaker::makeTable() {
    makeBackground();
    makeClock();
    makeNumbers();
    makeOverlays();
}

void ImageMaker::makeBackground() {
    {
        Canvas c(1024, 768);
        // The picture is painted from back to front, so the gradient and the spots must come
        // before the panels that cover them.
        c.verticalGradient(0, 0, 1024, 768, Hex(0x3D9BC8), Hex(0x1C4F78));
        // soft light spots
        unsigned seed = 7;
        for (int i = 0; i < 40; ++i) {
            // A fixed start value and this small generator give the same spots on every run. The
            // unsigned product may wrap, which is well defined, and the shift by 8 drops the low
            // bits, which repeat after short periods in this kind of generator.
            seed = seed * 1103515245u + 12345u;
            const float x = (seed >> 8) % 1024;
            seed = seed * 1103515245u + 12345u;
            const float y = (seed >> 8) % 768;
            seed = seed * 1103515245u + 12345u;
            const float r = 10 + (seed >> 8) % 40;
            c.fillCircle(x, y, r, Hex(0xFFFFFF, 0.05f));
        }
        // the four player panels with their small boards
        const int px[4] = {15, 203, 15, 203}, py[4] = {12, 12, 291, 291};
        for (int p = 0; p < 4; ++p) {
            panel(c, px[p], py[p], 180, 272, 10, Hex(0x2A6A9A), 0.85f);
            const int bx = px[p] + 11, by = py[p] + 97;
            // The eight 18 px cells take 144 px, and the plate is 150, so a dark border of 3 px
            // shows on every side of the board.
            c.fillRoundRect(bx - 3, by - 3, 150, 150, 4, Hex(0x0C2840, 0.8f));
            for (int r = 0; r < 8; ++r) {
                for (int col = 0; col < 8; ++col) {
                    c.fillRect(bx + col * 18, by + r * 18, 18, 18,
                               (r + col) % 2 ? Hex(0x1E4A6A) : Hex(0x24587C));
                }
            }
        }
        // area of the big board and the clock column
        panel(c, 383, 4, 498, 563, 12, Hex(0x2A6A9A), 0.5f);
        panel(c, 886, 8, 132, 560, 12, Hex(0x2A6A9A), 0.6f);
        // bottom: own panel, style strip, bag, chat
        panel(c, 5, 572, 290, 190, 12, Hex(0x7A4A2A), 0.9f);
        c.fillRoundRect(19, 593, 84, 84, 8, Hex(0x2A180C, 0.8f));
        c.strokeRoundRect(19, 593, 84, 84, 8, 2, Hex(0xF0C060));
        panel(c, 299, 578, 176, 114, 10, Hex(0x7A4A2A), 0.9f);
        panel(c, 480, 572, 260, 128, 10, Hex(0x7A4A2A), 0.9f);
        for (int a = 0; a < 10; ++a) {
            // Ten slots in two rows of five; a / 5 is an integer division, so slots 5 to 9 go to
            // the second row. Slot 7 starts at x = 480 + 27 + 90 = 597 and y = 570 + 13 + 43 =
            // 626. The plate is 34 px, one more on each side than the 32 px item buttons made in
            // makeButtons.
            const float sx = 480 + 27 + 45 * (a % 5), sy = 570 + 13 + 43 * (a / 5);
            c.fillRoundRect(sx - 1, sy - 1, 34, 34, 6, Hex(0x2A180C, 0.7f));
        }
        panel(c, 743, 572, 266, 124, 10, Hex(0x7A4A2A), 0.9f);
        c.fillRoundRect(299, 700, 710, 60, 10, Hex(0x000000, 0.15f));
        m_text.drawFitted(c, "珑珑跃", 654, 730, 200, 40,
                          Style(Hex(0xFFFFFF, 0.5f), Hex(0x000000, 0.2f), 2));
        save(c, "back.png");
    }
    {  // frame of the big board with the progress track above it
        Canvas c(494, 559);
        panel(c, 0, 0, 494, 559, 14, Hex(0x6A3E20), 1);
        c.fillRoundRect(6, 4, 482, 58, 10, Hex(0x2A180C, 0.55f));
        std::vector<Vec2> track;
        // Step 0 lands at (22, 14) and step 98 at x = 10 + 424 + 12 = 446. The 12 equals half the
        // 24 px marker cell of track_nbr.png. The curve table has one row per step, so its length
        // and this count must change together.
        for (int s = 0; s < 99; ++s) {
            // marker centres: x from 395 to 819, the row from the curve, relative to (385, 6)
            track.push_back({10 + s * 424.0f / 98 + 12, kTrackCurve[s] + 12.0f - 6});
        }
        // The dark 12 px track is finished before the coloured 7 px one begins. In a single loop
        // each dark segment would paint over the end of the coloured segment before it.
        for (size_t i = 1; i < track.size(); ++i) {
            c.line(track[i - 1].x, track[i - 1].y, track[i].x, track[i].y, 12, Hex(0x3A2210));
        }
        for (size_t i = 1; i < track.size(); ++i) {
            c.line(track[i - 1].x, track[i - 1].y, track[i].x, track[i].y, 7,
                   Mix(Hex(0x70D050), Hex(0xF0C030), i / 98.0f));
        }
        for (int q = 0; q <= 4; ++q) {
            // Integer division puts the quarter marks at steps 0, 24, 49, 73 and 98; the min keeps
            // the index inside the 99 points.
            const Vec2 p = track[std::min(98, q * 98 / 4)];
            c.fillCircle(p.x, p.y + 14, 2, Hex(0xFFFFFF, 0.7f));
        }
        // finish flag
        c.line(482, 8, 482, 40, 2, Hex(0xE0E0E0));
        for (int r = 0; r < 3; ++r) {
            for (int q = 0; q < 3; ++q) {
                c.fillRect(470 + q * 4, 8 + r * 4, 4, 4,
                           (r + q) % 2 ? Hex(0x000000) : Hex(0xFFFFFF));
            }
        }
        // the board well: 8 x 8 cells of 60 from (7, 72)
        c.fillRect(4, 69, 486, 486, Hex(0x2A180C));
        // The cells end at x = 487 and y = 552, while the dark well runs from (4, 69) to (490,
        // 555), which leaves a 3 px border all round.
        for (int r = 0; r < 8; ++r) {
            for (int col = 0; col < 8; ++col) {
                c.fillRect(7 + col * 60, 72 + r * 60, 60, 60,
                           (r + col) % 2 ? Hex(0xE6D8B8) : Hex(0xF4EAD2));
            }
        }
        save(c, "back_chess.png");
    }
    {  // ready backdrop; the start button stands on it at (110, 230)
        Canvas c(304, 300);
        panel(c, 0, 0, 304, 300, 18, Hex(0x3A7AB0), 0.95f);
        m_text.drawFitted(c, "珑珑跃", 152, 42, 220, 52,
                          TwoTone(Hex(0xFFF070), Hex(0xFF9020), Hex(0x602000), 3));
        for (int k = 0; k < TilePainter::kKinds; ++k) {
            // Seven 36 px tiles at steps of 39 take 6 * 39 + 36 = 270 px, so a start at 17 leaves
            // 17 px on the right of the 304 px canvas as well.
            m_tiles.animal(c, k, 17 + k * 39.0f, 84, 36);
        }
        m_text.drawFitted(c, "三个相同连成一线即可消除", 152, 152, 270, 20,
                          Style(Hex(0xFFFFFF), Hex(0x10304A), 1, false));
        m_text.drawFitted(c, "准备好了吗？", 152, 190, 200, 26,
                          Style(Hex(0xFFE080), Hex(0x10304A), 2));
        c.fillRoundRect(104, 226, 132, 58, 12, Hex(0x0C2840, 0.45f));
        save(c, "backkaishi.png");
    }
}

void ImageMaker::makeClock() {
    {  // clock bar back at (920, 78): the bar runs at x 16..32, y 45..465 of it
        Canvas c(48, 485);
        panel(c, 2, 0, 44, 485, 20, Hex(0x2A5A8A), 1);
        // The groove spans x 12..36 and y 16..470, which leaves 4 px on either side of the bar
        // that runs in it.
        c.fillRoundRect(12, 16, 24, 454, 10, Hex(0x081828));
        c.strokeRoundRect(12, 16, 24, 454, 10, 1.5f, Hex(0x6AA0D0));
        c.fillCircle(24, 8, 5, Hex(0xFFD040));
        c.line(24, 8, 24, 5, 1.2f, Hex(0x402000));
        c.line(24, 8, 26.5f, 8, 1.2f, Hex(0x402000));
        save(c, "time_back.png");
    }
    {
        Canvas c(16, 420);
        c.fillRoundRect(0, 0, 16, 420, 7, [](float px, float py) {
            // The lightest column is at 6, left of the middle of the 16 px bar, and the colour
            // darkens away from it, so the bar looks round and lit from the left.
            const float across = std::fabs(px - 6) / 10;
            // The bar is green down to 60 % of its height, y = 252, and then shades into yellow at
            // the bottom.
            const Rgba base = Mix(Hex(0x60E060), Hex(0xF0E040), Smooth(0.6f, 1.0f, py / 420));
            return Mix(Lighter(base, 0.45f), Darker(base, 0.35f), across);
        });
        save(c, "time_bar.png");
    }
    {  // a gloss with scale ticks; everything else transparent since it lies over the bar
        Canvas c(16, 445);
        for (int y = 0; y < 445; ++y) {
            // Drawn row by row so that each row has its own alpha. The gloss fades in over the
            // first 30 rows and out from row 410 to 445; the second call has its edges reversed to
            // get the falling ramp.
            const float a = 0.35f * Smooth(0, 30, y) * Smooth(445, 410, y);
            c.fillRect(3, y, 3, 1, Hex(0xFFFFFF, a));
        }
        for (int t = 1; t < 10; ++t) {
            // Nine ticks from y = 67 to 403 split 420 px, the height of the bar, into ten equal
            // parts. The offset of 25 is what remains of the 445 px canvas.
            const float y = 25 + t * 42.0f;
            c.line(11, y, 15, y, 1.2f, Hex(0x000000, 0.45f));
        }
        save(c, "time_back_up.png");
    }
    {  // plate behind the clock digits; the digits stand at (10, 30)..(90, 56)
        Canvas c(100, 64);
        panel(c, 0, 0, 100, 64, 10, Hex(0x1E3C64), 1);
        c.fillRoundRect(6, 27, 88, 32, 6, Hex(0x050F1C));
        m_text.drawFitted(c, "剩余时间", 50, 14, 80, 16,
                          Style(Hex(0xFFD860), Hex(0x000000, 0.6f), 1, false));
        save(c, "time_less.png");
    }
}

void ImageMaker::makeNumbers() {
    const char* digits[11] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ""};
    {  // clock digits and the colon
        Canvas c(11 * 20, 26);
        const TextStyle style = TwoTone(Hex(0xFFFFFF), Hex(0x90E0FF), Hex(0x003060), 1);
        // One size is fitted on a zero and used for the whole sheet. Fitting each glyph alone
        // could give narrow ones such as 1 a different height.
        const int size = m_text.fitSize("0", 18, 24, style);
        for (int i = 0; i < 11; ++i) {
            // Cells 0 to 9 hold their own digit and cell 10 the colon, so the digit itself is the
            // cell index.
            m_text.drawCentred(c, i < 10 ? digits[i] : ":", i * 20 + 10.0f, 13, size, style);
        }
        save(c, "time_nbr.png");
    }
    {  // percentages: narrow glyphs of about 14 px centred in 26-wide cells
        Canvas c(11 * 26, 20);
        const TextStyle style = TwoTone(Hex(0xFFF8A0), Hex(0xFFA020), Hex(0x502000), 1);
        // The percent sign may need a smaller size than a digit, so the smaller of the two fits is
        // used for all glyphs, which keeps the sign inside the 14 px width too.
        const int size =
            std::min(m_text.fitSize("0", 14, 19, style), m_text.fitSize("%", 14, 19, style));
        for (int i = 0; i < 11; ++i) {
            m_text.drawCentred(c, i < 10 ? digits[i] : "%", i * 26 + 13.0f, 10, size, style);
        }
        save(c, "score_nbr.png");
    }
    {  // ready countdown
        Canvas c(10 * 48, 64);
        const TextStyle style = TwoTone(Hex(0xFFF060), Hex(0xFF5020), Hex(0x4A1000), 3);
        // A box of 44 x 60 leaves 2 px free on every side of the 48 x 64 cell.
        const int size = m_text.fitSize("0", 44, 60, style);
        for (int i = 0; i < 10; ++i) {
            m_text.drawCentred(c, digits[i], i * 48 + 24.0f, 32, size, style);
        }
        save(c, "daojishi_shuzi.png");
    }
    {  // track markers, one colour per panel
        Canvas c(4 * 24, 24);
        const std::uint32_t colours[4] = {0xFFC020, 0xE84040, 0x4080F0, 0x40C040};
        for (int p = 0; p < 4; ++p) {
            const float x = p * 24.0f + 12;
            // The shadow disc is half a pixel larger and one pixel lower, so it shows as a dark
            // rim beneath the coloured disc.
            c.fillCircle(x, 13, 10.5f, Hex(0x000000, 0.4f));
            c.fillCircle(x, 12, 10, Hex(colours[p]));
            c.strokeCircle(x, 12, 9.5f, 2, Hex(0xFFFFFF));
            // Panels are counted from 0 but labelled from 1, so panel 3 shows the digit 4.
            m_text.drawFitted(c, digits[p + 1], x, 12, 12, 13,
                              Style(Hex(0xFFFFFF), Hex(0x000000, 0.6f), 1));
        }
        save(c, "track_nbr.png");
    }
    {
        Canvas c(120, 48);
        panel(c, 2, 4, 116, 40, 12, Hex(0x30A040), 1);
        m_text.drawFitted(c, "已准备", 60, 24, 96, 28, Style(Hex(0xFFFFFF), Hex(0x0A4010), 2));
        save(c, "Ready_Me.png");
    }
    {
        Canvas c(100, 40);
        panel(c, 2, 4, 96, 32, 10, Hex(0x30A040), 1);
        m_text.drawFitted(c, "准备", 50, 20, 70, 22, Style(Hex(0xFFFFFF), Hex(0x0A4010), 2));
        save(c, "Ready_Other.png");
    }
}

void ImageMaker::makeOverlays() {
    const auto fog = [](Canvas& c, float x0, float size, int frame) {
        const float half = size / 2;
        for (int y = 0; y < static_cast<int>(size); ++y) {
            for (int x = 0; x < static_cast<int>(size); ++x) {
                const float u = (x + 0.5f - half) / half, v = (y + 0.5f - half) / half;
                const float d = std::hypot(u, v);
                const float ph = frame * 1.7f;
                const float swirl = 0.5f + 0.25f * std::sin(6 * u + 3 * v + ph) +
                                    0.25f * std::sin(5 * v - 4 * u + 2 * ph);
                const float a = (0.55f + 0.3f * swirl) * Smooth(1.0f, 0.75f, d);
                c.blendPixel(static_cast<int>(x0) + x, y, Mix(Hex(0xCFE8FF), Hex(0xFFFFFF), swirl),
                             a);
            }
        }
    };
    {
        Canvas c(2 * 336, 336);
        for (int f = 0; f < 2; ++f) {
            fog(c, f * 336.0f, 336, f);
            for (int s = 0; s < 9; ++s) {
                const float a = s * 2 * kPi / 9 + f * 0.35f, r = 60 + (s % 3) * 30;
                Snowflake(c, f * 336 + 168 + r * std::cos(a), 168 + r * std::sin(a),
                          10 + (s % 2) * 6, f * 0.5f, Hex(0x6AA8E0, 0.9f));
            }
            Snowflake(c, f * 336 + 168, 168, 40, f * 0.5f, Hex(0x4A90D8, 0.9f));
        }
        save(c, "anim/mengyan.png");
    }
    {
        Canvas c(2 * 100, 100);
        for (int f = 0; f < 2; ++f) {
            fog(c, f * 100.0f, 100, f);
            Snowflake(c, f * 100 + 50, 50, 16, f * 0.5f, Hex(0x4A90D8, 0.9f));
        }
        save(c, "anim/minmengyan.png");
    }
    {
        Canvas c(320, 36);
        c.fillRoundRect(0, 0, 320, 36, 8, Hex(0x101820, 0.78f));
        c.strokeRoundRect(0.75f, 0.75f, 318.5f, 34.5f, 8, 1.5f, Hex(0xF0C060, 0.9f));
        save(c, "daojutigs.png");
    }
    {  // outline only: the style buttons show through
        Canvas c(120, 40);
        c.strokeRoundRect(2, 2, 116, 36, 8, 3, Hex(0xFFD040));
        c.strokeRoundRect(2, 2, 116, 36, 8, 1, Hex(0xFFFFFF, 0.8f));
        for (float x : {2.0f, 118.0f}) {
            for (float y : {2.0f, 38.0f}) {
                c.fillCircle(x, y, 2.5f, Hex(0xFFF0A0));
            }
        }
        save(c, "gexing_true.png");
    }
    {  // cursor: normal and button held
        Canvas c(64, 32);
        const std::vector<Vec2> arrow = {{2, 2},   {2, 24},  {8, 19}, {12, 28},
                                         {16, 26}, {12, 17}, {20, 17}};
        c.fillPolygon(arrow, Hex(0x000000), 1.3f);
        c.fillPolygon(arrow, Hex(0xFFFFFF));
        std::vector<Vec2> held = arrow;
        for (Vec2& p : held) {
            p.x += 33;
            p.y += 1;
        }
        // The click ring stays inside the held frame's cell.
        c.strokeCircle(45, 5, 3, 1.5f, Hex(0xFFD040, 0.9f));
        c.fillPolygon(held, Hex(0x000000), 1.3f);
        c.fillPolygon(held, Hex(0xFFD040));
        save(c, "cursor.png");
    }
}

// ---------------------------------------------------------------------------- buttons

void ImageMaker::makeButtons() {
    save(ButtonSheet(labelButton(120, 48, Hex(0xF08020), "开始", 28)), "start.png");
    for (int side = 0; side < 2; ++side) {
        Canvas c(24, 24);
        c.fillCircle(12, 13, 11, Hex(0x000000, 0.35f));
        c.fillCircle(12, 12, 11,
                     [](float, float py) { return Mix(Hex(0x70B0F0), Hex(0x2050A0), py / 24); });
        c.strokeCircle(12, 12, 10.5f, 1.2f, Hex(0x103060));
        // The two arrows mirror each other about x = 12, the middle of the disc: 7 becomes 17 and
        // 15 becomes 9.
        if (side == 0) {
            c.fillPolygon({{7, 12}, {15, 6.5f}, {15, 17.5f}}, Hex(0xFFFFFF));
        } else {
            c.fillPolygon({{17, 12}, {9, 6.5f}, {9, 17.5f}}, Hex(0xFFFFFF));
        }
        save(ButtonSheet(c), side == 0 ? "bt_tuan_l.png" : "bt_tuan_r.png");
    }
    {
        Canvas c(50, 50);
        panel(c, 1, 1, 48, 47, 8, Hex(0x8A5A9A), 1);
        // A dark copy grown by 1.2 px serves as the outline and has to be drawn before the yellow
        // star.
        c.fillPolygon(Star(25, 25, 17, 7.5f, 0), Hex(0x000000, 0.35f), 1.2f);
        c.fillPolygon(Star(25, 25, 17, 7.5f, 0), Hex(0xFFD040));
        c.fillCircle(21, 23, 1.8f, Hex(0x402000));
        c.fillCircle(29, 23, 1.8f, Hex(0x402000));
        for (int k = 0; k < 4; ++k) {  // smile
            // Four short lines follow an ellipse from angle 0.4 to 0.4 + 4 * 0.58 = 2.72. As y
            // grows downward, these angles trace the lower half, so the ends of the mouth turn up.
            const float a0 = 0.4f + k * 0.58f, a1 = a0 + 0.58f;
            c.line(25 + 4 * std::cos(a0), 27 + 3 * std::sin(a0), 25 + 4 * std::cos(a1),
                   27 + 3 * std::sin(a1), 1.3f, Hex(0x402000));
        }
        save(ButtonSheet(c), "bt_gexing_1.png");
    }
    {
        Canvas c(50, 50);
        panel(c, 1, 1, 48, 47, 8, Hex(0x6A6A80), 1);
        c.fillRoundRect(9, 9, 32, 31, 5, Hex(0x202030, 0.5f));
        // With a half-transparent fill and no outline the sign stays faint, which marks the slot
        // as unused.
        m_text.drawFitted(c, "空", 25, 24.5f, 22, 20,
                          Style(Hex(0xFFFFFF, 0.5f), Hex(0, 0), 0, false));
        save(ButtonSheet(c), "bt_gexing_null.png");
    }
    // The order must match the item numbers of TilePainter::item, because the same i picks the
    // picture and the file name below; a swapped entry would put the wrong picture into a file.
    const char* items[TilePainter::kItems] = {"jian5", "jian2", "jian1",   "jia1",   "jia2",
                                              "jia5",  "tishi", "mengyan", "baoshi", "zhadan"};
    for (int i = 0; i < TilePainter::kItems; ++i) {
        Canvas c(32, 32);
        c.fillRoundRect(0, 0, 32, 32, 6, Hex(0x3A2818, 0.9f));
        c.strokeRoundRect(0.75f, 0.75f, 30.5f, 30.5f, 6, 1.5f, Hex(0xF0C060));
        // A 28 px picture at (2, 2) leaves a margin of 2 px on each side, clear of the 1.5 px
        // border.
        m_tiles.item(c, i, 2, 2, 28);
        save(ButtonSheet(c), std::string("bt_daoju_") + items[i] + ".png");
    }
    save(ButtonSheet(labelButton(100, 40, Hex(0x30A040), "继续", 24)), "score/bt_jiesuan_jixu.png");
    save(ButtonSheet(labelButton(100, 40, Hex(0xD04040), "退出", 24)),
         "score/bt_jiesuan_tuichu.png");
    save(ButtonSheet(labelButton(40, 20, Hex(0x3070C0), "聊天", 13)), "tall/bt_liaotian.png");
}

// ---------------------------------------------------------------------------- view animations

void ImageMaker::makeViewAnimations() {
    {  // start animation: one column of seven 300 x 120 frames, the title zooming in
        Canvas c(300, 7 * 120);
        // The title grows past its final size to 1.12 in frame 3 and then settles around 1, which
        // reads as a bounce. The opacity rises over the first two frames and drops again in the
        // last one.
        const float scale[7] = {0.3f, 0.55f, 0.8f, 1.12f, 1.0f, 1.04f, 1.0f};
        const float alpha[7] = {0.4f, 0.7f, 1, 1, 1, 1, 0.7f};
        for (int i = 0; i < 7; ++i) {
            const float y = i * 120.0f + 60;
            // The rays start with the overshoot. They carry alpha[i] in their own colour and are
            // drawn while the canvas opacity is still 1; after setOpacity they would be faded
            // twice. That is why the loop ends by setting the opacity back to 1.
            if (i >= 3) {
                for (int r = 0; r < 12; ++r) {
                    const float a = r * kPi / 6 + i * 0.15f;
                    // The outer ends lie 140 px across and 56 px down from the middle, inside the
                    // half frame of 150 x 60, so rays do not cross into the frame above or below.
                    c.line(150 + 30 * std::cos(a), y + 20 * std::sin(a), 150 + 140 * std::cos(a),
                           y + 56 * std::sin(a), 5, Hex(0xFFF0A0, 0.3f * alpha[i]));
                }
            }
            c.setOpacity(alpha[i]);
            // At scale 1.12 the width would be 302 px, more than the 300 px frame, so it is capped
            // at 292. Only the first title, at 0.3, gets the thin outline, since 3 px would
            // swallow letters that small.
            m_text.drawFitted(
                c, "游戏开始", 150, y, std::min(292.0f, 270 * scale[i]), 90 * scale[i],
                TwoTone(Hex(0xFFFF90), Hex(0xFF8010), Hex(0x801000), scale[i] > 0.5f ? 3 : 1));
            c.setOpacity(1);
        }
        save(c, "anim/ani_kaishi.png");
    }
    for (int red = 0; red < 2; ++red) {  // item flight: a glowing ball, 8 x 5 cells
        const Rgba glow = red ? Hex(0xFF4030) : Hex(0x3090FF);
        Canvas c(8 * 64, 5 * 64);
        for (int j = 0; j < 40; ++j) {
            // Frames run row by row, eight to a row; j / 8 is an integer division, so frame 19 is
            // in column 3 of row 2, centred at (224, 160).
            const float x = (j % 8) * 64.0f + 32, y = (j / 8) * 64.0f + 32;
            // One beat takes 10 frames and one turn of the sparkles 20, so the 40 frames hold four
            // beats and two turns, and the last frame leads back to the first without a jump.
            const float beat = 0.5f + 0.5f * std::sin(j * 2 * kPi / 10);
            // The glow is at most 28 px in radius and the sparkles reach 20 + 6 = 26, so both fit
            // in the 32 px half cell.
            const float outer = 22 + 6 * beat;
            c.fillCircle(x, y, outer, [&](float px, float py) {
                const float d = std::hypot(px - x, py - y) / outer;
                // The squared falloff brings the glow from 0.7 in the middle to 0 at its rim, so
                // the circle shows no hard edge.
                return WithAlpha(Lighter(glow, 0.2f), 0.7f * (1 - d) * (1 - d));
            });
            c.fillCircle(x, y, 11 + 2 * beat, [&](float px, float py) {
                const float d = std::hypot(px - x, py - y) / (11 + 2 * beat);
                return Mix(Hex(0xFFFFFF), Lighter(glow, 0.3f), Smooth(0.2f, 1.0f, d));
            });
            for (int s = 0; s < 4; ++s) {
                const float a = j * 2 * kPi / 20 + s * kPi / 2;
                Sparkle(c, x + 20 * std::cos(a), y + 20 * std::sin(a), 4 + 2 * beat,
                        WithAlpha(Lighter(glow, 0.6f), 0.9f));
            }
        }
        save(c, red ? "anim/FLASH_RED.png" : "anim/FLASH_blue.png");
    }
}

// ---------------------------------------------------------------------------- score panel

void ImageMaker::makeScorePanel() {
    {
        Canvas c(420, 200);
        for (int r = 0; r < 16; ++r) {
            // Sixteen rays 22.5 degrees apart, each a triangle 0.18 radians wide from the centre.
            // Along the axes the ends at 220 and 110 pass the canvas, whose half size is 210 x
            // 100, and are clipped there.
            const float a = r * kPi / 8;
            c.fillPolygon({{210, 100},
                           {210 + 220 * std::cos(a - 0.09f), 100 + 110 * std::sin(a - 0.09f)},
                           {210 + 220 * std::cos(a + 0.09f), 100 + 110 * std::sin(a + 0.09f)}},
                          Hex(0xFFE070, 0.35f));
        }
        // Ribbon tails with a notch in the outer side. They come before the panel, which starts at
        // x = 45 and covers their inner ends. The second tail mirrors the first about x = 210: 10
        // becomes 410 and 30 becomes 390.
        c.fillPolygon({{10, 110}, {60, 100}, {60, 150}, {10, 160}, {30, 135}}, Hex(0xA01818));
        c.fillPolygon({{410, 110}, {360, 100}, {360, 150}, {410, 160}, {390, 135}}, Hex(0xA01818));
        panel(c, 45, 60, 330, 90, 16, Hex(0xE03030), 1);
        m_text.drawFitted(c, "胜利", 210, 105, 200, 72,
                          TwoTone(Hex(0xFFFFA0), Hex(0xFFB020), Hex(0x601000), 3));
        for (int s = 0; s < 3; ++s) {
            // The middle star is larger and sits 10 px higher than the others; its tip is at y =
            // 28 - 24 = 4, still on the canvas.
            const float x = 150 + s * 60.0f, y = s == 1 ? 28.0f : 38.0f, r = s == 1 ? 24.0f : 18.0f;
            c.fillPolygon(Star(x, y, r, r * 0.45f, 0), Hex(0x805000), 1.5f);
            c.fillPolygon(Star(x, y, r, r * 0.45f, 0), Hex(0xFFD030));
        }
        Sparkle(c, 70, 40, 10, Hex(0xFFFFFF, 0.9f));
        Sparkle(c, 350, 170, 12, Hex(0xFFFFFF, 0.9f));
        save(c, "score/jiesuan_shengchu.png");
    }
    {
        Canvas c(420, 120);
        panel(c, 50, 15, 320, 90, 16, Hex(0x506078), 1);
        m_text.drawFitted(c, "失败", 210, 60, 180, 70,
                          TwoTone(Hex(0xE0E8F0), Hex(0x8090A8), Hex(0x182030), 3));
        c.fillEllipse(120, 70, 5, 8, Hex(0x80C0FF, 0.8f));
        c.fillEllipse(300, 50, 4, 6, Hex(0x80C0FF, 0.8f));
        save(c, "score/jiesuan_shibai.png");
    }
    {
        Canvas c(48, 24);
        // The win sign takes the first 24 px cell and the loss sign the second.
        c.fillCircle(12, 12, 11, Hex(0x30B040));
        c.strokeCircle(12, 12, 10.5f, 1.5f, Hex(0xFFFFFF));
        m_text.drawFitted(c, "胜", 12, 12, 15, 15, Style(Hex(0xFFFFFF), Hex(0x104010), 1));
        c.fillCircle(36, 12, 11, Hex(0x808890));
        c.strokeCircle(36, 12, 10.5f, 1.5f, Hex(0xFFFFFF));
        m_text.drawFitted(c, "负", 36, 12, 15, 15, Style(Hex(0xFFFFFF), Hex(0x303030), 1));
        save(c, "score/win_or_loss.png");
    }
    // The three tables are indexed by rank from 0 and serve both badge sheets below, so a colour
    // changed here changes in both.
    const std::uint32_t medals[4] = {0xF0C020, 0xC0C8D0, 0xD08040, 0x7090B0};
    const char* ranks[4] = {"第一名", "第二名", "第三名", "第四名"};
    const char* numbers[4] = {"1", "2", "3", "4"};
    {  // rank badges; the points are written at (130, 50) of a badge
        Canvas c(160, 320);
        for (int r = 0; r < 4; ++r) {
            const float y = r * 80.0f;
            // A height of 72 in an 80 px row leaves 4 px above and below, enough for the shadow,
            // which reaches 2 px lower than the panel.
            panel(c, 2, y + 4, 156, 72, 12, Darker(Hex(medals[r]), 0.25f), 0.92f);
            c.fillCircle(34, y + 40, 24, Hex(0x000000, 0.3f));
            c.fillCircle(33, y + 39, 23, Hex(medals[r]));
            c.strokeCircle(33, y + 39, 20, 2, Lighter(Hex(medals[r]), 0.5f));
            m_text.drawFitted(c, numbers[r], 33, y + 39, 24, 28,
                              Style(Hex(0xFFFFFF), Hex(0x402000), 2));
            m_text.drawFitted(c, ranks[r], 105, y + 28, 86, 22,
                              Style(Hex(0xFFFFFF), Hex(0x301800), 1));
            // This dark field covers x 66..154 and y 47..69 of the badge, so it lies behind the
            // points written there later.
            c.fillRoundRect(66, y + 47, 88, 22, 6, Hex(0x000000, 0.35f));
        }
        save(c, "score/jiesuan_paiming_ziji.png");
    }
    {
        Canvas c(96, 24);
        for (int r = 0; r < 4; ++r) {
            const float x = r * 24.0f + 12;
            c.fillCircle(x, 12, 11, Hex(medals[r]));
            c.strokeCircle(x, 12, 10.5f, 1.5f, Darker(Hex(medals[r]), 0.5f));
            m_text.drawFitted(c, numbers[r], x, 12, 12, 15, Style(Hex(0xFFFFFF), Hex(0x402000), 1));
        }
        save(c, "score/jiesuan_paiming.png");
    }
    {
        Canvas c(80, 20);
        c.fillRoundRect(0, 0, 80, 20, 6, Hex(0xFFD040, 0.45f));
        c.strokeRoundRect(0.75f, 0.75f, 78.5f, 18.5f, 6, 1.5f, Hex(0xFFE080, 0.9f));
        save(c, "score/ziji_biaozhun.png");
    }
}

// ---------------------------------------------------------------------------- others

void ImageMaker::makeOthers() {
    {
        Canvas c(12, 80);
        c.fillRoundRect(1, 0, 10, 80, 5, [](float px, float) {
            // The lightest column is at 4, left of the middle of the 10 px strip, which makes the
            // handle look round.
            return Mix(Hex(0xA0C8F0), Hex(0x3060A0), std::fabs(px - 4) / 7);
        });
        c.strokeRoundRect(1.5f, 0.5f, 9, 79, 4.5f, 1, Hex(0x183050));
        // Three grip lines at y = 36, 40 and 44, evenly placed around the middle of the 80 px
        // handle.
        for (int g = -1; g <= 1; ++g) {
            c.line(3.5f, 40 + g * 4.0f, 8.5f, 40 + g * 4.0f, 1, Hex(0xFFFFFF, 0.8f));
        }
        save(c, "tall/srcoll.png");
    }
    const std::uint32_t skins[4] = {0xF8D8B8, 0xE8B890, 0xC08860, 0xFCE4D0};
    const std::uint32_t hairs[4] = {0x2A1A10, 0x8A5020, 0xE0B040, 0xB03020};
    for (int id = 0; id < 16; ++id) {
        Canvas c(64, 64);
        // Sixteen steps of 22.5 degrees go once round the colour circle, so no two faces share a
        // background.
        const float hue = id * 22.5f;
        // background colour from the hue
        const auto channel = [hue](float shift) {
            return 0.55f + 0.35f * std::cos((hue + shift) * kPi / 180);
        };
        const Rgba bg = {channel(0), channel(120), channel(240), 1};
        c.fillRoundRect(0, 0, 64, 64, 10, [&](float, float py) {
            return Mix(Lighter(bg, 0.3f), Darker(bg, 0.2f), py / 64);
        });
        // The remainder picks the skin and the quotient the hair, so the 16 faces use every pair
        // of the two tables once. Face 6 takes skin 2 and hair 1.
        const Rgba skin = Hex(skins[id % 4]), hair = Hex(hairs[(id / 4) % 4]);
        // Adding id / 4 shifts the style from one group of four to the next, so a skin colour is
        // not tied to one style: faces 0, 4, 8 and 12 get styles 0, 2, 1 and 0.
        const int style = (id + id / 4) % 3;
        c.fillRoundRect(14, 50, 36, 20, 12, Darker(bg, 0.45f));  // shoulders
        if (style == 1) {                                        // long hair behind the head
            c.fillRoundRect(15, 18, 34, 38, 14, hair);
        }
        // The head must come after the long hair, which would otherwise hide the face, and before
        // the spikes or cap, which lie on the forehead.
        c.fillCircle(32, 32, 15, skin);
        if (style == 2) {  // spiky
            for (int s = 0; s < 5; ++s) {
                const float x = 19 + s * 6.5f;
                c.fillPolygon({{x - 4, 26}, {x, 12}, {x + 4, 26}}, hair);
            }
            // The spikes end at y = 26; this band from 18 to 26 joins their lower parts into one
            // head of hair.
            c.fillRoundRect(17, 18, 30, 8, 4, hair);
        } else {
            // Styles 0 and 1 share this cap; style 1 differs only by the long hair already drawn
            // behind the head.
            c.fillEllipse(32, 22, 16, 9, hair);
        }
        c.fillCircle(26, 33, 2, Hex(0x201008));
        c.fillCircle(38, 33, 2, Hex(0x201008));
        // True for faces 2, 7 and 12.
        if (id % 5 == 2) {  // glasses
            c.strokeCircle(26, 33, 4.5f, 1.2f, Hex(0x202020));
            c.strokeCircle(38, 33, 4.5f, 1.2f, Hex(0x202020));
            // The bridge runs between the rims, from 26 + 4.5 = 30.5 to 38 - 4.5 = 33.5.
            c.line(30.5f, 33, 33.5f, 33, 1.2f, Hex(0x202020));
        }
        c.fillCircle(22, 38, 2.5f, Hex(0xF08080, 0.5f));
        c.fillCircle(42, 38, 2.5f, Hex(0xF08080, 0.5f));
        for (int k = 0; k < 6; ++k) {  // smile
            // Six short lines run from angle 0.3 to 0.3 + 6 * 0.42 = 2.82 along the lower half of
            // an ellipse, as on the star button, so the mouth curves upward at its ends.
            const float a0 = 0.3f + k * 0.42f, a1 = a0 + 0.42f;
            c.line(32 + 6 * std::cos(a0), 37 + 5 * std::sin(a0), 32 + 6 * std::cos(a1),
                   37 + 5 * std::sin(a1), 1.4f, Hex(0x802020));
        }
        // The same remainder picks the skin, so the bow goes with the fourth skin colour, on faces
        // 3, 7, 11 and 15.
        if (id % 4 == 3) {  // a bow
            c.fillPolygon({{42, 16}, {50, 12}, {50, 22}}, Hex(0xF04080));
            c.fillPolygon({{42, 16}, {34, 12}, {34, 22}}, Hex(0xF04080));
            c.fillCircle(42, 17, 2, Hex(0xFF80B0));
        }
        // Faces are numbered from 0, unlike the per-kind sheets in makeBoards, which start at 1.
        save(c, Name("face/face_%d.png", id));
    }
    {
        Canvas c(32, 32);
        m_tiles.animal(c, 0, 0, 0, 32);
        save(c, "icon.png");
    }
}

}  // namespace makeassets
