#include "client/chessbroad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "client/cmd_game.h"
#include "client/windowmessages.h"
#include "tests/client/mainwndrecorder.h"

namespace {

// The board display reports to the main window, which stands in for the dialog.
using Message = clienttest::SentMessage;

class ChessBroadTest : public ::testing::Test {
protected:
    ChessBroadTest() {
        wnd.MakeMainWindow(app);
        board.ResetBoard();
    }

    // Runs frames until a message arrives; the frame number (1-based) or 0.
    int FramesUntilMessage(int maxFrames) {
        // Comparing sizes lets messages from earlier steps stay in the list. All messages of the
        // frame that ends the wait are recorded by the time it returns.
        const size_t before = wnd.seen.size();
        for (int frame = 1; frame <= maxFrames; ++frame) {
            board.UpdateAnimation();
            if (wnd.seen.size() != before)
                return frame;
        }
        return 0;
    }

    void FillLocalBoard(BYTE kind) { std::memset(board.m_byChess[MY_VIEW_CHAIR], kind, 64); }

    CWinApp app;
    clienttest::MainWndRecorder wnd;
    CChessBroad board;
};

BYTE Dist(const CChessBroad& b, int v, int c, int r) {
    return b.m_byFallDist[v][r * 8 + c];
}

// Uses no fixture, because ResetBoard in the fixture would hide what the constructor itself sets.
TEST(ChessBroadInitTest, ConstructorValues) {
    CChessBroad b;
    for (int v = 0; v < 4; ++v) {
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ(b.m_byChess[v][i], VALUE_NONE);
        EXPECT_EQ(b.m_byFallStep[v], VALUE_NONE);
        EXPECT_EQ(b.m_byBoardPresent[v], 0);
    }
    EXPECT_EQ(b.m_bySwapStep, VALUE_NONE);
    EXPECT_EQ(b.m_byEraseStep, VALUE_NONE);
    EXPECT_EQ(b.m_byEraseKind, VALUE_NONE);
    EXPECT_FALSE(b.m_bEraseReported);
    EXPECT_FALSE(b.IsOperateEnable());
    EXPECT_EQ(b.m_ptFirstSelect, CPoint(VALUE_NONE, VALUE_NONE));
    EXPECT_EQ(b.m_ptSecondSelect, CPoint(VALUE_NONE, VALUE_NONE));
    EXPECT_EQ(b.m_ptBigOrigin, CPoint(392, 78));
    EXPECT_EQ(b.m_ptSmallOrigin[0], CPoint(26, 109));
    EXPECT_EQ(b.m_ptSmallOrigin[1], CPoint(214, 109));
    EXPECT_EQ(b.m_ptSmallOrigin[2], CPoint(26, 388));
    EXPECT_EQ(b.m_ptSmallOrigin[3], CPoint(214, 388));
    EXPECT_EQ(b.m_nCellWidth + b.m_nCellHeight + b.m_nSmallCellWidth + b.m_nSmallCellHeight, 0u);
    EXPECT_EQ(b.m_pAniSelect, nullptr);
    EXPECT_EQ(b.m_pAniBoom, nullptr);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(b.m_pAniKindFrame[k], nullptr);
        EXPECT_EQ(b.m_pAniKindErase[k], nullptr);
    }
    EXPECT_EQ(b.m_pImgItems, nullptr);
    EXPECT_EQ(b.m_pImgTiles, nullptr);
    EXPECT_EQ(b.m_pImgSmallTiles, nullptr);
    EXPECT_EQ(b.GetMeViewID(), MY_VIEW_CHAIR);
    // View chairs 0 and 2 trade places, and so do 1 and 3.
    const int panels[4] = {2, 3, 0, 1};
    for (WORD v = 0; v < 4; ++v)
        EXPECT_EQ(b.SwitchViewIndex(v), panels[v]);
}

