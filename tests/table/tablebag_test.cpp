#include "table/tablebag.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<BYTE> Slots(const CTableBag& bag) {
    return std::vector<BYTE>(bag.GetSlots(), bag.GetSlots() + BAG_SLOTS);
}

CTableBag BagOf(std::initializer_list<BYTE> items) {
    CTableBag bag;
    for (BYTE item : items)
        EXPECT_TRUE(bag.Append(item));
    return bag;
}

constexpr BYTE N = VALUE_NONE;

TEST(TableBagTest, AppendsAtTheEndWithinTheLimits) {
    struct Case {
        std::initializer_list<BYTE> before;
        BYTE item;
        bool bTaken;
        std::vector<BYTE> after;
    };
    const Case cases[] = {
        {{}, 4, true, {4, N, N, N, N, N, N, N, N, N}},
        {{9, 2}, 5, true, {9, 2, 5, N, N, N, N, N, N, N}},
        {{7, 7}, 7, true, {7, 7, 7, N, N, N, N, N, N, N}},
        // A fourth of a kind has no button to show it.
        {{7, 1, 7, 7}, 7, false, {7, 1, 7, 7, N, N, N, N, N, N}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {{3}, 10, false, {3, N, N, N, N, N, N, N, N, N}},
        {{3}, VALUE_NONE, false, {3, N, N, N, N, N, N, N, N, N}},
    };
    for (const Case& c : cases) {
        CTableBag bag = BagOf(c.before);
        EXPECT_EQ(bag.Append(c.item), c.bTaken) << int(c.item);
        EXPECT_EQ(Slots(bag), c.after) << int(c.item);
    }
}

TEST(TableBagTest, TakesOnlyTheItemItsSlotHolds) {
    struct Case {
        BYTE bySlot, byItem;
        bool bTaken;
        std::vector<BYTE> after;
    };
    const Case cases[] = {
        {0, 9, true, {2, 5, 2, N, N, N, N, N, N, N}},
        {1, 2, true, {9, 5, 2, N, N, N, N, N, N, N}},
        {3, 2, true, {9, 2, 5, N, N, N, N, N, N, N}},
        {1, 5, false, {9, 2, 5, 2, N, N, N, N, N, N}},  // slot 1 holds 2
        {4, 2, false, {9, 2, 5, 2, N, N, N, N, N, N}},  // empty slot
        {10, 2, false, {9, 2, 5, 2, N, N, N, N, N, N}},
        {VALUE_NONE, 9, false, {9, 2, 5, 2, N, N, N, N, N, N}},
        {0, VALUE_NONE, false, {9, 2, 5, 2, N, N, N, N, N, N}},
    };
    for (const Case& c : cases) {
        CTableBag bag = BagOf({9, 2, 5, 2});
        EXPECT_EQ(bag.TakeAt(c.bySlot, c.byItem), c.bTaken) << int(c.bySlot);
        EXPECT_EQ(Slots(bag), c.after) << int(c.bySlot);
    }
    CTableBag full = BagOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_TRUE(full.TakeAt(9, 9));
    EXPECT_TRUE(full.TakeAt(0, 0));
    EXPECT_EQ(Slots(full), (std::vector<BYTE>{1, 2, 3, 4, 5, 6, 7, 8, N, N}));
    EXPECT_EQ(full.GetCount(), 8);
}

}  // namespace
