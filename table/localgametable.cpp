#include "table/localgametable.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "client/matchrules.h"
#include "platform/framework/gamechannel.h"
#include "platform/win/gbk.h"
#include "platform/win/programclock.h"
#include "table/tablerecord.h"

namespace {

struct tagComputer {
    const char* pszName;  // UTF-8
    DWORD dwFaceID;
    std::int32_t lScore;
};

constexpr DWORD kLocalFace = 0;
constexpr const char* kDefaultLocalName = "玩家";
constexpr tagComputer kComputers[GAME_PLAYERS - 1] = {
    {"电脑小蓝", 3, 120},
    {"电脑小红", 7, 640},
    {"电脑小绿", 11, 2500},
};
constexpr DWORD kFirstUserID = 1001;
// Keeps the chat's numbers apart from the game's for the same seed.
constexpr std::uint64_t kChatSeedMix = 0x6368617474657273ull;

}  // namespace

CLocalGameTable::CLocalGameTable(std::uint64_t uSeed, std::string_view strLocalName)
    : m_Random(uSeed), m_ChatRandom(uSeed ^ kChatSeedMix) {
    const std::string strName =
        win::Utf8ToGbk(strLocalName.empty() ? std::string_view(kDefaultLocalName) : strLocalName);
    m_Seats[kLocalChair].Sit(kLocalChair, kFirstUserID, kLocalFace, strName, 0, false);
    WORD wChair = 0;
    for (const tagComputer& computer : kComputers) {
        if (wChair == kLocalChair)
            ++wChair;
        m_Seats[wChair].Sit(wChair, kFirstUserID + wChair, computer.dwFaceID,
                            win::Utf8ToGbk(computer.pszName), computer.lScore, true);
        ++wChair;
    }
}

template <typename Record>
void CLocalGameTable::Post(WORD wSubCmdID, const Record& record) {
    if (m_pChannel != nullptr)
        m_pChannel->PostGameMessage(wSubCmdID, record);
}

void CLocalGameTable::PostUser(const CTableSeat& seat) {
    if (m_pChannel != nullptr)
        m_pChannel->PostUserEnter(seat.GetUser());
}

void CLocalGameTable::SetDealsWithoutMove(bool bOn) {
    m_bDealsWithoutMove = bOn;
    for (CTableSeat& seat : m_Seats)
        seat.SetDealsWithoutMove(bOn);
}

int CLocalGameTable::GetAwaitedLandings() const {
    return static_cast<int>(
        std::count_if(m_Flights.begin(), m_Flights.end(),
                      [](const tagFlight& f) { return f.wDst == kLocalChair; }));
}

// ---------------------------------------------------------------------------
// The channel
// ---------------------------------------------------------------------------

void CLocalGameTable::OnAttach(CGameChannel& channel) {
    // Every attach finds a free table.
    AbandonGame();
    m_pChannel = &channel;
    const std::uint64_t uNow = win::ProgramClock::Now();
    channel.PostMeChair(kLocalChair, false);
    for (CTableSeat& seat : m_Seats) {
        seat.SetReady(false);
        seat.SetStatus(USER_STATUS_SIT);
        if (seat.IsComputer())
            seat.SetNextAt(uNow + m_Random.Between(kReadyMinMs, kReadyMaxMs));
        PostUser(seat);
    }
    CMD_S_SCENE_WAIT scene;
    scene.lScore = m_Seats[kLocalChair].GetUser().lScore;
    channel.PostSceneMessage(GAME_STATUS_WAIT, false, &scene, sizeof(scene));
}

void CLocalGameTable::OnDetach() {
    AbandonGame();
    m_ChatAnswer.reset();
    m_pChannel = nullptr;
}

void CLocalGameTable::OnClientChat(const std::string& strText) {
    if (m_pChannel == nullptr || strText.empty())
        return;
    const std::uint64_t uNow = win::ProgramClock::Now();
    RunDue(uNow);
    if (m_ChatAnswer || !m_ChatRandom.OneIn(kChatAnswerChance))
        return;
    WORD wComputers[GAME_PLAYERS];
    std::uint32_t nComputers = 0;
    for (const CTableSeat& seat : m_Seats) {
        if (seat.IsComputer())
            wComputers[nComputers++] = seat.GetChair();
    }
    const WORD wChair = wComputers[m_ChatRandom.Below(nComputers)];
    const std::size_t nPhrase = m_ChatRandom.Below(std::size(kChatPhrases));
    m_ChatAnswer = tagChatAnswer{wChair, nPhrase,
                                 uNow + m_ChatRandom.Between(kChatAnswerMinMs, kChatAnswerMaxMs)};
}

