#include "client/movecodes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using Codes16 = std::array<std::uint8_t, 16>;
using movecodes::Tests;

// Heap boards of exactly 64 bytes, so that a read past one shows under the
// sanitizer. Each draws its cells from one to eight bytes of its own, 0,
// VALUE_NONE and 255 among them at times: from every cell equal to the
// seven kinds of a game and more.
std::vector<BYTE> RandomBoard(std::mt19937& rng) {
    const BYTE edges[3] = {0, 253, 255};
    BYTE bytes[8];
    for (BYTE& v : bytes)
        v = rng() % 4 == 0 ? edges[rng() % 3] : static_cast<BYTE>(rng());
    const unsigned kinds = 1 + rng() % 8;
    std::vector<BYTE> b(64);
    for (BYTE& v : b)
        v = bytes[rng() % kinds];
    return b;
}

template <class L, Tests kTests>
Codes16 BandOf(const BYTE* board, int r0) {
    const typename L::V v = movecodes::Codes<L, kTests>(board, r0);
    Codes16 out;
    unsigned nonZero = 0;
    for (int i = 0; i < 16; ++i) {
        out[i] = L::Lane(v, i);
        nonZero |= static_cast<unsigned>(out[i] != 0) << i;
    }
    EXPECT_EQ(L::NonZero(v), nonZero);
    return out;
}

// A cell lies in two bands, as the first row of its own and the second row
// of the band above (row 7's for row 0): both must give it the same code.
template <class L, Tests kTests>
void ExpectBothBandsAgree(const BYTE* board, const char* form) {
    std::array<Codes16, 8> bands;
    for (int r0 = 0; r0 < 8; ++r0)
        bands[r0] = BandOf<L, kTests>(board, r0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            ASSERT_EQ(bands[y][x], bands[(y + 7) % 8][8 + x])
                << form << " tests " << static_cast<int>(kTests) << " cell " << x << "," << y;
        }
    }
}

TEST(MoveCodesTest, EveryCellGetsOneCodeFromBothItsBands) {
    std::mt19937 rng(31);
    for (int n = 0; n < 2000; ++n) {
        const std::vector<BYTE> b = RandomBoard(rng);
        SCOPED_TRACE(::testing::Message() << "board " << n);
        ExpectBothBandsAgree<movecodes::PortableLanes, Tests::All>(b.data(), "portable");
        ExpectBothBandsAgree<movecodes::PortableLanes, Tests::Gap>(b.data(), "portable");
        ExpectBothBandsAgree<movecodes::PortableLanes, Tests::Pair>(b.data(), "portable");
        ExpectBothBandsAgree<movecodes::Lanes, Tests::All>(b.data(), "default");
        ExpectBothBandsAgree<movecodes::Lanes, Tests::Gap>(b.data(), "default");
        ExpectBothBandsAgree<movecodes::Lanes, Tests::Pair>(b.data(), "default");
        if (HasFatalFailure())
            return;
    }
}

#if defined(__SSE2__)
TEST(MoveCodesTest, BothFormsGiveTheSameCodes) {
    std::mt19937 rng(43);
    for (int n = 0; n < 4000; ++n) {
        const std::vector<BYTE> b = RandomBoard(rng);
        for (int r0 = 0; r0 < 8; ++r0) {
            SCOPED_TRACE(::testing::Message() << "board " << n << " band " << r0);
            ASSERT_EQ((BandOf<movecodes::Sse2Lanes, Tests::All>(b.data(), r0)),
                      (BandOf<movecodes::PortableLanes, Tests::All>(b.data(), r0)));
            ASSERT_EQ((BandOf<movecodes::Sse2Lanes, Tests::Gap>(b.data(), r0)),
                      (BandOf<movecodes::PortableLanes, Tests::Gap>(b.data(), r0)));
            ASSERT_EQ((BandOf<movecodes::Sse2Lanes, Tests::Pair>(b.data(), r0)),
                      (BandOf<movecodes::PortableLanes, Tests::Pair>(b.data(), r0)));
        }
    }
}
#endif

}  // namespace
