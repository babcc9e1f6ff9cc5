// The play flow through the game's own application at a scripted table:
// clicks by mouse input, the swap and its animation, the server's erase
// results on the update tick, the erase, the fall, cascades, new boards,
// hints and flights, all on the headless frame loop and the program clock.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "client/gameconst.h"
#include "client/windowmessages.h"
#include "platform/framework/orxhgeanimation.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/win/ctime.h"
#include "tests/client/boardreference.h"
#include "tests/client/frameshot.h"
#include "tests/client/gameclient_testutil.h"
#include "tests/platform/framework/draw_testutil.h"

namespace {

using clienttest::BagOf;
using clienttest::Board;
using clienttest::Bytes;
using clienttest::GameClientTest;
using clienttest::ItemEffect;
using clienttest::kEmpty;
using clienttest::kLeft;
using clienttest::kMe;
using clienttest::kRight;
using clienttest::LineBoard;
using clienttest::NoMoveBoard;
using clienttest::OneMoveBoard;

constexpr BYTE N = VALUE_NONE;
constexpr BYTE kMeView = MY_VIEW_CHAIR;
constexpr BYTE kRightView = 0;
constexpr BYTE kLeftView = 1;
constexpr BYTE kEmptyView = 3;
const CPoint kNoCell(N, N);

const std::string kSelect = "Kivora//Sounds//select.wav";
const std::string kErase = "Kivora//Sounds//xiaochu.mp3";
const std::string kItemErase = "Kivora//Sounds//zhandan.mp3";

// On OneMoveBoard, (2, 0) and (3, 0) swapped make the line of kind 0 in
// row 0, columns 0 to 2.
const CPoint kLineA(2, 0);
const CPoint kLineB(3, 0);
const std::vector<int> kLineCells = {0, 1, 2};

std::vector<BYTE> MaskOf(const std::vector<int>& cells) {
    std::vector<BYTE> mask(BOARD_CELLS, 0);
    for (int i : cells)
        mask[i] = 1;
    return mask;
}

// A line-free board with a move on it: the player can go on.
Board MovableBoard(unsigned uSeed) {
    std::mt19937 rng(uSeed);
    CMatchRules rules;
    for (;;) {
        const Board b = boardref::RandomLineFreeBoard(rng);
        CPoint start(0, 0), partner(0, 0);
        if (rules.SearchHint(b.data(), start, partner))
            return b;
    }
}

// The local player's erase result: the erased cells, the board after the
// refill (one bomb item at cell 9) and the new bag.
CMD_S_ERASE_RESULT MyResult(const std::vector<int>& erased, const Board& refill,
                            std::int32_t lProgress = 1800,
                            std::initializer_list<BYTE> bag = {ITEM_ADD5, ITEM_HINT}) {
    CMD_S_ERASE_RESULT r{};
    r.byChairID = static_cast<BYTE>(kMe);
    r.lProgress = lProgress;
    std::memcpy(r.byBag, BagOf(bag).data(), BAG_SLOTS);
    std::memcpy(r.byErase, MaskOf(erased).data(), BOARD_CELLS);
    for (int i = 0; i < BOARD_CELLS; ++i)
        r.byPacked[i] = static_cast<BYTE>(PACKED_NO_ITEM << 4 | refill[i]);
    r.byPacked[9] = static_cast<BYTE>(ITEM_BOMB << 4 | refill[9]);
    return r;
}

CMD_C_SWAP SwapRecord(const CPoint& ptFirst, const CPoint& ptSecond) {
    CMD_C_SWAP r;
    std::memset(static_cast<void*>(&r), 0, sizeof(r));
    r.byChairID = static_cast<BYTE>(kMe);
    r.ptFirst = ptFirst;
    r.ptSecond = ptSecond;
    return r;
}

CMD_C_USE_ITEM UseItemRecord(BYTE byItem, BYTE byBagSlot, WORD wTarget) {
    return CMD_C_USE_ITEM{byItem, byBagSlot, static_cast<BYTE>(kMe), static_cast<BYTE>(wTarget)};
}

CMD_S_NEW_MAP NewMap(const Board& board) {
    CMD_S_NEW_MAP r{};
    r.wChairID = kMe;
    std::memcpy(r.byChess, board.data(), BOARD_CELLS);
    std::memset(r.byItems, VALUE_NONE, BOARD_CELLS);
    return r;
}

class PlayFlowTest : public GameClientTest {
protected:
    // A game under way: the boards have dropped in, the start animation has
    // ended, the local input is on.
    // A run of its own when one was open already.
    void Playing(const Board& board = OneMoveBoard()) {
        if (pDlg != nullptr)
            Reopen();
        else
            Open();
        StartGame(board);
        ASSERT_TRUE(RunUntil([&] { return !View().m_bStartAnim && !Falling(); }));
        ASSERT_TRUE(Broad().IsOperateEnable());
        CGlobalUnits::ClearPlayedSounds();
    }

    // One turn of the frame loop with one logic step.
    void Turn() { g_GameClientApp.RunFrames(1, 17); }
    // Turns until the condition holds, at most nTurns; whether it came.
    bool RunUntil(const std::function<bool()>& done, int nTurns = 300) {
        for (int i = 0; i < nTurns; ++i) {
            if (done())
                return true;
            Turn();
        }
        return done();
    }

    // A left press and release on a cell of the own board.
    void Click(int c, int r) {
        ORXInputDispatcher& input = g_GameClientApp.GetInputDispatcher();
        const int x = Broad().m_ptBigOrigin.x + c * 60 + 30;
        const int y = Broad().m_ptBigOrigin.y + r * 60 + 30;
        input.MouseButton(x, y, ORXInputDispatcher::BUTTON_LEFT, true);
        input.MouseButton(x, y, ORXInputDispatcher::BUTTON_LEFT, false);
    }
    void Click(const CPoint& pt) { Click(pt.x, pt.y); }

    // The swap of kLineA and kLineB, sent, shown up to its half step.
    void SwapWithLine() {
        peer.ExpectRecord(SUB_C_SWAP, SwapRecord(kLineA, kLineB));
        Click(kLineA);
        Click(kLineB);
        ASSERT_TRUE(RunUntil([&] { return pDlg->m_bEraseReady; }));
    }

