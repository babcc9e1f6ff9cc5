#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/src/actionlistener.h"
#include "gui/src/defaultfont.h"
#include "gui/src/exception.h"
#include "gui/src/keyevent.h"
#include "gui/src/mouseevent.h"
#include "gui/src/widgets/button.h"
#include "tests/gui/recordinggraphics.h"
#include "tests/gui/simplefocushandler.h"

namespace {

using guitest::RecordingGraphics;
using guitest::SimpleFocusHandler;
using Lines = std::vector<std::string>;

class CountingActionListener : public gui::ActionListener {
public:
    void action(const gui::ActionEvent& event) override {
        ++count;
        lastId = event.getId();
    }
    int count = 0;
    std::string lastId;
};

// Drives a button the way the dispatcher would and keeps what each event reported.
struct Driver {
    // A reference, so the button must outlive its driver.
    gui::Button& button;
    std::vector<bool> consumed;

    // Builds a fresh event for each step, so a consumed flag cannot carry over from the step
    // before. A letter without a case reaches no handler but still adds an entry to consumed.
    void mouse(char what, int buttonValue = 1) {
        gui::MouseEvent event(&button, false, false, false, false, 0, buttonValue, 1, 1, 1);
        switch (what) {
            case 'E':
                button.mouseEntered(event);
                break;
            case 'X':
                button.mouseExited(event);
                break;
            case 'P':
                button.mousePressed(event);
                break;
            case 'R':
                button.mouseReleased(event);
                break;
            case 'D':
                button.mouseDragged(event);
                break;
        }
        consumed.push_back(event.isConsumed());
    }
    void key(bool down, int value) {
        gui::KeyEvent event(&button, false, false, false, false, value, false, gui::Key(value));
        if (down) {
            button.keyPressed(event);
        } else {
            button.keyReleased(event);
        }
        consumed.push_back(event.isConsumed());
    }
};

TEST(ButtonTest, Construction) {
    gui::Button plain;
    gui::Button captioned("a caption much longer than the button");
    EXPECT_EQ(plain.getCaption(), "");
    EXPECT_EQ(captioned.getCaption(), "a caption much longer than the button");
    // The caption has no influence on the size, neither in the constructor nor through adjustSize
    // below.
    EXPECT_EQ(captioned.getWidth(), 0);
    EXPECT_EQ(captioned.getHeight(), 0);
    captioned.setCaption("x");
    captioned.adjustSize();
    EXPECT_EQ(captioned.getWidth(), 0);
    EXPECT_EQ(plain.getFrameSize(), 1u);
    EXPECT_EQ(plain.getAlignment(), gui::Graphics::CENTER);
    EXPECT_EQ(plain.getSpacing(), 4);
    EXPECT_TRUE(plain.isFocusable());
    EXPECT_FALSE(plain.isPressed());
    // Nothing has been added from outside, so a new button already has one listener of each kind.
    EXPECT_EQ(plain.getMouseListeners().size(), 1u);
    EXPECT_EQ(plain.getKeyListeners().size(), 1u);
    EXPECT_EQ(plain.getFocusListeners().size(), 1u);

    // Deletable through any of its listener interfaces.
    std::unique_ptr<gui::KeyListener> asKeyListener = std::make_unique<gui::Button>();
    // Destroys the button through a base pointer, which needs a virtual destructor in that
    // interface.
    asKeyListener.reset();
}

struct MouseCase {
    const char* what;
    std::string steps;  // E enter, X exit, P press, R release, D drag, F focus lost, K Enter down
    int actions;
    std::vector<bool> consumed;  // per mouse step
    bool pressedAfter;
};

TEST(ButtonTest, MouseHandling) {
    const MouseCase cases[] = {
        {"click", "EPR", 1, {false, true, true}, false},
        {"press, leave, release", "EPXR", 0, {false, true, false, true}, false},
        {"press, leave, come back, release", "EPXER", 1, {false, true, false, false, true}, false},
        {"release without press", "ER", 0, {false, true}, false},
        {"focus lost while down", "EPFR", 0, {false, true, true}, false},
        {"held down on the button", "EP", 0, {false, true}, true},
        {"held down outside", "EPX", 0, {false, true, false}, false},
        {"drag is consumed", "EPD", 0, {false, true, true}, true},
        {"focus lost while a key is down", "KF", 0, {true}, false},
    };
    for (const MouseCase& c : cases) {
        gui::Button button;
        button.setActionEventId("ok");
        CountingActionListener listener;
        button.addActionListener(&listener);
        Driver driver{button, {}};
        for (char step : c.steps) {
            if (step == 'F') {
                button.focusLost(gui::Event(&button));
            } else if (step == 'K') {
                driver.key(true, 10);
            } else {
                driver.mouse(step);
            }
        }
        EXPECT_EQ(listener.count, c.actions) << c.what;
        EXPECT_EQ(driver.consumed, c.consumed) << c.what;
        EXPECT_EQ(button.isPressed(), c.pressedAfter) << c.what;
        if (c.actions > 0) {
            EXPECT_EQ(listener.lastId, "ok");
        }
    }
}

TEST(ButtonTest, OtherMouseButtonsChangeNothing) {
    gui::Button button;
    CountingActionListener listener;
    button.addActionListener(&listener);
    Driver driver{button, {}};
    driver.mouse('E');
    driver.mouse('P', 2);
    EXPECT_FALSE(button.isPressed());
    driver.mouse('R', 2);
    EXPECT_EQ(listener.count, 0);
    // Unlike a left click, presses and releases of another mouse button stay unconsumed, so they
    // are free for other handlers.
    EXPECT_EQ(driver.consumed, (std::vector<bool>{false, false, false}));

    // A right release does not end a left press.
    driver.mouse('P');
    driver.mouse('R', 2);
    EXPECT_TRUE(button.isPressed());
}

TEST(ButtonTest, KeyHandling) {
    struct Step {
        bool down;
        int key;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int actions;
        std::vector<bool> consumed;
    };
    // The action comes with the key release, not the press. The two accepted keys share one down
    // state, so enter down followed by space up counts as a full press. A release without that
    // state, such as the second one in the last case, is neither acted on nor consumed.
    const Case cases[] = {
        {"enter", {{true, 10}, {false, 10}}, 1, {true, true}},
        {"space", {{true, 32}, {false, 32}}, 1, {true, true}},
        {"enter down, space up", {{true, 10}, {false, 32}}, 1, {true, true}},
        {"up without down", {{false, 10}}, 0, {false}},
        {"other key", {{true, 65}, {false, 65}}, 0, {false, false}},
        {"other key up after enter down", {{true, 10}, {false, 65}}, 0, {true, false}},
        {"two ups", {{true, 32}, {false, 32}, {false, 32}}, 1, {true, true, false}},
    };
    for (const Case& c : cases) {
        gui::Button button;
        CountingActionListener listener;
        button.addActionListener(&listener);
        Driver driver{button, {}};
        for (const Step& step : c.steps) {
            driver.key(step.down, step.key);
        }
        EXPECT_EQ(listener.count, c.actions) << c.what;
        EXPECT_EQ(driver.consumed, c.consumed) << c.what;
    }
}

TEST(ButtonTest, ConsumedOnlyAfterListenersRan) {
    struct Probe : gui::ActionListener {
        int actions = 0;
        bool sawConsumed = true;
        gui::InputEvent* event = nullptr;
        void action(const gui::ActionEvent&) override {
            ++actions;
            sawConsumed = event->isConsumed();
        }
    };
    for (const bool byMouse : {false, true}) {
        gui::Button button;
        Probe probe;
        button.addActionListener(&probe);
        gui::KeyEvent down(&button, false, false, false, false, 10, false, gui::Key(10));
        gui::KeyEvent up(&button, false, false, false, false, 10, false, gui::Key(10));
        gui::MouseEvent enter(&button, false, false, false, false, 0, 1, 1, 1, 1);
        gui::MouseEvent press(&button, false, false, false, false, 0, 1, 1, 1, 1);
        gui::MouseEvent release(&button, false, false, false, false, 0, 1, 1, 1, 1);
        if (byMouse) {
            button.mouseEntered(enter);
            button.mousePressed(press);
            probe.event = &release;
            button.mouseReleased(release);
        } else {
            button.keyPressed(down);
            probe.event = &up;
            button.keyReleased(up);
        }
        ASSERT_EQ(probe.actions, 1) << byMouse;
        EXPECT_FALSE(probe.sawConsumed) << byMouse;
        EXPECT_TRUE(probe.event->isConsumed()) << byMouse;
    }
}

TEST(ButtonTest, LeftButtonDownOverridesKeys) {
    gui::Button button;
    Driver driver{button, {}};
    // This key is not released again in the test, so its down state is still there when the
    // pointer leaves.
    driver.key(true, 10);
    EXPECT_TRUE(button.isPressed());
    driver.mouse('E');
    driver.mouse('P');
    driver.mouse('X');
    EXPECT_FALSE(button.isPressed());  // mouse down outside: keys do not count
}

// The three looks, drawn on a 100 x 15 button with the default base colour.
struct LookCase {
    const char* what;
    // Same letters as in the mouse cases, without F, plus K for pressing space.
    std::string steps;
    bool focused;
    Lines expected;
};

TEST(ButtonTest, DrawSequences) {
    // On 100 x 15 the last column is 99 and the last row 14. The face uses the base colour
    // (128,128,144), the top and left edges are 48 lighter and the bottom and right edges 48
    // darker.
    const Lines normalBevel = {
        "setColor(128,128,144,255)", "fillRectangle(1,1,99,14)",
        "setColor(176,176,192,255)", "drawLine(0,0,99,0)",
        "drawLine(0,1,0,14)",        "setColor(80,80,96,255)",
        "drawLine(99,1,99,14)",      "drawLine(1,14,99,14)",
        "setColor(0,0,0,255)",       "setFont",
    };
    // The face is the base colour minus 48. The edges change roles to look sunken: top and left go
    // down by another 48 to (32,32,48), bottom and right go up by 48, back to the base colour.
    const Lines pressedBevel = {
        "setColor(80,80,96,255)", "fillRectangle(1,1,99,14)",
        "setColor(32,32,48,255)", "drawLine(0,0,99,0)",
        "drawLine(0,1,0,14)",     "setColor(128,128,144,255)",
        "drawLine(99,1,99,14)",   "drawLine(1,14,99,14)",
        "setColor(0,0,0,255)",    "setFont",
    };
    // Same pattern as the pressed look but in steps of 64: 128 - 64 = 64 for the face, 0 for the
    // top and left edges, and 128 again for the other two.
    const Lines hoverBevel = {
        "setColor(64,64,80,255)", "fillRectangle(1,1,99,14)",
        "setColor(0,0,16,255)",   "drawLine(0,0,99,0)",
        "drawLine(0,1,0,14)",     "setColor(128,128,144,255)",
        "drawLine(99,1,99,14)",   "drawLine(1,14,99,14)",
        "setColor(0,0,0,255)",    "setFont",
    };
    // Takes the list by value, so the shared bevel lists stay unchanged for the next case.
    auto with = [](Lines lines, std::initializer_list<const char*> more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    // The caption is centred at x 50, and a pressed look moves it by one pixel both ways, from
    // (50,3) to (51,4). The focus rectangle is inset by 2 on each side, 100 - 4 by 15 - 4, and is
    // left out while pressed even when the button has focus. With the mouse held down outside, a
    // pressed key does not change the normal look.
    const LookCase cases[] = {
        {"normal", "", false, with(normalBevel, {"drawText(\"OK\",50,3,1)"})},
        {"normal focused", "", true,
         with(normalBevel, {"drawText(\"OK\",50,3,1)", "drawRectangle(2,2,96,11)"})},
        {"pointer over", "E", false, with(hoverBevel, {"drawText(\"OK\",50,3,1)"})},
        {"pressed by mouse", "EP", true, with(pressedBevel, {"drawText(\"OK\",51,4,1)"})},
        {"pressed by key", "K", false, with(pressedBevel, {"drawText(\"OK\",51,4,1)"})},
        {"mouse down outside, key down", "EPXK", false,
         with(normalBevel, {"drawText(\"OK\",50,3,1)"})},
        {"pressed again after coming back", "EPXE", false,
         with(pressedBevel, {"drawText(\"OK\",51,4,1)"})},
    };
    for (const LookCase& c : cases) {
        SimpleFocusHandler handler;
        gui::Button button("OK");
        // Needed before requestFocus, which throws without a handler. The handler is declared
        // first so that it outlives the button.
        button.setFocusHandler(&handler);
        button.setSize(100, 15);
        Driver driver{button, {}};
        for (char step : c.steps) {
            if (step == 'K') {
                driver.key(true, 32);
            } else {
                driver.mouse(step);
            }
        }
        if (c.focused) {
            button.requestFocus();
        }
        RecordingGraphics g;
        button.draw(&g);
        EXPECT_EQ(g.calls, c.expected) << c.what;
        // Exactly one font is set, and it is the one that the button itself reports.
        EXPECT_EQ(g.fonts, std::vector<gui::Font*>{button.getFont()}) << c.what;
    }
}

// A font whose height tells H / 2 - h / 2 from (H - h) / 2 on a 16-pixel button.
class TallFont : public gui::DefaultFont {
public:
    int getHeight() const override { return 13; }
};

TEST(ButtonTest, CaptionAnchorAndTranslucentBase) {
    struct Case {
        gui::Graphics::Alignment alignment;
        int spacing;
        bool pressed;
        const char* text;
        int height = 15;
        bool tallFont = false;
    };
    const Case cases[] = {
        {gui::Graphics::RIGHT, 4, false, "drawText(\"b\",96,3,2)"},
        {gui::Graphics::RIGHT, 4, true, "drawText(\"b\",97,4,2)"},
        {gui::Graphics::LEFT, 7, false, "drawText(\"b\",7,3,0)"},
        {gui::Graphics::CENTER, 7, false, "drawText(\"b\",50,3,1)"},
        {gui::Graphics::CENTER, 4, false, "drawText(\"b\",50,2,1)", 16, true},
    };
    TallFont tall;
    for (const Case& c : cases) {
        gui::Button button("b");
        button.setSize(100, c.height);
        if (c.tallFont) {
            button.setFont(&tall);
        }
        button.setAlignment(c.alignment);
        button.setSpacing(c.spacing);
        button.setBaseColor(gui::Color(0x80, 0x80, 0x90, 100));
        if (c.pressed) {
            Driver driver{button, {}};
            driver.key(true, 10);
        }
        RecordingGraphics g;
        button.draw(&g);
        EXPECT_EQ(g.calls.back(), c.text);
        EXPECT_EQ(g.calls[0].substr(g.calls[0].rfind(',')), ",100)");
        EXPECT_EQ(g.calls[2].substr(g.calls[2].rfind(',')), ",100)");
        EXPECT_EQ(g.calls[5].substr(g.calls[5].rfind(',')), ",100)");
    }
}

TEST(ButtonTest, UnknownAlignmentThrowsAfterBevelBeforeFont) {
    gui::Button button("x");
    button.setSize(20, 10);
    button.setAlignment(static_cast<gui::Graphics::Alignment>(7));
    // The setter stores the value without checking it, so the error shows up only on drawing.
    EXPECT_EQ(button.getAlignment(), 7);
    RecordingGraphics g;
    try {
        button.draw(&g);
        ADD_FAILURE() << "no exception";
    } catch (const gui::Exception& e) {
        EXPECT_EQ(e.getFunction(), "gui::Button::draw");
        EXPECT_EQ(e.getMessage(), "Unknown alignment.");
        EXPECT_NE(e.getFilename().find("button.cpp"), std::string::npos);
    }
    // The eight bevel calls and the text colour have already gone out when the alignment is
    // examined; the font and the caption have not.
    ASSERT_EQ(g.calls.size(), 9u);
    EXPECT_EQ(g.calls.back(), "setColor(0,0,0,255)");
    EXPECT_TRUE(g.fonts.empty());
    EXPECT_EQ(button.getAlignment(), 7);
}

}  // namespace
