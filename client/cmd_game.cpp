#include "client/cmd_game.h"

#include "platform/win/debug.h"

namespace {

bool IsChair(unsigned chair) {
    return chair < GAME_PLAYERS;
}
bool IsKind(BYTE kind) {
    return kind < ANIMAL_KINDS;
}
bool IsItem(BYTE item) {
    return item < ITEM_KINDS;
}
// Accepts 0 to 9 and 253; the values 10 to 252 fail.
bool IsItemOrNone(BYTE item) {
    return item < ITEM_KINDS || item == VALUE_NONE;
}

bool AllKinds(const BYTE* byCells) {
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (!IsKind(byCells[i]))
            return false;
    }
    return true;
}

bool AllItemsOrNone(const BYTE* byCells, int count) {
    for (int i = 0; i < count; ++i) {
        if (!IsItemOrNone(byCells[i]))
            return false;
    }
    return true;
}

// Kind nibbles always; item nibbles only when the client keeps the items.
bool PackedBoardValid(const BYTE* byPacked, bool bItems) {
    // 0x93 is kind 3 with item 9, and 0xF3 is kind 3 without an item. 0x17 fails in either mode
    // because kind 7 does not exist; 0xA3 fails only with bItems, since 10 is no item kind.
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (!IsKind(byPacked[i] & 0x0F))
            return false;
        const BYTE n = byPacked[i] >> 4;
        if (bItems && n >= ITEM_KINDS && n != PACKED_NO_ITEM)
            return false;
    }
    return true;
}

bool GameStartValid(const CMD_S_GAME_START& r) {
    return AllItemsOrNone(r.byBag, BAG_SLOTS) && AllKinds(r.byChess) &&
           AllItemsOrNone(r.byItems, BOARD_CELLS);
}

bool GameEndValid(const CMD_S_GAME_END& r) {
    // lCount is signed, so a negative count has to be refused explicitly. Zero passes. Entries
    // from lCount on are not checked, so a reader must stop there.
    if (r.lCount < 0 || r.lCount > GAME_PLAYERS)
        return false;
    for (int i = 0; i < r.lCount; ++i) {
        if (!IsChair(r.Rank[i].byChairID))
            return false;
    }
    return true;
}

bool NewMapValid(const CMD_S_NEW_MAP& r, WORD wMeChair) {
    if (!IsChair(r.wChairID) || !AllKinds(r.byChess))
        return false;
    // For another chair the item layer may hold any bytes, so it must not be used then.
    return r.wChairID != wMeChair || AllItemsOrNone(r.byItems, BOARD_CELLS);
}

// True for another chair says nothing about its board, so a handler has to compare the chair
// before it unpacks.
bool ErrorErasedValid(const CMD_S_ERROR_ERASED& r, WORD wMeChair) {
    if (!IsChair(r.byChairID))
        return false;
    // Another chair's correction is ignored, board and all.
    return r.byChairID != wMeChair || PackedBoardValid(r.byPacked, true);
}

// Kind nibbles are checked for each chair, but the bag and the item nibbles only for the local
// one. byErase and lProgress pass unchecked for both.
bool EraseResultValid(const CMD_S_ERASE_RESULT& r, WORD wMeChair) {
    if (!IsChair(r.byChairID))
        return false;
    const bool bMine = r.byChairID == wMeChair;
    if (bMine && !AllItemsOrNone(r.byBag, BAG_SLOTS))
        return false;
    return PackedBoardValid(r.byPacked, bMine);
}

bool FieldsValid(WORD wSubCmdID, const void* pData, WORD wMeChair) {
    switch (wSubCmdID) {
        case SUB_S_GAME_START:
            return GameStartValid(ReadRecord<CMD_S_GAME_START>(pData));
        case SUB_S_USER_OUT:
            return IsChair(ReadRecord<CMD_S_USER_OUT>(pData).wChairID);
        case SUB_S_GAME_END:
            return GameEndValid(ReadRecord<CMD_S_GAME_END>(pData));
        case SUB_S_NEW_MAP:
            return NewMapValid(ReadRecord<CMD_S_NEW_MAP>(pData), wMeChair);
        case SUB_S_ERROR_ERASED:
            return ErrorErasedValid(ReadRecord<CMD_S_ERROR_ERASED>(pData), wMeChair);
        case SUB_S_ERASE_RESULT:
            return EraseResultValid(ReadRecord<CMD_S_ERASE_RESULT>(pData), wMeChair);
        case SUB_S_USE_ITEM: {
            const auto r = ReadRecord<CMD_S_USE_ITEM>(pData);
            return IsItem(r.byItem) && IsChair(r.bySrcChair) && IsChair(r.byDstChair);
        }
        case SUB_S_ITEM_EFFECT: {
            const auto r = ReadRecord<CMD_S_ITEM_EFFECT>(pData);
            return IsChair(r.byChairID) && IsItem(r.byItem);
        }
        default:
            return false;
    }
}

}  // namespace

