/*
 * Plays sprite sheet animations on the program clock and checks the frame events, the end report
 * and the drawn cells. Run moves the clock and then updates the animations, which report to a sink
 * that logs each call as text. Nothing advances between calls to Run, so the expected logs follow
 * from the milliseconds passed in.
 */
#include <gtest/gtest.h>

#include "platform/framework/ianimationsink.h"
#include "platform/framework/orxhgeanimation.h"
#include "platform/win/programclock.h"
#include "tests/gui/recordinggraphics.h"
#include "tests/platform/framework/draw_testutil.h"
#include "tests/platform/framework/widget_testutil.h"

namespace {

// Besides logging, it checks the state seen from inside the callbacks: still playing during an
// event, already stopped when the end is reported.
class Sink : public IAnimationSink {
public:
    void OnAnimationEvent(ORXHgeAnimation* a, int n) override {
        log.push_back("event " + std::to_string(n));
        EXPECT_TRUE(a->IsPlaying());
        if (onEvent)
            onEvent(a);
    }
    void OnAnimationEnd(ORXHgeAnimation* a) override {
        log.push_back("end");
        EXPECT_FALSE(a->IsPlaying());
    }
    std::vector<std::string> log;
    // A plain function pointer, so only a lambda without captures fits. It runs after the playing
    // check and may therefore change the animation's state.
    void (*onEvent)(ORXHgeAnimation*) = nullptr;
};

using Log = std::vector<std::string>;

class WidgetAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        win::ProgramClock::Reset();
        // A 4 x 2 sheet of 10 x 10 cells.
        std::vector<std::uint32_t> px(40 * 20, 0xFF00FF00);
        ASSERT_TRUE(drawtest::WritePng(sheet, 40, 20, px));
    }
    // Advances the clock and steps the animations as the frame loop does.
    void Run(std::uint64_t ms) {
        // The clock must move first, as the update works from the time it finds there.
        win::ProgramClock::Advance(ms);
        ORXHgeAnimation::UpdateAll();
    }

    // Must stay above sheet, whose initialiser asks it for a path.
    drawtest::ScratchDir dir;
    std::string sheet = dir.file("anim.png");
    Sink sink;
};

TEST_F(WidgetAnimationTest, OncePlayedFramesReportOnTheClockThenItEnds) {
    // 4 frames at 10 a second: a frame every 100 ms.
    ORXHgeAnimation ani(nullptr, sheet.c_str(), 4, 4, 2, 0, 0, 10.0f, true);
    ani.SetAniSink(&sink);
    ani.SetMode(0);
    ani.Play();
    EXPECT_TRUE(ani.IsPlaying());
    EXPECT_TRUE(sink.log.empty());  // nothing inside Play
    // Frame 0 lasts until 100 ms, so 99 ms bring nothing and one more brings frame 1. Frame 0
    // itself is not reported at the start.
    Run(99);
    EXPECT_TRUE(sink.log.empty());
    Run(1);
    EXPECT_EQ(sink.log, (Log{"event 1"}));
    Run(250);  // to frame 3 in one step: one event for the newest frame
    EXPECT_EQ(sink.log, (Log{"event 1", "event 3"}));
    Run(49);  // 399 ms: still the last frame
    EXPECT_TRUE(ani.IsPlaying());
    // The end comes at 4 x 100 = 400 ms, when the last frame has had its full time, not when it
    // first appears.
    Run(1);
    EXPECT_EQ(sink.log, (Log{"event 1", "event 3", "end"}));
    EXPECT_FALSE(ani.IsPlaying());
    Run(1000);
    EXPECT_EQ(sink.log.size(), 3u);  // ends once

    // Straight past the end: the last frame is reported before the end.
    sink.log.clear();
    ani.Play();
    // Only the newest frame is reported, so frames 1 and 2 are skipped here as well.
    Run(5000);
    EXPECT_EQ(sink.log, (Log{"event 3", "end"}));
}

TEST_F(WidgetAnimationTest, StopEndsSilentlyAndLoopsNeverEnd) {
    ORXHgeAnimation ani(nullptr, sheet.c_str(), 4, 4, 2, 0, 0, 10.0f, true);
    ani.SetAniSink(&sink);
    ani.Play();
    Run(100);
    // Stopping at 100 ms keeps the later second from adding either frames or an end.
    ani.Stop();
    Run(1000);
    EXPECT_EQ(sink.log, (Log{"event 1"}));
    EXPECT_FALSE(ani.IsPlaying());

    sink.log.clear();
    // Mode 4 wraps from frame 3 to frame 0, and that frame 0 is reported like the others.
    ani.SetMode(4);
    ani.Play();
    for (int i = 0; i < 6; ++i)
        Run(100);
    EXPECT_EQ(sink.log, (Log{"event 1", "event 2", "event 3", "event 0", "event 1", "event 2"}));
    EXPECT_TRUE(ani.IsPlaying());
}

