#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/src/actionlistener.h"
#include "gui/src/container.h"
#include "gui/src/deathlistener.h"
#include "gui/src/exception.h"
#include "gui/src/widget.h"
#include "tests/gui/recordinggraphics.h"
#include "tests/gui/simplefocushandler.h"
#include "tests/gui/testsupport.h"

namespace {

using guitest::RecordingGraphics;
using guitest::RecordingWidgetListener;
using guitest::SimpleFocusHandler;
using guitest::TestWidget;
using Lines = std::vector<std::string>;

// A widget with a fixed children area, to see that area's offset in absolute positions.
class AreaWidget : public TestWidget {
public:
    // The size stays 0 because the absolute position tests need just the offset of the area.
    AreaWidget(int x, int y) : mArea(x, y, 0, 0) {}
    gui::Rectangle getChildrenArea() override { return mArea; }

private:
    gui::Rectangle mArea;
};

TEST(WidgetTest, DefaultsAtConstruction) {
    TestWidget w;
    EXPECT_EQ(w.getForegroundColor(), gui::Color(0, 0, 0, 255));
    EXPECT_EQ(w.getBackgroundColor(), gui::Color(255, 255, 255, 255));
    EXPECT_EQ(w.getBaseColor(), gui::Color(0x80, 0x80, 0x90, 255));
    EXPECT_EQ(w.getSelectionColor(), gui::Color(0xc3, 0xd9, 0xff, 255));
    EXPECT_EQ(w.getFrameSize(), 0u);
    EXPECT_FALSE(w.isFocusable());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(w.isTabInEnabled());
    EXPECT_TRUE(w.isTabOutEnabled());
    EXPECT_TRUE(w.isHitTestable());
    EXPECT_TRUE(w.isClipped());
    EXPECT_EQ(w.getLayer(), 0);
    EXPECT_EQ(w.getParent(), nullptr);
    EXPECT_EQ(w.getFocusHandler(), nullptr);
    EXPECT_EQ(w.getInternalFocusHandler(), nullptr);
    EXPECT_EQ(w.getChildrenArea().width, 0);
    EXPECT_EQ(w.getWidgetAt(0, 0), nullptr);
    EXPECT_TRUE(gui::Widget::widgetExists(&w));
}

// The offset is added at the moment of the call, so setX(10) with offset 5 stores 15 and setY(1)
// with offset 7 stores 8. The setter named in no such role, setDimension, takes its rectangle as
// it is.
TEST(WidgetTest, PositionOffsetIsAddedBySetXSetYAndSetPositionOnly) {
    TestWidget w;
    w.setPositionOffset(5, 7);
    EXPECT_EQ(w.getX(), 0);  // the offset alone does not move the widget
    EXPECT_EQ(w.getY(), 0);
    w.setX(10);
    EXPECT_EQ(w.getX(), 15);
    w.setY(1);
    EXPECT_EQ(w.getY(), 8);
    w.setPosition(0, 0);
    EXPECT_EQ(w.getX(), 5);
    EXPECT_EQ(w.getY(), 7);
    w.setDimension(gui::Rectangle(1, 2, 3, 4));
    EXPECT_EQ(w.getX(), 1);
    EXPECT_EQ(w.getY(), 2);
    w.setSize(30, 40);
    // Would be 6 if setSize went through the path that adds the offset.
    EXPECT_EQ(w.getX(), 1);
    EXPECT_EQ(w.getWidth(), 30);
    EXPECT_EQ(w.getHeight(), 40);
    w.setWidth(9);
    w.setHeight(8);
    EXPECT_EQ(w.getDimension().width, 9);
    EXPECT_EQ(w.getDimension().height, 8);
}

TEST(WidgetTest, DimensionChangesNotifyResizeBeforeMove) {
    struct Case {
        const char* what;
        void (*change)(gui::Widget&);
        Lines expected;
    };
    const Case cases[] = {
        {"width and x",
         [](gui::Widget& w) { w.setDimension(gui::Rectangle(1, 0, 11, 10)); },
         {"resized w", "moved w"}},
        {"equal rectangle",
         [](gui::Widget& w) { w.setDimension(gui::Rectangle(0, 0, 10, 10)); },
         {}},
        {"same width", [](gui::Widget& w) { w.setWidth(10); }, {}},
        {"height", [](gui::Widget& w) { w.setHeight(3); }, {"resized w"}},
        {"y", [](gui::Widget& w) { w.setY(3); }, {"moved w"}},
        {"offset alone", [](gui::Widget& w) { w.setPositionOffset(4, 4); }, {}},
        {"position", [](gui::Widget& w) { w.setPosition(2, 0); }, {"moved w"}},
        {"x and y in one move", [](gui::Widget& w) { w.setPosition(2, 3); }, {"moved w"}},
        {"show visible", [](gui::Widget& w) { w.setVisible(true); }, {"shown w"}},
        {"hide twice",
         [](gui::Widget& w) {
             w.setVisible(false);
             w.setVisible(false);
         },
         {"hidden w", "hidden w"}},
    };
    for (const Case& c : cases) {
        TestWidget w("w");
        w.setDimension(gui::Rectangle(0, 0, 10, 10));
        RecordingWidgetListener listener;
        w.addWidgetListener(&listener);
        c.change(w);
        EXPECT_EQ(listener.events, c.expected) << c.what;
    }
}

TEST(WidgetTest, ListenersAddedTwiceAreToldTwiceAndRemovedTogether) {
    TestWidget w("w");
    RecordingWidgetListener a;
    RecordingWidgetListener b;
    w.addWidgetListener(&a);
    w.addWidgetListener(&b);
    w.addWidgetListener(&a);
    w.setWidth(5);
    EXPECT_EQ(a.events, (Lines{"resized w", "resized w"}));
    EXPECT_EQ(b.events, (Lines{"resized w"}));
    // One removal takes out both registrations of a; the next resize therefore reaches b alone and
    // leaves a at two events.
    w.removeWidgetListener(&a);
    w.setWidth(6);
    EXPECT_EQ(a.events.size(), 2u);
    EXPECT_EQ(b.events.size(), 2u);
}

class RecordingActionListener : public gui::ActionListener {
public:
    void action(const gui::ActionEvent& event) override {
        ids.push_back(event.getId());
        sources.push_back(event.getSource());
    }
    Lines ids;
    std::vector<gui::Widget*> sources;
};

TEST(WidgetTest, NotifyActionCarriesActionEventId) {
    TestWidget w;
    w.setActionEventId("go");
    RecordingActionListener listener;
    w.addActionListener(&listener);
    w.notifyAction();
    w.removeActionListener(&listener);
    // Must add nothing, since the listener is gone; the single "go" below proves it.
    w.notifyAction();
    EXPECT_EQ(listener.ids, Lines{"go"});
    EXPECT_EQ(listener.sources, std::vector<gui::Widget*>{&w});
}

// The child's own flags are untouched while the parent is hidden, yet its queries answer false
// because they also take the parent into account. Disabling the child itself later removes its
// focusability but leaves it visible.
TEST(WidgetTest, VisibilityAndEnabledFollowParents) {
    gui::Container parent;
    TestWidget child;
    parent.add(&child);
    child.setFocusable(true);
    EXPECT_TRUE(child.isFocusable());
    parent.setVisible(false);
    EXPECT_FALSE(child.isVisible());
    EXPECT_FALSE(child.isEnabled());
    EXPECT_FALSE(child.isFocusable());
    parent.setVisible(true);
    child.setEnabled(false);
    EXPECT_FALSE(child.isEnabled());
    EXPECT_FALSE(child.isFocusable());
    EXPECT_TRUE(child.isVisible());
}

TEST(WidgetTest, FocusOperationsWithoutHandlerThrow) {
    struct Case {
        const char* function;
        void (*call)(TestWidget&);
    };
    const Case cases[] = {
        {"gui::Widget::requestFocus", [](TestWidget& w) { w.requestFocus(); }},
        {"gui::Widget::requestModalFocus", [](TestWidget& w) { w.requestModalFocus(); }},
        {"gui::Widget::requestModalMouseInputFocus",
         [](TestWidget& w) { w.requestModalMouseInputFocus(); }},
        {"gui::Widget::isModalFocused", [](TestWidget& w) { (void)w.isModalFocused(); }},
        {"gui::Widget::isModalMouseInputFocused",
         [](TestWidget& w) { (void)w.isModalMouseInputFocused(); }},
    };
    for (const Case& c : cases) {
        TestWidget w;
        // A widget that is not focusable has its focus request ignored, so this makes sure that
        // the missing handler is what the call runs into.
        w.setFocusable(true);
        try {
            c.call(w);
            // Reached only when the call returns normally, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << c.function << " did not throw";
        } catch (const gui::Exception& e) {
            EXPECT_EQ(e.getFunction(), c.function);
            EXPECT_EQ(e.getMessage(), "No focushandler set (did you add the widget to the gui?).");
            EXPECT_NE(e.getFilename().find("widget.cpp"), std::string::npos) << e.getFilename();
            EXPECT_GT(e.getLine(), 0);
        }
    }
    TestWidget w;
    // Asking for plain focus and giving up modal focus are allowed without a handler; an exception
    // here would fail the test.
    EXPECT_FALSE(w.isFocused());
    w.releaseModalFocus();
    w.releaseModalMouseInputFocus();
}

TEST(WidgetTest, FocusThroughHandler) {
    SimpleFocusHandler handler;
    SimpleFocusHandler other;  // outlives the widget that ends up holding it
    TestWidget w;
    w.setFocusHandler(&handler);
    EXPECT_TRUE(handler.isRegistered(&w));

    w.requestFocus();  // not focusable: ignored silently
    EXPECT_EQ(handler.focused, nullptr);
    w.setFocusable(true);
    w.requestFocus();
    EXPECT_TRUE(w.isFocused());

    // Losing focusability while focused makes the widget call focusNone on its handler, which
    // clears the focus for everyone.
    w.setFocusable(false);
    EXPECT_EQ(handler.focusNoneCalls, 1);
    EXPECT_FALSE(w.isFocused());

    w.requestModalFocus();  // no focusable test
    EXPECT_TRUE(w.isModalFocused());
    w.requestModalMouseInputFocus();
    EXPECT_TRUE(w.isModalMouseInputFocused());
    w.releaseModalMouseInputFocus();
    EXPECT_FALSE(w.isModalMouseInputFocused());

    // Changing the handler releases modal focus and deregisters first.
    w.setFocusHandler(&other);
    // The old handler must not keep a modal holder that it no longer knows, or it would be left
    // with a pointer to a widget that belongs elsewhere.
    EXPECT_EQ(handler.modalFocused, nullptr);
    EXPECT_FALSE(handler.isRegistered(&w));
    EXPECT_TRUE(other.isRegistered(&w));
    EXPECT_EQ(w.getFocusHandler(), &other);
}

TEST(WidgetTest, HidingTheFocusedWidgetFocusesNoneBeforeTellingListeners) {
    SimpleFocusHandler handler;
    TestWidget w("w");
    w.setFocusHandler(&handler);
    w.setFocusable(true);
    w.requestFocus();

    struct HiddenProbe : gui::WidgetListener {
        SimpleFocusHandler* handler;
        // Starts as true so that the test also fails when the listener is never called.
        bool focusedWhenTold = true;
        void widgetHidden(const gui::Event&) override {
            focusedWhenTold = handler->focused != nullptr;
        }
    } probe;
    probe.handler = &handler;
    w.addWidgetListener(&probe);
    w.setVisible(false);
    EXPECT_EQ(handler.focusNoneCalls, 1);
    EXPECT_FALSE(probe.focusedWhenTold);
}

// Modal focus is asked for by the parent alone, and the child still answers yes. The two kinds are
// separate: modal focus does not imply modal mouse input focus, which the child reports only after
// the parent's second request.
TEST(WidgetTest, ModalFocusOfAParentCounts) {
    SimpleFocusHandler handler;
    gui::Container parent;
    TestWidget child;
    parent.setFocusHandler(&handler);
    parent.add(&child);
    parent.requestModalFocus();
    EXPECT_TRUE(child.isModalFocused());
    EXPECT_FALSE(child.isModalMouseInputFocused());
    parent.requestModalMouseInputFocus();
    EXPECT_TRUE(child.isModalMouseInputFocused());
}

TEST(WidgetTest, AbsolutePositionWithAndWithoutScale) {
    // The scale is global to the toolkit, so the guard starts from scale 1 and restores the
    // earlier values however the test ends.
    guitest::ScaleGuard guard;
    AreaWidget root(2, 16);
    root.setPosition(10, 10);
    TestWidget child;
    child.setPosition(3, 4);
    child.setParent(&root);

    int x = 0;
    int y = 0;
    child.getAbsolutePosition(x, y);
    // Parent position, children area offset and own position add up: 10 + 2 + 3 = 15 and 10 + 16 +
    // 4 = 30.
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 30);