// A row's distance counts the marked cells below it in its column, plus the whole run of marked
// cells it belongs to itself. With rows 1, 2 and 6 marked, row 0 gets 3, row 2 also gets 3 (its
// run of two plus row 6), rows 3 to 6 get 1 and row 7 gets VALUE_NONE. The fall rows are the
// largest distance on the board.
TEST_F(ChessBroadTest, FallDistancesFromTheEraseMask) {
    struct Case {
        const char* name;
        std::vector<int> marked;  // mask cells, row * 8 + column
        int column;               // the column whose distances are listed
        BYTE dist[8];             // rows 0..7 of that column
        BYTE rows;
    };
    constexpr BYTE N = VALUE_NONE;
    const Case cases[] = {
        {"bottom cell of one column", {7 * 8 + 3}, 3, {1, 1, 1, 1, 1, 1, 1, 1}, 1},
        {"two single cells at rows 2 and 5",
         {2 * 8 + 4, 5 * 8 + 4},
         4,
         {2, 2, 2, 1, 1, 1, N, N},
         2},
        {"a run of three in the middle",
         {3 * 8 + 0, 4 * 8 + 0, 5 * 8 + 0},
         0,
         {3, 3, 3, 3, 3, 3, N, N},
         3},
        {"top cell only", {0 * 8 + 7}, 7, {1, N, N, N, N, N, N, N}, 1},
        {"runs of 2 and 1, with 3 in another column",
         {1 * 8 + 5, 2 * 8 + 5, 6 * 8 + 5, 0 * 8 + 1, 1 * 8 + 1, 2 * 8 + 1},
         5,
         {3, 3, 3, 1, 1, 1, 1, N},
         3},
    };
    for (const Case& c : cases) {
        BYTE mask[64] = {};
        for (int i : c.marked)
            mask[i] = 1;
        // The chair is reused without a reset, so each StartFall must replace the distances of the
        // case before.
        board.StartFall(1, mask);
        EXPECT_EQ(board.m_byFallStep[1], 0) << c.name;
        EXPECT_EQ(board.m_byFallRows[1], c.rows) << c.name;
        for (int r = 0; r < 8; ++r)
            EXPECT_EQ(Dist(board, 1, c.column, r), c.dist[r]) << c.name;
        // Columns without a marked cell do not move.
        for (int col = 0; col < 8; ++col) {
            bool any = false;
            for (int r = 0; r < 8; ++r)
                any = any || mask[r * 8 + col];
            if (any)
                continue;
            for (int r = 0; r < 8; ++r)
                EXPECT_EQ(Dist(board, 1, col, r), N) << c.name;
        }
    }
}

// All eight cells of a column form one run, so every distance is 8. The step rises by growing
// amounts, from 2 at first to 15 between 77 and 92, and the fall ends once it reaches 12 per row,
// here 96. At 92, after frame 14, no message may have been sent yet.
TEST_F(ChessBroadTest, FullMaskDropsTheWholeBoard) {
    BYTE mask[64];
    std::memset(mask, 1, 64);
    board.StartFall(0, mask);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(board.m_byFallDist[0][i], 8);
    EXPECT_EQ(board.m_byFallRows[0], 8);
    const BYTE steps[] = {2, 4, 7, 10, 14, 18, 23, 29, 36, 44, 53, 64, 77, 92};
    for (BYTE s : steps) {
        board.UpdateAnimation();
        EXPECT_EQ(board.m_byFallStep[0], s);
    }
    EXPECT_TRUE(wnd.seen.empty());
    board.UpdateAnimation();  // frame 15: 109 >= 96
    EXPECT_EQ(wnd.seen, (std::vector<Message>{{WM_FALL_END, 0, 0}}));
    EXPECT_EQ(board.m_byFallStep[0], VALUE_NONE);
    EXPECT_EQ(board.m_byFallRows[0], VALUE_NONE);
}

// The step sequence is the same for every height and only the goal of 12 per row differs. One row
// needs 12 and passes it on frame 5 with 14; three rows need 36 and meet it exactly on frame 9;
// four need 48 and pass it on frame 11 with 53. Entry 0 of the table is a filler.
TEST_F(ChessBroadTest, FrameOnWhichEachFallEnds) {
    const int endFrame[9] = {0, 5, 8, 9, 11, 12, 13, 14, 15};
    for (int rows = 1; rows <= 8; ++rows) {
        wnd.seen.clear();
        BYTE mask[64] = {};
        for (int r = 8 - rows; r < 8; ++r)
            mask[r * 8 + 6] = 1;
        board.StartFall(3, mask);
        EXPECT_EQ(FramesUntilMessage(20), endFrame[rows]) << rows << " rows";
        EXPECT_EQ(wnd.seen, (std::vector<Message>{{WM_FALL_END, 0, 3}})) << rows << " rows";
        EXPECT_EQ(FramesUntilMessage(40), 0) << "one message per fall";
    }
}

// With nothing marked the chair stays idle, so a caller waiting for WM_FALL_END would not get one.
TEST_F(ChessBroadTest, EmptyMaskStartsNoFall) {
    const BYTE mask[64] = {};
    board.StartFall(2, mask);
    EXPECT_EQ(board.m_byFallStep[2], VALUE_NONE);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(board.m_byFallDist[2][i], VALUE_NONE);
    EXPECT_EQ(FramesUntilMessage(30), 0);
}