void CLocalGameTable::OnClientReady() {
    if (m_pChannel == nullptr)
        return;
    const std::uint64_t uNow = win::ProgramClock::Now();
    RunDue(uNow);
    CTableSeat& me = m_Seats[kLocalChair];
    if (m_ePhase != ETablePhase::Waiting || me.IsReady())
        return;
    SetReady(me);
    StartGameIfReady(uNow);
}

void CLocalGameTable::OnClientMessage(WORD wSubCmdID, const void* pData, WORD wDataSize) {
    if (m_pChannel == nullptr)
        return;
    const std::uint64_t uNow = win::ProgramClock::Now();
    RunDue(uNow);
    // Outside a game every request is late, and none is answered.
    if (m_ePhase != ETablePhase::Playing)
        return;
    if (wDataSize > 0 && pData == nullptr)
        return;
    switch (wSubCmdID) {
        case SUB_C_TIME_UP:
            if (wDataSize == 0 && uNow + kTimeUpToleranceMs >= m_uGameStart + kGameMs)
                EndGame(uNow);
            break;
        case SUB_C_SWAP:
            if (wDataSize == sizeof(CMD_C_SWAP))
                OnSwap(ReadRecord<CMD_C_SWAP>(pData));
            break;
        case SUB_C_FALL_ERASE:
            if (wDataSize == sizeof(CMD_C_FALL_ERASE) &&
                ReadRecord<CMD_C_FALL_ERASE>(pData).byChairID == kLocalChair)
                OnFallErase();
            break;
        case SUB_C_NO_MOVE:
            if (wDataSize == 0)
                OnNoMove();
            break;
        case SUB_C_USE_ITEM:
            if (wDataSize == sizeof(CMD_C_USE_ITEM))
                OnUseItem(ReadRecord<CMD_C_USE_ITEM>(pData), uNow);
            break;
        default:
            break;
    }
}

void CLocalGameTable::OnFrame() {
    if (m_pChannel != nullptr)
        RunDue(win::ProgramClock::Now());
}

// ---------------------------------------------------------------------------
// Time
// ---------------------------------------------------------------------------

void CLocalGameTable::RunDue(std::uint64_t uNow) {
    // Every step moves its own time past the one it ran at, so this ends.
    while (RunEarliestDue(uNow)) {
    }
}

bool CLocalGameTable::RunEarliestDue(std::uint64_t uNow) {
    enum class EDue { None, Deadline, Flight, Seat, Chat };
    EDue eDue = EDue::None;
    std::uint64_t uAt = std::numeric_limits<std::uint64_t>::max();
    size_t nIndex = 0;
    auto consider = [&](EDue eKind, std::uint64_t uTime, size_t n) {
        if (uTime <= uNow && uTime < uAt) {
            eDue = eKind;
            uAt = uTime;
            nIndex = n;
        }
    };
    if (m_ePhase == ETablePhase::Playing) {
        consider(EDue::Deadline, m_uGameStart + kDeadlineMs, 0);
        for (size_t i = 0; i < m_Flights.size(); ++i) {
            if (m_Flights[i].wDst != kLocalChair)
                consider(EDue::Flight, m_Flights[i].uLandAt, i);
        }
    }
    if (m_ChatAnswer)
        consider(EDue::Chat, m_ChatAnswer->uAt, 0);
    for (size_t c = 0; c < GAME_PLAYERS; ++c) {
        const CTableSeat& seat = m_Seats[c];
        const bool bWaits = m_ePhase == ETablePhase::Waiting && !seat.IsReady();
        const bool bPlays = m_ePhase == ETablePhase::Playing && seat.IsInGame();
        if (seat.IsComputer() && (bWaits || bPlays))
            consider(EDue::Seat, seat.GetNextAt(), c);
    }

    switch (eDue) {
        case EDue::None:
            return false;
        case EDue::Deadline:
            EndGame(uAt);
            break;
        case EDue::Flight: {
            const tagFlight flight = m_Flights[nIndex];
            m_Flights.erase(m_Flights.begin() + static_cast<std::ptrdiff_t>(nIndex));
            TakeEffect(flight.wDst, flight.byItem, uAt);
            break;
        }
        case EDue::Chat: {
            const tagChatAnswer answer = *m_ChatAnswer;
            m_ChatAnswer.reset();
            m_pChannel->PostChatMessage(m_Seats[answer.wChair].GetUser().szName,
                                        win::Utf8ToGbk(kChatPhrases[answer.nPhrase]));
            break;
        }
        case EDue::Seat: {
            CTableSeat& seat = m_Seats[nIndex];
            if (m_ePhase == ETablePhase::Waiting) {
                SetReady(seat);
                StartGameIfReady(uAt);
            } else {
                ComputerAct(seat, uAt);
            }
            break;
        }
    }
    return true;
}

