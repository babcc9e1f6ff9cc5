#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "client/cmd_game.h"
#include "platform/win/debug.h"

namespace {

// Copies the object representation, so the record must be trivially copyable in practice and any
// padding is included. The vector's size is later passed as the record size, which ties
// sizeof(Record) to the exact size the checker demands.
template <typename Record>
std::vector<BYTE> Bytes(const Record& record) {
    std::vector<BYTE> bytes(sizeof(Record));
    std::memcpy(bytes.data(), static_cast<const void*>(&record), sizeof(Record));
    return bytes;
}

// The local chair of every check below.
constexpr WORD kMe = 1;
// A valid chair that differs from kMe, and also the highest one accepted: chair 4 is rejected
// throughout the cases below.
constexpr WORD kOther = 3;

// Resetting on both sides keeps assertions raised on purpose here from reaching the next test, and
// keeps earlier ones from being counted here. Tests that loop over cases must still reset inside
// the loop.
class CmdGameTest : public ::testing::Test {
protected:
    void SetUp() override { win::ResetAssertions(); }
    void TearDown() override { win::ResetAssertions(); }
};

struct SizeCase {
    WORD wSubCmdID;
    WORD wSize;
    // False means a wrong size is refused without an assertion. This covers the size only: a game
    // start with a bad field still asserts once, as the field cases show.
    bool bAssertOnMismatch;
};

TEST_F(CmdGameTest, EveryServerRecordNeedsItsExactSize) {
    const SizeCase cases[] = {
        {SUB_S_GAME_START, 156, false}, {SUB_S_USER_OUT, 2, true},
        {SUB_S_GAME_END, 36, true},     {SUB_S_NEW_MAP, 130, true},
        {SUB_S_ERROR_ERASED, 84, true}, {SUB_S_ERASE_RESULT, 148, true},
        {SUB_S_USE_ITEM, 3, true},      {SUB_S_ITEM_EFFECT, 8, true},
    };
    // Zero bytes make a valid record of every kind: chair 0, kind 0, item 0.
    const std::vector<BYTE> zeros(512, 0);
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.wSubCmdID);
        win::ResetAssertions();
        EXPECT_TRUE(CheckServerRecord(c.wSubCmdID, zeros.data(), c.wSize, kMe));
        EXPECT_EQ(win::AssertionCount(), 0);
        // One byte short, one byte long and empty; for a size of 2 that is 1, 3 and 0. The buffer
        // of 512 bytes is larger than any size tried, so the claimed size alone causes the
        // refusal.
        for (const WORD wWrong : {static_cast<WORD>(c.wSize - 1), static_cast<WORD>(c.wSize + 1),
                                  static_cast<WORD>(0)}) {
            win::ResetAssertions();
            EXPECT_FALSE(CheckServerRecord(c.wSubCmdID, zeros.data(), wWrong, kMe)) << wWrong;
            EXPECT_EQ(win::AssertionCount(), c.bAssertOnMismatch ? 1 : 0) << wWrong;
        }
    }
}

TEST_F(CmdGameTest, UnknownSubCommandsAreRejectedAfterAnAssertion) {
    const std::vector<BYTE> zeros(512, 0);
    // Size 3 is the right size for SUB_S_USE_ITEM, so the size cannot be blamed in general; the
    // unknown number itself must be refused, with exactly one assertion.
    for (const WORD wSubCmdID : {0, 100, 109, 201, 205}) {
        win::ResetAssertions();
        EXPECT_FALSE(CheckServerRecord(static_cast<WORD>(wSubCmdID), zeros.data(), 3, kMe));
        EXPECT_EQ(win::AssertionCount(), 1) << wSubCmdID;
    }
}

