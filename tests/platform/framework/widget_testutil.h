#pragma once
// Helpers of the widget tests: a widget that records its mouse and key
// events, a game view that records its hooks, and a dispatcher over the
// engine's input state with the top window and a view as roots.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gui/src/keyevent.h"
#include "gui/src/keylistener.h"
#include "gui/src/mouseevent.h"
#include "gui/src/mouselistener.h"
#include "gui/src/widget.h"
#include "platform/framework/orxfocushandler.h"
#include "platform/framework/orxgameframeview.h"
#include "platform/framework/orxhgewindow.h"
#include "platform/framework/orxinputdispatcher.h"
#include "platform/hge/hge.h"

namespace widgettest {

struct Seen {
    std::string what;  // "pressed", "dragged", ...
    int x;
    int y;
    int button;
    const gui::Widget* source;
    bool operator==(const Seen& o) const {
        return what == o.what && x == o.x && y == o.y && button == o.button && source == o.source;
    }
};

inline void PrintTo(const Seen& s, std::ostream* os) {
    *os << s.what << "(" << s.x << "," << s.y << ",b" << s.button << ")";
}

inline const char* TypeName(int type) {
    static const char* names[] = {"pressed", "released", "clicked", "moved",
                                  "dragged", "entered",  "exited"};
    return type >= 0 && type < 7 ? names[type] : "?";
}

// Window pixels of a widget's centre.
struct Spot {
    int x;
    int y;
};
inline Spot CentreOf(const gui::Widget* pWidget) {
    int x = 0;
    int y = 0;
    pWidget->getAbsolutePosition(x, y);
    return {x + pWidget->getWidth() / 2, y + pWidget->getHeight() / 2};
}

// A left click at a spot.
inline void ClickAt(ORXInputDispatcher& input, Spot spot) {
    input.MouseButton(spot.x, spot.y, ORXInputDispatcher::BUTTON_LEFT, true);
    input.MouseButton(spot.x, spot.y, ORXInputDispatcher::BUTTON_LEFT, false);
}

// Records every event it hears, through its own listener lists.
class Probe : public gui::Widget, public gui::MouseListener, public gui::KeyListener {
public:
    Probe() {
        addMouseListener(this);
        addKeyListener(this);
    }
    void draw(gui::Graphics*) override {}
    void mouseEntered(gui::MouseEvent& e) override { Note(e); }
    void mouseExited(gui::MouseEvent& e) override { Note(e); }
    void mousePressed(gui::MouseEvent& e) override { Note(e); }
    void mouseReleased(gui::MouseEvent& e) override { Note(e); }
    void mouseClicked(gui::MouseEvent& e) override { Note(e); }
    void mouseMoved(gui::MouseEvent& e) override { Note(e); }
    void mouseDragged(gui::MouseEvent& e) override {
        Note(e);
        if (consumeDrags)
            e.consume();
    }
    void keyPressed(gui::KeyEvent& e) override {
        keys.push_back("down " + std::to_string(e.getType()));
    }
    void keyReleased(gui::KeyEvent& e) override {
        keys.push_back("up " + std::to_string(e.getType()));
    }

    std::vector<Seen> seen;
    std::vector<std::string> keys;
    bool consumeDrags = true;

private:
    void Note(gui::MouseEvent& e) {
        seen.push_back({TypeName(e.getType()), e.getX(), e.getY(), e.getButton(), e.getSource()});
    }
};

// A game view that records its commands, timers, key hooks and the mouse
// events that reach its listener part with the view as source.
class View : public CORXGameFrameView {
public:
    void OnCommand(int nID) override { commands.push_back(nID); }
    void OnTimer(UINT nID) override {
        timers.push_back(nID);
        if (onTimer)
            onTimer(nID);
    }
    bool OnKeyDown(int nKey) override {
        keys.push_back("down " + std::to_string(nKey));
        return false;
    }
    bool OnKeyUp(int nKey) override {
        keys.push_back("up " + std::to_string(nKey));
        return false;
    }
    void mousePressed(gui::MouseEvent& e) override {
        CORXGameFrameView::mousePressed(e);
        if (e.getSource() == this)
            seen.push_back({"pressed", e.getX(), e.getY(), e.getButton(), this});
    }
    void mouseDragged(gui::MouseEvent& e) override {
        CORXGameFrameView::mouseDragged(e);
        if (e.getSource() == this)
            seen.push_back({"dragged", e.getX(), e.getY(), e.getButton(), this});
    }

    std::vector<int> commands;
    std::vector<UINT> timers;
    std::vector<std::string> keys;
    std::vector<Seen> seen;
    std::function<void(UINT)> onTimer;
};

// The engine's input state, the top window and a view as the frame loop
// sets them up.
class Table {
public:
    Table()
        : hge(hgeCreate(HGE_VERSION)),
          input(&hge->Input_GetState(), &ORXHgeWindow::GetFrameFocusHandler()) {
        hge->Input_GetState().beginFrame();
        input.AddRoot(&ORXHgeWindow::GetTopWindow(), true);
        input.AddRoot(&view, false);
    }
    ~Table() {
        ORXHgeWindow::GetFrameFocusHandler().focusNone();
        hge->Release();
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    void Click(int x, int y, int button = ORXInputDispatcher::BUTTON_LEFT) {
        input.MouseButton(x, y, button, true);
        input.MouseButton(x, y, button, false);
    }

    HGE* hge;
    View view;
    ORXInputDispatcher input;
};

}  // namespace widgettest
