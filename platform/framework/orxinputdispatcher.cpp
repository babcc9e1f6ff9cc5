#include "platform/framework/orxinputdispatcher.h"

#include <SDL.h>

#include "gui/src/keyevent.h"
#include "gui/src/keylistener.h"
#include "gui/src/mouselistener.h"
#include "platform/framework/orxfocushandler.h"
#include "platform/framework/orxgameframeview.h"
#include "platform/framework/orxhgeedit.h"
#include "platform/hge/hge.h"
#include "platform/hge/hgeinputstate.h"
#include "platform/win/gbk.h"

namespace {

// Windows virtual-key codes, the numbering the engine state is polled with.
constexpr int kVkShift = 0x10;
constexpr int kVkCtrl = 0x11;
constexpr int kVkAlt = 0x12;
constexpr int kVkEnter = 0x0D;

// Mouse buttons are polled as keys too, so each needs its virtual-key code. The two numberings
// part at the middle button, which is 3 here and 0x04 there.
int ButtonKey(int nButton) {
    switch (nButton) {
        case ORXInputDispatcher::BUTTON_LEFT:
            return 0x01;
        case ORXInputDispatcher::BUTTON_RIGHT:
            return 0x02;
        case ORXInputDispatcher::BUTTON_MIDDLE:
            return 0x04;
        default:
            return 0;
    }
}

// 0 marks a button that has no number here; FeedEvent drops the event on it.
int ButtonFromSDL(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return ORXInputDispatcher::BUTTON_LEFT;
        case SDL_BUTTON_RIGHT:
            return ORXInputDispatcher::BUTTON_RIGHT;
        case SDL_BUTTON_MIDDLE:
            return ORXInputDispatcher::BUTTON_MIDDLE;
        default:
            return 0;
    }
}

void Call(gui::MouseListener* pListener, int nType, gui::MouseEvent& event) {
    switch (nType) {
        case ORXInputDispatcher::MOUSE_PRESSED:
            pListener->mousePressed(event);
            break;
        case ORXInputDispatcher::MOUSE_RELEASED:
            pListener->mouseReleased(event);
            break;
        case ORXInputDispatcher::MOUSE_CLICKED:
            pListener->mouseClicked(event);
            break;
        case ORXInputDispatcher::MOUSE_MOVED:
            pListener->mouseMoved(event);
            break;
        case ORXInputDispatcher::MOUSE_DRAGGED:
            pListener->mouseDragged(event);
            break;
        case ORXInputDispatcher::MOUSE_ENTERED:
            pListener->mouseEntered(event);
            break;
        case ORXInputDispatcher::MOUSE_EXITED:
            pListener->mouseExited(event);
            break;
        default:
            break;
    }
}

}  // namespace

ORXInputDispatcher::ORXInputDispatcher(hgeInputState* pState, ORXFocusHandler* pFocusHandler)
    : m_pState(pState), m_pFocusHandler(pFocusHandler) {}

void ORXInputDispatcher::AddRoot(gui::Widget* pRoot, bool bPassThrough) {
    if (pRoot != nullptr)
        m_Roots.push_back({pRoot, bPassThrough});
}

bool ORXInputDispatcher::Alive(gui::Widget* pWidget) const {
    return pWidget != nullptr && gui::Widget::widgetExists(pWidget);
}

gui::Widget* ORXInputDispatcher::WidgetAt(int x, int y, int* pLocalX, int* pLocalY) const {
    for (const Root& root : m_Roots) {
        gui::Widget* pWidget = root.pWidget;
        // A dead or hidden root is passed over but stays in the list until ClearRoots.
        if (!Alive(pWidget) || !pWidget->isVisible())
            continue;
        const gui::Rectangle& rc = pWidget->getDimension();
        // The far edges are outside: a root at x 100 with width 50 covers 100 to 149. The root's
        // own dimension is read as window pixels, so a root must not sit inside another widget.
        if (x < rc.x || y < rc.y || x >= rc.x + rc.width || y >= rc.y + rc.height)
            continue;
        int lx = x - rc.x;
        int ly = y - rc.y;
        // getWidgetAt answers direct children only: walk down.
        while (gui::Widget* pChild = pWidget->getWidgetAt(lx, ly)) {
            const gui::Rectangle area = pWidget->getChildrenArea();
            // A child's position counts from its parent's children area, so both offsets come off.
            // With lx 30, an area at 5 and a child at 10, the child sees 15.
            lx -= area.x + pChild->getX();
            ly -= area.y + pChild->getY();
            pWidget = pChild;
        }
        // No child was hit, so the next root gets its chance at the pointer.
        if (pWidget == root.pWidget && root.bPassThrough)
            continue;
        // The outputs are written on a hit only; on a null result the caller's values stay as they
        // were.
        if (pLocalX != nullptr)
            *pLocalX = lx;
        if (pLocalY != nullptr)
            *pLocalY = ly;
        return pWidget;
    }
    return nullptr;
}

