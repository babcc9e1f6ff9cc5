/*
 * Checks how fonts measure text, turn an x position into a string index and draw. DefaultFont
 * counts 8 pixels for each byte and picks the cell that x falls in, while the base class Font
 * measures growing prefixes through the virtual getWidth. The two rules differ for the same x, so
 * each has its own table.
 */
#include <gtest/gtest.h>

#include "gui/src/defaultfont.h"
#include "gui/src/font.h"
#include "tests/gui/recordinggraphics.h"

namespace {

// Eight pixels a character but the base class's index rule.
class EightPixelFont : public gui::Font {
public:
    int getWidth(const std::string& text) const override {
        ++measured;
        return 8 * static_cast<int>(text.size());
    }
    int getHeight() const override { return 8; }
    void drawString(gui::Graphics*, const std::string&, int, int) override {}
    // Counts getWidth calls; mutable because getWidth is const.
    mutable int measured = 0;
};

TEST(DefaultFontTest, Metrics) {
    gui::DefaultFont font;
    EXPECT_EQ(font.getWidth(""), 0);
    EXPECT_EQ(font.getWidth("abc"), 24);
    EXPECT_EQ(font.getWidth("\xc4\xe3"), 16);  // one GBK character counts twice
    EXPECT_EQ(font.getHeight(), 8);
}

TEST(DefaultFontTest, StringIndexAt) {
    gui::DefaultFont font;
    struct Case {
        std::string text;
        int x;
        int expected;
    };
    // The index is that of the 8-pixel cell holding x, kept between 0 and the length: 23 falls in
    // cell 2, 25 lies past the end and gives 3, and -5 gives 0.
    const Case cases[] = {
        {"abc", 25, 3}, {"abc", 24, 3},   {"abc", 23, 2}, {"abc", 7, 0},
        {"abc", -5, 0}, {"abcde", 10, 1}, {"", 0, 0},     {"", 100, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(font.getStringIndexAt(c.text, c.x), c.expected) << c.text << " x " << c.x;
    }
}

TEST(FontTest, DefaultStringIndexAtMeasuresPrefixes) {
    EightPixelFont font;
    struct Case {
        std::string text;
        int x;
        int expected;
    };
    // The result is the length of the first prefix wider than x, or the full length if none is.
    // For abcde at 10, the prefixes of 0 and 8 pixels are not wider but the one of 16 is, giving 2
    // where DefaultFont gives 1.
    const Case cases[] = {
        {"", 0, 0},       {"ab", 7, 1},  {"ab", 8, 2},   {"ab", 100, 2},
        {"abcde", 10, 2}, {"ab", -1, 0}, {"abc", 15, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(font.gui::Font::getStringIndexAt(c.text, c.x), c.expected)
            << c.text << " x " << c.x;
    }
    // One prefix per character, never the whole text.
    font.measured = 0;
    font.gui::Font::getStringIndexAt("abcd", 1000);
    EXPECT_EQ(font.measured, 4);
}

TEST(DefaultFontTest, DrawStringDrawsOneBoxPerByte) {
    gui::DefaultFont font;
    guitest::RecordingGraphics graphics;
    // The space gets a box too, one 8-pixel step to the right of the first.
    font.drawString(&graphics, "a ", 10, 20);
    EXPECT_EQ(graphics.calls,
              (std::vector<std::string>{"drawRectangle(10,20,8,8)", "drawRectangle(18,20,8,8)"}));
    graphics.clearCalls();
    font.drawString(&graphics, "", 10, 20);
    EXPECT_TRUE(graphics.calls.empty());
    EXPECT_EQ(font.drawGlyph(&graphics, 'x', 1, 2), 8);
}

}  // namespace
