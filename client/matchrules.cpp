#include "client/matchrules.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "client/cmd_game.h"
#include "client/matchmasks.h"

namespace {

using matchmasks::kColumnsFrom2;
using matchmasks::kColumnsUpTo5;

// The move table over the whole board at once. Each block and each test is
// a mask with bit p set where it holds for the tested cell p; a test
// succeeds where its block's mask and its own are both set, and a cell's
// result is its first successful test in table order.
struct MoveMasks {
    // Blocks: gap in row, gap in column, pair left, right, above, below.
    std::uint64_t block[6];
    // Third cells: B(x-2, y), B(x+2, y), B(x, y-2), B(x, y+2) equal to the
    // block's byte, and the four cross relations of p's neighbours.
    std::uint64_t farLeft, farRight, farUp, farDown;
    std::uint64_t leftIsUp, rightIsUp, leftIsDown, rightIsDown;
};

// Relations of the cell at offset d from p move to bit p: << for cells
// before p, >> for cells after it. Bits shifted in from a neighbouring row
// are cleared by the relations' own bounds or by the block masks.
[[gnu::always_inline]] inline MoveMasks ComputeMoveMasks(const BYTE board[64]) {
    const matchmasks::Relations r = matchmasks::BoardRelations(board);
    return MoveMasks{
        {
            r.right2 << 1,                   // 1 <= x <= 6, B(x-1, y) = B(x+1, y)
            r.down2 << 8,                    // 1 <= y <= 6, B(x, y-1) = B(x, y+1)
            (r.right << 2) & kColumnsFrom2,  // x >= 2, B(x-1, y) = B(x-2, y)
            (r.right >> 1) & kColumnsUpTo5,  // x <= 5, B(x+1, y) = B(x+2, y)
            r.down << 16,                    // y >= 2, B(x, y-1) = B(x, y-2)
            r.down >> 8,                     // y <= 5, B(x, y+1) = B(x, y+2)
        },
        r.right << 2,      // B(x-2, y) = B(x-1, y)
        r.right >> 1,      // B(x+2, y) = B(x+1, y)
        r.down << 16,      // B(x, y-2) = B(x, y-1)
        r.down >> 8,       // B(x, y+2) = B(x, y+1)
        r.downLeft << 8,   // B(x-1, y) = B(x, y-1)
        r.downRight << 8,  // B(x+1, y) = B(x, y-1)
        r.downRight << 1,  // B(x-1, y) = B(x, y+1)
        r.downLeft >> 1,   // B(x+1, y) = B(x, y+1)
    };
}

// Every cell with a move: the tests of each block taken together.
[[gnu::always_inline]] inline std::uint64_t AnyMove(const MoveMasks& m) {
    return (m.block[0] & (m.farLeft | m.farRight | m.leftIsUp | m.leftIsDown)) |
           (m.block[1] & (m.farUp | m.farDown | m.leftIsUp | m.rightIsUp)) |
           (m.block[2] & (m.leftIsUp | m.leftIsDown)) |
           (m.block[3] & (m.rightIsUp | m.rightIsDown)) |
           (m.block[4] & (m.leftIsUp | m.rightIsUp)) |
           (m.block[5] & (m.leftIsDown | m.rightIsDown));
}

// Tests 1 to 8 (CheckGapMove), 9 to 16 (CheckPairMove) or all sixteen.
enum class Tests { Gap, Pair, All };

// The partner's offset by direction: right, left, up, down.
constexpr int kStep[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};

// The partner of the first test of kTests that succeeds at cell p, as a
// direction: 0 right, 1 left, 2 up, 3 down. Selected from the last test to
// the first without branches, so the first success is what remains; a
// branch per test would be taken at a place that varies from board to
// board. The table, test by test:
//   gap in row:    1 B(x-2, y) right, 2 B(x+2, y) left, 3 up, 4 down
//   gap in column: 5 B(x, y-2) down, 6 B(x, y+2) up, 7 left, 8 right
//   pair left: 9 up, 10 down       pair right: 11 up, 12 down
//   pair above: 13 left, 14 right  pair below: 15 left, 16 right
template <Tests kTests>
[[gnu::always_inline]] inline unsigned FirstDirection(const MoveMasks& m, int p) {
    const std::uint64_t bit = std::uint64_t{1} << p;
    unsigned d = 0;
    if constexpr (kTests != Tests::Gap) {
        const std::uint64_t left = m.block[2] & bit, right = m.block[3] & bit;
        const std::uint64_t above = m.block[4] & bit, below = m.block[5] & bit;
        d = (below & m.rightIsDown) ? 0u : d;  // 16
        d = (below & m.leftIsDown) ? 1u : d;   // 15
        d = (above & m.rightIsUp) ? 0u : d;    // 14
        d = (above & m.leftIsUp) ? 1u : d;     // 13
        d = (right & m.rightIsDown) ? 3u : d;  // 12
        d = (right & m.rightIsUp) ? 2u : d;    // 11
        d = (left & m.leftIsDown) ? 3u : d;    // 10
        d = (left & m.leftIsUp) ? 2u : d;      // 9
    }
    if constexpr (kTests != Tests::Pair) {
        const std::uint64_t row = m.block[0] & bit, column = m.block[1] & bit;
        d = (column & m.rightIsUp) ? 0u : d;  // 8
        d = (column & m.leftIsUp) ? 1u : d;   // 7
        d = (column & m.farDown) ? 2u : d;    // 6
        d = (column & m.farUp) ? 3u : d;      // 5
        d = (row & m.leftIsDown) ? 3u : d;    // 4
        d = (row & m.leftIsUp) ? 2u : d;      // 3
        d = (row & m.farRight) ? 1u : d;      // 2
        d = (row & m.farLeft) ? 0u : d;       // 1
    }
    return d;
}

template <Tests kTests>
[[gnu::always_inline]] inline std::uint64_t Succeeding(const MoveMasks& m) {
    if constexpr (kTests == Tests::Gap)
        return (m.block[0] & (m.farLeft | m.farRight | m.leftIsUp | m.leftIsDown)) |
               (m.block[1] & (m.farUp | m.farDown | m.leftIsUp | m.rightIsUp));
    else if constexpr (kTests == Tests::Pair)
        return (m.block[2] & (m.leftIsUp | m.leftIsDown)) |
               (m.block[3] & (m.rightIsUp | m.rightIsDown)) |
               (m.block[4] & (m.leftIsUp | m.rightIsUp)) |
               (m.block[5] & (m.leftIsDown | m.rightIsDown));
    else
        return AnyMove(m);
}

// The partner of the first of kTests at (x, y), written only if one succeeds.
template <Tests kTests>
[[gnu::always_inline]] inline bool FirstTest(const MoveMasks& m, std::uint64_t succeeding, int x,
                                             int y, CPoint& partner) {
    const int p = y * 8 + x;
    if ((succeeding >> p & 1u) == 0)
        return false;
    const unsigned d = FirstDirection<kTests>(m, p);
    partner = CPoint(x + kStep[d][0], y + kStep[d][1]);
    return true;
}

template <Tests kTests>
bool TestCell(const BYTE board[64], int x, int y, CPoint& partner) {
    const MoveMasks m = ComputeMoveMasks(board);
    return FirstTest<kTests>(m, Succeeding<kTests>(m), x, y, partner);
}

// Cells of row and column runs of three or more equal bytes.
std::uint64_t RunCells(const BYTE board[64]) {
    const std::uint64_t right = matchmasks::RightRelation(board);
    const std::uint64_t down = matchmasks::DownRelation(board);
    const std::uint64_t rowStarts = right & (right >> 1);
    const std::uint64_t columnStarts = down & (down >> 8);
    return rowStarts | rowStarts << 1 | rowStarts << 2 | columnStarts | columnStarts << 8 |
           columnStarts << 16;
}

}  // namespace