TEST_F(WidgetAnimationTest, ModesGiveTheirFrameOrder) {
    struct Case {
        int mode;
        Log log;
    };
    // Mode 1 runs backwards from frame 3 and ends after 400 ms. Mode 2 goes up and back to frame
    // 1, six frames in all, so it ends at 600 ms and the seventh step adds nothing. Mode 6 goes
    // the same way but passes through frame 0 and carries on.
    const Case cases[] = {
        {1, {"event 2", "event 1", "event 0", "end"}},
        {2, {"event 1", "event 2", "event 3", "event 2", "event 1", "end"}},
        {6, {"event 1", "event 2", "event 3", "event 2", "event 1", "event 0", "event 1"}},
    };
    for (const Case& c : cases) {
        ORXHgeAnimation ani(nullptr, sheet.c_str(), 4, 4, 2, 0, 0, 10.0f, true);
        ani.SetAniSink(&sink);
        ani.SetMode(c.mode);
        // The sink is shared by all cases, so the log of the one before has to go.
        sink.log.clear();
        ani.Play();
        for (int i = 0; i < 7; ++i)
            Run(100);
        EXPECT_EQ(sink.log, c.log) << "mode " << c.mode;
    }
}

TEST_F(WidgetAnimationTest, ASinkMayRestartItFromTheLastEvent) {
    ORXHgeAnimation ani(nullptr, sheet.c_str(), 2, 4, 2, 0, 0, 10.0f, true);
    ani.SetAniSink(&sink);
    sink.onEvent = [](ORXHgeAnimation* a) { a->Play(); };
    ani.Play();
    // Two frames last 200 ms, so this step passes the end. Frame 1 is reported first, and the Play
    // made inside that event must cancel the end that was due.
    Run(300);
    EXPECT_EQ(sink.log, (Log{"event 1"}));  // restarted, so no end
    EXPECT_TRUE(ani.IsPlaying());
}

TEST_F(WidgetAnimationTest, ItDrawsItsCellOnlyWhilePlayingAndNeverThroughItsParent) {
    // 10 frames over 8 cells: frames 8 and 9 show cells 0 and 1 again.
    ORXHgeAnimation ani(nullptr, sheet.c_str(), 10, 4, 2, 30, 40, 10.0f, true);
    EXPECT_EQ(ani.getWidth(), 10);
    EXPECT_EQ(ani.getHeight(), 10);
    // Frames beyond the sheet's 4 x 2 = 8 cells wrap round: 9 gives 9 - 8 = 1.
    EXPECT_EQ(ani.GetCell(5), 5);
    EXPECT_EQ(ani.GetCell(9), 1);
    guitest::RecordingGraphics g;
    ani.draw(&g);
    EXPECT_TRUE(g.calls.empty());  // stopped
    ani.Play();
    // Cell 5 lies at column 1, row 1, so the source corner is (10,10). Cell 1, drawn later, has
    // its corner at (10,0).
    Run(500);  // frame 5: second row, second column
    ani.draw(&g);
    Run(400);  // frame 9: cell 1
    ani.setPosition(7, 8);
    ani.draw(&g);
    // Draws at the position passed in, not at the animation's own (7,8).
    ani.Render(&g, 1, 2);
    EXPECT_EQ(g.calls, (Log{"drawImagePart(30,40,10,10,10,10,1)", "drawImagePart(7,8,10,10,10,0,1)",
                            "drawImagePart(1,2,10,10,10,0,1)"}));
    Run(100);  // finished
    g.clearCalls();
    ani.draw(&g);
    EXPECT_TRUE(g.calls.empty());

    // Created with the view as parent: the view neither draws nor hits it.
    widgettest::Table t;
    ORXHgeAnimation onView(&t.view, sheet.c_str(), 4, 4, 2, 100, 100, 10.0f, true);
    onView.Play();
    t.view.draw(&g);
    for (const std::string& call : g.calls)
        EXPECT_EQ(call.find("drawImagePart"), std::string::npos) << call;
    // The point lies inside the animation's 10 x 10 area at (100,100), yet the view is found. The
    // parent serves as owner only.
    EXPECT_EQ(t.input.WidgetAt(105, 105), &t.view);
    EXPECT_EQ(onView.GetOwner(), &t.view);
}

// Without a sheet or frame count there is nothing to time, so it plays until it is stopped, even
// after 10 s.
TEST(WidgetAnimationDefaultTest, APlayStateOnlyAnimationNeverAdvances) {
    ORXHgeAnimation ani;
    ani.Play();
    win::ProgramClock::Advance(10000);
    ORXHgeAnimation::UpdateAll();
    EXPECT_TRUE(ani.IsPlaying());
    ani.Stop();
    EXPECT_FALSE(ani.IsPlaying());
}

}  // namespace
