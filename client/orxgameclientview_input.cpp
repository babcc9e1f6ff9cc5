#include <cmath>
#include <cstdlib>

#include "client/orxgameclientview.h"
#include "client/windowmessages.h"
#include "gui/src/keyevent.h"
#include "gui/src/mouseevent.h"
#include "platform/framework/gameframeapp.h"
#include "platform/framework/gameframedlg.h"
#include "platform/framework/globalunits.h"
#include "platform/framework/orxhgebutton.h"

namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

// The framework's dialog, when the application is the framework's.
bool IsGameSoundOn() {
    CGameFrameApp* pApp = CGameFrameApp::GetInstance();
    CGameFrameDlg* pDlg = pApp != nullptr ? pApp->GetGameFrameDlg() : nullptr;
    return pDlg != nullptr && pDlg->IsEnableGameSound();
}

bool InRect(float x, float y, LONG left, LONG top, LONG right, LONG bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
}

}  // namespace

// --- Commands ---

void CORXGameClientView::OnCommand(int nCommandID) {
    if (nCommandID == BTN_START) {
        if (IsGameSoundOn())
            CGlobalUnits::PlayHgeSound("Kivora/Sounds/ready.mp3", false, 100, false);
        m_btStart->setVisible(false);
        SendToMainWnd(WM_START_GAME, 0, 0);
        return;
    }
    if (nCommandID == BTN_CLOSE) {
        SendToMainWnd(WM_CLOSE, 0, 0);
        return;
    }
    if (nCommandID >= BTN_ITEM_FIRST && nCommandID < BTN_ITEM_FIRST + ITEM_KINDS) {
        if (m_bySelectItem != VALUE_NONE)
            return;
        if (m_byFrozen[MY_VIEW_CHAIR] != 0) {
            CORXGameFrameView::OnCommand(nCommandID);
            return;
        }
        TakeItemIntoHand(nCommandID);
        return;
    }
    CORXGameFrameView::OnCommand(nCommandID);
}

bool CORXGameClientView::BagSlotUnderMouse(BYTE& bySlot) const {
    const int nRowOffset = m_fMouseY > static_cast<float>(m_ptBag.y + 45) ? 5 : 0;
    const float fX = m_fMouseX - static_cast<float>(m_ptBag.x) - 27.0f;
    // Past these bounds the column lies outside 0..9 (and NaN fails too);
    // inside them the cut toward zero cannot overflow.
    if (!(fX > -45.0f && fX < 450.0f))
        return false;
    const int nSlot = static_cast<int>(fX) / 45 + nRowOffset;
    if (nSlot >= BAG_SLOTS)
        return false;
    bySlot = static_cast<BYTE>(nSlot);
    return true;
}

void CORXGameClientView::TakeItemIntoHand(int nCommandID) {
    const BYTE byItem = static_cast<BYTE>(nCommandID - BTN_ITEM_FIRST);
    // The slot comes from where the mouse is, not from the button. A button
    // that kept the focus fires on Enter or Space with the mouse anywhere:
    // such a press takes nothing unless the slot holds the button's item.
    BYTE bySlot = VALUE_NONE;
    if (!BagSlotUnderMouse(bySlot) || m_byBag[bySlot] != byItem)
        return;
    m_bySelectItem = byItem;
    m_bySelectSlot = bySlot;
    RemoveBagItem(m_bySelectSlot);
    SetBagItems(m_byBag);
}

void CORXGameClientView::InitControlsHook() {}

// --- Mouse ---

void CORXGameClientView::mousePressed(gui::MouseEvent& mouseEvent) {
    CORXGameFrameView::mousePressed(mouseEvent);
    ToButtonHandler(mouseEvent, true);
}

void CORXGameClientView::mouseReleased(gui::MouseEvent& mouseEvent) {
    CORXGameFrameView::mouseReleased(mouseEvent);
    ToButtonHandler(mouseEvent, false);
}