void CMatchRules::InitBoard(BYTE board[64]) const {
    std::memset(board, VALUE_NONE, 64);
}

bool CMatchRules::IsAdjacent(int x1, int y1, int x2, int y2) const {
    if (x1 == x2)
        return y1 - y2 == 1 || y2 - y1 == 1;
    if (y1 == y2)
        return x1 - x2 == 1 || x2 - x1 == 1;
    return false;
}

void CMatchRules::SwapCell(BYTE board[64], int x1, int y1, int x2, int y2) const {
    const BYTE tmp = board[y1 * 8 + x1];
    board[y1 * 8 + x1] = board[y2 * 8 + x2];
    board[y2 * 8 + x2] = tmp;
}

bool CMatchRules::CheckMatchAt(int x, int y, const BYTE board[64], BYTE mask[64]) const {
    const BYTE v = board[y * 8 + x];
    // Marks the run of v through (x, y) along one line: `at` is the place of
    // (x, y) on the line, cell(k) the board index of the line's k-th cell.
    auto markRun = [&](int at, auto cell) {
        BYTE tmp[8] = {};
        tmp[at] = 1;
        int count = 1;
        for (int k = at - 1; k >= 0 && board[cell(k)] == v; --k) {
            ++count;
            tmp[k] = 1;
        }
        for (int k = at + 1; k <= 7 && board[cell(k)] == v; ++k) {
            ++count;
            tmp[k] = 1;
        }
        if (count <= 2)
            return false;
        for (int k = 0; k < 8; ++k) {
            if (tmp[k])
                mask[cell(k)] = 1;
        }
        return true;
    };
    const bool row = markRun(x, [y](int k) { return y * 8 + k; });
    const bool column = markRun(y, [x](int k) { return k * 8 + x; });
    return row || column;
}

