#pragma once
// A player at the local table for whole games: it looks at the table window
// as a person does (the shown board, the bag, the hint pair, the freeze) and
// plays through the framework's input dispatcher only: clicks and drags on
// the own board, clicks on the bag's buttons and then on a player's panel or
// the own board, and the number keys through the engine's key poll.
//
// Every turn it also watches the client for what a correct one never does:
// input on while the own board is busy, input still off a moment after the
// own board has settled (nothing runs on it, nothing is on its way, no
// freeze), a local board that stays busy for good, progress outside the
// track, and progress or a bag that is not the table's once everything has
// arrived. What it saw happen (freezes, hints,
// item erases) it counts, so that a test can ask that each did.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "client/gameclientapp.h"
#include "client/gameclientdlg.h"
#include "client/matchrules.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/framework/orxinputdispatcher.h"
#include "platform/hge/hge.h"
#include "platform/win/programclock.h"
#include "table/localgametable.h"
#include "tests/platform/framework/widget_testutil.h"

namespace e2e {

// One turn of the frame loop: about one logic step of the 60 a second.
constexpr UINT kTurnMs = 17;
constexpr int kTurnsPerSecond = 1000 / kTurnMs;

// How a player plays; every choice is drawn from the player's own generator.
struct PlayStyle {
    // Turns from a free board to the next swap.
    int nThinkMinTurns = 8;
    int nThinkMaxTurns = 30;
    // One chance in so many, at each swap, to throw an item first.
    unsigned uThrowChance = 3;
    // One swap in so many is dragged instead of clicked twice.
    unsigned uDragChance = 3;
    // One throw in so many goes by number key instead of by mouse.
    unsigned uKeyChance = 2;
    // The number keys of the numeric pad instead of the main keyboard's.
    bool bKeypad = false;
    // A player who only watches: no swap, no throw.
    bool bIdle = false;
};

// What the player did and saw.
struct PlayCounts {
    int nClickSwaps = 0;
    int nDragSwaps = 0;
    int nHintSwaps = 0;  // swaps of the shown hint pair
    int nMouseThrowsAtPanel = 0;
    int nMouseThrowsOnBoard = 0;
    int nKeyThrows = 0;
    int nOwnFreezes = 0;
    int nOtherFreezes = 0;
    int nHints = 0;
    int nItemErases = 0;
    int nFrozenPresses = 0;  // presses on the board while frozen, which do nothing
    int nRefusedPicks = 0;   // bag buttons clicked that gave nothing into the hand
    int nPutBack = 0;        // items taken from the bag and put back
};

class CTablePlayer {
public:
    CTablePlayer(CGameClientDlg& dlg, const CLocalGameTable& table, std::uint32_t uSeed,
                 PlayStyle style = {})
        : m_Dlg(dlg),
          m_View(dlg.m_GameClientView),
          m_Board(dlg.m_GameClientView.m_ChessBroad),
          m_Table(table),
          m_Rng(uSeed),
          m_Style(style) {}

    const PlayCounts& Counts() const { return m_Counts; }

    // One turn of the frame loop, with the watch over the client.
    void Turn() {
        g_GameClientApp.RunFrames(1, kTurnMs);
        Watch();
    }
    void Turns(int nTurns) {
        for (int i = 0; i < nTurns; ++i)
            Turn();
    }

    // Turns until the condition holds, at most nTurns; whether it came.
    template <typename Done>
    bool TurnUntil(Done done, int nTurns) {
        for (int i = 0; i < nTurns && !done(); ++i)
            Turn();
        return done();
    }

    // Plays, a turn at a time, until the condition holds or nTurns have
    // passed; whether it came.
    template <typename Done>
    bool PlayUntil(Done done, int nTurns) {
        for (int i = 0; i < nTurns && !done(); ++i) {
            Turn();
            Act();
        }
        return done();
    }

    // A left click on a widget, where the table shows it.
    void ClickOn(const gui::Widget* pWidget) {
        const widgettest::Spot spot = widgettest::CentreOf(pWidget);
        Input().MouseMove(spot.x, spot.y);
        Turn();
        widgettest::ClickAt(Input(), spot);
    }

