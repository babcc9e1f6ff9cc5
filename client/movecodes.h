#pragma once
// The move table over two rows of the board at once: sixteen byte lanes,
// lanes 0 to 7 the cells of row r0 and lanes 8 to 15 those of row r0 + 1
// (row 0 after row 7). Each lane gets a code: 0 where no test succeeds at
// the lane's cell, else the cell's first successful test as
// (17 - test) << 2 | direction of the partner, so that an earlier test has
// the larger code and the largest code of a cell is the one that counts.
// Built with SSE2 where the compiler has it, else by plain loops; both
// forms are always compiled so that they can be compared.
#include <cstdint>
#include <cstring>

#include "platform/win/types.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace movecodes {

// Where the partner stands, seen from the tested cell.
enum Direction : std::uint8_t { kRight = 0, kLeft = 1, kUp = 2, kDown = 3 };

// Tests 1 to 8 (p between two equal bytes, or beside a pair with the third
// byte beyond it), 9 to 16 (a pair in line with p, the third byte beside
// it), or all sixteen.
enum class Tests { Gap, Pair, All };

// The equalities the tests are made of, between the cells around the tested
// cell p = (x, y): L1 = (x-1, y), L2 = (x-2, y), R1 = (x+1, y),
// R2 = (x+2, y), U1 = (x, y-1), U2 = (x, y-2), D1 = (x, y+1), D2 = (x, y+2).
enum Equality : std::uint8_t {
    kL1R1,
    kU1D1,
    kL1L2,
    kR1R2,
    kU1U2,
    kD1D2,
    kL1U1,
    kR1U1,
    kL1D1,
    kR1D1,
    kEqualities
};

// A test succeeds where both its equalities hold: its block's pair, and its
// third cell with the pair's byte.
struct MoveTest {
    Equality block;
    Equality third;
    Direction partner;
};

// The move table in its order: index 0 is test 1.
inline constexpr MoveTest kMoveTable[16] = {
    {kL1R1, kL1L2, kRight}, {kL1R1, kR1R2, kLeft},  {kL1R1, kL1U1, kUp},   {kL1R1, kL1D1, kDown},
    {kU1D1, kU1U2, kDown},  {kU1D1, kD1D2, kUp},    {kU1D1, kL1U1, kLeft}, {kU1D1, kR1U1, kRight},
    {kL1L2, kL1U1, kUp},    {kL1L2, kL1D1, kDown},  {kR1R2, kR1U1, kUp},   {kR1R2, kR1D1, kDown},
    {kU1U2, kL1U1, kLeft},  {kU1U2, kR1U1, kRight}, {kD1D2, kL1D1, kLeft}, {kD1D2, kR1D1, kRight},
};

// Whether both cells of an equality lie on the board, for p = (x, y).
constexpr bool OnBoard(Equality e, int x, int y) {
    switch (e) {
        case kL1R1:
            return x >= 1 && x <= 6;
        case kU1D1:
            return y >= 1 && y <= 6;
        case kL1L2:
            return x >= 2;
        case kR1R2:
            return x <= 5;
        case kU1U2:
            return y >= 2;
        case kD1D2:
            return y <= 5;
        case kL1U1:
            return x >= 1 && y >= 1;
        case kR1U1:
            return x <= 6 && y >= 1;
        case kL1D1:
            return x >= 1 && y <= 6;
        default:
            return x <= 6 && y <= 6;
    }
}

// Per band and test, the test's code in every lane where the test's cells
// lie on the board and 0 elsewhere: masking with it both keeps a test off
// the board's edges and gives the test its code.
struct CodeTable {
    alignas(16) std::uint8_t lanes[8][16][16];
};

constexpr CodeTable MakeCodeTable() {
    CodeTable table{};
    for (int r0 = 0; r0 < 8; ++r0) {
        for (int t = 0; t < 16; ++t) {
            const MoveTest& test = kMoveTable[t];
            for (int lane = 0; lane < 16; ++lane) {
                const int x = lane % 8, y = (r0 + lane / 8) % 8;
                if (OnBoard(test.block, x, y) && OnBoard(test.third, x, y))
                    table.lanes[r0][t][lane] =
                        static_cast<std::uint8_t>((16 - t) << 2 | test.partner);
            }
        }
    }
    return table;
}

inline constexpr CodeTable kCodeTable = MakeCodeTable();

// Kept inline: a band is a few dozen operations on registers, and a call
// would pass them through memory.
#define MOVECODES_INLINE [[gnu::always_inline]] inline

// Sixteen lanes in plain bytes.
struct PortableLanes {
    struct V {
        std::uint8_t b[16];
    };
    static V Load(const std::uint8_t* p) {
        V v;
        std::memcpy(v.b, p, 16);
        return v;
    }
    static V Constant(const std::uint8_t (&c)[16]) { return Load(c); }
    static V Rows(const std::uint8_t* first, const std::uint8_t* second) {
        V v;
        std::memcpy(v.b, first, 8);
        std::memcpy(v.b + 8, second, 8);
        return v;
    }
    // Lane i gets lane i - k (Before) or i + k (After); zeros come in.
    template <int k>
    static V Before(const V& v) {
        V r{};
        for (int i = k; i < 16; ++i)
            r.b[i] = v.b[i - k];
        return r;
    }
    template <int k>
    static V After(const V& v) {
        V r{};
        for (int i = 0; i + k < 16; ++i)
            r.b[i] = v.b[i + k];
        return r;
    }
    static V Equal(const V& a, const V& b) {
        V r;
        for (int i = 0; i < 16; ++i)
            r.b[i] = a.b[i] == b.b[i] ? 0xFF : 0;
        return r;
    }
    static V And(const V& a, const V& b) {
        V r;
        for (int i = 0; i < 16; ++i)
            r.b[i] = a.b[i] & b.b[i];
        return r;
    }
    static V Max(const V& a, const V& b) {
        V r;
        for (int i = 0; i < 16; ++i)
            r.b[i] = a.b[i] > b.b[i] ? a.b[i] : b.b[i];
        return r;
    }
    // Bit i set where lane i is not 0.
    static unsigned NonZero(const V& v) {
        unsigned bits = 0;
        for (int i = 0; i < 16; ++i)
            bits |= static_cast<unsigned>(v.b[i] != 0) << i;
        return bits;
    }
    static std::uint8_t Lane(const V& v, int i) { return v.b[i]; }
};

