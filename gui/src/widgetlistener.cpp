/*
 * Gives each widget notification an empty default, so a listener overrides just the ones it needs.
 */
#include "gui/src/widgetlistener.h"

namespace gui {

WidgetListener::~WidgetListener() = default;

void WidgetListener::widgetResized(const Event&) {}
void WidgetListener::widgetMoved(const Event&) {}
void WidgetListener::widgetHidden(const Event&) {}
void WidgetListener::widgetShown(const Event&) {}

}  // namespace gui
