// The seed corpus of the game dialog's fuzz target: the checked-in files are
// what the seeds' builder writes, and each seed, run through the target's
// entry point, reaches what it was made for, without a debug assertion
// unless it is made of records the client must refuse.
#include "tests/fuzz/fuzzseeds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "client/gameclientapp.h"
#include "client/gameclientdlg.h"
#include "platform/framework/chatwiew.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/framework/orxhgetextbox.h"
#include "platform/win/debug.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t nSize);

namespace {

std::vector<std::uint8_t> Seed(const std::string& strName) {
    for (const auto& [strSeed, bytes] : fuzz::BuildSeeds()) {
        if (strSeed == strName)
            return bytes;
    }
    ADD_FAILURE() << "no seed " << strName;
    return {};
}

class FuzzSeedTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LLVMFuzzerInitialize(nullptr, nullptr); }
    static void TearDownTestSuite() {
        g_GameClientApp.ExitInstance();
        g_GameClientApp.SetGamePeer(nullptr);
    }

    // Runs the seed, or any input, on a freshly opened application.
    CGameClientDlg& Run(const std::string& strName) { return Run(Seed(strName)); }
    CGameClientDlg& Run(const std::vector<std::uint8_t>& bytes) {
        g_GameClientApp.ExitInstance();
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        auto* pDlg = dynamic_cast<CGameClientDlg*>(g_GameClientApp.GetGameFrameDlg());
        EXPECT_TRUE(g_GameClientApp.IsMainWindowOpen());
        return *pDlg;
    }
    static bool Running(CGameClientDlg& dlg, UINT nTimer) {
        return dlg.GetGameTimers().IsRunning(nTimer);
    }
};

TEST_F(FuzzSeedTest, TheCheckedInCorpusIsWhatTheSeedsWrite) {
    const std::filesystem::path corpus = KIVORA_FUZZ_CORPUS;
    size_t nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus))
        nFiles += entry.is_regular_file() ? 1 : 0;
    const auto seeds = fuzz::BuildSeeds();
    EXPECT_EQ(nFiles, seeds.size());
    for (const auto& [strName, bytes] : seeds) {
        std::ifstream in(corpus / strName, std::ios::binary);
        const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
        EXPECT_EQ(file, bytes) << strName
                               << " differs; write the corpus anew with write_fuzz_seeds";
    }
}

TEST_F(FuzzSeedTest, TheSeedsReachWhatTheyWereMadeFor) {
    {
        CGameClientDlg& dlg = Run("game-start");
        EXPECT_EQ(dlg.m_wMeChairID, fuzz::kSeedMe);
        EXPECT_EQ(std::vector<BYTE>(dlg.m_byUserPresent, dlg.m_byUserPresent + 4),
                  (std::vector<BYTE>{1, 1, 0, 1}));
        EXPECT_FALSE(dlg.m_GameClientView.m_btStart->isVisible());
        EXPECT_EQ(dlg.GetRejectedMessages(), 0u);
        EXPECT_EQ(win::AssertionCount(), 0) << win::LastAssertion();
    }
    {
        CGameClientDlg& dlg = Run("erase-results");
        EXPECT_EQ(dlg.m_lMeProgress, 60);
        // The correction's dump.
        EXPECT_TRUE(std::filesystem::exists("LOG/KVRLog"));
        EXPECT_EQ(dlg.GetRejectedMessages(), 0u);
        EXPECT_EQ(win::AssertionCount(), 0) << win::LastAssertion();
    }
    {
        CGameClientDlg& dlg = Run("items");
        EXPECT_EQ(dlg.m_GameClientView.m_byFrozen[MY_VIEW_CHAIR], 1);
        EXPECT_TRUE(dlg.m_bHintShown);
        EXPECT_EQ(dlg.GetRejectedMessages(), 0u);
        EXPECT_EQ(win::AssertionCount(), 0) << win::LastAssertion();
    }
    {
        CGameClientDlg& dlg = Run("game-end");
        EXPECT_EQ(dlg.m_GameClientView.m_ScoreView.m_wMeRank, 1);
        // Continue pressed: the ranking goes, the ready countdown stops.
        EXPECT_FALSE(dlg.m_GameClientView.m_ScoreView.m_bVisible);
        EXPECT_FALSE(Running(dlg, TIMER_READY));
        EXPECT_FALSE(Running(dlg, TIMER_GAME_TIME));
        EXPECT_EQ(dlg.GetRejectedMessages(), 0u);
        EXPECT_EQ(win::AssertionCount(), 0) << win::LastAssertion();
    }
    {
        CGameClientDlg& dlg = Run("playing-scene");
        EXPECT_TRUE(Running(dlg, TIMER_GAME_TIME));
        EXPECT_EQ(dlg.GetRejectedMessages(), 0u);
        EXPECT_EQ(win::AssertionCount(), 0) << win::LastAssertion();
    }
    {
        CGameClientDlg& dlg = Run("chat");
        const auto& lines = CChatWiew::GetInstance()->GetTextBox()->GetLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2].strText, "hello kivora");
        EXPECT_EQ(lines.back().strText, "ni hao");
        EXPECT_FALSE(dlg.IsEnableGameSound());
        EXPECT_EQ(win::AssertionCount(), 0) << win::LastAssertion();
    }
    {
        CGameClientDlg& dlg = Run("refused");
        EXPECT_EQ(dlg.GetRejectedMessages(), 5u);
        EXPECT_EQ(dlg.GetMeChairID(), INVALID_CHAIR);
        EXPECT_GT(win::AssertionCount(), 0);
    }
}

