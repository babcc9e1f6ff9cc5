/*
 * Runs the game frame application without a real game and checks its life from set-up to closing.
 * InitInstance builds the dialog, chat and view through logged hooks and attaches the peer last;
 * RunFrames then delivers what the peer posted, which changes the local chair, the user records
 * and the log. The main window, the chat instance and the sound records are shared by the whole
 * process, so the tests also check who is registered there at each stage.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gui/src/image.h"
#include "platform/framework/globalunits.h"
#include "platform/win/winapp.h"
#include "tests/platform/framework/testframe.h"

namespace {

using testframe::App;
using testframe::Log;
using testframe::User;

class GameFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        win::ProgramClock::Reset();
        CGlobalUnits::ClearPlayedSounds();
        // Seats the local user on chair 1 and another on chair 3, leaving chairs 0 and 2 empty for
        // the tests of vacant seats. The posts are made on attaching and take effect in the first
        // turn.
        peer.OnAttachPost([](CGameChannel& channel) {
            channel.PostMeChair(1, false);
            channel.PostUserEnter(User(1, "me", 50));
            channel.PostUserEnter(User(3, "east", 70));
        });
        app.SetGamePeer(&peer);
    }

    CScriptedGamePeer peer;
    App app;
};

TEST_F(GameFrameTest, InitInstanceCallsTheHooksInOrder) {
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.m_log, (Log{"InitClientFrame", "CreateChatWiew", "chat InitResource",
                              "OnEnableChat", "view InitResource"}));
    EXPECT_EQ(AfxGetMainWnd(), app.GetGameFrameDlg());
    ASSERT_NE(CChatWiew::GetInstance(), nullptr);
    EXPECT_EQ(CChatWiew::GetInstance(), app.GetChatWiew());
    EXPECT_TRUE(CChatWiew::GetInstance()->IsChatUseAble());
    // Toolkit images load through the framework's loader (it throws without one).
    std::unique_ptr<gui::Image> image(gui::Image::load("Kivora/Images/icon.png", true));
    EXPECT_EQ(image->getWidth(), 32);
    // The peer is attached last; what it posted waits for the frame loop.
    EXPECT_NE(peer.GetChannel(), nullptr);
    // Chair 1 has been posted by now but not delivered, so the dialog still has no seat.
    EXPECT_EQ(app.Dlg().GetMeChairID(), INVALID_CHAIR);
    app.RunFrames(1, 16);
    EXPECT_EQ(app.Dlg().GetMeChairID(), 1);
    EXPECT_EQ(app.m_log.back(), "user 3 east 70");
}

TEST_F(GameFrameTest, FailedSetUpStopsInitInstance) {
    app.m_bCreate = false;
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(peer.GetChannel(), nullptr);

    app.m_bCreate = true;
    app.m_bInitOk = false;
    EXPECT_FALSE(app.InitInstance());
    // The single line comes from the second try. The first failed before any hook ran, and the
    // second stopped at InitClientFrame, before chat and view were set up.
    EXPECT_EQ(app.m_log, (Log{"InitClientFrame"}));
    EXPECT_EQ(peer.GetChannel(), nullptr);
    // Cleaning up has to work after a failed set-up too, as the dialog already exists at that
    // point.
    app.ExitInstance();
    EXPECT_EQ(app.GetGameFrameDlg(), nullptr);
}

TEST_F(GameFrameTest, TheViewReachesTheDialogServicesThroughTheApplication) {
    ASSERT_TRUE(app.InitInstance());
    CGameFrameApp* pApp = CGameFrameApp::GetInstance();
    ASSERT_EQ(pApp, &app);
    CGameFrameDlg* pDlg = pApp->GetGameFrameDlg();
    EXPECT_TRUE(pDlg->IsEnableGameSound());
    // Switched through the base pointer and read back through the test's own accessor, which shows
    // that both reach the same dialog.
    pDlg->EnableGameSound(false);
    EXPECT_FALSE(app.Dlg().IsEnableGameSound());
    EXPECT_EQ(app.Dlg().GetFrameFlag(), 1);
    EXPECT_EQ(app.Dlg().GetFrameDlgSizeType(), 1);
    EXPECT_EQ(app.Dlg().View().GetFrameDlg(), pDlg);
    EXPECT_TRUE(app.Dlg().GetGameFrameView()->IsDoubleBuffer());
    EXPECT_EQ(app.Dlg().GetGameFrameView()->GetColorBits(), 24u);
}

TEST_F(GameFrameTest, ViewChairsPutTheLocalChairAtTwo) {
    ASSERT_TRUE(app.InitInstance());
    auto& dlg = app.Dlg();
    EXPECT_EQ(dlg.SwitchViewChairID(0), INVALID_CHAIR);  // no seat yet
    // The view chair is (chair - local chair + 2) mod 4. With local chair 3, chair 0 gives -1,
    // which wraps to 3, and chair 3 itself gives 2.
    const struct {
        WORD wMe;
        WORD wView[4];
    } cases[] = {{0, {2, 3, 0, 1}}, {1, {1, 2, 3, 0}}, {3, {3, 0, 1, 2}}};
    for (const auto& c : cases) {
        // In the first round the peer's own post of chair 1 is still waiting. Messages keep their
        // order, so this later one wins.
        dlg.GetChannel().PostMeChair(c.wMe, false);
        app.RunFrames(1, 16);
        // The second check adds 4 before subtracting to keep the remainder from going negative:
        // for local chair 3 and chair 0 it is (0 + 4 - 3) mod 4 = 1, and view 3 gives (3 + 2) mod
        // 4 = 1 as well.
        for (WORD wChair = 0; wChair < 4; ++wChair) {
            EXPECT_EQ(dlg.SwitchViewChairID(wChair), c.wView[wChair])
                << "me " << c.wMe << " chair " << wChair;
            // The score panel's index is (chair - local chair) mod 4.
            EXPECT_EQ((dlg.SwitchViewChairID(wChair) + 2) % 4, (wChair + 4 - c.wMe) % 4);
        }
        EXPECT_EQ(dlg.SwitchViewChairID(4), INVALID_CHAIR);
        EXPECT_EQ(dlg.SwitchViewChairID(INVALID_CHAIR), INVALID_CHAIR);
    }
}

TEST_F(GameFrameTest, UserRecordsFollowThePeer) {
    ASSERT_TRUE(app.InitInstance());
    auto& dlg = app.Dlg();
    app.RunFrames(1, 16);
    ASSERT_NE(dlg.GetUserData(3), nullptr);
    EXPECT_STREQ(dlg.GetUserData(3)->szName, "east");
    // Vacant, out of range and invalid chairs all give null, so a caller needs just one test.
    EXPECT_EQ(dlg.GetUserData(0), nullptr);
    EXPECT_EQ(dlg.GetUserData(4), nullptr);
    EXPECT_EQ(dlg.GetUserData(INVALID_CHAIR), nullptr);
    // The view asks by view chair: chair 1 is view 2, chair 3 is view 0.
    EXPECT_EQ(dlg.View().GetUserInfo(2), dlg.GetUserData(1));
    EXPECT_EQ(dlg.View().GetUserInfo(0), dlg.GetUserData(3));
    // View 1 is chair 0, where nobody sits.
    EXPECT_EQ(dlg.View().GetUserInfo(1), nullptr);

    app.m_log.clear();
    CGameChannel& channel = *peer.GetChannel();
    // Entering again on a taken chair updates that user's record instead of adding a second one.
    channel.PostUserEnter(User(1, "me", 50, USER_STATUS_READY));
    channel.PostUserEnter(User(1, "me", 80, USER_STATUS_PLAYING));
    channel.PostUserLeave(3);
    channel.PostUserLeave(2);  // nobody there
    app.RunFrames(1, 16);
    // The first update changes only the status, so it has no score line; the second changes both,
    // and the score is reported before the status. Leaving the vacant chair 2 logs nothing.
    EXPECT_EQ(app.m_log, (Log{"user 1 me 50", "status 1 3", "user 1 me 80", "score 1", "status 1 5",
                              "leave 3 east"}));
    EXPECT_EQ(dlg.GetUserData(1)->byUserStatus, USER_STATUS_PLAYING);
    EXPECT_EQ(dlg.GetUserData(1)->lScore, 80);
    EXPECT_EQ(dlg.GetUserData(3), nullptr);
    EXPECT_EQ(dlg.View().GetUserInfo(0), nullptr);
}

TEST_F(GameFrameTest, SoundsAreRecordedAndTheGameSwitchHoldsOnlyGameSounds) {
    ASSERT_TRUE(app.InitInstance());
    auto& dlg = app.Dlg();
    EXPECT_TRUE(dlg.PlayHgeGameSound("Kivora/Sounds/start.mp3", false, 100, false));
    EXPECT_TRUE(CGlobalUnits::PlayHgeSound("Kivora/Sounds/daoju.mp3", false, 100, false));
    dlg.EnableGameSound(false);
    EXPECT_FALSE(dlg.PlayHgeGameSound("Kivora//Sounds//win.mp3", false, 100, false));
    EXPECT_TRUE(CGlobalUnits::PlayHgeSound("Kivora/Sounds/ready.mp3", true, 50, true));

    const auto& played = CGlobalUnits::GetPlayedSounds();
    // Four calls leave three records. The switch stops the dialog's second sound, while the direct
    // call after it is still recorded.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].strPath, "Kivora/Sounds/start.mp3");
    EXPECT_TRUE(played[0].bGameSound);
    EXPECT_EQ(played[0].nVolume, 100);
    EXPECT_EQ(played[1].strPath, "Kivora/Sounds/daoju.mp3");
    EXPECT_FALSE(played[1].bGameSound);
    EXPECT_EQ(played[2].strPath, "Kivora/Sounds/ready.mp3");
    EXPECT_TRUE(played[2].bLoop);
    EXPECT_EQ(played[2].nVolume, 50);
    EXPECT_TRUE(played[2].bStream);
}

// Uses a view on its own, with neither application nor dialog, to show which services still answer
// then.
TEST_F(GameFrameTest, ViewServicesWithoutWidgets) {
    testframe::Log log;
    testframe::PlayView view(log);
    EXPECT_EQ(view.GetUserInfo(2), nullptr);  // not handed to a dialog
    EXPECT_EQ(view.GetUserTimer(2), 0);
    ASSERT_NE(view.GetFaceImg(3), nullptr);
    EXPECT_EQ(view.GetFaceImg(3), view.GetFaceImg(19));  // loaded once, ids wrap at 16
    EXPECT_NE(CGlobalUnits::GetTopWindow(), nullptr);
    EXPECT_TRUE(view.IsObjectValid());
    // Name and version must both match. The cast gives the address of the interface part, which
    // may differ from that of the whole view when it has several bases.
    EXPECT_EQ(view.QueryInterface("IGameFrameView", 1), static_cast<IGameFrameView*>(&view));
    EXPECT_EQ(view.QueryInterface("IGameFrameView", 2), nullptr);
    EXPECT_EQ(view.QueryInterface("ISomethingElse", 1), nullptr);

    for (int i = 0; i < 70; ++i) {
        view.AddBroadcastInfo(CStringW(std::to_wstring(i)), gui::Color(255, 60, 50, 255));
    }
    const auto& lines = view.GetBroadcastLines();
    ASSERT_EQ(lines.size(), CORXGameFrameView::kBroadcastLines);
    EXPECT_EQ(lines.front().strText.str(), L"6");
    EXPECT_EQ(lines.back().strText.str(), L"69");
    EXPECT_EQ(lines.back().color, gui::Color(255, 60, 50, 255));
}

TEST_F(GameFrameTest, LoopEndsWhenTheMainWindowCloses) {
    ASSERT_TRUE(app.InitInstance());
    auto& dlg = app.Dlg();
    // The close is requested from inside a message handler, so the dialog must survive until the
    // handler has returned.
    dlg.onMessage = [&](WORD, const void*, WORD) {
        dlg.PostMessage(WM_CLOSE);
        return true;
    };
    peer.GetChannel()->PostGameMessage(101, nullptr, 0);
    dlg.SetGameTimer(1, 200, 15);
    // The close is posted in the first turn and handled in the same turn,
    // before the game timers: no tick reaches a closed dialog.
    EXPECT_EQ(app.RunFrames(10, 100), 1);
    EXPECT_FALSE(app.IsMainWindowOpen());
    EXPECT_TRUE(dlg.Ticks().empty());
    EXPECT_EQ(app.Run(), 0);  // returns at once and cleans up
    EXPECT_EQ(app.GetGameFrameDlg(), nullptr);
    EXPECT_EQ(CChatWiew::GetInstance(), nullptr);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    // The peer outlives the application's clean-up, so it must not be left pointing at a channel
    // that went away with the dialog.
    EXPECT_EQ(peer.GetChannel(), nullptr);
}

}  // namespace
