#include "table/tablebag.h"

#include <cstring>

void CTableBag::Clear() {
    std::memset(m_bySlots, VALUE_NONE, sizeof(m_bySlots));
}

int CTableBag::GetCount() const {
    int n = 0;
    while (n < BAG_SLOTS && m_bySlots[n] != VALUE_NONE)
        ++n;
    return n;
}

int CTableBag::CountOf(BYTE byItem) const {
    int n = 0;
    for (BYTE b : m_bySlots) {
        if (b == byItem)
            ++n;
    }
    return n;
}

bool CTableBag::Append(BYTE byItem) {
    const int nCount = GetCount();
    if (byItem >= ITEM_KINDS || nCount == BAG_SLOTS || CountOf(byItem) >= kMaxOfKind)
        return false;
    m_bySlots[nCount] = byItem;
    return true;
}

bool CTableBag::TakeAt(BYTE bySlot, BYTE byItem) {
    if (bySlot >= BAG_SLOTS || byItem >= ITEM_KINDS || m_bySlots[bySlot] != byItem)
        return false;
    std::memmove(m_bySlots + bySlot, m_bySlots + bySlot + 1, BAG_SLOTS - 1 - bySlot);
    m_bySlots[BAG_SLOTS - 1] = VALUE_NONE;
    return true;
}
