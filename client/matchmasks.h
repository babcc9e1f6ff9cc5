#pragma once
// The bit masks the rules work on: one bit per cell (bit row * 8 + column)
// for each relation "this cell holds the same byte as that neighbour", and
// the cells of an erase mask that are marked. Built with SSE2 where the
// compiler has it, else by a plain loop; both forms are always compiled so
// that they can be compared.
#include <cstdint>

#include "platform/win/types.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace matchmasks {

// Cells by column and row, to keep shifted relations inside their rows.
constexpr std::uint64_t kColumnsUpTo5 = 0x3F3F3F3F3F3F3F3Full;
constexpr std::uint64_t kColumnsUpTo6 = 0x7F7F7F7F7F7F7F7Full;
constexpr std::uint64_t kColumnsFrom1 = 0xFEFEFEFEFEFEFEFEull;
constexpr std::uint64_t kColumnsFrom2 = 0xFCFCFCFCFCFCFCFCull;
constexpr std::uint64_t kRowsUpTo5 = 0x0000FFFFFFFFFFFFull;
constexpr std::uint64_t kRowsUpTo6 = 0x00FFFFFFFFFFFFFFull;

// Bit i set when cell i and the named neighbour of it exist and are equal.
struct Relations {
    std::uint64_t right = 0;      // i + 1
    std::uint64_t right2 = 0;     // i + 2
    std::uint64_t down = 0;       // i + 8
    std::uint64_t down2 = 0;      // i + 16
    std::uint64_t downRight = 0;  // i + 9
    std::uint64_t downLeft = 0;   // i + 7
};

// Keeps the bits of pairs that lie on the board, whatever the raw compare
// gave for pairs that leave their row or the board.
inline Relations OnBoard(Relations r) {
    r.right &= kColumnsUpTo6;
    r.right2 &= kColumnsUpTo5;
    r.down &= kRowsUpTo6;
    r.down2 &= kRowsUpTo5;
    r.downRight &= kColumnsUpTo6 & kRowsUpTo6;
    r.downLeft &= kColumnsFrom1 & kRowsUpTo6;
    return r;
}

inline Relations RelationsPortable(const BYTE board[64]) {
    auto equalAt = [board](int k) {
        std::uint64_t m = 0;
        for (int i = 0; i + k < 64; ++i)
            m |= static_cast<std::uint64_t>(board[i] == board[i + k]) << i;
        return m;
    };
    return OnBoard(
        Relations{equalAt(1), equalAt(2), equalAt(8), equalAt(16), equalAt(9), equalAt(7)});
}

inline std::uint64_t MarkedPortable(const BYTE mask[64]) {
    std::uint64_t m = 0;
    for (int i = 0; i < 64; ++i)
        m |= static_cast<std::uint64_t>(mask[i] != 0) << i;
    return m;
}

#if defined(__SSE2__)

// Kept inline: the rules call these once per board, and a call would pass
// the board's registers through memory.
#define MATCHMASKS_INLINE [[gnu::always_inline]] inline

MATCHMASKS_INLINE std::uint64_t Bits(__m128i q0, __m128i q1, __m128i q2, __m128i q3) {
    // A byte mask of 16 bytes is 0..0xFFFF: no sign to strip.
    const auto mask = [](__m128i q) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(q)));
    };
    return mask(q0) | mask(q1) << 16 | mask(q2) << 32 | mask(q3) << 48;
}

// The board as four registers of 16 cells.
struct Quads {
    __m128i q0, q1, q2, q3;
};

MATCHMASKS_INLINE Quads LoadBoard(const BYTE* board) {
    return Quads{_mm_loadu_si128(reinterpret_cast<const __m128i*>(board)),
                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(board + 16)),
                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(board + 32)),
                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(board + 48))};
}

// Bit i: board[i] == board[i + K]; bits whose pair leaves the board are
// junk for OnBoard to drop. Reads only the board's 64 bytes.
template <int K>
MATCHMASKS_INLINE std::uint64_t EqualAtSse2(const BYTE* board, const Quads& q) {
    const auto at = [board](int offset) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(board + offset));
    };
    __m128i last;
    if constexpr (K == 16)
        last = _mm_setzero_si128();
    else
        last = _mm_srli_si128(q.q3, K);
    return Bits(_mm_cmpeq_epi8(q.q0, at(K)), _mm_cmpeq_epi8(q.q1, at(16 + K)),
                _mm_cmpeq_epi8(q.q2, at(32 + K)), _mm_cmpeq_epi8(q.q3, last));
}

MATCHMASKS_INLINE Relations RelationsSse2(const BYTE board[64]) {
    const Quads q = LoadBoard(board);
    return OnBoard(Relations{EqualAtSse2<1>(board, q), EqualAtSse2<2>(board, q),
                             EqualAtSse2<8>(board, q), EqualAtSse2<16>(board, q),
                             EqualAtSse2<9>(board, q), EqualAtSse2<7>(board, q)});
}

MATCHMASKS_INLINE std::uint64_t MarkedSse2(const BYTE mask[64]) {
    const __m128i zero = _mm_setzero_si128();
    auto zeroAt = [&](int offset) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + offset)),
                              zero);
    };
    return ~Bits(zeroAt(0), zeroAt(16), zeroAt(32), zeroAt(48));
}

// The two relations of the line test alone.
MATCHMASKS_INLINE std::uint64_t RightRelation(const BYTE board[64]) {
    return EqualAtSse2<1>(board, LoadBoard(board)) & kColumnsUpTo6;
}
MATCHMASKS_INLINE std::uint64_t DownRelation(const BYTE board[64]) {
    return EqualAtSse2<8>(board, LoadBoard(board)) & kRowsUpTo6;
}
inline std::uint64_t Marked(const BYTE mask[64]) {
    return MarkedSse2(mask);
}

#else

inline std::uint64_t RightRelation(const BYTE board[64]) {
    return RelationsPortable(board).right;
}
inline std::uint64_t DownRelation(const BYTE board[64]) {
    return RelationsPortable(board).down;
}
inline std::uint64_t Marked(const BYTE mask[64]) {
    return MarkedPortable(mask);
}

#undef MATCHMASKS_INLINE
#endif

}  // namespace matchmasks
