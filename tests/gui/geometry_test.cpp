/*
 * Checks the arithmetic of Color and Rectangle and the global scale that changes how
 * Rectangle::contains works. Most tests run a table of inputs and expected results. The scale
 * lives in gui variables shared by the whole program, which setGlobalScale on a widget writes and
 * contains reads, so the tests touching it hold a ScaleGuard.
 */
#include <cmath>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "gui/src/color.h"
#include "gui/src/rectangle.h"
#include "tests/gui/testsupport.h"

namespace {

using gui::Color;
using gui::Rectangle;

void expectColor(const Color& c, int r, int g, int b, int a) {
    EXPECT_EQ(c.r, r);
    EXPECT_EQ(c.g, g);
    EXPECT_EQ(c.b, b);
    EXPECT_EQ(c.a, a);
}

TEST(ColorTest, ConstructionIgnoresTopByteAndDoesNotClamp) {
    expectColor(Color(), 0, 0, 0, 255);
    expectColor(Color(0x808090), 0x80, 0x80, 0x90, 255);
    // All bits of -1 are set, so each of the three colour bytes reads as 255; alpha is 255 because
    // the one-number constructor does not take it from the top byte.
    expectColor(Color(-1), 255, 255, 255, 255);
    expectColor(Color(0x7f123456), 0x12, 0x34, 0x56, 255);
    expectColor(Color(300, -4, 1000, -1), 300, -4, 1000, -1);
}

TEST(ColorTest, OperatorsSaturate) {
    struct Case {
        Color result;
        Color expected;
    };
    // Sums and differences are clamped to 0 to 255 and come out with alpha 255, whatever the
    // operands had: 200 + 100 gives 255, 20 - 48 gives 0. Scaling keeps the left alpha untouched,
    // even 300, and drops fractions, so 1 * 0.999 is 0. Huge factors and NaN need handling before
    // the conversion to int, which C++ leaves undefined for values that do not fit.
    const Case cases[] = {
        {Color(200, 100, 50, 10) + Color(100, 200, 0, 10), Color(255, 255, 50, 255)},
        {Color(20, 40, 60, 128) - Color(0x303030), Color(0, 0, 12, 255)},
        {Color(0x808090) + Color(0x303030), Color(0xb0, 0xb0, 0xc0, 255)},
        {Color(0x808090) - Color(0x303030), Color(0x50, 0x50, 0x60, 255)},
        {Color(100, 200, 30, 77) * 1.5f, Color(150, 255, 45, 77)},
        {Color(100, 200, 30, 77) * -1.0f, Color(0, 0, 0, 77)},
        {Color(1, 1, 1, 300) * 0.999f, Color(0, 0, 0, 300)},
        {Color(255, 255, 255, 1) * 1e30f, Color(255, 255, 255, 1)},
        {Color(5, 5, 5, 9) * std::numeric_limits<float>::quiet_NaN(), Color(0, 0, 0, 9)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, c.expected) << c.result << " vs " << c.expected;
    }
}

TEST(ColorTest, EqualityIncludesAlpha) {
    EXPECT_FALSE(Color(1, 2, 3, 4) == Color(1, 2, 3, 5));
    EXPECT_TRUE(Color(1, 2, 3, 4) != Color(1, 2, 3, 5));
    EXPECT_TRUE(Color(1, 2, 3, 4) == Color(1, 2, 3, 4));
    EXPECT_FALSE(Color(1, 2, 3, 4) != Color(1, 2, 3, 4));
}

TEST(ColorTest, StreamOutput) {
    std::ostringstream out;
    // Neither operator adds a separator or newline, so the two texts join directly.
    out << Color(1, 2, 3, 4) << Rectangle(-5, 6, 7, 8);
    EXPECT_EQ(out.str(),
              "Color [r = 1, g = 2, b = 3, a = 4]Rectangle [x = -5, y = 6, width = 7, height = 8]");
}

TEST(RectangleTest, ConstructionAndSetAll) {
    Rectangle r;
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, 0);
    EXPECT_EQ(r.height, 0);
    r.setAll(1, 2, 3, 4);
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.y, 2);
    EXPECT_EQ(r.width, 3);
    EXPECT_EQ(r.height, 4);
}

struct ContainsCase {
    float sx;
    float sy;
    bool on;
    Rectangle rect;
    int px;
    int py;
    bool expected;
};