    bool Falling() { return Broad().m_byFallStep[kMeView] != N; }
    bool Erasing() { return Broad().m_byEraseStep != N; }
    std::vector<BYTE> Shown() { return Bytes(Broad().m_byChess[kMeView], BOARD_CELLS); }
    static std::vector<BYTE> Cells(const Board& b) { return Bytes(b.data(), BOARD_CELLS); }
};

// --- The road of one swap ---

TEST_F(PlayFlowTest, OneSwapGoesFromTheClicksThroughTheServersResultToInputOnAgain) {
    Playing();
    const Board refill = MovableBoard(1);

    // The first click selects, with its sound.
    Click(kLineA);
    EXPECT_EQ(pDlg->m_ptFirstSelect, kLineA);
    EXPECT_EQ(Broad().m_ptFirstSelect, kLineA);
    EXPECT_TRUE(Broad().m_pAniSelect->IsPlaying());
    EXPECT_EQ(GameSounds(), std::vector<std::string>{kSelect});

    // The neighbour swaps both copies of the board, finds the line and sends it.
    peer.ExpectRecord(SUB_C_SWAP, SwapRecord(kLineA, kLineB));
    Click(kLineB);
    EXPECT_EQ(GameSounds(), (std::vector<std::string>{kSelect, kSelect}));
    EXPECT_EQ(pDlg->m_ptSecondSelect, kLineB);
    EXPECT_EQ(Broad().m_ptSecondSelect, kLineB);
    EXPECT_TRUE(pDlg->m_bLineFound);
    EXPECT_EQ(Bytes(pDlg->m_byClientErase, BOARD_CELLS), MaskOf(kLineCells));
    EXPECT_EQ(Broad().m_byChess[kMeView][2], 0);
    EXPECT_EQ(Broad().m_byChess[kMeView][3], 5);
    EXPECT_EQ(pDlg->m_byChess[2], 0);
    EXPECT_EQ(pDlg->m_byChess[3], 5);
    EXPECT_EQ(Broad().m_bySwapStep, 0);
    EXPECT_FALSE(Broad().IsOperateEnable());
    Deliver();
    EXPECT_EQ(peer.GetPendingExpectations(), 0u);

    // Step 12: the result is awaited, input stays off, the marks stay.
    ASSERT_TRUE(RunUntil([&] { return Broad().m_bySwapStep == N; }, 10));
    EXPECT_TRUE(pDlg->m_bEraseReady);
    EXPECT_EQ(pDlg->m_ptFirstSelect, kNoCell);
    EXPECT_EQ(pDlg->m_ptSecondSelect, kNoCell);
    EXPECT_EQ(Broad().m_ptFirstSelect, kLineA);
    EXPECT_FALSE(Broad().IsOperateEnable());

    // The result; the next tick starts the erase with the server's mask.
    Post(SUB_S_ERASE_RESULT, MyResult(kLineCells, refill, 1800, {ITEM_ADD5, ITEM_HINT}));
    ASSERT_TRUE(RunUntil([&] { return Erasing(); }, 7));
    EXPECT_FALSE(pDlg->m_bEraseReady || pDlg->m_bEraseArrived);
    EXPECT_EQ(Bytes(Broad().m_byEraseMask, BOARD_CELLS), MaskOf(kLineCells));
    EXPECT_EQ(Broad().m_byEraseKind, 0);
    EXPECT_EQ(Broad().m_ptFirstSelect, kNoCell);
    EXPECT_EQ(GameSounds().back(), kErase);
    EXPECT_EQ(View().m_lProgress[kMeView], 0);  // not shown before the erase ends

    // The erase animation of kind 0 plays its sound, ends, and the new
    // board falls in with its bag, items and progress.
    ASSERT_TRUE(RunUntil([&] { return !Erasing(); }, 60));
    EXPECT_EQ(GameSounds().back(), "Kivora//Sounds//anim//" + g_AnimalSounds[0]);
    EXPECT_TRUE(Falling());
    EXPECT_EQ(Shown(), Cells(refill));
    EXPECT_EQ(Broad().m_byItems[9], ITEM_BOMB);
    EXPECT_EQ(View().m_lProgress[kMeView], 1800);
    EXPECT_EQ(Bytes(View().m_byBag, BAG_SLOTS), BagOf({ITEM_ADD5, ITEM_HINT}));
    EXPECT_TRUE(View().m_btItem[ITEM_HINT][0]->isVisible());
    EXPECT_EQ(Broad().m_byFallRows[kMeView], 1);
    EXPECT_FALSE(pDlg->m_bLineFound);
    EXPECT_FALSE(Broad().IsOperateEnable());

    ASSERT_TRUE(RunUntil([&] { return !Falling(); }, 10));
    EXPECT_TRUE(Broad().IsOperateEnable());
    EXPECT_FALSE(pDlg->m_bEraseReady);
}

// --- Selections and the swap back ---

TEST_F(PlayFlowTest, ClicksSelectMoveOrIgnoreAsTheyLieToTheFirstSelection) {
    Playing();
    struct Case {
        CPoint cell;
        CPoint first;  // the dialog's first selection afterwards
        bool bSound;
    };
    // The same cell again changes nothing, silently; a cell that is no
    // neighbour becomes the first selection.
    for (const Case& c : {Case{{4, 4}, {4, 4}, true}, Case{{4, 4}, {4, 4}, false},
                          Case{{6, 6}, {6, 6}, true}, Case{{5, 5}, {5, 5}, true}}) {
        CGlobalUnits::ClearPlayedSounds();
        Click(c.cell);
        EXPECT_EQ(pDlg->m_ptFirstSelect, c.first);
        EXPECT_EQ(Broad().m_ptFirstSelect, c.first);
        EXPECT_EQ(GameSounds().size(), c.bSound ? 1u : 0u) << c.cell.x << "," << c.cell.y;
    }
    EXPECT_EQ(Broad().m_bySwapStep, N);
    EXPECT_TRUE(Broad().IsOperateEnable());
}

TEST_F(PlayFlowTest, ASwapWithoutALineIsShownSwappedBackAndLeavesNoSelectionBehind) {
    Playing();
    const std::vector<BYTE> before = Shown();
    const std::vector<BYTE> dialogBefore = Bytes(pDlg->m_byChess, BOARD_CELLS);
    const CPoint a(5, 3), b(6, 3);
    Click(a);
    Click(b);  // nothing goes to the server: the peer expects nothing
    EXPECT_FALSE(pDlg->m_bLineFound);
    EXPECT_EQ(Broad().m_bySwapStep, 0);
    EXPECT_EQ(Broad().m_byChess[kMeView][3 * 8 + 5], before[3 * 8 + 6]);
    EXPECT_FALSE(Broad().IsOperateEnable());

    // Six frames on, step 12: both copies are swapped back and the marks
    // change places for the way back.
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(Broad().m_bySwapStep, 12);
        Turn();
    }
    ASSERT_EQ(Broad().m_bySwapStep, 12);
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(Bytes(pDlg->m_byChess, BOARD_CELLS), dialogBefore);
    EXPECT_EQ(Broad().m_ptFirstSelect, b);
    EXPECT_EQ(Broad().m_ptSecondSelect, a);
    EXPECT_FALSE(Broad().m_pAniSelect->IsPlaying());
    EXPECT_FALSE(pDlg->m_bEraseReady);

    // Step 24: input back, and no selection on either side.
    for (int i = 0; i < 6; ++i)
        Turn();
    EXPECT_EQ(Broad().m_bySwapStep, N);
    EXPECT_TRUE(Broad().IsOperateEnable());
    EXPECT_EQ(pDlg->m_ptFirstSelect, kNoCell);
    EXPECT_EQ(pDlg->m_ptSecondSelect, kNoCell);
    EXPECT_EQ(Broad().m_ptFirstSelect, kNoCell);
    EXPECT_EQ(Broad().m_ptSecondSelect, kNoCell);

