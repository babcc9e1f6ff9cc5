// One headless frame of real framework widgets: an opaque window holding a
// button and a caption, drawn the way the frame loop draws a root window,
// saved as a PNG and read back.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/src/graphics.h"
#include "gui/src/widget.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/framework/orxhgefont.h"
#include "platform/framework/orxhgegraphics.h"
#include "platform/framework/orxhgewindow.h"
#include "platform/win/gbk.h"
#include "tests/platform/framework/draw_testutil.h"

namespace {

// A caption: its text centred on the widget, in the font's colour.
class Caption : public gui::Widget {
public:
    // The font is only pointed to and must outlive the caption; the text is kept by value.
    Caption(ORXHgeFont* pFont, CString strText) : m_pFont(pFont), m_strText(std::move(strText)) {}
    void draw(gui::Graphics* pGraphics) override {
        pGraphics->setFont(m_pFont);
        // With CENTER the x value is the middle of the text, not its left edge.
        pGraphics->drawText(m_strText.str(), getWidth() / 2, 0, gui::Graphics::CENTER);
    }

private:
    ORXHgeFont* m_pFont;
    CString m_strText;
};

// Expects a surface with 32-bit pixels and a point inside it. The pitch is in bytes and may be
// larger than the width needs, so the row is found on a byte pointer before the cast.
std::uint32_t PixelOf(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                  y * s->pitch)[x];
}

TEST(DrawWidgetFrameTest, WindowButtonAndCaptionInOneSavedFrame) {
    drawtest::ScratchDir dir;
    drawtest::Engine e;
    e.hge->System_SetState(HGE_SCREENWIDTH, 1024);
    e.hge->System_SetState(HGE_SCREENHEIGHT, 768);
    // Engine cleared the frame in its constructor, before the size was set, so it is cleared again
    // here.
    e.frame().clear(drawtest::Engine::kBackground);

    // Four looks of 20 x 10 side by side, one colour each.
    const std::uint32_t looks[4] = {0xFFC00000, 0xFF00C000, 0xFF0000C0, 0xFF808080};
    std::vector<std::uint32_t> px(80 * 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 80; ++x)
            px[static_cast<std::size_t>(y * 80 + x)] = looks[x / 20];
    const std::string strButton = dir.file("button.png");
    ASSERT_TRUE(drawtest::WritePng(strButton, 80, 10, px));

    ORXHgeWindow window;
    window.setDimension(gui::Rectangle(100, 50, 300, 200));
    window.setOpaque(true);
    window.setBaseColor(gui::Color(200, 200, 200, 255));
    ORXHgeButton button(&window, 7, strButton.c_str(), 40, 30, true);
    // The button takes a quarter of the 80 pixel image as its width, one look out of four.
    ASSERT_EQ(button.getWidth(), 20);
    ASSERT_EQ(button.getHeight(), 10);
    ORXHgeFont font(win::GbkText("宋体"), 16, 0, 0, 0);
    font.SetColor(gui::Color(255, 255, 255, 255), -1);
    Caption caption(&font, win::GbkText("开始"));
    caption.setSize(200, 30);
    // Positions are relative to the window at 100, 50, so the caption covers columns 150 to 349
    // and rows 170 to 199 of the screen.
    window.add(&caption, 50, 120);

    ORXHgeGraphics g;
    ASSERT_TRUE(e.hge->Gfx_BeginScene());
    g.beginDraw();
    // Places the drawing from the window's corner, which is how the button at 40, 30 comes out at
    // 140, 80. It must be matched by the pop below.
    g.pushClipArea(window.getDimension(), true);
    window.draw(&g);
    window.drawExLayer(&g);
    g.popClipArea();
    g.endDraw();
    e.hge->Gfx_EndScene();

    const std::string strShot = dir.file("frame.png");
    ASSERT_TRUE(e.hge->System_Snapshot(strShot.c_str()));
    SDL_Surface* pLoaded = IMG_Load(strShot.c_str());
    ASSERT_NE(pLoaded, nullptr);
    // The loader picks a pixel format that suits the file, so the image is converted before
    // PixelOf reads it and compares it with ARGB values.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(pLoaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(pLoaded);
    ASSERT_NE(s, nullptr);

    struct Point {
        int x, y;
        std::uint32_t argb;
        const char* what;
    };
    // The window spans 100 to 399 across and 50 to 249 down, and its grey of 200 is C8 in hex. The
    // points sit on both sides of these edges, where a shift of one pixel would show. Column 160
    // is where the second look would begin if the whole button image were drawn.
    const Point points[] = {
        {99, 49, drawtest::Engine::kBackground, "outside the window"},
        {100, 50, 0xFFC8C8C8, "window face, top-left"},
        {399, 249, 0xFFC8C8C8, "window face, bottom-right"},
        {400, 250, drawtest::Engine::kBackground, "past the window"},
        {140, 80, looks[0], "button, normal look, first pixel"},
        {159, 89, looks[0], "button, normal look, last pixel"},
        {160, 80, 0xFFC8C8C8, "the other looks are not drawn"},
    };
    for (const Point& p : points)
        EXPECT_EQ(PixelOf(s, p.x, p.y), p.argb) << p.what;

    // The caption's white ink lies centred on the caption widget, in its row.
    const int w = font.getWidth(win::GbkText("开始"));
    const int h = font.getHeight();
    // Window, caption and half the caption's width give the centre, 250; a text 32 pixels wide
    // would start at 234.
    const int left = 100 + 50 + 100 - w / 2;
    const int top = 50 + 120;
    int nInk = 0;
    int nStray = 0;
    // The scan goes ten rows above and below the caption, to catch text that slipped out of its
    // row, and stays clear of the button, which ends at row 89.
    for (int y = 160; y < 210; ++y)
        for (int x = 150; x < 350; ++x) {
            // Anything but the window's grey counts as ink, so blended glyph edges are included.
            const bool bInk = PixelOf(s, x, y) != 0xFFC8C8C8;
            const bool bInBox = x >= left && x < left + w && y >= top && y < top + h;
            nInk += bInk && bInBox;
            nStray += bInk && !bInBox;
        }
    // A low bound proves that text was drawn without fixing the exact glyph shapes.
    EXPECT_GT(nInk, 20);
    EXPECT_EQ(nStray, 0);
    SDL_FreeSurface(s);
}

}  // namespace
