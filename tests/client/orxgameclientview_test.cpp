// The play view's state, bag, flights, per-frame logic, freezes and
// animation sink.
#include "client/orxgameclientview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/framework/orxhgeanimation.h"
#include "tests/client/clientview_testutil.h"

namespace {

using clienttest::BagOf;
using clienttest::ClientViewTest;
using clienttest::Fly;
using clienttest::SentMessage;

constexpr BYTE N = VALUE_NONE;

TEST(ClientViewInitTest, ValuesAfterConstruction) {
    CORXGameClientView v;
    EXPECT_EQ(v.m_btStart, nullptr);
    for (auto& copies : v.m_btItem) {
        for (ORXHgeButton* p : copies)
            EXPECT_EQ(p, nullptr);
    }
    EXPECT_EQ(v.m_pMeFaceImg, nullptr);
    EXPECT_EQ(v.m_pImgBack, nullptr);
    EXPECT_EQ(v.m_pFontPanel, nullptr);
    EXPECT_EQ(v.m_pFontTip, nullptr);
    EXPECT_EQ(v.m_pAniStart, nullptr);
    EXPECT_EQ(v.m_pAniFlyRed, nullptr);
    EXPECT_EQ(v.m_byTipItem, N);
    EXPECT_EQ(v.m_nTipIndex, 0);
    EXPECT_EQ(v.m_byTipCounter, N);
    EXPECT_EQ(v.m_ptItemTip, CPoint(500, 672));
    EXPECT_TRUE(v.m_strText.IsEmpty());
    EXPECT_EQ(v.m_bySelectItem, N);
    EXPECT_EQ(v.m_bySelectSlot, N);
    EXPECT_EQ(std::vector<BYTE>(v.m_byBag, v.m_byBag + 10), BagOf({}));
    EXPECT_FALSE(v.m_bStartAnim);
    EXPECT_EQ(v.m_byItemErase, N);
    EXPECT_TRUE(v.m_FlyArray.IsEmpty());
    EXPECT_FALSE(v.m_bLButtonDown);
    EXPECT_EQ(v.m_ptPanel[0], CPoint(25, 26));
    EXPECT_EQ(v.m_ptPanel[1], CPoint(213, 26));
    EXPECT_EQ(v.m_ptPanel[2], CPoint(25, 305));
    EXPECT_EQ(v.m_ptPanel[3], CPoint(213, 305));
    EXPECT_EQ(v.m_ptMePanel, CPoint(5, 570));
    EXPECT_EQ(v.m_ptBag, CPoint(480, 570));
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(v.m_byFrozen[c], 0);
        EXPECT_EQ(v.m_byUserPresent[c], 0);
        EXPECT_EQ(v.m_ChessBroad.IsBoardPresent(static_cast<WORD>(c)), 0);
        EXPECT_EQ(v.m_lProgress[c], 0);
        EXPECT_EQ(v.m_nLevel[c], 1);
        EXPECT_EQ(v.m_lScore[c], 0);
    }
    EXPECT_EQ(v.GetMeViewID(), MY_VIEW_CHAIR);
    // Panel index and view chair map onto each other both ways.
    const WORD panels[4] = {2, 3, 0, 1};
    for (WORD c = 0; c < 4; ++c) {
        EXPECT_EQ(v.SwitchViewIndex(c), panels[c]);
        EXPECT_EQ(v.SwitchViewIndex(v.SwitchViewIndex(c)), c);
    }
    // Keys come through the engine's poll only: a focused view would see
    // each number key twice.
    EXPECT_FALSE(v.isFocusable());
    EXPECT_TRUE(v.IsObjectValid());
}

TEST(ClientViewInitTest, LevelsFollowTheScoreBounds) {
    struct Case {
        std::int32_t score;
        int level;
    };
    const Case cases[] = {
        {std::numeric_limits<std::int32_t>::min(), 1},
        {-1, 1},
        {0, 1},
        {49, 1},
        {50, 2},
        {899, 6},
        {900, 7},
        {179999, 16},
        {180000, 17},
        {449999, 18},
        {450000, 19},
        {5999999, 19},  // the bound of level 19 is six million
        {6000000, 20},
        {std::numeric_limits<std::int32_t>::max(), 20},
    };
    CORXGameClientView v;
    for (const Case& c : cases) {
        v.SetUserScore(1, c.score);
        EXPECT_EQ(v.m_nLevel[1], c.level) << c.score;
        EXPECT_EQ(v.m_lScore[1], c.score);
    }
    EXPECT_EQ(v.m_nLevel[0], 1);
    v.SetUserProgress(3, 7000);  // unclamped
    EXPECT_EQ(v.m_lProgress[3], 7000);
}

