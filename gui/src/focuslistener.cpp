/*
 * Defines empty focus callbacks, so a listener overrides just what it needs.
 */
#include "gui/src/focuslistener.h"

namespace gui {

FocusListener::~FocusListener() = default;

void FocusListener::focusGained(const Event&) {}
void FocusListener::focusLost(const Event&) {}

}  // namespace gui
