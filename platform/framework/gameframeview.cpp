#include "platform/framework/gameframeview.h"

#include <cstring>

#include "platform/win/winapi.h"

CGameFrameView::CGameFrameView(bool bDoubleBuffer, UINT uColorBits)
    : m_bDoubleBuffer(bDoubleBuffer), m_uColorBits(uColorBits) {}

CGameFrameView::~CGameFrameView() = default;

bool CGameFrameView::IsObjectValid() {
    return AfxIsValidAddress(this, sizeof(*this), TRUE);
}

void* CGameFrameView::QueryInterface(const char* pszInterface, DWORD dwQueryVer) {
    if (pszInterface == nullptr || dwQueryVer > IGameFrameView::kVersion)
        return nullptr;
    if (std::strcmp(pszInterface, "IGameFrameView") == 0) {
        return static_cast<IGameFrameView*>(this);
    }
    if (std::strcmp(pszInterface, "IUnknownEx") == 0)
        return static_cast<IUnknownEx*>(this);
    return nullptr;
}
