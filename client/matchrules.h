#pragma once
// Line and move tests on one 8 x 8 board (cell (x, y) at index y * 8 + x).
// Cells compare as plain bytes, so empty cells (VALUE_NONE) make lines too.
#include "platform/win/afxwin.h"

class CMatchRules {
public:
    CMatchRules() {}
    ~CMatchRules() {}

    // Fills all 64 cells with VALUE_NONE.
    void InitBoard(BYTE board[64]) const;
    // Orthogonal neighbours only; a cell is not adjacent to itself.
    bool IsAdjacent(int x1, int y1, int x2, int y2) const;
    // Exchanges two cells; no adjacency test.
    void SwapCell(BYTE board[64], int x1, int y1, int x2, int y2) const;
    // Marks the row and column runs of three or more through (x, y) with 1.
    bool CheckMatchAt(int x, int y, const BYTE board[64], BYTE mask[64]) const;
    // Marks every run of three or more; cells already marked are not used as
    // starting points, so clear the mask first for a complete result.
    bool FindAllMatches(const BYTE board[64], BYTE mask[64]) const;
    // Scans row by row from start (reduced mod 8), each row from start.x with
    // wrap-around. On success start is the cell a tile moves into and partner
    // the neighbour it comes from; on failure both are left as they were.
    bool SearchHint(const BYTE board[64], CPoint& start, CPoint& partner) const;
    // CheckGapMove, then CheckPairMove; partner written only on success.
    bool CheckMoveAt(const BYTE board[64], BYTE x, BYTE y, CPoint& partner) const;
    // p between two equal bytes, or a pair with the third byte beyond p.
    bool CheckGapMove(BYTE x, BYTE y, const BYTE board[64], CPoint& partner) const;
    // A pair in line with p and the third byte beside p, across the line.
    bool CheckPairMove(BYTE x, BYTE y, const BYTE board[64], CPoint& partner) const;
};
