#pragma once
// Constants shared by the game client and the records it exchanges with the
// game server.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/win/point.h"
#include "platform/win/types.h"

// "None" in boards, item layers, bags, selections, tips and animation steps.
constexpr BYTE VALUE_NONE = 253;
// A chair field that holds no chair yet.
constexpr WORD CHAIR_NONE = 0xFFFF;
constexpr WORD GAME_PLAYERS = 4;
// The local player's view chair.
constexpr WORD MY_VIEW_CHAIR = 2;

// Item kinds.
constexpr BYTE ITEM_SUB5 = 0;
constexpr BYTE ITEM_SUB2 = 1;
constexpr BYTE ITEM_SUB1 = 2;
constexpr BYTE ITEM_ADD1 = 3;
constexpr BYTE ITEM_ADD2 = 4;
constexpr BYTE ITEM_ADD5 = 5;
constexpr BYTE ITEM_HINT = 6;
constexpr BYTE ITEM_FREEZE = 7;
constexpr BYTE ITEM_SAME_KIND = 8;
constexpr BYTE ITEM_BOMB = 9;
constexpr BYTE ITEM_KINDS = 10;

// Board geometry and kinds.
constexpr int BOARD_COLS = 8;
constexpr int BOARD_ROWS = 8;
constexpr int BOARD_CELLS = 64;
constexpr BYTE ANIMAL_KINDS = 7;
constexpr int BAG_SLOTS = 10;

// Progress track end, in points.
constexpr int PROGRESS_FULL = 5000;
// Frame of a flying item that has landed.
constexpr BYTE FLY_LAST_FRAME = 30;

// One flying item. A record with a real bag slot is the local player's own
// throw, reported at frame 0; the records that fly come from the server's
// item notice, with bag slot VALUE_NONE and frame 1.
struct Flash_Fly {
    BYTE byItem;
    BYTE byBagSlot;   // 0..9, or VALUE_NONE
    BYTE byFrame;     // 0 not yet reported, 1..29 in flight, FLY_LAST_FRAME landed
    BYTE byFromView;  // view chair of the thrower
    BYTE byToView;    // view chair of the target
};
static_assert(sizeof(Flash_Fly) == 5 && offsetof(Flash_Fly, byFrame) == 2 &&
              offsetof(Flash_Fly, byToView) == 4);

// Timers. Game timers of the framework, in whole seconds:
constexpr UINT TIMER_READY = 200;
constexpr UINT TIMER_GAME_TIME = 201;
constexpr UINT TIMER_BOARD_DROP = 203;
// The dialog's 100 ms window timer.
constexpr UINT TIMER_UPDATE = 204;
// The play view's five-second freeze timers: TIMER_FREEZE + view chair.
constexpr UINT TIMER_FREEZE = 121;
constexpr UINT FREEZE_MILLISECONDS = 5000;

// ---------------------------------------------------------------------------
// Game protocol records. Little-endian, natural alignment: the gaps that
// alignment leaves are the protocol's reserved bytes, never read and never set.
// ---------------------------------------------------------------------------
// Server to client sub-commands.
constexpr WORD SUB_S_GAME_START = 101;
constexpr WORD SUB_S_USER_OUT = 102;
constexpr WORD SUB_S_GAME_END = 103;
constexpr WORD SUB_S_NEW_MAP = 104;
constexpr WORD SUB_S_ERROR_ERASED = 105;
constexpr WORD SUB_S_ERASE_RESULT = 106;
constexpr WORD SUB_S_USE_ITEM = 107;
constexpr WORD SUB_S_ITEM_EFFECT = 108;

// Client to server sub-commands.
constexpr WORD SUB_C_TIME_UP = 201;  // no record
constexpr WORD SUB_C_SWAP = 202;
constexpr WORD SUB_C_FALL_ERASE = 203;
constexpr WORD SUB_C_NO_MOVE = 204;  // no record
constexpr WORD SUB_C_USE_ITEM = 205;

// Table states of a scene message.
constexpr BYTE GAME_STATUS_WAIT = 0;
constexpr BYTE GAME_STATUS_PLAY = 100;

// Item nibble of a packed cell that holds no item.
constexpr BYTE PACKED_NO_ITEM = 15;

// A game begins.
struct CMD_S_GAME_START {
    std::int32_t lScore[GAME_PLAYERS];  // by chair
    BYTE byBag[BAG_SLOTS];              // the local player's bag
    BYTE byChess[BOARD_CELLS];          // the start board of every present player
    BYTE byItems[BOARD_CELLS];          // item layer of the local board
    // 2 reserved
};

