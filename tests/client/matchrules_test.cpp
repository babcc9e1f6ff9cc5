#include "client/matchrules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "client/cmd_game.h"
#include "client/matchmasks.h"
#include "tests/client/boardreference.h"

namespace {

using boardref::Board;
using boardref::InLine;
using boardref::RandomLineFreeBoard;
using Mask = std::array<BYTE, 64>;
using Cell = std::pair<int, int>;  // column, row

// Both kinds lie below 100, so they can't equal the filler bytes of DistinctBoard. Having two lets
// one board hold two shapes that never join into one run.
constexpr BYTE A = 1;
constexpr BYTE B = 2;

// Every cell a byte of its own, unlike the kinds used to build lines.
Board DistinctBoard() {
    Board b;
    // Index 0 gets 100 and index 63 gets 163, which still fits a BYTE. With no two cells equal,
    // the board has no run and no move until a test writes equal bytes into it.
    for (int i = 0; i < 64; ++i)
        b[i] = static_cast<BYTE>(100 + i);
    return b;
}

// The pair is column first, so cell (7, 4) lands at index 4 * 8 + 7 = 39. If a cell is listed
// twice, the later kind stays.
Board WithCells(std::initializer_list<std::pair<Cell, BYTE>> cells) {
    Board b = DistinctBoard();
    for (const auto& [cell, kind] : cells)
        b[cell.second * 8 + cell.first] = kind;
    return b;
}

// Any nonzero byte counts as a mark, so this shows where marks are but not their value; tests that
// care about the value read the mask directly. Index 39 comes back as (7, 4). As a set, the result
// doesn't depend on the order of marking.
std::set<Cell> Marked(const Mask& m) {
    std::set<Cell> out;
    for (int i = 0; i < 64; ++i) {
        if (m[i] != 0)
            out.insert({i % 8, i / 8});
    }
    return out;
}

// Asks CheckMoveAt about all 64 cells and drops the partners. The scan order test needs this to
// prove that its board holds exactly the moves it lists, which SearchHint can't show because it
// reports a single cell.
std::set<Cell> MoveCells(const CMatchRules& rules, const Board& b) {
    std::set<Cell> out;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            CPoint p;
            if (rules.CheckMoveAt(b.data(), static_cast<BYTE>(c), static_cast<BYTE>(r), p)) {
                out.insert({c, r});
            }
        }
    }
    return out;
}

bool HasAnyLine(const Board& b) {
    for (int i = 0; i < 64; ++i) {
        if (InLine(b, i % 8, i / 8))
            return true;
    }
    return false;
}

// Reference for one cell: some neighbour with a different byte whose swap
// puts (c, r) into a line.
bool BruteMoveAt(Board b, int c, int r) {
    // The board is passed by value, so the trial swaps below work on a private copy and the
    // caller's board stays as it was.
    const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& dd : d) {
        const int nc = c + dd[0], nr = r + dd[1];
        if (nc < 0 || nc > 7 || nr < 0 || nr > 7)
            continue;
        // Swapping equal bytes leaves the board unchanged, so it doesn't count as a move.
        if (b[nr * 8 + nc] == b[r * 8 + c])
            continue;
        std::swap(b[nr * 8 + nc], b[r * 8 + c]);
        // Only a line through (c, r) counts, made with the byte that came in from the neighbour. A
        // line that the swap makes around the neighbour instead belongs to that other cell's own
        // answer.
        const bool line = InLine(b, c, r);
        // The swap is undone before the result is looked at, so the next direction starts from the
        // same board.
        std::swap(b[nr * 8 + nc], b[r * 8 + c]);
        if (line)
            return true;
    }
    return false;
}