bool CheckServerRecordSize(WORD wSubCmdID, WORD wDataSize) {
    size_t size = 0;
    switch (wSubCmdID) {
        case SUB_S_GAME_START:
            // The only record whose wrong size is not asserted.
            return wDataSize == sizeof(CMD_S_GAME_START);
        case SUB_S_USER_OUT:
            size = sizeof(CMD_S_USER_OUT);
            break;
        case SUB_S_GAME_END:
            size = sizeof(CMD_S_GAME_END);
            break;
        case SUB_S_NEW_MAP:
            size = sizeof(CMD_S_NEW_MAP);
            break;
        case SUB_S_ERROR_ERASED:
            size = sizeof(CMD_S_ERROR_ERASED);
            break;
        case SUB_S_ERASE_RESULT:
            size = sizeof(CMD_S_ERASE_RESULT);
            break;
        case SUB_S_USE_ITEM:
            size = sizeof(CMD_S_USE_ITEM);
            break;
        case SUB_S_ITEM_EFFECT:
            size = sizeof(CMD_S_ITEM_EFFECT);
            break;
        default:
            // The negated string literal is always false, so the assertion fires and shows the
            // text.
            ASSERT(!"unknown server sub-command");
            return false;
    }
    // The comparison is repeated in the return, so the result does not depend on the assertion.
    ASSERT(wDataSize == size);
    return wDataSize == size;
}

bool CheckSceneRecordSize(BYTE cbGameStatus, WORD wDataSize) {
    size_t size = 0;
    switch (cbGameStatus) {
        case GAME_STATUS_WAIT:
            size = sizeof(CMD_S_SCENE_WAIT);
            break;
        case GAME_STATUS_PLAY:
            size = sizeof(CMD_S_SCENE_PLAY);
            break;
        default:
            return false;
    }
    ASSERT(wDataSize == size);
    return wDataSize == size;
}

bool CheckServerRecordFields(WORD wSubCmdID, const void* pData, WORD wMeChair) {
    // Evaluated outside ASSERT, so the caller gets the result whether or not assertions are
    // compiled in.
    const bool bValid = FieldsValid(wSubCmdID, pData, wMeChair);
    ASSERT(bValid);
    return bValid;
}

bool CheckSceneRecordFields(BYTE cbGameStatus, const void* pData) {
    bool bValid = false;
    if (cbGameStatus == GAME_STATUS_WAIT) {
        bValid = true;  // a score only
    } else if (cbGameStatus == GAME_STATUS_PLAY) {
        const auto r = ReadRecord<CMD_S_SCENE_PLAY>(pData);
        bValid = AllItemsOrNone(r.byBag, BAG_SLOTS) && AllKinds(r.byChess);
    }
    ASSERT(bValid);
    return bValid;
}

bool CheckServerRecord(WORD wSubCmdID, const void* pData, WORD wDataSize, WORD wMeChair) {
    if (!CheckServerRecordSize(wSubCmdID, wDataSize))
        return false;
    // A size that passed is nonzero, so a null pointer here contradicts the stated length. A null
    // record of size 0 has already failed above.
    if (pData == nullptr) {
        ASSERT(pData != nullptr);
        return false;
    }
    return CheckServerRecordFields(wSubCmdID, pData, wMeChair);
}

bool CheckSceneRecord(BYTE cbGameStatus, const void* pData, WORD wDataSize) {
    if (!CheckSceneRecordSize(cbGameStatus, wDataSize))
        return false;
    if (pData == nullptr) {
        ASSERT(pData != nullptr);
        return false;
    }
    return CheckSceneRecordFields(cbGameStatus, pData);
}

// 0x93 becomes kind 3 and item 9; 0xF3 becomes kind 3 and VALUE_NONE. The assertions do not stop
// bad values from being written, so the record check has to come first. For another chair's erase
// result that check skips the item nibbles, and one of 10 to 14 would trip the assertion here.
void UnpackBoard(const BYTE byPacked[BOARD_CELLS], BYTE byChess[BOARD_CELLS],
                 BYTE byItems[BOARD_CELLS]) {
    for (int i = 0; i < BOARD_CELLS; ++i) {
        const BYTE byKind = byPacked[i] & 0x0F;
        ASSERT(byKind < ANIMAL_KINDS);
        byChess[i] = byKind;
        const BYTE n = byPacked[i] >> 4;
        if (n == PACKED_NO_ITEM) {
            byItems[i] = VALUE_NONE;
        } else {
            ASSERT(n < ITEM_KINDS);
            byItems[i] = n;
        }
    }
}

// VALUE_NONE needs its own case because 253 does not fit in four bits. Item 9 with kind 3 gives
// 144 | 3, which is 0x93. An empty kind, 253, sets the high bits itself and yields 0xFD whatever
// the item.
BYTE PackCell(BYTE byKind, BYTE byItem) {
    const unsigned high = byItem == VALUE_NONE ? 0xF0u : byItem * 16u;
    return static_cast<BYTE>(high | byKind);
}

// Reverses UnpackBoard for cells with a valid kind and an item kind or VALUE_NONE; nothing is
// checked here.
void PackBoard(const BYTE byChess[BOARD_CELLS], const BYTE byItems[BOARD_CELLS],
               BYTE byPacked[BOARD_CELLS]) {
    for (int i = 0; i < BOARD_CELLS; ++i)
        byPacked[i] = PackCell(byChess[i], byItems[i]);
}
