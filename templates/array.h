#pragma once
// Growable array of plain records: a contiguous buffer with a count, bounds
// checked access, appending, removal of a run and automatic growth.
//
// Elements are moved and cleared as raw bytes, so TYPE must be trivially
// copyable. ARG_TYPE is the type an element is passed in (usually a const
// reference).
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

#include "platform/win/cobject.h"
#include "platform/win/debug.h"
#include "platform/win/exceptions.h"

template <class TYPE, class ARG_TYPE>
class CArrayTemplate : public CObject {
    static_assert(std::is_trivially_copyable_v<TYPE>, "elements are copied as raw bytes");

public:
    CArrayTemplate() = default;
    ~CArrayTemplate() override;

    bool IsEmpty() const;
    int GetCount() const;

    // Appends the element; returns its index (the old count).
    int Add(ARG_TYPE element);
    // Removes nCount elements from nIndex on, moving the tail down.
    void RemoveAt(int nIndex, int nCount);
    TYPE& ElementAt(int nIndex);
    TYPE& operator[](int nIndex) { return ElementAt(nIndex); }
    // Stores the element at nIndex; nIndex == count appends one element.
    // An index above the count is refused like a negative one: the array
    // grows by one element only, so such a write would land past its end.
    void SetAtGrow(int nIndex, ARG_TYPE element);
    // Sets the number of elements in use; new elements keep the buffer's
    // bytes, dropped ones are cleared to zero.
    void SetSize(int nNewCount);
    // Count to 0, keeping the buffer.
    void RemoveAll();
    // Makes the buffer hold at least nNeeded elements.
    void AllocMemory(int nNeeded);

    void AssertValid() const override;

protected:
    TYPE* m_pData = nullptr;
    int m_nCapacity = 0;
    int m_nGrowStep = 0;  // 0: grow by an eighth of the count, 4 to 1024
    int m_nCount = 0;

private:
    [[noreturn]] static void Fail() { AfxThrowInvalidArgException(); }
    static void ClearBytes(TYPE* p, int n) {
        if (n > 0) {
            std::memset(static_cast<void*>(p), 0, sizeof(TYPE) * static_cast<std::size_t>(n));
        }
    }
};

template <class TYPE, class ARG_TYPE>
CArrayTemplate<TYPE, ARG_TYPE>::~CArrayTemplate() {
    if (m_pData != nullptr) {
        ::operator delete(static_cast<void*>(m_pData));
        m_pData = nullptr;
    }
}

template <class TYPE, class ARG_TYPE>
void CArrayTemplate<TYPE, ARG_TYPE>::AssertValid() const {
    CObject::AssertValid();
    ASSERT(m_nCount >= 0 && m_nCount <= m_nCapacity);
    ASSERT(m_nGrowStep >= 0);
    ASSERT((m_pData == nullptr) == (m_nCapacity == 0));
}

template <class TYPE, class ARG_TYPE>
bool CArrayTemplate<TYPE, ARG_TYPE>::IsEmpty() const {
    AssertValid();
    return m_nCount == 0;
}

template <class TYPE, class ARG_TYPE>
int CArrayTemplate<TYPE, ARG_TYPE>::GetCount() const {
    AssertValid();
    return m_nCount;
}

template <class TYPE, class ARG_TYPE>
int CArrayTemplate<TYPE, ARG_TYPE>::Add(ARG_TYPE element) {
    const int nIndex = m_nCount;
    SetAtGrow(nIndex, element);
    return nIndex;
}

template <class TYPE, class ARG_TYPE>
void CArrayTemplate<TYPE, ARG_TYPE>::RemoveAt(int nIndex, int nCount) {
    AssertValid();
    // Written so that index + count cannot overflow.
    const bool bValid =
        nIndex >= 0 && nCount >= 0 && nIndex <= m_nCount && nCount <= m_nCount - nIndex;
    ASSERT(bValid);
    if (!bValid) {
        Fail();
    }
    const int nTail = m_nCount - (nIndex + nCount);
    if (nTail > 0 && nCount > 0) {
        std::memmove(static_cast<void*>(m_pData + nIndex), m_pData + nIndex + nCount,
                     sizeof(TYPE) * static_cast<std::size_t>(nTail));
    }
    m_nCount -= nCount;
}

template <class TYPE, class ARG_TYPE>
TYPE& CArrayTemplate<TYPE, ARG_TYPE>::ElementAt(int nIndex) {
    const bool bValid = nIndex >= 0 && nIndex < m_nCount;
    ASSERT(bValid);
    if (!bValid) {
        Fail();
    }
    return m_pData[nIndex];
}

template <class TYPE, class ARG_TYPE>
void CArrayTemplate<TYPE, ARG_TYPE>::SetAtGrow(int nIndex, ARG_TYPE element) {
    AssertValid();
    const bool bValid = nIndex >= 0 && nIndex <= m_nCount;
    ASSERT(bValid);
    if (!bValid) {
        Fail();
    }
    if (nIndex == m_nCount) {
        // Copy first: the element may live in the buffer that growth replaces.
        TYPE copy = element;
        SetSize(m_nCount + 1);
        m_pData[nIndex] = copy;
        return;
    }
    m_pData[nIndex] = element;
}

template <class TYPE, class ARG_TYPE>
void CArrayTemplate<TYPE, ARG_TYPE>::SetSize(int nNewCount) {
    AssertValid();
    ASSERT(nNewCount >= 0);
    if (nNewCount < 0) {
        Fail();
    }
    AllocMemory(nNewCount);
    if (nNewCount > m_nCount) {
        for (int i = m_nCount; i < nNewCount; ++i) {
            ::new (static_cast<void*>(m_pData + i)) TYPE;
        }
    } else if (nNewCount < m_nCount) {
        ClearBytes(m_pData + nNewCount, m_nCount - nNewCount);
    }
    m_nCount = nNewCount;
}

template <class TYPE, class ARG_TYPE>
void CArrayTemplate<TYPE, ARG_TYPE>::RemoveAll() {
    AssertValid();
    if (m_nCount > 0) {
        ClearBytes(m_pData, m_nCount);
    }
    m_nCount = 0;
}

template <class TYPE, class ARG_TYPE>
void CArrayTemplate<TYPE, ARG_TYPE>::AllocMemory(int nNeeded) {
    AssertValid();
    ASSERT(nNeeded >= 0);
    if (nNeeded <= m_nCapacity) {
        return;
    }
    int nGrow = m_nGrowStep;
    if (nGrow == 0) {
        nGrow = m_nCount / 8;
        if (nGrow < 4) {
            nGrow = 4;
        } else if (nGrow > 1024) {
            nGrow = 1024;
        }
    }
    // Past the largest int the buffer cannot be described; treat it like a
    // failed allocation.
    if (nNeeded > std::numeric_limits<int>::max() - nGrow) {
        throw std::bad_alloc();
    }
    const int nNewCapacity = nNeeded + nGrow;
    TYPE* pNew =
        static_cast<TYPE*>(::operator new(sizeof(TYPE) * static_cast<std::size_t>(nNewCapacity)));
    if (m_nCount > 0) {
        std::memcpy(static_cast<void*>(pNew), m_pData,
                    sizeof(TYPE) * static_cast<std::size_t>(m_nCount));
    }
    ClearBytes(pNew + m_nCount, nNewCapacity - m_nCount);
    if (m_pData != nullptr) {
        ::operator delete(static_cast<void*>(m_pData));
    }
    m_pData = pNew;
    m_nCapacity = nNewCapacity;
}
