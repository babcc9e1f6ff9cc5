#pragma once
// Turns the table window's mouse and key input into toolkit events and
// feeds the engine's input polls.
//
// Roots are hit-tested in the order given (the top window first, then the
// game view); a pass-through root (the top window) only catches the pointer
// over one of its children. Below a root the containers' getWidgetAt picks
// the deepest widget under the pointer.
//
// Mouse events (gui::MouseEvent, positions relative to the event's source,
// button 1 left, 2 right, 3 middle) go to the source's mouse listeners, then,
// while nobody consumed the event, to the listeners of each widget above it
// (the source stays the widget the event is for, as the toolkit's windows
// expect). Entered and exited go to the widget alone. A press picks the
// widget under the pointer, gives it the focus if it can take it (otherwise
// the focus goes nowhere), and that widget receives every drag until the
// button is released, and the release; a release over the pressed widget is
// also a click. Widgets that are not enabled hear nothing.
//
// Keys (gui::KeyEvent whose type is the Windows virtual-key code, whose key
// is that code with Enter as 10) go to the focused widget's key listeners;
// a focused game view gets OnKeyPressEvent / OnKeyReleaseEvent instead.
// While an input line that takes input (ORXHgeEdit) has the focus, key
// presses other than Shift, Ctrl and Alt reach it only, not the engine's
// polls, so that typing does not play the game.
//
// Text (SDL's text input, UTF-8) is turned into GBK and goes to the focused
// input line; with no input line focused it is dropped.
#include <string>
#include <vector>

#include "gui/src/mouseevent.h"
#include "gui/src/widget.h"

union SDL_Event;
class hgeInputState;
class ORXFocusHandler;
class ORXHgeEdit;

class ORXInputDispatcher {
public:
    enum EventType {
        MOUSE_PRESSED = 0,
        MOUSE_RELEASED,
        MOUSE_CLICKED,
        MOUSE_MOVED,
        MOUSE_DRAGGED,
        MOUSE_ENTERED,
        MOUSE_EXITED
    };
    enum { BUTTON_LEFT = 1, BUTTON_RIGHT = 2, BUTTON_MIDDLE = 3 };

    // The engine state fed, null for none; the focus handler keys go by.
    ORXInputDispatcher(hgeInputState* pState, ORXFocusHandler* pFocusHandler);

    void ClearRoots() { m_Roots.clear(); }
    void AddRoot(gui::Widget* pRoot, bool bPassThrough);

    // Window pixels.
    void MouseMove(int x, int y);
    void MouseButton(int x, int y, int nButton, bool bDown);
    void MouseOver(bool bOver);
    void Key(int nVirtualKey, bool bDown);
    void Text(const std::string& strUtf8);
    // An SDL event: fed to the engine state, then dispatched. False when it
    // is no input event.
    bool FeedEvent(const SDL_Event& event);

    // The widget under the pointer (null for none) and where on it.
    gui::Widget* WidgetAt(int x, int y, int* pLocalX = nullptr, int* pLocalY = nullptr) const;
    gui::Widget* GetHovered() const { return m_pHovered; }
    gui::Widget* GetPressed() const { return m_pPressed; }

    // Whether the engine's mouse is over the widget's rectangle on the
    // table; false for a hidden widget.
    static bool IsPointerOver(const gui::Widget* pWidget);

private:
    void DispatchMove(int x, int y);
    void DispatchButton(int x, int y, int nButton, bool bDown);
    void DispatchKey(int nVirtualKey, bool bDown);
    void UpdateHover(int x, int y);
    void Deliver(gui::Widget* pTarget, int nType, int nButton, int x, int y, bool bBubble);
    bool Alive(gui::Widget* pWidget) const;
    // The focused input line that takes input, null for none.
    ORXHgeEdit* TypingTarget() const;

    struct Root {
        gui::Widget* pWidget;
        bool bPassThrough;
    };
    hgeInputState* m_pState;
    ORXFocusHandler* m_pFocusHandler;
    std::vector<Root> m_Roots;
    gui::Widget* m_pHovered = nullptr;
    gui::Widget* m_pPressed = nullptr;
    int m_nPressedButton = 0;
    int m_nMouseX = 0;
    int m_nMouseY = 0;
};