    // A click then selects one cell only, and the adjacent click after it
    // swaps the two cells clicked.
    const CPoint c(1, 5), d(2, 5);
    Click(c);
    EXPECT_EQ(Broad().m_ptFirstSelect, c);
    EXPECT_EQ(Broad().m_ptSecondSelect, kNoCell);
    Turn();
    EXPECT_EQ(Broad().m_ptFirstSelect, c);
    Click(d);
    EXPECT_EQ(Broad().m_ptFirstSelect, c);
    EXPECT_EQ(Broad().m_ptSecondSelect, d);
    EXPECT_EQ(Broad().m_byChess[kMeView][5 * 8 + 1], before[5 * 8 + 2]);
    ASSERT_TRUE(RunUntil([&] { return Broad().m_bySwapStep == N; }, 20));
    EXPECT_EQ(Shown(), before);
    EXPECT_TRUE(Broad().IsOperateEnable());
}

TEST_F(PlayFlowTest, AResultArrivingBeforeTheHalfStepWaitsForIt) {
    Playing();
    const Board refill = MovableBoard(2);
    // The server answers at once: the result is there at swap step 2.
    // The other way round this time: the line runs through the second cell.
    peer.ExpectRecord(SUB_C_SWAP, SwapRecord(kLineB, kLineA), [&](CGameChannel& channel) {
        channel.PostGameMessage(SUB_S_ERASE_RESULT, MyResult(kLineCells, refill));
    });
    Click(kLineB);
    Click(kLineA);
    int nTurns = 0;
    while (!pDlg->m_bEraseReady && nTurns < 20) {
        EXPECT_FALSE(Erasing()) << "turn " << nTurns;
        EXPECT_EQ(Shown()[2], 0);  // the swapped board, not the refill
        Turn();
        ++nTurns;
    }
    ASSERT_TRUE(pDlg->m_bEraseReady);
    EXPECT_TRUE(pDlg->m_bEraseArrived);
    EXPECT_EQ(Broad().m_bySwapStep, N);
    EXPECT_FALSE(Erasing());
    // The first tick after the half step shows it.
    EXPECT_TRUE(RunUntil([&] { return Erasing(); }, 7));
    EXPECT_EQ(Bytes(Broad().m_byEraseMask, BOARD_CELLS), MaskOf(kLineCells));
}

// --- Waiting for the server ---

TEST_F(PlayFlowTest, TheSlowNetworkTipComesUpAfterTwentyFiveTicksStaysAndGoesWithTheResult) {
    Playing();
    SwapWithLine();
    // One turn per tick from here, each drawing one frame.
    const auto Tick = [] { g_GameClientApp.RunFrames(1, 100); };
    for (int i = 0; i < 25; ++i) {
        Tick();
        EXPECT_EQ(View().m_byTipCounter, 254) << "tick " << i;
    }
    Tick();
    EXPECT_EQ(View().m_nTipIndex, 3);
    EXPECT_EQ(View().m_byTipCounter, 253 - 50 + 1);
    // It is shown again before it runs out, as long as the wait lasts.
    for (int i = 0; i < 150; ++i) {
        Tick();
        ASSERT_LT(View().m_byTipCounter, 253) << "tick " << i;
    }
    EXPECT_FALSE(Erasing());
    // From its last nine frames on, that is.
    View().m_byTipCounter = 243;
    Tick();
    EXPECT_EQ(View().m_byTipCounter, 244);
    Tick();
    EXPECT_EQ(View().m_byTipCounter, 253 - 50 + 1);

    Post(SUB_S_ERASE_RESULT, MyResult(kLineCells, MovableBoard(3)));
    Tick();
    EXPECT_TRUE(Erasing());
    EXPECT_GE(View().m_byTipCounter, 253);
}

TEST_F(PlayFlowTest, AMaskMismatchIsDumpedTippedAndTheWholeBoardRefilled) {
    win::FixCurrentTime(CTime(2026, 4, 7, 9, 30, 0));
    Playing();
    SwapWithLine();
    const Board refill = MovableBoard(4);
    // The server erased a fourth cell.
    Post(SUB_S_ERASE_RESULT, MyResult({0, 1, 2, 11}, refill));
    ASSERT_TRUE(RunUntil([&] { return Erasing(); }, 7));
    win::ReleaseCurrentTime();

    std::ifstream log("LOG/KVRLog/KVRClient 20260407.log", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], " ========================CGameClientDlg::OnEventUpdate");
    EXPECT_EQ(lines[2], "\xA1\xBEServer\xA1\xBF|0 | 0 | 0 | 1 | 0 | 0 | 0 | 0 | ");
    EXPECT_EQ(lines[10],
              "\xA1\xBE"
              "Client\xA1\xBF|1 | 1 | 1 | 0 | 0 | 0 | 0 | 0 | ");

    EXPECT_EQ(View().m_nTipIndex, 0);
    EXPECT_LT(View().m_byTipCounter, 253);
    EXPECT_GE(View().m_byTipCounter, 253 - 80);
    EXPECT_EQ(Bytes(pDlg->m_byServerErase, BOARD_CELLS), std::vector<BYTE>(BOARD_CELLS, 1));
    EXPECT_EQ(Bytes(pDlg->m_byClientErase, BOARD_CELLS), std::vector<BYTE>(BOARD_CELLS, 1));
    EXPECT_EQ(Bytes(Broad().m_byEraseMask, BOARD_CELLS), std::vector<BYTE>(BOARD_CELLS, 1));

    // Every cell falls in from the server's board; nothing goes back.
    ASSERT_TRUE(RunUntil([&] { return !Erasing(); }, 60));
    EXPECT_EQ(Shown(), Cells(refill));
    EXPECT_EQ(Broad().m_byFallRows[kMeView], 8);
    ASSERT_TRUE(RunUntil([&] { return !Falling(); }, 20));
    EXPECT_TRUE(Broad().IsOperateEnable());
}

// --- After the fall ---

TEST_F(PlayFlowTest, ARefillWithALineIsReportedAndItsResultShownLikeASwaps) {
    Playing();
    SwapWithLine();
    // The refill holds kind 4 in row 0, columns 0 to 2.
    CMD_C_FALL_ERASE report{static_cast<BYTE>(kMe)};
    peer.ExpectRecord(SUB_C_FALL_ERASE, report);
    Post(SUB_S_ERASE_RESULT, MyResult(kLineCells, LineBoard()));
    ASSERT_TRUE(RunUntil([&] { return Erasing(); }, 7));
    ASSERT_TRUE(RunUntil([&] { return !Erasing(); }, 60));
    EXPECT_TRUE(pDlg->m_bLineFound);
    EXPECT_EQ(Bytes(pDlg->m_byClientErase, BOARD_CELLS), MaskOf(kLineCells));
    ASSERT_TRUE(RunUntil([&] { return !Falling(); }, 10));
    Deliver();
    EXPECT_EQ(peer.GetPendingExpectations(), 0u);
    // Input stays off; the cascade's result is awaited.
    EXPECT_FALSE(Broad().IsOperateEnable());
    EXPECT_TRUE(pDlg->m_bEraseReady);

    const Board refill = MovableBoard(5);
    Post(SUB_S_ERASE_RESULT, MyResult(kLineCells, refill, 2400));
    ASSERT_TRUE(RunUntil([&] { return Erasing(); }, 7));
    ASSERT_TRUE(RunUntil([&] { return !Erasing() && !Falling(); }, 80));
    EXPECT_EQ(Shown(), Cells(refill));
    EXPECT_EQ(View().m_lProgress[kMeView], 2400);
    EXPECT_TRUE(Broad().IsOperateEnable());
}

