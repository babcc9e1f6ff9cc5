/*
 * Draws the animal tiles and item badges as layers of simple shapes. animal() and item() set a
 * transform that maps a unit square onto the tile, so shapes use coordinates from 0 to 1 with y
 * growing downwards; at the end they reset it and restore the opacity. Later shapes cover earlier
 * ones, so the order of calls is part of the picture. face() relies on the transform set by
 * animal(), while labels go through the text painter in canvas pixels.
 */
#include "tools/makeassets/tilepainter.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "tools/makeassets/textpainter.h"

namespace makeassets {

namespace {

// Indexed by kind, in the same order as the cases in face().
const std::uint32_t kKindColours[TilePainter::kKinds] = {0xE8504A, 0xF39A2B, 0xE9C81E, 0x58B848,
                                                         0x2FB5C8, 0x4A6FE0, 0xA35BD6};

const Rgba kInk = Hex(0x2A1A10);

// Approximates the arc with eight straight lines; angles are in radians. Because y grows
// downwards, going from 0 to pi follows the lower half from right to left.
void Arc(Canvas& c, float cx, float cy, float r, float from, float to, float thickness,
         const Rgba& colour) {
    const int steps = 8;
    for (int i = 0; i < steps; ++i) {
        const float a0 = from + (to - from) * i / steps;
        // The end angle of one piece is the start angle of the next, so the pieces join up.
        const float a1 = from + (to - from) * (i + 1) / steps;
        c.line(cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1),
               cy + r * std::sin(a1), thickness, colour);
    }
}

void Eyes(Canvas& c, float y, float spread, float r) {
    for (float x : {0.5f - spread, 0.5f + spread}) {
        c.fillCircle(x, y, r, kInk);
        // The highlight sits up and to the right in both eyes, so they seem lit from one side: an
        // eye at (0.39, 0.5) with r 0.045 has it near (0.406, 0.484).
        c.fillCircle(x + r * 0.35f, y - r * 0.35f, r * 0.4f, Hex(0xFFFFFF));
    }
}

void Smile(Canvas& c, float cx, float cy, float r) {
    // Takes 0.2 radians off each end of the lower half circle, leaving a curve whose ends point
    // up.
    Arc(c, cx, cy, r, 0.2f, std::numbers::pi_v<float> - 0.2f, 0.03f, kInk);
}

}  // namespace

Rgba TilePainter::KindColour(int kind) {
    // The second remainder handles negative kinds: with 7 kinds, -1 % 7 is -1 in C++, adding 7
    // gives 6, and 6 stays 6. A kind of 7 wraps to 0.
    return Hex(kKindColours[((kind % kKinds) + kKinds) % kKinds]);
}

void TilePainter::animal(Canvas& canvas, int kind, float x, float y, float size) const {
    const float savedOpacity = canvas.opacity();
    canvas.setTransform(x, y, size);
    const Rgba base = KindColour(kind);
    // The gradient below runs from the lighter tone at the top to the darker one at the bottom.
    const Rgba top = Lighter(base, 0.35f), bottom = Darker(base, 0.2f);
    canvas.fillRoundRect(0.03f, 0.03f, 0.94f, 0.94f, 0.2f,
                         [&](float, float py) { return Mix(top, bottom, py); });
    canvas.strokeRoundRect(0.04f, 0.04f, 0.92f, 0.92f, 0.19f, 0.035f, Darker(base, 0.45f));
    // The gloss is painted before the face, so it tints the background and not the features.
    canvas.fillEllipse(0.5f, 0.2f, 0.33f, 0.11f, Hex(0xFFFFFF, 0.28f));
    face(canvas, kind);
    canvas.resetTransform();
    canvas.setOpacity(savedOpacity);
}

