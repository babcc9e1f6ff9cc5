#pragma once
// Whole games at the local table through the game's own application on the
// program clock: the Start button pressed where the view shows it, a game of
// 180 seconds played by a CTablePlayer, the score panel with the ranking and
// the added scores, and "continue" by mouse.
//
// Each test runs in a folder of its own (GameClientTest), so the protocol log
// that a game leaves there is the game's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "table/localgametable.h"
#include "tests/client/gameclient_testutil.h"
#include "tests/e2e/tableplayer.h"

namespace e2e {

class WholeGameTest : public clienttest::GameClientTest {
protected:
    // The table of the seed, the player and its generator from it too; rand
    // (the hint's) reseeded once the dialog's set-up has seeded it.
    // With bWithoutMoves the table deals boards without a move now and then.
    void SitDown(std::uint64_t uSeed, PlayStyle style = {}, bool bWithoutMoves = false) {
        m_Table.emplace(uSeed, "tester");
        m_Table->SetDealsWithoutMove(bWithoutMoves);
        OpenAt(*m_Table);
        std::srand(static_cast<unsigned>(uSeed));
        m_Player.emplace(*pDlg, *m_Table, static_cast<std::uint32_t>(uSeed), style);
    }

    CLocalGameTable& Table() { return *m_Table; }
    CTablePlayer& Player() { return *m_Player; }

    // The ready notice by a click on the Start button, where the first
    // drawing of the waiting table has put it.
    void PressStart() {
        Player().Turn();
        ASSERT_TRUE(View().m_btStart->isVisible());
        ASSERT_TRUE(pDlg->GetGameTimers().IsRunning(TIMER_READY));
        Player().ClickOn(View().m_btStart);
        EXPECT_FALSE(View().m_btStart->isVisible());
        EXPECT_FALSE(pDlg->GetGameTimers().IsRunning(TIMER_READY));
    }

    // From the ready notice to the score panel: the game starts once the
    // computer players are ready, runs its 180 seconds while the player
    // plays, and ends with the table's ranking on the panel and each
    // player's points added to the score.
    void PlayToTheScorePanel() {
        std::int32_t lScoreBefore[GAME_PLAYERS];
        for (WORD c = 0; c < GAME_PLAYERS; ++c)
            lScoreBefore[c] = Table().GetSeat(c).GetUser().lScore;
        const int nGamesBefore = Table().GetGamesPlayed();
        CGlobalUnits::ClearPlayedSounds();

        ASSERT_TRUE(Player().TurnUntil([&] { return Player().InGame(); }, 10 * kTurnsPerSecond))
            << "no game started";
        EXPECT_EQ(Table().GetPhase(), ETablePhase::Playing);
        // Nothing is left of an earlier game.
        EXPECT_FALSE(Score().m_bVisible);
        EXPECT_FALSE(View().IsWaitStart());
        EXPECT_EQ(View().m_bySelectItem, VALUE_NONE);
        for (int v = 0; v < GAME_PLAYERS; ++v) {
            EXPECT_EQ(View().m_byFrozen[v], 0);
            EXPECT_EQ(View().m_byUserPresent[v], 1);
        }
        const std::uint64_t uStart = win::ProgramClock::Now();
        ASSERT_TRUE(Player().PlayUntil([&] { return Score().m_bVisible; }, 200 * kTurnsPerSecond))
            << "the game did not end";
        // The clock's 180 seconds, not the table's deadline, ended it.
        EXPECT_EQ(Table().GetGamesPlayed(), nGamesBefore + 1);
        EXPECT_NEAR(static_cast<double>(win::ProgramClock::Now() - uStart), 180000.0, 1500.0);
        EXPECT_FALSE(Player().InGame());
        EXPECT_TRUE(View().IsWaitStart());
        EXPECT_TRUE(pDlg->GetGameTimers().IsRunning(TIMER_READY));

        // The table's ranking, by progress, then by chair.
        const CMD_S_GAME_END& end = Score().m_GameEnd;
        ASSERT_EQ(end.lCount, GAME_PLAYERS);
        WORD wRanked[GAME_PLAYERS] = {0, 1, 2, 3};
        std::stable_sort(wRanked, wRanked + GAME_PLAYERS, [&](WORD a, WORD b) {
            return Table().GetSeat(a).GetProgress() > Table().GetSeat(b).GetProgress();
        });
        for (int i = 0; i < GAME_PLAYERS; ++i) {
            SCOPED_TRACE(i);
            const WORD c = end.Rank[i].byChairID;
            EXPECT_EQ(c, wRanked[i]);
            EXPECT_EQ(end.Rank[i].lGameScore, CLocalGameTable::kRankPoints[i]);
            EXPECT_STREQ(Score().m_szUserName[i], Table().GetSeat(c).GetUser().szName);
            if (c == CLocalGameTable::kLocalChair) {
                EXPECT_EQ(Score().m_wMeRank, i + 1);
            }
            // The game's points added to the score, as the table's new
            // totals have it too.
            const WORD v = pDlg->m_wViewChairID[c];
            ASSERT_LT(v, GAME_PLAYERS);
            EXPECT_EQ(View().m_lScore[v], lScoreBefore[c] + end.Rank[i].lGameScore);
            EXPECT_EQ(View().m_lScore[v], Table().GetSeat(c).GetUser().lScore);
        }
        const std::string strVerdict =
            Score().m_wMeRank == 1 ? "Kivora//Sounds//win.mp3" : "Kivora//Sounds//lose.mp3";
        const std::vector<std::string> sounds = GameSounds();
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), strVerdict), sounds.end());
        EXPECT_TRUE(Score().m_pBtnContinue->isVisible());
    }

    // The score panel's continue button, by mouse, a moment after the end.
    void ContinueByMouse() {
        Player().Turns(2 * kTurnsPerSecond);
        ASSERT_TRUE(Score().m_bVisible);
        Player().ClickOn(Score().m_pBtnContinue);
        EXPECT_FALSE(Score().m_bVisible);
        EXPECT_FALSE(Score().m_pBtnContinue->isVisible());
        EXPECT_FALSE(pDlg->GetGameTimers().IsRunning(TIMER_READY));
        // The ready notice reaches the table with the next turn.
        Player().Turn();
        EXPECT_TRUE(Table().GetSeat(CLocalGameTable::kLocalChair).IsReady() ||
                    Table().GetPhase() == ETablePhase::Playing);
    }

    // New boards of the local player: the log's only lines at a correct
    // table. A mask mismatch or a correction leaves its dump there.
    int OwnNewMaps() {
        int nNewMaps = 0;
        for (const std::string& line : LogLines()) {
            if (line.rfind("ON_SUB_S_NEW_MAP", 0) == 0)
                ++nNewMaps;
            else
                ADD_FAILURE() << "logged: " << line;
        }
        return nNewMaps;
    }

    // No record of the table's was refused, nothing was logged but new
    // boards; the fixture checks the debug assertions at its end.
    void ExpectNoProtocolFault() {
        EXPECT_EQ(Rejected(), 0u);
        OwnNewMaps();
    }

    std::optional<CLocalGameTable> m_Table;
    std::optional<CTablePlayer> m_Player;
};

}  // namespace e2e
