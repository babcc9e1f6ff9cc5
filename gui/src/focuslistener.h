/*
 * Receives focus changes; both callbacks are optional because they have default bodies.
 */
#pragma once

#include "gui/src/event.h"

namespace gui {

class FocusListener {
public:
    virtual ~FocusListener();

    virtual void focusGained(const Event& event);
    virtual void focusLost(const Event& event);
};

}  // namespace gui