// What the table shows, as text, to compare two runs.
std::string Snapshot(CGameClientDlg& dlg) {
    std::string out;
    auto bytes = [&](const BYTE* p, size_t n) { out.append(reinterpret_cast<const char*>(p), n); };
    const CORXGameClientView& view = dlg.m_GameClientView;
    bytes(dlg.m_byChess, sizeof(dlg.m_byChess));
    bytes(dlg.m_byItems, sizeof(dlg.m_byItems));
    bytes(dlg.m_byBag, sizeof(dlg.m_byBag));
    bytes(&view.m_ChessBroad.m_byChess[0][0], sizeof(view.m_ChessBroad.m_byChess));
    bytes(view.m_byFrozen, sizeof(view.m_byFrozen));
    bytes(dlg.m_byUserPresent, sizeof(dlg.m_byUserPresent));
    for (std::int32_t lProgress : view.m_lProgress)
        out += std::to_string(lProgress) + ",";
    out += std::to_string(dlg.m_lMeProgress) + "," + std::to_string(dlg.m_wMeChairID) + "," +
           std::to_string(dlg.m_ptFirstSelect.x) + "," + std::to_string(dlg.m_ptFirstSelect.y) +
           "," + std::to_string(view.m_FlyArray.GetCount()) + "," +
           std::to_string(dlg.GetRejectedMessages()) + "," +
           std::to_string(g_GameClientApp.GetLogicSteps());
    for (const auto& line : CChatWiew::GetInstance()->GetTextBox()->GetLines())
        out += "|" + line.strName + ":" + line.strText;
    return out;
}

TEST_F(FuzzSeedTest, TheHistoryReplaysTheInputsSinceTheOpeningAsOne) {
    // Inputs that lean on what the one before left: a game start at a table
    // that the input does not seat, and an input cut inside a record.
    fuzz::FuzzScript ranked = fuzz::AGameStarted();
    CMD_S_GAME_END end{};
    end.lCount = 1;
    end.Rank[0].byChairID = static_cast<BYTE>(fuzz::kSeedMe);
    end.Rank[0].lGameScore = 30;
    ranked.Message(SUB_S_GAME_END, end);
    std::vector<std::uint8_t> cut = ranked.Bytes();
    cut.resize(cut.size() - 8);
    fuzz::FuzzScript startOnly;
    startOnly.Message(SUB_S_GAME_START, fuzz::GameStartRecord()).Wait(4, 4);
    const std::vector<std::vector<std::uint8_t>> inputs = {Seed("game-start"), Seed("chat"), cut,
                                                           startOnly.Bytes()};
    g_GameClientApp.ExitInstance();
    for (const std::vector<std::uint8_t>& bytes : inputs)
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    auto* pDlg = dynamic_cast<CGameClientDlg*>(g_GameClientApp.GetGameFrameDlg());
    ASSERT_NE(pDlg, nullptr);
    const std::string strRan = Snapshot(*pDlg);

    std::ifstream in("history", std::ios::binary);
    const std::vector<std::uint8_t> history((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
    ASSERT_FALSE(history.empty());
    CGameClientDlg& dlg = Run(history);
    EXPECT_EQ(Snapshot(dlg), strRan);
}

}  // namespace