TEST(MatchRulesTest, IsAdjacentOnlyForOrthogonalNeighbours) {
    struct Case {
        int x1, y1, x2, y2;
        bool adjacent;
    };
    // The same cell, diagonals, and cells two or more apart are refused. The pair (3, 3) and (3,
    // 4) is given in both orders because the answer must not depend on which cell comes first.
    const Case cases[] = {
        {3, 3, 3, 3, false}, {3, 3, 4, 4, false}, {3, 3, 3, 4, true},  {3, 4, 3, 3, true},
        {3, 3, 2, 3, true},  {2, 3, 3, 3, true},  {3, 3, 5, 3, false}, {3, 3, 3, 1, false},
        {0, 0, 7, 0, false}, {7, 7, 7, 6, true},  {2, 2, 1, 3, false},
    };
    CMatchRules rules;
    for (const Case& c : cases) {
        EXPECT_EQ(rules.IsAdjacent(c.x1, c.y1, c.x2, c.y2), c.adjacent)
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

TEST(MatchRulesTest, InitAndSwapCell) {
    CMatchRules rules;
    Board b = DistinctBoard();
    // Opposite corners are swapped to show that SwapCell takes any two cells. They start as 100 at
    // index 0 and 163 at index 63, and the two checks expect them exchanged.
    rules.SwapCell(b.data(), 0, 0, 7, 7);  // no adjacency test
    EXPECT_EQ(b[0], 163);
    EXPECT_EQ(b[63], 100);
    rules.InitBoard(b.data());
    for (BYTE v : b)
        EXPECT_EQ(v, VALUE_NONE);
}

TEST(MatchRulesTest, CheckMatchAtMarksRowAndColumnRuns) {
    struct Case {
        const char* name;
        std::vector<std::pair<Cell, BYTE>> cells;
        Cell at;
        bool result;
        std::set<Cell> marked;
    };
    // A row run and a column run through the cell are judged apart, each needing three. In the
    // case with a gap, column 5 of row 4 keeps its filler byte 100 + 37 = 137, so the run from
    // column 1 ends at column 4 and the A at column 6 stays unmarked.
    const Case cases[] = {
        {"pair marks nothing", {{{2, 4}, A}, {{3, 4}, A}}, {3, 4}, false, {}},
        {"column pair marks nothing", {{{3, 4}, A}, {{3, 5}, A}}, {3, 4}, false, {}},
        {"three in a row",
         {{{2, 4}, A}, {{3, 4}, A}, {{4, 4}, A}},
         {2, 4},
         true,
         {{2, 4}, {3, 4}, {4, 4}}},
        {"run up to the first different byte on each side",
         {{{1, 4}, A}, {{2, 4}, A}, {{3, 4}, A}, {{4, 4}, A}, {{6, 4}, A}},
         {3, 4},
         true,
         {{1, 4}, {2, 4}, {3, 4}, {4, 4}}},
        {"whole row",
         {{{0, 0}, A},
          {{1, 0}, A},
          {{2, 0}, A},
          {{3, 0}, A},
          {{4, 0}, A},
          {{5, 0}, A},
          {{6, 0}, A},
          {{7, 0}, A}},
         {7, 0},
         true,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}},
        {"column at the bottom edge",
         {{{5, 5}, A}, {{5, 6}, A}, {{5, 7}, A}},
         {5, 7},
         true,
         {{5, 5}, {5, 6}, {5, 7}}},
        {"plus shape at its centre",
         {{{3, 3}, A}, {{2, 3}, A}, {{4, 3}, A}, {{3, 2}, A}, {{3, 4}, A}},
         {3, 3},
         true,
         {{3, 3}, {2, 3}, {4, 3}, {3, 2}, {3, 4}}},
        {"L shape at its corner",
         {{{0, 0}, A}, {{1, 0}, A}, {{2, 0}, A}, {{0, 1}, A}, {{0, 2}, A}},
         {0, 0},
         true,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}},
        {"row run plus a column pair marks the row only",
         {{{2, 3}, A}, {{3, 3}, A}, {{4, 3}, A}, {{3, 4}, A}},
         {3, 3},
         true,
         {{2, 3}, {3, 3}, {4, 3}}},
        {"empty cells make a line",
         {{{0, 7}, VALUE_NONE}, {{1, 7}, VALUE_NONE}, {{2, 7}, VALUE_NONE}},
         {1, 7},
         true,
         {{0, 7}, {1, 7}, {2, 7}}},
        {"kind 0 is a kind",
         {{{6, 1}, 0}, {{6, 2}, 0}, {{6, 3}, 0}},
         {6, 1},
         true,
         {{6, 1}, {6, 2}, {6, 3}}},
    };
    CMatchRules rules;
    for (const Case& c : cases) {
        Board b = DistinctBoard();
        for (const auto& [cell, kind] : c.cells)
            b[cell.second * 8 + cell.first] = kind;
        // The mask starts at zero, so the marks compared below were all written by this one call.
        Mask m{};
        EXPECT_EQ(rules.CheckMatchAt(c.at.first, c.at.second, b.data(), m.data()), c.result)
            << c.name;
        EXPECT_EQ(Marked(m), c.marked) << c.name;
        // Marked accepts any nonzero byte, so this adds that a mark is written as 1.
        for (BYTE v : m)
            EXPECT_LE(v, 1) << c.name;
    }
}

TEST(MatchRulesTest, CheckMatchAtNeverClearsTheMask) {
    CMatchRules rules;
    const Board b = DistinctBoard();
    Mask m{};
    // Index 5 is the very cell asked about, and its 7 is a value that CheckMatchAt doesn't write
    // as a mark. If the call cleared or rewrote the mask when there is no run, this byte would
    // show it. Index 63 does the same for a cell far away.
    m[5] = 7;
    m[63] = 1;
    EXPECT_FALSE(rules.CheckMatchAt(5, 0, b.data(), m.data()));
    EXPECT_EQ(m[5], 7);
    EXPECT_EQ(m[63], 1);
}

