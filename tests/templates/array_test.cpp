/*
 * Tests CArrayTemplate with a five-byte record, covering growth, removal, element access and
 * resizing. Probe opens the protected buffer, capacity and grow step, which lets the tests tell a
 * reallocation from a reuse and look at slots beyond the count. Refused calls must raise one
 * assertion, throw CInvalidArgException and leave the array as it was. The assertion record is
 * global, so the fixture clears it before each test.
 */
#include "templates/array.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/win/debug.h"
#include "platform/win/exceptions.h"

namespace {

// Five bytes, like the flying-item record.
struct Rec {
    unsigned char a, b, c, d, e;
};
// With no padding bytes in the record, the memcmp in Same compares nothing but real members.
static_assert(sizeof(Rec) == 5);

// Builds a record that can be recognised by v. The second byte wraps, so v = 255 gives 0 there.
Rec R(unsigned char v) {
    return Rec{v, static_cast<unsigned char>(v + 1), 2, 3, 4};
}

bool Same(const Rec& x, const Rec& y) {
    return std::memcmp(&x, &y, sizeof(Rec)) == 0;
}

// Opens the buffer for inspection.
class Probe : public CArrayTemplate<Rec, const Rec&> {
public:
    // Uses the base class's own members, so the values are read without any check. Slot indexes
    // must stay below Capacity().
    int Capacity() const { return m_nCapacity; }
    const Rec* Data() const { return m_pData; }
    // A step of 0 selects the automatic growth; a positive step is added as it is.
    void SetGrowStep(int n) { m_nGrowStep = n; }
    // Raw bytes of slot i, also beyond the count.
    Rec Slot(int i) const { return m_pData[i]; }
};

class ArrayTest : public ::testing::Test {
protected:
    void SetUp() override { win::ResetAssertions(); }
    // On an empty array, element i becomes R(i), which the tests rely on when they check
    // positions.
    void Fill(int n) {
        for (int i = 0; i < n; ++i) {
            arr.Add(R(static_cast<unsigned char>(i)));
        }
    }
    Probe arr;
};

TEST_F(ArrayTest, NewArrayIsEmptyWithoutBuffer) {
    EXPECT_TRUE(arr.IsEmpty());
    EXPECT_EQ(arr.GetCount(), 0);
    EXPECT_EQ(arr.Capacity(), 0);
    EXPECT_EQ(arr.Data(), nullptr);
}

TEST_F(ArrayTest, AutomaticGrowthFiveThenTen) {
    EXPECT_EQ(arr.Add(R(0)), 0);
    // One element is needed and the smallest automatic surplus is 4, giving 5.
    EXPECT_EQ(arr.Capacity(), 5);
    const Rec* first = arr.Data();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(arr.Add(R(static_cast<unsigned char>(i))), i);
        EXPECT_EQ(arr.Capacity(), 5);
        EXPECT_EQ(arr.Data(), first) << "no allocation for index " << i;
    }
    EXPECT_EQ(arr.Add(R(5)), 5);
    // The sixth element needs 6 slots, and 5/8 = 0 is raised to 4, giving 10.
    EXPECT_EQ(arr.Capacity(), 10);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(Same(arr[i], R(static_cast<unsigned char>(i)))) << i;
    }
    // Spare slots of a new buffer are zero.
    for (int i = 6; i < 10; ++i) {
        EXPECT_TRUE(Same(arr.Slot(i), Rec{0, 0, 0, 0, 0})) << i;
    }
    EXPECT_EQ(win::AssertionCount(), 0);
}

// The grow amount follows the count before growth: count/8 clamped to 4..1024.
TEST_F(ArrayTest, GrowAmountClamps) {
    // The expected capacity is the need plus the grow amount: with count 40 and need 100 that is
    // 100 + 40/8 = 105.
    struct Case {
        int count;
        int needed;
        int capacity;
    };
    const Case cases[] = {
        {0, 1, 5},             // raised to 4
        {31, 32, 36},          // 31/8 = 3, raised to 4
        {40, 41, 46},          // 40/8 = 5
        {40, 100, 105},        // grow depends on the count, not on the need
        {8191, 8192, 9215},    // 1023
        {8192, 8193, 9217},    // 1024
        {20000, 20001, 21025}  // lowered to 1024
    };
    for (const Case& c : cases) {
        // A step of 1 brings the capacity to exactly the count, so the
        // automatic call below has to grow.
        Probe fixed;
        fixed.SetGrowStep(1);
        // For count 31, SetSize(30) with a step of 1 allocates 31 slots. Count 0 skips this, so
        // the array still has no buffer.
        if (c.count > 0) {
            fixed.SetSize(c.count - 1);
        }
        ASSERT_EQ(fixed.Capacity(), c.count > 0 ? c.count : 0);
        fixed.SetSize(c.count);  // fits: no growth
        ASSERT_EQ(fixed.Capacity(), c.count > 0 ? c.count : 0);
        fixed.SetGrowStep(0);
        fixed.AllocMemory(c.needed);
        EXPECT_EQ(fixed.Capacity(), c.capacity) << "count " << c.count << " need " << c.needed;
        // AllocMemory changes the room only; the number of elements stays the same.
        EXPECT_EQ(fixed.GetCount(), c.count);
    }
}

