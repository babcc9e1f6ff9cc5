// More whole games at the local table: other tables and other players, each
// from the Start button to the score panel without a protocol fault. They
// take long under the sanitizers, which run the one game of tests/e2e only.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/e2e/wholegame.h"

namespace {

using e2e::kTurnsPerSecond;
using e2e::PlayStyle;

struct Variant {
    const char* pszName;
    std::uint64_t uSeed;
    PlayStyle style;
    // Presses "continue"; otherwise the ready countdown closes the window.
    bool bContinue;
    // The table deals boards without a move: every start board, some new
    // boards and refills.
    bool bWithoutMoves = false;
};

void PrintTo(const Variant& v, std::ostream* os) {
    *os << v.pszName;
}

// Clicks the moment the board is free, throws whatever comes.
constexpr PlayStyle kHurried{
    .nThinkMinTurns = 1, .nThinkMaxTurns = 3, .uThrowChance = 2, .uDragChance = 2};
// A move every second or two, thrown by the keys of the numeric pad: the
// computer players lead.
constexpr PlayStyle kLeisurely{.nThinkMinTurns = 60,
                               .nThinkMaxTurns = 150,
                               .uThrowChance = 2,
                               .uKeyChance = 1,
                               .bKeypad = true};
// Only the computer players play; their items land on an idle board.
constexpr PlayStyle kWatching{.bIdle = true};

class WholeGameVariantTest : public e2e::WholeGameTest,
                             public ::testing::WithParamInterface<Variant> {};

TEST_P(WholeGameVariantTest, PlaysToTheScorePanelWithoutAFault) {
    const Variant& variant = GetParam();
    SitDown(variant.uSeed, variant.style, variant.bWithoutMoves);
    PressStart();
    PlayToTheScorePanel();
    ExpectNoProtocolFault();
    const e2e::PlayCounts& counts = Player().Counts();
    if (variant.style.bIdle) {
        EXPECT_EQ(counts.nClickSwaps + counts.nDragSwaps, 0);
    } else {
        EXPECT_GT(counts.nClickSwaps + counts.nDragSwaps, 0);
        EXPECT_GT(counts.nMouseThrowsAtPanel + counts.nMouseThrowsOnBoard + counts.nKeyThrows, 0);
    }

    if (variant.bContinue) {
        ContinueByMouse();
        EXPECT_TRUE(Player().TurnUntil([&] { return Player().InGame(); }, 10 * kTurnsPerSecond));
        return;
    }
    // Nobody presses "continue": the player leaves the table when the
    // countdown runs out, and not before.
    Player().Turns(14 * kTurnsPerSecond);
    EXPECT_TRUE(g_GameClientApp.IsMainWindowOpen());
    Player().Turns(2 * kTurnsPerSecond);
    EXPECT_FALSE(g_GameClientApp.IsMainWindowOpen());
}

INSTANTIATE_TEST_SUITE_P(Tables, WholeGameVariantTest,
                         ::testing::Values(Variant{"Hurried", 21, kHurried, true},
                                           Variant{"HurriedAgain", 22, kHurried, true},
                                           Variant{"Leisurely", 23, kLeisurely, true},
                                           Variant{"Watching", 24, kWatching, false},
                                           Variant{"WithoutMoves", 25, {}, true, true},
                                           Variant{"HurriedWithoutMoves", 26, kHurried, true,
                                                   true}),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