TEST(MatchRulesTest, FindAllMatchesOnPreMarkedMasks) {
    // Row 0 columns 0..3 and column 7 rows 4..6 are the only runs.
    const Board b = WithCells({{{0, 0}, A},
                               {{1, 0}, A},
                               {{2, 0}, A},
                               {{3, 0}, A},
                               {{7, 4}, B},
                               {{7, 5}, B},
                               {{7, 6}, B}});
    const std::set<Cell> all = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {7, 4}, {7, 5}, {7, 6}};
    struct Case {
        const char* name;
        std::vector<Cell> preMarked;
        bool result;
        std::set<Cell> marked;  // including the pre-marked cells
    };
    // A cell that is already marked doesn't start a search, and the result says whether an
    // unmarked cell started one that found a run. With columns 0 to 2 marked, (3, 0) is still
    // free, finds the run and gives true. With both runs fully marked no such cell is left, so the
    // result is false. Callers that want to know whether any run exists must therefore pass a
    // cleared mask.
    const Case cases[] = {
        {"cleared mask", {}, true, all},
        {"a run's cells before the last still start from it", {{0, 0}, {1, 0}, {2, 0}}, true, all},
        {"both runs wholly pre-marked: false although runs exist",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {7, 4}, {7, 5}, {7, 6}},
         false,
         all},
        {"one run pre-marked, the other still found", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, true, all},
        {"an unrelated pre-mark stays",
         {{4, 4}},
         true,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {7, 4}, {7, 5}, {7, 6}, {4, 4}}},
    };
    CMatchRules rules;
    for (const Case& c : cases) {
        Mask m{};
        for (const Cell& cell : c.preMarked)
            m[cell.second * 8 + cell.first] = 1;
        EXPECT_EQ(rules.FindAllMatches(b.data(), m.data()), c.result) << c.name;
        EXPECT_EQ(Marked(m), c.marked) << c.name;
    }
}

TEST(MatchRulesTest, FindAllMatchesOnEmptyAndRandomBoards) {
    CMatchRules rules;
    // The empty value is compared like any other kind, so a board full of it is one large block of
    // runs: all 64 cells get marked and the result is true.
    Board empty;
    rules.InitBoard(empty.data());
    Mask m{};
    EXPECT_TRUE(rules.FindAllMatches(empty.data(), m.data()));
    for (BYTE v : m)
        EXPECT_EQ(v, 1);

    // On a cleared mask: exactly the cells of runs of three or more.
    std::mt19937 rng(7);
    // Seven kinds on 64 cells give boards with several runs, some crossing or touching, which the
    // hand-built cases cover only in part. The fixed seed makes a failing board number repeatable.
    std::uniform_int_distribution<int> kind(0, 6);
    for (int n = 0; n < 500; ++n) {
        Board b;
        for (BYTE& v : b)
            v = static_cast<BYTE>(kind(rng));
        Mask mask{};
        const bool found = rules.FindAllMatches(b.data(), mask.data());
        std::set<Cell> expected;
        for (int i = 0; i < 64; ++i) {
            if (InLine(b, i % 8, i / 8))
                expected.insert({i % 8, i / 8});
        }
        ASSERT_EQ(Marked(mask), expected) << "board " << n;
        // On a mask that starts cleared the result must agree with the marks: true exactly when at
        // least one cell was marked.
        ASSERT_EQ(found, !expected.empty()) << "board " << n;
    }
}