std::uint64_t CLocalGameTable::NextAct(std::uint64_t uNow) {
    return uNow + m_Random.Between(kActMinMs, kActMaxMs);
}

// ---------------------------------------------------------------------------
// Games
// ---------------------------------------------------------------------------

void CLocalGameTable::SetReady(CTableSeat& seat) {
    seat.SetReady(true);
    seat.SetStatus(USER_STATUS_READY);
    PostUser(seat);
}

void CLocalGameTable::StartGameIfReady(std::uint64_t uNow) {
    for (const CTableSeat& seat : m_Seats) {
        if (!seat.IsReady())
            return;
    }
    m_ePhase = ETablePhase::Playing;
    m_uGameStart = uNow;
    m_Flights.clear();
    CTableBoard start;
    if (m_bDealsWithoutMove)
        start.DealWithoutMove(m_Random);
    else
        start.Deal(m_Random);

    CMD_S_GAME_START record;
    BlankRecord(record);
    for (CTableSeat& seat : m_Seats) {
        seat.StartGame(start);
        seat.SetStatus(USER_STATUS_PLAYING);
        if (seat.IsComputer())
            seat.SetNextAt(uNow + kFirstMoveMs + m_Random.Between(kActMinMs, kActMaxMs));
        m_uLaneFree[seat.GetChair()] = uNow;
        record.lScore[seat.GetChair()] = seat.GetUser().lScore;
        PostUser(seat);
    }
    std::memcpy(record.byBag, m_Seats[kLocalChair].GetBag().GetSlots(), BAG_SLOTS);
    std::memcpy(record.byChess, start.GetChess(), BOARD_CELLS);
    std::memcpy(record.byItems, start.GetItems(), BOARD_CELLS);
    Post(SUB_S_GAME_START, record);
}

void CLocalGameTable::EndGame(std::uint64_t uNow) {
    WORD wOrder[GAME_PLAYERS];
    int nCount = 0;
    for (const CTableSeat& seat : m_Seats) {
        if (seat.IsInGame())
            wOrder[nCount++] = seat.GetChair();
    }
    std::stable_sort(wOrder, wOrder + nCount, [this](WORD a, WORD b) {
        return m_Seats[a].GetProgress() > m_Seats[b].GetProgress();
    });
    CMD_S_GAME_END record;
    BlankRecord(record);
    record.lCount = nCount;
    for (int i = 0; i < nCount; ++i) {
        record.Rank[i].byChairID = static_cast<BYTE>(wOrder[i]);
        record.Rank[i].lGameScore = kRankPoints[i];
    }

    m_ePhase = ETablePhase::Waiting;
    m_Flights.clear();
    ++m_nGamesPlayed;
    Post(SUB_S_GAME_END, record);
    // The client adds the points itself; the new totals come after the end.
    for (int i = 0; i < nCount; ++i)
        m_Seats[wOrder[i]].AddScore(kRankPoints[i]);
    for (CTableSeat& seat : m_Seats) {
        seat.EndGame();
        seat.SetReady(false);
        seat.SetStatus(USER_STATUS_SIT);
        if (seat.IsComputer())
            seat.SetNextAt(uNow + m_Random.Between(kReadyMinMs, kReadyMaxMs));
        PostUser(seat);
    }
}

