/*
 * Receives mouse events through callbacks that have default bodies. Events come by non-const
 * reference, so a handler can call consume and later receivers of the same event object can see
 * that.
 */
#pragma once

#include "gui/src/mouseevent.h"

namespace gui {

class MouseListener {
public:
    virtual ~MouseListener();

    virtual void mouseEntered(MouseEvent& mouseEvent);
    virtual void mouseExited(MouseEvent& mouseEvent);
    virtual void mousePressed(MouseEvent& mouseEvent);
    virtual void mouseReleased(MouseEvent& mouseEvent);
    virtual void mouseClicked(MouseEvent& mouseEvent);
    // Two slots kept for the host's mouse-listener classes; never called.
    virtual void mouseReservedA(MouseEvent& mouseEvent);
    virtual void mouseReservedB(MouseEvent& mouseEvent);
    virtual void mouseMoved(MouseEvent& mouseEvent);
    virtual void mouseDragged(MouseEvent& mouseEvent);
};

}  // namespace gui
