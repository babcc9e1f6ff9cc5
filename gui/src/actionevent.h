/*
 * Adds an id string to Event; the reference getId returns lives only as long as the event.
 */
#pragma once

#include <string>

#include "gui/src/event.h"

namespace gui {

class ActionEvent : public Event {
public:
    ActionEvent(Widget* source, const std::string& id);
    ~ActionEvent() override;

    const std::string& getId() const { return mId; }

protected:
    std::string mId;
};

}  // namespace gui