// Only events on the view itself, not on its child widgets.
void CORXGameClientView::ToButtonHandler(gui::MouseEvent& mouseEvent, bool bDown) {
    if (mouseEvent.getSource() != this)
        return;
    const float x = static_cast<float>(mouseEvent.getX());
    const float y = static_cast<float>(mouseEvent.getY());
    if (mouseEvent.getButton() == kLeftButton) {
        if (bDown)
            OnLButtonDown(x, y);
        else
            OnLButtonUp(x, y);
    } else if (mouseEvent.getButton() == kRightButton) {
        if (bDown)
            OnRButtonDown(x, y);
        else
            OnRButtonUp(x, y);
    }
}

void CORXGameClientView::mouseExited(gui::MouseEvent& mouseEvent) {
    CORXGameFrameView::mouseExited(mouseEvent);
}

void CORXGameClientView::mouseClicked(gui::MouseEvent& mouseEvent) {
    CORXGameFrameView::mouseClicked(mouseEvent);
}

void CORXGameClientView::mouseMoved(gui::MouseEvent& mouseEvent) {
    CORXGameFrameView::mouseMoved(mouseEvent);
}

void CORXGameClientView::mouseDragged(gui::MouseEvent& mouseEvent) {
    CORXGameFrameView::mouseDragged(mouseEvent);
}

bool CORXGameClientView::OnLButtonDown(float x, float y) {
    m_bLButtonDown = true;
    if (m_byFrozen[MY_VIEW_CHAIR] != 0) {
        m_byFreezeFrame = m_byFreezeFrame == 0 ? 1 : 0;
        return false;
    }
    m_ChessBroad.OnBoardClick(x, y);
    UseItemOnTarget(x, y);
    return false;
}

bool CORXGameClientView::OnLButtonUp(float, float) {
    m_bLButtonDown = false;
    return false;
}

// Input on the own board is left off: the play flow switches it on itself
// once no swap, fall or erase runs and no result is awaited.
void CORXGameClientView::ThrowItem(BYTE byToView) {
    const Flash_Fly NewFlashFly{m_bySelectItem, m_bySelectSlot, 0, static_cast<BYTE>(GetMeViewID()),
                                byToView};
    m_FlyArray.Add(NewFlashFly);
    m_bySelectItem = VALUE_NONE;
    m_bySelectSlot = VALUE_NONE;
}

void CORXGameClientView::UseItemOnTarget(float x, float y) {
    if (m_bySelectItem >= ITEM_KINDS)
        return;
    for (WORD i = 0; i < GAME_PLAYERS; ++i) {
        const WORD c = SwitchViewIndex(i);
        if (m_byUserPresent[c] == 0)
            continue;
        const CPoint& pt = m_ptPanel[i];
        if (InRect(x, y, pt.x - 10, pt.y + 60, pt.x + 150, pt.y + 250)) {
            ThrowItem(static_cast<BYTE>(c));
            return;
        }
    }
    const CPoint& ptBoard = m_ChessBroad.m_ptBigOrigin;
    if (InRect(x, y, ptBoard.x, ptBoard.y, ptBoard.x + 480, ptBoard.y + 480))
        ThrowItem(static_cast<BYTE>(GetMeViewID()));
}

bool CORXGameClientView::OnRButtonDown(float, float) {
    if (m_bySelectItem == VALUE_NONE)
        return false;
    InsertBagItem(m_bySelectSlot, m_bySelectItem);
    SetBagItems(m_byBag);
    // Emptied even when the bag refused the item.
    m_bySelectItem = VALUE_NONE;
    m_bySelectSlot = VALUE_NONE;
    return false;
}

bool CORXGameClientView::OnRButtonUp(float, float) {
    return false;
}