    // The game clock runs: the local player is in a game.
    bool InGame() const { return m_Dlg.GetGameTimers().IsRunning(TIMER_GAME_TIME); }

    // A swap, erase or fall runs on the own board, or its result is awaited.
    bool BoardBusy() const {
        return m_Board.m_bySwapStep != VALUE_NONE || m_Board.m_byEraseStep != VALUE_NONE ||
               m_Board.m_byFallStep[MY_VIEW_CHAIR] != VALUE_NONE || m_Dlg.m_bEraseReady ||
               m_Dlg.m_bEraseArrived;
    }

private:
    // The longest the own board may stay shut without a freeze: a swap, its
    // erase, a few cascades and a flight landing take a few seconds at most.
    static constexpr std::uint64_t kStuckMs = 10000;
    // The longest input may stay off once the own board has settled.
    static constexpr std::uint64_t kSettledMs = 2000;

    ORXInputDispatcher& Input() { return g_GameClientApp.GetInputDispatcher(); }
    bool Frozen() const { return m_View.m_byFrozen[MY_VIEW_CHAIR] != 0; }
    bool HandEmpty() const { return m_View.m_bySelectItem == VALUE_NONE; }
    bool OneIn(unsigned n) { return n != 0 && m_Rng() % n == 0; }
    int Between(int nMin, int nMax) {
        return nMin + static_cast<int>(m_Rng() % static_cast<unsigned>(nMax - nMin + 1));
    }

    void Watch() {
        const std::uint64_t uNow = win::ProgramClock::Now();
        // Input on the own board only while nothing runs on it: a click then
        // would act on a board about to change.
        if (m_Board.IsOperateEnable() && BoardBusy() && !m_bReportedBusy) {
            m_bReportedBusy = true;
            ADD_FAILURE() << "input is on while the own board is busy, at " << uNow
                          << " ms: swap step " << int(m_Board.m_bySwapStep) << ", erase step "
                          << int(m_Board.m_byEraseStep) << ", fall step "
                          << int(m_Board.m_byFallStep[MY_VIEW_CHAIR]) << ", ready "
                          << m_Dlg.m_bEraseReady << ", arrived " << m_Dlg.m_bEraseArrived;
        }
        // Once everything has arrived and the board is at rest, input comes
        // back.
        const bool bSettled = InGame() && m_Table.GetPhase() == ETablePhase::Playing && !Frozen() &&
                              !BoardBusy() && m_Dlg.GetChannel().IsIdle();
        if (!bSettled || m_Board.IsOperateEnable())
            m_uSettledAt = uNow;
        else if (uNow - m_uSettledAt > kSettledMs && !m_bReportedSettled) {
            m_bReportedSettled = true;
            ADD_FAILURE() << "input is still off " << uNow - m_uSettledAt
                          << " ms after the own board settled, at " << uNow << " ms";
        }
        // Nor does the own board wait for good.
        if (!InGame() || m_Board.IsOperateEnable() || Frozen())
            m_uLastFree = uNow;
        else if (uNow - m_uLastFree > kStuckMs && !m_bReportedStuck) {
            m_bReportedStuck = true;
            ADD_FAILURE() << "the own board has been shut for " << uNow - m_uLastFree << " ms, at "
                          << uNow << " ms";
        }
        for (int v = 0; v < GAME_PLAYERS; ++v) {
            const std::int32_t lProgress = m_View.m_lProgress[v];
            if ((lProgress < 0 || lProgress > PROGRESS_FULL) && !m_bReportedProgress) {
                m_bReportedProgress = true;
                ADD_FAILURE() << "view chair " << v << " shows progress " << lProgress;
            }
            const bool bFrozen = m_View.m_byFrozen[v] != 0;
            if (bFrozen && !m_bWasFrozen[v])
                ++(v == MY_VIEW_CHAIR ? m_Counts.nOwnFreezes : m_Counts.nOtherFreezes);
            m_bWasFrozen[v] = bFrozen;
        }
        if (InGame() && m_Table.GetPhase() == ETablePhase::Playing)
            WatchAgainstTable();
        if (m_Dlg.m_bHintShown && !m_bWasHint)
            ++m_Counts.nHints;
        m_bWasHint = m_Dlg.m_bHintShown;
        const bool bItemErase = m_View.m_byItemErase != VALUE_NONE;
        if (bItemErase && !m_bWasItemErase)
            ++m_Counts.nItemErases;
        m_bWasItemErase = bItemErase;
    }

