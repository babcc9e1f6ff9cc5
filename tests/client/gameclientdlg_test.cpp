// The game dialog as the framework sees it: the application's factory, the
// one-time set-up, the update timer and the small hooks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "client/gameclientapp.h"
#include "client/gameclientdlg.h"
#include "client/mychatview.h"
#include "platform/win/winapp.h"
#include "platform/win/wnd.h"
#include "tests/client/gameclient_testutil.h"

namespace {

using clienttest::GameClientTest;
using clienttest::kLeft;
using clienttest::kMe;
using clienttest::kRight;

// The title as the window holds it, in GBK.
const std::string kTitle =
    "\xE7\xE7\xE7\xE7\xD4\xBE\xD3\xCE\xCF\xB7  --  Ver\xA3\xBA"
    "6.5.1.0";

// Counts the update ticks that reach the dialog.
class CountingDlg : public CGameClientDlg {
public:
    bool OnEventUpdate() override {
        ++nUpdates;
        return CGameClientDlg::OnEventUpdate();
    }
    int nUpdates = 0;
};

TEST(GameClientDlgFrameTest, AFreshDialogHasNoChairNoBagNoSelectionAndNoBoard) {
    CGameClientDlg dlg;
    EXPECT_EQ(dlg.m_wMeChairID, CHAIR_NONE);
    for (WORD c = 0; c < GAME_PLAYERS; ++c) {
        EXPECT_EQ(dlg.m_wViewChairID[c], CHAIR_NONE);
        EXPECT_EQ(dlg.m_byUserPresent[c], 0);
    }
    EXPECT_EQ(clienttest::Bytes(dlg.m_byBag, BAG_SLOTS), std::vector<BYTE>(BAG_SLOTS, VALUE_NONE));
    EXPECT_EQ(clienttest::Bytes(dlg.m_byChess, BOARD_CELLS),
              std::vector<BYTE>(BOARD_CELLS, VALUE_NONE));
    EXPECT_EQ(clienttest::Bytes(dlg.m_byItems, BOARD_CELLS),
              std::vector<BYTE>(BOARD_CELLS, VALUE_NONE));
    EXPECT_EQ(dlg.m_ptFirstSelect, CPoint(VALUE_NONE, VALUE_NONE));
    EXPECT_EQ(dlg.m_ptSecondSelect, CPoint(VALUE_NONE, VALUE_NONE));
    EXPECT_FALSE(dlg.m_bLineFound || dlg.m_bEraseReady || dlg.m_bEraseArrived || dlg.m_bHintShown);
    // The framework drives the play view; the placeholder stands behind it.
    EXPECT_EQ(dlg.GetOrxGameView(), &dlg.m_GameClientView);
    EXPECT_EQ(dlg.GetGameFrameView(), &dlg.m_OldFrameView);
    EXPECT_TRUE(dlg.m_OldFrameView.IsDoubleBuffer());
    EXPECT_EQ(dlg.m_OldFrameView.GetColorBits(), 24u);
    EXPECT_EQ(dlg.GetFrameFlag(), 1);
    EXPECT_EQ(dlg.GetFrameDlgSizeType(), 1);
    EXPECT_TRUE(dlg.IsObjectValid());
    EXPECT_TRUE(dlg.m_OldFrameView.IsObjectValid());
}

TEST(GameClientDlgFrameTest, TheUpdateTimerTicksEvery100MillisecondsAndOtherIdsAreIgnored) {
    win::ProgramClock::Reset();
    CountingDlg dlg;
    ASSERT_TRUE(dlg.InitClientFrame());
    for (int i = 0; i < 10; ++i) {
        win::ProgramClock::Advance(50);
        win::FireDueTimers();
        EXPECT_EQ(dlg.nUpdates, i);
        win::ProgramClock::Advance(50);
        win::FireDueTimers();
        EXPECT_EQ(dlg.nUpdates, i + 1);
    }
    for (UINT nID : {TIMER_READY, TIMER_GAME_TIME, TIMER_BOARD_DROP, TIMER_FREEZE + 2})
        dlg.SendMessage(WM_TIMER, nID, 0);
    EXPECT_EQ(dlg.nUpdates, 10);
    // A game timer of that id runs the tick as well.
    EXPECT_TRUE(dlg.OnGameTimer(kMe, 3, TIMER_UPDATE));
    EXPECT_EQ(dlg.nUpdates, 11);
}

TEST(GameClientDlgFrameTest, TheApplicationRegistersIconOneHundredTwentyEight) {
    HICON hIcon = g_GameClientApp.LoadIcon(IDI_GAME_ICON);
    ASSERT_NE(hIcon, nullptr);
    EXPECT_EQ(win::IconImagePath(hIcon), "Kivora/Images/icon.png");
}

TEST_F(GameClientTest, TheApplicationMakesTheGameDialogWithTitleIconMusicAndChat) {
    Open();
    EXPECT_EQ(AfxGetApp(), &g_GameClientApp);
    EXPECT_EQ(AfxGetMainWnd(), pDlg);
    EXPECT_EQ(pDlg->GetWindowText().str(), kTitle);
    EXPECT_EQ(win::IconImagePath(pDlg->GetIcon(TRUE)), "Kivora/Images/icon.png");
    EXPECT_EQ(pDlg->GetIcon(FALSE), pDlg->GetIcon(TRUE));
    EXPECT_EQ(pDlg->GetBackMusicList(), "Kivora/config/backmusic.xml");
    auto* pChat = dynamic_cast<CMyChatView*>(g_GameClientApp.GetChatWiew());
    ASSERT_NE(pChat, nullptr);
    EXPECT_EQ(CChatWiew::GetInstance(), pChat);
    EXPECT_TRUE(pChat->IsChatUseAble());
    // The play view's resources are there: the framework called InitResource.
    EXPECT_NE(View().m_btStart, nullptr);
}

TEST_F(GameClientTest, LookOnIsAllowedOnlyWhenAskedAndTheFrameworkAllowsIt) {
    Open();
    struct Case {
        bool bAsked;
        bool bAllowed;
        bool bAnswer;
    };
    for (const Case& c : {Case{false, true, false}, Case{true, true, true},
                          Case{true, false, false}, Case{false, false, false}}) {
        pDlg->SetAllowLookon(c.bAllowed);
        EXPECT_EQ(pDlg->QueryAllowLookon(c.bAsked, 77, kLeft), c.bAnswer)
            << c.bAsked << " " << c.bAllowed;
    }
}

TEST_F(GameClientTest, ResettingTheGameDataKeepsTheChairsTheBoardsAndTheMasks) {
    Open();
    StartGame();
    pDlg->m_byBag[0] = ITEM_ADD1;
    pDlg->m_byUserPresent[kLeft] = 1;
    pDlg->m_ptFirstSelect = CPoint(1, 2);
    pDlg->m_ptSecondSelect = CPoint(2, 2);
    pDlg->m_bLineFound = pDlg->m_bEraseReady = pDlg->m_bEraseArrived = pDlg->m_bHintShown = true;
    pDlg->m_byServerErase[5] = 1;
    pDlg->m_byClientErase[6] = 1;
    const std::vector<BYTE> chess = clienttest::Bytes(pDlg->m_byChess, BOARD_CELLS);
    View().m_lProgress[0] = 300;

    pDlg->ResetGameData();

    EXPECT_EQ(clienttest::Bytes(pDlg->m_byBag, BAG_SLOTS),
              std::vector<BYTE>(BAG_SLOTS, VALUE_NONE));
    EXPECT_EQ(pDlg->m_byUserPresent[kLeft], 0);
    EXPECT_EQ(pDlg->m_ptFirstSelect, CPoint(VALUE_NONE, VALUE_NONE));
    EXPECT_EQ(pDlg->m_ptSecondSelect, CPoint(VALUE_NONE, VALUE_NONE));
    EXPECT_FALSE(pDlg->m_bLineFound || pDlg->m_bEraseReady || pDlg->m_bEraseArrived ||
                 pDlg->m_bHintShown);
    EXPECT_EQ(View().m_lProgress[0], 0);  // the view was reset too
    EXPECT_EQ(pDlg->m_wMeChairID, kMe);
    EXPECT_EQ(pDlg->m_wViewChairID[kRight], 0);
    EXPECT_EQ(clienttest::Bytes(pDlg->m_byChess, BOARD_CELLS), chess);
    EXPECT_EQ(pDlg->m_byServerErase[5], 1);
    EXPECT_EQ(pDlg->m_byClientErase[6], 1);
}

TEST_F(GameClientTest, AUserRecordSetsScoreAndLevelOnceTheChairsHaveViewChairs) {
    Open();
    // The seats came before any game: no view chair to show them on.
    for (WORD v = 0; v < GAME_PLAYERS; ++v)
        EXPECT_EQ(View().m_lScore[v], 0);

    StartGame();
    peer.GetChannel()->PostUserEnter(testframe::User(kRight, "right", 9000));
    Deliver();
    EXPECT_EQ(View().m_lScore[0], 9000);
    EXPECT_EQ(View().m_nLevel[0], 12);

    // A record of a chair outside the table changes nothing.
    const tagUserData stranger = testframe::User(7, "stranger", 5);
    pDlg->OnEventUserInfo(&stranger, 7, false);
    for (WORD v = 0; v < GAME_PLAYERS; ++v)
        EXPECT_NE(View().m_lScore[v], 5);
}

}  // namespace