// Each of the sixteen tests alone at (3, 3): which half runs it and the partner.
TEST(MatchRulesTest, EachMoveTableEntryAlone) {
    // The partner is the neighbour whose byte moves into (3, 3). In test 1 the A's stand at
    // columns 1, 2 and 4 of row 3, so swapping (3, 3) with (4, 3) completes columns 1 to 3. Tests
    // 1 to 8 have A's on both sides of the gap, 9 to 16 have a pair on one side and the third A
    // around the corner.
    struct Case {
        int test;
        std::vector<Cell> cells;  // the three bytes equal to A
        Cell partner;
    };
    const Case cases[] = {
        {1, {{1, 3}, {2, 3}, {4, 3}}, {4, 3}},  {2, {{2, 3}, {4, 3}, {5, 3}}, {2, 3}},
        {3, {{2, 3}, {4, 3}, {3, 2}}, {3, 2}},  {4, {{2, 3}, {4, 3}, {3, 4}}, {3, 4}},
        {5, {{3, 1}, {3, 2}, {3, 4}}, {3, 4}},  {6, {{3, 2}, {3, 4}, {3, 5}}, {3, 2}},
        {7, {{3, 2}, {3, 4}, {2, 3}}, {2, 3}},  {8, {{3, 2}, {3, 4}, {4, 3}}, {4, 3}},
        {9, {{1, 3}, {2, 3}, {3, 2}}, {3, 2}},  {10, {{1, 3}, {2, 3}, {3, 4}}, {3, 4}},
        {11, {{4, 3}, {5, 3}, {3, 2}}, {3, 2}}, {12, {{4, 3}, {5, 3}, {3, 4}}, {3, 4}},
        {13, {{3, 1}, {3, 2}, {2, 3}}, {2, 3}}, {14, {{3, 1}, {3, 2}, {4, 3}}, {4, 3}},
        {15, {{3, 4}, {3, 5}, {2, 3}}, {2, 3}}, {16, {{3, 4}, {3, 5}, {4, 3}}, {4, 3}},
    };
    CMatchRules rules;
    for (const Case& c : cases) {
        Board b = DistinctBoard();
        for (const Cell& cell : c.cells)
            b[cell.second * 8 + cell.first] = A;
        // (42, 42) is no cell of the board, so a partner that still has it afterwards was not
        // written.
        CPoint gap(42, 42), pair(42, 42), any(42, 42);
        const bool isGap = rules.CheckGapMove(3, 3, b.data(), gap);
        const bool isPair = rules.CheckPairMove(3, 3, b.data(), pair);
        EXPECT_EQ(isGap, c.test <= 8) << "test " << c.test;
        EXPECT_EQ(isPair, c.test > 8) << "test " << c.test;
        // The two checks above make exactly one half succeed, so this picks the point given to the
        // half that failed.
        EXPECT_EQ(isGap ? pair : gap, CPoint(42, 42))
            << "failed half wrote partner, test " << c.test;
        // This has to hold before going on, since the swap below indexes the board with the
        // partner; a leftover (42, 42) would point outside it.
        ASSERT_TRUE(rules.CheckMoveAt(b.data(), 3, 3, any)) << "test " << c.test;
        EXPECT_EQ(any, CPoint(c.partner.first, c.partner.second)) << "test " << c.test;
        // The partner's swap really makes a line through (3, 3).
        Board swapped = b;
        rules.SwapCell(swapped.data(), 3, 3, any.x, any.y);
        EXPECT_TRUE(InLine(swapped, 3, 3)) << "test " << c.test;
    }
}

TEST(MatchRulesTest, MoveTableOrderWithinOneCell) {
    // Within a block, when two tests of the pair half both hold, the gap half
    // always holds too, so those orders only show through CheckPairMove itself.
    // Tests 7 and 8 never both decide: when both their third cells hold v, the
    // row gap block has already succeeded with test 3.
    enum Operation { MoveAt, PairOnly };
    struct Case {
        const char* name;
        std::vector<std::pair<Cell, BYTE>> cells;
        Cell partner;
        Operation operation = MoveAt;
    };
    const Case cases[] = {
        {"1 before 2", {{{1, 3}, A}, {{2, 3}, A}, {{4, 3}, A}, {{5, 3}, A}}, {4, 3}},
        {"2 before 3", {{{2, 3}, A}, {{4, 3}, A}, {{5, 3}, A}, {{3, 2}, A}}, {2, 3}},
        {"3 before 5", {{{2, 3}, A}, {{4, 3}, A}, {{3, 2}, A}, {{3, 1}, A}, {{3, 4}, A}}, {3, 2}},
        {"5 before 7", {{{3, 2}, A}, {{3, 4}, A}, {{2, 3}, A}, {{3, 1}, A}}, {3, 4}},
        {"gap before pair: 3 before 13",
         {{{2, 3}, A}, {{4, 3}, A}, {{3, 2}, A}, {{3, 1}, A}},
         {3, 2}},
        {"9 before 12",
         {{{1, 3}, A}, {{2, 3}, A}, {{3, 2}, A}, {{4, 3}, B}, {{5, 3}, B}, {{3, 4}, B}},
         {3, 2}},
        {"10 before 11",
         {{{1, 3}, A}, {{2, 3}, A}, {{3, 4}, A}, {{4, 3}, B}, {{5, 3}, B}, {{3, 2}, B}},
         {3, 4}},
        {"14 before 15",
         {{{3, 1}, A}, {{3, 2}, A}, {{4, 3}, A}, {{3, 4}, B}, {{3, 5}, B}, {{2, 3}, B}},
         {4, 3}},
        {"pair right before pair above: 12 before 13",
         {{{4, 3}, A}, {{5, 3}, A}, {{3, 4}, A}, {{3, 2}, B}, {{3, 1}, B}, {{2, 3}, B}},
         {3, 4}},
        {"9 before 10", {{{2, 3}, A}, {{1, 3}, A}, {{3, 2}, A}, {{3, 4}, A}}, {3, 2}, PairOnly},
        {"11 before 12", {{{4, 3}, A}, {{5, 3}, A}, {{3, 2}, A}, {{3, 4}, A}}, {3, 2}, PairOnly},
        {"13 before 14", {{{3, 2}, A}, {{3, 1}, A}, {{2, 3}, A}, {{4, 3}, A}}, {2, 3}, PairOnly},
        {"15 before 16", {{{3, 4}, A}, {{3, 5}, A}, {{2, 3}, A}, {{4, 3}, A}}, {2, 3}, PairOnly},
        {"empty cells as a kind",
         {{{3, 4}, VALUE_NONE}, {{3, 5}, VALUE_NONE}, {{4, 3}, VALUE_NONE}},
         {4, 3}},
    };
    CMatchRules rules;
    for (const Case& c : cases) {
        Board b = DistinctBoard();
        for (const auto& [cell, kind] : c.cells)
            b[cell.second * 8 + cell.first] = kind;
        CPoint partner;
        ASSERT_TRUE(c.operation == MoveAt ? rules.CheckMoveAt(b.data(), 3, 3, partner)
                                          : rules.CheckPairMove(3, 3, b.data(), partner))
            << c.name;
        EXPECT_EQ(partner, CPoint(c.partner.first, c.partner.second)) << c.name;
    }
}