TEST(ClientViewInitTest, MessageTipCounterIsByteArithmetic) {
    struct Case {
        BYTE frames;
        int tip;
        BYTE counter;
    };
    const Case cases[] = {{90, 0, 163}, {50, 3, 203}, {0, 3, 253}, {253, 1, 0}, {255, 2, 254}};
    CORXGameClientView v;
    for (const Case& c : cases) {
        v.ShowMessageTip(c.frames, c.tip);
        EXPECT_EQ(v.m_byTipCounter, c.counter) << int(c.frames);
        EXPECT_EQ(v.m_nTipIndex, c.tip);
    }
}

// --- Bag ---

TEST_F(ClientViewTest, InsertAndRemoveKeepTheBagsLimits) {
    struct Case {
        const char* name;
        std::vector<BYTE> before;
        bool insert;  // else remove
        BYTE position;
        BYTE item;
        std::vector<BYTE> after;
    };
    const Case cases[] = {
        {"insert in the middle", BagOf({1, 2, 3}), true, 1, 9, BagOf({1, 9, 2, 3})},
        {"insert at the end of the items", BagOf({1}), true, 1, 4, BagOf({1, 4})},
        {"slot 9 taken",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         true,
         0,
         5,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"three copies already", BagOf({4, 1, 4, 4}), true, 0, 4, BagOf({4, 1, 4, 4})},
        {"two copies take a third", BagOf({4, 4}), true, 2, 4, BagOf({4, 4, 4})},
        {"position 10 does nothing", BagOf({1, 2}), true, 10, 3, BagOf({1, 2})},
        {"position none does nothing", BagOf({1, 2}), true, N, 3, BagOf({1, 2})},
        {"remove from the front", BagOf({1, 2, 3}), false, 0, 0, BagOf({2, 3})},
        {"remove slot 9",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         false,
         9,
         0,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, N}},
        {"remove past the end empties slot 9",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         false,
         N,
         0,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, N}},
    };
    for (const Case& c : cases) {
        std::memcpy(view.m_byBag, c.before.data(), BAG_SLOTS);
        if (c.insert)
            view.InsertBagItem(c.position, c.item);
        else
            view.RemoveBagItem(c.position);
        EXPECT_EQ(Bag(), c.after) << c.name;
    }
}

