#include "platform/framework/orxgameframeview.h"

#include <cstring>

#include "platform/framework/gameframedlg.h"
#include "platform/framework/orxfaceimages.h"
#include "platform/win/winapi.h"

CORXGameFrameView::CORXGameFrameView() = default;

CORXGameFrameView::~CORXGameFrameView() = default;

const tagUserData* CORXGameFrameView::GetUserInfo(WORD wViewChairID) const {
    if (m_pFrameDlg == nullptr)
        return nullptr;
    for (WORD wChair = 0; wChair < FRAME_CHAIRS; ++wChair) {
        if (m_pFrameDlg->SwitchViewChairID(wChair) == wViewChairID) {
            return m_pFrameDlg->GetUserData(wChair);
        }
    }
    return nullptr;
}

WORD CORXGameFrameView::GetUserTimer(WORD wViewChairID) const {
    return m_pFrameDlg == nullptr ? 0 : m_pFrameDlg->GetViewChairTimer(wViewChairID);
}

ORXHgeImage* CORXGameFrameView::GetFaceImg(DWORD dwFaceID) {
    return ORXFaceImages::Get(dwFaceID);
}

void CORXGameFrameView::AddBroadcastInfo(const CStringW& strText, gui::Color color) {
    if (m_BroadcastLines.size() == kBroadcastLines)
        m_BroadcastLines.erase(m_BroadcastLines.begin());
    m_BroadcastLines.push_back({strText, color});
}

void CORXGameFrameView::LayoutControls(int, int) {}
void CORXGameFrameView::EmptyHookEx(int, int, int) {}
void CORXGameFrameView::OnCommand(int) {}
void CORXGameFrameView::OnTimer(UINT) {}
bool CORXGameFrameView::OnKeyDown(int) {
    return false;
}
bool CORXGameFrameView::OnKeyUp(int) {
    return false;
}
bool CORXGameFrameView::OnLButtonDown(float, float) {
    return false;
}
bool CORXGameFrameView::OnLButtonUp(float, float) {
    return false;
}
bool CORXGameFrameView::OnRButtonDown(float, float) {
    return false;
}
bool CORXGameFrameView::OnRButtonUp(float, float) {
    return false;
}
bool CORXGameFrameView::OnMouseMove(float, float) {
    return false;
}

bool CORXGameFrameView::IsObjectValid() {
    return AfxIsValidAddress(this, sizeof(*this), TRUE);
}

void* CORXGameFrameView::QueryInterface(const char* pszInterface, DWORD dwQueryVer) {
    if (pszInterface == nullptr || dwQueryVer > IGameFrameView::kVersion)
        return nullptr;
    if (std::strcmp(pszInterface, "IGameFrameView") == 0) {
        return static_cast<IGameFrameView*>(this);
    }
    if (std::strcmp(pszInterface, "IUnknownEx") == 0)
        return static_cast<IUnknownEx*>(this);
    return nullptr;
}