bool CORXGameClientView::OnMouseMove(float x, float y) {
    if (m_bLButtonDown) {
        m_ChessBroad.OnBoardClick(x, y);
        return false;
    }
    if (m_bySelectItem != VALUE_NONE) {
        m_byTipItem = m_bySelectItem;
        return false;
    }
    const bool bInBag =
        x > m_ptBag.x + 27 && x < m_ptBag.x + 240 && y > m_ptBag.y + 13 && y < m_ptBag.y + 90;
    if (!bInBag) {
        m_byTipItem = m_byBag[0];
        return false;
    }
    for (auto& copies : m_btItem) {
        for (ORXHgeButton* pButton : copies) {
            if (!pButton->isVisible())
                continue;
            if (pButton->isMouseOn()) {
                m_byTipItem = static_cast<BYTE>(pButton->GetID() - BTN_ITEM_FIRST);
                return false;
            }
            m_byTipItem = VALUE_NONE;
        }
    }
    return false;
}

// --- Keys ---

void CORXGameClientView::OnKeyPressEvent(gui::KeyEvent& keyEvent) {
    OnKeyDown(keyEvent.getType());
}

void CORXGameClientView::OnKeyReleaseEvent(gui::KeyEvent& keyEvent) {
    OnKeyUp(keyEvent.getType());
}

bool CORXGameClientView::OnKeyDown(int) {
    return false;
}

bool CORXGameClientView::OnKeyUp(int nKey) {
    if (nKey >= '1' && nKey <= '4')
        ThrowFirstItem(nKey - '1');
    else if (nKey >= 97 && nKey <= 100)  // the numeric pad's 1 to 4
        ThrowFirstItem(nKey - 97);
    return false;
}

void CORXGameClientView::ThrowFirstItem(int nPanelIndex) {
    if (m_byFrozen[MY_VIEW_CHAIR] != 0)
        return;
    const WORD c = SwitchViewIndex(static_cast<WORD>(nPanelIndex));
    if (m_byUserPresent[c] == 0)
        return;
    if (m_bySelectItem != VALUE_NONE)
        return;
    if (m_byBag[0] == VALUE_NONE)
        return;
    const Flash_Fly NewFlashFly{m_byBag[0], 0, 0, static_cast<BYTE>(GetMeViewID()),
                                static_cast<BYTE>(c)};
    m_FlyArray.Add(NewFlashFly);
    RemoveBagItem(0);
    SetBagItems(m_byBag);
}

void CORXGameClientView::OnSinkBtnDraw(gui::Graphics*, ORXHgeButton*) {}

// --- Flight paths (nothing draws them: flights fly straight) ---

CPoint CORXGameClientView::BezierPoint(const CPoint ptControl[4], float t) {
    // p(t) = a t^3 + b t^2 + c t + p0
    auto axis = [t](float p0, float p1, float p2, float p3) {
        const float c = 3.0f * (p1 - p0);
        const float b = 3.0f * (p2 - p1) - c;
        const float a = p3 - p0 - c - b;
        return static_cast<LONG>(((a * t + b) * t + c) * t + p0);
    };
    return CPoint(axis(static_cast<float>(ptControl[0].x), static_cast<float>(ptControl[1].x),
                       static_cast<float>(ptControl[2].x), static_cast<float>(ptControl[3].x)),
                  axis(static_cast<float>(ptControl[0].y), static_cast<float>(ptControl[1].y),
                       static_cast<float>(ptControl[2].y), static_cast<float>(ptControl[3].y)));
}

void CORXGameClientView::BezierCurve(const CPoint ptControl[4], CPoint* pPoints, int nCount) {
    if (nCount <= 0)
        return;
    // One point is the start: t = 0 / 0 has no value.
    if (nCount == 1) {
        pPoints[0] = BezierPoint(ptControl, 0.0f);
        return;
    }
    for (int i = 0; i < nCount; ++i)
        pPoints[i] = BezierPoint(ptControl, static_cast<float>(i) / static_cast<float>(nCount - 1));
}

void CORXGameClientView::MakeFlyPath(WORD wPanelIndex) {
    const CPoint& ptTarget = m_ptPanel[wPanelIndex % GAME_PLAYERS];
    CPoint ptControl[4] = {CPoint(750, 210), CPoint(std::rand() % 1024, std::rand() % 768),
                           CPoint(std::rand() % 1024, std::rand() % 768),
                           CPoint(ptTarget.x + 70, ptTarget.y + 150)};
    static_cast<void>(ptControl);
}