    root.setGlobalScale(1.5f, 2.0f);
    root.getAbsolutePosition(x, y);
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 20);
    child.getAbsolutePosition(x, y);
    // Positions are scaled but the children area offset is not. In y, 20 + 16 + 4 * 2 = 44; in x,
    // 15 + 2 + 3 * 1.5 = 21.5, which is cut to 21.
    EXPECT_EQ(x, 21);
    EXPECT_EQ(y, 44);

    // Never given a scale itself, but the one set through root applies here too: -3 * 1.5 = -4.5.
    // Rounding down would give -5.
    TestWidget negative;
    negative.setPosition(-3, 0);
    negative.getAbsolutePosition(x, y);
    EXPECT_EQ(x, -4);  // truncated toward zero
    EXPECT_EQ(y, 0);
}

TEST(WidgetTest, FontFallbackAndGlobalFontNotification) {
    gui::DefaultFont own;
    gui::DefaultFont global;
    TestWidget plain;
    TestWidget withFont;
    withFont.setFont(&own);
    EXPECT_EQ(withFont.fontChangedCalls, 1);
    EXPECT_EQ(withFont.getFont(), &own);

    gui::Font* fallback = plain.getFont();
    // An assertion that ends the test, because the next line dereferences the pointer.
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->getHeight(), 8);
    EXPECT_EQ(TestWidget().getFont(), fallback);  // one shared default font

    gui::Widget::setGlobalFont(&global);
    EXPECT_EQ(plain.fontChangedCalls, 1);
    // Still 1 from its own setFont: a widget with a font of its own is not affected by the global
    // one and is not told.
    EXPECT_EQ(withFont.fontChangedCalls, 1);
    EXPECT_EQ(plain.getFont(), &global);
    EXPECT_EQ(withFont.getFont(), &own);

    // Brings back the shared default, and is also needed because the global font is a local object
    // that must not stay set after this test.
    gui::Widget::setGlobalFont(nullptr);
    EXPECT_EQ(plain.getFont(), fallback);
}