// A chair leaves the running game.
struct CMD_S_USER_OUT {
    WORD wChairID;
};

struct tagRankInfo {
    BYTE byChairID;
    // 3 reserved
    std::int32_t lGameScore;  // points of this game
};

// The ranking at the end of a game, entry 0 the winner.
struct CMD_S_GAME_END {
    tagRankInfo Rank[GAME_PLAYERS];
    std::int32_t lCount;  // valid entries of Rank
};

// A whole new board for one chair, the answer to SUB_C_NO_MOVE.
struct CMD_S_NEW_MAP {
    WORD wChairID;
    BYTE byChess[BOARD_CELLS];
    BYTE byItems[BOARD_CELLS];
};

// The server rejected the local erase; its board wins.
struct CMD_S_ERROR_ERASED {
    BYTE byChairID;
    BYTE byReason;  // only logged
    // 2 reserved
    CPoint ptSource;  // only logged
    CPoint ptTarget;  // only logged
    BYTE byPacked[BOARD_CELLS];
};

// One player's erase result.
struct CMD_S_ERASE_RESULT {
    BYTE byChairID;
    // 3 reserved
    std::int32_t lProgress;
    BYTE byBag[BAG_SLOTS];  // kept for the local chair only
    BYTE byErase[BOARD_CELLS];
    BYTE byPacked[BOARD_CELLS];  // board after erase and refill
    // 2 reserved
};

// An item starts flying.
struct CMD_S_USE_ITEM {
    BYTE byItem;
    BYTE bySrcChair;
    BYTE byDstChair;
};

// An item took effect on a chair.
struct CMD_S_ITEM_EFFECT {
    BYTE byChairID;
    BYTE byItem;
    // 2 reserved
    std::int32_t lProgress;
};

// Scene of a free table.
struct CMD_S_SCENE_WAIT {
    std::int32_t lScore;  // the local player's score
};

// Scene of a table with a running game.
struct CMD_S_SCENE_PLAY {
    DWORD dwTimeLeft;  // seconds on the game clock
    std::int32_t lScore;
    BYTE byInGame[GAME_PLAYERS];  // nonzero while that chair plays
    BYTE byBag[BAG_SLOTS];        // the local player's bag
    BYTE byChess[BOARD_CELLS];
    // 2 reserved
};

// A swap that makes a line.
struct CMD_C_SWAP {
    CMD_C_SWAP() : ptFirst(0, 0), ptSecond(0, 0) {}

    BYTE byChairID;
    // 3 reserved, left unset
    CPoint ptFirst;
    CPoint ptSecond;
};

// The refilled board holds lines.
struct CMD_C_FALL_ERASE {
    BYTE byChairID;
};

// An own throw, or a flight that landed on the local player.
struct CMD_C_USE_ITEM {
    BYTE byItem;
    BYTE byBagSlot;  // VALUE_NONE for a landing
    BYTE bySrcChair;
    BYTE byDstChair;
};

static_assert(sizeof(CPoint) == 8 && alignof(CPoint) == 4);
static_assert(sizeof(CMD_S_GAME_START) == 156);
static_assert(offsetof(CMD_S_GAME_START, byBag) == 16 &&
              offsetof(CMD_S_GAME_START, byChess) == 26 &&
              offsetof(CMD_S_GAME_START, byItems) == 90);
static_assert(sizeof(CMD_S_USER_OUT) == 2);
static_assert(sizeof(tagRankInfo) == 8 && offsetof(tagRankInfo, lGameScore) == 4);
static_assert(sizeof(CMD_S_GAME_END) == 36 && offsetof(CMD_S_GAME_END, lCount) == 32);
static_assert(sizeof(CMD_S_NEW_MAP) == 130 && offsetof(CMD_S_NEW_MAP, byChess) == 2 &&
              offsetof(CMD_S_NEW_MAP, byItems) == 66);
static_assert(sizeof(CMD_S_ERROR_ERASED) == 84 && offsetof(CMD_S_ERROR_ERASED, byReason) == 1 &&
              offsetof(CMD_S_ERROR_ERASED, ptSource) == 4 &&
              offsetof(CMD_S_ERROR_ERASED, ptTarget) == 12 &&
              offsetof(CMD_S_ERROR_ERASED, byPacked) == 20);
