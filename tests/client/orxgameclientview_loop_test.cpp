// The play view driven by the framework's frame loop, headless, on the
// program clock.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "client/orxgameclientview.h"
#include "platform/framework/gameframeapp.h"
#include "platform/framework/globalunits.h"
#include "platform/framework/orxfocushandler.h"
#include "platform/framework/orxhgewindow.h"
#include "platform/hge/hge.h"
#include "platform/win/programclock.h"
#include "tests/client/clientview_testutil.h"

namespace {

using clienttest::MainWndRecorder;
using clienttest::SentMessage;

constexpr BYTE N = VALUE_NONE;

class ViewApp : public CGameFrameApp {
public:
    CGameFrameDlg* CreateGameDlg() override {
        m_pDlg = new MainWndRecorder();
        m_pDlg->SetOrxGameView(&view);
        // Acts as the dialog does on WM_FLY_FINISH: the record goes.
        m_pDlg->onMessage = [this](const SentMessage& m) {
            if (m.message == WM_FLY_FINISH)
                view.m_FlyArray.RemoveAt(static_cast<int>(m.wParam), 1);
        };
        return m_pDlg;
    }
    MainWndRecorder& Dlg() { return *m_pDlg; }

    CORXGameClientView view;

private:
    MainWndRecorder* m_pDlg = nullptr;
};

class ClientViewLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        win::ProgramClock::Reset();
        CGlobalUnits::ClearPlayedSounds();
        HGE* hge = hgeCreate(HGE_VERSION);
        hge->Input_GetState().feedMouseOver(false);
        hge->Release();
        ASSERT_TRUE(app.InitInstance());  // the view's InitResource among its steps
        for (WORD c = 0; c < GAME_PLAYERS; ++c)
            app.view.SetUserPresent(c, 1);
        app.RunFrames(1, 17);  // the first turn gives the input its roots
    }
    void TearDown() override {
        ORXHgeWindow::GetFrameFocusHandler().focusNone();
        clienttest::FreeViewResources(app.view);
    }
    std::vector<SentMessage> Seen(UINT message) { return app.Dlg().Of(message); }

    ViewApp app;
};

TEST_F(ClientViewLoopTest, TheStartButtonSoundFollowsTheGameSoundSwitch) {
    CORXGameClientView& view = app.view;
    ORXInputDispatcher& input = app.GetInputDispatcher();
    for (bool bSoundOn : {true, false}) {
        app.GetGameFrameDlg()->EnableGameSound(bSoundOn);
        view.m_btStart->setVisible(true);
        // Where the ready stage's drawing has put the button.
        const int x = view.m_btStart->getX() + 12;
        const int y = view.m_btStart->getY() + 10;
        input.MouseButton(x, y, ORXInputDispatcher::BUTTON_LEFT, true);
        input.MouseButton(x, y, ORXInputDispatcher::BUTTON_LEFT, false);
        EXPECT_FALSE(view.m_btStart->isVisible());
    }
    EXPECT_EQ(Seen(WM_START_GAME).size(), 2u);
    const auto& sounds = CGlobalUnits::GetPlayedSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].strPath, "Kivora/Sounds/ready.mp3");
}

TEST_F(ClientViewLoopTest, ANumberKeyThrowsOncePerPressEvenAfterAClickOnTheView) {
    CORXGameClientView& view = app.view;
    const BYTE bag[BAG_SLOTS] = {6, 2, 9, N, N, N, N, N, N, N};
    view.SetBagItems(bag);
    ORXInputDispatcher& input = app.GetInputDispatcher();
    // A press on the view does not give it the focus, so the key is not
    // heard a second time through the toolkit's key events.
    input.MouseButton(950, 700, ORXInputDispatcher::BUTTON_LEFT, true);
    input.MouseButton(950, 700, ORXInputDispatcher::BUTTON_LEFT, false);
    EXPECT_FALSE(view.isFocused());
    app.RunFrames(2, 17);

    input.Key(HGEK_2, true);
    app.RunFrames(3, 17);
    input.Key(HGEK_2, false);
    app.RunFrames(3, 17);
    EXPECT_EQ(Seen(WM_FLY_FINISH), (std::vector<SentMessage>{{WM_FLY_FINISH, 0, 0}}));
    EXPECT_EQ(std::vector<BYTE>(view.m_byBag, view.m_byBag + 3), (std::vector<BYTE>{2, 9, N}));
}

TEST_F(ClientViewLoopTest, DraggingOverTheOwnBoardSelectsTheCellsPassed) {
    CORXGameClientView& view = app.view;
    CChessBroad& board = view.m_ChessBroad;
    std::memset(board.m_byChess[MY_VIEW_CHAIR], 2, 64);
    board.SetOperateEnable(true);
    ORXInputDispatcher& input = app.GetInputDispatcher();
    input.MouseMove(400, 90);
    app.RunFrames(1, 17);
    input.MouseButton(400, 90, ORXInputDispatcher::BUTTON_LEFT, true);  // cell (0, 0)
    app.RunFrames(1, 17);
    input.MouseMove(470, 95);  // cell (1, 0)
    app.RunFrames(1, 17);
    input.MouseMove(470, 150);  // cell (1, 1)
    app.RunFrames(1, 17);
    input.MouseButton(470, 150, ORXInputDispatcher::BUTTON_LEFT, false);
    input.MouseMove(530, 150);  // the button is up
    app.RunFrames(1, 17);
    EXPECT_EQ(Seen(WM_CHESS_CLICK),
              (std::vector<SentMessage>{
                  {WM_CHESS_CLICK, 0, 0}, {WM_CHESS_CLICK, 1, 0}, {WM_CHESS_CLICK, 1, 1}}));
}

TEST_F(ClientViewLoopTest, AServerFlightOfTheLocalPlayerSoundsWithGameSoundsOff) {
    CORXGameClientView& view = app.view;
    app.GetGameFrameDlg()->EnableGameSound(false);
    view.m_FlyArray.Add(Flash_Fly{2, N, 1, MY_VIEW_CHAIR, 0});
    app.RunFrames(29, 17);  // 29 logic steps: landed, not yet reported
    EXPECT_EQ(view.m_FlyArray.GetCount(), 1);
    app.RunFrames(1, 17);
    EXPECT_TRUE(view.m_FlyArray.IsEmpty());
    EXPECT_EQ(Seen(WM_FLY_FINISH).size(), 1u);
    const auto& sounds = CGlobalUnits::GetPlayedSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].strPath, "Kivora/Sounds/daoju.mp3");
}

}  // namespace