TEST_F(CmdGameTest, ScenesNeedTheirExactSizeAndAKnownState) {
    const std::vector<BYTE> zeros(128, 0);
    // Unlike server records, both scene kinds assert on a wrong size, so no flag is needed per
    // row.
    const struct {
        BYTE cbStatus;
        WORD wSize;
    } scenes[] = {{GAME_STATUS_WAIT, 4}, {GAME_STATUS_PLAY, 88}};
    for (const auto& s : scenes) {
        SCOPED_TRACE(s.cbStatus);
        win::ResetAssertions();
        EXPECT_TRUE(CheckSceneRecord(s.cbStatus, zeros.data(), s.wSize));
        EXPECT_EQ(win::AssertionCount(), 0);
        for (const int nWrong : {s.wSize - 1, s.wSize + 1}) {
            win::ResetAssertions();
            EXPECT_FALSE(CheckSceneRecord(s.cbStatus, zeros.data(), static_cast<WORD>(nWrong)));
            EXPECT_EQ(win::AssertionCount(), 1) << nWrong;
        }
    }
    // An unknown state is refused silently, in contrast to an unknown sub-command. Both valid
    // scene sizes are tried, so a size that fits some scene does not let a wrong state through.
    for (const int nStatus : {1, 99, 101, 255}) {
        win::ResetAssertions();
        EXPECT_FALSE(CheckSceneRecord(static_cast<BYTE>(nStatus), zeros.data(), 4));
        EXPECT_FALSE(CheckSceneRecord(static_cast<BYTE>(nStatus), zeros.data(), 88));
        EXPECT_EQ(win::AssertionCount(), 0) << nStatus;
    }
}

// The sizes are correct for their records, which leaves the null pointer as the only reason to
// refuse. Whether an assertion is raised is left open.
TEST_F(CmdGameTest, NullDataIsRejected) {
    EXPECT_FALSE(CheckServerRecord(SUB_S_USER_OUT, nullptr, 2, kMe));
    EXPECT_FALSE(CheckSceneRecord(GAME_STATUS_WAIT, nullptr, 4));
}

// One record with its expected verdict. The closure hides the record type behind plain bytes, so
// rows of different types fit in one table.
struct FieldCase {
    const char* name;
    WORD wSubCmdID;
    std::function<std::vector<BYTE>()> make;
    bool bAccepted;
};

