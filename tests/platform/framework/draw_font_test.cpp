#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/orxhgefont.h"
#include "platform/framework/orxhgegraphics.h"
#include "platform/win/gbk.h"
#include "tests/gui/nullgraphics.h"
#include "tests/platform/framework/draw_testutil.h"

namespace {

using drawtest::Engine;

// Members are built in this order and destroyed in reverse, so the engine exists before the
// graphics and the font and outlives both.
class DrawFontTest : public ::testing::Test {
protected:
    Engine e;
    ORXHgeGraphics g;
    ORXHgeFont font{win::GbkText("宋体"), 14, 0, 0, 0};
};

TEST_F(DrawFontTest, MeasuresGbkTexts) {
    const CString two = win::GbkText("你好");
    const CString four = win::GbkText("你好世界");
    EXPECT_GT(font.getHeight(), 10);
    EXPECT_GT(font.getWidth(two), 10);
    EXPECT_GT(font.getWidth(four), font.getWidth(two) + 10);
    // The CString and std::string overloads must agree, since callers use either.
    EXPECT_EQ(font.getWidth(two), font.getWidth(two.str()));
    EXPECT_EQ(font.getWidth(std::string()), 0);

    // A bigger size measures bigger; any face name gives the same font.
    ORXHgeFont big("Arial", 24, 0, 0, 0);
    EXPECT_GT(big.getWidth(two), font.getWidth(two));
    EXPECT_GT(big.getHeight(), font.getHeight());
    ORXHgeFont same("anything", 14, 0, 0, 0);
    EXPECT_EQ(same.getWidth(four), font.getWidth(four));
    EXPECT_STREQ(ORXHgeFont::GetFontFile("x"), ORXHgeFont::GetFontFile(win::GbkText("宋体")));
}

TEST_F(DrawFontTest, InvalidGbkShowsAMarkNotNothing) {
    // 0x80 and 0xFF lead no GBK character; a lone lead byte ends the text.
    for (const std::string& text :
         {std::string("\x80"), std::string("\xFF"), std::string("\x81")}) {
        // The step through unsigned char makes the trace show 128 for 0x80 where plain char is
        // signed, not -128.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(text[0])));
        EXPECT_GT(font.getWidth(text), 0);
        // Ink left by the previous text would otherwise satisfy the check below.
        e.frame().clear(Engine::kBackground);
        font.SetColor(gui::Color(255, 255, 255, 255), -1);
        font.drawString(&g, text, 50, 50);
        EXPECT_GT(e.inked(50, 50, 40, 40), 0);
    }
    // Each bad byte keeps its own mark.
    EXPECT_GT(font.getWidth(std::string("a\x80\x80")), font.getWidth(std::string("a\x80")));
}

TEST_F(DrawFontTest, DrawsInkOnlyWhereTheTextLies) {
    const CString text = win::GbkText("积分榜");
    font.SetColor(gui::Color(255, 255, 255, 255), -1);
    // The area moves the origin, so text at (10, 20) starts at frame position (110, 220).
    g.pushClipArea(gui::Rectangle(100, 200, 400, 100), true);
    font.drawString(&g, text, 10, 20, 0);
    g.popClipArea();

    const Engine::Box box = e.inkBox();
    ASSERT_FALSE(box.empty());
    const int w = font.getWidth(text);
    const int h = font.getHeight();
    EXPECT_GE(box.x1, 110);
    EXPECT_GE(box.y1, 220);
    // x2 and y2 are the last inked column and row, hence the strict comparison with the text's
    // end.
    EXPECT_LT(box.x2, 110 + w);
    EXPECT_LT(box.y2, 220 + h);
    EXPECT_GT(box.x2 - box.x1, w / 2);  // ink spans the text, not a corner of it
    // The colour of the font: white ink, no tint.
    bool bWhite = false;
    // A single fully white pixel is enough, because the edges of glyphs may be blended with the
    // background.
    for (int y = box.y1; y <= box.y2 && !bWhite; ++y)
        for (int x = box.x1; x <= box.x2; ++x)
            bWhite = bWhite || e.at(x, y) == 0xFFFFFFFF;
    EXPECT_TRUE(bWhite);
}

TEST_F(DrawFontTest, TextIsCutToTheClipArea) {
    const CString text = win::GbkText("你好世界");
    font.SetColor(gui::Color(255, 255, 255, 255), -1);
    // Ten pixels wide means columns 100 to 109. The text is wider than that, while the height
    // leaves room for it, so only the right side is cut.
    g.pushClipArea(gui::Rectangle(100, 100, 10, 100), true);
    font.drawString(&g, text, 0, 0, 0);
    g.popClipArea();
    const Engine::Box box = e.inkBox();
    ASSERT_FALSE(box.empty());
    EXPECT_GE(box.x1, 100);
    EXPECT_LE(box.x2, 109);
}

TEST_F(DrawFontTest, WithoutItsOwnColourTheGraphicsColourDraws) {
    g.setColor(gui::Color(255, 0, 0, 255));
    font.drawString(&g, win::GbkText("红").str(), 10, 10);
    const Engine::Box box = e.inkBox();
    ASSERT_FALSE(box.empty());
    // The mask keeps green and blue. Pixels without ink inside the box are tested too, so this
    // also relies on a background with neither.
    for (int y = box.y1; y <= box.y2; ++y)
        for (int x = box.x1; x <= box.x2; ++x)
            EXPECT_EQ(e.at(x, y) & 0x0000FFFF, 0u) << x << "," << y;  // red only

    // Once set, the font's colour wins; its alpha is honoured.
    e.frame().clear(Engine::kBackground);
    // Alpha 128 over a background without blue gives about 128 at full coverage. The range 100 to
    // 140 tells this from an ignored alpha, which would reach 255.
    font.SetColor(gui::Color(0, 0, 255, 128), -1);
    font.drawString(&g, win::GbkText("蓝").str(), 10, 10);
    int nMaxBlue = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            EXPECT_EQ(e.at(x, y) & 0x00FFFF00, 0u);
            nMaxBlue = std::max(nMaxBlue, static_cast<int>(e.at(x, y) & 0xFF));
        }
    EXPECT_GT(nMaxBlue, 100);
    EXPECT_LT(nMaxBlue, 140);
}

