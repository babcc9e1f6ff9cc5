#pragma once
// Plain reference forms of the board rules, shared by the rules' tests and
// their benchmark: a line test by counting runs, and random line-free boards.
#include <array>
#include <random>

#include "platform/win/point.h"
#include "platform/win/types.h"

namespace boardref {

using Board = std::array<BYTE, 64>;

// The length of the run through (c, r) along one direction.
inline int RunLength(const Board& b, int c, int r, int dc, int dr) {
    const BYTE v = b[r * 8 + c];
    int n = 1;
    for (int k = 1; c + k * dc < 8 && r + k * dr < 8 && b[(r + k * dr) * 8 + c + k * dc] == v; ++k)
        ++n;
    for (int k = 1; c - k * dc >= 0 && r - k * dr >= 0 && b[(r - k * dr) * 8 + c - k * dc] == v;
         ++k)
        ++n;
    return n;
}

inline bool InLine(const Board& b, int c, int r) {
    return RunLength(b, c, r, 1, 0) >= 3 || RunLength(b, c, r, 0, 1) >= 3;
}

// Kinds 0..6 with no line, as a refilled board the player gets to move on.
inline Board RandomLineFreeBoard(std::mt19937& rng) {
    Board b;
    std::uniform_int_distribution<int> kind(0, 6);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            BYTE v;
            do {
                v = static_cast<BYTE>(kind(rng));
            } while ((c >= 2 && b[r * 8 + c - 1] == v && b[r * 8 + c - 2] == v) ||
                     (r >= 2 && b[(r - 1) * 8 + c] == v && b[(r - 2) * 8 + c] == v));
            b[r * 8 + c] = v;
        }
    }
    return b;
}

}  // namespace boardref

namespace boardref {

// The rules in their plain per-cell form: the move table test by test, the
// run marking cell by cell. The rules object must give the same results,
// partners and marks on every board and mask.
namespace plain {

inline BYTE At(const BYTE* b, int c, int r) {
    return b[r * 8 + c];
}

inline bool CheckMatchAt(int x, int y, const BYTE* b, BYTE* mask) {
    bool result = false;
    const BYTE v = At(b, x, y);
    BYTE tmpW[8] = {};
    BYTE tmpH[8] = {};
    int count = 1;
    tmpW[x] = 1;
    for (int k = x - 1; k >= 0 && At(b, k, y) == v; --k, ++count)
        tmpW[k] = 1;
    for (int k = x + 1; k <= 7 && At(b, k, y) == v; ++k, ++count)
        tmpW[k] = 1;
    if (count > 2) {
        result = true;
        for (int k = 0; k < 8; ++k)
            if (tmpW[k])
                mask[y * 8 + k] = 1;
    }
    count = 1;
    tmpH[y] = 1;
    for (int k = y - 1; k >= 0 && At(b, x, k) == v; --k, ++count)
        tmpH[k] = 1;
    for (int k = y + 1; k <= 7 && At(b, x, k) == v; ++k, ++count)
        tmpH[k] = 1;
    if (count > 2) {
        result = true;
        for (int k = 0; k < 8; ++k)
            if (tmpH[k])
                mask[k * 8 + x] = 1;
    }
    return result;
}

inline bool FindAllMatches(const BYTE* b, BYTE* mask) {
    bool found = false;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            if (mask[i * 8 + j] == 0 && CheckMatchAt(j, i, b, mask))
                found = true;
    return found;
}

// Tests 1 to 8 of the move table (p between two equal bytes); partner
// written on success only.
inline bool CheckGapMove(int x, int y, const BYTE* b, CPoint& partner) {
    if (x >= 1 && x <= 6 && At(b, x - 1, y) == At(b, x + 1, y)) {
        const BYTE v = At(b, x - 1, y);
        if (x >= 2 && At(b, x - 2, y) == v) {
            partner = CPoint(x + 1, y);
            return true;
        }
        if (x <= 5 && At(b, x + 2, y) == v) {
            partner = CPoint(x - 1, y);
            return true;
        }
        if (y >= 1 && At(b, x, y - 1) == v) {
            partner = CPoint(x, y - 1);
            return true;
        }
        if (y <= 6 && At(b, x, y + 1) == v) {
            partner = CPoint(x, y + 1);
            return true;
        }
    }
    if (y >= 1 && y <= 6 && At(b, x, y - 1) == At(b, x, y + 1)) {
        const BYTE v = At(b, x, y - 1);
        if (y >= 2 && At(b, x, y - 2) == v) {
            partner = CPoint(x, y + 1);
            return true;
        }
        if (y <= 5 && At(b, x, y + 2) == v) {
            partner = CPoint(x, y - 1);
            return true;
        }
        if (x >= 1 && At(b, x - 1, y) == v) {
            partner = CPoint(x - 1, y);
            return true;
        }
        if (x <= 6 && At(b, x + 1, y) == v) {
            partner = CPoint(x + 1, y);
            return true;
        }
    }
    return false;
}

// Tests 9 to 16 (a pair in line with p, the third byte beside p).
inline bool CheckPairMove(int x, int y, const BYTE* b, CPoint& partner) {
    // The pair's byte v, then the two third cells in order.
    auto across = [&](int pc1, int pr1, int pc2, int pr2, int c1, int r1, bool ok1, int c2, int r2,
                      bool ok2) {
        if (At(b, pc1, pr1) != At(b, pc2, pr2))
            return false;
        const BYTE v = At(b, pc1, pr1);
        if (ok1 && At(b, c1, r1) == v) {
            partner = CPoint(c1, r1);
            return true;
        }
        if (ok2 && At(b, c2, r2) == v) {
            partner = CPoint(c2, r2);
            return true;
        }
        return false;
    };
    // Each block's bounds first, so that no cell off the board is read.
    return (x >= 2 && across(x - 1, y, x - 2, y, x, y - 1, y >= 1, x, y + 1, y <= 6)) ||
           (x <= 5 && across(x + 1, y, x + 2, y, x, y - 1, y >= 1, x, y + 1, y <= 6)) ||
           (y >= 2 && across(x, y - 1, x, y - 2, x - 1, y, x >= 1, x + 1, y, x <= 6)) ||
           (y <= 5 && across(x, y + 1, x, y + 2, x - 1, y, x >= 1, x + 1, y, x <= 6));
}

inline bool CheckMoveAt(const BYTE* b, int x, int y, CPoint& partner) {
    CPoint candidate(0, 0);
    if (CheckGapMove(x, y, b, candidate) || CheckPairMove(x, y, b, candidate)) {
        partner = candidate;
        return true;
    }
    return false;
}

inline bool SearchHint(const BYTE* b, CPoint& start, CPoint& partner) {
    const int sx = ((start.x % 8) + 8) % 8;
    const int sy = ((start.y % 8) + 8) % 8;
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            const int c = (sx + j) % 8;
            const int r = (sy + i) % 8;
            CPoint candidate;
            if (CheckMoveAt(b, c, r, candidate)) {
                start = CPoint(c, r);
                partner = candidate;
                return true;
            }
        }
    }
    return false;
}

}  // namespace plain
}  // namespace boardref
