#include <gtest/gtest.h>

#include <algorithm>

#include "platform/framework/ianimationsink.h"
#include "platform/framework/orxhgeanimation.h"
#include "platform/framework/orxhgebutton.h"
#include "tests/gui/recordinggraphics.h"
#include "tests/platform/framework/draw_testutil.h"
#include "tests/platform/framework/testframe.h"
#include "tests/platform/framework/widget_testutil.h"

namespace {

// A view that polls the engine's key in its logic, as the game's does.
class LoopView : public widgettest::View {
public:
    void logic() override {
        HGE* hge = hgeCreate(HGE_VERSION);
        keys.push_back(hge->Input_GetKey());
        hge->Release();
        ++steps;
        CORXGameFrameView::logic();
    }
    void draw(gui::Graphics* g) override {
        static_cast<guitest::RecordingGraphics*>(g)->note("view");
        CORXGameFrameView::draw(g);
    }
    std::vector<int> keys;
    int steps = 0;
};

class Marker : public gui::Widget {
public:
    void draw(gui::Graphics* g) override {
        static_cast<guitest::RecordingGraphics*>(g)->note("top child");
    }
};

class LoopApp : public CGameFrameApp {
public:
    CGameFrameDlg* CreateGameDlg() override {
        auto* pDlg = new testframe::Dialog(m_log);
        pDlg->SetOrxGameView(&view);
        return pDlg;
    }
    testframe::Log m_log;
    LoopView view;
};

class LoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        win::ProgramClock::Reset();
        ASSERT_TRUE(app.InitInstance());
        app.SetGraphics(&g);
    }
    guitest::RecordingGraphics g;
    LoopApp app;
};

TEST_F(LoopTest, LogicRunsSixtyStepsAProgramSecondAndDrawsEveryTurn) {
    EXPECT_EQ(app.RunFrames(100, 10), 100);
    EXPECT_EQ(app.GetLogicSteps(), 60u);
    EXPECT_EQ(app.view.steps, 60);
    EXPECT_EQ(app.GetDrawnFrames(), 100u);
    // Frames of 16 ms and 17 ms alike keep the rate.
    EXPECT_EQ(app.RunFrames(40, 16) + app.RunFrames(20, 18), 60);
    EXPECT_EQ(app.GetLogicSteps(), 60u + 60u);  // 640 + 360 ms

    // A stall of a second is caught up by a few steps only, drawn once.
    app.RunFrames(1, 1000);
    EXPECT_EQ(app.GetLogicSteps(), 120u + CGameFrameApp::kMaxLogicSteps);
    EXPECT_EQ(app.GetDrawnFrames(), 161u);
}

TEST_F(LoopTest, AKeyPressIsPolledInOneLogicStepOnly) {
    app.RunFrames(1, 20);  // settle: one step
    app.view.keys.clear();
    app.GetInputDispatcher().Key(HGEK_1, true);
    app.RunFrames(1, 50);  // three steps in one turn
    EXPECT_EQ(app.view.keys, (std::vector<int>{HGEK_1, 0, 0}));

    // Pressed in a turn without a step: the next step still reports it, once.
    app.view.keys.clear();
    app.GetInputDispatcher().Key(HGEK_NUMPAD2, true);
    app.RunFrames(1, 5);
    app.RunFrames(2, 20);
    EXPECT_EQ(app.view.keys, (std::vector<int>{HGEK_NUMPAD2, 0}));
    // The view, never focused, is not called with toolkit key events.
    EXPECT_TRUE(app.view.widgettest::View::keys.empty());
}

TEST_F(LoopTest, WindowTimersReachOnTimerOnTheProgramClock) {
    app.view.SetTimer(121, 5000);
    app.view.onTimer = [this](UINT nID) { app.view.KillTimer(nID); };
    app.RunFrames(312, 16);  // 4992 ms
    EXPECT_TRUE(app.view.timers.empty());
    app.RunFrames(1, 16);
    EXPECT_EQ(app.view.timers, (std::vector<UINT>{121}));
    app.RunFrames(700, 16);
    EXPECT_EQ(app.view.timers.size(), 1u);  // killed by its handler
    EXPECT_FALSE(app.view.HasTimer(121));

    // A repeating timer fires once per elapse.
    app.view.onTimer = nullptr;
    app.view.SetTimer(7, 100);
    app.RunFrames(50, 10);
    EXPECT_EQ(std::count(app.view.timers.begin(), app.view.timers.end(), 7u), 5);
}