TEST(MatchRulesTest, BorderCellsReadNothingOutsideTheBoard) {
    struct Case {
        Cell p;
        std::vector<Cell> cells;
        Cell partner;
    };
    // In a corner, half of the places the table looks at lie off the board. The number after each
    // case is the entry that fits: for (0, 0) it is 12, a pair to the right and the third A below.
    const Case cases[] = {
        {{0, 0}, {{1, 0}, {2, 0}, {0, 1}}, {0, 1}},  // 12
        {{7, 7}, {{6, 7}, {5, 7}, {7, 6}}, {7, 6}},  // 9
        {{7, 0}, {{7, 1}, {7, 2}, {6, 0}}, {6, 0}},  // 15
        {{0, 7}, {{0, 6}, {0, 5}, {1, 7}}, {1, 7}},  // 14
    };
    CMatchRules rules;
    for (const Case& c : cases) {
        // Heap copy of exactly 64 bytes, so a stray read shows under the sanitizer.
        std::vector<BYTE> b(64);
        const Board d = DistinctBoard();
        std::memcpy(b.data(), d.data(), 64);
        for (const Cell& cell : c.cells)
            b[cell.second * 8 + cell.first] = A;
        CPoint partner;
        ASSERT_TRUE(rules.CheckMoveAt(b.data(), static_cast<BYTE>(c.p.first),
                                      static_cast<BYTE>(c.p.second), partner));
        EXPECT_EQ(partner, CPoint(c.partner.first, c.partner.second));
    }
    std::vector<BYTE> empty(64, VALUE_NONE);
    // With all cells equal, comparisons don't fail early on a differing byte, so the checks reach
    // as far as the borders let them. The result isn't tested here; only the reads matter.
    for (int i = 0; i < 64; ++i) {
        CPoint partner;
        rules.CheckMoveAt(empty.data(), static_cast<BYTE>(i % 8), static_cast<BYTE>(i / 8),
                          partner);
    }
}

TEST(MatchRulesTest, SearchHintExampleRowAndNoMove) {
    CMatchRules rules;
    // Row 0: A, A, C, A; everything else a byte of its own.
    const Board b = WithCells({{{0, 0}, A}, {{1, 0}, A}, {{2, 0}, 3}, {{3, 0}, A}});
    // The start is both input and output: it says where the scan begins and receives the cell
    // found. From (0, 0) the scan passes two cells without a move and stops at (2, 0), where
    // swapping in the A from (3, 0) gives A, A, A.
    CPoint start(0, 0), partner(9, 9);
    ASSERT_TRUE(rules.SearchHint(b.data(), start, partner));
    EXPECT_EQ(start, CPoint(2, 0));
    EXPECT_EQ(partner, CPoint(3, 0));

    const Board none = DistinctBoard();
    // Values outside the board show that a failed search leaves both points alone, and that it
    // doesn't write back a start brought into range.
    start = CPoint(9, -1);
    partner = CPoint(-5, 77);
    EXPECT_FALSE(rules.SearchHint(none.data(), start, partner));
    EXPECT_EQ(start, CPoint(9, -1));
    EXPECT_EQ(partner, CPoint(-5, 77));
}

// Each move is a T of three A's around its cell, which then is the board's
// only move cell; two or more of them show the order of the scan.
std::vector<std::pair<Cell, BYTE>> MoveAt(int c, int r, BYTE kind) {
    // Away from the side columns the A's go left and right of the cell, with the third above, or
    // below in row 0. MoveAt(4, 5) gives (3, 5), (5, 5) and (4, 4).
    if (c >= 1 && c <= 6) {
        const int third = r >= 1 ? r - 1 : r + 1;
        return {{{c - 1, r}, kind}, {{c + 1, r}, kind}, {{c, third}, kind}};
    }
    // Border column: a pair to the side and the third above or below.
    const int dir = c == 0 ? 1 : -1;
    const int third = r >= 1 ? r - 1 : r + 1;
    return {{{c + dir, r}, kind}, {{c + 2 * dir, r}, kind}, {{c, third}, kind}};
}