// Both falls are one row high and end on frame 5. Chair 3 starts before chair 1, which shows that
// the reports follow the chair number and not the order of the starts.
TEST_F(ChessBroadTest, FallsEndingTogetherReportInViewChairOrderBeforeTheSwap) {
    BYTE mask[64] = {};
    mask[7 * 8 + 0] = 1;
    board.StartFall(3, mask);
    board.StartFall(1, mask);
    board.m_bySwapStep = 2;  // reaches 12 on the fifth frame too
    EXPECT_EQ(FramesUntilMessage(10), 5);
    EXPECT_EQ(wnd.seen, (std::vector<Message>{
                            {WM_FALL_END, 0, 1}, {WM_FALL_END, 0, 3}, {WM_SWAP_END, 0, 0}}));
}

// The handler starts the next fall from inside the message, so the board must mark the chair idle
// before it sends; doing so afterwards would wipe out the new step 0. The new fall has two rows
// and ends eight frames later.
TEST_F(ChessBroadTest, FallRestartedInsideTheHandlerKeepsRunning) {
    BYTE mask[64] = {};
    mask[7 * 8 + 2] = 1;
    BYTE again[64] = {};
    again[7 * 8 + 2] = again[6 * 8 + 2] = 1;
    bool restarted = false;
    wnd.onMessage = [&](const Message& m) {
        // The flag allows one restart; without it every fall end would begin another fall.
        if (m.message == WM_FALL_END && !restarted) {
            restarted = true;
            board.StartFall(static_cast<BYTE>(m.lParam), again);  // a cascade
        }
    };
    board.StartFall(MY_VIEW_CHAIR, mask);
    EXPECT_EQ(FramesUntilMessage(10), 5);
    EXPECT_EQ(board.m_byFallStep[MY_VIEW_CHAIR], 0);
    EXPECT_EQ(board.m_byFallRows[MY_VIEW_CHAIR], 2);
    EXPECT_EQ(FramesUntilMessage(10), 8);
}

// Each frame adds 2 to the swap step, so 12, 24, 36 and 48 fall on frames 6, 12, 18 and 24. The
// board does not end the swap itself: it runs on and keeps reporting until the handler stores
// VALUE_NONE.
TEST_F(ChessBroadTest, SwapStepsAndTheirMessages) {
    struct Case {
        const char* name;
        bool endAtFirst;  // the handler ends the effect at step 12
        std::vector<int> framesWithMessage;
    };
    const Case cases[] = {
        {"left running: every multiple of 12", false, {6, 12, 18, 24}},
        {"ended by the handler at 12", true, {6}},
    };
    for (const Case& c : cases) {
        wnd.seen.clear();
        wnd.onMessage = [&](const Message& m) {
            // Checked inside the handler, which must still see the step that caused the message.
            // The VALUE_NONE it stores must also survive the rest of the frame.
            EXPECT_EQ(board.m_bySwapStep % 12, 0) << "sent after the step moved on";
            if (c.endAtFirst && m.message == WM_SWAP_END)
                board.m_bySwapStep = VALUE_NONE;
        };
        board.m_bySwapStep = 0;
        std::vector<int> frames;
        for (int frame = 1; frame <= 24; ++frame) {
            const size_t before = wnd.seen.size();
            board.UpdateAnimation();
            if (wnd.seen.size() != before)
                frames.push_back(frame);
        }
        EXPECT_EQ(frames, c.framesWithMessage) << c.name;
        for (const Message& m : wnd.seen)
            EXPECT_EQ(m, (Message{WM_SWAP_END, 0, 0})) << c.name;
        EXPECT_EQ(board.m_bySwapStep, c.endAtFirst ? VALUE_NONE : 48) << c.name;
        board.m_bySwapStep = VALUE_NONE;
    }
    // The callback refers to the loop variable c, which ends with the loop, so it must be dropped
    // before another frame runs.
    wnd.onMessage = nullptr;
    // Idle swap step: nothing moves.
    board.UpdateAnimation();
    EXPECT_EQ(board.m_bySwapStep, VALUE_NONE);
}