TEST_F(LoopTest, TheTopWindowIsDrawnAfterTheView) {
    Marker marker;
    ORXHgeWindow::GetTopWindow().add(&marker, 10, 10);
    marker.setSize(5, 5);
    app.RunFrames(1, 16);
    const auto view = std::find(g.calls.begin(), g.calls.end(), "view");
    const auto top = std::find(g.calls.begin(), g.calls.end(), "top child");
    ASSERT_NE(view, g.calls.end());
    ASSERT_NE(top, g.calls.end());
    EXPECT_LT(view - g.calls.begin(), top - g.calls.begin());
    EXPECT_EQ(g.depth(), 0);  // every area pushed was popped
}

TEST_F(LoopTest, AnimationsReportFromTheLoopsLogicSteps) {
    struct Sink : IAnimationSink {
        void OnAnimationEvent(ORXHgeAnimation*, int n) override { log.push_back(n); }
        void OnAnimationEnd(ORXHgeAnimation*) override { log.push_back(-1); }
        std::vector<int> log;
    } sink;
    ORXHgeAnimation ani(&app.view, "Kivora/Images/none.png", 3, 3, 1, 0, 0, 20.0f, true);
    ani.SetAniSink(&sink);
    ani.Play();
    app.RunFrames(10, 16);  // 160 ms at 20 frames a second
    EXPECT_EQ(sink.log, (std::vector<int>{1, 2, -1}));
}

TEST_F(LoopTest, AButtonOnTheTopWindowReachesTheViewThroughTheLoop) {
    drawtest::ScratchDir dir;
    std::vector<std::uint32_t> px(40 * 10, 0xFFFFFFFF);
    const std::string sheet = dir.file("b.png");
    ASSERT_TRUE(drawtest::WritePng(sheet, 40, 10, px));
    ORXHgeButton button(&ORXHgeWindow::GetTopWindow(), 100, sheet.c_str(), 400, 300, true);
    app.GetInputDispatcher().ClearRoots();  // the loop sets the roots itself
    app.RunFrames(1, 16);
    app.GetInputDispatcher().MouseButton(402, 302, ORXInputDispatcher::BUTTON_LEFT, true);
    app.GetInputDispatcher().MouseButton(402, 302, ORXInputDispatcher::BUTTON_LEFT, false);
    EXPECT_EQ(app.view.commands, (std::vector<int>{100}));
}

// The loop polls the window's events itself and hands them to the engine:
// once the window was exposed, the frame goes out whole although the table
// drew the same as before.
TEST(LoopWindowTest, AWindowExposedShowsTheWholeFrameAgain) {
    struct App : CGameFrameApp {
        CGameFrameDlg* CreateGameDlg() override {
            auto* pDlg = new testframe::Dialog(log);
            pDlg->SetOrxGameView(&view);
            return pDlg;
        }
        testframe::Log log;
        widgettest::View view;
    } app;
    win::ProgramClock::Reset();
    ASSERT_TRUE(app.InitInstance());
    HGE* hge = hgeCreate(HGE_VERSION);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = hge->System_Initiate();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!opened) {
        hge->Release();
        GTEST_SKIP() << "no video driver";
    }
    app.RunFrames(2, 16);
    EXPECT_TRUE(hge->Gfx_GetShownRects().empty()) << "nothing changed";
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(hge->System_GetState(HGE_HWND));
    ASSERT_EQ(SDL_PushEvent(&exposed), 1);
    app.RunFrames(1, 16);
    const std::vector<hgeFrame::Rect>& shown = hge->Gfx_GetShownRects();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].w, hge->Gfx_GetFrame().width());
    EXPECT_EQ(shown[0].h, hge->Gfx_GetFrame().height());
    hge->System_Shutdown();
    hge->Release();
}

}  // namespace
