#pragma once

#include "gui/src/event.h"

namespace gui {

// Told by a widget as it is destroyed; the event's source is the dying widget.
class DeathListener {
public:
    virtual ~DeathListener();

    virtual void death(const Event& event) = 0;
};

}  // namespace gui
