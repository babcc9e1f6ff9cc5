/*
 * Sets up the play view as a fixed window, registers it as the newest instance and as the command
 * target, and supplies do-nothing hooks for the game's view to override. Broadcast text is stored
 * by AddBroadcastInfo and turned to GBK only when draw paints it over the window. Questions about
 * users and timers go to the dialog held in m_pFrameDlg, which is null until the dialog sets it,
 * so they answer null or 0 before then.
 */
#include "platform/framework/orxgameframeview.h"

#include <string>

#include "gui/src/graphics.h"
#include "gui/src/keyevent.h"
#include "platform/framework/gameframedlg.h"
#include "platform/framework/orxfaceimages.h"
#include "platform/framework/orxfocushandler.h"
#include "platform/framework/orxhgefont.h"
#include "platform/win/gbk.h"
#include "platform/win/winapi.h"

namespace {

CORXGameFrameView* g_pInstance = nullptr;

// Wide text to UTF-8, invalid code points as U+FFFD.
std::string WideToUtf8(const std::wstring& text) {
    std::string out;
    for (wchar_t wc : text) {
        auto cp = static_cast<std::uint32_t>(wc);
        // Surrogate values and anything past 0x10FFFF have no UTF-8 form; a negative wchar_t also
        // lands here, since the cast makes it huge.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = 0xFFFD;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: 0x5B8B splits into 0x5, 0x2E and 0x0B and becomes
            // E5 AE 8B.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace

CORXGameFrameView::CORXGameFrameView() {
    setDimension(gui::Rectangle(0, 0, kWidth, kHeight));
    setFrameSize(0);
    setMovable(false);
    setFocusable(false);
    setFocusHandler(&GetFrameFocusHandler());
    SetCommandTarget(this);
    g_pInstance = this;
}

CORXGameFrameView::~CORXGameFrameView() {
    // A newer view may have taken either place already and must keep it when an older one goes.
    if (g_pInstance == this)
        g_pInstance = nullptr;
    if (GetCommandTarget() == this)
        SetCommandTarget(nullptr);
}

CORXGameFrameView* CORXGameFrameView::GetInstance() {
    return g_pInstance;
}

void CORXGameFrameView::draw(gui::Graphics* pGraphics) {
    ORXHgeWindow::draw(pGraphics);
    const size_t nLines = m_BroadcastLines.size();
    const size_t nShown = nLines < kBroadcastShown ? nLines : kBroadcastShown;
    if (nShown == 0)
        return;
    ORXHgeFont* pFont = GetBroadcastFont();
    for (size_t i = 0; i < nShown; ++i) {
        const BroadcastLine& line = m_BroadcastLines[nLines - nShown + i];
        const int y = kBroadcastBottom - static_cast<int>(nShown - i) * kBroadcastLineHeight;
        pFont->SetColor(line.color, -1);
        CString strText(win::Utf8ToGbk(WideToUtf8(line.strText.str())));
        pFont->drawString(pGraphics, strText, kBroadcastX, y, 0);
    }
}

void CORXGameFrameView::logic() {
    ORXHgeWindow::logic();
}

ORXHgeFont* CORXGameFrameView::GetBroadcastFont() {
    static ORXHgeFont font(win::GbkText("宋体").GetString(), 12, 0, 0, 0);
    return &font;
}

void CORXGameFrameView::OnKeyPressEvent(gui::KeyEvent& keyEvent) {
    OnKeyDown(keyEvent.getType());
}

void CORXGameFrameView::OnKeyReleaseEvent(gui::KeyEvent& keyEvent) {
    OnKeyUp(keyEvent.getType());
}

void CORXGameFrameView::mouseExited(gui::MouseEvent&) {}
void CORXGameFrameView::mousePressed(gui::MouseEvent&) {}
void CORXGameFrameView::mouseReleased(gui::MouseEvent&) {}
void CORXGameFrameView::mouseClicked(gui::MouseEvent&) {}
void CORXGameFrameView::mouseMoved(gui::MouseEvent&) {}
void CORXGameFrameView::mouseDragged(gui::MouseEvent&) {}

const tagUserData* CORXGameFrameView::GetUserInfo(WORD wViewChairID) const {
    if (m_pFrameDlg == nullptr)
        return nullptr;
    // SwitchViewChairID turns a real chair into a view chair; the way back is found by trying each
    // real chair.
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
    // Dropping the oldest first keeps the count at 64 or below; the lines stay in order of
    // arrival, which draw relies on.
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
    // The pointer comes from the IGameFrameView part, which need not start where the view does, so
    // a caller must cast the void pointer back to the interface it named, not to the view class.
    return QueryFrameView(pszInterface, dwQueryVer);
}
