#pragma once
// One seat of the local table: the user's record as every client sees it,
// and during a game the seat's board, bag and progress, with the erase
// results its moves make.
#include <cstdint>
#include <string_view>

#include "client/cmd_game.h"
#include "platform/framework/taguserdata.h"
#include "platform/win/point.h"
#include "table/tablebag.h"
#include "table/tableboard.h"

class CTableRandom;

class CTableSeat {
public:
    // Progress one erased tile earns.
    static constexpr std::int32_t kProgressPerTile = 12;
    // With deals without moves: one new board in so many has no move, and
    // one refill in so many leaves none where it can.
    static constexpr std::uint32_t kNoMoveNewMapChance = 2;
    static constexpr std::uint32_t kNoMoveRefillChance = 2;

    // The level, 1 to 20, that the client derives from a score.
    static DWORD LevelOfScore(std::int32_t lScore);

    // The name is GBK; it is cut to what the record holds, never inside a
    // character.
    void Sit(WORD wChair, DWORD dwUserID, DWORD dwFaceID, std::string_view strGbkName,
             std::int32_t lScore, bool bComputer);
    const tagUserData& GetUser() const { return m_User; }
    WORD GetChair() const { return m_User.wChairID; }
    bool IsComputer() const { return m_bComputer; }
    void SetStatus(BYTE byStatus) { m_User.byUserStatus = byStatus; }
    void AddScore(std::int32_t lPoints);

    bool IsReady() const { return m_bReady; }
    void SetReady(bool bReady) { m_bReady = bReady; }

    // Every seat of a game starts from the same board, with an empty bag.
    void StartGame(const CTableBoard& start);
    void EndGame();
    bool IsInGame() const { return m_bInGame; }

    const CTableBoard& GetBoard() const { return m_Board; }
    CTableBag& GetBag() { return m_Bag; }
    const CTableBag& GetBag() const { return m_Bag; }
    std::int32_t GetProgress() const { return m_lProgress; }
    // Kept within 0 to PROGRESS_FULL; returns the new progress.
    std::int32_t AddProgress(std::int32_t lDelta);
    // The board holds lines that the next erase (a cascade) takes.
    bool IsCascadePending() const { return m_bCascadePending; }

    // A computer's next action, or when it gets ready; the end of a freeze.
    std::uint64_t GetNextAt() const { return m_uNextAt; }
    void SetNextAt(std::uint64_t uAt) { m_uNextAt = uAt; }
    std::uint64_t GetFrozenUntil() const { return m_uFrozenUntil; }
    void SetFrozenUntil(std::uint64_t uUntil) { m_uFrozenUntil = uUntil; }

    // Erase results of this seat's chair; each fills the whole record.
    // A swap of two neighbouring cells; false, the board unchanged, when it
    // makes no line through either cell.
    bool Swap(const CPoint& a, const CPoint& b, CTableRandom& random, CMD_S_ERASE_RESULT& result);
    // The runs of the board as it stands; false when there is none.
    bool Cascade(CTableRandom& random, CMD_S_ERASE_RESULT& result);
    // An erase that an item makes; the mask marks at least one cell.
    void Erase(const BYTE byMask[BOARD_CELLS], CTableRandom& random, CMD_S_ERASE_RESULT& result);
    // A fresh board and item layer, the answer to a board without moves.
    void NewMap(CTableRandom& random, CMD_S_NEW_MAP& map);
    // The board as the server's correction sends it.
    void Correction(BYTE byReason, const CPoint& ptSource, const CPoint& ptTarget,
                    CMD_S_ERROR_ERASED& correction) const;

    // For tests: the board as it stands.
    void SetBoard(const CTableBoard& board);
    // Boards without a move now and then: new boards and refills (see the
    // chances above).
    void SetDealsWithoutMove(bool bOn) { m_bDealsWithoutMove = bOn; }

private:
    tagUserData m_User;
    bool m_bComputer = false;
    bool m_bReady = false;
    bool m_bInGame = false;
    CTableBoard m_Board;
    CTableBag m_Bag;
    std::int32_t m_lProgress = 0;
    bool m_bCascadePending = false;
    std::uint64_t m_uNextAt = 0;
    std::uint64_t m_uFrozenUntil = 0;
    bool m_bDealsWithoutMove = false;
};