void TilePainter::face(Canvas& c, int kind) const {
    const Rgba outline = Hex(0x000000, 0.35f);
    // Folds the kind just as KindColour() does, so face and background stay matched for
    // out-of-range values.
    switch (((kind % kKinds) + kKinds) % kKinds) {
        case 0: {  // bear
            const Rgba fur = Hex(0x8A5530), tan = Hex(0xE0B888);
            // Ears come before the head, which hides the part where they overlap.
            for (float ex : {0.27f, 0.73f}) {
                c.fillCircle(ex, 0.3f, 0.115f, fur);
                c.fillCircle(ex, 0.3f, 0.06f, tan);
            }
            // The stroke is drawn before the fill of the same circle, so the fill covers whatever
            // part of it lies inside the head. The other faces do the same.
            c.strokeCircle(0.5f, 0.56f, 0.3f, 0.03f, outline);
            c.fillCircle(0.5f, 0.56f, 0.3f, fur);
            c.fillEllipse(0.5f, 0.68f, 0.14f, 0.1f, tan);
            c.fillEllipse(0.5f, 0.63f, 0.055f, 0.038f, kInk);
            Smile(c, 0.5f, 0.66f, 0.05f);
            Eyes(c, 0.5f, 0.11f, 0.045f);
            break;
        }
        case 1: {  // dog
            const Rgba cream = Hex(0xF7E7C6), brown = Hex(0x7A4A22);
            c.strokeCircle(0.5f, 0.56f, 0.29f, 0.03f, outline);
            c.fillCircle(0.5f, 0.56f, 0.29f, cream);
            // The patch surrounds the right eye at (0.61, 0.48), so it has to be painted before
            // Eyes().
            c.fillCircle(0.62f, 0.47f, 0.1f, Hex(0xC08040));
            // Unlike the bear's, these ears are painted after the head and hang over its sides.
            for (float ex : {0.22f, 0.78f}) {
                c.fillEllipse(ex, 0.5f, 0.085f, 0.18f, brown);
            }
            Eyes(c, 0.48f, 0.11f, 0.045f);
            c.fillEllipse(0.5f, 0.63f, 0.06f, 0.042f, kInk);
            c.fillEllipse(0.5f, 0.76f, 0.045f, 0.05f, Hex(0xF06080));
            Smile(c, 0.45f, 0.67f, 0.05f);
            // The two arcs meet at about x = 0.5, right below the nose, and form one double-curved
            // mouth.
            Smile(c, 0.55f, 0.67f, 0.05f);
            break;
        }
        case 2: {  // rabbit
            const Rgba white = Hex(0xF8F8FC), pink = Hex(0xF5A0B8);
            for (float ex : {0.37f, 0.63f}) {
                c.fillEllipse(ex, 0.24f, 0.075f, 0.2f, white);
                c.fillEllipse(ex, 0.25f, 0.035f, 0.14f, pink);
            }
            c.strokeCircle(0.5f, 0.61f, 0.26f, 0.03f, outline);
            c.fillCircle(0.5f, 0.61f, 0.26f, white);
            c.fillCircle(0.34f, 0.68f, 0.05f, Hex(0xF5A0B8, 0.6f));
            c.fillCircle(0.66f, 0.68f, 0.05f, Hex(0xF5A0B8, 0.6f));
            Eyes(c, 0.57f, 0.1f, 0.042f);
            c.fillEllipse(0.5f, 0.66f, 0.035f, 0.025f, Hex(0xE05080));
            c.fillRect(0.47f, 0.7f, 0.06f, 0.06f, Hex(0xFFFFFF));
            // Splits the white block into two teeth; the line spans its full height from 0.7 to
            // 0.76.
            c.line(0.5f, 0.7f, 0.5f, 0.76f, 0.012f, Hex(0x999999));
            break;
        }
        case 3: {  // pig
            const Rgba pink = Hex(0xF7AFC2), deep = Hex(0xE27C9A);
            // Two corners of each ear lie inside the head circle painted next, so only the outer
            // tip stands out.
            c.fillPolygon({{0.2f, 0.22f}, {0.4f, 0.32f}, {0.26f, 0.44f}}, deep);
            c.fillPolygon({{0.8f, 0.22f}, {0.6f, 0.32f}, {0.74f, 0.44f}}, deep);
            c.strokeCircle(0.5f, 0.57f, 0.3f, 0.03f, outline);
            c.fillCircle(0.5f, 0.57f, 0.3f, pink);
            Eyes(c, 0.47f, 0.12f, 0.042f);
            c.fillEllipse(0.5f, 0.65f, 0.13f, 0.09f, deep);
            c.fillEllipse(0.45f, 0.65f, 0.025f, 0.04f, Hex(0x8A3050));
            c.fillEllipse(0.55f, 0.65f, 0.025f, 0.04f, Hex(0x8A3050));
            break;
        }
        case 4: {  // bird
            const Rgba yellow = Hex(0xFFE14A), orange = Hex(0xF08A1C);
            for (float tx : {-0.06f, 0.0f, 0.06f}) {
                // The outer feathers sit higher than the middle one: 0.24 - 0.06 * 0.5 = 0.21
                // against 0.24.
                c.fillEllipse(0.5f + tx, 0.24f - std::fabs(tx) * 0.5f, 0.03f, 0.08f, yellow);
            }
            c.strokeCircle(0.5f, 0.56f, 0.3f, 0.03f, outline);
            c.fillCircle(0.5f, 0.56f, 0.3f, yellow);
            c.fillEllipse(0.24f, 0.66f, 0.07f, 0.12f, Hex(0xF5C830));
            c.fillEllipse(0.76f, 0.66f, 0.07f, 0.12f, Hex(0xF5C830));
            Eyes(c, 0.5f, 0.11f, 0.045f);
            c.fillPolygon({{0.42f, 0.6f}, {0.58f, 0.6f}, {0.5f, 0.74f}}, orange);
            c.fillCircle(0.33f, 0.62f, 0.035f, Hex(0xF07050, 0.6f));
            c.fillCircle(0.67f, 0.62f, 0.035f, Hex(0xF07050, 0.6f));
            break;
        }
        case 5: {  // koala
            const Rgba grey = Hex(0xA4ACB8), light = Hex(0xF0F0F4);
            for (float ex : {0.22f, 0.78f}) {
                c.fillCircle(ex, 0.36f, 0.15f, grey);
                c.fillCircle(ex, 0.37f, 0.085f, light);
            }
            c.strokeCircle(0.5f, 0.58f, 0.28f, 0.03f, outline);
            c.fillCircle(0.5f, 0.58f, 0.28f, grey);
            Eyes(c, 0.52f, 0.12f, 0.04f);
            c.fillEllipse(0.5f, 0.64f, 0.075f, 0.1f, Hex(0x3A3A48));
            // The half-clear dot is a shine on the nose and must follow it.
            c.fillCircle(0.48f, 0.6f, 0.02f, Hex(0xFFFFFF, 0.6f));
            break;
        }
        // After the folding above, only 6 is left for this branch.
        default: {  // monkey
            const Rgba fur = Hex(0x9A5A30), peach = Hex(0xF3C9A0);
            for (float ex : {0.2f, 0.8f}) {
                c.fillCircle(ex, 0.55f, 0.1f, fur);
                c.fillCircle(ex, 0.55f, 0.055f, peach);
            }
            c.strokeCircle(0.5f, 0.56f, 0.29f, 0.03f, outline);
            c.fillCircle(0.5f, 0.56f, 0.29f, fur);
            // The two eye patches and the muzzle ellipse overlap and share a colour, so they merge
            // into one pale face shape.
            c.fillCircle(0.41f, 0.52f, 0.11f, peach);
            c.fillCircle(0.59f, 0.52f, 0.11f, peach);
            c.fillEllipse(0.5f, 0.68f, 0.17f, 0.12f, peach);
            Eyes(c, 0.52f, 0.09f, 0.04f);
            c.fillCircle(0.47f, 0.63f, 0.015f, kInk);
            c.fillCircle(0.53f, 0.63f, 0.015f, kInk);
            Smile(c, 0.5f, 0.66f, 0.08f);
            break;
        }
    }
}