TEST_F(ArrayTest, FixedGrowStepIsUsed) {
    arr.SetGrowStep(3);
    arr.Add(R(1));
    EXPECT_EQ(arr.Capacity(), 4);
    arr.SetSize(10);
    // Ten slots needed plus the step of 3.
    EXPECT_EQ(arr.Capacity(), 13);
}

TEST_F(ArrayTest, GrowthKeepsElements) {
    Fill(100);
    ASSERT_EQ(arr.GetCount(), 100);
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(Same(arr.ElementAt(i), R(static_cast<unsigned char>(i)))) << i;
    }
}

TEST_F(ArrayTest, AddOfOwnElementSurvivesGrowth) {
    Fill(5);  // full: the next Add reallocates
    // The argument refers into the buffer that this call replaces, so the value has to be taken
    // before the old memory is released.
    arr.Add(arr[2]);
    EXPECT_TRUE(Same(arr[5], R(2)));
}

TEST_F(ArrayTest, RemoveAtMovesTailDown) {
    arr.Add(R(10));
    arr.Add(R(20));
    arr.Add(R(30));
    arr.RemoveAt(0, 1);
    ASSERT_EQ(arr.GetCount(), 2);
    EXPECT_TRUE(Same(arr[0], R(20)));
    EXPECT_TRUE(Same(arr[1], R(30)));
    // The vacated slot keeps its old bytes.
    EXPECT_TRUE(Same(arr.Slot(2), R(30)));
}

TEST_F(ArrayTest, RemoveAtRunInTheMiddle) {
    Fill(6);
    // Removes indexes 1 to 3, and the records from 4 and 5 slide down to 1 and 2.
    arr.RemoveAt(1, 3);
    ASSERT_EQ(arr.GetCount(), 3);
    EXPECT_TRUE(Same(arr[0], R(0)));
    EXPECT_TRUE(Same(arr[1], R(4)));
    EXPECT_TRUE(Same(arr[2], R(5)));
    arr.RemoveAt(1, 2);  // the tail itself
    ASSERT_EQ(arr.GetCount(), 1);
    EXPECT_TRUE(Same(arr[0], R(0)));
}

TEST_F(ArrayTest, RemoveAtZeroCountChangesNothing) {
    Fill(3);
    // Includes index 3, equal to the count: a valid place when nothing is removed.
    for (int i = 0; i <= 3; ++i) {
        EXPECT_NO_THROW(arr.RemoveAt(i, 0));
    }
    EXPECT_EQ(arr.GetCount(), 3);
    EXPECT_TRUE(Same(arr[2], R(2)));
    EXPECT_EQ(win::AssertionCount(), 0);
}

TEST_F(ArrayTest, BadRemovalsAssertThrowAndChangeNothing) {
    Fill(3);
    // The pairs cover a start at the end, negative values, a run past the end (2 + 2 > 3) and a
    // start above the count with nothing to remove. With 0x7fffffff, adding index and count would
    // overflow an int, so a plain sum is no usable bounds check.
    const std::vector<std::pair<int, int>> bad = {{3, 1}, {-1, 1},         {0, -1},        {2, 2},
                                                  {4, 0}, {1, 0x7fffffff}, {0x7fffffff, 1}};
    for (const auto& [index, count] : bad) {
        win::ResetAssertions();
        EXPECT_THROW(arr.RemoveAt(index, count), CInvalidArgException) << index << "," << count;
        EXPECT_EQ(win::AssertionCount(), 1) << index << "," << count;
        EXPECT_NE(win::LastAssertion().find("array"), std::string::npos);
    }
    ASSERT_EQ(arr.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Same(arr[i], R(static_cast<unsigned char>(i))));
    }
}

