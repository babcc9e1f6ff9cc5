/*
 * Stores the source widget's pointer and leaves its ownership elsewhere.
 */
#include "gui/src/event.h"

namespace gui {

Event::Event(Widget* source) : mSource(source) {}

Event::~Event() = default;

}  // namespace gui
