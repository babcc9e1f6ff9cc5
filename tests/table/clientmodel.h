#pragma once
// A client of the local table for tests. It talks to the table through a
// game channel as the framework does (its messages are delivered at the next
// turn, then the table's frame, then the table's events), keeps its own copy
// of every seat from the records alone, applies each record the way the game
// client shows it (unpack, compare masks, fall, cascade, new board) and notes
// every break of what the client relies on in failures. With auto play on it
// plays the local seat at a human pace: legal swaps, throws, late landing
// reports, the time-up.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "client/cmd_game.h"
#include "client/matchrules.h"
#include "platform/framework/gamechannel.h"
#include "platform/framework/taguserdata.h"
#include "platform/win/programclock.h"
#include "table/localgametable.h"
#include "tests/client/boardreference.h"

namespace tabletest {

using Board = std::array<BYTE, 64>;
using Bag = std::array<BYTE, 10>;
using PeerEvent = CGameChannel::PeerEvent;
using EventKind = CGameChannel::EventKind;

constexpr WORD kMe = CLocalGameTable::kLocalChair;

template <typename Record>
Record As(const PeerEvent& e) {
    return ReadRecord<Record>(e.data.data());
}

inline bool IsMessage(const PeerEvent& e, WORD wSubCmdID) {
    return e.eKind == EventKind::GameMessage && e.wSubCmdID == wSubCmdID;
}

inline int MaskCount(const BYTE* mask) {
    return static_cast<int>(std::count_if(mask, mask + 64, [](BYTE b) { return b != 0; }));
}

inline bool NoLine(const Board& b) {
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (boardref::InLine(b, c, r))
                return false;
        }
    }
    return true;
}

inline bool HasMove(const Board& b) {
    CPoint start(0, 0), partner(0, 0);
    return CMatchRules().SearchHint(b.data(), start, partner);
}

// The tiles that stay drop straight down in their column, in order, items
// and all; whatever lies above them is new.
inline bool FallsByGravity(const Board& chess, const Board& items, const BYTE* mask,
                           const Board& newChess, const Board& newItems) {
    for (int c = 0; c < 8; ++c) {
        int to = 7;
        for (int r = 7; r >= 0; --r) {
            if (mask[r * 8 + c] != 0)
                continue;
            if (newChess[to * 8 + c] != chess[r * 8 + c] ||
                newItems[to * 8 + c] != items[r * 8 + c])
                return false;
            --to;
        }
    }
    return true;
}

// Appends as the table's bags do: at the end, while there is room and fewer
// than three of the kind.
inline void AppendToBag(Bag& bag, BYTE item) {
    const auto n = std::find(bag.begin(), bag.end(), VALUE_NONE) - bag.begin();
    if (n < 10 && std::count(bag.begin(), bag.end(), item) < 3)
        bag[n] = item;
}

inline void RemoveFromBag(Bag& bag, int slot) {
    for (int i = slot; i < 9; ++i)
        bag[i] = bag[i + 1];
    bag[9] = VALUE_NONE;
}

inline bool BagValid(const BYTE* bag) {
    bool bEnded = false;
    for (int i = 0; i < 10; ++i) {
        if (bag[i] == VALUE_NONE) {
            bEnded = true;
        } else if (bEnded || bag[i] >= ITEM_KINDS || std::count(bag, bag + 10, bag[i]) > 3) {
            return false;
        }
    }
    return true;
}

struct SeatModel {
    Board chess{};
    Board items{};
    Bag bag{};
    std::int32_t lProgress = 0;
    std::int32_t lScore = 0;
    BYTE byStatus = USER_STATUS_NULL;
    bool bSeated = false;
};

// What a run went through, so a test can tell that its paths were taken.
struct Seen {
    int nSwaps = 0, nCascades = 0, nNewMaps = 0, nOwnThrows = 0, nLandings = 0;
    int nItemErasesOnMe = 0, nThrowsAtMe = 0, nFreezesOnMe = 0, nComputerResults = 0;
    int nComputerThrows = 0, nComputerNewBoards = 0, nGames = 0;
    int nComputerProgressThrowsAtMe = 0, nComputerProgressThrowsAtComputers = 0;
    int nBoardsWithoutMove = 0, nRefillsWithoutMove = 0;