TEST_F(PlayFlowTest, ARefillWithoutAMoveAsksForANewBoardOnceWhichIsShownWhole) {
    Playing();
    SwapWithLine();
    Post(SUB_S_ERASE_RESULT, MyResult(kLineCells, NoMoveBoard()));
    peer.Expect(SUB_C_NO_MOVE, std::vector<BYTE>{});
    ASSERT_TRUE(RunUntil([&] { return Erasing(); }, 7));
    ASSERT_TRUE(RunUntil([&] { return !Erasing() && !Falling(); }, 80));
    for (int i = 0; i < 30; ++i)
        Turn();
    EXPECT_EQ(peer.GetReceived().size(), 2u);  // the swap and one request
    EXPECT_FALSE(Broad().IsOperateEnable());
    EXPECT_FALSE(pDlg->m_bEraseReady);

    const Board fresh = MovableBoard(6);
    Post(SUB_S_NEW_MAP, NewMap(fresh));
    ASSERT_TRUE(RunUntil([&] { return Erasing(); }, 7));
    EXPECT_EQ(Bytes(Broad().m_byEraseMask, BOARD_CELLS), std::vector<BYTE>(BOARD_CELLS, 1));
    ASSERT_TRUE(RunUntil([&] { return !Erasing() && !Falling(); }, 80));
    EXPECT_EQ(Shown(), Cells(fresh));
    EXPECT_TRUE(Broad().IsOperateEnable());
}

TEST_F(PlayFlowTest, TheEndOfAnotherBoardsFallChangesNothing) {
    Playing();
    Broad().SetOperateEnable(false);
    pDlg->m_bLineFound = true;
    for (BYTE v : {kRightView, kLeftView, kEmptyView})
        pDlg->SendMessage(WM_FALL_END, 0, v);
    EXPECT_FALSE(Broad().IsOperateEnable());
    EXPECT_FALSE(pDlg->m_bEraseReady);
}

TEST_F(PlayFlowTest, OtherPlayersItemsAndNewBoardsLeaveTheInputOffWhileTheLocalBoardIsBusy) {
    Playing();
    // What switches the local input on from outside the flow: a progress
    // item on anyone, and another player's new board.
    const auto Nudge = [&](const char* pszWhen, bool bNewMap = false) {
        SCOPED_TRACE(pszWhen);
        Post(SUB_S_ITEM_EFFECT, ItemEffect(kLeft, ITEM_SUB2));
        EXPECT_FALSE(Broad().IsOperateEnable());
        if (bNewMap) {
            CMD_S_NEW_MAP theirs = NewMap(NoMoveBoard());
            theirs.wChairID = kRight;
            Post(SUB_S_NEW_MAP, theirs);
            EXPECT_FALSE(Broad().IsOperateEnable());
        }
    };
    peer.ExpectRecord(SUB_C_SWAP, SwapRecord(kLineA, kLineB));
    Click(kLineA);
    Click(kLineB);
    Nudge("swapping");
    ASSERT_TRUE(RunUntil([&] { return pDlg->m_bEraseReady; }, 10));
    Nudge("waiting for the result");
    Post(SUB_S_ERASE_RESULT, MyResult(kLineCells, MovableBoard(11)));
    ASSERT_TRUE(RunUntil([&] { return Erasing(); }, 7));
    Nudge("erasing", true);
    ASSERT_TRUE(RunUntil([&] { return !Erasing(); }, 60));
    ASSERT_TRUE(Falling());
    Nudge("falling", true);
    ASSERT_TRUE(RunUntil([&] { return !Falling(); }, 10));
    EXPECT_TRUE(Broad().IsOperateEnable());

    // At rest they switch it on, as before.
    Broad().SetOperateEnable(false);
    Post(SUB_S_ITEM_EFFECT, ItemEffect(kLeft, ITEM_SUB2));
    EXPECT_TRUE(Broad().IsOperateEnable());
}

