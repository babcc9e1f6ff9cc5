#pragma once
// The framework's window: a toolkit window without title bar or padding
// (its children area is its whole rectangle), with window timers on the
// program clock and a command hook.
//
// Drawing: draw paints the base colour over the whole rectangle when the
// window is opaque (framework windows start transparent: the game paints
// its own background), then the children of layer 0; drawExLayer paints the
// children of the other layers. The frame loop calls both.
//
// Commands: a button click reaches OnCommand of the nearest framework window
// above the button. A window that does not override OnCommand passes the id
// on to the command target (the game view), so buttons of the top window
// reach the game view.
//
// Mouse: the toolkit window's handlers stay, so a framework window can be
// dragged by its top strip (y up to the title bar height of 16), as the
// chat panels are; the game view replaces them.
#include <map>

#include "gui/src/actionlistener.h"
#include "gui/src/widgets/window.h"
#include "platform/win/types.h"

class ORXFocusHandler;

class ORXHgeWindow : public gui::Window, public gui::ActionListener {
public:
    ORXHgeWindow();
    ~ORXHgeWindow() override;

    void draw(gui::Graphics* pGraphics) override;
    virtual void drawExLayer(gui::Graphics* pGraphics);
    // Draws the window as a root of the table: its area pushed (clipped),
    // then both passes. Nothing while it is hidden.
    void DrawAsRoot(gui::Graphics* pGraphics);
    void logic() override;
    gui::Rectangle getChildrenArea() override;
    void add(gui::Widget* pWidget, int x, int y) override;
    void add(gui::Widget* pWidget) override;

    virtual void OnCommand(int nCommandID);
    virtual void OnTimer(UINT nTimerID);

    // Starts or restarts a timer firing every uElapse ms of the program
    // clock (0 counts as 1); ids are per window. Always true.
    bool SetTimer(UINT nTimerID, UINT uElapse);
    // False when no such timer runs.
    bool KillTimer(UINT nTimerID);
    bool HasTimer(UINT nTimerID) const { return m_Timers.count(nTimerID) != 0; }

    // A button's action reaches OnCommand with the button's id.
    void action(const gui::ActionEvent& actionEvent) override;

    // Fires the timers of every window that are due on the program clock,
    // each at most once per call, in order of window creation and id. A
    // handler may kill or set timers and destroy windows.
    static void FireDueTimers();

    // Where windows without their own OnCommand send commands.
    static void SetCommandTarget(ORXHgeWindow* pTarget);
    static ORXHgeWindow* GetCommandTarget();

    // The focus handler of the table's widgets (the view, the top window and
    // what lies on them). It lives until exit.
    static ORXFocusHandler& GetFrameFocusHandler();
    // The top window: 1024 x 768 at (0, 0), transparent, not movable, drawn
    // over the game view; only its children catch the mouse.
    static ORXHgeWindow& GetTopWindow();

private:
    struct Timer {
        UINT uElapse;
        unsigned long long uDue;
    };
    std::map<UINT, Timer> m_Timers;
    unsigned long long m_uSerial;
};