    // Runs added up, for tests over several seeds.
    Seen& operator+=(const Seen& o) {
        for (auto [mine, theirs] :
             {std::pair{&nSwaps, o.nSwaps},
              {&nCascades, o.nCascades},
              {&nNewMaps, o.nNewMaps},
              {&nOwnThrows, o.nOwnThrows},
              {&nLandings, o.nLandings},
              {&nItemErasesOnMe, o.nItemErasesOnMe},
              {&nThrowsAtMe, o.nThrowsAtMe},
              {&nFreezesOnMe, o.nFreezesOnMe},
              {&nComputerResults, o.nComputerResults},
              {&nComputerThrows, o.nComputerThrows},
              {&nComputerNewBoards, o.nComputerNewBoards},
              {&nGames, o.nGames},
              {&nComputerProgressThrowsAtMe, o.nComputerProgressThrowsAtMe},
              {&nComputerProgressThrowsAtComputers, o.nComputerProgressThrowsAtComputers},
              {&nBoardsWithoutMove, o.nBoardsWithoutMove},
              {&nRefillsWithoutMove, o.nRefillsWithoutMove}})
            *mine += theirs;
        return *this;
    }
};

class ClientModel {
public:
    enum class Flow { Waiting, Starting, Idle, AwaitResult, Showing, AwaitNewMap, AwaitEffect };

    ClientModel(CLocalGameTable& table, std::uint32_t uPlaySeed)
        : m_table(table), m_rng(uPlaySeed) {}

    void Attach() {
        m_table.OnAttach(m_channel);
        TakeEvents();
    }

    // One turn of the framework's loop, uMs after the last.
    void Step(std::uint32_t uMs = 50) {
        win::ProgramClock::Advance(uMs);
        ++m_nTurn;
        for (const auto& m : m_channel.TakeClientMessages()) {
            if (m.bReady)
                m_table.OnClientReady();
            else if (m.bChat)
                m_table.OnClientChat(m.strText);
            else
                m_table.OnClientMessage(m.wSubCmdID, m.data.empty() ? nullptr : m.data.data(),
                                        static_cast<WORD>(m.data.size()));
        }
        m_table.OnFrame();
        TakeEvents();
        CheckAnswered();
        Advance();
    }

    void Run(std::uint64_t uMs, std::uint32_t uStep = 50) {
        for (std::uint64_t t = 0; t < uMs; t += uStep)
            Step(uStep);
    }

    template <typename Pred>
    bool RunUntil(Pred pred, std::uint64_t uMaxMs, std::uint32_t uStep = 50) {
        for (std::uint64_t t = 0; t < uMaxMs; t += uStep) {
            if (pred())
                return true;
            Step(uStep);
        }
        return pred();
    }

    void SetAutoPlay(bool bAuto) { m_bAuto = bAuto; }
    // How auto play reports flights that landed on the local player.
    enum class Landings { AtOnce, Late, Held };
    void SetLandings(Landings eLandings) { m_eLandings = eLandings; }
    void SetThrows(bool bThrows) { m_bThrows = bThrows; }
    // How long an erase shows before the fall ends; 0 for a random 300 to 700 ms.
    void SetShowMs(std::uint32_t uMs) { m_uShowMs = uMs; }
    // The table deals boards without a move (CLocalGameTable::SetDealsWithoutMove).
    void SetDealsWithoutMove(bool bOn) { m_bDealsWithoutMove = bOn; }

    // --- What the client sends -------------------------------------------
    void Ready() { m_channel.QueueClientReady(); }
    void Chat(const std::string& strGbk) { m_channel.QueueClientChat(strGbk); }

    // A swap the client found to make a line: it expects one result whose
    // mask is the runs through the two cells.
    void Swap(CPoint a, CPoint b) {
        Board chess = m_seats[kMe].chess, items = m_seats[kMe].items;
        m_rules.SwapCell(chess.data(), a.x, a.y, b.x, b.y);
        m_rules.SwapCell(items.data(), a.x, a.y, b.x, b.y);
        m_expectMask.fill(0);
        const bool bA = m_rules.CheckMatchAt(a.x, a.y, chess.data(), m_expectMask.data());
        const bool bB = m_rules.CheckMatchAt(b.x, b.y, chess.data(), m_expectMask.data());
        if (!bA && !bB)
            Fail("the model tried a swap without a line");
        CMD_C_SWAP swap;
        swap.byChairID = static_cast<BYTE>(kMe);
        swap.ptFirst = a;
        swap.ptSecond = b;
        Send(SUB_C_SWAP, &swap, sizeof(swap));
        Await(Flow::AwaitResult, chess, items);
        ++m_seen.nSwaps;
    }