// Every way the local input would come on, met in a state that must keep
// it off, and the event that ends that wait and gives it back. The scripted
// table fails the test for any message the client sends that is not listed
// (a swap on a board that should be shut, a second request for a new board).
TEST_F(PlayFlowTest, InputComesOnOnlyWhenNothingIsAwaitedAndComesBackWhenTheWaitEnds) {
    const auto TheirNewMap = [&] {
        CMD_S_NEW_MAP theirs = NewMap(NoMoveBoard());
        theirs.wChairID = kRight;
        Post(SUB_S_NEW_MAP, theirs);
    };
    const auto ProgressItem = [&] { Post(SUB_S_ITEM_EFFECT, ItemEffect(kLeft, ITEM_SUB2)); };
    const auto Hint = [&] { Post(SUB_S_ITEM_EFFECT, ItemEffect(kMe, ITEM_HINT)); };
    // A freeze on the local player that no landing of its own asked for.
    const auto Freeze = [&] { Post(SUB_S_ITEM_EFFECT, ItemEffect(kMe, ITEM_FREEZE)); };
    const auto FreezeRunsOut = [&] {
        ASSERT_TRUE(RunUntil([&] { return View().m_byFrozen[kMeView] == 0; }, 400));
    };
    const auto Result = [&] { Post(SUB_S_ERASE_RESULT, MyResult(kLineCells, MovableBoard(12))); };
    const auto Nothing = [] {};
    // The swap's result leaves a board without a move: a new one is asked for.
    const auto AskForNewBoard = [&] {
        Playing();
        SwapWithLine();
        peer.Expect(SUB_C_NO_MOVE, std::vector<BYTE>{});
        Post(SUB_S_ERASE_RESULT, MyResult(kLineCells, NoMoveBoard()));
        ASSERT_TRUE(RunUntil([&] { return Erasing(); }, 7));
        ASSERT_TRUE(RunUntil([&] { return !Erasing() && !Falling(); }, 80));
        ASSERT_TRUE(pDlg->m_bNewMapAsked);
    };
    const auto NewBoardComes = [&] { Post(SUB_S_NEW_MAP, NewMap(MovableBoard(13))); };
    const auto LineSwapStarted = [&] {
        Playing();
        peer.ExpectRecord(SUB_C_SWAP, SwapRecord(kLineA, kLineB));
        Click(kLineA);
        Click(kLineB);
    };
    const auto EraseUnderWay = [&] {
        Playing();
        SwapWithLine();
        Result();
        ASSERT_TRUE(RunUntil([&] { return Erasing(); }, 7));
    };
    const auto FallUnderWay = [&] {
        EraseUnderWay();
        ASSERT_TRUE(RunUntil([&] { return Falling(); }, 60));
    };
    // Another player's bomb lands on the local player and is reported; its
    // erase and effect come later.
    const auto BombLanded = [&] {
        Playing();
        peer.ExpectRecord(SUB_C_USE_ITEM, UseItemRecord(ITEM_BOMB, N, kMe));
        Post(SUB_S_USE_ITEM,
             CMD_S_USE_ITEM{ITEM_BOMB, static_cast<BYTE>(kLeft), static_cast<BYTE>(kMe)});
        ASSERT_TRUE(RunUntil([&] { return View().m_FlyArray.IsEmpty(); }, 60));
        ASSERT_TRUE(pDlg->m_bLandingAwaited);
    };
    const auto BombTakesEffect = [&] {
        Post(SUB_S_ERASE_RESULT, MyResult({18, 25, 26, 27, 34}, MovableBoard(14)));
        Post(SUB_S_ITEM_EFFECT, ItemEffect(kMe, ITEM_BOMB));
    };
    // The table finds the swap wrong and answers with its board at once,
    // before the swap has been shown to its half step.
    const auto CorrectedAtOnce = [&] {
        Playing();
        CMD_S_ERROR_ERASED correction{};
        correction.byChairID = static_cast<BYTE>(kMe);
        const Board board = MovableBoard(15);
        for (int i = 0; i < BOARD_CELLS; ++i)
            correction.byPacked[i] = static_cast<BYTE>(PACKED_NO_ITEM << 4 | board[i]);
        peer.ExpectRecord(SUB_C_SWAP, SwapRecord(kLineA, kLineB), [=](CGameChannel& channel) {
            channel.PostGameMessage(SUB_S_ERROR_ERASED, correction);
        });
        Click(kLineA);
        Click(kLineB);
        Deliver();
        ASSERT_TRUE(pDlg->m_bEraseArrived);
        ASSERT_NE(Broad().m_bySwapStep, N);
    };
    // A start board without a move: the new board is asked for at the start,
    // and the start animation and the boards' drop-in end while it comes.
    const auto MovelessStart = [&] {
        Reopen();
        peer.Expect(SUB_C_NO_MOVE, std::vector<BYTE>{});
        StartGame(NoMoveBoard());
    };
    const auto StartAndDropInEnd = [&] {
        ASSERT_TRUE(RunUntil([&] { return !View().m_bStartAnim && !Falling(); }));
    };
    const auto SwapBackWhileFrozen = [&] {
        Playing();
        Click(5, 3);
        Click(6, 3);  // no line: nothing is sent
        Freeze();
        ASSERT_TRUE(RunUntil([&] { return Broad().m_bySwapStep == N; }, 20));
    };
    const auto FallEndsWhileFrozen = [&] {
        FallUnderWay();
        Freeze();
        ASSERT_TRUE(RunUntil([&] { return !Falling(); }, 20));
    };

    struct Row {
        const char* pszName;
        std::function<void()> enter;   // into the state that keeps input off
        std::function<void()> source;  // what would switch it on
        std::function<void()> end;     // what ends the wait
    };
    const std::vector<Row> rows = {
        {"another's new board while swapping", LineSwapStarted, TheirNewMap, Result},
        {"a progress item while the result is awaited",
         [&] {
             Playing();
             SwapWithLine();
         },
         ProgressItem, Result},
        {"another's new board while erasing", EraseUnderWay, TheirNewMap, Nothing},
        {"a progress item while falling", FallUnderWay, ProgressItem, Nothing},
        {"a progress item while a bomb's landing awaits its effect", BombLanded,
         [&] {
             ProgressItem();
             // The swap the player tries goes nowhere.
             Click(kLineA);
             Click(kLineB);
         },
         BombTakesEffect},
        {"another's new board while a new board is asked for", AskForNewBoard, TheirNewMap,
         NewBoardComes},
        {"a hint while a new board is asked for", AskForNewBoard, Hint, NewBoardComes},
        {"a freeze's end while a new board is asked for", AskForNewBoard,
         [&] {
             Freeze();
             FreezeRunsOut();
         },
         NewBoardComes},
        {"a progress item while a correction answered at once waits for the half step",
         CorrectedAtOnce,
         [&] {
             ProgressItem();
             ASSERT_TRUE(RunUntil([&] { return Broad().m_bySwapStep == N; }, 10));
             EXPECT_FALSE(Erasing());
         },
         Nothing},
        {"the start animation's and the drop-in's end on a start board without a move",
         MovelessStart, StartAndDropInEnd, NewBoardComes},
        {"the swap back while frozen", SwapBackWhileFrozen, Nothing, FreezeRunsOut},
        {"the end of the own fall while frozen", FallEndsWhileFrozen, Nothing, FreezeRunsOut},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        row.enter();
        row.source();
        EXPECT_FALSE(Broad().IsOperateEnable());
        row.end();
        EXPECT_TRUE(RunUntil([&] { return Broad().IsOperateEnable(); }, 200));
        // Nothing is left waiting, so no slow-network tip comes up later.
        for (int i = 0; i < 60; ++i)
            Turn();
        EXPECT_FALSE(pDlg->m_bEraseReady || pDlg->m_bEraseArrived);
        EXPECT_TRUE(Broad().IsOperateEnable());
        EXPECT_FALSE(View().m_nTipIndex == 3 && View().m_byTipCounter < 253);
        Deliver();
        EXPECT_EQ(peer.GetPendingExpectations(), 0u);
    }
}

TEST_F(PlayFlowTest, InputStaysOffForAWatcherAndForALocalPlayerWhoLeft) {
    // A watcher's table goes through the start, with nothing to play.
    Reopen(/*bLookon=*/true);
    StartGame(OneMoveBoard());
    EXPECT_FALSE(RunUntil([&] { return Broad().IsOperateEnable(); }));

    Playing();
    Post(SUB_S_USER_OUT, CMD_S_USER_OUT{kMe});
    for (const auto& Nudge : std::vector<std::function<void()>>{
             [&] { Post(SUB_S_ITEM_EFFECT, ItemEffect(kLeft, ITEM_SUB2)); },
             [&] {
                 CMD_S_NEW_MAP theirs = NewMap(NoMoveBoard());
                 theirs.wChairID = kRight;
                 Post(SUB_S_NEW_MAP, theirs);
             }}) {
        Nudge();
        EXPECT_FALSE(RunUntil([&] { return Broad().IsOperateEnable(); }, 30));
    }
}

// Another player's board dropping in does not touch the local erase being
// compared: the three cells matched are erased, nothing is dumped.
TEST_F(PlayFlowTest, AnotherPlayersNewBoardLeavesTheLocalEraseAlone) {
    Playing();
    SwapWithLine();
    CMD_S_NEW_MAP theirs = NewMap(NoMoveBoard());
    theirs.wChairID = kLeft;
    Post(SUB_S_NEW_MAP, theirs);
    Post(SUB_S_ERASE_RESULT, MyResult(kLineCells, MovableBoard(16)));
    ASSERT_TRUE(RunUntil([&] { return Erasing(); }, 7));
    EXPECT_EQ(Bytes(Broad().m_byEraseMask, BOARD_CELLS), MaskOf(kLineCells));
    EXPECT_FALSE(View().m_nTipIndex == 0 && View().m_byTipCounter < 253);
    EXPECT_EQ(LogLines(), std::vector<std::string>{});
    ASSERT_TRUE(RunUntil([&] { return !Erasing(); }, 60));
    EXPECT_EQ(Broad().m_byFallRows[kMeView], 1);
    ASSERT_TRUE(RunUntil([&] { return !Falling(); }, 20));
    EXPECT_TRUE(Broad().IsOperateEnable());
}

// --- The erase's own faults ---