void CLocalGameTable::AbandonGame() {
    if (m_ePhase != ETablePhase::Playing)
        return;
    m_ePhase = ETablePhase::Waiting;
    m_Flights.clear();
    for (CTableSeat& seat : m_Seats) {
        seat.EndGame();
        seat.SetReady(false);
        seat.SetStatus(USER_STATUS_SIT);
    }
}

// ---------------------------------------------------------------------------
// The local player's requests
// ---------------------------------------------------------------------------

void CLocalGameTable::OnSwap(const CMD_C_SWAP& swap) {
    // A record for another chair is not the local player's to send.
    if (swap.byChairID != kLocalChair)
        return;
    CTableSeat& me = m_Seats[kLocalChair];
    const CMatchRules rules;
    BYTE byReason = kReasonNotNeighbours;
    if (CTableBoard::IsCell(swap.ptFirst) && CTableBoard::IsCell(swap.ptSecond) &&
        rules.IsAdjacent(swap.ptFirst.x, swap.ptFirst.y, swap.ptSecond.x, swap.ptSecond.y)) {
        CMD_S_ERASE_RESULT result;
        if (me.Swap(swap.ptFirst, swap.ptSecond, m_Random, result)) {
            Post(SUB_S_ERASE_RESULT, result);
            return;
        }
        byReason = kReasonNoLine;
    }
    // The client waits for an answer to every swap it sends: the board it
    // should have.
    CMD_S_ERROR_ERASED correction;
    me.Correction(byReason, swap.ptFirst, swap.ptSecond, correction);
    Post(SUB_S_ERROR_ERASED, correction);
}

void CLocalGameTable::OnFallErase() {
    // Only a refill that left lines is answered; a repeated report of the
    // same refill is not.
    CTableSeat& me = m_Seats[kLocalChair];
    if (!me.IsCascadePending())
        return;
    CMD_S_ERASE_RESULT result;
    if (me.Cascade(m_Random, result))
        Post(SUB_S_ERASE_RESULT, result);
}

void CLocalGameTable::OnNoMove() {
    CMD_S_NEW_MAP map;
    m_Seats[kLocalChair].NewMap(m_Random, map);
    Post(SUB_S_NEW_MAP, map);
}

void CLocalGameTable::OnUseItem(const CMD_C_USE_ITEM& use, std::uint64_t uNow) {
    if (use.bySrcChair != kLocalChair || use.byItem >= ITEM_KINDS)
        return;
    if (use.byBagSlot == VALUE_NONE) {
        // A landing on the local player: the first awaited flight of that item.
        if (use.byDstChair != kLocalChair)
            return;
        auto it = std::find_if(m_Flights.begin(), m_Flights.end(), [&](const tagFlight& f) {
            return f.wDst == kLocalChair && f.byItem == use.byItem;
        });
        if (it == m_Flights.end())
            return;
        m_Flights.erase(it);
        TakeEffect(kLocalChair, use.byItem, uNow);
        return;
    }
    if (use.byDstChair >= GAME_PLAYERS || !m_Seats[use.byDstChair].IsInGame())
        return;
    if (!m_Seats[kLocalChair].GetBag().TakeAt(use.byBagSlot, use.byItem))
        return;
    Throw(use.byItem, kLocalChair, use.byDstChair, uNow);
}

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

void CLocalGameTable::Throw(BYTE byItem, WORD wSrc, WORD wDst, std::uint64_t uNow) {
    const std::uint64_t uLand = std::max(uNow, m_uLaneFree[wSrc]) + kFlightMs;
    m_uLaneFree[wSrc] = uLand;
    m_Flights.push_back({byItem, wSrc, wDst, uLand});
    CMD_S_USE_ITEM record;
    record.byItem = byItem;
    record.bySrcChair = static_cast<BYTE>(wSrc);
    record.byDstChair = static_cast<BYTE>(wDst);
    Post(SUB_S_USE_ITEM, record);
}