// An alignment value and where it should put the text relative to the anchor x. Counting in half
// widths keeps the centred case a whole number: with a width of 60 and an anchor at 300, a shift
// of -1 gives 270 and -2 gives 240.
struct AlignCase {
    int nAlignment;
    int nAnchorShift;  // where the text's left edge lies, in text widths * 2
};

TEST_F(DrawFontTest, AlignmentAnchorsTheText) {
    const CString text = win::GbkText("对齐测试");
    const int w = font.getWidth(text);
    font.SetColor(gui::Color(255, 255, 255, 255), -1);
    g.setFont(&font);
    // The value 7 is no known alignment and is drawn like 0, starting at the anchor.
    for (const AlignCase c :
         {AlignCase{0, 0}, AlignCase{1, -1}, AlignCase{2, -2}, AlignCase{7, 0}}) {
        SCOPED_TRACE(c.nAlignment);
        const int left = 300 + c.nAnchorShift * w / 2;
        // The font's own alignment and the graphics' drawText agree.
        for (int pass = 0; pass < 2; ++pass) {
            e.frame().clear(Engine::kBackground);
            if (pass == 0)
                font.drawString(&g, text, 300, 100, c.nAlignment);
            else
                g.drawText(text.str(), 300, 100,
                           static_cast<gui::Graphics::Alignment>(c.nAlignment));
            const Engine::Box box = e.inkBox();
            ASSERT_FALSE(box.empty());
            // The slack of one pixel to the left and four to the right allows for rounding and for
            // the blank margin before the first glyph's ink.
            EXPECT_GE(box.x1, left - 1);
            EXPECT_LE(box.x1, left + 4);
            EXPECT_LE(box.x2, left + w);
        }
    }
}

TEST_F(DrawFontTest, StringIndexStepsOverWholeCharacters) {
    const CString text = win::GbkText("你好");
    const int w1 = font.getWidth(win::GbkText("你"));
    // The result is a byte offset, not a character count. A negative x gives 0, an x inside the
    // first character gives 2, just behind it, and an x past the end gives the full length of 4.
    EXPECT_EQ(font.getStringIndexAt(text.str(), -5), 0);
    EXPECT_EQ(font.getStringIndexAt(text.str(), w1 - 1), 2);
    EXPECT_EQ(font.getStringIndexAt(text.str(), 1000), 4);
}

TEST_F(DrawFontTest, OtherGraphicsGetNoDrawing) {
    // A graphics of another kind cannot be drawn into; nothing happens.
    guitest::NullGraphics other;
    font.drawString(&other, win::GbkText("你好"), 10, 10, 0);
    font.drawString(nullptr, std::string("x"), 10, 10);
    EXPECT_TRUE(e.inkBox().empty());
}

}  // namespace

