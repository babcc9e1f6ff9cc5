/*
 * Callback interface for a widget being resized, moved, hidden or shown; the virtual destructor
 * permits deletion through it.
 */
#pragma once

#include "gui/src/event.h"

namespace gui {

class WidgetListener {
public:
    virtual ~WidgetListener();

    virtual void widgetResized(const Event& event);
    virtual void widgetMoved(const Event& event);
    virtual void widgetHidden(const Event& event);
    virtual void widgetShown(const Event& event);
};

}  // namespace gui
