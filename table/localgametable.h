#pragma once
// The local game table: the server's side of one table with the local player
// and three computer players, behind the framework's game-message channel.
// It seats the players, starts a game when all four are ready, answers the
// local client's requests and plays the computer players on the program
// clock. Everything it decides is drawn from its own generator, so a seed
// and the same client messages at the same clock times replay a table
// exactly.
//
// What the table decides:
// - Progress: 12 points per erased tile, kept within 0 to 5000. Items: 0 to
//   5 change the target's progress by -5, -2, -1, +1, +2, +5 % of 5000; the
//   hint (6) changes nothing on the table; the freeze (7) stops a computer
//   player's swaps and throws for five seconds (the client freezes itself);
//   same kind (8) erases every tile of the target's most common kind (the
//   lowest kind of a tie); the bomb (9) erases a cross of five cells around a
//   random centre off the border. Item erases earn progress like any erase.
// - Items on the board: every new tile (refills, start boards, new maps)
//   carries an item with one chance in 30, any of the ten kinds alike. An
//   erase takes the first three items under it, in row order, into the bag,
//   each only while the bag has room and holds fewer than three of its kind.
//   Dealing without moves (SetDealsWithoutMove) gives every start board no
//   move and, now and then, a new board or a refill.
// - A game ends on the local player's time-up once 180 seconds have passed
//   since the start, or on the table's own clock 200 seconds after it. The
//   ranking is by progress, then by chair; the game's points by rank are 30,
//   20, 10 and 0.
// - Computer players get ready one to three seconds after they sit down and
//   after each game. In a game they act every one to three seconds, the first
//   time three seconds after the start (the boards drop in first): a swap
//   found with the client's move search from a random cell, or, when there is
//   none, a new board, sent to everyone as that chair's new map; a cascade
//   follows 0.6 s after an erase that leaves lines. With items in the bag one
//   action in three throws the first: the progress items (0 to 5) at a random
//   other player, the local one or another computer, the freeze (7) at the
//   opponent with the most progress (a random one of a tie), the others (6,
//   8, 9) at themselves. A frozen computer player sits the freeze out; its
//   cascades still run.
// - Chat: there is no other person at the table, so nothing is relayed and
//   the local player's own line is not echoed (the client shows it already).
//   Now and then (one line in kChatAnswerChance) a random computer player
//   answers with a short phrase of ours, one to three seconds later, at most
//   one answer pending at a time. Answers draw from a generator of their own,
//   so talking changes nothing of the game.
// - Flights take 0.5 s; one thrower's flights land one after another. An item
//   aimed at a computer player takes effect when it lands; one aimed at the
//   local player when the client reports its landing, which may be late.
// - Answers to the local player (chair 0): one erase result per swap, or the
//   correction with the table's board for a swap that is not of two
//   neighbours making a line; one erase result per fall-erase report while
//   the last refill left lines, none for a repeated report; one new board per
//   no-move report; a flight for a throw whose bag slot holds the item.
//   Records that claim another chair, and every request outside a game, go
//   unanswered.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/cmd_game.h"
#include "platform/framework/gamepeer.h"
#include "platform/win/types.h"
#include "table/tablerandom.h"
#include "table/tableseat.h"

class CGameChannel;

enum class ETablePhase { Waiting, Playing };

class CLocalGameTable : public IGamePeer {
public:
    static constexpr WORD kLocalChair = 0;