    // A swap the table must refuse with its board.
    void BadSwap(CPoint a, CPoint b, BYTE byChair = kMe) {
        CMD_C_SWAP swap;
        swap.byChairID = byChair;
        swap.ptFirst = a;
        swap.ptSecond = b;
        Send(SUB_C_SWAP, &swap, sizeof(swap));
        m_bExpectCorrection = byChair == kMe;
        if (m_bExpectCorrection)
            Await(Flow::AwaitResult, m_seats[kMe].chess, m_seats[kMe].items);
    }

    void FallErase() {
        m_expectMask.fill(0);
        m_rules.FindAllMatches(m_seats[kMe].chess.data(), m_expectMask.data());
        const CMD_C_FALL_ERASE fall{static_cast<BYTE>(kMe)};
        Send(SUB_C_FALL_ERASE, &fall, sizeof(fall));
        Await(Flow::AwaitResult, m_seats[kMe].chess, m_seats[kMe].items);
        ++m_seen.nCascades;
    }

    void NoMove() {
        Send(SUB_C_NO_MOVE, nullptr, 0);
        m_flow = Flow::AwaitNewMap;
        m_nAwaitTurn = m_nTurn;
        ++m_seen.nNewMaps;
    }

    // An own throw from a bag slot: answered with the flight to everyone.
    void Throw(int nSlot, WORD wDst) {
        const BYTE byItem = m_seats[kMe].bag[nSlot];
        const CMD_C_USE_ITEM use{byItem, static_cast<BYTE>(nSlot), static_cast<BYTE>(kMe),
                                 static_cast<BYTE>(wDst)};
        Send(SUB_C_USE_ITEM, &use, sizeof(use));
        RemoveFromBag(m_seats[kMe].bag, nSlot);
        m_expectThrow = {byItem, wDst};
        m_bExpectThrow = true;
        m_nThrowTurn = m_nTurn;
        ++m_seen.nOwnThrows;
    }

    // The first awaited flight at the local player has landed.
    void ReportLanding() {
        const BYTE byItem = m_landings.front();
        m_landings.erase(m_landings.begin());
        const CMD_C_USE_ITEM use{byItem, VALUE_NONE, static_cast<BYTE>(kMe),
                                 static_cast<BYTE>(kMe)};
        Send(SUB_C_USE_ITEM, &use, sizeof(use));
        m_byEffectItem = byItem;
        m_bItemErased = false;
        m_flow = Flow::AwaitEffect;
        m_nAwaitTurn = m_nTurn;
        ++m_seen.nLandings;
    }

    void TimeUp() {
        Send(SUB_C_TIME_UP, nullptr, 0);
        m_bTimeUpSent = true;
    }

    // Anything, expecting nothing.
    void SendRaw(WORD wSubCmdID, const void* pData, WORD wSize) { Send(wSubCmdID, pData, wSize); }

    // --- What it saw -------------------------------------------------------
    const std::vector<PeerEvent>& Events() const { return m_events; }
    // The program clock when event i arrived.
    std::uint64_t EventTime(size_t i) const { return m_eventTimes[i]; }
    std::vector<PeerEvent> EventsSince(size_t n) const {
        return std::vector<PeerEvent>(m_events.begin() + static_cast<std::ptrdiff_t>(n),
                                      m_events.end());
    }
    const std::vector<std::string>& Failures() const { return m_failures; }
    const Seen& GetSeen() const { return m_seen; }
    Flow GetFlow() const { return m_flow; }
    bool InGame() const { return m_bInGame; }
    const SeatModel& Seat(WORD c) const { return m_seats[c]; }
    const std::vector<BYTE>& AwaitedLandings() const { return m_landings; }
    bool IsFrozen() const { return win::ProgramClock::Now() < m_uFrozenUntil; }
    CGameChannel& Channel() { return m_channel; }

