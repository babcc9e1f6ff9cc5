#pragma once

#include "gui/src/event.h"

namespace gui {

class InputEvent : public Event {
public:
    InputEvent(Widget* source, bool shift, bool control, bool alt, bool meta);
    ~InputEvent() override;

    bool isShiftPressed() const { return mShiftPressed; }
    bool isControlPressed() const { return mControlPressed; }
    bool isAltPressed() const { return mAltPressed; }
    bool isMetaPressed() const { return mMetaPressed; }
    bool isConsumed() const { return mConsumed; }
    // Marks the event as handled; it stays so for the rest of its delivery.
    void consume() { mConsumed = true; }

protected:
    bool mShiftPressed;
    bool mControlPressed;
    bool mAltPressed;
    bool mMetaPressed;
    bool mConsumed;
};

}  // namespace gui