bool CMatchRules::FindAllMatches(const BYTE board[64], BYTE mask[64]) const {
    const std::uint64_t runs = RunCells(board);
    const std::uint64_t marked = matchmasks::Marked(mask);
    if ((runs & marked) == 0) {
        // No run cell is marked yet, so every run is found from one of its
        // cells, whatever the order: all of them get their mark.
        for (std::uint64_t left = runs; left != 0; left &= left - 1)
            mask[std::countr_zero(left)] = 1;
        return runs != 0;
    }
    // Marked cells are not starting points, and a run found earlier in the
    // scan marks later cells: walk the unmarked run cells in scan order.
    // Cells outside every run find nothing and mark nothing.
    bool found = false;
    for (std::uint64_t left = runs & ~marked; left != 0; left &= left - 1) {
        const int i = std::countr_zero(left);
        if (mask[i] == 0 && CheckMatchAt(i % 8, i / 8, board, mask))
            found = true;
    }
    return found;
}

bool CMatchRules::SearchHint(const BYTE board[64], CPoint& start, CPoint& partner) const {
    const int sx = ((start.x % 8) + 8) % 8;
    const int sy = ((start.y % 8) + 8) % 8;
    const MoveMasks m = ComputeMoveMasks(board);
    const std::uint64_t any = AnyMove(m);
    if (any == 0)
        return false;
    // Scan order as bit order: every row rotated to begin at column sx, the
    // rows rotated to begin at row sy; the first set bit is the first cell.
    std::uint64_t columns = any;
    if (sx != 0) {
        const std::uint64_t low = 0x0101010101010101ull * (0xFFu >> sx);
        columns = ((any >> sx) & low) | ((any << (8 - sx)) & ~low);
    }
    const int first = std::countr_zero(std::rotr(columns, 8 * sy));
    const int c = (sx + first % 8) % 8;
    const int r = (sy + first / 8) % 8;
    FirstTest<Tests::All>(m, any, c, r, partner);
    start = CPoint(c, r);
    return true;
}

bool CMatchRules::CheckMoveAt(const BYTE board[64], BYTE x, BYTE y, CPoint& partner) const {
    return TestCell<Tests::All>(board, x, y, partner);
}

bool CMatchRules::CheckGapMove(BYTE x, BYTE y, const BYTE board[64], CPoint& partner) const {
    return TestCell<Tests::Gap>(board, x, y, partner);
}

bool CMatchRules::CheckPairMove(BYTE x, BYTE y, const BYTE board[64], CPoint& partner) const {
    return TestCell<Tests::Pair>(board, x, y, partner);
}
