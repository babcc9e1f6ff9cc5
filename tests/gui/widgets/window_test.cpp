#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/src/container.h"
#include "gui/src/exception.h"
#include "gui/src/mouseevent.h"
#include "gui/src/widgets/window.h"
#include "tests/gui/recordinggraphics.h"
#include "tests/gui/testsupport.h"

namespace {

using guitest::RecordingGraphics;
using guitest::TestWidget;
using Lines = std::vector<std::string>;

class TallFont : public gui::DefaultFont {
public:
    // The odd height makes vertical centring round: in a bar of 16, (16 - 13) / 2 gives 1.
    int getHeight() const override { return 13; }
};

// Events differ only in source and position. The position is relative to the source, so a small y
// on a window means its title bar wherever the window stands.
gui::MouseEvent mouseAt(gui::Widget* source, int x, int y) {
    return gui::MouseEvent(source, false, false, false, false, 0, 1, x, y, 1);
}

TEST(WindowTest, Defaults) {
    gui::Window plain;
    gui::Window titled("Title");
    EXPECT_EQ(plain.getCaption(), "");
    EXPECT_EQ(titled.getCaption(), "Title");
    for (gui::Window* window : {&plain, &titled}) {
        EXPECT_EQ(window->getPadding(), 2);
        EXPECT_EQ(window->getTitleBarHeight(), 16);
        EXPECT_EQ(window->getAlignment(), gui::Graphics::CENTER);
        EXPECT_TRUE(window->isMovable());
        EXPECT_TRUE(window->isOpaque());
        EXPECT_EQ(window->getFrameSize(), 1u);
        ASSERT_EQ(window->getMouseListeners().size(), 1u);
        EXPECT_EQ(window->getMouseListeners().front(), static_cast<gui::MouseListener*>(window));
    }
}

TEST(WindowTest, DefaultDrawSequence) {
    gui::Window window;
    window.setSize(100, 80);
    // The padding is taken from left, right and bottom, the title bar from the top: 100 - 2 * 2 =
    // 96 wide and 80 - 16 - 2 = 62 high.
    const gui::Rectangle area = window.getChildrenArea();
    EXPECT_EQ(area.x, 2);
    EXPECT_EQ(area.y, 16);
    EXPECT_EQ(area.width, 96);
    EXPECT_EQ(area.height, 62);

    RecordingGraphics g;
    window.draw(&g);
    // The title strip is 15 high, one less than the bar, because row 15 belongs to the shadow
    // line. The four lines run one pixel outside the children area, which covers x 2 to 97 and y
    // 16 to 77. Other tests index into this order, so a change here moves them too.
    const Lines expected = {
        "setColor(128,128,144,255)",
        "fillRectangle(0,0,100,15)",
        "fillRectangle(0,15,1,65)",
        "fillRectangle(99,15,1,65)",
        "fillRectangle(1,79,98,1)",
        "fillRectangle(2,16,96,62)",
        "setColor(80,80,96,255)",
        "drawLine(1,15,97,15)",
        "drawLine(1,16,1,78)",
        "setColor(176,176,192,255)",
        "drawLine(98,15,98,77)",
        "drawLine(2,78,98,78)",
        "pushClipArea(2,16,96,62,1)",
        "popClipArea",
        "setColor(0,0,0,255)",
        "setFont",
        "pushClipArea(0,0,100,15,1)",
        "drawText(\"\",50,4,1)",
        "popClipArea",
    };
    EXPECT_EQ(g.calls, expected);
    EXPECT_EQ(g.fonts, std::vector<gui::Font*>{window.getFont()});
    // Pushes and pops must balance, or later widgets would draw with a wrong origin.
    EXPECT_EQ(g.depth(), 0);
}

TEST(WindowTest, DrawsLayerZeroChildrenOnlyBetweenBorderAndCaption) {
    gui::Window window("W");
    window.setSize(100, 80);
    TestWidget base("base");
    TestWidget top("top");
    top.setLayer(1);
    window.add(&base, 0, 0);
    window.add(&top, 0, 0);
    RecordingGraphics g;
    window.draw(&g);
    // Gives the index of the first matching call, or -1. A missing "draw base" therefore fails the
    // first comparison below instead of passing unnoticed.
    auto at = [&](const std::string& line) {
        for (std::size_t i = 0; i < g.calls.size(); ++i) {
            if (g.calls[i] == line) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    EXPECT_GT(at("draw base"), at("drawLine(2,78,98,78)"));
    EXPECT_LT(at("draw base"), at("drawText(\"W\",50,4,1)"));
    EXPECT_EQ(at("draw top"), -1);
    g.clearCalls();
    // A child on layer 1 is left out of draw and appears only in this separate pass.
    window.drawExLayerChildren(&g);
    EXPECT_NE(at("draw top"), -1);
}

TEST(WindowTest, CaptionPlacement) {
    struct Case {
        int width;
        int titleBarHeight;
        gui::Graphics::Alignment alignment;
        bool tallFont;
        const char* expectedText;
    };
    // The caption sits 4 pixels from the left or right edge, or at width / 2, where 101 gives 50.
    // Its y is (bar height - font height) / 2, truncated toward zero: (10 - 13) / 2 gives -1, so a
    // font taller than the bar starts above it.
    const Case cases[] = {
        {100, 16, gui::Graphics::LEFT, false, "drawText(\"c\",4,4,0)"},
        {100, 16, gui::Graphics::RIGHT, false, "drawText(\"c\",96,4,2)"},
        {101, 16, gui::Graphics::CENTER, false, "drawText(\"c\",50,4,1)"},
        {100, 16, gui::Graphics::CENTER, true, "drawText(\"c\",50,1,1)"},
        {100, 10, gui::Graphics::CENTER, true, "drawText(\"c\",50,-1,1)"},
    };
    TallFont tall;
    for (const Case& c : cases) {
        gui::Window window("c");
        window.setSize(c.width, 80);
        window.setTitleBarHeight(c.titleBarHeight);
        window.setAlignment(c.alignment);
        if (c.tallFont) {
            window.setFont(&tall);
        }
        RecordingGraphics g;
        window.draw(&g);
        ASSERT_GE(g.calls.size(), 3u);
        // Counted from the end, the calls are the pop, the text and the push, so these indexes
        // hold whatever was drawn earlier.
        EXPECT_EQ(g.calls[g.calls.size() - 2], c.expectedText);
        EXPECT_EQ(g.calls[g.calls.size() - 3], "pushClipArea(0,0," + std::to_string(c.width) + "," +
                                                   std::to_string(c.titleBarHeight - 1) + ",1)");
    }
}

TEST(WindowTest, ShadesKeepBaseAlpha) {
    struct Case {
        gui::Color base;
        const char* shadow;
        const char* highlight;
    };
    // The shades are the base colour minus or plus 48 per component, clamped to 0..255, with alpha
    // untouched. In the second case 10 - 48 becomes 0 and 240 + 48 becomes 255.
    const Case cases[] = {
        {gui::Color(128, 128, 144, 200), "setColor(80,80,96,200)", "setColor(176,176,192,200)"},
        {gui::Color(240, 10, 128, 255), "setColor(192,0,80,255)", "setColor(255,58,176,255)"},
    };
    for (const Case& c : cases) {
        gui::Window window;
        window.setSize(100, 80);
        window.setBaseColor(c.base);
        RecordingGraphics g;
        window.draw(&g);
        // Indexes 6 and 9 are the shadow and highlight colours only while the window is opaque,
        // since the background fill takes index 5.
        EXPECT_EQ(g.calls[6], c.shadow);
        EXPECT_EQ(g.calls[9], c.highlight);
    }
}

TEST(WindowTest, OnlyTheWindowsOwnOpaqueFlagCounts) {
    gui::Window window;
    window.setSize(100, 80);
    // The qualified call sets the flag of the base class alone, and the background is still
    // filled.
    window.gui::Container::setOpaque(false);
    RecordingGraphics g;
    window.draw(&g);
    EXPECT_EQ(g.calls[5], "fillRectangle(2,16,96,62)");

    window.gui::Container::setOpaque(true);
    window.setOpaque(false);
    EXPECT_FALSE(window.isOpaque());
    g.clearCalls();
    window.draw(&g);
    // Without the background fill the shadow colour moves up from index 6 to 5.
    EXPECT_EQ(g.calls[4], "fillRectangle(1,79,98,1)");
    EXPECT_EQ(g.calls[5], "setColor(80,80,96,255)");
}

TEST(WindowTest, UnknownAlignmentThrowsAfterChildrenAreDrawn) {
    gui::Window window;
    window.setSize(100, 80);
    TestWidget child("child");
    window.add(&child);
    // The setter stores the value unchecked; it is draw that rejects it.
    window.setAlignment(static_cast<gui::Graphics::Alignment>(3));
    RecordingGraphics g;
    try {
        window.draw(&g);
        ADD_FAILURE() << "no exception";
    } catch (const gui::Exception& e) {
        EXPECT_EQ(e.getFunction(), "gui::Window::draw");
        EXPECT_EQ(e.getMessage(), "Unknown alignment.");
        EXPECT_NE(e.getFilename().find("window.cpp"), std::string::npos);
    }
    ASSERT_GE(g.calls.size(), 3u);
    // The exception comes after the children pass has closed its clip areas and before the
    // caption's colour, font or clip area is set, so nothing is left pushed.
    EXPECT_EQ(g.calls[g.calls.size() - 3], "draw child");
    EXPECT_EQ(g.calls.back(), "popClipArea");  // the children pass's last pop
    EXPECT_EQ(g.depth(), 0);
    EXPECT_TRUE(g.fonts.empty());
    EXPECT_EQ(window.getAlignment(), 3);
}

// One press and drag on a window placed at (40, 30). The press is at (5, pressY) and the drag goes
// to (10, pressY + 3), so a window that follows ends at (45, 33).
struct DragCase {
    const char* what;
    bool movable;
    int pressY;
    bool consumedBefore;
    bool fromChild;
    int expectedX;
    int expectedY;
    bool expectConsumed;
};

TEST(WindowTest, DraggingByTheTitleBar) {
    // The bar reaches down to y 16 inclusive, and there is no lower limit on y. A drag on the
    // window itself is consumed even when it moves nothing; one coming from a child is left alone.
    const DragCase cases[] = {
        {"title bar drag", true, 3, false, false, 45, 33, true},
        {"not movable", false, 3, false, false, 40, 30, true},
        {"bottom row of the bar", true, 16, false, false, 45, 33, true},
        {"below the bar", true, 17, false, false, 40, 30, true},
        {"negative y counts as bar", true, -2, false, false, 45, 33, true},
        {"already consumed", true, 3, true, false, 40, 30, true},
        {"from a child", true, 3, false, true, 40, 30, false},
    };
    for (const DragCase& c : cases) {
        gui::Container parent;
        gui::Window window;
        TestWidget child;
        window.add(&child);
        parent.add(&window, 40, 30);
        window.setMovable(c.movable);

        gui::MouseEvent press = mouseAt(&window, 5, c.pressY);
        window.mousePressed(press);
        EXPECT_FALSE(press.isConsumed()) << c.what;

        // The two branches have unrelated pointer types, so one is cast to give the conditional a
        // common type.
        gui::MouseEvent drag =
            mouseAt(c.fromChild ? static_cast<gui::Widget*>(&child) : &window, 10, c.pressY + 3);
        if (c.consumedBefore) {
            drag.consume();
        }
        window.mouseDragged(drag);
        EXPECT_EQ(window.getX(), c.expectedX) << c.what;
        EXPECT_EQ(window.getY(), c.expectedY) << c.what;
        EXPECT_EQ(drag.isConsumed(), c.expectConsumed) << c.what;
    }
}

TEST(WindowTest, DragKeepsThePressedPointUnderThePointer) {
    struct Case {
        int offsetX;
        int offsetY;
        int dragX;
        int dragY;
    };
    const Case cases[] = {
        {0, 0, 6, 5},
        {100, 0, 6, 5},
        {-7, 12, 10, 8},
        {3, -4, 1, 2},
    };
    for (const Case& c : cases) {
        gui::Window window;
        window.setPositionOffset(c.offsetX, c.offsetY);
        window.setPosition(0, 0);
        const int startX = window.getX();
        const int startY = window.getY();
        ASSERT_EQ(startX, c.offsetX);

        gui::MouseEvent press = mouseAt(&window, 5, 5);
        window.mousePressed(press);
        gui::MouseEvent drag = mouseAt(&window, c.dragX, c.dragY);
        window.mouseDragged(drag);
        // The pointer, at the drag's position relative to where the window was, lies over
        // the pressed point (5, 5) of the window where it is now.
        EXPECT_EQ(startX + c.dragX - window.getX(), 5) << c.offsetX << "," << c.offsetY;
        EXPECT_EQ(startY + c.dragY - window.getY(), 5) << c.offsetX << "," << c.offsetY;
    }
}

TEST(WindowTest, ReleaseEndsTheDrag) {
    gui::Window window;
    window.setPositionOffset(100, 0);
    window.setPosition(0, 0);  // stored x 100
    gui::MouseEvent press = mouseAt(&window, 5, 5);
    window.mousePressed(press);
    gui::MouseEvent drag = mouseAt(&window, 6, 5);
    window.mouseDragged(drag);
    EXPECT_EQ(window.getX(), 101);

    TestWidget other;
    gui::MouseEvent release = mouseAt(&other, 0, 0);  // any source ends the drag
    window.mouseReleased(release);
    EXPECT_FALSE(release.isConsumed());
    gui::MouseEvent later = mouseAt(&window, 50, 50);
    window.mouseDragged(later);
    EXPECT_EQ(window.getX(), 101);
    EXPECT_TRUE(later.isConsumed());
}

TEST(WindowTest, PressRaisesTheWindowAmongItsSiblings) {
    gui::Container parent;
    parent.setSize(200, 200);
    gui::Window first;
    gui::Window second;
    first.setSize(50, 50);
    second.setSize(50, 50);
    parent.add(&first, 0, 0);
    parent.add(&second, 0, 0);
    // Both windows cover this point, so the hit test tells which one is on top. At first that is
    // the one added last.
    EXPECT_EQ(parent.getWidgetAt(10, 10), &second);

    TestWidget child;
    first.add(&child);
    gui::MouseEvent onChild = mouseAt(&child, 1, 1);
    first.mousePressed(onChild);  // presses on children are ignored
    EXPECT_EQ(parent.getWidgetAt(10, 10), &second);

    gui::MouseEvent press = mouseAt(&first, 1, 1);
    first.mousePressed(press);
    EXPECT_EQ(parent.getWidgetAt(10, 10), &first);

    gui::Window orphan;
    gui::MouseEvent alone = mouseAt(&orphan, 1, 1);
    // Without a parent there is nothing to be raised in; the test passes if the call simply
    // returns.
    orphan.mousePressed(alone);
}

TEST(WindowTest, ResizeToContent) {
    gui::Window window;
    window.resizeToContent();
    // With no children only the frame remains: 2 + 2 wide and 16 + 2 high.
    EXPECT_EQ(window.getWidth(), 4);
    EXPECT_EQ(window.getHeight(), 18);

    TestWidget child;
    child.setSize(50, 20);
    window.add(&child, 10, 5);
    TestWidget negative;
    negative.setSize(5, 5);
    // This child ends at -25 on both axes, so it adds nothing. The other one ends at (60, 25),
    // which gives 60 + 4 = 64 and 25 + 18 = 43.
    window.add(&negative, -30, -30);
    window.resizeToContent();
    EXPECT_EQ(window.getWidth(), 64);
    EXPECT_EQ(window.getHeight(), 43);
}

}  // namespace

namespace {

TEST(WindowTest, HitTestExcludesTitleBarAndPadding) {
    gui::Window window;
    window.setSize(100, 80);
    TestWidget child("child");
    // Child positions count from the children area at (2, 16), so (-2, -16) is the window's own
    // corner.
    child.setDimension(gui::Rectangle(-2, -16, 100, 80));  // covers the whole window
    window.add(&child);
    EXPECT_EQ(window.getWidgetAt(50, 5), nullptr);   // title bar
    EXPECT_EQ(window.getWidgetAt(1, 40), nullptr);   // left padding
    EXPECT_EQ(window.getWidgetAt(50, 79), nullptr);  // bottom padding
    EXPECT_EQ(window.getWidgetAt(2, 16), &child);
    // The last pixel of the children area: 2 + 96 - 1 and 16 + 62 - 1.
    EXPECT_EQ(window.getWidgetAt(97, 77), &child);
}

}  // namespace