// Cells are half-open. With 60 by 50 cells and the origin at (392, 78), x 451.9 is still column 0
// and 452 is column 1, and the board ends just before x 872 and y 478. NaN, infinite and huge
// values must be refused as well, since converting them to an integer is undefined.
TEST_F(ChessBroadTest, PointToCellAtTheBoardsEdges) {
    struct Case {
        float x, y;
        bool hit;
        BYTE column, row;
    };
    board.m_nCellWidth = 60;
    board.m_nCellHeight = 50;
    const Case cases[] = {
        {392, 78, true, 0, 0},
        {391.9f, 78, false, 0, 0},
        {392, 77.9f, false, 0, 0},
        {392 + 59.9f, 78 + 49.9f, true, 0, 0},
        {392 + 60, 78 + 50, true, 1, 1},
        {392 + 479.5f, 78 + 399.5f, true, 7, 7},
        {392 + 480, 78, false, 0, 0},
        {392, 78 + 400, false, 0, 0},
        {392 + 5 * 60 + 1, 78 + 3 * 50 + 1, true, 5, 3},
        {std::numeric_limits<float>::quiet_NaN(), 100, false, 0, 0},
        {500, std::numeric_limits<float>::infinity(), false, 0, 0},
        {1e30f, 1e30f, false, 0, 0},
    };
    for (const Case& c : cases) {
        // 99 is no valid cell index, so it shows that a miss leaves both outputs untouched.
        BYTE column = 99, row = 99;
        EXPECT_EQ(board.PointToCell(c.x, c.y, column, row), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(column, c.hit ? c.column : 99) << c.x << "," << c.y;
        EXPECT_EQ(row, c.hit ? c.row : 99) << c.x << "," << c.y;
    }
    // Resources not loaded yet.
    board.m_nCellWidth = 0;
    BYTE column = 99, row = 99;
    EXPECT_FALSE(board.PointToCell(400, 80, column, row));
    // Each size is zero in turn, so checking just one of them would not be enough.
    board.m_nCellWidth = 60;
    board.m_nCellHeight = 0;
    EXPECT_FALSE(board.PointToCell(400, 80, column, row));
    EXPECT_EQ(column, 99);
}

// A click is sent when input is enabled, the point is on the board and the cell holds a tile;
// wParam carries the column and lParam the row. The point (662, 468) is the middle of its cell,
// which spans x 632 to 692, so 10 pixels further right is still the same cell.
TEST_F(ChessBroadTest, BoardClickSendsTheCellOnlyWhenAccepted) {
    board.m_nCellWidth = board.m_nCellHeight = 60;
    FillLocalBoard(3);
    board.m_byChess[MY_VIEW_CHAIR][2 * 8 + 5] = VALUE_NONE;
    const float x = 392 + 4 * 60 + 30, y = 78 + 6 * 60 + 30;  // column 4, row 6

    board.OnBoardClick(x, y);
    EXPECT_TRUE(wnd.seen.empty()) << "input disabled";

    board.SetOperateEnable(true);
    board.OnBoardClick(x, y);
    board.OnBoardClick(x + 10, y);                          // the same cell again: sent again
    board.OnBoardClick(392 + 5 * 60 + 1, 78 + 2 * 60 + 1);  // empty cell
    board.OnBoardClick(392 + 480, y);                       // off the board
    board.OnBoardClick(392, 78);
    EXPECT_EQ(wnd.seen,
              (std::vector<Message>{
                  {WM_CHESS_CLICK, 4, 6}, {WM_CHESS_CLICK, 4, 6}, {WM_CHESS_CLICK, 0, 0}}));

    // The handler has run when the send returns: here it switches input off.
    wnd.seen.clear();
    wnd.onMessage = [&](const Message&) { board.SetOperateEnable(false); };
    board.OnBoardClick(x, y);
    EXPECT_FALSE(board.IsOperateEnable());
    board.OnBoardClick(x, y);
    EXPECT_EQ(wnd.seen.size(), 1u);
}

TEST_F(ChessBroadTest, MessagesGoToTheMainWindowOfTheMoment) {
    board.m_nCellWidth = board.m_nCellHeight = 60;
    FillLocalBoard(1);
    board.SetOperateEnable(true);
    board.OnBoardClick(400, 90);  // wnd is the main window now and hears the click
    ASSERT_EQ(wnd.seen, (std::vector<Message>{{WM_CHESS_CLICK, 0, 0}}));

    // No main window: nothing reaches the window that was the main one, and the
    // steps still end.
    app.m_pMainWnd = nullptr;
    BYTE mask[64] = {};
    mask[63] = 1;
    board.StartFall(0, mask);
    board.m_bySwapStep = 10;
    board.OnBoardClick(400, 90);
    for (int i = 0; i < 5; ++i)
        board.UpdateAnimation();
    EXPECT_EQ(board.m_byFallStep[0], VALUE_NONE);
    EXPECT_EQ(wnd.seen.size(), 1u);

    clienttest::MainWndRecorder next;
    next.MakeMainWindow(app);
    board.OnBoardClick(400, 90);
    EXPECT_EQ(next.seen, (std::vector<Message>{{WM_CHESS_CLICK, 0, 0}}));
    EXPECT_EQ(wnd.seen.size(), 1u);
}

// Gives the board animations to start and stop. The plain fixture leaves those pointers null,
// which the test of selection without an animation relies on.
class ChessBroadAnimTest : public ChessBroadTest {
protected:
    ChessBroadAnimTest() {
        board.m_pAniSelect = &select;
        board.m_pAniBoom = &boom;
        for (int k = 0; k < 7; ++k) {
            board.m_pAniKindFrame[k] = &frames[k];
            board.m_pAniKindErase[k] = &erases[k];
        }
    }
    ORXHgeAnimation select, boom, frames[7], erases[7];
};

// Each call decides from its own cell and the swap step, so the last call wins: selecting (3, 4)
// starts the frame and a second selection without a cell stops it again. A cell counts only if
// neither its column nor its row is VALUE_NONE. The points are stored in every case.
TEST_F(ChessBroadAnimTest, SelectionFramePlaysOnlyForACellWhileNoSwapRuns) {
    struct Case {
        const char* name;
        BYTE swapStep;
        BYTE c1, r1;  // first selection
        BYTE c2, r2;  // second selection, set last
        bool playing;
    };
    constexpr BYTE N = VALUE_NONE;
    const Case cases[] = {
        {"a cell, then no second", N, 3, 4, N, N, false},
        {"no first, then a cell", N, N, N, 5, 6, true},
        {"column none only", N, 2, 2, N, 1, false},
        {"row none only", N, 2, 2, 1, N, false},
        {"swap running", 0, 3, 4, 3, 5, false},
        {"swap at its half step", 12, 3, 4, 3, 5, false},
    };
    for (const Case& c : cases) {
        board.m_bySwapStep = c.swapStep;
        // Clears what the case before left playing, so a playing frame was started by this one.
        select.Stop();
        board.SetFirstSelect(c.c1, c.r1);
        EXPECT_EQ(select.IsPlaying(), c.c1 != N && c.r1 != N && c.swapStep == N) << c.name;
        board.SetSecondSelect(c.c2, c.r2);
        EXPECT_EQ(select.IsPlaying(), c.playing) << c.name;
        EXPECT_EQ(board.m_ptFirstSelect, CPoint(c.c1, c.r1)) << c.name;
        EXPECT_EQ(board.m_ptSecondSelect, CPoint(c.c2, c.r2)) << c.name;
    }
    // A valid cell while the swap runs stops a playing frame.
    board.m_bySwapStep = VALUE_NONE;
    board.SetFirstSelect(1, 1);
    ASSERT_TRUE(select.IsPlaying());
    board.m_bySwapStep = 4;
    board.SetFirstSelect(1, 2);
    EXPECT_FALSE(select.IsPlaying());
}

TEST_F(ChessBroadTest, SelectionWithoutAnimationStillStoresTheCell) {
    board.SetFirstSelect(1, 2);
    board.SetSecondSelect(2, 2);
    EXPECT_EQ(board.m_ptFirstSelect, CPoint(1, 2));
    EXPECT_EQ(board.m_ptSecondSelect, CPoint(2, 2));
}

// The kind comes from the first marked cell in row order: cell 14 holds 4, cell 15 holds 15 % 7 =
// 1 and cell 40 holds 40 % 7 = 5. The reported flag, both selections and the playing frame are set
// up first, so that their clearing can be seen.
TEST_F(ChessBroadAnimTest, StartEraseTakesTheKindOfTheFirstMarkedCell) {
    for (int i = 0; i < 64; ++i)
        board.m_byChess[MY_VIEW_CHAIR][i] = static_cast<BYTE>(i % 7);
    board.m_byChess[MY_VIEW_CHAIR][1 * 8 + 6] = 4;
    board.m_bEraseReported = true;
    board.SetFirstSelect(1, 1);
    board.SetSecondSelect(1, 2);
    ASSERT_TRUE(select.IsPlaying());

    BYTE mask[64] = {};
    mask[1 * 8 + 6] = 1;  // kind 4, first in row order
    mask[1 * 8 + 7] = 1;  // kind 1
    mask[5 * 8 + 0] = 9;  // kind 5, any nonzero byte counts
    board.StartErase(mask);
    EXPECT_EQ(board.m_byEraseStep, 0);
    EXPECT_EQ(board.m_byEraseKind, 4);
    EXPECT_FALSE(board.m_bEraseReported);
    EXPECT_EQ(std::memcmp(board.m_byEraseMask, mask, 64), 0);
    EXPECT_EQ(board.m_ptFirstSelect, CPoint(VALUE_NONE, VALUE_NONE));
    EXPECT_EQ(board.m_ptSecondSelect, CPoint(VALUE_NONE, VALUE_NONE));
    EXPECT_FALSE(select.IsPlaying());
}

// With no marked cell there is no kind to take, so step and kind stay VALUE_NONE. The old mask
// bit, the flag and the selection are planted beforehand to show that only the mask changes.
TEST_F(ChessBroadAnimTest, StartEraseWithAnEmptyMaskOnlyCopiesIt) {
    FillLocalBoard(2);
    board.m_byEraseMask[10] = 1;
    board.m_bEraseReported = true;
    board.SetFirstSelect(1, 1);
    const BYTE mask[64] = {};
    board.StartErase(mask);
    EXPECT_EQ(board.m_byEraseMask[10], 0);
    EXPECT_EQ(board.m_byEraseStep, VALUE_NONE);
    EXPECT_EQ(board.m_byEraseKind, VALUE_NONE);
    EXPECT_TRUE(board.m_bEraseReported);
    EXPECT_EQ(board.m_ptFirstSelect, CPoint(1, 1));
    EXPECT_TRUE(select.IsPlaying());
}

// Arguments are column, row, column, row, so this swaps cells 26 and 27 of the local board. The
// item follows its tile, and a second swap restores both.
TEST_F(ChessBroadTest, SwapCellMovesTilesWithTheirItems) {
    for (int i = 0; i < 64; ++i) {
        board.m_byChess[MY_VIEW_CHAIR][i] = static_cast<BYTE>(i % 7);
        board.m_byItems[i] = VALUE_NONE;
    }
    board.m_byChess[MY_VIEW_CHAIR][3 * 8 + 2] = 5;
    board.m_byChess[MY_VIEW_CHAIR][3 * 8 + 3] = 6;
    board.m_byItems[3 * 8 + 2] = ITEM_BOMB;
    board.m_byChess[0][3 * 8 + 2] = 1;
    board.SwapCell(2, 3, 3, 3);
    EXPECT_EQ(board.m_byChess[MY_VIEW_CHAIR][3 * 8 + 2], 6);
    EXPECT_EQ(board.m_byChess[MY_VIEW_CHAIR][3 * 8 + 3], 5);
    EXPECT_EQ(board.m_byItems[3 * 8 + 2], VALUE_NONE);
    EXPECT_EQ(board.m_byItems[3 * 8 + 3], ITEM_BOMB);
    EXPECT_EQ(board.m_byChess[0][3 * 8 + 2], 1) << "other boards untouched";
    board.SwapCell(2, 3, 3, 3);  // swap back
    EXPECT_EQ(board.m_byChess[MY_VIEW_CHAIR][3 * 8 + 2], 5);
    EXPECT_EQ(board.m_byItems[3 * 8 + 2], ITEM_BOMB);
}

// The order of the setup matters. StartErase drops the selection and stops its frame, so
// SetFirstSelect has to follow it; the swap step is set later still, because a running swap would
// keep the selection frame from playing.
TEST_F(ChessBroadAnimTest, ResetBoardClearsAGameAndKeepsPresenceAndExplosion) {
    BYTE full[64];
    std::memset(full, 1, 64);
    for (int v = 0; v < 4; ++v) {
        // Kind 3 everywhere makes StartErase take 3, the value expected to outlast the reset.
        std::memset(board.m_byChess[v], 3, 64);
        board.StartFall(static_cast<BYTE>(v), full);
        board.SetBoardPresent(static_cast<WORD>(v), 1);
    }
    std::memset(board.m_byItems, ITEM_HINT, 64);
    board.StartErase(full);
    board.m_bEraseReported = true;
    board.SetOperateEnable(true);
    board.SetFirstSelect(1, 1);
    board.m_bySwapStep = 6;
    boom.Play();
    for (int k = 0; k < 7; ++k) {
        frames[k].Play();
        erases[k].Play();
    }
    ASSERT_TRUE(select.IsPlaying());

    board.ResetBoard();
    for (int v = 0; v < 4; ++v) {
        for (int i = 0; i < 64; ++i) {
            EXPECT_EQ(board.m_byChess[v][i], VALUE_NONE);
            EXPECT_EQ(board.m_byFallDist[v][i], VALUE_NONE);
        }
        EXPECT_EQ(board.m_byFallStep[v], VALUE_NONE);
        EXPECT_EQ(board.m_byFallRows[v], VALUE_NONE);
        EXPECT_EQ(board.IsBoardPresent(static_cast<WORD>(v)), 1) << "presence kept";
    }
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(board.m_byItems[i], VALUE_NONE);
        EXPECT_EQ(board.m_byEraseMask[i], 0);
    }
    EXPECT_EQ(board.m_bySwapStep, VALUE_NONE);
    EXPECT_EQ(board.m_byEraseStep, VALUE_NONE);
    EXPECT_EQ(board.m_byEraseKind, 3) << "erase kind kept";
    EXPECT_TRUE(board.m_bEraseReported) << "reported flag kept";
    EXPECT_FALSE(board.IsOperateEnable());
    EXPECT_EQ(board.m_ptFirstSelect, CPoint(VALUE_NONE, VALUE_NONE));
    EXPECT_EQ(board.m_ptSecondSelect, CPoint(VALUE_NONE, VALUE_NONE));
    EXPECT_FALSE(select.IsPlaying());
    EXPECT_TRUE(boom.IsPlaying()) << "explosion kept";
    for (int k = 0; k < 7; ++k) {
        EXPECT_FALSE(frames[k].IsPlaying()) << k;
        EXPECT_FALSE(erases[k].IsPlaying()) << k;
    }
    // Reset is the same operation.
    board.SetOperateEnable(true);
    frames[2].Play();
    board.Reset();
    EXPECT_FALSE(board.IsOperateEnable());
    EXPECT_FALSE(frames[2].IsPlaying());
}