static_assert(sizeof(CMD_S_ERASE_RESULT) == 148 && offsetof(CMD_S_ERASE_RESULT, lProgress) == 4 &&
              offsetof(CMD_S_ERASE_RESULT, byBag) == 8 &&
              offsetof(CMD_S_ERASE_RESULT, byErase) == 18 &&
              offsetof(CMD_S_ERASE_RESULT, byPacked) == 82);
static_assert(sizeof(CMD_S_USE_ITEM) == 3);
static_assert(sizeof(CMD_S_ITEM_EFFECT) == 8 && offsetof(CMD_S_ITEM_EFFECT, lProgress) == 4);
static_assert(sizeof(CMD_S_SCENE_WAIT) == 4);
static_assert(sizeof(CMD_S_SCENE_PLAY) == 88 && offsetof(CMD_S_SCENE_PLAY, byInGame) == 8 &&
              offsetof(CMD_S_SCENE_PLAY, byBag) == 12 && offsetof(CMD_S_SCENE_PLAY, byChess) == 22);
static_assert(sizeof(CMD_C_SWAP) == 20 && offsetof(CMD_C_SWAP, ptFirst) == 4 &&
              offsetof(CMD_C_SWAP, ptSecond) == 12);
static_assert(sizeof(CMD_C_FALL_ERASE) == 1);
static_assert(sizeof(CMD_C_USE_ITEM) == 4);
static_assert(std::is_trivially_copyable_v<CMD_S_ERROR_ERASED> &&
              std::is_trivially_copyable_v<CMD_C_SWAP>);

// Copies a record out of a message buffer, which need not be aligned; the
// buffer holds at least sizeof(Record) bytes.
template <typename Record>
Record ReadRecord(const void* pData) {
    static_assert(std::is_trivially_copyable_v<Record>);
    Record record;
    std::memcpy(static_cast<void*>(&record), pData, sizeof(Record));
    return record;
}

// ---------------------------------------------------------------------------
// Checks on receipt. A handler calls CheckServerRecord or CheckSceneRecord
// before it reads any field, and returns false, changing nothing, when the
// check fails.
// ---------------------------------------------------------------------------

// The exact size of a sub-command or scene. A wrong size, an unknown
// sub-command or an unknown state fails; a debug assertion fires for a wrong
// size of 102 to 108 and of both scenes and for an unknown sub-command, not
// for the game start and not for an unknown state.
bool CheckServerRecordSize(WORD wSubCmdID, WORD wDataSize);
bool CheckSceneRecordSize(BYTE cbGameStatus, WORD wDataSize);

// The fields the client uses as table indexes, of a record whose size passed:
// chairs, rank count, board kinds and kind nibbles, item kinds; bags, item
// layers and item nibbles only where the client keeps them (the game start,
// the playing scene and records for wMeChair). wMeChair is the chair the
// handler compares the record's chair with. A failure fires one assertion.
bool CheckServerRecordFields(WORD wSubCmdID, const void* pData, WORD wMeChair);
bool CheckSceneRecordFields(BYTE cbGameStatus, const void* pData);

// Size, then fields; null data with a nonzero size fails.
bool CheckServerRecord(WORD wSubCmdID, const void* pData, WORD wDataSize, WORD wMeChair);
bool CheckSceneRecord(BYTE cbGameStatus, const void* pData, WORD wDataSize);

// ---------------------------------------------------------------------------
// Packed boards: item << 4 | kind per cell, PACKED_NO_ITEM in the high four
// bits for no item.
// ---------------------------------------------------------------------------

// Unpacks cell by cell; asserts kind < 7 and item nibble < 10 unless 15.
void UnpackBoard(const BYTE byPacked[BOARD_CELLS], BYTE byChess[BOARD_CELLS],
                 BYTE byItems[BOARD_CELLS]);
// One cell the other way, as the log writes it: 0xF0 for VALUE_NONE, else
// item × 16, OR the kind byte as it stands.
BYTE PackCell(BYTE byKind, BYTE byItem);
void PackBoard(const BYTE byChess[BOARD_CELLS], const BYTE byItems[BOARD_CELLS],
               BYTE byPacked[BOARD_CELLS]);

// Command ids of the table's buttons.
constexpr int BTN_START = 100;       // Start, and the score panel's continue
constexpr int BTN_CLOSE = 101;       // the score panel's exit
constexpr int BTN_ITEM_FIRST = 110;  // item buttons: BTN_ITEM_FIRST + item kind
