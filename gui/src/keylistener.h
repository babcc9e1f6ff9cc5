/*
 * Receives key presses and releases through mutable events, so handlers can consume them.
 */
#pragma once

#include "gui/src/keyevent.h"

namespace gui {

class KeyListener {
public:
    virtual ~KeyListener();

    virtual void keyPressed(KeyEvent& keyEvent);
    virtual void keyReleased(KeyEvent& keyEvent);
};

}  // namespace gui
