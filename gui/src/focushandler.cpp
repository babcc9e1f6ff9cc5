/*
 * Gives focus handler implementations a virtual destructor for deletion through the interface.
 */
#include "gui/src/focushandler.h"

namespace gui {

FocusHandler::~FocusHandler() = default;

}  // namespace gui
