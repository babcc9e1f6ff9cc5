#include <gtest/gtest.h>

#include "platform/framework/ibtndrawsink.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/framework/orxhgeimage.h"
#include "tests/gui/recordinggraphics.h"
#include "tests/platform/framework/draw_testutil.h"
#include "tests/platform/framework/widget_testutil.h"

namespace {

using widgettest::Table;

// Four 20 x 10 looks side by side, each its own colour.
std::string ButtonSheet(drawtest::ScratchDir& dir) {
    const std::uint32_t looks[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF808080};
    std::vector<std::uint32_t> px(80 * 10);
    // Pixels are stored row by row, and x / 20 picks the look: columns 0 to 19 take the first
    // colour, 20 to 39 the second.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 80; ++x)
            px[y * 80 + x] = looks[x / 20];
    const std::string path = dir.file("btn.png");
    // A fatal assertion cannot be used in a function that returns a value, so a failed write is
    // recorded and the path still returned.
    EXPECT_TRUE(drawtest::WritePng(path, 80, 10, px));
    return path;
}

// Writes its note into the same recorder as the image calls, which shows that the sink is told
// after the button has drawn itself.
class Sink : public IBtnDrawSink {
public:
    void OnSinkBtnDraw(gui::Graphics* g, ORXHgeButton* b) override {
        static_cast<guitest::RecordingGraphics*>(g)->note("sink " + std::to_string(b->GetID()));
    }
};

class WidgetButtonTest : public ::testing::Test {
protected:
    // The order of members matters: the sheet is written into dir while the fixture is being
    // built.
    drawtest::ScratchDir dir;
    std::string sheet = ButtonSheet(dir);
    Table t;
};

TEST_F(WidgetButtonTest, AClickSendsTheIdToTheViewFromTheViewAndFromTheTopWindow) {
    ORXHgeButton onView(&t.view, 110, sheet.c_str(), 50, 60, true);
    ORXHgeButton onTop(&ORXHgeWindow::GetTopWindow(), 101, sheet.c_str(), 300, 400, true);
    EXPECT_EQ(onView.getWidth(), 20);  // one look
    EXPECT_EQ(onView.getHeight(), 10);
    EXPECT_EQ(onView.GetID(), 110);

    t.Click(55, 65);
    // The last pixel inside the button: 300 + 19 and 400 + 9.
    t.Click(319, 409);
    EXPECT_EQ(t.view.commands, (std::vector<int>{110, 101}));

    // Pressed, left and released outside: no command.
    t.input.MouseButton(55, 65, ORXInputDispatcher::BUTTON_LEFT, true);
    // The button ends at x = 50 + 20 = 70, so 90 is outside when the mouse button comes up.
    t.input.MouseMove(90, 65);
    t.input.MouseButton(90, 65, ORXInputDispatcher::BUTTON_LEFT, false);
    // The right button does not click.
    t.Click(55, 65, ORXInputDispatcher::BUTTON_RIGHT);
    // A hidden button is not hit.
    onTop.setVisible(false);
    t.Click(305, 405);
    EXPECT_EQ(t.view.commands, (std::vector<int>{110, 101}));

    // Focused by the press, Enter activates it through the toolkit's keys.
    t.Click(55, 65);
    ASSERT_TRUE(onView.isFocused());
    t.input.Key(HGEK_ENTER, true);
    t.input.Key(HGEK_ENTER, false);
    // The click that gives the focus sends the third command, and Enter sends the fourth.
    EXPECT_EQ(t.view.commands, (std::vector<int>{110, 101, 110, 110}));
}

TEST_F(WidgetButtonTest, ItDrawsTheLookOfItsStateAndTellsItsSink) {
    ORXHgeButton button(&t.view, 7, sheet.c_str(), 50, 60, true);
    Sink sink;
    EXPECT_EQ(button.GetDrawSink(), nullptr);
    button.SetDrawSink(&sink);
    EXPECT_EQ(button.GetDrawSink(), &sink);
    guitest::RecordingGraphics g;
    auto look = [&] {
        g.clearCalls();
        button.draw(&g);
        return g.calls;
    };
    EXPECT_EQ(look(), (std::vector<std::string>{"drawImagePart(0,0,20,10,0,0,1)", "sink 7"}));
    t.input.MouseMove(55, 65);
    EXPECT_TRUE(button.isMouseOn());
    EXPECT_EQ(look().front(), "drawImagePart(0,0,20,10,20,0,1)");
    t.input.MouseButton(55, 65, ORXInputDispatcher::BUTTON_LEFT, true);
    EXPECT_EQ(look().front(), "drawImagePart(0,0,20,10,40,0,1)");
    t.input.MouseButton(55, 65, ORXInputDispatcher::BUTTON_LEFT, false);
    button.setEnabled(false);
    EXPECT_EQ(look().front(), "drawImagePart(0,0,20,10,60,0,1)");

    t.input.MouseMove(100, 65);
    EXPECT_FALSE(button.isMouseOn());
    t.input.MouseMove(55, 65);
    button.setVisible(false);
    EXPECT_FALSE(button.isMouseOn());
}

TEST_F(WidgetButtonTest, AMissingImageGivesAnEmptyButtonThatDrawsNothing) {
    // A sheet that cannot be loaded leaves the size at zero; construction and drawing still go
    // through.
    ORXHgeButton button(&t.view, 9, dir.file("missing.png").c_str(), 5, 5, true);
    EXPECT_EQ(button.getWidth(), 0);
    EXPECT_EQ(button.getHeight(), 0);
    guitest::RecordingGraphics g;
    button.draw(&g);
    EXPECT_TRUE(g.calls.empty());
    // A null parent is accepted, and the button keeps the position it was given.
    ORXHgeButton loose(nullptr, 9, sheet.c_str(), 5, 6, true);  // no parent
    EXPECT_EQ(loose.getY(), 6);
}

}  // namespace