    // Another player's progress is shown as soon as it arrives, and every
    // turn delivers what the table sent. The own progress and bag wait for
    // the own board: they must agree once it is free, nothing flies and the
    // table has heard everything.
    void WatchAgainstTable() {
        const bool bSettled = m_Board.IsOperateEnable() && !BoardBusy() && HandEmpty() &&
                              m_View.m_FlyArray.IsEmpty() && m_Dlg.GetChannel().IsIdle() &&
                              m_Table.GetAwaitedLandings() == 0;
        for (WORD c = 0; c < GAME_PLAYERS; ++c) {
            const WORD v = m_Dlg.m_wViewChairID[c];
            if (v >= GAME_PLAYERS || (c == CLocalGameTable::kLocalChair && !bSettled))
                continue;
            const std::int32_t lTable = m_Table.GetSeat(c).GetProgress();
            if (m_View.m_lProgress[v] != lTable && !m_bReportedTableProgress) {
                m_bReportedTableProgress = true;
                ADD_FAILURE() << "chair " << c << " shows progress " << m_View.m_lProgress[v]
                              << ", the table has " << lTable << ", at " << win::ProgramClock::Now()
                              << " ms";
            }
        }
        const BYTE* pbyTableBag = m_Table.GetSeat(CLocalGameTable::kLocalChair).GetBag().GetSlots();
        if (bSettled && std::memcmp(m_View.m_byBag, pbyTableBag, BAG_SLOTS) != 0 &&
            !m_bReportedBag) {
            m_bReportedBag = true;
            std::string strShown, strTable;
            for (int i = 0; i < BAG_SLOTS; ++i) {
                strShown += " " + std::to_string(m_View.m_byBag[i]);
                strTable += " " + std::to_string(pbyTableBag[i]);
            }
            ADD_FAILURE() << "the shown bag is not the table's, at " << win::ProgramClock::Now()
                          << " ms:" << strShown << " against" << strTable;
        }
    }

    // One turn's worth of play: a throw now and then, a swap when the board
    // is free and the player has thought long enough.
    void Act() {
        if (!InGame() || m_Style.bIdle)
            return;
        if (Frozen()) {
            // An impatient player presses on the frozen board: nothing happens.
            if (OneIn(40))
                PressWhileFrozen();
            return;
        }
        if (!HandEmpty()) {
            // Left in the hand (a freeze came between picking and throwing).
            ThrowFromHand();
            return;
        }
        if (--m_nThink > 0)
            return;
        m_nThink = Between(m_Style.nThinkMinTurns, m_Style.nThinkMaxTurns);
        if (m_View.m_byBag[0] != VALUE_NONE && OneIn(m_Style.uThrowChance)) {
            if (OneIn(m_Style.uKeyChance))
                ThrowByKey();
            else
                PickFromBag();
            return;
        }
        if (m_Board.IsOperateEnable())
            Swap();
    }

    // --- Items ---

    // Items that hurt go at a computer player, the others at oneself.
    static bool IsForOthers(BYTE byItem) { return byItem <= ITEM_SUB1 || byItem == ITEM_FREEZE; }

    // The panel index of a random other player at the table, -1 for none.
    int OtherPanel() {
        int nPanels[GAME_PLAYERS];
        int nCount = 0;
        for (WORD p = 1; p < GAME_PLAYERS; ++p) {
            if (m_View.m_byUserPresent[m_View.SwitchViewIndex(p)] != 0)
                nPanels[nCount++] = p;
        }
        return nCount == 0 ? -1 : nPanels[m_Rng() % static_cast<unsigned>(nCount)];
    }