namespace {

// The frame's pixels, to compare two drawings.
std::vector<std::uint32_t> Shot(Engine& e) {
    const hgeFrame& f = e.frame();
    return std::vector<std::uint32_t>(f.pixels(), f.pixels() + f.width() * f.height());
}

// A text drawn every frame is measured, rendered and coloured once, and
// drawn the same each time; a new colour colours it anew, and the
// drawing is what a font with nothing cached draws.
TEST_F(DrawFontTest, ATextDrawnEveryFrameIsMeasuredRenderedAndColouredOnce) {
    const std::string text = win::GbkText("玩家一 1234").str();
    g.setFont(&font);
    std::vector<std::uint32_t> first;
    for (int frame = 0; frame < 10; ++frame) {
        e.frame().clear(Engine::kBackground);
        g.setColor(gui::Color(255, 200, 0, 255));
        g.drawText(text, 300, 100, gui::Graphics::CENTER);
        if (frame == 0)
            first = Shot(e);
        ASSERT_EQ(Shot(e), first) << frame;
    }
    ORXHgeFont::CacheCounts counts = font.GetCacheCounts();
    EXPECT_EQ(counts.measured, 1u);
    EXPECT_EQ(counts.rendered, 1u);
    EXPECT_EQ(counts.coloured, 1u);

    const struct {
        gui::Color colour;
        std::size_t coloured;
    } steps[] = {{gui::Color(0, 128, 255, 255), 2},
                 {gui::Color(0, 128, 255, 255), 2},
                 {gui::Color(255, 200, 0, 255), 3}};
    for (const auto& step : steps) {
        e.frame().clear(Engine::kBackground);
        g.setColor(step.colour);
        g.drawText(text, 300, 100, gui::Graphics::CENTER);
        const std::vector<std::uint32_t> cached = Shot(e);
        EXPECT_EQ(font.GetCacheCounts().coloured, step.coloured);
        EXPECT_EQ(font.GetCacheCounts().rendered, 1u);

        ORXHgeFont fresh{win::GbkText("宋体"), 14, 0, 0, 0};
        e.frame().clear(Engine::kBackground);
        g.setFont(&fresh);
        g.drawText(text, 300, 100, gui::Graphics::CENTER);
        g.setFont(&font);
        EXPECT_EQ(Shot(e), cached);
    }
}

// Chat lines, names and scores keep changing: the cache keeps the texts
// used last and stays within its bounds of texts and of bytes.
TEST_F(DrawFontTest, TheTextCacheStaysBounded) {
    font.SetColor(gui::Color(255, 255, 255, 255), -1);
    const std::size_t many = ORXHgeFont::kMaxCachedTexts + 100;
    int firstWidth = 0;
    for (std::size_t i = 0; i < many; ++i) {
        const std::string text = "score " + std::to_string(i);
        const int w = font.getWidth(text);
        if (i == 0)
            firstWidth = w;
        if (i % 3 == 0)
            font.drawString(&g, text, 10, 10);
        ASSERT_LE(font.GetCacheCounts().texts, ORXHgeFont::kMaxCachedTexts);
    }
    // The last text is still held, the first one had to go and is measured
    // again, to the same width.
    const std::size_t measured = font.GetCacheCounts().measured;
    font.getWidth("score " + std::to_string(many - 1));
    EXPECT_EQ(font.GetCacheCounts().measured, measured);
    EXPECT_EQ(font.getWidth(std::string("score 0")), firstWidth);
    EXPECT_EQ(font.GetCacheCounts().measured, measured + 1);

    // Long texts in a big font fill the byte bound long before the count.
    ORXHgeFont big{win::GbkText("宋体"), 48, 0, 0, 0};
    big.SetColor(gui::Color(255, 255, 255, 255), -1);
    const std::string line(60, 'W');
    for (int i = 0; i < 24; ++i) {
        big.drawString(&g, line + std::to_string(i), 0, 300);
        const ORXHgeFont::CacheCounts counts = big.GetCacheCounts();
        ASSERT_LE(counts.bytes, ORXHgeFont::kMaxCachedBytes) << i;
        ASSERT_GE(counts.texts, 1u);
    }
    EXPECT_LT(big.GetCacheCounts().texts, 24u);
}

}  // namespace

namespace {

// Without the font file every text measures nothing and draws nothing; the
// height stays the size, so layouts keep their lines.
TEST(DrawMissingFontTest, TextsMeasureAndDrawNothing) {
    Engine e;
    ORXHgeGraphics g;
    ORXHgeFont::SetFontFile("/nonexistent/kivora-no-font.ttc");
    ORXHgeFont missing(win::GbkText("宋体"), 14, 1, 0, 0);
    ORXHgeFont::SetFontFile(nullptr);
    ORXHgeFont present(win::GbkText("宋体"), 14, 1, 0, 0);

    const std::string text = win::Utf8ToGbk("积分榜 LV:3");
    EXPECT_EQ(missing.getWidth(text), 0);
    EXPECT_EQ(missing.getHeight(), 14);
    EXPECT_EQ(missing.getStringIndexAt(text, 5), static_cast<int>(text.size()));
    missing.SetColor(gui::Color(255, 255, 255, 255), -1);
    missing.drawString(&g, text, 20, 20);
    missing.drawString(&g, CString(text), 200, 20, gui::Graphics::CENTER);
    EXPECT_EQ(e.inked(0, 0, 400, 60), 0);
    std::vector<std::uint32_t> pixels{1, 2, 3};
    int w = -1, h = -1;
    EXPECT_FALSE(missing.RenderText(text, gui::Color(255, 0, 0, 255), pixels, w, h));
    EXPECT_TRUE(pixels.empty());
    EXPECT_EQ(w, 0);

    // A font of the same size and style made afterwards opens the real file.
    EXPECT_GT(present.getWidth(text), 0);
}

}  // namespace