#if defined(__SSE2__)

struct Sse2Lanes {
    using V = __m128i;
    MOVECODES_INLINE static V Load(const std::uint8_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    MOVECODES_INLINE static V Constant(const std::uint8_t (&c)[16]) {
        return _mm_load_si128(reinterpret_cast<const __m128i*>(c));
    }
    MOVECODES_INLINE static V Rows(const std::uint8_t* first, const std::uint8_t* second) {
        return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first)),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(second)));
    }
    template <int k>
    MOVECODES_INLINE static V Before(V v) {
        return _mm_slli_si128(v, k);
    }
    template <int k>
    MOVECODES_INLINE static V After(V v) {
        return _mm_srli_si128(v, k);
    }
    MOVECODES_INLINE static V Equal(V a, V b) { return _mm_cmpeq_epi8(a, b); }
    MOVECODES_INLINE static V And(V a, V b) { return _mm_and_si128(a, b); }
    MOVECODES_INLINE static V Max(V a, V b) { return _mm_max_epu8(a, b); }
    MOVECODES_INLINE static unsigned NonZero(V v) {
        const int zero = _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128()));
        return ~static_cast<unsigned>(zero) & 0xFFFFu;
    }
    MOVECODES_INLINE static std::uint8_t Lane(V v, int i) {
        alignas(16) std::uint8_t b[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(b), v);
        return b[i];
    }
};

using Lanes = Sse2Lanes;

#else

using Lanes = PortableLanes;

#endif

// The codes of rows r0 and r0 + 1 (r0 from 0 to 7) for the tests kTests.
// Reads only the board's 64 bytes.
template <class L, Tests kTests>
MOVECODES_INLINE typename L::V Codes(const BYTE board[64], int r0) {
    using V = typename L::V;
    // Each lane's cells up to two rows above and below; lanes off the board
    // hold any bytes, which the code table masks out.
    V up2, up1, mid, down1, down2;
    if (r0 == 0) {
        // The top band, where whole-row loads stay on the board: most
        // searches start here and end in it.
        mid = L::Load(board);
        down1 = L::Load(board + 8);
        down2 = L::Load(board + 16);
        up1 = L::template Before<8>(mid);
        up2 = up1;
    } else {
        const auto row = [board, r0](int k) { return board + 8 * ((r0 + 8 + k) % 8); };
        up2 = L::Rows(row(-2), row(-1));
        up1 = L::Rows(row(-1), row(0));
        mid = L::Rows(row(0), row(1));
        down1 = L::Rows(row(1), row(2));
        down2 = L::Rows(row(2), row(3));
    }
    // Across a row's end these take the next or last row's bytes, or zeros;
    // the code table masks those lanes out too.
    const V left1 = L::template Before<1>(mid), left2 = L::template Before<2>(mid);
    const V right1 = L::template After<1>(mid), right2 = L::template After<2>(mid);
    V eq[kEqualities];
    eq[kL1R1] = L::Equal(left1, right1);
    eq[kU1D1] = L::Equal(up1, down1);
    eq[kL1L2] = L::Equal(left1, left2);
    eq[kR1R2] = L::Equal(right1, right2);
    eq[kU1U2] = L::Equal(up1, up2);
    eq[kD1D2] = L::Equal(down1, down2);
    eq[kL1U1] = L::Equal(left1, up1);
    eq[kR1U1] = L::Equal(right1, up1);
    eq[kL1D1] = L::Equal(left1, down1);
    eq[kR1D1] = L::Equal(right1, down1);

    const auto& codes = kCodeTable.lanes[r0];
    // Test t's code where its third cell holds, then masked by its block.
    const auto third = [&](int t) {
        return L::And(eq[kMoveTable[t].third], L::Constant(codes[t]));
    };
    const auto block = [&](int t, V thirds) { return L::And(eq[kMoveTable[t].block], thirds); };
    const auto gap = [&] {
        return L::Max(block(0, L::Max(L::Max(third(0), third(1)), L::Max(third(2), third(3)))),
                      block(4, L::Max(L::Max(third(4), third(5)), L::Max(third(6), third(7)))));
    };
    const auto pair = [&] {
        return L::Max(
            L::Max(block(8, L::Max(third(8), third(9))), block(10, L::Max(third(10), third(11)))),
            L::Max(block(12, L::Max(third(12), third(13))),
                   block(14, L::Max(third(14), third(15)))));
    };
    if constexpr (kTests == Tests::Gap)
        return gap();
    else if constexpr (kTests == Tests::Pair)
        return pair();
    else
        return L::Max(gap(), pair());
}

#undef MOVECODES_INLINE

}  // namespace movecodes