class OrderDeathListener : public gui::DeathListener {
public:
    OrderDeathListener(Lines* log, std::string name) : mLog(log), mName(std::move(name)) {}
    // Asks the registry during the notification, so the log shows whether the widget still counted
    // as existing at that moment.
    void death(const gui::Event& event) override {
        mLog->push_back(mName + " " + event.getSource()->getId() +
                        " exists=" + (gui::Widget::widgetExists(event.getSource()) ? "1" : "0"));
    }

private:
    Lines* mLog;
    std::string mName;
};

TEST(WidgetTest, DestructionTellsDeathListenersInOrderAndLeavesRegistry) {
    Lines log;
    OrderDeathListener first(&log, "first");
    OrderDeathListener second(&log, "second");
    SimpleFocusHandler handler;
    // Used after the widget is gone, but only as a value to look up and compare, so it must not be
    // dereferenced.
    const gui::Widget* address = nullptr;
    {
        auto w = std::make_unique<TestWidget>("w");
        address = w.get();
        w->setFocusHandler(&handler);
        w->requestModalFocus();
        w->addDeathListener(&first);
        w->addDeathListener(&second);
        EXPECT_TRUE(gui::Widget::widgetExists(address));
    }
    // Both listeners see the widget as existing, so it leaves the registry after the last of them
    // has been told.
    EXPECT_EQ(log, (Lines{"first w exists=1", "second w exists=1"}));
    EXPECT_FALSE(gui::Widget::widgetExists(address));
    EXPECT_FALSE(handler.isRegistered(address));
    EXPECT_EQ(handler.modalFocused, nullptr);
}

