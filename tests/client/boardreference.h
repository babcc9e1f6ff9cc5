#pragma once
// Plain reference forms of the board rules, shared by the rules' tests and
// their benchmark: a line test by counting runs, and random line-free boards.
#include <array>
#include <random>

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
