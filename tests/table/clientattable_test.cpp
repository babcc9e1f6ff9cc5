// The game's own client at the local table: the player's swaps, found with
// the move search and clicked with the mouse, come back as erase results the
// client shows without a correction.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/framework/orxhgebutton.h"
#include "table/localgametable.h"
#include "tests/client/gameclient_testutil.h"

namespace {

// The game's application at the local table in place of the scripted peer.
using ClientAtTableTest = clienttest::GameClientTest;

// Every seed plays a different table; the clicks come from a generator of
// the test's own, so each run is the same.
TEST_F(ClientAtTableTest, ThePlayersSwapsAreShownAsTheTableErasesThem) {
    for (std::uint64_t uSeed : {11u, 12u, 13u}) {
        SCOPED_TRACE(uSeed);
        CLocalGameTable table(uSeed, "tester");
        OpenAt(table);
        CORXGameClientView& view = pDlg->m_GameClientView;
        CChessBroad& board = view.m_ChessBroad;
        g_GameClientApp.RunFrames(1, 17);
        ASSERT_TRUE(view.m_btStart->isVisible());
        view.OnCommand(BTN_START);

        ORXInputDispatcher& input = g_GameClientApp.GetInputDispatcher();
        const auto Click = [&](const CPoint& cell) {
            const int x = board.m_ptBigOrigin.x + cell.x * 60 + 30;
            const int y = board.m_ptBigOrigin.y + cell.y * 60 + 30;
            input.MouseButton(x, y, ORXInputDispatcher::BUTTON_LEFT, true);
            input.MouseButton(x, y, ORXInputDispatcher::BUTTON_LEFT, false);
        };
        std::mt19937 rng(static_cast<unsigned>(uSeed));
        CMatchRules rules;
        int nSwaps = 0;
        // 20 seconds of play: a move clicked whenever the board takes one,
        // about once in two thirds of a second, as a quick player would.
        for (int nTurn = 0; nTurn < 1200; ++nTurn) {
            g_GameClientApp.RunFrames(1, 17);
            if (!board.IsOperateEnable() || view.m_byFrozen[MY_VIEW_CHAIR] != 0 || nTurn % 40 != 0)
                continue;
            CPoint start(static_cast<int>(rng() % 8), static_cast<int>(rng() % 8));
            CPoint partner(0, 0);
            if (!rules.SearchHint(board.m_byChess[MY_VIEW_CHAIR], start, partner))
                continue;
            // A hint the table never sends would only move the first click.
            ASSERT_FALSE(pDlg->m_bHintShown);
            if (pDlg->m_ptFirstSelect != CPoint(VALUE_NONE, VALUE_NONE))
                Click(pDlg->m_ptFirstSelect);  // the same cell again: ignored
            Click(partner);
            Click(start);
            ++nSwaps;
        }
        EXPECT_GT(nSwaps, 10);
        EXPECT_GT(view.m_lProgress[MY_VIEW_CHAIR], 0);
        EXPECT_EQ(pDlg->GetRejectedMessages(), 0u);
        // Neither a mask mismatch nor a correction: only new boards.
        for (const std::string& line : LogLines())
            EXPECT_EQ(line.rfind("ON_SUB_S_NEW_MAP", 0), 0u) << line;
        Close();
    }
}

}  // namespace
