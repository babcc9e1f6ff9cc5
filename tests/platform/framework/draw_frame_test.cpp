/*
 * Follows a whole frame from drawing calls to a PNG on disk and back, then checks how keyboard and
 * modal focus pass between widgets. The frame test draws inside a scene, saves a snapshot, loads
 * it with SDL_image and compares chosen pixels, so clipping, colour key, text and saving are
 * covered together. The focus tests share one handler between counting widgets, and their steps
 * build on each other, so the order matters.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "gui/src/focuslistener.h"
#include "gui/src/widget.h"
#include "platform/framework/orxfocushandler.h"
#include "platform/framework/orxhgefont.h"
#include "platform/framework/orxhgegraphics.h"
#include "platform/framework/orxhgeimage.h"
#include "platform/win/gbk.h"
#include "tests/platform/framework/draw_testutil.h"

namespace {

using drawtest::Engine;

// The pitch is in bytes and may include padding, so the row is found with byte arithmetic before
// the cast. The surface must have 32 bits per pixel and the point must lie inside it; neither is
// checked.
std::uint32_t PixelOf(SDL_Surface* s, int x, int y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    return row[x];
}

// One frame as a table window draws it: a window rectangle with an outline,
// a button image inside it and a caption, through nested clip areas; saved
// as a PNG and read back.
TEST(DrawFrameTest, HeadlessFrameSavedAsPngMatchesTheCalls) {
    drawtest::ScratchDir dir;
    Engine e;
    // The size is set before the frame is cleared, and the saved picture must have the same 1024 x
    // 768.
    e.hge->System_SetState(HGE_SCREENWIDTH, 1024);
    e.hge->System_SetState(HGE_SCREENHEIGHT, 768);
    e.frame().clear(0xFF204060);

    // The button: its looks side by side, 20 x 10 each; the normal look red
    // with a magenta (transparent) corner.
    std::vector<std::uint32_t> px(40 * 10, 0xFF00C000);
    // Fills the left half of each 40-pixel row. The right half stays green, so a part drawn too
    // wide would show up at x 160.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            px[static_cast<std::size_t>(y * 40 + x)] = 0xFFC00000;
    px[0] = 0xFFFF00FF;
    const std::string button = dir.file("button.png");
    ASSERT_TRUE(drawtest::WritePng(button, 40, 10, px));
    ORXHgeImage image(button.c_str(), true);
    ORXHgeFont font(win::GbkText("宋体"), 16, 0, 0, 0);
    font.SetColor(gui::Color(255, 255, 255, 255), -1);
    const CString caption = win::GbkText("开始");

    ORXHgeGraphics g;
    ASSERT_TRUE(e.hge->Gfx_BeginScene());
    g.beginDraw();
    // Positions below are relative to this area: the button at (40, 30) lands on (140, 80), and
    // the caption's anchor (150, 100) on (250, 150).
    g.pushClipArea(gui::Rectangle(100, 50, 300, 200), true);  // the window
    g.setColor(gui::Color(200, 200, 200, 255));
    g.fillRectangle(gui::Rectangle(0, 0, 300, 200));
    g.setColor(gui::Color(0, 0, 0, 255));
    g.drawRectangle(gui::Rectangle(0, 0, 300, 200));
    g.pushClipArea(gui::Rectangle(40, 30, 20, 10), true);  // the button
    g.drawImagePart(&image, 0.0f, 0.0f, 20, 10, 0, 0, true);
    g.popClipArea();
    g.setFont(&font);
    g.drawText(caption.str(), 150, 100, gui::Graphics::CENTER);
    g.popClipArea();
    g.endDraw();
    e.hge->Gfx_EndScene();

    const std::string shot = dir.file("frame.png");
    ASSERT_TRUE(e.hge->System_Snapshot(shot.c_str()));
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr);
    // The loader picks a pixel format to suit the file, while PixelOf and the expected values need
    // 32-bit ARGB. The conversion makes a new surface, so the loaded one can be freed at once.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, 1024);
    ASSERT_EQ(s->h, 768);

    struct Point {
        int x, y;
        std::uint32_t argb;
        const char* what;
    };
    // The window covers x 100 to 399 and y 50 to 249, and the points lie on both sides of its
    // edges. The face colour 200 is 0xC8.
    const Point points[] = {
        {99, 49, 0xFF204060, "outside the window"},
        {100, 50, 0xFF000000, "window outline, top-left"},
        {399, 249, 0xFF000000, "window outline, bottom-right"},
        {400, 250, 0xFF204060, "past the window"},
        {101, 51, 0xFFC8C8C8, "window face"},
        {140, 80, 0xFFC8C8C8, "button's colour key shows the face"},
        {141, 80, 0xFFC00000, "button's normal look"},
        {159, 89, 0xFFC00000, "button's last pixel"},
        {160, 80, 0xFFC8C8C8, "next look not drawn"},
    };
    for (const Point& p : points)
        EXPECT_EQ(PixelOf(s, p.x, p.y), p.argb) << p.what;

    // The caption: white ink centred at x 250, below y 150, and only there.
    const int w = font.getWidth(caption);
    const int h = font.getHeight();
    int nInk = 0;
    int nStray = 0;
    // This region lies wholly on the window face, away from outline and button, so a pixel of
    // another colour can only be caption ink.
    for (int y = 140; y < 180; ++y)
        for (int x = 200; x < 300; ++x) {
            const std::uint32_t c = PixelOf(s, x, y);
            const bool bInk = c != 0xFFC8C8C8;
            // The box is half open and starts at 250 - w / 2; a width of 33 gives x 234 to 266.
            const bool bInBox = x >= 250 - w / 2 && x < 250 - w / 2 + w && y >= 150 && y < 150 + h;
            nInk += bInk && bInBox ? 1 : 0;
            nStray += bInk && !bInBox ? 1 : 0;
        }
    EXPECT_GT(nInk, 20);
    EXPECT_EQ(nStray, 0);
    EXPECT_EQ(PixelOf(s, 250 - w / 2 - 2, 155), 0xFFC8C8C8u);
    SDL_FreeSurface(s);
}

// Registers itself as its own focus listener and counts the events, so a test can tell a missing
// notification from a repeated one.
class Probe : public gui::Widget, public gui::FocusListener {
public:
    Probe() { addFocusListener(this); }
    void draw(gui::Graphics*) override {}
    void focusGained(const gui::Event&) override { ++nGained; }
    void focusLost(const gui::Event&) override { ++nLost; }
    int nGained = 0;
    int nLost = 0;
};

TEST(DrawFocusTest, OneFocusedWidgetAndItsListenersTold) {
    // Declared before the widgets, so it is destroyed after them.
    ORXFocusHandler handler;
    Probe a;
    Probe b;
    Probe stranger;
    a.setFocusable(true);
    b.setFocusable(true);
    a.setFocusHandler(&handler);
    b.setFocusHandler(&handler);
    EXPECT_TRUE(handler.isRegistered(&a));

    a.requestFocus();
    EXPECT_TRUE(a.isFocused());
    EXPECT_EQ(a.nGained, 1);
    b.requestFocus();
    EXPECT_FALSE(a.isFocused());
    EXPECT_TRUE(b.isFocused());
    EXPECT_EQ(a.nLost, 1);
    EXPECT_EQ(b.nGained, 1);
    b.requestFocus();  // already focused: no events
    EXPECT_EQ(b.nGained, 1);

    handler.requestFocus(&stranger);  // not registered
    EXPECT_TRUE(b.isFocused());
    EXPECT_FALSE(handler.isFocused(nullptr));

    // The focused widget is still told of the loss, although no other one takes over.
    handler.focusNone();
    EXPECT_EQ(handler.getFocused(), nullptr);
    EXPECT_EQ(b.nLost, 1);

    // Modal focus: a second holder is refused; releasing by another is ignored.
    a.requestModalFocus();
    b.requestModalFocus();
    EXPECT_EQ(handler.getModalFocused(), &a);
    handler.releaseModalFocus(&b);
    EXPECT_EQ(handler.getModalFocused(), &a);
    // Modal mouse input is held separately from modal focus, so one widget can have both.
    a.requestModalMouseInputFocus();
    EXPECT_EQ(handler.getModalMouseInputFocused(), &a);

    // A removed widget keeps no focus of any kind.
    a.requestFocus();
    // Taking the handler away unregisters the widget and must clear all three kinds of focus, or
    // the handler would keep pointing at a widget it no longer knows.
    a.setFocusHandler(nullptr);
    EXPECT_FALSE(handler.isRegistered(&a));
    EXPECT_EQ(handler.getFocused(), nullptr);
    EXPECT_EQ(handler.getModalFocused(), nullptr);
    EXPECT_EQ(handler.getModalMouseInputFocused(), nullptr);
    b.setFocusHandler(nullptr);
}

}  // namespace