// Each helper starts from a record that passes and applies one change, so a refusal can be traced
// to that change. The helpers return closures that capture their arguments by value, since the
// helper's parameters are gone by the time make() runs.
std::vector<FieldCase> FieldCases() {
    auto start = [](auto change) {
        return [change] {
            CMD_S_GAME_START r{};
            change(r);
            return Bytes(r);
        };
    };
    auto userOut = [](WORD wChair) {
        return [wChair] {
            CMD_S_USER_OUT r{};
            r.wChairID = wChair;
            return Bytes(r);
        };
    };
    auto gameEnd = [](auto change) {
        return [change] {
            CMD_S_GAME_END r{};
            // Four ranks with the distinct chairs 0 to 3 are counted by default, so a change to
            // any rank is seen unless the row also lowers lCount.
            r.lCount = 4;
            for (int i = 0; i < 4; ++i)
                r.Rank[i].byChairID = static_cast<BYTE>(i);
            change(r);
            return Bytes(r);
        };
    };
    auto newMap = [](WORD wChair, auto change) {
        return [wChair, change] {
            // Kinds and items stay zero, which is kind 0 and item 0 in every cell. The chair
            // argument decides whether the items are checked at all.
            CMD_S_NEW_MAP r{};
            r.wChairID = wChair;
            change(r);
            return Bytes(r);
        };
    };
    auto errorErased = [](BYTE byChair, auto change) {
        return [byChair, change] {
            CMD_S_ERROR_ERASED r{};
            r.byChairID = byChair;
            change(r);
            return Bytes(r);
        };
    };
    auto eraseResult = [](BYTE byChair, auto change) {
        return [byChair, change] {
            CMD_S_ERASE_RESULT r{};
            r.byChairID = byChair;
            // The packed cells stay zero, meaning kind 0 with item 0, which is valid even when the
            // chair is the local one.
            std::memset(r.byBag, VALUE_NONE, sizeof(r.byBag));
            change(r);
            return Bytes(r);
        };
    };
    auto useItem = [](BYTE byItem, BYTE bySrc, BYTE byDst) {
        return [=] {
            CMD_S_USE_ITEM r{byItem, bySrc, byDst};
            return Bytes(r);
        };
    };
    auto itemEffect = [](BYTE byChair, BYTE byItem, std::int32_t lProgress) {
        return [=] {
            CMD_S_ITEM_EFFECT r{};
            r.byChairID = byChair;
            r.byItem = byItem;
            r.lProgress = lProgress;
            return Bytes(r);
        };
    };
    constexpr BYTE kMeByte = static_cast<BYTE>(kMe);
    constexpr BYTE kOtherByte = static_cast<BYTE>(kOther);
    return {
        // Game start: board kinds, the bag and the item layer.
        {"start valid with empty bag and no items", SUB_S_GAME_START, start([](auto& r) {
             std::memset(r.byBag, VALUE_NONE, sizeof(r.byBag));
             std::memset(r.byItems, VALUE_NONE, sizeof(r.byItems));
             // Kind 6 and item 9 are the highest values accepted; the rows after this one step
             // just past them with 7 and 10. A negative score must pass too, as it is not an
             // index.
             r.byChess[63] = 6;
             r.byItems[5] = 9;
             r.lScore[2] = -5;
         }),
         true},
        {"start kind 7", SUB_S_GAME_START, start([](auto& r) { r.byChess[40] = 7; }), false},
        {"start empty cell", SUB_S_GAME_START, start([](auto& r) { r.byChess[0] = VALUE_NONE; }),
         false},
        {"start bag item 10", SUB_S_GAME_START, start([](auto& r) { r.byBag[9] = 10; }), false},
        {"start item 254", SUB_S_GAME_START, start([](auto& r) { r.byItems[1] = 254; }), false},
        // Chairs.
        {"user out chair 3", SUB_S_USER_OUT, userOut(3), true},
        {"user out chair 4", SUB_S_USER_OUT, userOut(4), false},
        {"user out no chair", SUB_S_USER_OUT, userOut(CHAIR_NONE), false},
        // Game end: the count and the chairs of the counted ranks only.
        {"end four ranks", SUB_S_GAME_END, gameEnd([](auto&) {}), true},
        {"end no ranks", SUB_S_GAME_END, gameEnd([](auto& r) { r.lCount = 0; }), true},
        {"end ignores uncounted ranks", SUB_S_GAME_END, gameEnd([](auto& r) {
             // With two ranks counted, only entries 0 and 1 are examined, so the bad chairs 9 and
             // 255 behind them must not matter.
             r.lCount = 2;
             r.Rank[2].byChairID = 9;
             r.Rank[3].byChairID = 255;
         }),
         true},
        {"end count 5", SUB_S_GAME_END, gameEnd([](auto& r) { r.lCount = 5; }), false},
        {"end count -1", SUB_S_GAME_END, gameEnd([](auto& r) { r.lCount = -1; }), false},
        {"end counted chair 4", SUB_S_GAME_END, gameEnd([](auto& r) { r.Rank[3].byChairID = 4; }),
         false},
        // New map: kinds for every chair, items for the local chair only.
        {"new map chair 4", SUB_S_NEW_MAP, newMap(4, [](auto&) {}), false},
        {"new map other kind 7", SUB_S_NEW_MAP, newMap(kOther, [](auto& r) { r.byChess[10] = 7; }),
         false},
        {"new map other item 12", SUB_S_NEW_MAP,
         newMap(kOther, [](auto& r) { r.byItems[10] = 12; }), true},
        {"new map own item 12", SUB_S_NEW_MAP, newMap(kMe, [](auto& r) { r.byItems[10] = 12; }),
         false},
        {"new map own items none", SUB_S_NEW_MAP,
         newMap(kMe, [](auto& r) { std::memset(r.byItems, VALUE_NONE, sizeof(r.byItems)); }), true},
        // Erase correction: only the local chair's board is used.
        {"correction chair 4", SUB_S_ERROR_ERASED, errorErased(4, [](auto&) {}), false},
        {"correction own kind nibble 7", SUB_S_ERROR_ERASED,
         errorErased(kMeByte, [](auto& r) { r.byPacked[3] = 0xF7; }), false},
        {"correction own item nibble 10", SUB_S_ERROR_ERASED,
         errorErased(kMeByte, [](auto& r) { r.byPacked[3] = 0xA0; }), false},
        {"correction own nibbles 15 and 9", SUB_S_ERROR_ERASED,
         errorErased(kMeByte,
                     [](auto& r) {
                         // The low nibble is the kind and the high nibble the item: 0xF6 is kind 6
                         // with no item, and 0x96 is kind 6 with item 9.
                         r.byPacked[0] = 0xF6;
                         r.byPacked[1] = 0x96;
                         // The reason and both points are accepted even with values outside the
                         // board, so code that uses them cannot rely on this check for their
                         // range.
                         r.byReason = 200;
                         r.ptSource = CPoint(-1, 99);
                         r.ptTarget = CPoint(8, 8);
                     }),
         true},
        {"correction of another chair is not read", SUB_S_ERROR_ERASED,
         errorErased(kOtherByte, [](auto& r) { std::memset(r.byPacked, 0xEE, 64); }), true},
        // Erase result: kinds always, bag and item nibbles for the local chair.
        {"erase chair 4", SUB_S_ERASE_RESULT, eraseResult(4, [](auto&) {}), false},
        {"erase other kind nibble 8", SUB_S_ERASE_RESULT,
         eraseResult(kOtherByte, [](auto& r) { r.byPacked[63] = 0xF8; }), false},
        {"erase other bag and item nibble unused", SUB_S_ERASE_RESULT,
         eraseResult(kOtherByte,
                     [](auto& r) {
                         // Both values would be refused for the local chair: 77 is no item, and
                         // 0xC2 holds item 12 above the valid kind 2.
                         r.byBag[0] = 77;
                         r.byPacked[5] = 0xC2;
                     }),
         true},
        {"erase own bag item 10", SUB_S_ERASE_RESULT,
         eraseResult(kMeByte, [](auto& r) { r.byBag[4] = 10; }), false},
        {"erase own item nibble 14", SUB_S_ERASE_RESULT,
         eraseResult(kMeByte, [](auto& r) { r.byPacked[5] = 0xE2; }), false},
        {"erase shown values are not checked", SUB_S_ERASE_RESULT,
         eraseResult(kMeByte,
                     [](auto& r) {
                         // Progress and the erase marks pass with arbitrary values; only the bag
                         // entry here has to be in range, and 9 is the last valid item.
                         r.lProgress = 99999;
                         std::memset(r.byErase, 0xAB, sizeof(r.byErase));
                         r.byBag[0] = 9;
                     }),
         true},
        // Item notice and effect.
        {"notice item 9 chairs 0 and 3", SUB_S_USE_ITEM, useItem(9, 0, 3), true},
        {"notice item 10", SUB_S_USE_ITEM, useItem(10, 0, 3), false},
        {"notice item none", SUB_S_USE_ITEM, useItem(VALUE_NONE, 0, 3), false},
        {"notice source 4", SUB_S_USE_ITEM, useItem(1, 4, 3), false},
        {"notice target 4", SUB_S_USE_ITEM, useItem(1, 0, 4), false},
        {"effect valid, any progress", SUB_S_ITEM_EFFECT, itemEffect(3, 9, -7), true},
        {"effect chair 4", SUB_S_ITEM_EFFECT, itemEffect(4, 2, 0), false},
        {"effect item 10", SUB_S_ITEM_EFFECT, itemEffect(0, 10, 0), false},
    };
}