TEST(RectangleTest, ContainsWithAndWithoutScale) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Left and top edges are inside, right and bottom ones outside: x 10 with width 5 covers 10 to
    // 14. With the flag on, both edges are multiplied, so at factor 1.5 x 10 and width 4 cover 15
    // to 20, since 14 * 1.5 = 21 is already outside. A NaN factor contains nothing, as comparisons
    // with NaN are false.
    const ContainsCase cases[] = {
        {1, 1, false, Rectangle(10, 10, 5, 5), 10, 10, true},
        {1, 1, false, Rectangle(10, 10, 5, 5), 14, 14, true},
        {1, 1, false, Rectangle(10, 10, 5, 5), 15, 12, false},
        {1, 1, false, Rectangle(10, 10, 5, 5), 9, 12, false},
        {1, 1, false, Rectangle(10, 10, 5, 5), 12, 15, false},
        {1, 1, false, Rectangle(0, 0, 0, 5), 0, 0, false},
        {1, 1, false, Rectangle(0, 0, 5, -1), 0, 0, false},
        // Factors are ignored while the flag is off.
        {2, 2, false, Rectangle(10, 10, 5, 5), 20, 20, false},
        {2, 2, true, Rectangle(10, 10, 5, 5), 20, 20, true},
        {2, 2, true, Rectangle(10, 10, 5, 5), 29, 29, true},
        {2, 2, true, Rectangle(10, 10, 5, 5), 30, 20, false},
        {2, 2, true, Rectangle(10, 10, 5, 5), 19, 25, false},
        {1.5f, 3, true, Rectangle(10, 10, 4, 2), 15, 30, true},
        {1.5f, 3, true, Rectangle(10, 10, 4, 2), 20, 35, true},
        {1.5f, 3, true, Rectangle(10, 10, 4, 2), 21, 30, false},
        {1.5f, 3, true, Rectangle(10, 10, 4, 2), 15, 36, false},
        {nan, 1, true, Rectangle(0, 0, 100, 100), 5, 5, false},
        // Extreme fields must not overflow.
        {1, 1, false, Rectangle(std::numeric_limits<int>::max() - 1, 0, 10, 10),
         std::numeric_limits<int>::max() - 1, 5, true},
    };
    // Declared before the loop, which overwrites all three scale variables on every pass.
    guitest::ScaleGuard guard;
    for (const ContainsCase& c : cases) {
        gui::globalScaleX = c.sx;
        gui::globalScaleY = c.sy;
        gui::globalScaleOn = c.on;
        EXPECT_EQ(c.rect.contains(c.px, c.py), c.expected)
            << c.rect << " point " << c.px << "," << c.py << " scale " << c.sx << "," << c.sy
            << (c.on ? " on" : " off");
    }
}

TEST(RectangleTest, IntersectsIsAsymmetric) {
    struct Case {
        Rectangle a;
        Rectangle b;
        bool expected;
    };
    // A rectangle of no size counts as hit when it is the argument and lies inside the other, but
    // not when it is the one asking. Rectangles that merely touch do not intersect: the first ends
    // at 10, where the other starts. Sharing the single pixel at 9,9 is enough.
    const Case cases[] = {
        {Rectangle(0, 0, 10, 10), Rectangle(5, 5, 0, 0), true},
        {Rectangle(5, 5, 0, 0), Rectangle(0, 0, 10, 10), false},
        {Rectangle(0, 0, 10, 10), Rectangle(10, 0, 10, 10), false},
        {Rectangle(10, 0, 10, 10), Rectangle(0, 0, 10, 10), false},
        {Rectangle(0, 0, 10, 10), Rectangle(9, 9, 10, 10), true},
        {Rectangle(2, 2, 3, 3), Rectangle(0, 0, 10, 10), true},
        {Rectangle(0, 0, 10, 10), Rectangle(0, 10, 10, 10), false},
        {Rectangle(-5, -5, 5, 5), Rectangle(0, 0, 10, 10), false},
    };
    for (const Case& c : cases) {
        // Copies taken before the call are compared afterwards, since intersects must not trim
        // either operand.
        const Rectangle a = c.a;
        const Rectangle b = c.b;
        EXPECT_EQ(c.a.intersects(c.b), c.expected) << c.a << " with " << c.b;
        EXPECT_EQ(c.a.x, a.x);
        EXPECT_EQ(c.a.width, a.width);
        EXPECT_EQ(c.b.height, b.height);
    }
}

TEST(GlobalScaleTest, OnlyHorizontalFactorSwitchesOnAndNothingSwitchesOff) {
    guitest::ScaleGuard guard;
    guitest::TestWidget widget;

    // The vertical factor is stored but has no effect while the flag is off: y 10 would become 30
    // if it were applied, yet 10 is still inside and 30 is not.
    widget.setGlobalScale(1.0f, 3.0f);
    EXPECT_FALSE(gui::globalScaleOn);
    EXPECT_FLOAT_EQ(gui::globalScaleY, 3.0f);
    EXPECT_TRUE(Rectangle(10, 10, 5, 5).contains(10, 10));
    EXPECT_FALSE(Rectangle(10, 10, 5, 5).contains(10, 30));

    widget.setGlobalScale(2.0f, 1.0f);
    EXPECT_TRUE(gui::globalScaleOn);
    // Going back to 1 stores the factor but leaves the flag on.
    widget.setGlobalScale(1.0f, 1.0f);
    EXPECT_TRUE(gui::globalScaleOn);
    EXPECT_FLOAT_EQ(gui::globalScaleX, 1.0f);

    // Without the reset the flag would still be on from the steps above, and the NaN check would
    // prove nothing. NaN is unequal to 1, so it switches scaling on.
    guitest::ScaleGuard::reset();
    widget.setGlobalScale(std::numeric_limits<float>::quiet_NaN(), 1.0f);
    EXPECT_TRUE(gui::globalScaleOn);
}

}  // namespace