TEST(MatchRulesTest, SearchHintScanOrderAndWrapAround) {
    struct Case {
        const char* name;
        CPoint start;
        std::vector<Cell> moves;
        Cell found;
    };
    // The scan goes row by row from the start row, and within each row from the start column,
    // wrapping at column 7 and row 7. From (5, 2) it visits columns 5, 6, 7, 0 to 4 of row 2, then
    // row 3 in the same way, and ends at (4, 1). A start off the board is first brought in modulo
    // 8: 9 becomes 1, -1 becomes 7, and (-8, 16) becomes (0, 0).
    const Case cases[] = {
        {"plain scan picks the first row-major cell", {0, 0}, {{4, 5}, {2, 3}, {6, 3}}, {2, 3}},
        {"(5,2): a row wraps to its own column 0 first", {5, 2}, {{4, 2}, {5, 4}}, {4, 2}},
        {"(5,2): the start cell first", {5, 2}, {{5, 2}, {2, 5}}, {5, 2}},
        {"(5,2): every row starts at column 5", {5, 2}, {{2, 4}, {6, 4}}, {6, 4}},
        {"(5,2): row 0 after row 7", {5, 2}, {{1, 0}, {6, 7}}, {6, 7}},
        {"(5,2): row 1 is last", {5, 2}, {{4, 1}, {2, 0}}, {2, 0}},
        {"(5,2): the last cell visited is (4,1)", {5, 2}, {{4, 1}}, {4, 1}},
        {"(9,-1) begins at column 1, row 7", {9, -1}, {{2, 7}, {4, 0}}, {2, 7}},
        {"(9,-1): column 0 of row 7 before row 0", {9, -1}, {{0, 7}, {3, 0}}, {0, 7}},
        {"(9,-1): row 0 after row 7", {9, -1}, {{4, 0}, {3, 6}}, {4, 0}},
        {"(-8,16) is (0,0)", {-8, 16}, {{6, 0}, {1, 1}}, {6, 0}},
    };
    CMatchRules rules;
    for (const Case& c : cases) {
        Board b = DistinctBoard();
        BYTE kind = 1;
        for (const Cell& m : c.moves) {
            for (const auto& [cell, k] : MoveAt(m.first, m.second, kind)) {
                b[cell.second * 8 + cell.first] = k;
            }
            // Each shape gets its own kind, so neighbouring shapes can't combine into a move that
            // the case doesn't list.
            ++kind;
        }
        const std::set<Cell> expectedCells(c.moves.begin(), c.moves.end());
        // Checks the test board itself: a stray move cell would make the order seen below
        // meaningless.
        ASSERT_EQ(MoveCells(rules, b), expectedCells) << "test board of: " << c.name;
        CPoint start = c.start, partner;
        ASSERT_TRUE(rules.SearchHint(b.data(), start, partner)) << c.name;
        EXPECT_EQ(start, CPoint(c.found.first, c.found.second)) << c.name;
        EXPECT_TRUE(rules.IsAdjacent(start.x, start.y, partner.x, partner.y)) << c.name;
    }
}

TEST(MatchRulesTest, SearchHintAgreesWithBruteForceOnRandomBoards) {
    CMatchRules rules;
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> coord(-20, 20);
    int withMove = 0, withoutMove = 0;
    for (int n = 0; n < 4000; ++n) {
        const Board b = RandomLineFreeBoard(rng);
        // The comparison relies on this. If the middle cell had the same byte as the three around
        // it, for example A at columns 1, 2 and 3 of a row, that would already be a line. So the
        // equal neighbours that BruteMoveAt skips hide no move here.
        ASSERT_FALSE(HasAnyLine(b));
        bool anyBrute = false;
        for (int i = 0; i < 64; ++i) {
            const bool brute = BruteMoveAt(b, i % 8, i / 8);
            CPoint p;
            ASSERT_EQ(
                rules.CheckMoveAt(b.data(), static_cast<BYTE>(i % 8), static_cast<BYTE>(i / 8), p),
                brute)
                << "board " << n << " cell " << i % 8 << "," << i / 8;
            anyBrute = anyBrute || brute;
        }
        CPoint start(coord(rng), coord(rng)), partner(99, 99);
        // SearchHint may overwrite the start, so the original is kept for the case where nothing
        // is found. Starts range from -20 to 20 and are mostly off the board.
        const CPoint before = start;
        const bool found = rules.SearchHint(b.data(), start, partner);
        ASSERT_EQ(found, anyBrute) << "board " << n;
        if (found) {
            ++withMove;
            Board swapped = b;
            // Any valid move is accepted here, not one particular cell: the pair must be
            // neighbours and their swap must put the found cell into a line.
            rules.SwapCell(swapped.data(), start.x, start.y, partner.x, partner.y);
            ASSERT_TRUE(rules.IsAdjacent(start.x, start.y, partner.x, partner.y));
            ASSERT_TRUE(InLine(swapped, start.x, start.y)) << "board " << n;
        } else {
            ++withoutMove;
            EXPECT_EQ(start, before);
            EXPECT_EQ(partner, CPoint(99, 99));
        }
    }
    // Both outcomes must turn up among the boards, or one of the branches above would have passed
    // without checking anything.
    EXPECT_GT(withMove, 0);
    EXPECT_GT(withoutMove, 0) << "no stuck board among the samples";
}

}  // namespace

