#pragma once
// A player's bag as the table keeps it: item kinds packed from slot 0, then
// VALUE_NONE; at most three of a kind, because the client shows each kind
// with three buttons.
#include "client/cmd_game.h"
#include "platform/win/types.h"

class CTableBag {
public:
    static constexpr int kMaxOfKind = 3;

    CTableBag() { Clear(); }

    void Clear();
    // Appends at the end; false, and no change, for a full bag, a fourth of
    // the kind or a value that is no item.
    bool Append(BYTE byItem);
    // Removes the item at a slot if the slot holds exactly that item; the
    // items behind it move up.
    bool TakeAt(BYTE bySlot, BYTE byItem);

    BYTE At(int nSlot) const { return m_bySlots[nSlot]; }
    const BYTE* GetSlots() const { return m_bySlots; }
    int GetCount() const;
    int CountOf(BYTE byItem) const;
    bool IsEmpty() const { return m_bySlots[0] == VALUE_NONE; }

private:
    BYTE m_bySlots[BAG_SLOTS];
};