// Cells 0, 11, 22, 33, 44 and 55 get items 0 to 5 and the rest get none. Cell 5 has kind 5 in the
// new board, so finding VALUE_NONE there on the local board shows that only chair 3 was written.
TEST_F(ChessBroadTest, SetBoardItemsAndPresence) {
    BYTE kinds[64], items[64];
    for (int i = 0; i < 64; ++i) {
        kinds[i] = static_cast<BYTE>(i % 7);
        items[i] = static_cast<BYTE>(i % 11 == 0 ? i % 10 : VALUE_NONE);
    }
    board.SetBoard(3, kinds);
    board.SetItems(items);
    EXPECT_EQ(std::memcmp(board.m_byChess[3], kinds, 64), 0);
    EXPECT_EQ(board.m_byChess[MY_VIEW_CHAIR][5], VALUE_NONE);
    EXPECT_EQ(std::memcmp(board.m_byItems, items, 64), 0);
    board.SetBoardPresent(1, 1);
    EXPECT_EQ(board.IsBoardPresent(1), 1);
    EXPECT_EQ(board.IsBoardPresent(0), 0);
    board.SetBoardPresent(1, 0);
    EXPECT_EQ(board.IsBoardPresent(1), 0);
}

// FallItems works from the distances StartFall left, with no frame run in between. Rows 0 to 5
// have distance 1, so row 5 takes item 4 from row 4 and item 5 goes with its erased cell. Row 0 is
// filled at random, so the comparison starts at row 1.
TEST_F(ChessBroadTest, FallItemsMovesItemsDownWithTheTiles) {
    // Column 2 holds items 0..7 from the top; row 5 is erased.
    for (int r = 0; r < 8; ++r)
        board.m_byItems[r * 8 + 2] = static_cast<BYTE>(r);
    board.m_byItems[7 * 8 + 6] = ITEM_FREEZE;
    BYTE mask[64] = {};
    mask[5 * 8 + 2] = 1;
    board.StartFall(MY_VIEW_CHAIR, mask);
    board.FallItems();
    // Rows 1..5 took the item of the row above; rows 6, 7 did not move.
    const BYTE expected[8] = {0, 0, 1, 2, 3, 4, 6, 7};
    for (int r = 1; r < 8; ++r)
        EXPECT_EQ(board.m_byItems[r * 8 + 2], expected[r]) << "row " << r;
    const BYTE top = board.m_byItems[0 * 8 + 2];
    EXPECT_TRUE(top == VALUE_NONE || top < ITEM_KINDS);
    EXPECT_EQ(board.m_byItems[7 * 8 + 6], ITEM_FREEZE) << "column without a fall";
}

