/*
 * Adds a type code, the keypad flag and a copy of the key to the modifier state of InputEvent.
 */
#include "gui/src/keyevent.h"

namespace gui {

KeyEvent::KeyEvent(Widget* source, bool shift, bool control, bool alt, bool meta, int type,
                   bool numericPad, const Key& key)
    : InputEvent(source, shift, control, alt, meta),
      mType(type),
      mNumericPad(numericPad),
      mKey(key) {}

KeyEvent::~KeyEvent() = default;

}  // namespace gui
