#include "table/tableseat.h"

#include <cstring>

#include "table/tablerandom.h"
#include "table/tablerecord.h"

namespace {

// Scores below these bounds give levels 1 to 19; anything higher level 20.
constexpr std::int32_t kLevelBounds[] = {50,    100,    200,    300,    500,    900,   1600,
                                         2200,  4500,   6000,   9000,   15000,  30000, 60000,
                                         90000, 180000, 300000, 450000, 6000000};

// Length of the GBK text that fits nMax bytes without cutting a character.
size_t GbkPrefix(std::string_view str, size_t nMax) {
    size_t n = 0;
    while (n < str.size()) {
        const auto byLead = static_cast<unsigned char>(str[n]);
        const size_t nChar = (byLead >= 0x81 && byLead <= 0xFE && n + 1 < str.size()) ? 2 : 1;
        if (n + nChar > nMax)
            break;
        n += nChar;
    }
    return n;
}

}  // namespace

DWORD CTableSeat::LevelOfScore(std::int32_t lScore) {
    DWORD dwLevel = 1;
    for (std::int32_t lBound : kLevelBounds) {
        if (lScore < lBound)
            return dwLevel;
        ++dwLevel;
    }
    return dwLevel;
}

void CTableSeat::Sit(WORD wChair, DWORD dwUserID, DWORD dwFaceID, std::string_view strGbkName,
                     std::int32_t lScore, bool bComputer) {
    m_User = tagUserData{};
    m_User.dwUserID = dwUserID;
    m_User.dwFaceID = dwFaceID;
    const size_t nName = GbkPrefix(strGbkName, sizeof(m_User.szName) - 1);
    std::memcpy(m_User.szName, strGbkName.data(), nName);
    m_User.wChairID = wChair;
    m_User.byUserStatus = USER_STATUS_SIT;
    m_User.lScore = lScore;
    m_User.dwLevel = LevelOfScore(lScore);
    m_bComputer = bComputer;
    m_bReady = false;
    m_bInGame = false;
}

void CTableSeat::AddScore(std::int32_t lPoints) {
    m_User.lScore += lPoints;
    m_User.dwLevel = LevelOfScore(m_User.lScore);
}

void CTableSeat::StartGame(const CTableBoard& start) {
    m_Board = start;
    m_Bag.Clear();
    m_lProgress = 0;
    m_bCascadePending = false;
    m_uFrozenUntil = 0;
    m_bReady = false;
    m_bInGame = true;
}

void CTableSeat::EndGame() {
    m_bInGame = false;
    m_bCascadePending = false;
    m_uFrozenUntil = 0;
}

std::int32_t CTableSeat::AddProgress(std::int32_t lDelta) {
    std::int64_t lNew = static_cast<std::int64_t>(m_lProgress) + lDelta;
    if (lNew < 0)
        lNew = 0;
    if (lNew > PROGRESS_FULL)
        lNew = PROGRESS_FULL;
    m_lProgress = static_cast<std::int32_t>(lNew);
    return m_lProgress;
}

bool CTableSeat::Swap(const CPoint& a, const CPoint& b, CTableRandom& random,
                      CMD_S_ERASE_RESULT& result) {
    BYTE byMask[BOARD_CELLS];
    m_Board.Swap(a, b);
    if (!m_Board.MarkSwapRuns(a, b, byMask)) {
        m_Board.Swap(a, b);
        return false;
    }
    Erase(byMask, random, result);
    return true;
}

bool CTableSeat::Cascade(CTableRandom& random, CMD_S_ERASE_RESULT& result) {
    BYTE byMask[BOARD_CELLS];
    if (!m_Board.MarkAllRuns(byMask)) {
        m_bCascadePending = false;
        return false;
    }
    Erase(byMask, random, result);
    return true;
}

void CTableSeat::Erase(const BYTE byMask[BOARD_CELLS], CTableRandom& random,
                       CMD_S_ERASE_RESULT& result) {
    BlankRecord(result);
    std::memcpy(result.byErase, byMask, BOARD_CELLS);
    BYTE byTaken[CTableBoard::kTakenItems];
    const bool bWithoutMove = m_bDealsWithoutMove && random.OneIn(kNoMoveRefillChance);
    const int nErased = m_Board.EraseAndRefill(byMask, random, byTaken, bWithoutMove);
    for (BYTE byItem : byTaken) {
        if (byItem != VALUE_NONE)
            m_Bag.Append(byItem);
    }
    AddProgress(nErased * kProgressPerTile);
    m_bCascadePending = m_Board.HasLine();

    result.byChairID = static_cast<BYTE>(GetChair());
    result.lProgress = m_lProgress;
    std::memcpy(result.byBag, m_Bag.GetSlots(), BAG_SLOTS);
    m_Board.Pack(result.byPacked);
}

void CTableSeat::NewMap(CTableRandom& random, CMD_S_NEW_MAP& map) {
    if (m_bDealsWithoutMove && random.OneIn(kNoMoveNewMapChance))
        m_Board.DealWithoutMove(random);
    else
        m_Board.Deal(random);
    m_bCascadePending = false;
    BlankRecord(map);
    map.wChairID = GetChair();
    std::memcpy(map.byChess, m_Board.GetChess(), BOARD_CELLS);
    std::memcpy(map.byItems, m_Board.GetItems(), BOARD_CELLS);
}

void CTableSeat::Correction(BYTE byReason, const CPoint& ptSource, const CPoint& ptTarget,
                            CMD_S_ERROR_ERASED& correction) const {
    BlankRecord(correction);
    correction.byChairID = static_cast<BYTE>(GetChair());
    correction.byReason = byReason;
    correction.ptSource = ptSource;
    correction.ptTarget = ptTarget;
    m_Board.Pack(correction.byPacked);
}

void CTableSeat::SetBoard(const CTableBoard& board) {
    m_Board = board;
    m_bCascadePending = m_Board.HasLine();
}
