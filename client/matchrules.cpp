#include "client/matchrules.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "client/cmd_game.h"
#include "client/matchmasks.h"
#include "client/movecodes.h"

namespace {

// The partner's offset by direction: right, left, up, down.
constexpr int kStep[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};

CPoint Partner(int x, int y, std::uint8_t code) {
    const unsigned d = code & 3u;
    return CPoint(x + kStep[d][0], y + kStep[d][1]);
}

// The first of kTests that succeeds at (x, y); partner written only then.
template <movecodes::Tests kTests>
bool TestCell(const BYTE board[64], int x, int y, CPoint& partner) {
    using L = movecodes::Lanes;
    const std::uint8_t code = L::Lane(movecodes::Codes<L, kTests>(board, y % 8), x % 8);
    if (code == 0)
        return false;
    partner = Partner(x, y, code);
    return true;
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
    using L = movecodes::Lanes;
    const int sx = ((start.x % 8) + 8) % 8;
    const int sy = ((start.y % 8) + 8) % 8;
    // Both rows of a band rotated to begin at column sx: the scan order as
    // bit order, so that the first set bit is the first cell.
    const unsigned low = 0x0101u * (0xFFu >> sx);
    const unsigned high = ~low & 0xFFFFu;
    // Two rows at a time from row sy; on most boards the first two rows
    // already hold a move.
    for (int i = 0; i < 8; i += 2) {
        const int r0 = (sy + i) % 8;
        const L::V codes = movecodes::Codes<L, movecodes::Tests::All>(board, r0);
        const unsigned cells = L::NonZero(codes);
        if (cells == 0)
            continue;
        const unsigned scan = ((cells >> sx) & low) | ((cells << (8 - sx)) & high);
        const int first = std::countr_zero(scan);
        const int c = (sx + first % 8) % 8;
        const int r = (r0 + first / 8) % 8;
        partner = Partner(c, r, L::Lane(codes, (first & 8) | c));
        start = CPoint(c, r);
        return true;
    }
    return false;
}

bool CMatchRules::CheckMoveAt(const BYTE board[64], BYTE x, BYTE y, CPoint& partner) const {
    return TestCell<movecodes::Tests::All>(board, x, y, partner);
}

bool CMatchRules::CheckGapMove(BYTE x, BYTE y, const BYTE board[64], CPoint& partner) const {
    return TestCell<movecodes::Tests::Gap>(board, x, y, partner);
}

bool CMatchRules::CheckPairMove(BYTE x, BYTE y, const BYTE board[64], CPoint& partner) const {
    return TestCell<movecodes::Tests::Pair>(board, x, y, partner);
}