    // Keys 1 to 4 throw the bag's first item at panel index 0 to 3.
    void ThrowByKey() {
        const BYTE byItem = m_View.m_byBag[0];
        if (byItem >= ITEM_KINDS)
            return;
        const int nPanel = IsForOthers(byItem) ? OtherPanel() : 0;
        if (nPanel < 0)
            return;
        const int nKey = (m_Style.bKeypad ? HGEK_NUMPAD1 : HGEK_1) + nPanel;
        Input().Key(nKey, true);
        const int nBefore = m_View.m_FlyArray.GetCount();
        const BYTE byBefore = m_View.m_byBag[0];
        Turn();
        Input().Key(nKey, false);
        // The key's logic step made the record; the next one reports it.
        if (m_View.m_FlyArray.GetCount() != nBefore || m_View.m_byBag[0] != byBefore)
            ++m_Counts.nKeyThrows;
    }

    // One of the item buttons the bag shows. While items fly the buttons
    // can lag behind the bag's bytes, and the view takes an item only when
    // both agree: then the hand stays empty.
    void PickFromBag() {
        ORXHgeButton* pShown[ITEM_KINDS * 3];
        unsigned nShown = 0;
        for (auto& copies : m_View.m_btItem) {
            for (ORXHgeButton* pButton : copies) {
                if (pButton->isVisible())
                    pShown[nShown++] = pButton;
            }
        }
        if (nShown == 0)
            return;
        // Moved there first, as a hand does: the view takes the slot from
        // where the mouse is.
        ClickOn(pShown[m_Rng() % nShown]);
        if (HandEmpty())
            ++m_Counts.nRefusedPicks;
        else if (OneIn(5))
            PutBack();
        else
            ThrowFromHand();
    }

    // Second thoughts: a right press anywhere puts the item back where it was.
    void PutBack() {
        const BYTE byItem = m_View.m_bySelectItem;
        const BYTE bySlot = m_View.m_bySelectSlot;
        EXPECT_EQ(Input().WidgetAt(200, 650), &m_View);
        Input().MouseButton(200, 650, ORXInputDispatcher::BUTTON_RIGHT, true);
        Input().MouseButton(200, 650, ORXInputDispatcher::BUTTON_RIGHT, false);
        EXPECT_TRUE(HandEmpty());
        EXPECT_EQ(m_View.m_byBag[bySlot], byItem) << "not back in slot " << int(bySlot);
        ++m_Counts.nPutBack;
    }

    // The item in the hand onto a player's panel or the own board.
    void ThrowFromHand() {
        const BYTE byItem = m_View.m_bySelectItem;
        int x = 0;
        int y = 0;
        const bool bAtPanel = IsForOthers(byItem);
        if (bAtPanel) {
            const int nPanel = OtherPanel();
            if (nPanel < 0)
                return;
            // The middle of the panel's target area.
            x = m_View.m_ptPanel[nPanel].x + 70;
            y = m_View.m_ptPanel[nPanel].y + 155;
        } else {
            const CPoint cell(Between(0, BOARD_COLS - 1), Between(0, BOARD_ROWS - 1));
            CellCentre(cell, x, y);
        }
        EXPECT_EQ(Input().WidgetAt(x, y), &m_View)
            << "a widget covers the target at " << x << ", " << y;
        Input().MouseMove(x, y);
        Turn();
        if (Frozen())
            return;  // the press would only flip the freeze overlay
        const int nBefore = m_View.m_FlyArray.GetCount();
        widgettest::ClickAt(Input(), {x, y});
        EXPECT_TRUE(HandEmpty()) << "item " << int(byItem) << " stayed in the hand";
        if (m_View.m_FlyArray.GetCount() == nBefore + 1)
            ++(bAtPanel ? m_Counts.nMouseThrowsAtPanel : m_Counts.nMouseThrowsOnBoard);
    }

