#include <gtest/gtest.h>

#include "platform/framework/orxhgecontainer.h"
#include "tests/platform/framework/widget_testutil.h"

namespace {

using widgettest::Probe;
using widgettest::Seen;
using widgettest::Table;
constexpr int kLeft = ORXInputDispatcher::BUTTON_LEFT;
constexpr int kRight = ORXInputDispatcher::BUTTON_RIGHT;

std::vector<int> Rect(const gui::Widget& w) {
    return {w.getX(), w.getY(), w.getWidth(), w.getHeight()};
}

std::vector<Seen> Only(const std::vector<Seen>& all, const std::string& what) {
    std::vector<Seen> out;
    for (const Seen& s : all)
        if (s.what == what)
            out.push_back(s);
    return out;
}

TEST(WidgetInputTest, PressDragAndReleaseReachThePressedWidgetRelativeToIt) {
    Table t;
    ORXHgeContainer panel;  // a nested window moves the origin twice
    t.view.add(&panel, 100, 50);
    panel.setSize(200, 150);
    Probe probe;
    panel.add(&probe, 20, 30);
    probe.setSize(40, 30);

    t.input.MouseButton(125, 85, kLeft, true);  // (5, 5) on the probe
    t.input.MouseMove(400, 300);                // far outside it: still its drag
    t.input.MouseButton(400, 310, kLeft, false);

    EXPECT_EQ(Only(probe.seen, "pressed"), (std::vector<Seen>{{"pressed", 5, 5, kLeft, &probe}}));
    // The release's own move is a drag too.
    EXPECT_EQ(Only(probe.seen, "dragged"),
              (std::vector<Seen>{{"dragged", 280, 220, kLeft, &probe},
                                 {"dragged", 280, 230, kLeft, &probe}}));
    EXPECT_EQ(Only(probe.seen, "released"),
              (std::vector<Seen>{{"released", 280, 230, kLeft, &probe}}));
    EXPECT_TRUE(Only(probe.seen, "clicked").empty());  // released elsewhere
    // The pointer left it during the drag.
    EXPECT_EQ(Only(probe.seen, "exited").size(), 1u);
    EXPECT_EQ(t.input.GetPressed(), nullptr);

    // The right button is button 2, and a release on the widget is a click.
    probe.seen.clear();
    t.Click(150, 105, kRight);
    EXPECT_EQ(Only(probe.seen, "pressed"),
              (std::vector<Seen>{{"pressed", 30, 25, kRight, &probe}}));
    EXPECT_EQ(Only(probe.seen, "clicked"),
              (std::vector<Seen>{{"clicked", 30, 25, kRight, &probe}}));
    // The engine's polls see the pointer and the buttons.
    float x = 0, y = 0;
    t.hge->Input_GetMousePos(&x, &y);
    EXPECT_EQ(x, 150.0f);
    EXPECT_EQ(y, 105.0f);
    EXPECT_TRUE(t.hge->Input_KeyDown(HGEK_RBUTTON));
    EXPECT_TRUE(t.hge->Input_KeyUp(HGEK_RBUTTON));
}

TEST(WidgetInputTest, TheViewGetsPressesOnItselfAndNeverMoves) {
    Table t;
    Probe probe;
    t.view.add(&probe, 10, 10);
    probe.setSize(20, 20);

    t.input.MouseButton(500, 400, kLeft, true);
    t.input.MouseMove(540, 380);
    t.input.MouseButton(540, 380, kLeft, false);
    EXPECT_EQ(t.view.seen, (std::vector<Seen>{{"pressed", 500, 400, kLeft, &t.view},
                                              {"dragged", 540, 380, kLeft, &t.view}}));
    EXPECT_EQ(t.view.getX(), 0);
    EXPECT_EQ(t.view.getY(), 0);
    // Dragging from the view's own top strip does not move it either.
    t.input.MouseButton(300, 5, kLeft, true);
    t.input.MouseMove(350, 60);
    t.input.MouseButton(350, 60, kLeft, false);
    EXPECT_EQ(Rect(t.view), (std::vector<int>{0, 0, 1024, 768}));
    // A press on a child does not reach the view as its own.
    t.view.seen.clear();
    t.Click(15, 15);
    EXPECT_TRUE(t.view.seen.empty());
    EXPECT_EQ(Only(probe.seen, "pressed").size(), 1u);
    EXPECT_FALSE(t.view.isFocused());  // the view never takes the focus
}

TEST(WidgetInputTest, APanelWithTheWindowsDragHandlersMovesByItsTopStripOnly) {
    Table t;
    ORXHgeContainer panel;
    t.view.add(&panel, 300, 200);
    panel.setSize(200, 150);

    // Pressed 5 pixels below its top, dragged by (+30, +20).
    t.input.MouseButton(310, 205, kLeft, true);
    t.input.MouseMove(340, 225);
    t.input.MouseButton(340, 225, kLeft, false);
    EXPECT_EQ(panel.getX(), 330);
    EXPECT_EQ(panel.getY(), 220);
    EXPECT_EQ(t.view.getX(), 0);
    EXPECT_EQ(t.view.getY(), 0);
    EXPECT_TRUE(t.view.seen.empty());  // the drag was the panel's

    // Below the strip (y 50 on the panel) the same gesture moves nothing.
    t.input.MouseButton(340, 270, kLeft, true);
    t.input.MouseMove(370, 290);
    t.input.MouseButton(370, 290, kLeft, false);
    EXPECT_EQ(panel.getX(), 330);
    EXPECT_EQ(panel.getY(), 220);
    EXPECT_EQ(Rect(t.view), (std::vector<int>{0, 0, 1024, 768}));
}

TEST(WidgetInputTest, TheTopWindowCatchesOnlyOverItsChildren) {
    Table t;
    Probe under;
    Probe over;
    t.view.add(&under, 100, 100);
    under.setSize(50, 50);
    ORXHgeWindow::GetTopWindow().add(&over, 120, 120);
    over.setSize(50, 50);

    EXPECT_EQ(t.input.WidgetAt(130, 130), &over);
    EXPECT_EQ(t.input.WidgetAt(105, 105), &under);  // through the empty top window
    EXPECT_EQ(t.input.WidgetAt(600, 600), &t.view);
    t.Click(125, 125);
    EXPECT_EQ(Only(over.seen, "pressed"), (std::vector<Seen>{{"pressed", 5, 5, kLeft, &over}}));
    EXPECT_TRUE(Only(under.seen, "pressed").empty());

    // Hidden or not hit-testable children let the pointer through.
    over.setHitTestable(false);
    EXPECT_EQ(t.input.WidgetAt(130, 130), &under);
    over.setHitTestable(true);
    over.setVisible(false);
    EXPECT_EQ(t.input.WidgetAt(130, 130), &under);
}

TEST(WidgetInputTest, KeysGoToTheFocusedWidgetWithTheVirtualKeyAndToThePoll) {
    Table t;
    Probe probe;
    probe.setFocusable(true);
    t.view.add(&probe, 10, 10);
    probe.setSize(20, 20);

    // Nothing focused: only the engine hears the key; the view is not told.
    t.input.Key(HGEK_1, true);
    EXPECT_EQ(t.hge->Input_GetKey(), HGEK_1);
    EXPECT_TRUE(probe.keys.empty());
    EXPECT_TRUE(t.view.keys.empty());

    t.Click(15, 15);  // a press focuses a focusable widget
    ASSERT_TRUE(probe.isFocused());
    t.input.Key(HGEK_NUMPAD3, true);
    t.input.Key(HGEK_NUMPAD3, false);
    EXPECT_EQ(probe.keys, (std::vector<std::string>{"down 99", "up 99"}));
    EXPECT_TRUE(t.view.keys.empty());
}

TEST(WidgetInputTest, AWidgetDestroyedWhilePressedIsForgotten) {
    Table t;
    auto* probe = new Probe;
    t.view.add(probe, 10, 10);
    probe->setSize(20, 20);
    t.input.MouseButton(15, 15, kLeft, true);
    delete probe;
    t.input.MouseMove(30, 30);
    t.input.MouseButton(30, 30, kLeft, false);
    EXPECT_EQ(t.input.GetPressed(), nullptr);
    EXPECT_EQ(t.input.GetHovered(), &t.view);
}

}  // namespace
