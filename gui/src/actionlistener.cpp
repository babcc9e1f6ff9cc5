/*
 * Defines the listener's virtual destructor out of line, with default behaviour.
 */
#include "gui/src/actionlistener.h"

namespace gui {

ActionListener::~ActionListener() = default;

}  // namespace gui