TEST(WidgetTest, FrameLines) {
    TestWidget w;
    w.setSize(10, 5);
    RecordingGraphics g;
    w.drawFrame(&g);
    // With a frame size of 0 not even a colour is set.
    EXPECT_TRUE(g.calls.empty());

    w.setFrameSize(2);
    w.drawFrame(&g);
    // Each ring takes six calls, the outer ring first. A 10 x 5 widget with a frame of 2 spans 14
    // x 9, so the outer ring ends at x 13 and y 8 and the inner one runs from 1 to 12 and 1 to 7.
    // The shades are the base colour (128,128,144) minus and plus 48 per channel.
    const Lines expected = {
        "setColor(80,80,96,255)",    "drawLine(0,0,13,0)",  "drawLine(0,1,0,7)",
        "setColor(176,176,192,255)", "drawLine(13,1,13,8)", "drawLine(0,8,12,8)",
        "setColor(80,80,96,255)",    "drawLine(1,1,12,1)",  "drawLine(1,2,1,6)",
        "setColor(176,176,192,255)", "drawLine(12,2,12,7)", "drawLine(1,7,11,7)",
    };
    EXPECT_EQ(g.calls, expected);

    // Shades keep a translucent base colour's alpha.
    g.clearCalls();
    w.setFrameSize(1);
    w.setBaseColor(gui::Color(128, 128, 144, 200));
    w.drawFrame(&g);
    EXPECT_EQ(g.calls.front(), "setColor(80,80,96,200)");
    // Index 3 is the second colour of the ring, after the first colour and its two lines.
    EXPECT_EQ(g.calls[3], "setColor(176,176,192,200)");
}

TEST(WidgetTest, RequestsReachTheParent) {
    gui::Container parent;
    TestWidget a("a");
    TestWidget b("b");
    parent.add(&a);
    parent.add(&b);
    parent.setSize(100, 100);
    a.setSize(10, 10);
    b.setSize(10, 10);
    // Both children cover (5,5), so the hit test there tells which one is on top.
    a.requestMoveToTop();
    EXPECT_EQ(parent.getWidgetAt(5, 5), &a);
    a.requestMoveToBottom();
    EXPECT_EQ(parent.getWidgetAt(5, 5), &b);

    b.setPosition(95, 0);
    b.showPart(gui::Rectangle(0, 0, 10, 10));
    // The part reaches from 95 to 105 in a parent 100 wide, so the child is moved left by 5.
    EXPECT_EQ(b.getX(), 90);

    TestWidget orphan;
    // Without a parent these requests have nobody to go to and must simply return.
    orphan.requestMoveToTop();
    orphan.showPart(gui::Rectangle(0, 0, 1, 1));
}

}  // namespace