void CLocalGameTable::TakeEffect(WORD wChair, BYTE byItem, std::uint64_t uNow) {
    CTableSeat& seat = m_Seats[wChair];
    if (byItem <= ITEM_ADD5) {
        seat.AddProgress(kItemProgress[byItem]);
    } else if (byItem == ITEM_FREEZE) {
        seat.SetFrozenUntil(uNow + kFreezeMs);
    } else if (byItem == ITEM_SAME_KIND || byItem == ITEM_BOMB) {
        BYTE byMask[BOARD_CELLS];
        if (byItem == ITEM_SAME_KIND) {
            seat.GetBoard().MarkKind(seat.GetBoard().MostCommonKind(), byMask);
        } else {
            const CPoint ptCentre(static_cast<LONG>(m_Random.Between(1, BOARD_COLS - 2)),
                                  static_cast<LONG>(m_Random.Between(1, BOARD_ROWS - 2)));
            CTableBoard::MarkCross(ptCentre, byMask);
        }
        // The client shows the erase only once the effect follows it.
        CMD_S_ERASE_RESULT result;
        seat.Erase(byMask, m_Random, result);
        Post(SUB_S_ERASE_RESULT, result);
        if (seat.IsComputer() && seat.IsCascadePending())
            seat.SetNextAt(std::min(seat.GetNextAt(), uNow + kCascadeMs));
    }
    CMD_S_ITEM_EFFECT record;
    BlankRecord(record);
    record.byChairID = static_cast<BYTE>(wChair);
    record.byItem = byItem;
    record.lProgress = seat.GetProgress();
    Post(SUB_S_ITEM_EFFECT, record);
}

// ---------------------------------------------------------------------------
// Computer players
// ---------------------------------------------------------------------------

void CLocalGameTable::ComputerAct(CTableSeat& seat, std::uint64_t uNow) {
    if (seat.IsCascadePending()) {
        CMD_S_ERASE_RESULT result;
        if (seat.Cascade(m_Random, result))
            Post(SUB_S_ERASE_RESULT, result);
        seat.SetNextAt(seat.IsCascadePending() ? uNow + kCascadeMs : NextAct(uNow));
        return;
    }
    if (uNow < seat.GetFrozenUntil()) {
        seat.SetNextAt(seat.GetFrozenUntil());
        return;
    }
    if (!seat.GetBag().IsEmpty() && m_Random.OneIn(kThrowChance)) {
        const BYTE byItem = seat.GetBag().At(0);
        seat.GetBag().TakeAt(0, byItem);
        Throw(byItem, seat.GetChair(), PickTarget(seat, byItem), uNow);
        seat.SetNextAt(NextAct(uNow));
        return;
    }
    CPoint ptStart(static_cast<LONG>(m_Random.Below(BOARD_COLS)),
                   static_cast<LONG>(m_Random.Below(BOARD_ROWS)));
    CPoint ptPartner;
    CMD_S_ERASE_RESULT result;
    if (seat.GetBoard().FindMove(ptStart, ptPartner) &&
        seat.Swap(ptStart, ptPartner, m_Random, result)) {
        Post(SUB_S_ERASE_RESULT, result);
        seat.SetNextAt(seat.IsCascadePending() ? uNow + kCascadeMs : NextAct(uNow));
        return;
    }
    CMD_S_NEW_MAP map;
    seat.NewMap(m_Random, map);
    Post(SUB_S_NEW_MAP, map);
    seat.SetNextAt(NextAct(uNow));
}

WORD CLocalGameTable::PickTarget(const CTableSeat& seat, BYTE byItem) {
    if (byItem <= ITEM_ADD5) {
        WORD wOthers[GAME_PLAYERS];
        std::uint32_t nOthers = 0;
        for (const CTableSeat& other : m_Seats) {
            if (&other != &seat && other.IsInGame())
                wOthers[nOthers++] = other.GetChair();
        }
        return nOthers == 0 ? seat.GetChair() : wOthers[m_Random.Below(nOthers)];
    }
    if (byItem != ITEM_FREEZE)
        return seat.GetChair();
    WORD wLeaders[GAME_PLAYERS];
    int nLeaders = 0;
    std::int32_t lBest = -1;
    for (const CTableSeat& other : m_Seats) {
        if (&other == &seat || !other.IsInGame())
            continue;
        if (other.GetProgress() > lBest) {
            lBest = other.GetProgress();
            nLeaders = 0;
        }
        if (other.GetProgress() == lBest)
            wLeaders[nLeaders++] = other.GetChair();
    }
    if (nLeaders == 0)
        return seat.GetChair();
    return wLeaders[m_Random.Below(static_cast<std::uint32_t>(nLeaders))];
}
