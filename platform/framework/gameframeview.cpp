/*
 * Keeps the two constructor settings for their getters and forwards interface queries to
 * QueryFrameView with the name and version unchanged.
 */
#include "platform/framework/gameframeview.h"

#include "platform/win/winapi.h"

CGameFrameView::CGameFrameView(bool bDoubleBuffer, UINT uColorBits)
    : m_bDoubleBuffer(bDoubleBuffer), m_uColorBits(uColorBits) {}

CGameFrameView::~CGameFrameView() = default;

bool CGameFrameView::IsObjectValid() {
    return AfxIsValidAddress(this, sizeof(*this), TRUE);
}

void* CGameFrameView::QueryInterface(const char* pszInterface, DWORD dwQueryVer) {
    return QueryFrameView(pszInterface, dwQueryVer);
}