namespace {

using Bytes64 = std::array<BYTE, 64>;

// Every way the eight cells the move table reads around a cell can be equal
// among themselves, at every cell of the board: the rules' three move tests
// give the result and partner of the plain table, and write no partner on
// failure.
TEST(MatchRulesTest, MoveTestsMatchThePlainTableOnEveryNeighbourhood) {
    const int around[8][2] = {{-1, 0}, {-2, 0}, {1, 0}, {2, 0}, {0, -1}, {0, -2}, {0, 1}, {0, 2}};
    // Group numbers become bytes of every sort, VALUE_NONE and 0 among them.
    const BYTE bytes[8] = {0, VALUE_NONE, 255, 1, 6, 128, 2, 77};
    CMatchRules rules;
    std::array<int, 8> group{};  // a set partition in restricted growth form
    long checked = 0;
    for (;;) {
        for (int p = 0; p < 64; ++p) {
            const int x = p % 8, y = p / 8;
            Board b = DistinctBoard();
            for (int k = 0; k < 8; ++k) {
                const int c = x + around[k][0], r = y + around[k][1];
                if (c >= 0 && c < 8 && r >= 0 && r < 8)
                    b[r * 8 + c] = bytes[group[k]];
            }
            using Test = bool (*)(const CMatchRules&, const BYTE*, int, int, CPoint&);
            const std::pair<Test, Test> forms[] = {
                {[](const CMatchRules& m, const BYTE* bb, int cx, int cy, CPoint& out) {
                     return m.CheckMoveAt(bb, static_cast<BYTE>(cx), static_cast<BYTE>(cy), out);
                 },
                 [](const CMatchRules&, const BYTE* bb, int cx, int cy, CPoint& out) {
                     return boardref::plain::CheckMoveAt(bb, cx, cy, out);
                 }},
                {[](const CMatchRules& m, const BYTE* bb, int cx, int cy, CPoint& out) {
                     return m.CheckGapMove(static_cast<BYTE>(cx), static_cast<BYTE>(cy), bb, out);
                 },
                 [](const CMatchRules&, const BYTE* bb, int cx, int cy, CPoint& out) {
                     return boardref::plain::CheckGapMove(cx, cy, bb, out);
                 }},
                {[](const CMatchRules& m, const BYTE* bb, int cx, int cy, CPoint& out) {
                     return m.CheckPairMove(static_cast<BYTE>(cx), static_cast<BYTE>(cy), bb, out);
                 },
                 [](const CMatchRules&, const BYTE* bb, int cx, int cy, CPoint& out) {
                     return boardref::plain::CheckPairMove(cx, cy, bb, out);
                 }},
            };
            for (std::size_t f = 0; f < 3; ++f) {
                CPoint got(-9, -9), want(-9, -9);
                const bool g = forms[f].first(rules, b.data(), x, y, got);
                const bool w = forms[f].second(rules, b.data(), x, y, want);
                if (g != w || got != want) {
                    ADD_FAILURE() << "form " << f << " at " << x << "," << y << " groups "
                                  << ::testing::PrintToString(group);
                    return;
                }
            }
            ++checked;
        }
        // Next restricted growth string: group[k] <= 1 + max of the ones before.
        int k = 7;
        for (; k > 0; --k) {
            const int top = *std::max_element(group.begin(), group.begin() + k);
            if (group[k] <= top) {
                ++group[k];
                std::fill(group.begin() + k + 1, group.end(), 0);
                break;
            }
        }
        if (k == 0)
            break;
    }
    EXPECT_EQ(checked, 4140 * 64);  // Bell(8) partitions at every cell
}

// Boards of four sorts: kinds, kinds with empty cells, any byte, and a few
// unusual bytes that make many equal pairs.
Bytes64 RandomBoardOfSort(std::mt19937& rng, int sort) {
    Bytes64 b;
    const BYTE odd[3] = {0, VALUE_NONE, 255};
    for (BYTE& v : b) {
        switch (sort) {
            case 0:
                v = static_cast<BYTE>(rng() % 7);
                break;
            case 1:
                v = rng() % 8 == 0 ? VALUE_NONE : static_cast<BYTE>(rng() % 7);
                break;
            case 2:
                v = static_cast<BYTE>(rng());
                break;
            default:
                v = odd[rng() % 3];
                break;
        }
    }
    return b;
}

// Mostly unmarked, with marks of 1 and of other bytes.
Bytes64 RandomMask(std::mt19937& rng, bool cleared) {
    Bytes64 m{};
    if (cleared)
        return m;
    const BYTE marks[4] = {1, 1, 7, 255};
    for (BYTE& v : m)
        v = rng() % 5 == 0 ? marks[rng() % 4] : 0;
    return m;
}

TEST(MatchRulesTest, AgreesWithThePlainFormOnRandomBoardsAndMasks) {
    CMatchRules rules;
    std::mt19937 rng(99);
    const int edges[] = {
        std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -1, 8, -9, 15};
    int found[2] = {0, 0};
    for (int n = 0; n < 8000; ++n) {
        const int sort = n % 4;
        const Bytes64 b = RandomBoardOfSort(rng, sort);
        SCOPED_TRACE(::testing::Message() << "board " << n << " sort " << sort);

        CPoint start(static_cast<int>(rng() % 81) - 40, static_cast<int>(rng() % 81) - 40);
        if (n % 16 == 0)
            start = CPoint(edges[rng() % 6], edges[rng() % 6]);
        CPoint gotStart = start, wantStart = start, gotPartner(-7, 77), wantPartner(-7, 77);
        const bool g = rules.SearchHint(b.data(), gotStart, gotPartner);
        const bool w = boardref::plain::SearchHint(b.data(), wantStart, wantPartner);
        ASSERT_EQ(g, w);
        ASSERT_EQ(gotStart, wantStart);
        ASSERT_EQ(gotPartner, wantPartner);
        ++found[g ? 1 : 0];

        for (const bool cleared : {true, false}) {
            const Bytes64 mask = RandomMask(rng, cleared);
            Bytes64 got = mask, want = mask;
            ASSERT_EQ(rules.FindAllMatches(b.data(), got.data()),
                      boardref::plain::FindAllMatches(b.data(), want.data()))
                << (cleared ? "cleared" : "pre-marked");
            ASSERT_EQ(got, want) << (cleared ? "cleared" : "pre-marked");
        }
    }
    EXPECT_GT(found[0], 1000);  // boards without a move are among them
    EXPECT_GT(found[1], 1000);
}

// Pre-marked cells inside runs, where the scan order decides what is found.
TEST(MatchRulesTest, FindAllMatchesOnMarksInsideRunsMatchesThePlainForm) {
    CMatchRules rules;
    std::mt19937 rng(5);
    for (int n = 0; n < 4000; ++n) {
        const Bytes64 b = RandomBoardOfSort(rng, n % 2 == 0 ? 0 : 3);
        Bytes64 runs{};
        boardref::plain::FindAllMatches(b.data(), runs.data());
        Bytes64 mask{};
        for (int i = 0; i < 64; ++i) {
            if (runs[i] != 0 && rng() % 3 == 0)
                mask[i] = rng() % 2 == 0 ? 1 : 9;
        }
        Bytes64 got = mask, want = mask;
        ASSERT_EQ(rules.FindAllMatches(b.data(), got.data()),
                  boardref::plain::FindAllMatches(b.data(), want.data()))
            << "board " << n;
        ASSERT_EQ(got, want) << "board " << n;
    }
}

#if defined(__SSE2__)
TEST(MatchRulesTest, BothFormsOfTheMasksAgree) {
    std::mt19937 rng(17);
    for (int n = 0; n < 4000; ++n) {
        // Heap copies of exactly 64 bytes, so a read past them shows.
        const Bytes64 b = RandomBoardOfSort(rng, n % 4);
        const Bytes64 m = RandomMask(rng, false);
        const std::vector<BYTE> board(b.begin(), b.end()), mask(m.begin(), m.end());
        const matchmasks::Relations s = matchmasks::RelationsSse2(board.data());
        const matchmasks::Relations p = matchmasks::RelationsPortable(board.data());
        ASSERT_EQ(s.right, p.right) << n;
        ASSERT_EQ(s.right2, p.right2) << n;
        ASSERT_EQ(s.down, p.down) << n;
        ASSERT_EQ(s.down2, p.down2) << n;
        ASSERT_EQ(s.downRight, p.downRight) << n;
        ASSERT_EQ(s.downLeft, p.downLeft) << n;
        ASSERT_EQ(matchmasks::MarkedSse2(mask.data()), matchmasks::MarkedPortable(mask.data()))
            << n;
    }
}
#endif

}  // namespace