TEST_F(ClientViewTest, SetBagItemsShowsEachItemOnItsCopysButtonAtItsSlot) {
    // Four copies of item 3: the fourth goes and the next item moves up.
    SetBag({3, 6, 3, 3, 3, 9, 6, 2});
    EXPECT_EQ(Bag(), BagOf({3, 6, 3, 3, 9, 6, 2}));
    struct Shown {
        int item;
        int copy;
        int x;
        int y;
    };
    const Shown shown[] = {{3, 0, 507, 583}, {6, 0, 552, 583}, {3, 1, 597, 583}, {3, 2, 642, 583},
                           {9, 0, 687, 583}, {6, 1, 507, 626}, {2, 0, 552, 626}};
    int nVisible = 0;
    for (auto& copies : view.m_btItem) {
        for (ORXHgeButton* p : copies)
            nVisible += p->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(nVisible, 7);
    for (const Shown& s : shown) {
        ORXHgeButton* p = view.m_btItem[s.item][s.copy];
        EXPECT_TRUE(p->isVisible()) << s.item << "/" << s.copy;
        EXPECT_EQ(p->getX(), s.x) << s.item << "/" << s.copy;
        EXPECT_EQ(p->getY(), s.y) << s.item << "/" << s.copy;
    }

    // Slot 7 stands at (597, 626); a gap hides everything after it.
    SetBag({0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(view.m_btItem[7][0]->getX(), 597);
    EXPECT_EQ(view.m_btItem[7][0]->getY(), 626);
    const BYTE gap[BAG_SLOTS] = {5, 8, N, 1, 2, N, N, N, N, N};
    view.SetBagItems(gap);
    EXPECT_TRUE(view.m_btItem[8][0]->isVisible());
    EXPECT_FALSE(view.m_btItem[1][0]->isVisible());
    EXPECT_FALSE(view.m_btItem[7][0]->isVisible());

    // The bag itself may be passed.
    view.RemoveBagItem(0);
    view.SetBagItems(view.m_byBag);
    EXPECT_EQ(view.m_btItem[8][0]->getX(), 507);
    EXPECT_FALSE(view.m_btItem[5][0]->isVisible());
}

TEST_F(ClientViewTest, AnItemOfTenOrMoreEndsTheBag) {
    const BYTE bad[BAG_SLOTS] = {4, 10, 2, N, N, N, N, N, N, N};
    view.SetBagItems(bad);
    EXPECT_EQ(win::AssertionCount(), 1);
    // Nothing shows it or what follows, and nothing can take or throw it.
    EXPECT_EQ(Bag(), BagOf({4}));
    EXPECT_TRUE(view.m_btItem[4][0]->isVisible());
    EXPECT_FALSE(view.m_btItem[2][0]->isVisible());
}

TEST_F(ClientViewTest, ClearAndMergeBag) {
    SetBag({1, 2, 3});
    view.ClearBagItems();
    EXPECT_EQ(Bag(), BagOf({}));
    for (auto& copies : view.m_btItem) {
        for (ORXHgeButton* p : copies)
            EXPECT_FALSE(p->isVisible());
    }

    // Each item goes to the front, under the limits; the buttons stay.
    SetBag({5, 5, 1});
    BYTE list[BAG_SLOTS] = {2, 5, 5, 7, N, 9, N, N, N, N};
    view.MergeBagItems(list);
    EXPECT_EQ(Bag(), BagOf({7, 5, 2, 5, 5, 1}));  // a fourth 5 is refused; 9 is past the end
    EXPECT_EQ(std::vector<BYTE>(list, list + BAG_SLOTS), Bag());
    EXPECT_FALSE(view.m_btItem[7][0]->isVisible());
}

TEST_F(ClientViewTest, ResetViewClearsTheGameAndKeepsScoresAndTheWaitFlag) {
    SetPresent({0, 2});
    view.m_byFrozen[1] = 1;
    view.m_FlyArray.Add(Fly(1, N, 4, 0, 2));
    SetBag({1, 2, 3});
    view.m_bySelectItem = 4;
    view.m_bySelectSlot = 3;
    view.m_byItemErase = 0;
    view.m_byTipItem = 2;
    view.m_lProgress[2] = 1200;
    view.m_bLButtonDown = true;
    view.m_ChessBroad.SetOperateEnable(true);
    view.m_ChessBroad.m_byChess[2][5] = 4;
    view.ShowMessageTip(50, 3);
    view.SetUserScore(2, 700);
    view.SetWaitStart(false);
    view.m_bStartAnim = true;

    view.ResetView();

    for (WORD c = 0; c < 4; ++c) {
        EXPECT_EQ(view.m_byUserPresent[c], 0);
        EXPECT_EQ(view.m_ChessBroad.IsBoardPresent(c), 0);
        EXPECT_EQ(view.m_byFrozen[c], 0);
        EXPECT_EQ(view.m_lProgress[c], 0);
    }
    EXPECT_TRUE(view.m_FlyArray.IsEmpty());
    EXPECT_EQ(view.m_bySelectItem, N);
    // The slot goes with the item, or the next game's own erases would take
    // it out of every bag shown.
    EXPECT_EQ(view.m_bySelectSlot, N);
    EXPECT_EQ(view.m_byItemErase, N);
    EXPECT_EQ(view.m_byTipItem, N);
    EXPECT_EQ(Bag(), BagOf({}));
    EXPECT_FALSE(view.m_btItem[1][0]->isVisible());
    EXPECT_FALSE(view.m_bLButtonDown);
    EXPECT_FALSE(view.m_ChessBroad.IsOperateEnable());
    EXPECT_EQ(view.m_ChessBroad.m_byChess[2][5], N);
    EXPECT_EQ(view.m_byTipCounter, N);
    // Left as they are.
    EXPECT_EQ(view.m_nTipIndex, 3);
    EXPECT_EQ(view.m_lScore[2], 700);
    EXPECT_EQ(view.m_nLevel[2], 6);
    EXPECT_FALSE(view.IsWaitStart());
    EXPECT_TRUE(view.m_bStartAnim);
}

// --- Flights ---

TEST_F(ClientViewTest, OneFlightPerThrowerMovesInAPass) {
    RemoveFlightsWhenReported();
    view.m_FlyArray.Add(Fly(0, N, 1, 0, 1));
    view.m_FlyArray.Add(Fly(3, N, 1, 0, 3));  // waits behind the first of thrower 0
    view.m_FlyArray.Add(Fly(4, N, 1, 1, 3));  // another thrower moves at once
    view.logic();
    EXPECT_EQ(Flights(),
              (std::vector<Flash_Fly>{Fly(0, N, 2, 0, 1), Fly(3, N, 1, 0, 3), Fly(4, N, 2, 1, 3)}));
    for (int pass = 2; pass <= 29; ++pass)
        view.logic();
    EXPECT_TRUE(wnd.seen.empty());
    EXPECT_EQ(view.m_FlyArray[0].byFrame, FLY_LAST_FRAME);

    // Landed after 29 passes, reported in the 30th; the record that moves
    // up into a reported index waits for the next pass.
    view.logic();
    EXPECT_EQ(wnd.seen, (std::vector<SentMessage>{{WM_FLY_FINISH, 0, 0}, {WM_FLY_FINISH, 1, 0}}));
    EXPECT_EQ(Flights(), (std::vector<Flash_Fly>{Fly(3, N, 1, 0, 3)}));
    view.logic();
    EXPECT_EQ(view.m_FlyArray[0].byFrame, 2);
}

TEST_F(ClientViewTest, AnOwnThrowIsReportedAtOnceBehindItsThrowersFlights) {
    RemoveFlightsWhenReported();
    view.m_FlyArray.Add(Fly(2, N, 5, 2, 0));
    view.m_FlyArray.Add(Fly(6, 4, 0, 2, 1));  // own throw from bag slot 4
    view.m_FlyArray.Add(Fly(1, N, 3, 0, 3));
    view.logic();
    EXPECT_EQ(wnd.seen, (std::vector<SentMessage>{{WM_FLY_FINISH, 1, 0}}));
    // The record that moved up into index 1 was not stepped.
    EXPECT_EQ(Flights(), (std::vector<Flash_Fly>{Fly(2, N, 6, 2, 0), Fly(1, N, 3, 0, 3)}));
    view.logic();
    EXPECT_EQ(Flights(), (std::vector<Flash_Fly>{Fly(2, N, 7, 2, 0), Fly(1, N, 4, 0, 3)}));
}

TEST_F(ClientViewTest, ALandingOnTheLocalPlayerWaitsUntilInputIsOn) {
    std::vector<bool> inputAtReport;
    wnd.onMessage = [&](const SentMessage& m) {
        if (m.message != WM_FLY_FINISH)
            return;
        inputAtReport.push_back(view.m_ChessBroad.IsOperateEnable());
        view.m_FlyArray.RemoveAt(static_cast<int>(m.wParam), 1);
    };
    view.m_FlyArray.Add(Fly(7, N, 29, 1, 2));
    view.m_FlyArray.Add(Fly(0, N, 1, 1, 0));  // same thrower: blocked behind it
    view.m_FlyArray.Add(Fly(3, N, 1, 3, 0));
    view.logic();
    view.logic();
    EXPECT_TRUE(wnd.seen.empty());
    EXPECT_EQ(Flights(), (std::vector<Flash_Fly>{Fly(7, N, 30, 1, 2), Fly(0, N, 1, 1, 0),
                                                 Fly(3, N, 3, 3, 0)}));

    view.m_ChessBroad.SetOperateEnable(true);
    view.logic();
    EXPECT_EQ(wnd.seen, (std::vector<SentMessage>{{WM_FLY_FINISH, 0, 0}}));
    // Input was switched off before the dialog heard of the landing.
    EXPECT_EQ(inputAtReport, (std::vector<bool>{false}));
    EXPECT_FALSE(view.m_ChessBroad.IsOperateEnable());
    EXPECT_EQ(Flights(), (std::vector<Flash_Fly>{Fly(0, N, 1, 1, 0), Fly(3, N, 4, 3, 0)}));
    view.logic();
    EXPECT_EQ(view.m_FlyArray[0].byFrame, 2);
}

TEST_F(ClientViewTest, TheThrowSoundPlaysOncePerOwnFlight) {
    RemoveFlightsWhenReported();
    view.m_FlyArray.Add(Fly(2, N, 1, 2, 0));  // the local player's flight
    view.m_FlyArray.Add(Fly(4, N, 1, 0, 3));  // another player's
    view.m_FlyArray.Add(Fly(5, 3, 0, 2, 1));  // own throw, reported at frame 0
    for (int pass = 0; pass < 40; ++pass)
        view.logic();
    const auto& sounds = CGlobalUnits::GetPlayedSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].strPath, "Kivora/Sounds/daoju.mp3");
    EXPECT_FALSE(sounds[0].bLoop);
    EXPECT_EQ(sounds[0].nVolume, 100);
    EXPECT_FALSE(sounds[0].bStream);
    EXPECT_FALSE(sounds[0].bGameSound);
    EXPECT_TRUE(view.m_FlyArray.IsEmpty());
}

// --- Per-frame logic ---

TEST_F(ClientViewTest, LogicReportsInOrderStartAnimationFlightsThenBoardSteps) {
    view.m_pAniStart->Play();
    view.m_bStartAnim = true;
    view.logic();
    EXPECT_TRUE(wnd.seen.empty());  // still playing
    EXPECT_TRUE(view.m_bStartAnim);

    view.m_pAniStart->Stop();
    view.m_FlyArray.Add(Fly(1, 0, 0, 2, 3));
    view.m_ChessBroad.m_bySwapStep = 10;
    RemoveFlightsWhenReported();
    view.logic();
    EXPECT_EQ(wnd.seen,
              (std::vector<SentMessage>{
                  {WM_START_ANIM_END, 0, 0}, {WM_FLY_FINISH, 0, 0}, {WM_SWAP_END, 0, 0}}));
    EXPECT_FALSE(view.m_bStartAnim);
    wnd.Clear();
    view.m_ChessBroad.m_bySwapStep = N;
    view.logic();
    EXPECT_TRUE(wnd.seen.empty());  // the end is reported once
}

TEST_F(ClientViewTest, TheMousePollCallsOnMouseMoveOnlyForAChangeWhileNotFrozen) {
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    struct Step {
        const char* name;
        bool over;
        float x;
        float y;
        BYTE frozen;
        std::vector<std::string> calls;
        float storedX;
    };
    const Step steps[] = {
        {"outside the window", false, 300, 400, 0, {}, 0},
        {"enters", true, 100, 200, 0, {"move 100,200"}, 100},
        {"stays still", true, 100, 200, 0, {}, 100},
        {"moves while frozen", true, 110, 200, 1, {}, 110},
        {"still after the freeze", true, 110, 200, 0, {}, 110},
        {"moves down only", true, 110, 201, 0, {"move 110,201"}, 110},
        {"NaN counts as a change", true, fNaN, 5, 0, {"move nan,5"}, fNaN},
        {"and again", true, fNaN, 5, 0, {"move nan,5"}, fNaN},
        {"leaves", false, 110, 201, 0, {}, 0},
        {"comes back to where it left", true, 110, 201, 0, {"move 110,201"}, 110},
    };
    for (const Step& s : steps) {
        m_pHge->Input_GetState().feedMouseMove(s.x, s.y);
        m_pHge->Input_GetState().feedMouseOver(s.over);
        view.m_byFrozen[MY_VIEW_CHAIR] = s.frozen;
        view.calls.clear();
        view.logic();
        EXPECT_EQ(view.calls, s.calls) << s.name;
        if (std::isnan(s.storedX)) {
            EXPECT_TRUE(std::isnan(view.m_fMouseX)) << s.name;
        } else {
            EXPECT_EQ(view.m_fMouseX, s.storedX) << s.name;
        }
        if (!s.over) {
            EXPECT_EQ(view.m_fMouseY, 0.0f) << s.name;
        }
    }
}

TEST_F(ClientViewTest, PolledKeysOf32OrMoreReachKeyDownThenKeyUp) {
    struct Case {
        int key;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {0, {}},
        {HGEK_ENTER, {}},
        {31, {}},
        {HGEK_SPACE, {"down 32", "up 32"}},
        {HGEK_NUMPAD3, {"down 99", "up 99"}},
        {255, {"down 255", "up 255"}},
    };
    for (const Case& c : cases) {
        view.calls.clear();
        LogicWithKey(c.key);
        EXPECT_EQ(view.calls, c.calls) << c.key;
    }
}

// --- Freezes ---

// The view reports the end of the local player's freeze; whether input
// comes back is the dialog's to decide.
TEST_F(ClientViewTest, AFreezeTimerEndsItsFreezeOnce) {
    view.m_byFrozen[MY_VIEW_CHAIR] = 1;
    view.SetTimer(TIMER_FREEZE + MY_VIEW_CHAIR, FREEZE_MILLISECONDS);
    win::ProgramClock::Advance(4999);
    ORXHgeWindow::FireDueTimers();
    EXPECT_EQ(view.m_byFrozen[MY_VIEW_CHAIR], 1);
    EXPECT_TRUE(wnd.seen.empty());
    win::ProgramClock::Advance(1);
    ORXHgeWindow::FireDueTimers();
    EXPECT_EQ(view.m_byFrozen[MY_VIEW_CHAIR], 0);
    EXPECT_EQ(wnd.seen, (std::vector<SentMessage>{{WM_FREEZE_END, 0, 0}}));
    EXPECT_FALSE(view.HasTimer(TIMER_FREEZE + MY_VIEW_CHAIR));
    EXPECT_FALSE(view.m_ChessBroad.IsOperateEnable());

    win::ProgramClock::Advance(10000);
    ORXHgeWindow::FireDueTimers();
    EXPECT_EQ(wnd.seen.size(), 1u);
}

TEST_F(ClientViewTest, FreezeTimerIds) {
    struct Case {
        UINT id;
        std::vector<BYTE> frozenAfter;
        bool bReported;
    };
    const Case cases[] = {
        {121, {0, 1, 1, 1}, false},  // another player's freeze: nothing to report
        {124, {1, 1, 1, 0}, false}, {123, {1, 1, 0, 1}, true},           {120, {1, 1, 1, 1}, false},
        {125, {1, 1, 1, 1}, false}, {TIMER_UPDATE, {1, 1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        std::memset(view.m_byFrozen, 1, sizeof(view.m_byFrozen));
        wnd.Clear();
        view.OnTimer(c.id);
        EXPECT_EQ(std::vector<BYTE>(view.m_byFrozen, view.m_byFrozen + 4), c.frozenAfter) << c.id;
        EXPECT_EQ(wnd.Of(WM_FREEZE_END).size(), c.bReported ? 1u : 0u) << c.id;
        EXPECT_FALSE(view.m_ChessBroad.IsOperateEnable()) << c.id;
    }
}

TEST_F(ClientViewTest, AFreezeLeftFromTheLastGameReportsNothing) {
    view.m_byFrozen[MY_VIEW_CHAIR] = 1;
    view.SetTimer(TIMER_FREEZE + MY_VIEW_CHAIR, FREEZE_MILLISECONDS);
    win::ProgramClock::Advance(2000);
    view.ResetView();  // the game ends; the next one starts with input off
    win::ProgramClock::Advance(3000);
    ORXHgeWindow::FireDueTimers();
    EXPECT_TRUE(wnd.Of(WM_FREEZE_END).empty());
    EXPECT_FALSE(view.m_ChessBroad.IsOperateEnable());
    EXPECT_FALSE(view.HasTimer(TIMER_FREEZE + MY_VIEW_CHAIR));
}

// --- Animation sink ---

TEST_F(ClientViewTest, TheSinkReportsTheWatchedEraseOnceWithThePlayingKinds) {
    CChessBroad& board = view.m_ChessBroad;
    // No erase under way: nothing.
    view.OnAnimationEvent(board.m_pAniKindErase[0], 1);
    EXPECT_TRUE(wnd.seen.empty());

    board.m_byEraseKind = 3;
    board.m_bEraseReported = false;
    board.m_pAniKindErase[3]->Play();
    board.m_pAniKindErase[5]->Play();
    view.OnAnimationEvent(board.m_pAniKindErase[5], 1);  // another kind
    view.OnAnimationEvent(board.m_pAniSelect, 1);
    EXPECT_TRUE(wnd.seen.empty());
    view.OnAnimationEvent(board.m_pAniKindErase[3], 4);
    EXPECT_EQ(wnd.seen, (std::vector<SentMessage>{{WM_ERASE_END, 0, (1 << 3) | (1 << 5)}}));
    EXPECT_TRUE(board.m_bEraseReported);
    view.OnAnimationEvent(board.m_pAniKindErase[3], 5);
    EXPECT_EQ(wnd.seen.size(), 1u);
}

TEST_F(ClientViewTest, EveryEndOfTheWatchedEraseOrTheExplosionEndsTheErase) {
    CChessBroad& board = view.m_ChessBroad;
    const auto startErase = [&] {
        board.m_byEraseKind = 3;
        board.m_byEraseStep = 0;
        std::memset(board.m_byEraseMask, 1, sizeof(board.m_byEraseMask));
        view.m_byItemErase = 0;
    };
    startErase();
    for (ORXHgeAnimation* other : {board.m_pAniKindErase[5], board.m_pAniKindFrame[3],
                                   board.m_pAniSelect, view.m_pAniStart, view.m_pAniFlyRed})
        view.OnAnimationEnd(other);
    EXPECT_TRUE(wnd.seen.empty());
    EXPECT_EQ(board.m_byEraseKind, 3);

    view.OnAnimationEnd(board.m_pAniKindErase[3]);
    EXPECT_EQ(wnd.seen, (std::vector<SentMessage>{{WM_ERASE_END, 0, 0}}));
    EXPECT_EQ(view.m_byItemErase, N);
    EXPECT_EQ(board.m_byEraseKind, N);
    EXPECT_EQ(board.m_byEraseStep, N);
    const BYTE zeros[64] = {};
    EXPECT_EQ(std::memcmp(board.m_byEraseMask, zeros, 64), 0);

    // The explosion ends an erase whatever the kind, and each end sends.
    view.OnAnimationEnd(board.m_pAniBoom);
    startErase();
    view.OnAnimationEnd(board.m_pAniBoom);
    EXPECT_EQ(wnd.Of(WM_ERASE_END).size(), 3u);
    EXPECT_EQ(board.m_byEraseKind, N);
    // With no erase kind, the erase animation's end is not watched.
    view.OnAnimationEnd(board.m_pAniKindErase[3]);
    EXPECT_EQ(wnd.seen.size(), 3u);
}

TEST_F(ClientViewTest, TheBoardsEraseAnimationsReportThroughTheView) {
    CChessBroad& board = view.m_ChessBroad;
    BYTE mask[64] = {};
    board.m_byChess[MY_VIEW_CHAIR][10] = 4;  // the first marked cell
    board.m_byChess[MY_VIEW_CHAIR][20] = 1;
    mask[10] = mask[20] = 1;
    board.StartErase(mask);
    board.m_pAniKindErase[4]->Play();
    board.m_pAniKindErase[1]->Play();
    for (int frame = 0; frame < 120 && wnd.Of(WM_ERASE_END).size() < 2; ++frame) {
        win::ProgramClock::Advance(16);
        ORXHgeAnimation::UpdateAll();
    }
    EXPECT_EQ(wnd.seen, (std::vector<SentMessage>{{WM_ERASE_END, 0, (1 << 4) | (1 << 1)},
                                                  {WM_ERASE_END, 0, 0}}));
    EXPECT_EQ(board.m_byEraseStep, N);
}

}  // namespace