void ORXInputDispatcher::Deliver(gui::Widget* pTarget, int nType, int nButton, int x, int y,
                                 bool bBubble) {
    if (!Alive(pTarget))
        return;
    // Without an engine state the modifiers count as up.
    const bool bShift = m_pState != nullptr && m_pState->keyHeld(kVkShift);
    const bool bCtrl = m_pState != nullptr && m_pState->keyHeld(kVkCtrl);
    const bool bAlt = m_pState != nullptr && m_pState->keyHeld(kVkAlt);
    int ax = 0;
    int ay = 0;
    pTarget->getAbsolutePosition(ax, ay);
    // The position is worked out once, against the target, and stays the same while the event
    // climbs to the parents.
    gui::MouseEvent event(pTarget, bShift, bCtrl, bAlt, false, nType, nButton, x - ax, y - ay, 1);
    for (gui::Widget* pWidget = pTarget; pWidget != nullptr; pWidget = pWidget->getParent()) {
        // A disabled widget is skipped, but a bubbling event still goes on to its parents.
        if (pWidget->isEnabled()) {
            // A handler may remove listeners: walk a copy.
            const std::list<gui::MouseListener*> listeners = pWidget->getMouseListeners();
            for (gui::MouseListener* pListener : listeners) {
                Call(pListener, nType, event);
                // The handler may have destroyed the widget; going on to getParent would then read
                // freed memory.
                if (!Alive(pWidget))
                    return;
            }
        }
        // Consumption is looked at once per widget, so the other listeners of the same widget
        // still hear a consumed event.
        if (!bBubble || event.isConsumed())
            break;
    }
}

void ORXInputDispatcher::UpdateHover(int x, int y) {
    gui::Widget* pNow = WidgetAt(x, y);
    // A destroyed widget gets no exited event; it is just forgotten.
    if (!Alive(m_pHovered))
        m_pHovered = nullptr;
    if (pNow == m_pHovered)
        return;
    gui::Widget* pOld = m_pHovered;
    // Stored before the handlers run, so GetHovered already gives the new widget inside them. If
    // the exited handler destroys pNow, the Alive check in Deliver drops the entered event.
    m_pHovered = pNow;
    if (pOld != nullptr)
        Deliver(pOld, MOUSE_EXITED, 0, x, y, false);
    if (pNow != nullptr)
        Deliver(pNow, MOUSE_ENTERED, 0, x, y, false);
}

void ORXInputDispatcher::DispatchMove(int x, int y) {
    m_nMouseX = x;
    m_nMouseY = y;
    UpdateHover(x, y);
    // While a button is held, the pressed widget gets the drags wherever the pointer is. If that
    // widget is gone the capture ends, this move reaches nobody, and the next one is a plain move
    // again.
    if (m_pPressed != nullptr) {
        if (Alive(m_pPressed))
            Deliver(m_pPressed, MOUSE_DRAGGED, m_nPressedButton, x, y, true);
        else
            m_pPressed = nullptr;
        return;
    }
    if (m_pHovered != nullptr)
        Deliver(m_pHovered, MOUSE_MOVED, 0, x, y, true);
}

void ORXInputDispatcher::DispatchButton(int x, int y, int nButton, bool bDown) {
    if (x != m_nMouseX || y != m_nMouseY)
        DispatchMove(x, y);
    UpdateHover(x, y);
    if (bDown) {
        if (m_pPressed != nullptr)
            return;  // a second button while one is held: the first keeps the capture
        gui::Widget* pTarget = WidgetAt(x, y);
        if (pTarget == nullptr)
            return;
        m_pPressed = pTarget;
        m_nPressedButton = nButton;
        if (pTarget->isFocusable() && pTarget->getFocusHandler() != nullptr)
            pTarget->requestFocus();
        else if (m_pFocusHandler != nullptr)
            m_pFocusHandler->focusNone();
        Deliver(pTarget, MOUSE_PRESSED, nButton, x, y, true);
        return;
    }
    if (m_pPressed == nullptr || nButton != m_nPressedButton)
        return;
    gui::Widget* pPressed = m_pPressed;
    m_pPressed = nullptr;
    m_nPressedButton = 0;
    if (!Alive(pPressed))
        return;
    Deliver(pPressed, MOUSE_RELEASED, nButton, x, y, true);
    if (Alive(pPressed) && WidgetAt(x, y) == pPressed)
        Deliver(pPressed, MOUSE_CLICKED, nButton, x, y, true);
}

