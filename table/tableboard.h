#pragma once
// One player's board at the table: 64 animal kinds with the item layer over
// them, and the moves the game makes on it. Tiles and their items always
// move together; erased cells are refilled by column gravity, which is what
// the client's fall shows: the tiles above an erased cell drop by the number
// of erased cells below them, and new tiles come in at the top.
#include "client/cmd_game.h"
#include "client/matchrules.h"
#include "platform/win/point.h"
#include "platform/win/types.h"

class CTableRandom;

class CTableBoard {
public:
    // A new tile carries an item with one chance in this many.
    static constexpr std::uint32_t kItemChance = 30;
    // Items an erase takes off the board at most, in row order.
    static constexpr int kTakenItems = 3;
    // Refills tried for one that leaves no move.
    static constexpr int kMovelessTries = 200;

    CTableBoard();

    const BYTE* GetChess() const { return m_byChess; }
    const BYTE* GetItems() const { return m_byItems; }
    BYTE GetKind(int nCol, int nRow) const { return m_byChess[nRow * BOARD_COLS + nCol]; }
    // For tests: a board as it stands. Kinds must be 0 to 6, items 0 to 9 or
    // VALUE_NONE.
    void Set(const BYTE byChess[BOARD_CELLS], const BYTE byItems[BOARD_CELLS]);

    // A fresh board: no line, at least one move, items as on new tiles.
    void Deal(CTableRandom& random);
    // A fresh board with no line and no move, items as on new tiles.
    void DealWithoutMove(CTableRandom& random);

    static bool IsCell(const CPoint& pt) {
        return pt.x >= 0 && pt.x < BOARD_COLS && pt.y >= 0 && pt.y < BOARD_ROWS;
    }
    // Exchanges two cells of both layers; the cells must be on the board.
    void Swap(const CPoint& a, const CPoint& b);

    // Masks hold 1 for a marked cell and 0 elsewhere; they are cleared first.
    // The runs of three or more through either cell, as after a swap of the two.
    bool MarkSwapRuns(const CPoint& a, const CPoint& b, BYTE byMask[BOARD_CELLS]) const;
    // Every run of three or more.
    bool MarkAllRuns(BYTE byMask[BOARD_CELLS]) const;
    // Every tile of one kind; false when the board holds none.
    bool MarkKind(BYTE byKind, BYTE byMask[BOARD_CELLS]) const;
    // The centre and its four neighbours, those that lie on the board.
    static void MarkCross(const CPoint& ptCentre, BYTE byMask[BOARD_CELLS]);

    bool HasLine() const;
    // The client's move search from a start cell (see CMatchRules::SearchHint).
    bool FindMove(CPoint& ptStart, CPoint& ptPartner) const;
    bool HasMove() const;
    // The kind with the most tiles; the lowest kind of a tie.
    BYTE MostCommonKind() const;

    // Erases the marked cells and refills the board. The first kTakenItems
    // items under the mask, in row order, go to byTaken (the rest of it
    // VALUE_NONE); the other items of erased cells are lost. Returns the
    // number of erased cells. With bWithoutMove the new tiles are chosen so
    // that the board is left with no line and no move, where the tiles that
    // stay allow it.
    int EraseAndRefill(const BYTE byMask[BOARD_CELLS], CTableRandom& random,
                       BYTE byTaken[kTakenItems], bool bWithoutMove = false);

    void Pack(BYTE byPacked[BOARD_CELLS]) const;

private:
    static BYTE NewItem(CTableRandom& random);
    // Kinds for the cells marked in byNew that leave no line and no move;
    // false, the board as it was, when none are found.
    bool FillWithoutMove(const bool bNew[BOARD_CELLS], CTableRandom& random);

    BYTE m_byChess[BOARD_CELLS];
    BYTE m_byItems[BOARD_CELLS];
    CMatchRules m_Rules;
};
