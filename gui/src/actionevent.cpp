/*
 * Builds an event from its source widget and a copied id.
 */
#include "gui/src/actionevent.h"

namespace gui {

ActionEvent::ActionEvent(Widget* source, const std::string& id) : Event(source), mId(id) {}

ActionEvent::~ActionEvent() = default;

}  // namespace gui