TEST_F(ArrayTest, ElementAccessOutOfBounds) {
    Fill(2);
    // The value 2 equals the count and is the first index refused.
    for (int index : {-1, 2, 100}) {
        win::ResetAssertions();
        EXPECT_THROW(arr.ElementAt(index), CInvalidArgException) << index;
        EXPECT_EQ(win::AssertionCount(), 1);
        win::ResetAssertions();
        EXPECT_THROW(arr[index], CInvalidArgException) << index;
        EXPECT_EQ(win::AssertionCount(), 1);
    }
    EXPECT_EQ(arr.GetCount(), 2);
    // An empty array with no buffer refuses index 0.
    Probe empty;
    EXPECT_THROW(empty[0], CInvalidArgException);
}

TEST_F(ArrayTest, ElementReferenceWritesThrough) {
    Fill(2);
    arr[1].a = 99;
    EXPECT_EQ(arr.ElementAt(1).a, 99);
}

TEST_F(ArrayTest, SetAtGrowOverwritesOrAppends) {
    Fill(2);
    arr.SetAtGrow(0, R(50));
    EXPECT_EQ(arr.GetCount(), 2);
    EXPECT_TRUE(Same(arr[0], R(50)));
    // An index equal to the count appends; a lower one replaces and leaves the count alone.
    arr.SetAtGrow(2, R(60));
    EXPECT_EQ(arr.GetCount(), 3);
    EXPECT_TRUE(Same(arr[2], R(60)));
}

// An index above the count would grow by one and write past the end; it is
// refused like a negative index.
TEST_F(ArrayTest, SetAtGrowRefusesIndexPastTheCount) {
    Fill(5);  // capacity 5, count 5
    // Index 5 would be a legal append, so 6 is the smallest index above the range.
    for (int index : {-1, 6, 7, 1000}) {
        win::ResetAssertions();
        EXPECT_THROW(arr.SetAtGrow(index, R(9)), CInvalidArgException) << index;
        EXPECT_EQ(win::AssertionCount(), 1);
    }
    EXPECT_EQ(arr.GetCount(), 5);
    EXPECT_EQ(arr.Capacity(), 5);
}

TEST_F(ArrayTest, SetSizeShrinkClearsAndKeepsBuffer) {
    Fill(4);
    const Rec* buffer = arr.Data();
    arr.SetSize(1);
    EXPECT_EQ(arr.GetCount(), 1);
    // Unlike RemoveAt, shrinking with SetSize zeroes the slots it gives up, while the buffer and
    // its capacity remain.
    EXPECT_TRUE(Same(arr.Slot(1), Rec{0, 0, 0, 0, 0}));
    EXPECT_TRUE(Same(arr.Slot(3), Rec{0, 0, 0, 0, 0}));
    arr.SetSize(0);
    EXPECT_TRUE(arr.IsEmpty());
    EXPECT_TRUE(Same(arr.Slot(0), Rec{0, 0, 0, 0, 0}));
    EXPECT_EQ(arr.Data(), buffer);
    EXPECT_EQ(arr.Capacity(), 5);
}

TEST_F(ArrayTest, SetSizeGrowKeepsBufferBytes) {
    Fill(3);
    arr.RemoveAt(2, 1);  // slot 2 keeps R(2)
    arr.SetSize(3);
    // Growing within the capacity only raises the count, so the bytes left by RemoveAt become
    // visible again. Callers cannot expect zeroed elements here.
    EXPECT_TRUE(Same(arr[2], R(2)));
}

TEST_F(ArrayTest, SetSizeNegativeFails) {
    Fill(2);
    EXPECT_THROW(arr.SetSize(-1), CInvalidArgException);
    EXPECT_EQ(win::AssertionCount(), 1);
    EXPECT_EQ(arr.GetCount(), 2);
}

TEST_F(ArrayTest, RemoveAllKeepsCapacity) {
    Fill(6);
    const Rec* buffer = arr.Data();
    arr.RemoveAll();
    EXPECT_TRUE(arr.IsEmpty());
    // Six elements had grown the buffer to 10 slots; emptying the array keeps them, and the later
    // Add reuses the same memory.
    EXPECT_EQ(arr.Capacity(), 10);
    EXPECT_TRUE(Same(arr.Slot(0), Rec{0, 0, 0, 0, 0}));
    EXPECT_TRUE(Same(arr.Slot(5), Rec{0, 0, 0, 0, 0}));
    arr.Add(R(7));
    EXPECT_EQ(arr.Data(), buffer);
    EXPECT_EQ(arr.Capacity(), 10);
    EXPECT_EQ(win::AssertionCount(), 0);
}

}  // namespace