// Runs every row with kMe as the local chair. A refused record must raise exactly one assertion
// and an accepted one none.
TEST_F(CmdGameTest, FieldsUsedAsIndexesMustBeInRange) {
    for (const FieldCase& c : FieldCases()) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> data = c.make();
        const std::vector<BYTE> before = data;
        win::ResetAssertions();
        EXPECT_EQ(CheckServerRecord(c.wSubCmdID, data.data(), static_cast<WORD>(data.size()), kMe),
                  c.bAccepted);
        EXPECT_EQ(win::AssertionCount(), c.bAccepted ? 0 : 1);
        // The checker must leave the record untouched, whether it accepts or refuses it.
        EXPECT_EQ(data, before);
    }
}

TEST_F(CmdGameTest, PlayingSceneChecksItsBoardAndBag) {
    CMD_S_SCENE_PLAY r{};
    // Time, score and the in-game flag hold unusual values to show that they do not affect the
    // verdict.
    r.dwTimeLeft = 0xFFFFFFFF;
    r.lScore = -3;
    r.byInGame[0] = 7;
    std::memset(r.byBag, VALUE_NONE, sizeof(r.byBag));
    EXPECT_TRUE(CheckSceneRecord(GAME_STATUS_PLAY, &r, sizeof(r)));

    CMD_S_SCENE_PLAY badKind = r;
    badKind.byChess[17] = 7;
    EXPECT_FALSE(CheckSceneRecord(GAME_STATUS_PLAY, &badKind, sizeof(badKind)));
    CMD_S_SCENE_PLAY badBag = r;
    badBag.byBag[9] = 11;
    EXPECT_FALSE(CheckSceneRecord(GAME_STATUS_PLAY, &badBag, sizeof(badBag)));
    // The counter is not reset between the three calls, so a total of 2 means one assertion for
    // each bad copy and none for the good scene.
    EXPECT_EQ(win::AssertionCount(), 2);

    CMD_S_SCENE_WAIT wait{-100};
    EXPECT_TRUE(CheckSceneRecord(GAME_STATUS_WAIT, &wait, sizeof(wait)));
}

