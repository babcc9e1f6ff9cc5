// The protocol log: the daily file, its folder, and the three dumps line by
// line as GBK bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/ctime.h"
#include "tests/client/gameclient_testutil.h"

namespace {

using clienttest::Board;
using clienttest::GameClientTest;
using clienttest::kLeft;
using clienttest::kMe;
using clienttest::NoMoveBoard;
using clienttest::OneMoveBoard;
using Lines = std::vector<std::string>;

// 【Server】 and 【Client】 in GBK.
const std::string S =
    "\xA1\xBE"
    "Server\xA1\xBF";
const std::string C =
    "\xA1\xBE"
    "Client\xA1\xBF";
const std::string kHyphens = " -------------------------------------------------";
const std::string kTodaysFile = "LOG/KVRLog/KVRClient 20260305.log";

Lines ReadLines(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    Lines lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string HexRow(const std::string& strPrefix, const BYTE* pbyRow) {
    std::string line = strPrefix + "|";
    char sz[8];
    for (int c = 0; c < 8; ++c) {
        std::snprintf(sz, sizeof(sz), "%02x | ", pbyRow[c]);
        line += sz;
    }
    return line;
}

class ProtocolLogTest : public GameClientTest {
protected:
    void SetUp() override {
        GameClientTest::SetUp();
        win::FixCurrentTime(CTime(2026, 3, 5, 12, 0, 0));
    }
    void TearDown() override {
        win::ReleaseCurrentTime();
        GameClientTest::TearDown();
    }
};

TEST_F(ProtocolLogTest, EachLineGoesToTheDailyFileOfItsTagAsHandedOver) {
    CGameClientDlg dlg;
    dlg.WriteClientLog("first 100%% %d", "KVRClient");
    dlg.WriteClientLog("second", "KVRClient");
    dlg.WriteClientLog("elsewhere", "Other");
    // The date is taken at every line.
    win::FixCurrentTime(CTime(2026, 12, 31, 23, 59, 59));
    dlg.WriteClientLog("new year's eve", "KVRClient");
    EXPECT_EQ(ReadLines(kTodaysFile), (Lines{"first 100%% %d", "second"}));
    EXPECT_EQ(ReadLines("LOG/KVRLog/Other 20260305.log"), Lines{"elsewhere"});
    EXPECT_EQ(ReadLines("LOG/KVRLog/KVRClient 20261231.log"), Lines{"new year's eve"});
}

TEST_F(ProtocolLogTest, MissingFoldersOnTheWayAreMadeSoNoLineIsLost) {
    CGameClientDlg dlg;
    for (const char* pszThere : {"", "LOG", "LOG/KVRLog"}) {
        SCOPED_TRACE(pszThere);
        std::filesystem::remove_all("LOG");
        if (*pszThere != '\0')
            std::filesystem::create_directories(pszThere);
        dlg.WriteClientLog("line", "KVRClient");
        EXPECT_EQ(ReadLines(kTodaysFile), Lines{"line"});
    }
}

TEST_F(ProtocolLogTest, AFolderThatCannotBeMadeLosesThatLineAndNothingElse) {
    CGameClientDlg dlg;
    std::ofstream("LOG") << "a file where the folder should be";
    dlg.WriteClientLog("lost", "KVRClient");
    EXPECT_TRUE(std::filesystem::is_regular_file("LOG"));
    std::filesystem::remove("LOG");
    dlg.WriteClientLog("kept", "KVRClient");
    EXPECT_EQ(ReadLines(kTodaysFile), Lines{"kept"});
}

TEST_F(ProtocolLogTest, TheMaskMismatchDumpShowsBothMasksAsZerosAndOnes) {
    CGameClientDlg dlg;
    std::memset(dlg.m_byServerErase, 0, BOARD_CELLS);
    std::memset(dlg.m_byClientErase, 0, BOARD_CELLS);
    dlg.m_byServerErase[2] = 1;
    dlg.m_byServerErase[3] = 7;
    dlg.m_byServerErase[4] = 255;
    dlg.m_byClientErase[2] = 1;
    dlg.m_byClientErase[3] = 1;
    dlg.m_byClientErase[63] = 2;
    dlg.WriteEraseMismatchLog();

    const std::string zeros = "|0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | ";
    Lines expected = {" ========================CGameClientDlg::OnEventUpdate",
                      S + "|0 | 0 | 1 | 1 | 1 | 0 | 0 | 0 | "};
    for (int r = 1; r < 8; ++r)
        expected.push_back(S + zeros);
    expected.push_back(kHyphens);
    expected.push_back(C + "|0 | 0 | 1 | 1 | 0 | 0 | 0 | 0 | ");
    for (int r = 1; r < 7; ++r)
        expected.push_back(C + zeros);
    expected.push_back(C + "|0 | 0 | 0 | 0 | 0 | 0 | 0 | 1 | ");
    expected.push_back(kHyphens);
    EXPECT_EQ(ReadLines(kTodaysFile), expected);
}

TEST_F(ProtocolLogTest, AnEraseCorrectionDumpsTheServersBoardAndTheClientsBeforeIt) {
    Open();
    StartGame(OneMoveBoard());  // the board display's local board
    // The dialog's item layer: a bomb at row 1, column 2, nothing elsewhere.
    CMD_S_ERASE_RESULT result{};
    result.byChairID = kMe;
    std::memset(result.byBag, VALUE_NONE, sizeof(result.byBag));
    const Board kinds = NoMoveBoard();
    for (int i = 0; i < BOARD_CELLS; ++i)
        result.byPacked[i] = static_cast<BYTE>(0xF0 | kinds[i]);
    result.byPacked[10] = static_cast<BYTE>(0x90 | kinds[10]);
    Post(SUB_S_ERASE_RESULT, result);
    ASSERT_EQ(pDlg->m_byItems[10], ITEM_BOMB);
    ASSERT_FALSE(std::filesystem::exists(kTodaysFile));

    CMD_S_ERROR_ERASED correction{};
    correction.byChairID = kMe;
    correction.byReason = 3;
    correction.ptSource = CPoint(2, 5);
    correction.ptTarget = CPoint(3, 5);
    const BYTE byRow0[8] = {0x93, 0xF3, 0x06, 0xF0, 0xF1, 0xF2, 0x50, 0xF6};
    std::memcpy(correction.byPacked, byRow0, 8);
    for (int i = 8; i < BOARD_CELLS; ++i)
        correction.byPacked[i] = static_cast<BYTE>(0xF0 | kinds[i]);
    Post(SUB_S_ERROR_ERASED, correction);

    Lines expected = {" ========================CGameClientDlg::OnGameMessage", S + "User: 1",
                      S + "Reason: 3", S + "Source(5,2);ptTarget(5,3)",
                      S + "|93 | f3 | 06 | f0 | f1 | f2 | 50 | f6 | "};
    for (int r = 1; r < 8; ++r)
        expected.push_back(HexRow(S, &correction.byPacked[r * 8]));
    expected.push_back(kHyphens);
    // The board display's board with the dialog's items, as they were.
    expected.push_back(C + "|f0 | f0 | f5 | f0 | f5 | f1 | f4 | f0 | ");
    expected.push_back(C + "|f1 | f4 | 90 | f3 | f6 | f2 | f5 | f1 | ");
    const Board shown = OneMoveBoard();
    for (int r = 2; r < 8; ++r) {
        BYTE byRow[8];
        for (int c = 0; c < 8; ++c)
            byRow[c] = static_cast<BYTE>(0xF0 | shown[r * 8 + c]);
        expected.push_back(HexRow(C, byRow));
    }
    expected.push_back(kHyphens);
    EXPECT_EQ(ReadLines(kTodaysFile), expected);
    EXPECT_EQ(expected.size(), 22u);
}

TEST_F(ProtocolLogTest, ANewMapForTheLocalPlayerIsOneLineAndAnotherPlayersNone) {
    Open();
    StartGame();
    CMD_S_NEW_MAP newMap{};
    std::memset(newMap.byItems, VALUE_NONE, sizeof(newMap.byItems));
    newMap.wChairID = kLeft;
    Post(SUB_S_NEW_MAP, newMap);
    EXPECT_FALSE(std::filesystem::exists(kTodaysFile));
    newMap.wChairID = kMe;
    Post(SUB_S_NEW_MAP, newMap);
    EXPECT_EQ(ReadLines(kTodaysFile), Lines{"ON_SUB_S_NEW_MAP,PLAYER: 1"});
}

}  // namespace