// Items 0 to 8 get a round badge with a label or symbol on it; any other number draws the bomb,
// which has no badge.
void TilePainter::item(Canvas& canvas, int item, float x, float y, float size) const {
    const float savedOpacity = canvas.opacity();
    canvas.setTransform(x, y, size);
    const Rgba white = Hex(0xFFFFFF);
    const auto badge = [&](std::uint32_t rgb) {
        const Rgba base = Hex(rgb);
        const Rgba top = Lighter(base, 0.4f), bottom = Darker(base, 0.25f);
        // This disc is 0.05 wider in radius than the badge, so it shows as a dark rim that sets
        // the badge off from what lies beneath.
        canvas.fillCircle(0.5f, 0.5f, 0.47f, Hex(0x000000, 0.45f));
        canvas.fillCircle(0.5f, 0.5f, 0.42f, [&](float, float py) { return Mix(top, bottom, py); });
        canvas.strokeCircle(0.5f, 0.5f, 0.42f, 0.06f, white);
        canvas.fillEllipse(0.5f, 0.3f, 0.24f, 0.1f, Hex(0xFFFFFF, 0.3f));
    };
    const auto label = [&](const char* text, const Rgba& fill, const Rgba& edge) {
        // The text painter works in canvas pixels, so the unit transform is dropped for the text
        // and set again afterwards for shapes that may follow.
        canvas.resetTransform();
        TextStyle style;
        style.fill = fill;
        style.outline = edge;
        // fitSize() takes the outline out of the room for the text. A 20 pixel badge gives the
        // label 11.2 pixels of height, and an outline would cost 2 of them.
        style.outlineWidth = size >= 24 ? 1 : 0;
        style.bold = true;
        m_text.drawFitted(canvas, text, x + size * 0.5f, y + size * 0.52f, size * 0.72f,
                          size * 0.56f, style);
        canvas.setTransform(x, y, size);
    };
    switch (item) {
        case 0:
            badge(0xD8343A);
            label("-5", white, Hex(0x601010));
            break;
        case 1:
            badge(0xE0583A);
            label("-2", white, Hex(0x601810));
            break;
        case 2:
            badge(0xE88040);
            label("-1", white, Hex(0x602810));
            break;
        case 3:
            badge(0x58C050);
            label("+1", white, Hex(0x104010));
            break;
        case 4:
            badge(0x30A848);
            label("+2", white, Hex(0x104010));
            break;
        case 5:
            badge(0x108838);
            label("+5", white, Hex(0x083010));
            break;
        case 6:
            badge(0xF2C230);
            label("?", Hex(0x503000), Hex(0xFFFFFF, 0.8f));
            break;
        case 7: {  // freeze: a snowflake
            badge(0x4AB8F0);
            for (int k = 0; k < 3; ++k) {
                // Three lines through the centre, 60 degrees apart, make six arms; the quarter
                // turn added here sets the first line upright.
                const float a = k * std::numbers::pi_v<float> / 3 + std::numbers::pi_v<float> / 2;
                const float dx = 0.3f * std::cos(a), dy = 0.3f * std::sin(a);
                canvas.line(0.5f - dx, 0.5f - dy, 0.5f + dx, 0.5f + dy, 0.06f, white);
                for (float s : {-1.0f, 1.0f}) {
                    // s picks one end of the line, and the twigs branch off at 60 percent of the
                    // arm, 0.18 from the centre.
                    const float tx = 0.5f + s * dx * 0.6f, ty = 0.5f + s * dy * 0.6f;
                    for (float side : {-0.6f, 0.6f}) {
                        // The arm for s = -1 points the opposite way, so half a turn is added;
                        // without it those twigs would lean back towards the centre. side tilts
                        // each twig 0.6 radians, about 34 degrees, off the arm.
                        const float b = a + (s < 0 ? std::numbers::pi_v<float> : 0) + side;
                        canvas.line(tx, ty, tx + 0.12f * std::cos(b), ty + 0.12f * std::sin(b),
                                    0.045f, white);
                    }
                }
            }
            break;
        }
        case 8: {  // same kind: a gem
            badge(0x9B59D0);
            canvas.fillPolygon(
                {{0.3f, 0.42f}, {0.4f, 0.28f}, {0.6f, 0.28f}, {0.7f, 0.42f}, {0.5f, 0.76f}},
                Hex(0x7FF0FF));
            // The facets go over the full gem shape: a darker lower part, then a pale upper left
            // corner. The line after them covers the seam at y = 0.42.
            canvas.fillPolygon({{0.3f, 0.42f}, {0.7f, 0.42f}, {0.5f, 0.76f}}, Hex(0x30B8E0));
            canvas.fillPolygon({{0.4f, 0.28f}, {0.5f, 0.42f}, {0.3f, 0.42f}}, Hex(0xD8FFFF));
            canvas.line(0.3f, 0.42f, 0.7f, 0.42f, 0.025f, Hex(0x186080));
            break;
        }
        default: {  // bomb
            canvas.fillCircle(0.45f, 0.58f, 0.35f, Hex(0x000000, 0.4f));
            canvas.fillCircle(0.44f, 0.57f, 0.31f, [](float px, float py) {
                // The light spot lies up and left of the ball's centre at (0.44, 0.57). The shade
                // is half mixed at a distance of 0.2 and fully dark from 0.4 on.
                const float d = std::hypot(px - 0.35f, py - 0.47f);
                return Mix(Hex(0x6A6A78), Hex(0x101018), std::min(1.0f, d / 0.4f));
            });
            canvas.fillRoundRect(0.56f, 0.22f, 0.14f, 0.12f, 0.02f, Hex(0x505060));
            canvas.line(0.66f, 0.24f, 0.78f, 0.12f, 0.05f, Hex(0xC09050));
            // The spark is centred just past the end of the fuse at (0.78, 0.12) and covers it.
            canvas.fillCircle(0.8f, 0.1f, 0.09f, Hex(0xFFD040, 0.9f));
            canvas.fillCircle(0.8f, 0.1f, 0.045f, Hex(0xFFFFFF));
            canvas.fillEllipse(0.34f, 0.46f, 0.08f, 0.05f, Hex(0xFFFFFF, 0.45f));
            break;
        }
    }
    canvas.resetTransform();
    canvas.setOpacity(savedOpacity);
}

}  // namespace makeassets
