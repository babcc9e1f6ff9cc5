#include "client/matchrules.h"

#include <cstring>

#include "client/cmd_game.h"

namespace {

// The move table, as offsets from the tested cell p. A block holds when both
// cells of its pair lie on the board and hold the same byte v; a test of it
// succeeds when its third cell lies on the board and holds v, and then names
// the partner whose tile moves into p. Blocks and tests run in table order.
struct MoveTest {
    int thirdX, thirdY;
    int partnerX, partnerY;
};
struct MoveBlock {
    int pairX1, pairY1, pairX2, pairY2;
    MoveTest tests[4];
    int testCount;
};

// Tests 1 to 8: p between two equal bytes.
constexpr MoveBlock kGapBlocks[] = {
    {-1, 0, 1, 0, {{-2, 0, 1, 0}, {2, 0, -1, 0}, {0, -1, 0, -1}, {0, 1, 0, 1}}, 4},
    {0, -1, 0, 1, {{0, -2, 0, 1}, {0, 2, 0, -1}, {-1, 0, -1, 0}, {1, 0, 1, 0}}, 4},
};
// Tests 9 to 16: a pair in line with p, the third byte beside p across the line.
constexpr MoveBlock kPairBlocks[] = {
    {-1, 0, -2, 0, {{0, -1, 0, -1}, {0, 1, 0, 1}}, 2},
    {1, 0, 2, 0, {{0, -1, 0, -1}, {0, 1, 0, 1}}, 2},
    {0, -1, 0, -2, {{-1, 0, -1, 0}, {1, 0, 1, 0}}, 2},
    {0, 1, 0, 2, {{-1, 0, -1, 0}, {1, 0, 1, 0}}, 2},
};

constexpr bool OnBoard(int c, int r) {
    return c >= 0 && c < 8 && r >= 0 && r < 8;
}

template <size_t N>
bool TestMoveBlocks(const MoveBlock (&blocks)[N], int x, int y, const BYTE board[64],
                    CPoint& partner) {
    auto B = [board](int c, int r) { return board[r * 8 + c]; };
    for (const MoveBlock& block : blocks) {
        const int c1 = x + block.pairX1, r1 = y + block.pairY1;
        const int c2 = x + block.pairX2, r2 = y + block.pairY2;
        if (!OnBoard(c1, r1) || !OnBoard(c2, r2) || B(c1, r1) != B(c2, r2))
            continue;
        const BYTE v = B(c1, r1);
        for (int i = 0; i < block.testCount; ++i) {
            const MoveTest& t = block.tests[i];
            if (OnBoard(x + t.thirdX, y + t.thirdY) && B(x + t.thirdX, y + t.thirdY) == v) {
                partner = CPoint(x + t.partnerX, y + t.partnerY);
                return true;
            }
        }
    }
    return false;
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
    bool found = false;
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            if (mask[i * 8 + j] == 0 && CheckMatchAt(j, i, board, mask))
                found = true;
        }
    }
    return found;
}

bool CMatchRules::SearchHint(const BYTE board[64], CPoint& start, CPoint& partner) const {
    const int sx = ((start.x % 8) + 8) % 8;
    const int sy = ((start.y % 8) + 8) % 8;
    for (int i = 0; i < 8; ++i) {
        const int r = (sy + i) % 8;
        for (int j = 0; j < 8; ++j) {
            const int c = (sx + j) % 8;
            CPoint candidate;
            if (CheckMoveAt(board, static_cast<BYTE>(c), static_cast<BYTE>(r), candidate)) {
                start = CPoint(c, r);
                partner = candidate;
                return true;
            }
        }
    }
    return false;
}

bool CMatchRules::CheckMoveAt(const BYTE board[64], BYTE x, BYTE y, CPoint& partner) const {
    CPoint candidate(0, 0);
    if (CheckGapMove(x, y, board, candidate) || CheckPairMove(x, y, board, candidate)) {
        partner = candidate;
        return true;
    }
    return false;
}

bool CMatchRules::CheckGapMove(BYTE x, BYTE y, const BYTE board[64], CPoint& partner) const {
    return TestMoveBlocks(kGapBlocks, x, y, board, partner);
}

bool CMatchRules::CheckPairMove(BYTE x, BYTE y, const BYTE board[64], CPoint& partner) const {
    return TestMoveBlocks(kPairBlocks, x, y, board, partner);
}
