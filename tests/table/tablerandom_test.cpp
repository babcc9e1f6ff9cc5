#include "table/tablerandom.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

std::vector<std::uint32_t> Draw(std::uint64_t uSeed, int n) {
    CTableRandom random(uSeed);
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(random.Next());
    return out;
}

TEST(TableRandomTest, ASeedReplaysItsSequence) {
    EXPECT_EQ(Draw(42, 100), Draw(42, 100));
    EXPECT_NE(Draw(42, 100), Draw(43, 100));
    CTableRandom random(7);
    const auto first = random.Next();
    random.Seed(7);
    EXPECT_EQ(random.Next(), first);
}

TEST(TableRandomTest, BoundedDrawsStayInRangeAndReachEveryValue) {
    CTableRandom random(1);
    struct Case {
        std::uint32_t uLow, uHigh;
    };
    for (const Case& c : {Case{0, 6}, Case{0, 9}, Case{1, 6}, Case{1000, 3000}, Case{5, 5}}) {
        std::set<std::uint32_t> seen;
        for (int i = 0; i < 20000; ++i) {
            const std::uint32_t v = random.Between(c.uLow, c.uHigh);
            ASSERT_GE(v, c.uLow);
            ASSERT_LE(v, c.uHigh);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), c.uHigh - c.uLow + 1) << c.uLow << ".." << c.uHigh;
    }
    EXPECT_EQ(random.Below(0), 0u);
    EXPECT_EQ(random.Below(1), 0u);
}

}  // namespace
