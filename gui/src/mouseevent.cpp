/*
 * Adds type, button, position and click count to the modifier state of InputEvent, storing the
 * values exactly as given.
 */
#include "gui/src/mouseevent.h"

namespace gui {

MouseEvent::MouseEvent(Widget* source, bool shift, bool control, bool alt, bool meta, int type,
                       int button, int x, int y, int clickCount)
    : InputEvent(source, shift, control, alt, meta),
      mType(type),
      mButton(button),
      mX(x),
      mY(y),
      mClickCount(clickCount) {}

MouseEvent::~MouseEvent() = default;

}  // namespace gui