    // A random swap that makes a line on the local board, if any.
    bool PickSwap(CPoint& a, CPoint& b) {
        std::vector<std::pair<CPoint, CPoint>> swaps;
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                for (const CPoint& d : {CPoint(1, 0), CPoint(0, 1)}) {
                    const CPoint p(c, r), q(c + d.x, r + d.y);
                    if (q.x > 7 || q.y > 7)
                        continue;
                    Board chess = m_seats[kMe].chess;
                    m_rules.SwapCell(chess.data(), p.x, p.y, q.x, q.y);
                    BYTE mask[64] = {};
                    if (m_rules.CheckMatchAt(p.x, p.y, chess.data(), mask) ||
                        m_rules.CheckMatchAt(q.x, q.y, chess.data(), mask))
                        swaps.emplace_back(p, q);
                }
            }
        }
        if (swaps.empty())
            return false;
        const auto& pick = swaps[m_rng() % swaps.size()];
        a = pick.first;
        b = pick.second;
        return true;
    }

private:
    void Fail(const std::string& what) {
        m_failures.push_back("turn " + std::to_string(m_nTurn) + ": " + what);
    }

    void Send(WORD wSubCmdID, const void* pData, WORD wSize) {
        m_channel.QueueClientMessage(wSubCmdID, pData, wSize, 100);
    }

    void Await(Flow flow, const Board& chess, const Board& items) {
        m_flow = flow;
        m_preChess = chess;
        m_preItems = items;
        m_nAwaitTurn = m_nTurn;
    }

    void TakeEvents() {
        for (PeerEvent& e : m_channel.TakePeerEvents()) {
            Handle(e);
            m_events.push_back(std::move(e));
            m_eventTimes.push_back(win::ProgramClock::Now());
        }
    }

    // A request is answered in the turn that delivers it.
    void CheckAnswered() {
        const bool bAwaiting = m_flow == Flow::AwaitResult || m_flow == Flow::AwaitNewMap ||
                               m_flow == Flow::AwaitEffect;
        if (bAwaiting && m_bInGame && m_nTurn > m_nAwaitTurn + 1) {
            Fail("a request of the local player was not answered");
            GoIdle();
        }
        if (m_bExpectThrow && m_nTurn > m_nThrowTurn + 1) {
            Fail("an own throw was not answered");
            m_bExpectThrow = false;
        }
    }

    // --- Records -----------------------------------------------------------
    void Handle(const PeerEvent& e) {
        switch (e.eKind) {
            case EventKind::MeChair:
                if (e.wChairID != kMe)
                    Fail("the local player sits at another chair");
                return;
            case EventKind::Scene:
                if (e.cbGameStatus != GAME_STATUS_WAIT || e.data.size() != 4)
                    Fail("a scene other than the waiting one");
                return;
            case EventKind::UserEnter:
                OnUser(e.User);
                return;
            case EventKind::UserLeave:
                Fail("a user left");
                return;
            case EventKind::Chat:
                return;  // a chat line is no game record
            case EventKind::GameMessage:
                break;
        }
        if (!CheckServerRecordSize(e.wSubCmdID, static_cast<WORD>(e.data.size()))) {
            Fail("record " + std::to_string(e.wSubCmdID) + " of a wrong size");
            return;
        }
        if (!CheckServerRecordFields(e.wSubCmdID, e.data.data(), kMe)) {
            Fail("record " + std::to_string(e.wSubCmdID) + " with values out of range");
            return;
        }
        if (e.wSubCmdID == SUB_S_GAME_START) {
            OnGameStart(As<CMD_S_GAME_START>(e));
            return;
        }
        if (!m_bInGame) {
            Fail("record " + std::to_string(e.wSubCmdID) + " outside a game");
            return;
        }
        switch (e.wSubCmdID) {
            case SUB_S_GAME_END:
                OnGameEnd(As<CMD_S_GAME_END>(e));
                break;
            case SUB_S_NEW_MAP:
                OnNewMap(As<CMD_S_NEW_MAP>(e));
                break;
            case SUB_S_ERROR_ERASED:
                OnCorrection(As<CMD_S_ERROR_ERASED>(e));
                break;
            case SUB_S_ERASE_RESULT:
                OnResult(As<CMD_S_ERASE_RESULT>(e));
                break;
            case SUB_S_USE_ITEM:
                OnUseItem(As<CMD_S_USE_ITEM>(e));
                break;
            case SUB_S_ITEM_EFFECT:
                OnEffect(As<CMD_S_ITEM_EFFECT>(e));
                break;
            default:
                Fail("the user-out record");
                break;
        }
    }

    void OnUser(const tagUserData& user) {
        if (user.wChairID >= 4) {
            Fail("a user record of no chair");
            return;
        }
        SeatModel& seat = m_seats[user.wChairID];
        if (!seat.bSeated) {
            seat.bSeated = true;
            seat.lScore = user.lScore;
        } else if (user.lScore != seat.lScore) {
            Fail("a user record with a score the client does not hold");
        }
        if (m_bInGame && user.byUserStatus != USER_STATUS_PLAYING)
            Fail("a player not playing during the game");
        // Outside a game a player sits, is ready, or has just started playing
        // (the records come before the game start).
        if (!m_bInGame && user.byUserStatus != USER_STATUS_SIT &&
            user.byUserStatus != USER_STATUS_READY && user.byUserStatus != USER_STATUS_PLAYING)
            Fail("a waiting player neither sitting, ready nor starting");
        if (user.dwLevel < 1 || user.dwLevel > 20)
            Fail("a level out of range");
        seat.byStatus = user.byUserStatus;
    }

    void OnGameStart(const CMD_S_GAME_START& start) {
        if (m_bInGame)
            Fail("a game start during a game");
        for (int c = 0; c < 4; ++c) {
            if (m_seats[c].byStatus != USER_STATUS_PLAYING)
                Fail("a game start before every player is playing");
            if (start.lScore[c] != m_seats[c].lScore)
                Fail("a game start with another score");
        }
        Board chess, items;
        std::memcpy(chess.data(), start.byChess, 64);
        std::memcpy(items.data(), start.byItems, 64);
        if (!NoLine(chess) || (!m_bDealsWithoutMove && !HasMove(chess)))
            Fail("a start board with a line or without a move");
        if (std::count(start.byBag, start.byBag + 10, VALUE_NONE) != 10)
            Fail("a game start with items in the bag");
        for (SeatModel& seat : m_seats) {
            seat.chess = chess;
            seat.items = items;
            seat.bag.fill(VALUE_NONE);
            seat.lProgress = 0;
        }
        m_bInGame = true;
        m_bTimeUpSent = false;
        m_landings.clear();
        m_uFrozenUntil = 0;
        m_flow = Flow::Starting;
        const std::uint64_t uNow = win::ProgramClock::Now();
        // The boards drop in and the start animation plays before input.
        m_uActAt = uNow + 2000;
        m_uClockEnd = m_uActAt + 180000;
        ++m_seen.nGames;
        // The client asks for another board at once.
        if (!HasMove(chess)) {
            ++m_seen.nBoardsWithoutMove;
            NoMove();
        }
    }

    void OnGameEnd(const CMD_S_GAME_END& end) {
        if (end.lCount != 4)
            Fail("a ranking without all four players");
        for (int i = 0; i < end.lCount && i < 4; ++i) {
            const BYTE c = end.Rank[i].byChairID;
            if (end.Rank[i].lGameScore != CLocalGameTable::kRankPoints[i])
                Fail("points other than those of the rank");
            if (i > 0) {
                const BYTE p = end.Rank[i - 1].byChairID;
                const bool bOrdered = m_seats[p].lProgress > m_seats[c].lProgress ||
                                      (m_seats[p].lProgress == m_seats[c].lProgress && p < c);
                if (!bOrdered)
                    Fail("a ranking out of the order of progress");
            }
            // The client adds the game's points itself.
            m_seats[c].lScore += end.Rank[i].lGameScore;
        }
        m_bInGame = false;
        m_flow = Flow::Waiting;
    }

    void OnNewMap(const CMD_S_NEW_MAP& map) {
        Board chess, items;
        std::memcpy(chess.data(), map.byChess, 64);
        std::memcpy(items.data(), map.byItems, 64);
        if (!NoLine(chess) || (!m_bDealsWithoutMove && !HasMove(chess)))
            Fail("a new board with a line or without a move");
        if (!HasMove(chess))
            ++m_seen.nBoardsWithoutMove;
        SeatModel& seat = m_seats[map.wChairID];
        if (map.wChairID != kMe) {
            // A computer player without a move.
            ++m_seen.nComputerNewBoards;
            BYTE runs[64] = {};
            if (m_rules.FindAllMatches(seat.chess.data(), runs) || HasMove(seat.chess))
                Fail("a new board for a computer player that could still move");
        }
        seat.chess = chess;
        seat.items = items;
        if (map.wChairID != kMe)
            return;
        if (m_flow != Flow::AwaitNewMap) {
            Fail("a new board the local player did not ask for");
            return;
        }
        ShowFor(600);
    }

    void OnCorrection(const CMD_S_ERROR_ERASED& correction) {
        if (correction.byChairID != kMe || m_flow != Flow::AwaitResult || !m_bExpectCorrection) {
            Fail("a correction of a sound request");
            return;
        }
        m_bExpectCorrection = false;
        Board chess, items;
        UnpackBoard(correction.byPacked, chess.data(), items.data());
        if (chess != m_seats[kMe].chess || items != m_seats[kMe].items)
            Fail("a correction with another board");
        ShowFor(600);
    }

    // Which erase a mask of another player can be: the runs through a swap,
    // all runs, every tile of one kind, or a cross.
    bool ExplainsOtherErase(const SeatModel& seat, const BYTE* mask, const Board& newChess,
                            const Board& newItems, Board& preChess, Board& preItems) {
        BYTE runs[64] = {};
        m_rules.FindAllMatches(seat.chess.data(), runs);
        const bool bRuns = std::equal(runs, runs + 64, mask);
        if ((bRuns || IsItemMask(seat.chess, mask)) &&
            FallsByGravity(seat.chess, seat.items, mask, newChess, newItems)) {
            preChess = seat.chess;
            preItems = seat.items;
            return true;
        }
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                for (const CPoint& d : {CPoint(1, 0), CPoint(0, 1)}) {
                    if (c + d.x > 7 || r + d.y > 7)
                        continue;
                    Board chess = seat.chess, items = seat.items;
                    m_rules.SwapCell(chess.data(), c, r, c + d.x, r + d.y);
                    m_rules.SwapCell(items.data(), c, r, c + d.x, r + d.y);
                    BYTE swapRuns[64] = {};
                    m_rules.CheckMatchAt(c, r, chess.data(), swapRuns);
                    m_rules.CheckMatchAt(c + d.x, r + d.y, chess.data(), swapRuns);
                    if (std::equal(swapRuns, swapRuns + 64, mask) &&
                        FallsByGravity(chess, items, mask, newChess, newItems)) {
                        preChess = chess;
                        preItems = items;
                        return true;
                    }
                }
            }
        }
        return false;
    }

    static bool IsItemMask(const Board& chess, const BYTE* mask) {
        // Same kind: exactly the tiles of the kind of the first marked cell.
        const BYTE* first = std::find_if(mask, mask + 64, [](BYTE b) { return b != 0; });
        if (first == mask + 64)
            return false;
        const BYTE kind = chess[first - mask];
        bool bSameKind = true;
        for (int i = 0; i < 64; ++i)
            bSameKind = bSameKind && ((mask[i] != 0) == (chess[i] == kind));
        if (bSameKind)
            return true;
        // Bomb: a centre off the border and its four neighbours.
        if (MaskCount(mask) != 5)
            return false;
        for (int r = 1; r < 7; ++r) {
            for (int c = 1; c < 7; ++c) {
                if (mask[r * 8 + c] && mask[r * 8 + c - 1] && mask[r * 8 + c + 1] &&
                    mask[(r - 1) * 8 + c] && mask[(r + 1) * 8 + c])
                    return true;
            }
        }
        return false;
    }

    void OnResult(const CMD_S_ERASE_RESULT& result) {
        const WORD c = result.byChairID;
        SeatModel& seat = m_seats[c];
        if (std::any_of(result.byErase, result.byErase + 64, [](BYTE b) { return b > 1; }))
            Fail("an erase mask with bytes other than 0 and 1");
        const int nErased = MaskCount(result.byErase);
        if (nErased == 0)
            Fail("an erase result that erases nothing");
        if (!BagValid(result.byBag))
            Fail("a bag that is not packed or holds four of a kind");
        Board newChess, newItems;
        UnpackBoard(result.byPacked, newChess.data(), newItems.data());

        // The board the erase was made on.
        Board preChess = m_preChess, preItems = m_preItems;
        if (c == kMe) {
            const bool bAsked = m_flow == Flow::AwaitResult ||
                                (m_flow == Flow::AwaitEffect && !m_bItemErased &&
                                 (m_byEffectItem == ITEM_SAME_KIND || m_byEffectItem == ITEM_BOMB));
            if (!bAsked) {
                Fail("an erase result the local player did not ask for");
                return;
            }
            if (m_flow == Flow::AwaitResult) {
                if (!std::equal(m_expectMask.begin(), m_expectMask.end(), result.byErase))
                    Fail("an erase mask other than the client's");
            } else {
                if (!IsItemMask(seat.chess, result.byErase))
                    Fail("an item erase of another shape");
                preChess = seat.chess;
                preItems = seat.items;
                m_bItemErased = true;
                ++m_seen.nItemErasesOnMe;
            }
            if (!FallsByGravity(preChess, preItems, result.byErase, newChess, newItems))
                Fail("a refill that is not the client's fall");
        } else {
            ++m_seen.nComputerResults;
            if (!ExplainsOtherErase(seat, result.byErase, newChess, newItems, preChess, preItems))
                Fail("another player's erase that no move of theirs explains");
        }

        // Items under the erase, first three in row order, join the bag.
        Bag expectBag = seat.bag;
        int nTaken = 0;
        for (int i = 0; i < 64 && nTaken < 3; ++i) {
            if (result.byErase[i] != 0 && preItems[i] != VALUE_NONE) {
                AppendToBag(expectBag, preItems[i]);
                ++nTaken;
            }
        }
        if (!std::equal(expectBag.begin(), expectBag.end(), result.byBag))
            Fail("a bag other than the old one with the erased items appended");
        const std::int32_t lExpect = std::min(seat.lProgress + 12 * nErased, PROGRESS_FULL);
        if (result.lProgress != lExpect)
            Fail("progress other than 12 per erased tile");

        std::memcpy(seat.bag.data(), result.byBag, 10);
        seat.lProgress = result.lProgress;
        seat.chess = newChess;
        seat.items = newItems;
        if (NoLine(newChess) && !HasMove(newChess))
            ++m_seen.nRefillsWithoutMove;
        if (c == kMe && m_flow == Flow::AwaitResult)
            ShowFor(m_uShowMs != 0 ? m_uShowMs : 300 + m_rng() % 400);
    }

    void OnUseItem(const CMD_S_USE_ITEM& use) {
        if (use.bySrcChair == kMe) {
            if (!m_bExpectThrow || use.byItem != m_expectThrow.first ||
                use.byDstChair != m_expectThrow.second)
                Fail("a flight of the local player that it did not throw");
            m_bExpectThrow = false;
        } else {
            // A computer player throws the first item of its bag.
            SeatModel& thrower = m_seats[use.bySrcChair];
            if (thrower.bag[0] != use.byItem)
                Fail("a computer player throws an item it does not hold first");
            RemoveFromBag(thrower.bag, 0);
            ++m_seen.nComputerThrows;
            // Progress items and the freeze at another player, the rest at
            // themselves.
            const bool bAtOthers = use.byItem <= ITEM_ADD5 || use.byItem == ITEM_FREEZE;
            if (bAtOthers ? use.byDstChair == use.bySrcChair : use.byDstChair != use.bySrcChair)
                Fail("a computer player throws an item at a player it is not meant for");
            if (use.byItem <= ITEM_ADD5) {
                ++(use.byDstChair == kMe ? m_seen.nComputerProgressThrowsAtMe
                                         : m_seen.nComputerProgressThrowsAtComputers);
            }
        }
        if (use.byDstChair == kMe) {
            m_landings.push_back(use.byItem);
            if (use.bySrcChair != kMe)
                ++m_seen.nThrowsAtMe;
        }
    }

    void OnEffect(const CMD_S_ITEM_EFFECT& effect) {
        const WORD c = effect.byChairID;
        SeatModel& seat = m_seats[c];
        if (effect.byItem <= ITEM_ADD5) {
            static constexpr std::int32_t kDelta[] = {-250, -100, -50, 50, 100, 250};
            const std::int32_t lExpect =
                std::clamp(seat.lProgress + kDelta[effect.byItem], 0, PROGRESS_FULL);
            if (effect.lProgress != lExpect)
                Fail("a progress item that changes progress otherwise");
        } else if (effect.lProgress != seat.lProgress) {
            Fail("an item effect with progress other than the erase result's");
        }
        seat.lProgress = effect.lProgress;
        if (c != kMe)
            return;
        if (m_flow != Flow::AwaitEffect || effect.byItem != m_byEffectItem) {
            Fail("an item effect on the local player before its landing report");
            return;
        }
        if (effect.byItem == ITEM_SAME_KIND || effect.byItem == ITEM_BOMB) {
            if (!m_bItemErased)
                Fail("an item erase whose effect comes before its erase result");
            ShowFor(600);
        } else if (effect.byItem == ITEM_HINT && !HasMove(seat.chess)) {
            NoMove();
        } else {
            if (effect.byItem == ITEM_FREEZE) {
                m_uFrozenUntil = win::ProgramClock::Now() + 5000;
                ++m_seen.nFreezesOnMe;
            }
            GoIdle();
        }
    }

    // --- The local player's flow ---------------------------------------------
    void ShowFor(std::uint32_t uMs) {
        m_flow = Flow::Showing;
        m_uActAt = win::ProgramClock::Now() + uMs;
    }

    void GoIdle() {
        m_flow = Flow::Idle;
        m_uActAt = win::ProgramClock::Now() + 200 + m_rng() % 1500;
    }

    void Advance() {
        if (!m_bInGame)
            return;
        const std::uint64_t uNow = win::ProgramClock::Now();
        if (m_bAuto && !m_bTimeUpSent && uNow >= m_uClockEnd) {
            TimeUp();
            return;
        }
        if (uNow < m_uActAt)
            return;
        if (m_flow == Flow::Starting) {
            GoIdle();
            return;
        }
        if (m_flow == Flow::Showing) {
            // The erase ends and the board falls: a cascade, a stuck board or input.
            BYTE mask[64] = {};
            if (m_rules.FindAllMatches(m_seats[kMe].chess.data(), mask))
                FallErase();
            else if (!HasMove(m_seats[kMe].chess))
                NoMove();
            else
                GoIdle();
            return;
        }
        if (m_flow != Flow::Idle || !m_bAuto || m_bTimeUpSent || uNow < m_uFrozenUntil)
            return;
        Act();
    }

    void Act() {
        SeatModel& me = m_seats[kMe];
        if (!m_landings.empty() && (m_eLandings == Landings::AtOnce ||
                                    (m_eLandings == Landings::Late && m_rng() % 3 == 0))) {
            ReportLanding();
            return;
        }
        const int nBag =
            static_cast<int>(std::find(me.bag.begin(), me.bag.end(), VALUE_NONE) - me.bag.begin());
        if (m_bThrows && nBag > 0 && m_rng() % 4 == 0) {
            const int nSlot = static_cast<int>(m_rng() % nBag);
            const BYTE byItem = me.bag[nSlot];
            const bool bHarms = byItem <= ITEM_SUB1 || byItem == ITEM_FREEZE;
            const WORD wDst = bHarms ? static_cast<WORD>(1 + m_rng() % 3) : kMe;
            Throw(nSlot, wDst);
            GoIdle();
            return;
        }
        CPoint a, b;
        if (PickSwap(a, b)) {
            Swap(a, b);
        } else {
            Fail("an idle board without a move");
            NoMove();
        }
    }

    CLocalGameTable& m_table;
    CGameChannel m_channel;
    std::mt19937 m_rng;
    CMatchRules m_rules;
    SeatModel m_seats[4];
    std::vector<PeerEvent> m_events;
    std::vector<std::uint64_t> m_eventTimes;
    std::vector<std::string> m_failures;
    Seen m_seen;

    Flow m_flow = Flow::Waiting;
    bool m_bInGame = false;
    bool m_bAuto = false;
    Landings m_eLandings = Landings::Late;
    bool m_bThrows = true;
    std::uint32_t m_uShowMs = 0;
    bool m_bTimeUpSent = false;
    int m_nTurn = 0;
    int m_nAwaitTurn = 0;
    std::uint64_t m_uActAt = 0;
    std::uint64_t m_uClockEnd = 0;
    std::uint64_t m_uFrozenUntil = 0;
    std::array<BYTE, 64> m_expectMask{};
    Board m_preChess{}, m_preItems{};
    bool m_bExpectCorrection = false;
    bool m_bExpectThrow = false;
    std::pair<BYTE, WORD> m_expectThrow{};
    int m_nThrowTurn = 0;
    std::vector<BYTE> m_landings;
    bool m_bDealsWithoutMove = false;
    BYTE m_byEffectItem = VALUE_NONE;
    bool m_bItemErased = false;
};

}  // namespace tabletest