// Every distance is 8, so all 64 cells draw anew on each call. No frame runs between rounds, so
// the distances stay and one StartFall is enough. 64 * 3000 / 30 gives 6400 expected items, and
// the 15 percent margin accepts 5440 to 7360.
TEST_F(ChessBroadTest, FallItemsGivesCellsFromAboveARandomItemOneTimeIn30) {
    BYTE mask[64];
    std::memset(mask, 1, 64);
    board.StartFall(MY_VIEW_CHAIR, mask);  // every cell comes from above
    std::srand(12345);
    int count[ITEM_KINDS] = {};
    int withItem = 0;
    constexpr int kRounds = 3000;
    for (int n = 0; n < kRounds; ++n) {
        board.FallItems();
        for (BYTE item : board.m_byItems) {
            if (item == VALUE_NONE)
                continue;
            ASSERT_LT(item, ITEM_KINDS);
            ++count[item];
            ++withItem;
        }
    }
    const double expected = 64.0 * kRounds / 30;
    EXPECT_NEAR(withItem, expected, expected * 0.15);
    for (int k = 0; k < ITEM_KINDS; ++k)
        EXPECT_GT(count[k], 0) << "item " << k;
}

// By index the items are bomb at 6, sub5 at 24, add1 at 25, freeze at 42 and hint at 63. Only the
// three that are taken leave the board, and a marked cell without an item uses up no slot.
TEST_F(ChessBroadTest, TakeErasedItemsTakesTheFirstThreeInRowOrder) {
    const int itemCells[5] = {3 * 8 + 1, 0 * 8 + 6, 3 * 8 + 0, 7 * 8 + 7, 5 * 8 + 2};
    const BYTE itemKinds[5] = {ITEM_ADD1, ITEM_BOMB, ITEM_SUB5, ITEM_HINT, ITEM_FREEZE};
    BYTE mask[64] = {};
    for (int i = 0; i < 5; ++i) {
        board.m_byItems[itemCells[i]] = itemKinds[i];
        mask[itemCells[i]] = 1;
    }
    mask[1 * 8 + 1] = 1;                     // marked without an item
    board.m_byItems[2 * 8 + 2] = ITEM_ADD5;  // an item not under the mask
    BYTE out[10];
    // Zeros here show that unused slots are written as VALUE_NONE and not merely left alone.
    std::memset(out, 0, 10);
    board.TakeErasedItems(out, mask);
    // Row order: (6,0) bomb, (0,3) sub5, (1,3) add1; then (2,5), (7,7) stay.
    const BYTE expected[10] = {ITEM_BOMB,  ITEM_SUB5,  ITEM_ADD1,  VALUE_NONE, VALUE_NONE,
                               VALUE_NONE, VALUE_NONE, VALUE_NONE, VALUE_NONE, VALUE_NONE};
    EXPECT_EQ(std::memcmp(out, expected, 10), 0);
    EXPECT_EQ(board.m_byItems[0 * 8 + 6], VALUE_NONE);
    EXPECT_EQ(board.m_byItems[3 * 8 + 0], VALUE_NONE);
    EXPECT_EQ(board.m_byItems[3 * 8 + 1], VALUE_NONE);
    EXPECT_EQ(board.m_byItems[5 * 8 + 2], ITEM_FREEZE);
    EXPECT_EQ(board.m_byItems[7 * 8 + 7], ITEM_HINT);
    EXPECT_EQ(board.m_byItems[2 * 8 + 2], ITEM_ADD5);

    const BYTE none[64] = {};
    // The array still holds the three items from before, so this shows them replaced when nothing
    // is marked.
    board.TakeErasedItems(out, none);
    for (BYTE v : out)
        EXPECT_EQ(v, VALUE_NONE);
}

// Chairs run from 0 to 3, columns and rows from 0 to 7. Column 8 of row 0 would give index 8, a
// valid cell in row 1, so each coordinate needs its own check. Cell 0 differs from the rest of the
// board, so a swap would show.
TEST_F(ChessBroadTest, OutOfRangeArgumentsAreIgnored) {
    BYTE mask[64];
    std::memset(mask, 1, 64);
    board.StartFall(4, mask);
    board.StartFall(VALUE_NONE, mask);
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(board.m_byFallStep[v], VALUE_NONE);
    board.SetBoard(4, mask);
    board.SetBoardPresent(4, 1);
    EXPECT_EQ(board.IsBoardPresent(4), 0);
    FillLocalBoard(1);
    board.m_byChess[MY_VIEW_CHAIR][0] = 5;
    board.SwapCell(0, 0, 8, 0);
    board.SwapCell(-1, 0, 0, 0);
    EXPECT_EQ(board.m_byChess[MY_VIEW_CHAIR][0], 5);
}

}  // namespace
