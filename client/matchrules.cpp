#include "client/matchrules.h"

#include <cstring>

#include "client/cmd_game.h"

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

// The bounds below keep every read on the board; B(c, r) is board[r * 8 + c].
bool CMatchRules::CheckGapMove(BYTE x, BYTE y, const BYTE board[64], CPoint& partner) const {
    auto B = [board](int c, int r) { return board[r * 8 + c]; };

    if (x >= 1 && x <= 6 && B(x - 1, y) == B(x + 1, y)) {
        const BYTE v = B(x - 1, y);
        if (x >= 2 && B(x - 2, y) == v) {
            partner = CPoint(x + 1, y);
            return true;
        }
        if (x <= 5 && B(x + 2, y) == v) {
            partner = CPoint(x - 1, y);
            return true;
        }
        if (y >= 1 && B(x, y - 1) == v) {
            partner = CPoint(x, y - 1);
            return true;
        }
        if (y <= 6 && B(x, y + 1) == v) {
            partner = CPoint(x, y + 1);
            return true;
        }
    }
    if (y >= 1 && y <= 6 && B(x, y - 1) == B(x, y + 1)) {
        const BYTE v = B(x, y - 1);
        if (y >= 2 && B(x, y - 2) == v) {
            partner = CPoint(x, y + 1);
            return true;
        }
        if (y <= 5 && B(x, y + 2) == v) {
            partner = CPoint(x, y - 1);
            return true;
        }
        if (x >= 1 && B(x - 1, y) == v) {
            partner = CPoint(x - 1, y);
            return true;
        }
        if (x <= 6 && B(x + 1, y) == v) {
            partner = CPoint(x + 1, y);
            return true;
        }
    }
    return false;
}

bool CMatchRules::CheckPairMove(BYTE x, BYTE y, const BYTE board[64], CPoint& partner) const {
    auto B = [board](int c, int r) { return board[r * 8 + c]; };

    if (x >= 2 && B(x - 1, y) == B(x - 2, y)) {
        const BYTE v = B(x - 1, y);
        if (y >= 1 && B(x, y - 1) == v) {
            partner = CPoint(x, y - 1);
            return true;
        }
        if (y <= 6 && B(x, y + 1) == v) {
            partner = CPoint(x, y + 1);
            return true;
        }
    }
    if (x <= 5 && B(x + 1, y) == B(x + 2, y)) {
        const BYTE v = B(x + 1, y);
        if (y >= 1 && B(x, y - 1) == v) {
            partner = CPoint(x, y - 1);
            return true;
        }
        if (y <= 6 && B(x, y + 1) == v) {
            partner = CPoint(x, y + 1);
            return true;
        }
    }
    if (y >= 2 && B(x, y - 1) == B(x, y - 2)) {
        const BYTE v = B(x, y - 1);
        if (x >= 1 && B(x - 1, y) == v) {
            partner = CPoint(x - 1, y);
            return true;
        }
        if (x <= 6 && B(x + 1, y) == v) {
            partner = CPoint(x + 1, y);
            return true;
        }
    }
    if (y <= 5 && B(x, y + 1) == B(x, y + 2)) {
        const BYTE v = B(x, y + 1);
        if (x >= 1 && B(x - 1, y) == v) {
            partner = CPoint(x - 1, y);
            return true;
        }
        if (x <= 6 && B(x + 1, y) == v) {
            partner = CPoint(x + 1, y);
            return true;
        }
    }
    return false;
}