// Keys do not bubble: without a live, enabled widget in focus the event ends here, though Key has
// already fed the engine state.
void ORXInputDispatcher::DispatchKey(int nVirtualKey, bool bDown) {
    if (m_pFocusHandler == nullptr)
        return;
    gui::Widget* pTarget = m_pFocusHandler->getFocused();
    if (!Alive(pTarget) || !pTarget->isEnabled())
        return;
    const bool bShift = m_pState != nullptr && m_pState->keyHeld(kVkShift);
    const bool bCtrl = m_pState != nullptr && m_pState->keyHeld(kVkCtrl);
    const bool bAlt = m_pState != nullptr && m_pState->keyHeld(kVkAlt);
    // The numeric keypad's codes run from 0x60 (digit 0) to 0x6F (divide).
    const bool bPad = nVirtualKey >= 0x60 && nVirtualKey <= 0x6F;
    // Enter changes in the key alone; the event's type below stays 0x0D.
    const gui::Key key(nVirtualKey == kVkEnter ? 10 : nVirtualKey);
    gui::KeyEvent event(pTarget, bShift, bCtrl, bAlt, false, nVirtualKey, bPad, key);
    if (auto* pView = dynamic_cast<CORXGameFrameView*>(pTarget)) {
        if (bDown)
            pView->OnKeyPressEvent(event);
        else
            pView->OnKeyReleaseEvent(event);
        return;
    }
    const std::list<gui::KeyListener*> listeners = pTarget->getKeyListeners();
    for (gui::KeyListener* pListener : listeners) {
        if (bDown)
            pListener->keyPressed(event);
        else
            pListener->keyReleased(event);
        if (!Alive(pTarget))
            return;
    }
}

// The state is fed before the dispatch, so a handler that polls the engine finds the new position.
void ORXInputDispatcher::MouseMove(int x, int y) {
    if (m_pState != nullptr) {
        m_pState->feedMouseMove(static_cast<float>(x), static_cast<float>(y));
        m_pState->feedMouseOver(true);
    }
    DispatchMove(x, y);
}

void ORXInputDispatcher::MouseButton(int x, int y, int nButton, bool bDown) {
    if (m_pState != nullptr) {
        m_pState->feedMouseMove(static_cast<float>(x), static_cast<float>(y));
        m_pState->feedMouseOver(true);
        m_pState->feedKey(ButtonKey(nButton), bDown);
    }
    DispatchButton(x, y, nButton, bDown);
}

// A leave brings no position, so the exited event uses the last one known. Entering tells the
// widgets nothing; the next move does. A press capture is kept, so drags resume when moves arrive
// again.
void ORXInputDispatcher::MouseOver(bool bOver) {
    if (m_pState != nullptr)
        m_pState->feedMouseOver(bOver);
    if (!bOver && Alive(m_pHovered)) {
        gui::Widget* pOld = m_pHovered;
        m_pHovered = nullptr;
        Deliver(pOld, MOUSE_EXITED, 0, m_nMouseX, m_nMouseY, false);
    }
}

ORXHgeEdit* ORXInputDispatcher::TypingTarget() const {
    if (m_pFocusHandler == nullptr)
        return nullptr;
    gui::Widget* pFocused = m_pFocusHandler->getFocused();
    if (!Alive(pFocused) || !pFocused->isEnabled())
        return nullptr;
    auto* pEdit = dynamic_cast<ORXHgeEdit*>(pFocused);
    return pEdit != nullptr && pEdit->IsInputEnabled() ? pEdit : nullptr;
}

void ORXInputDispatcher::Key(int nVirtualKey, bool bDown) {
    const bool bModifier =
        nVirtualKey == kVkShift || nVirtualKey == kVkCtrl || nVirtualKey == kVkAlt;
    // Releases always reach the engine, so no key stays held there.
    if (m_pState != nullptr && (!bDown || bModifier || TypingTarget() == nullptr))
        m_pState->feedKey(nVirtualKey, bDown);
    DispatchKey(nVirtualKey, bDown);
}

void ORXInputDispatcher::Text(const std::string& strUtf8) {
    if (ORXHgeEdit* pEdit = TypingTarget())
        pEdit->InsertText(win::Utf8ToGbk(strUtf8));
}

bool ORXInputDispatcher::IsPointerOver(const gui::Widget* pWidget) {
    if (pWidget == nullptr || !pWidget->isVisible())
        return false;
    HGE* pHge = hgeCreate(HGE_VERSION);
    bool bOver = pHge->Input_IsMouseOver();
    if (bOver) {
        float fx = 0.0f;
        float fy = 0.0f;
        pHge->Input_GetMousePos(&fx, &fy);
        int ax = 0;
        int ay = 0;
        pWidget->getAbsolutePosition(ax, ay);
        bOver =
            fx >= ax && fx < ax + pWidget->getWidth() && fy >= ay && fy < ay + pWidget->getHeight();
    }
    pHge->Release();
    return bOver;
}

bool ORXInputDispatcher::FeedEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            MouseMove(event.motion.x, event.motion.y);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int nButton = ButtonFromSDL(event.button.button);
            if (nButton == 0)
                return true;
            MouseButton(event.button.x, event.button.y, nButton, event.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int nKey = hgeInputState::virtualKeyFromSDL(event.key.keysym.sym);
            if (nKey == 0)
                return true;
            if (event.type == SDL_KEYDOWN && event.key.repeat != 0)
                return true;  // held keys press once
            Key(nKey, event.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_TEXTINPUT:
            Text(event.text.text);
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                MouseOver(false);
                return true;
            }
            if (event.window.event == SDL_WINDOWEVENT_ENTER) {
                MouseOver(true);
                return true;
            }
            return false;
        default:
            return m_pState != nullptr && m_pState->feedEvent(event);
    }
}