TEST_F(PlayFlowTest, ASecondEndOfTheSameEraseShowsNothingAgain) {
    Playing();
    SwapWithLine();
    // A refill with a line: showing it twice would report the cascade twice.
    peer.ExpectRecord(SUB_C_FALL_ERASE, CMD_C_FALL_ERASE{static_cast<BYTE>(kMe)});
    Post(SUB_S_ERASE_RESULT, MyResult(kLineCells, LineBoard()));
    ASSERT_TRUE(RunUntil([&] { return Erasing(); }, 7));
    ASSERT_TRUE(RunUntil([&] { return !Erasing(); }, 60));
    Turn();
    Turn();
    const BYTE byFallStep = Broad().m_byFallStep[kMeView];
    ASSERT_NE(byFallStep, N);
    ASSERT_NE(byFallStep, 0);

    pDlg->SendMessage(WM_ERASE_END, 0, 0);
    EXPECT_EQ(Broad().m_byFallStep[kMeView], byFallStep);  // not started again
    ASSERT_TRUE(RunUntil([&] { return !Falling(); }, 10));
    pDlg->SendMessage(WM_ERASE_END, 0, 0);
    EXPECT_FALSE(Falling());
    EXPECT_EQ(peer.GetReceived().size(), 2u);  // the swap and one report

    // The cascade's own erase is shown once in turn.
    Post(SUB_S_ERASE_RESULT, MyResult(kLineCells, OneMoveBoard(), 2600));
    ASSERT_TRUE(RunUntil([&] { return Erasing(); }, 7));
    ASSERT_TRUE(RunUntil([&] { return !Erasing() && !Falling(); }, 80));
    EXPECT_EQ(View().m_lProgress[kMeView], 2600);
    EXPECT_EQ(Shown(), Cells(OneMoveBoard()));
}

TEST_F(PlayFlowTest, AResultThatErasesNothingIsShownAtOnceAndTheFlowGoesOn) {
    // An item erase that hits nothing: the server's mask marks no cell.
    struct Case {
        const char* pszName;
        Board refill;
        WORD wSent;  // 0 for nothing
        bool bInput;
        bool bAwait;
    };
    for (const Case& c : {Case{"a move", MovableBoard(7), 0, true, false},
                          Case{"a line", LineBoard(), SUB_C_FALL_ERASE, false, true},
                          Case{"no move", NoMoveBoard(), SUB_C_NO_MOVE, false, false}}) {
        SCOPED_TRACE(c.pszName);
        Playing();
        Click(5, 5);
        Post(SUB_S_ERASE_RESULT, MyResult({}, c.refill, 3100));
        // The landing of the bomb took the input.
        Broad().SetOperateEnable(false);
        if (c.wSent == SUB_C_FALL_ERASE)
            peer.ExpectRecord(SUB_C_FALL_ERASE, CMD_C_FALL_ERASE{static_cast<BYTE>(kMe)});
        else if (c.wSent == SUB_C_NO_MOVE)
            peer.Expect(SUB_C_NO_MOVE, std::vector<BYTE>{});
        Post(SUB_S_ITEM_EFFECT, ItemEffect(kMe, ITEM_BOMB, 3100));
        ASSERT_EQ(View().m_byItemErase, 0);
        ASSERT_TRUE(RunUntil([&] { return !pDlg->m_bEraseArrived; }, 7));

        EXPECT_FALSE(Erasing());
        EXPECT_FALSE(Broad().m_pAniBoom->IsPlaying());
        EXPECT_EQ(View().m_byItemErase, N);
        EXPECT_EQ(Shown(), Cells(c.refill));
        EXPECT_EQ(View().m_lProgress[kMeView], 3100);
        EXPECT_EQ(Bytes(View().m_byBag, BAG_SLOTS), BagOf({ITEM_ADD5, ITEM_HINT}));
        EXPECT_EQ(Broad().m_ptFirstSelect, kNoCell);
        EXPECT_EQ(Broad().IsOperateEnable(), c.bInput);
        EXPECT_EQ(pDlg->m_bEraseReady, c.bAwait);
        Deliver();
        EXPECT_EQ(peer.GetReceived().size(), c.wSent != 0 ? 1u : 0u);
    }
}

