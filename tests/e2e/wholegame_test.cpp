// A whole game at the local table, headless on the program clock: the Start
// button, 180 seconds of play with everything a game holds, the score panel,
// "continue" and a second game. The one whole game that every preset runs;
// tests/e2e/variants plays more tables and players.
#include <gtest/gtest.h>

#include "tests/e2e/wholegame.h"

namespace {

using e2e::kTurnsPerSecond;
using e2e::PlayCounts;
using e2e::WholeGameTest;

// A table on which the player meets every kind of event at least once.
constexpr std::uint64_t kSeed = 2;

TEST_F(WholeGameTest, FromTheStartButtonThroughAWholeGameToTheScorePanelAndOnToTheNext) {
    SitDown(kSeed);
    PressStart();
    PlayToTheScorePanel();

    // Swaps by clicks and by drags, items by mouse onto a panel and onto
    // the own board, put back, and by number key, freezes on both sides,
    // hints, item erases and new boards: all came up, and every item button
    // clicked gave its item.
    const PlayCounts first = Player().Counts();
    EXPECT_GT(first.nClickSwaps, 0);
    EXPECT_GT(first.nDragSwaps, 0);
    EXPECT_GT(first.nMouseThrowsAtPanel, 0);
    EXPECT_GT(first.nMouseThrowsOnBoard, 0);
    EXPECT_GT(first.nKeyThrows, 0);
    EXPECT_GT(first.nOwnFreezes, 0);
    EXPECT_GT(first.nOtherFreezes, 0);
    EXPECT_GT(first.nFrozenPresses, 0);
    EXPECT_GT(first.nHints, 0);
    EXPECT_GT(first.nHintSwaps, 0);
    EXPECT_GT(first.nItemErases, 0);
    EXPECT_GT(OwnNewMaps(), 0);
    EXPECT_GT(first.nPutBack, 0);
    EXPECT_EQ(first.nRefusedPicks, 0);
    ExpectNoProtocolFault();

    // "Continue", and the next game starts from scratch and runs.
    ContinueByMouse();
    ASSERT_TRUE(Player().TurnUntil([&] { return Player().InGame(); }, 10 * kTurnsPerSecond));
    EXPECT_EQ(Table().GetPhase(), ETablePhase::Playing);
    Player().PlayUntil([] { return false; }, 30 * kTurnsPerSecond);
    const PlayCounts second = Player().Counts();
    EXPECT_GT(second.nClickSwaps + second.nDragSwaps, first.nClickSwaps + first.nDragSwaps);
    EXPECT_GT(View().m_lProgress[MY_VIEW_CHAIR], 0);
    EXPECT_EQ(Table().GetGamesPlayed(), 1);
    ExpectNoProtocolFault();
}

}  // namespace
