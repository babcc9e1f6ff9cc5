#include "table/tableboard.h"

#include <cstring>
#include <utility>

#include "table/tablerandom.h"

namespace {

int Cell(int nCol, int nRow) {
    return nRow * BOARD_COLS + nCol;
}

}  // namespace

CTableBoard::CTableBoard() {
    std::memset(m_byChess, 0, sizeof(m_byChess));
    std::memset(m_byItems, VALUE_NONE, sizeof(m_byItems));
}

void CTableBoard::Set(const BYTE byChess[BOARD_CELLS], const BYTE byItems[BOARD_CELLS]) {
    std::memcpy(m_byChess, byChess, BOARD_CELLS);
    std::memcpy(m_byItems, byItems, BOARD_CELLS);
}

BYTE CTableBoard::NewItem(CTableRandom& random) {
    if (!random.OneIn(kItemChance))
        return VALUE_NONE;
    return static_cast<BYTE>(random.Below(ITEM_KINDS));
}

void CTableBoard::Deal(CTableRandom& random) {
    do {
        // Row by row, never a kind that would close a run with the two cells
        // to the left or the two above; that leaves no line anywhere.
        for (int r = 0; r < BOARD_ROWS; ++r) {
            for (int c = 0; c < BOARD_COLS; ++c) {
                BYTE v;
                do {
                    v = static_cast<BYTE>(random.Below(ANIMAL_KINDS));
                } while ((c >= 2 && GetKind(c - 1, r) == v && GetKind(c - 2, r) == v) ||
                         (r >= 2 && GetKind(c, r - 1) == v && GetKind(c, r - 2) == v));
                m_byChess[Cell(c, r)] = v;
            }
        }
    } while (!HasMove());
    for (BYTE& byItem : m_byItems)
        byItem = NewItem(random);
}

void CTableBoard::DealWithoutMove(CTableRandom& random) {
    // Kinds that step on by a from row to row and by b from column to column
    // (a and b 1 to 6, modulo the seven kinds) make a board without a line on
    // which no swap makes one; the kinds themselves are shuffled.
    BYTE byKinds[ANIMAL_KINDS];
    for (BYTE k = 0; k < ANIMAL_KINDS; ++k)
        byKinds[k] = k;
    for (int k = ANIMAL_KINDS - 1; k > 0; --k)
        std::swap(byKinds[k], byKinds[random.Below(static_cast<std::uint32_t>(k + 1))]);
    const std::uint32_t a = random.Between(1, ANIMAL_KINDS - 1);
    const std::uint32_t b = random.Between(1, ANIMAL_KINDS - 1);
    const std::uint32_t s = random.Below(ANIMAL_KINDS);
    for (int r = 0; r < BOARD_ROWS; ++r) {
        for (int c = 0; c < BOARD_COLS; ++c)
            m_byChess[Cell(c, r)] = byKinds[(a * r + b * c + s) % ANIMAL_KINDS];
    }
    for (BYTE& byItem : m_byItems)
        byItem = NewItem(random);
}

void CTableBoard::Swap(const CPoint& a, const CPoint& b) {
    m_Rules.SwapCell(m_byChess, a.x, a.y, b.x, b.y);
    m_Rules.SwapCell(m_byItems, a.x, a.y, b.x, b.y);
}

bool CTableBoard::MarkSwapRuns(const CPoint& a, const CPoint& b, BYTE byMask[BOARD_CELLS]) const {
    std::memset(byMask, 0, BOARD_CELLS);
    // Both tests always run, as the client's do, so the mask holds both runs.
    const bool bFirst = m_Rules.CheckMatchAt(a.x, a.y, m_byChess, byMask);
    const bool bSecond = m_Rules.CheckMatchAt(b.x, b.y, m_byChess, byMask);
    return bFirst || bSecond;
}

bool CTableBoard::MarkAllRuns(BYTE byMask[BOARD_CELLS]) const {
    std::memset(byMask, 0, BOARD_CELLS);
    return m_Rules.FindAllMatches(m_byChess, byMask);
}

bool CTableBoard::MarkKind(BYTE byKind, BYTE byMask[BOARD_CELLS]) const {
    bool bAny = false;
    for (int i = 0; i < BOARD_CELLS; ++i) {
        byMask[i] = m_byChess[i] == byKind ? 1 : 0;
        bAny = bAny || byMask[i] != 0;
    }
    return bAny;
}