TEST_F(PlayFlowTest, TheEraseSoundsAndTheExplosionFollowTheKindOfErase) {
    struct Case {
        const char* pszName;
        BYTE byItem;  // the item erase, N for a swap's
        bool bSound;
        std::vector<std::string> sounds;
        bool bBoom;
    };
    const std::string kAnimal = "Kivora//Sounds//anim//" + g_AnimalSounds[0];
    const std::vector<Case> cases = {
        {"swap", N, true, {kErase, kAnimal}, false},
        {"same kind", ITEM_SAME_KIND, true, {kErase, kItemErase}, false},
        {"bomb", ITEM_BOMB, true, {kErase, kItemErase}, true},
        {"bomb, sounds off", ITEM_BOMB, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Playing();
        pDlg->EnableGameSound(c.bSound);
        if (c.byItem == N) {
            SwapWithLine();
            Post(SUB_S_ERASE_RESULT, MyResult(kLineCells, MovableBoard(8)));
        } else {
            Post(SUB_S_ERASE_RESULT, MyResult(kLineCells, MovableBoard(8)));
            Post(SUB_S_ITEM_EFFECT, ItemEffect(kMe, c.byItem));
        }
        CGlobalUnits::ClearPlayedSounds();
        ASSERT_TRUE(RunUntil([&] { return Erasing(); }, 7));
        EXPECT_EQ(Broad().m_pAniBoom->IsPlaying(), c.bBoom);
        ASSERT_TRUE(RunUntil([&] { return !Erasing() && !Falling(); }, 80));
        EXPECT_EQ(GameSounds(), c.sounds);
        EXPECT_TRUE(Broad().IsOperateEnable());
    }
}

TEST_F(PlayFlowTest, WhileAnItemFliesTheErasesEndLeavesTheBagButtonsAndTheHandAlone) {
    for (bool bFlying : {false, true}) {
        SCOPED_TRACE(bFlying ? "flying" : "none flying");
        Playing();
        SwapWithLine();
        // The bomb of slot 1 is in the hand, out of the shown bag (taken
        // after the clicks, which would have thrown it).
        View().m_bySelectItem = ITEM_BOMB;
        View().m_bySelectSlot = 1;
        View().RemoveBagItem(1);
        View().SetBagItems(View().m_byBag);
        ASSERT_EQ(Bytes(View().m_byBag, BAG_SLOTS), BagOf({ITEM_HINT}));
        Post(SUB_S_ERASE_RESULT,
             MyResult(kLineCells, MovableBoard(9), 1500, {ITEM_SUB1, ITEM_BOMB, ITEM_ADD2}));
        ASSERT_TRUE(RunUntil([&] { return Erasing(); }, 7));
        if (bFlying) {
            // One thrower's flights land one after the other.
            for (BYTE byItem : {ITEM_ADD1, ITEM_ADD2}) {
                Post(SUB_S_USE_ITEM,
                     CMD_S_USE_ITEM{byItem, static_cast<BYTE>(kLeft), static_cast<BYTE>(kRight)});
            }
        }
        ASSERT_TRUE(RunUntil([&] { return !Erasing(); }, 60));
        ASSERT_EQ(View().m_FlyArray.IsEmpty(), !bFlying);
        if (bFlying) {
            EXPECT_EQ(Bytes(View().m_byBag, BAG_SLOTS), BagOf({ITEM_SUB1, ITEM_BOMB, ITEM_ADD2}));
            EXPECT_TRUE(View().m_btItem[ITEM_HINT][0]->isVisible());
            EXPECT_FALSE(View().m_btItem[ITEM_SUB1][0]->isVisible());
        } else {
            EXPECT_EQ(Bytes(View().m_byBag, BAG_SLOTS), BagOf({ITEM_SUB1, ITEM_ADD2}));
            EXPECT_FALSE(View().m_btItem[ITEM_HINT][0]->isVisible());
            EXPECT_FALSE(View().m_btItem[ITEM_BOMB][0]->isVisible());
            EXPECT_EQ(View().m_btItem[ITEM_ADD2][0]->getX(), 552);
        }
        EXPECT_EQ(View().m_lProgress[kMeView], 1500);
        View().m_FlyArray.RemoveAll();
    }
}

// The server sends its bag with every erase result, and a result made
// before it heard of an own throw still holds the item: shown at the end of
// the erase, it must not bring the thrown item back into the bag.
TEST_F(PlayFlowTest, AnItemThrownWhileAResultIsOnItsWayStaysOutOfTheBagItBrings) {
    enum class EThrow { AnsweredBeforeTheErasesEnd, AnsweredAfterIt, NotReportedYet };
    for (EThrow eThrow :
         {EThrow::AnsweredBeforeTheErasesEnd, EThrow::AnsweredAfterIt, EThrow::NotReportedYet}) {
        SCOPED_TRACE(static_cast<int>(eThrow));
        Playing();  // the bag holds the hint and the bomb
        SwapWithLine();
        const CMD_S_USE_ITEM answer{ITEM_HINT, static_cast<BYTE>(kMe), static_cast<BYTE>(kMe)};
        const std::vector<BYTE> bagAfter = BagOf({ITEM_BOMB, ITEM_SUB1});
        // The swap's result, with the item its erase brought at the end.
        Post(SUB_S_ERASE_RESULT,
             MyResult(kLineCells, MovableBoard(4), 1500, {ITEM_HINT, ITEM_BOMB, ITEM_SUB1}));
        ASSERT_TRUE(RunUntil([&] { return Erasing(); }, 7));

        peer.ExpectRecord(SUB_C_USE_ITEM, UseItemRecord(ITEM_HINT, 0, kMe));
        if (eThrow == EThrow::NotReportedYet) {
            // Thrown by mouse onto the own board: reported by the next
            // logic step, after the erase's end in this one.
            View().m_bySelectItem = ITEM_HINT;
            View().m_bySelectSlot = 0;
            View().RemoveBagItem(0);
            View().SetBagItems(View().m_byBag);
            View().UseItemOnTarget(500, 200);
            ASSERT_EQ(View().m_FlyArray.GetCount(), 1);
            pDlg->SendMessage(WM_ERASE_END, 0, 0);
            EXPECT_EQ(Bytes(View().m_byBag, BAG_SLOTS), bagAfter);
            Turn();
            Post(SUB_S_USE_ITEM, answer);
        } else {
            // Key 1: the first item at oneself, reported by the step after.
            g_GameClientApp.GetInputDispatcher().Key(HGEK_1, true);
            Turn();
            g_GameClientApp.GetInputDispatcher().Key(HGEK_1, false);
            Turn();
            ASSERT_TRUE(View().m_FlyArray.IsEmpty());
            if (eThrow == EThrow::AnsweredBeforeTheErasesEnd)
                Post(SUB_S_USE_ITEM, answer);
            ASSERT_TRUE(RunUntil([&] { return !Erasing(); }, 60));
            EXPECT_EQ(Bytes(View().m_byBag, BAG_SLOTS), bagAfter);
            if (eThrow == EThrow::AnsweredAfterIt)
                Post(SUB_S_USE_ITEM, answer);
        }
        // Taken by the server: its last bag without the item, as it keeps it.
        EXPECT_EQ(Bytes(pDlg->m_byBag, BAG_SLOTS), bagAfter);
        EXPECT_EQ(pDlg->m_nOwnThrows, 0);
        EXPECT_EQ(Bytes(View().m_byBag, BAG_SLOTS), bagAfter);
        View().m_FlyArray.RemoveAll();
    }
}

// --- Hints ---

TEST_F(PlayFlowTest, AClickAfterAHintClearsThePairAndSelectsAfresh) {
    Playing();
    // The dialog's first cell of the pair is the board display's second.
    const auto Partner = [&] { return pDlg->m_ptFirstSelect; };
    const auto Far = [](const CPoint&) { return CPoint(6, 6); };
    for (const auto& Target :
         {std::function<CPoint(const CPoint&)>(Far),
          std::function<CPoint(const CPoint&)>([](const CPoint& p) { return p; })}) {
        Post(SUB_S_ITEM_EFFECT, ItemEffect(kMe, ITEM_HINT));
        ASSERT_TRUE(pDlg->m_bHintShown);
        const CPoint ptSecond = pDlg->m_ptSecondSelect;
        const CPoint cell = Target(Partner());
        CGlobalUnits::ClearPlayedSounds();
        Click(cell);
        EXPECT_FALSE(pDlg->m_bHintShown);
        EXPECT_EQ(pDlg->m_ptFirstSelect, cell);
        EXPECT_EQ(pDlg->m_ptSecondSelect, ptSecond);  // kept
        EXPECT_EQ(Broad().m_ptFirstSelect, cell);
        EXPECT_EQ(Broad().m_ptSecondSelect, kNoCell);
        EXPECT_EQ(GameSounds(), std::vector<std::string>{kSelect});
        EXPECT_EQ(Broad().m_bySwapStep, N);
        pDlg->m_ptFirstSelect = kNoCell;
        Broad().SetFirstSelect(N, N);
    }
}

// --- Flights ---

TEST_F(PlayFlowTest, AFlightLandingOnTheLocalPlayerIsReportedOnlyWhileItTakesPart) {
    for (bool bPresent : {true, false}) {
        SCOPED_TRACE(bPresent ? "present" : "absent");
        Playing();
        pDlg->m_byUserPresent[kMe] = bPresent ? 1 : 0;
        if (bPresent) {
            peer.ExpectRecord(
                SUB_C_USE_ITEM, UseItemRecord(ITEM_ADD1, N, kMe), [](CGameChannel& channel) {
                    channel.PostGameMessage(SUB_S_ITEM_EFFECT, ItemEffect(kMe, ITEM_ADD1, 700));
                });
        }
        Post(SUB_S_USE_ITEM,
             CMD_S_USE_ITEM{ITEM_ADD1, static_cast<BYTE>(kLeft), static_cast<BYTE>(kMe)});
        ASSERT_TRUE(View().m_pAniFlyBlue->IsPlaying());
        ASSERT_TRUE(RunUntil([&] { return View().m_FlyArray.IsEmpty(); }, 40));
        EXPECT_FALSE(View().m_pAniFlyBlue->IsPlaying());
        EXPECT_FALSE(Broad().IsOperateEnable());  // the landing took it
        Deliver();
        Deliver();
        EXPECT_EQ(peer.GetReceived().size(), bPresent ? 1u : 0u);
        // The item's effect gives it back.
        EXPECT_EQ(Broad().IsOperateEnable(), bPresent);
    }
}

TEST_F(PlayFlowTest, AFlightLandingOnAnotherPlayerRestartsTheEffectsOfTheFlightsLeft) {
    Playing();
    Post(SUB_S_USE_ITEM,
         CMD_S_USE_ITEM{ITEM_ADD2, static_cast<BYTE>(kRight), static_cast<BYTE>(kLeft)});
    for (int i = 0; i < 10; ++i)
        Turn();
    Post(SUB_S_USE_ITEM,
         CMD_S_USE_ITEM{ITEM_SUB1, static_cast<BYTE>(kLeft), static_cast<BYTE>(kRight)});
    ASSERT_TRUE(View().m_pAniFlyRed->IsPlaying() && View().m_pAniFlyBlue->IsPlaying());
    // The blue one lands first; the red one flies on with its effect alone.
    ASSERT_TRUE(RunUntil([&] { return View().m_FlyArray.GetCount() == 1; }, 40));
    EXPECT_EQ(View().m_FlyArray[0].byItem, ITEM_SUB1);
    EXPECT_TRUE(View().m_pAniFlyRed->IsPlaying());
    EXPECT_FALSE(View().m_pAniFlyBlue->IsPlaying());
    ASSERT_TRUE(RunUntil([&] { return View().m_FlyArray.IsEmpty(); }, 40));
    EXPECT_FALSE(View().m_pAniFlyRed->IsPlaying());
    EXPECT_TRUE(Broad().IsOperateEnable());
    Deliver();
    EXPECT_TRUE(peer.GetReceived().empty());
}

TEST_F(PlayFlowTest, AnOwnThrowIsReportedWithItsSlotAndTargetChairUnlessNobodySitsThere) {
    Playing();
    const BYTE bag[BAG_SLOTS] = {ITEM_SUB2, ITEM_FREEZE, N, N, N, N, N, N, N, N};
    View().SetBagItems(bag);
    // Key 3 throws the first item at panel index 2: view chair 0, chair 3.
    peer.ExpectRecord(SUB_C_USE_ITEM, UseItemRecord(ITEM_SUB2, 0, kRight));
    g_GameClientApp.GetInputDispatcher().Key(HGEK_3, true);
    Turn();
    g_GameClientApp.GetInputDispatcher().Key(HGEK_3, false);
    Turn();
    EXPECT_TRUE(View().m_FlyArray.IsEmpty());
    EXPECT_EQ(View().m_byBag[0], ITEM_FREEZE);

    // A throw at the empty seat goes nowhere.
    View().m_FlyArray.Add(Flash_Fly{ITEM_FREEZE, 0, 0, kMeView, kEmptyView});
    Turn();
    EXPECT_TRUE(View().m_FlyArray.IsEmpty());
    Deliver();
    EXPECT_EQ(peer.GetReceived().size(), 1u);
}

// --- Start and the start animation ---

TEST_F(PlayFlowTest, TheEndOfTheStartAnimationSwitchesInputOnAndStartsTheClock) {
    Open();
    StartGame(OneMoveBoard());
    ASSERT_TRUE(RunUntil([&] { return !Falling(); }));
    ASSERT_TRUE(View().m_bStartAnim);
    Broad().SetOperateEnable(false);
    EXPECT_FALSE(pDlg->GetGameTimers().IsRunning(TIMER_GAME_TIME));
    ASSERT_TRUE(RunUntil([&] { return !View().m_bStartAnim; }));
    EXPECT_TRUE(Broad().IsOperateEnable());
    EXPECT_TRUE(pDlg->GetGameTimers().IsRunning(TIMER_GAME_TIME));
    EXPECT_EQ(pDlg->GetGameTimers().GetSecondsLeft(TIMER_GAME_TIME), 180u);
}

TEST_F(PlayFlowTest, ContinuingAfterAGameEndSendsTheReadyNoticeAndResetsTheGame) {
    Playing();
    CMD_S_GAME_END end{};
    end.Rank[0].byChairID = static_cast<BYTE>(kMe);
    end.lCount = 1;
    Post(SUB_S_GAME_END, end);
    ASSERT_TRUE(Score().m_bVisible);
    ASSERT_TRUE(pDlg->GetGameTimers().IsRunning(TIMER_READY));
    pDlg->m_bHintShown = true;
    pDlg->m_ptFirstSelect = CPoint(1, 1);

    peer.ExpectReady();
    View().OnCommand(BTN_START);
    EXPECT_FALSE(Score().m_bVisible);
    EXPECT_FALSE(pDlg->GetGameTimers().IsRunning(TIMER_READY));
    EXPECT_FALSE(pDlg->m_bHintShown);
    EXPECT_EQ(pDlg->m_ptFirstSelect, kNoCell);
}

// --- As the player sees it ---

// The table's window size on the engine, as the frame loop's Run sets it,
// for one test.
class TableSizedEngine {
public:
    TableSizedEngine() : m_hge(hgeCreate(HGE_VERSION)) {
        m_nWidth = m_hge->System_GetState(HGE_SCREENWIDTH);
        m_nHeight = m_hge->System_GetState(HGE_SCREENHEIGHT);
        m_hge->System_SetState(HGE_SCREENWIDTH, CGameFrameApp::kWindowWidth);
        m_hge->System_SetState(HGE_SCREENHEIGHT, CGameFrameApp::kWindowHeight);
    }
    ~TableSizedEngine() {
        m_hge->System_SetState(HGE_SCREENWIDTH, m_nWidth);
        m_hge->System_SetState(HGE_SCREENHEIGHT, m_nHeight);
        m_hge->Release();
    }
    TableSizedEngine(const TableSizedEngine&) = delete;
    TableSizedEngine& operator=(const TableSizedEngine&) = delete;
    HGE* get() const { return m_hge; }

private:
    HGE* m_hge;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

TEST_F(PlayFlowTest, AFrameOfTheEraseAsThePlayerSeesIt) {
    const TableSizedEngine engine;
    Playing();
    SwapWithLine();
    Post(SUB_S_ERASE_RESULT, MyResult(kLineCells, MovableBoard(10), 2300));
    ASSERT_TRUE(RunUntil([&] { return Erasing(); }, 7));
    for (int i = 0; i < 12; ++i)
        Turn();
    ASSERT_TRUE(Erasing());

    drawtest::ScratchDir dir;
    const std::string path = dir.file("erase.png");
    ASSERT_TRUE(engine.get()->System_Snapshot(path.c_str()));
    const clienttest::Shot shot(path);
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(shot.width(), CGameFrameApp::kWindowWidth);

    // A resting tile shows its sheet; an erased one is not drawn as a tile.
    const auto TileAt = [&](int c, int r) {
        const int k = Shown()[r * 8 + c];
        return clienttest::SheetPixel(Broad().m_pImgTiles, k * 60 + 30, 30);
    };
    const auto FrameAt = [&](int c, int r) { return shot.at(392 + c * 60 + 30, 78 + r * 60 + 30); };
    EXPECT_EQ(FrameAt(5, 5), TileAt(5, 5));
    EXPECT_EQ(FrameAt(7, 0), TileAt(7, 0));
    EXPECT_NE(FrameAt(1, 0), TileAt(1, 0));
}

}  // namespace
