#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/src/container.h"
#include "gui/src/exception.h"
#include "tests/gui/recordinggraphics.h"
#include "tests/gui/simplefocushandler.h"
#include "tests/gui/testsupport.h"

namespace {

using guitest::RecordingGraphics;
using guitest::SimpleFocusHandler;
using guitest::TestWidget;
using Lines = std::vector<std::string>;

// A container whose children area is inset, like a window below its title bar.
class InsetContainer : public gui::Container {
public:
    // For a size of 100 by 80 this gives (2, 16, 96, 62). Children are placed and clipped relative
    // to that corner, so mistakes between container and child coordinates show up, which they
    // wouldn't with an area starting at (0, 0).
    gui::Rectangle getChildrenArea() override {
        return gui::Rectangle(2, 16, getWidth() - 4, getHeight() - 18);
    }
};

TEST(ContainerTest, EmptyContainer) {
    SimpleFocusHandler handler;  // outlives the container, which leaves it when destroyed
    gui::Container c;
    c.setSize(50, 40);
    RecordingGraphics g;
    c.drawChildren(&g);
    c.drawExLayerChildren(&g);
    EXPECT_EQ(g.calls, (Lines{"pushClipArea(0,0,50,40,1)", "popClipArea",
                              "pushClipArea(0,0,50,40,1)", "popClipArea"}));
    EXPECT_EQ(c.getWidgetAt(1, 1), nullptr);
    EXPECT_EQ(c.findWidgetById(""), nullptr);

    // The focus search looks at children only, never at the container itself.
    c.setFocusHandler(&handler);
    c.setFocusable(true);
    c.focusNext();
    c.focusPrevious();
    EXPECT_EQ(handler.focused, nullptr);
    c.logicChildren();
    c.clear();
    // Clearing detaches children only: the container keeps its own handler.
    EXPECT_EQ(c.getFocusHandler(), &handler);
    EXPECT_TRUE(handler.isRegistered(&c));
    g.clearCalls();
    c.drawChildren(&g);
    EXPECT_EQ(g.calls, (Lines{"pushClipArea(0,0,50,40,1)", "popClipArea"}));
}

TEST(ContainerTest, OpaqueDrawFillsThenDrawsLayerZeroOnly) {
    gui::Container c;
    c.setSize(50, 40);
    c.setBaseColor(gui::Color(1, 2, 3, 4));
    TestWidget a("a");
    TestWidget b("b");
    // The other layer keeps b out of the calls below: draw covers the background and layer 0,
    // while other layers wait for drawExLayerChildren.
    b.setLayer(1);
    c.add(&a, 1, 2);
    c.add(&b);
    a.setSize(5, 6);
    RecordingGraphics g;
    c.draw(&g);
    EXPECT_EQ(g.calls,
              (Lines{"setColor(1,2,3,4)", "fillRectangle(0,0,50,40)", "pushClipArea(0,0,50,40,1)",
                     "pushClipArea(1,2,5,6,1)", "draw a", "popClipArea", "popClipArea"}));
    g.clearCalls();
    c.setOpaque(false);
    EXPECT_FALSE(c.isOpaque());
    c.draw(&g);
    // Without the opaque flag the first call is already the clip area, so no colour was set and no
    // background filled.
    EXPECT_EQ(g.calls.front(), "pushClipArea(0,0,50,40,1)");
}

TEST(ContainerTest, AddPlacesWithOffset) {
    gui::Container c;
    TestWidget a;
    // The offset is added to the position given to add: 10 + 5 = 15 and 20 + 7 = 27.
    a.setPositionOffset(5, 7);
    c.add(&a, 10, 20);
    EXPECT_EQ(a.getX(), 15);
    EXPECT_EQ(a.getY(), 27);
    EXPECT_EQ(a.getParent(), &c);
}

// Two passes: which children each draws, in which order, with which clip flags.
TEST(ContainerTest, DrawingPassesByLayerAndClipFlag) {
    // The children cover each reason for being drawn or left out: layer 0, a positive and a
    // negative layer, hidden ones in either pass, and frames with clipping turned off.
    InsetContainer c;
    c.setSize(100, 80);
    TestWidget framed("framed");
    framed.setDimension(gui::Rectangle(10, 10, 30, 20));
    framed.setFrameSize(2);
    framed.setClipped(false);
    TestWidget top("top");
    top.setDimension(gui::Rectangle(1, 2, 3, 4));
    top.setLayer(-1);
    top.setFrameSize(1);
    top.setClipped(false);
    TestWidget hidden("hidden");
    hidden.setVisible(false);
    TestWidget hiddenTop("hiddenTop");
    hiddenTop.setLayer(5);
    hiddenTop.setVisible(false);
    TestWidget plain("plain");
    plain.setDimension(gui::Rectangle(0, 0, 5, 5));
    TestWidget second("second");
    second.setLayer(2);
    c.add(&framed);
    c.add(&top);
    c.add(&hidden);
    c.add(&hiddenTop);
    c.add(&plain);
    c.add(&second);

    RecordingGraphics g;
    c.drawChildren(&g);
    // A frame lies outside the child: size 2 around (10, 10, 30, 20) gives (8, 8, 34, 24), drawn
    // before the body and one rectangle per unit of width. Hidden children and those on other
    // layers leave no trace, not even an empty clip area.
    EXPECT_EQ(g.calls, (Lines{
                           "pushClipArea(2,16,96,62,1)",
                           "pushClipArea(8,8,34,24,1)",  // frame: always clipped in this pass
                           "setColor(80,80,96,255)",
                           "drawLine(0,0,33,0)",
                           "drawLine(0,1,0,22)",
                           "setColor(176,176,192,255)",
                           "drawLine(33,1,33,23)",
                           "drawLine(0,23,32,23)",
                           "setColor(80,80,96,255)",
                           "drawLine(1,1,32,1)",
                           "drawLine(1,2,1,21)",
                           "setColor(176,176,192,255)",
                           "drawLine(32,2,32,22)",
                           "drawLine(1,22,31,22)",
                           "popClipArea",
                           "pushClipArea(10,10,30,20,0)",  // body takes the child's flag
                           "draw framed",
                           "popClipArea",
                           "pushClipArea(0,0,5,5,1)",
                           "draw plain",
                           "popClipArea",
                           "popClipArea",
                       }));
    // Each push has been matched by a pop, so the pass leaves the clip stack as it found it.
    EXPECT_EQ(g.depth(), 0);
    // Resolved: the framed child's body sits at the children area's origin plus its position.
    EXPECT_EQ(g.pushed[2].absolute.x, 12);
    // Entry 2 is the third push, after the children area and the frame. Its place on screen is 2 +
    // 10 = 12 across and 16 + 10 = 26 down.
    EXPECT_EQ(g.pushed[2].absolute.y, 26);

    g.clearCalls();
    c.drawExLayerChildren(&g);
    // The clip flags are the other way round from the first pass: the frame follows the child's
    // setting and the body is clipped although the child turned that off. A negative layer is
    // drawn here just like a positive one, in list order. A visible child of size zero still gets
    // its clip area and its draw call.
    EXPECT_EQ(g.calls, (Lines{
                           "pushClipArea(2,16,96,62,1)",
                           "pushClipArea(0,1,5,6,0)",  // frame takes the child's flag here
                           "setColor(80,80,96,255)",
                           "drawLine(0,0,4,0)",
                           "drawLine(0,1,0,4)",
                           "setColor(176,176,192,255)",
                           "drawLine(4,1,4,5)",
                           "drawLine(0,5,3,5)",
                           "popClipArea",
                           "pushClipArea(1,2,3,4,1)",
                           "draw top",
                           "popClipArea",
                           "pushClipArea(0,0,0,0,1)",
                           "draw second",
                           "popClipArea",
                           "popClipArea",
                       }));
    EXPECT_EQ(g.depth(), 0);
}

TEST(ContainerTest, HiddenContainerDrawsNoChildButLogicStillRuns) {
    gui::Container outer;
    gui::Container inner;
    TestWidget child("child");
    outer.add(&inner);
    inner.add(&child);
    outer.setSize(10, 10);
    inner.setSize(10, 10);
    child.setSize(10, 10);
    // Only the container is hidden; the child stays visible by its own flag. Calling drawChildren
    // directly shows that the container's flag alone keeps the child from being drawn.
    inner.setVisible(false);
    RecordingGraphics g;
    inner.drawChildren(&g);
    EXPECT_EQ(g.calls, (Lines{"pushClipArea(0,0,10,10,1)", "popClipArea"}));
    EXPECT_EQ(inner.getWidgetAt(1, 1), nullptr);
    outer.logic();
    // Logic doesn't look at visibility, so widgets inside a hidden container keep being updated.
    EXPECT_EQ(child.logicCalls, 1);
}

struct HitChild {
    std::string id;
    gui::Rectangle dimension;
    int layer;
    bool hitTestable;
    bool visible;
};

struct HitCase {
    const char* what;
    std::vector<HitChild> children;  // front to back
    int x;
    int y;
    const char* expected;  // id, or nullptr for none
};

TEST(ContainerTest, HitTestOtherLayersFirstThenLayerZero) {
    // All overlapping children share this rectangle, so layer, list order and flags alone decide
    // who is hit.
    const gui::Rectangle all(0, 0, 20, 20);
    // Children on layers other than 0 are asked first, then those on layer 0, and within each
    // group the one added last wins. Layers 1 and 2 aren't ranked against each other: "one" wins
    // over "two" because it was added later. A child that is hidden or not hit-testable lets the
    // point through to the next one. A rectangle 5 wide covers 0 to 4, so x = 5 misses.
    const HitCase cases[] = {
        {"back child of two overlapping",
         {{"a", all, 0, true, true}, {"b", all, 0, true, true}},
         5,
         5,
         "b"},
        {"layer 3 in front beats layer 0 at back",
         {{"top", all, 3, true, true}, {"base", all, 0, true, true}},
         5,
         5,
         "top"},
        {"layers 1 and 2: list order decides",
         {{"two", all, 2, true, true}, {"one", all, 1, true, true}},
         5,
         5,
         "one"},
        {"negative layer counts as other",
         {{"neg", all, -1, true, true}, {"z", all, 0, true, true}},
         5,
         5,
         "neg"},
        {"not hit-testable is skipped",
         {{"below", all, 0, true, true}, {"glass", all, 0, false, true}},
         5,
         5,
         "below"},
        {"only child not hit-testable", {{"glass", all, 0, false, true}}, 5, 5, nullptr},
        {"hidden skipped",
         {{"below", all, 0, true, true}, {"hidden", all, 2, true, false}},
         5,
         5,
         "below"},
        {"outside children", {{"a", gui::Rectangle(0, 0, 5, 5), 0, true, true}}, 6, 6, nullptr},
        {"right edge excluded", {{"a", gui::Rectangle(0, 0, 5, 5), 0, true, true}}, 5, 0, nullptr},
    };
    for (const HitCase& c : cases) {
        InsetContainer container;  // children area (2, 16, 96, 62)
        container.setSize(100, 80);
        // Declared after the container, the widgets are destroyed before it. Each then drops out
        // of the container's list, so no dead child is left for the container's own destruction.
        std::vector<std::unique_ptr<TestWidget>> widgets;
        for (const HitChild& child : c.children) {
            auto w = std::make_unique<TestWidget>(child.id);
            w->setDimension(child.dimension);
            w->setLayer(child.layer);
            w->setHitTestable(child.hitTestable);
            w->setVisible(child.visible);
            container.add(w.get());
            widgets.push_back(std::move(w));
        }
        // Points are given relative to the children area here.
        gui::Widget* hit = container.getWidgetAt(c.x + 2, c.y + 16);
        if (c.expected == nullptr) {
            EXPECT_EQ(hit, nullptr) << c.what;
        } else {
            ASSERT_NE(hit, nullptr) << c.what;
            EXPECT_EQ(hit->getId(), c.expected) << c.what;
        }
    }
}

TEST(ContainerTest, HitTestTitleBarAndMoveToBottom) {
    InsetContainer c;
    c.setSize(100, 80);
    TestWidget a("a");
    TestWidget b("b");
    // A y of -16 takes the children up over the title bar, so the first check can tell the
    // children area from the child's rectangle. Point (5, 5) lies inside both children but above
    // the area that starts at y 16, and finds nothing.
    a.setDimension(gui::Rectangle(0, -16, 50, 50));
    b.setDimension(gui::Rectangle(0, -16, 50, 50));
    c.add(&a);
    c.add(&b);
    EXPECT_EQ(c.getWidgetAt(5, 5), nullptr);  // in the title bar
    EXPECT_EQ(c.getWidgetAt(5, 20), &b);
    // Moving a child to the bottom puts it at the front of the list, where it is asked last, so
    // the other child is hit. Moving it to the top undoes that.
    c.moveToBottom(&b);
    EXPECT_EQ(c.getWidgetAt(5, 20), &a);
    c.moveToTop(&b);
    EXPECT_EQ(c.getWidgetAt(5, 20), &b);
}

TEST(ContainerTest, HitTestFollowsGlobalScale) {
    guitest::ScaleGuard guard;
    InsetContainer c;  // children area (2, 16, 96, 62)
    c.setSize(100, 80);
    TestWidget a("a");
    a.setDimension(gui::Rectangle(10, 10, 5, 5));
    c.add(&a);

    // Off: the child covers container points (12..16, 26..30).
    EXPECT_EQ(c.getWidgetAt(12, 26), &a);
    // Less the origin (2, 16) this point is (20, 20), past the unscaled child, which ends at 14.
    // The same point hits once the scale is set.
    EXPECT_EQ(c.getWidgetAt(22, 36), nullptr);

    c.setGlobalScale(2.0f, 2.0f);
    // On: children area scaled to (4, 32, 192, 124); the point is shifted by the unscaled
    // origin (2, 16) and tested against the child scaled to (20, 20, 10, 10).
    EXPECT_EQ(c.getWidgetAt(22, 36), &a);
    // (31, 45) less (2, 16) is (29, 29), the last point in a child that covers 20 to 29. One step
    // further right, x = 32 gives 30 and misses.
    EXPECT_EQ(c.getWidgetAt(31, 45), &a);
    EXPECT_EQ(c.getWidgetAt(32, 36), nullptr);
    EXPECT_EQ(c.getWidgetAt(12, 26), nullptr);
    EXPECT_EQ(c.getWidgetAt(3, 40), nullptr);  // outside the scaled children area
}

TEST(ContainerTest, MissingWidgetThrowsAndLeavesListUnchanged) {
    // The four operations take the same arguments through a plain function pointer, which works
    // because the lambdas capture nothing.
    struct Case {
        const char* function;
        void (*call)(gui::Container&, gui::Widget*);
    };
    const Case cases[] = {
        {"gui::BasicContainer::remove", [](gui::Container& c, gui::Widget* w) { c.remove(w); }},
        {"gui::BasicContainer::moveToTop",
         [](gui::Container& c, gui::Widget* w) { c.moveToTop(w); }},
        {"gui::BasicContainer::moveToBottom",
         [](gui::Container& c, gui::Widget* w) { c.moveToBottom(w); }},
        {"gui::BasicContainer::death",
         [](gui::Container& c, gui::Widget* w) { c.death(gui::Event(w)); }},
    };
    for (const Case& c : cases) {
        gui::Container container;
        container.setSize(10, 10);
        TestWidget child("child");
        child.setSize(10, 10);
        container.add(&child);
        TestWidget stranger;
        try {
            c.call(container, &stranger);
            // Reached only if the call returned normally. An exception of another type isn't
            // caught here and fails the test too.
            ADD_FAILURE() << c.function << " did not throw";
        } catch (const gui::Exception& e) {
            EXPECT_EQ(e.getFunction(), c.function);
            EXPECT_EQ(e.getMessage(), "There is no such widget in this container.");
            EXPECT_NE(e.getFilename().find("basiccontainer.cpp"), std::string::npos);
        }
        // A failed call must leave the real child in the list with its parent still set.
        EXPECT_EQ(container.getWidgetAt(1, 1), &child);
        EXPECT_EQ(child.getParent(), &container);
    }
}

TEST(ContainerTest, RemoveClearAndDeathDetachChildren) {
    SimpleFocusHandler handler;
    auto container = std::make_unique<gui::Container>();
    container->setFocusHandler(&handler);
    container->setSize(10, 10);
    TestWidget a("a");
    TestWidget b("b");
    a.setSize(10, 10);
    container->add(&a);
    container->add(&b);
    EXPECT_EQ(a.getFocusHandler(), &handler);
    EXPECT_EQ(a.getParent(), container.get());

    // Removing clears the child's side of the link as well. The handler has to forget the child
    // too, or it could go on handing focus to a widget that has left the tree.
    container->remove(&a);
    EXPECT_EQ(a.getParent(), nullptr);
    EXPECT_EQ(a.getFocusHandler(), nullptr);
    EXPECT_FALSE(handler.isRegistered(&a));
    EXPECT_EQ(container->getWidgetAt(1, 1), nullptr);

    {
        // A child destroyed inside drops out at once.
        TestWidget doomed("doomed");
        // The block ends while the widget is still in the container, so its destructor has to tell
        // the container. Otherwise the search by id below would run over a dangling pointer.
        container->add(&doomed);
    }
    EXPECT_EQ(container->findWidgetById("doomed"), nullptr);

    // Destroying the container detaches but never deletes.
    container.reset();
    // The other child, b, was still inside when the container went away. It loses its parent and
    // handler but stays a live widget, since it belongs to the test.
    EXPECT_EQ(b.getParent(), nullptr);
    EXPECT_EQ(b.getFocusHandler(), nullptr);
    EXPECT_TRUE(gui::Widget::widgetExists(&b));
}

TEST(ContainerTest, RemovedWidgetDeathDoesNotReachContainer) {
    gui::Container c;
    auto w = std::make_unique<TestWidget>();
    c.add(w.get());
    // Removing also has to end the container's interest in the widget's death. A later death
    // notice would find no such child, and the container throws for that.
    c.remove(w.get());
    EXPECT_NO_THROW(w.reset());
}

TEST(ContainerTest, FocusHandlersReachChildren) {
    // Handlers first: they must outlive the widgets that hold them.
    SimpleFocusHandler outer;
    SimpleFocusHandler internal;
    SimpleFocusHandler replacement;
    gui::Container c;
    TestWidget a;
    // The child is added before any handler is set, so setting one later must reach children
    // already present. Adding b further down tests the opposite order.
    c.add(&a);
    c.setFocusHandler(&outer);
    EXPECT_EQ(a.getFocusHandler(), &outer);

    // An internal handler takes the place of the container's own one for the children, while the
    // container itself keeps the one it was given.
    c.setInternalFocusHandler(&internal);
    EXPECT_EQ(c.getInternalFocusHandler(), &internal);
    EXPECT_EQ(a.getFocusHandler(), &internal);
    TestWidget b;
    c.add(&b);
    EXPECT_EQ(b.getFocusHandler(), &internal);

    c.setFocusHandler(&replacement);  // children keep the internal handler
    EXPECT_EQ(a.getFocusHandler(), &internal);
    EXPECT_EQ(c.getFocusHandler(), &replacement);

    // Without an internal handler the children go back to the container's current handler. That is
    // the replacement set meanwhile, not the one they had before.
    c.setInternalFocusHandler(nullptr);
    EXPECT_EQ(a.getFocusHandler(), &replacement);
    EXPECT_EQ(b.getFocusHandler(), &replacement);
}

struct FocusCase {
    const char* what;
    std::vector<bool> focusable;  // per child, front to back
    int focused;                  // index, or -1
    bool next;
    int expected;  // index focused afterwards, or -1
};

TEST(ContainerTest, FocusPassing) {
    // With nothing focused, a step forward acts as if the front child had focus: it looks from the
    // second child on and doesn't come back to the front, so {true, false} ends with no focus. A
    // step backward from nothing starts at the last child. With a focused child both directions
    // wrap, and focus stays where it is if no other child can take it.
    const FocusCase cases[] = {
        {"next wraps to the only focusable", {true, true, false}, 1, true, 0},
        {"next takes the following one", {true, true, true}, 0, true, 1},
        {"next alone stays", {true}, 0, true, 0},
        {"next with none focused skips the front", {true, true}, -1, true, 1},
        {"next with none focused and only front focusable", {true, false}, -1, true, -1},
        {"next with none focusable else", {false, true, false}, 1, true, 1},
        {"previous takes the one before", {true, true, true}, 1, false, 0},
        {"previous wraps to the back", {false, true, true}, 1, false, 2},
        {"previous with none focused starts at the back", {true, true, false}, -1, false, 1},
        {"previous with none focused and none focusable", {false, false}, -1, false, -1},
    };
    for (const FocusCase& c : cases) {
        SimpleFocusHandler handler;
        gui::Container container;
        container.setFocusHandler(&handler);
        std::vector<std::unique_ptr<TestWidget>> children;
        for (std::size_t i = 0; i < c.focusable.size(); ++i) {
            auto w = std::make_unique<TestWidget>(std::to_string(i));
            container.add(w.get());
            w->setFocusable(c.focusable[i]);
            children.push_back(std::move(w));
        }
        if (c.focused >= 0) {
            // Focus is set straight in the handler, so the starting point doesn't depend on the
            // code being tested.
            handler.focused = children[c.focused].get();
        }
        if (c.next) {
            container.focusNext();
        } else {
            container.focusPrevious();
        }
        gui::Widget* expected = c.expected >= 0 ? children[c.expected].get() : nullptr;
        EXPECT_EQ(handler.focused, expected) << c.what;
    }
}

TEST(ContainerTest, FocusedGrandchildLeavesNoFocusedChild) {
    SimpleFocusHandler handler;
    gui::Container c;
    c.setFocusHandler(&handler);
    gui::Container inner;
    TestWidget grandchild;
    TestWidget second;
    TestWidget third;
    c.add(&inner);
    c.add(&second);
    c.add(&third);
    inner.add(&grandchild);
    second.setFocusable(true);
    third.setFocusable(true);
    // The container looks for the focused widget among its direct children only. The grandchild
    // isn't one of them, and the inner container that holds it isn't counted as focused.
    handler.focused = &grandchild;
    c.focusNext();  // treated as nothing focused: starts at the second child
    EXPECT_EQ(handler.focused, &second);
}

TEST(ContainerTest, ShowChildPart) {
    struct Case {
        gui::Rectangle child;
        gui::Rectangle part;
        int x;
        int y;
    };
    // The container is 100 by 100. In the first case the part reaches from 80 to 130, so the child
    // moves left by 30 to x = 50. In the third the part starts at -20 + 5 = -15, so the child
    // moves right by 15 to -5. A part that already fits moves nothing. In the fifth it spans -10
    // to 190: -90 for the right edge and +10 for the left take x from -10 to -90.
    const Case cases[] = {
        {gui::Rectangle(80, 0, 60, 60), gui::Rectangle(0, 0, 50, 50), 50, 0},
        {gui::Rectangle(0, 70, 60, 60), gui::Rectangle(0, 10, 10, 30), 0, 60},
        {gui::Rectangle(-20, -5, 60, 60), gui::Rectangle(5, 0, 10, 10), -5, 0},
        {gui::Rectangle(10, 10, 60, 60), gui::Rectangle(0, 0, 10, 10), 10, 10},
        // Larger than the children area: the right-edge shift, then the left-edge one, both
        // measured from the part's place before either shift.
        {gui::Rectangle(-10, 0, 300, 300), gui::Rectangle(0, 0, 200, 50), -90, 0},
        {gui::Rectangle(0, 0, 300, 300), gui::Rectangle(0, 0, 200, 150), -100, -50},
    };
    for (const Case& c : cases) {
        gui::Container container;
        container.setSize(100, 100);
        TestWidget child;
        child.setDimension(c.child);
        container.add(&child);
        container.showChildPart(&child, c.part);
        EXPECT_EQ(child.getX(), c.x) << c.child << " " << c.part;
        EXPECT_EQ(child.getY(), c.y) << c.child << " " << c.part;
    }

    // setX adds the child's position offset.
    gui::Container container;
    container.setSize(100, 100);
    TestWidget child;
    child.setDimension(gui::Rectangle(80, 0, 10, 10));
    child.setPositionOffset(3, 0);
    container.add(&child);
    container.showChildPart(&child, gui::Rectangle(0, 0, 50, 50));
    // The shift of 30 asks for x = 50, and setting that position adds the offset of 3.
    EXPECT_EQ(child.getX(), 53);
}

TEST(ContainerTest, FindWidgetByIdDepthFirst) {
    gui::Container root;
    root.setId("target");  // the container's own id is not compared
    gui::Container inner;
    inner.setId("inner");
    TestWidget deep("target");
    TestWidget later("target");
    root.add(&inner);
    root.add(&later);
    inner.add(&deep);
    // The first child's whole subtree is searched before the second child, so the deeper widget is
    // found although another with the same id sits directly in the root.
    EXPECT_EQ(root.findWidgetById("target"), &deep);
    EXPECT_EQ(root.findWidgetById("inner"), &inner);
    EXPECT_EQ(root.findWidgetById("missing"), nullptr);
    // With the deep one gone, the search finds nothing in the inner container and goes on to the
    // next child.
    inner.remove(&deep);
    EXPECT_EQ(root.findWidgetById("target"), &later);
}

TEST(ContainerTest, LogicRunsEveryChildInOrder) {
    gui::Container c;
    TestWidget a;
    TestWidget b;
    // Hidden children are left out of drawing and hit tests but still get logic, once for each
    // call on the container.
    b.setVisible(false);
    c.add(&a);
    c.add(&b);
    c.logic();
    c.logic();
    EXPECT_EQ(a.logicCalls, 2);
    EXPECT_EQ(b.logicCalls, 2);
}

}  // namespace