    static constexpr std::uint64_t kGameMs = 180000;
    static constexpr std::uint64_t kDeadlineMs = 200000;
    // A time-up this much early still counts: the client's clock ticks in
    // whole seconds.
    static constexpr std::uint64_t kTimeUpToleranceMs = 1000;
    static constexpr std::uint64_t kFirstMoveMs = 3000;
    static constexpr std::uint32_t kActMinMs = 1000;
    static constexpr std::uint32_t kActMaxMs = 3000;
    static constexpr std::uint32_t kReadyMinMs = 1000;
    static constexpr std::uint32_t kReadyMaxMs = 3000;
    static constexpr std::uint64_t kCascadeMs = 600;
    static constexpr std::uint64_t kFlightMs = 500;
    static constexpr std::uint64_t kFreezeMs = 5000;
    static constexpr std::uint32_t kThrowChance = 3;
    static constexpr std::int32_t kRankPoints[GAME_PLAYERS] = {30, 20, 10, 0};
    // Progress change of items 0 to 5.
    static constexpr std::int32_t kItemProgress[6] = {-250, -100, -50, 50, 100, 250};
    static constexpr std::uint32_t kChatAnswerChance = 2;
    static constexpr std::uint32_t kChatAnswerMinMs = 1000;
    static constexpr std::uint32_t kChatAnswerMaxMs = 3000;
    // What the computer players answer, UTF-8.
    static constexpr const char* kChatPhrases[] = {
        "你好！", "加油！", "看我的！", "这局我要赢", "手真快", "别急，慢慢来", "哈哈",
    };

    // Reasons of a correction (only the client's log shows them).
    static constexpr BYTE kReasonNotNeighbours = 1;
    static constexpr BYTE kReasonNoLine = 2;

    // The local player's name is UTF-8 (the login name); the table keeps it
    // in GBK, as the user records carry names.
    CLocalGameTable(std::uint64_t uSeed, std::string_view strLocalName);

    // IGamePeer
    void OnAttach(CGameChannel& channel) override;
    void OnDetach() override;
    void OnClientMessage(WORD wSubCmdID, const void* pData, WORD wDataSize) override;
    void OnClientReady() override;
    void OnClientChat(const std::string& strText) override;
    void OnFrame() override;

    // Read-only state, for tests.
    ETablePhase GetPhase() const { return m_ePhase; }
    const CTableSeat& GetSeat(WORD wChair) const { return m_Seats[wChair]; }
    std::uint64_t GetGameStart() const { return m_uGameStart; }
    int GetGamesPlayed() const { return m_nGamesPlayed; }
    // Flights aimed at the local player whose landing is not reported yet.
    int GetAwaitedLandings() const;

    // Boards without a move, as a server may deal them: every start board,
    // and now and then a new board or a refill (CTableSeat). Off by default.
    void SetDealsWithoutMove(bool bOn);

private:
    struct tagFlight {
        BYTE byItem;
        WORD wSrc;
        WORD wDst;
        std::uint64_t uLandAt;  // a computer target's; the local player reports
    };

    struct tagChatAnswer {
        WORD wChair;
        std::size_t nPhrase;
        std::uint64_t uAt;
    };

    template <typename Record>
    void Post(WORD wSubCmdID, const Record& record);
    void PostUser(const CTableSeat& seat);

    // Runs what fell due up to uNow, earliest first, each at its own time.
    void RunDue(std::uint64_t uNow);
    bool RunEarliestDue(std::uint64_t uNow);

    void SetReady(CTableSeat& seat);
    void StartGameIfReady(std::uint64_t uNow);
    void EndGame(std::uint64_t uNow);
    void AbandonGame();

    // The local player's requests.
    void OnSwap(const CMD_C_SWAP& swap);
    void OnFallErase();
    void OnNoMove();
    void OnUseItem(const CMD_C_USE_ITEM& use, std::uint64_t uNow);

    void Throw(BYTE byItem, WORD wSrc, WORD wDst, std::uint64_t uNow);
    void TakeEffect(WORD wChair, BYTE byItem, std::uint64_t uNow);
    void ComputerAct(CTableSeat& seat, std::uint64_t uNow);
    WORD PickTarget(const CTableSeat& seat, BYTE byItem);
    std::uint64_t NextAct(std::uint64_t uNow);

    CTableRandom m_Random;
    CTableRandom m_ChatRandom;
    std::optional<tagChatAnswer> m_ChatAnswer;
    CTableSeat m_Seats[GAME_PLAYERS];
    CGameChannel* m_pChannel = nullptr;
    ETablePhase m_ePhase = ETablePhase::Waiting;
    std::uint64_t m_uGameStart = 0;
    int m_nGamesPlayed = 0;
    std::vector<tagFlight> m_Flights;
    // When each thrower's last flight lands.
    std::uint64_t m_uLaneFree[GAME_PLAYERS] = {};
    bool m_bDealsWithoutMove = false;
};
