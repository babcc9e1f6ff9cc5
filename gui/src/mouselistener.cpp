/*
 * Defines the mouse callbacks with empty bodies, so a listener overrides just the ones it needs
 * and the defaults leave the event unconsumed.
 */
#include "gui/src/mouselistener.h"

namespace gui {

MouseListener::~MouseListener() = default;

void MouseListener::mouseEntered(MouseEvent&) {}
void MouseListener::mouseExited(MouseEvent&) {}
void MouseListener::mousePressed(MouseEvent&) {}
void MouseListener::mouseReleased(MouseEvent&) {}
void MouseListener::mouseClicked(MouseEvent&) {}
void MouseListener::mouseReservedA(MouseEvent&) {}
void MouseListener::mouseReservedB(MouseEvent&) {}
void MouseListener::mouseMoved(MouseEvent&) {}
void MouseListener::mouseDragged(MouseEvent&) {}

}  // namespace gui
