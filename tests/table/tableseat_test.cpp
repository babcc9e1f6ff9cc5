#include "table/tableseat.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win/gbk.h"

namespace {

TEST(TableSeatTest, LevelsFollowTheScoreBounds) {
    struct Case {
        std::int32_t lScore;
        DWORD dwLevel;
    };
    const Case cases[] = {{-1, 1},      {0, 1},        {49, 1},       {50, 2},
                          {99, 2},      {100, 3},      {899, 6},      {900, 7},
                          {4500, 10},   {8999, 11},    {9000, 12},    {449999, 18},
                          {450000, 19}, {5999999, 19}, {6000000, 20}, {INT32_MAX, 20}};
    for (const Case& c : cases)
        EXPECT_EQ(CTableSeat::LevelOfScore(c.lScore), c.dwLevel) << c.lScore;
}

TEST(TableSeatTest, TheUserRecordCarriesNameLevelAndStatus) {
    CTableSeat seat;
    const std::string strGbk = win::Utf8ToGbk("小明");
    seat.Sit(2, 77, 5, strGbk, 640, true);
    const tagUserData& user = seat.GetUser();
    EXPECT_EQ(std::string(user.szName), strGbk);
    EXPECT_EQ(user.wChairID, 2);
    EXPECT_EQ(user.dwUserID, 77u);
    EXPECT_EQ(user.dwFaceID, 5u);
    EXPECT_EQ(user.lScore, 640);
    EXPECT_EQ(user.dwLevel, 6u);
    EXPECT_EQ(user.byUserStatus, USER_STATUS_SIT);
    seat.AddScore(300);
    EXPECT_EQ(seat.GetUser().lScore, 940);
    EXPECT_EQ(seat.GetUser().dwLevel, 7u);
    seat.AddScore(700);
    EXPECT_EQ(seat.GetUser().dwLevel, 8u);
}

TEST(TableSeatTest, ALongNameIsCutBetweenCharacters) {
    std::string strChars;
    for (int i = 0; i < 16; ++i)
        strChars += "龙";
    struct Case {
        std::string utf8;
        size_t nBytes;
    };
    // The record holds 31 bytes and a zero; a GBK character takes two.
    const Case cases[] = {{strChars, 30}, {"a" + strChars, 31}, {std::string(40, 'x'), 31}};
    for (const Case& c : cases) {
        const std::string strGbk = win::Utf8ToGbk(c.utf8);
        CTableSeat seat;
        seat.Sit(0, 1, 0, strGbk, 0, false);
        const std::string strName(seat.GetUser().szName);
        EXPECT_EQ(strName.size(), c.nBytes);
        EXPECT_EQ(strName, strGbk.substr(0, c.nBytes));
    }
}

TEST(TableSeatTest, ProgressStaysOnTheTrack) {
    CTableSeat seat;
    EXPECT_EQ(seat.AddProgress(-250), 0);
    EXPECT_EQ(seat.AddProgress(4900), 4900);
    EXPECT_EQ(seat.AddProgress(250), PROGRESS_FULL);
    EXPECT_EQ(seat.AddProgress(INT32_MAX), PROGRESS_FULL);
    EXPECT_EQ(seat.AddProgress(INT32_MIN), 0);
}

}  // namespace