    // --- Swaps ---

    void CellCentre(const CPoint& cell, int& x, int& y) const {
        x = m_Board.m_ptBigOrigin.x + cell.x * static_cast<int>(m_Board.m_nCellWidth) +
            static_cast<int>(m_Board.m_nCellWidth) / 2;
        y = m_Board.m_ptBigOrigin.y + cell.y * static_cast<int>(m_Board.m_nCellHeight) +
            static_cast<int>(m_Board.m_nCellHeight) / 2;
    }

    void Press(const CPoint& cell, bool bDown) {
        int x = 0;
        int y = 0;
        CellCentre(cell, x, y);
        Input().MouseButton(x, y, ORXInputDispatcher::BUTTON_LEFT, bDown);
    }

    void Click(const CPoint& cell) {
        Press(cell, true);
        Press(cell, false);
    }

    void PressWhileFrozen() {
        const CPoint ptBefore = m_Dlg.m_ptFirstSelect;
        Click(CPoint(Between(0, BOARD_COLS - 1), Between(0, BOARD_ROWS - 1)));
        EXPECT_EQ(m_Dlg.m_ptFirstSelect, ptBefore) << "a frozen press selected a cell";
        EXPECT_EQ(m_Board.m_bySwapStep, VALUE_NONE);
        ++m_Counts.nFrozenPresses;
    }

    // A move found on the shown board, or the hint pair when one is shown.
    void Swap() {
        CPoint a(0, 0);
        CPoint b(0, 0);
        const bool bHint = m_Dlg.m_bHintShown;
        if (bHint) {
            a = m_Dlg.m_ptSecondSelect;
            b = m_Dlg.m_ptFirstSelect;
        } else {
            a = CPoint(Between(0, BOARD_COLS - 1), Between(0, BOARD_ROWS - 1));
            if (!m_Rules.SearchHint(m_Board.m_byChess[MY_VIEW_CHAIR], a, b))
                return;
            // A cell left selected (an item thrown onto the board selects
            // one too) swaps with a neighbour clicked first: start from the
            // other cell then. Neighbours on a grid share no neighbour.
            const CPoint s = m_Dlg.m_ptFirstSelect;
            if (s == b || (s.x < BOARD_COLS && m_Rules.IsAdjacent(s.x, s.y, a.x, a.y)))
                std::swap(a, b);
        }
        const bool bDrag = OneIn(m_Style.uDragChance);
        if (bDrag) {
            // Pressed on one cell, dragged onto its neighbour: the view's
            // logic sees the held button move there.
            Press(a, true);
            Turn();
            int x = 0;
            int y = 0;
            CellCentre(b, x, y);
            Input().MouseMove(x, y);
            Turn();
            Press(b, false);
        } else {
            Click(a);
            // A moment between the two clicks, in which the board may shut.
            Turns(Between(0, 4));
            Click(b);
        }
        if (m_Board.m_bySwapStep == VALUE_NONE)
            return;  // the board shut before the second cell (a landing, say)
        ++(bDrag ? m_Counts.nDragSwaps : m_Counts.nClickSwaps);
        if (bHint)
            ++m_Counts.nHintSwaps;
    }

    CGameClientDlg& m_Dlg;
    CORXGameClientView& m_View;
    CChessBroad& m_Board;
    const CLocalGameTable& m_Table;
    std::mt19937 m_Rng;
    PlayStyle m_Style;
    CMatchRules m_Rules;
    PlayCounts m_Counts;
    int m_nThink = 0;
    std::uint64_t m_uLastFree = 0;
    std::uint64_t m_uSettledAt = 0;
    bool m_bReportedBusy = false;
    bool m_bReportedSettled = false;
    bool m_bReportedStuck = false;
    bool m_bReportedProgress = false;
    bool m_bReportedTableProgress = false;
    bool m_bReportedBag = false;
    bool m_bWasFrozen[GAME_PLAYERS] = {};
    bool m_bWasHint = false;
    bool m_bWasItemErase = false;
};

}  // namespace e2e
