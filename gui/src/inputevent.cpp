/*
 * Records the source and modifier keys at creation; an event starts unconsumed and stays so until
 * consume is called.
 */
#include "gui/src/inputevent.h"

namespace gui {

InputEvent::InputEvent(Widget* source, bool shift, bool control, bool alt, bool meta)
    : Event(source),
      mShiftPressed(shift),
      mControlPressed(control),
      mAltPressed(alt),
      mMetaPressed(meta),
      mConsumed(false) {}

InputEvent::~InputEvent() = default;

}  // namespace gui