void CTableBoard::MarkCross(const CPoint& ptCentre, BYTE byMask[BOARD_CELLS]) {
    std::memset(byMask, 0, BOARD_CELLS);
    static constexpr int kArms[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& arm : kArms) {
        const CPoint pt(ptCentre.x + arm[0], ptCentre.y + arm[1]);
        if (IsCell(pt))
            byMask[Cell(pt.x, pt.y)] = 1;
    }
}

bool CTableBoard::HasLine() const {
    BYTE byMask[BOARD_CELLS];
    return MarkAllRuns(byMask);
}

bool CTableBoard::FindMove(CPoint& ptStart, CPoint& ptPartner) const {
    return m_Rules.SearchHint(m_byChess, ptStart, ptPartner);
}

bool CTableBoard::HasMove() const {
    CPoint ptStart(0, 0), ptPartner(0, 0);
    return FindMove(ptStart, ptPartner);
}

BYTE CTableBoard::MostCommonKind() const {
    int nCount[ANIMAL_KINDS] = {};
    for (BYTE byKind : m_byChess) {
        if (byKind < ANIMAL_KINDS)
            ++nCount[byKind];
    }
    BYTE byBest = 0;
    for (BYTE k = 1; k < ANIMAL_KINDS; ++k) {
        if (nCount[k] > nCount[byBest])
            byBest = k;
    }
    return byBest;
}

bool CTableBoard::FillWithoutMove(const bool bNew[BOARD_CELLS], CTableRandom& random) {
    BYTE bySaved[BOARD_CELLS];
    std::memcpy(bySaved, m_byChess, BOARD_CELLS);
    // The tiles that stay must hold no move among themselves: new cells that
    // match nothing show it.
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (bNew[i])
            m_byChess[i] = static_cast<BYTE>(ANIMAL_KINDS + i);
    }
    bool bFound = !HasLine() && !HasMove();
    for (int nTry = 0; bFound && nTry < kMovelessTries; ++nTry) {
        for (int i = 0; i < BOARD_CELLS; ++i) {
            if (bNew[i])
                m_byChess[i] = static_cast<BYTE>(random.Below(ANIMAL_KINDS));
        }
        if (!HasLine() && !HasMove())
            return true;
    }
    std::memcpy(m_byChess, bySaved, BOARD_CELLS);
    return false;
}

int CTableBoard::EraseAndRefill(const BYTE byMask[BOARD_CELLS], CTableRandom& random,
                                BYTE byTaken[kTakenItems], bool bWithoutMove) {
    std::memset(byTaken, VALUE_NONE, kTakenItems);
    bool bNew[BOARD_CELLS] = {};
    int nTaken = 0;
    int nErased = 0;
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (byMask[i] == 0)
            continue;
        ++nErased;
        if (m_byItems[i] != VALUE_NONE && nTaken < kTakenItems)
            byTaken[nTaken++] = m_byItems[i];
    }
    for (int c = 0; c < BOARD_COLS; ++c) {
        // Survivors move down in order, from the bottom up.
        int nTo = BOARD_ROWS - 1;
        for (int r = BOARD_ROWS - 1; r >= 0; --r) {
            if (byMask[Cell(c, r)] != 0)
                continue;
            m_byChess[Cell(c, nTo)] = m_byChess[Cell(c, r)];
            m_byItems[Cell(c, nTo)] = m_byItems[Cell(c, r)];
            --nTo;
        }
        // New tiles fill the column from the row above the survivors, in the
        // order they would fall in: lowest first.
        for (; nTo >= 0; --nTo) {
            m_byChess[Cell(c, nTo)] = static_cast<BYTE>(random.Below(ANIMAL_KINDS));
            m_byItems[Cell(c, nTo)] = NewItem(random);
            bNew[Cell(c, nTo)] = true;
        }
    }
    if (bWithoutMove)
        FillWithoutMove(bNew, random);
    return nErased;
}

void CTableBoard::Pack(BYTE byPacked[BOARD_CELLS]) const {
    PackBoard(m_byChess, m_byItems, byPacked);
}