TEST_F(CmdGameTest, UnpacksKindLowAndItemHigh) {
    BYTE byPacked[BOARD_CELLS] = {};
    // Kind 0 without an item in every cell, so cells not set below have a known result, which the
    // checks on cell 63 use to prove that the last cell is unpacked.
    std::memset(byPacked, 0xF0, sizeof(byPacked));
    byPacked[0] = 0xF3;
    byPacked[1] = 0x93;
    // A high nibble of 0 is the real item 0, not a missing item; only nibble 15 turns into
    // VALUE_NONE.
    byPacked[2] = 0x06;
    BYTE byChess[BOARD_CELLS];
    BYTE byItems[BOARD_CELLS];
    UnpackBoard(byPacked, byChess, byItems);
    EXPECT_EQ(byChess[0], 3);
    EXPECT_EQ(byItems[0], VALUE_NONE);
    EXPECT_EQ(byChess[1], 3);
    EXPECT_EQ(byItems[1], 9);
    EXPECT_EQ(byChess[2], 6);
    EXPECT_EQ(byItems[2], 0);
    EXPECT_EQ(byChess[63], 0);
    EXPECT_EQ(byItems[63], VALUE_NONE);
    EXPECT_EQ(win::AssertionCount(), 0);

    // Bad nibbles are asserted, one per fault, and unpacked as they stand.
    byPacked[10] = 0xF7;
    // The kind 1 is valid here and the item 10 is not, while the cell before has a bad kind and no
    // item. That makes one fault per cell and two in total, counted from the zero confirmed above.
    byPacked[11] = 0xA1;
    UnpackBoard(byPacked, byChess, byItems);
    EXPECT_EQ(win::AssertionCount(), 2);
    // Unpacking does not clamp or clear a bad value, so a caller that indexes with the output
    // needs the record checked first.
    EXPECT_EQ(byChess[10], 7);
    EXPECT_EQ(byItems[11], 10);
}

TEST_F(CmdGameTest, PackingIsTheInverseForValidCells) {
    EXPECT_EQ(PackCell(3, VALUE_NONE), 0xF3);
    EXPECT_EQ(PackCell(3, 9), 0x93);
    EXPECT_EQ(PackCell(6, 0), 0x06);
    // The log shows an empty cell as the kind byte OR the item part.
    EXPECT_EQ(PackCell(VALUE_NONE, VALUE_NONE), 0xFD);

    BYTE byChess[BOARD_CELLS];
    BYTE byItems[BOARD_CELLS];
    for (int i = 0; i < BOARD_CELLS; ++i) {
        byChess[i] = static_cast<BYTE>(i % ANIMAL_KINDS);
        // Cycles through items 0 to 9 and then none: cell 9 gets item 9, cell 10 gets VALUE_NONE
        // and cell 11 starts again at item 0. The round trip therefore covers every valid item as
        // well as the missing one.
        byItems[i] = i % 11 == 10 ? VALUE_NONE : static_cast<BYTE>(i % 11);
    }
    BYTE byPacked[BOARD_CELLS];
    PackBoard(byChess, byItems, byPacked);
    BYTE byChess2[BOARD_CELLS];
    BYTE byItems2[BOARD_CELLS];
    UnpackBoard(byPacked, byChess2, byItems2);
    EXPECT_EQ(0, std::memcmp(byChess, byChess2, sizeof(byChess)));
    EXPECT_EQ(0, std::memcmp(byItems, byItems2, sizeof(byItems)));
}

TEST_F(CmdGameTest, SwapRecordCarriesColumnThenRowOfBothCells) {
    CMD_C_SWAP swap;
    swap.byChairID = 2;
    swap.ptFirst = CPoint(3, 4);
    swap.ptSecond = CPoint(3, 5);
    const std::vector<BYTE> bytes = Bytes(swap);
    EXPECT_EQ(bytes[0], 2);
    // Little-endian int32 fields: x, then y, of the first cell, then of the second.
    const std::vector<BYTE> cells(bytes.begin() + 4, bytes.end());
    EXPECT_EQ(cells, (std::vector<BYTE>{3, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0, 0}));
}

}  // namespace
