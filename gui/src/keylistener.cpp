/*
 * Empty default bodies let a key listener override just one callback.
 */
#include "gui/src/keylistener.h"

namespace gui {

KeyListener::~KeyListener() = default;

void KeyListener::keyPressed(KeyEvent&) {}
void KeyListener::keyReleased(KeyEvent&) {}

}  // namespace gui
