#pragma once

#include "gui/src/inputevent.h"
#include "gui/src/key.h"

namespace gui {

class KeyEvent : public InputEvent {
public:
    // type carries the key code the game's key handlers test.
    KeyEvent(Widget* source, bool shift, bool control, bool alt, bool meta, int type,
             bool numericPad, const Key& key);
    ~KeyEvent() override;

    int getType() const { return mType; }
    bool isNumericPad() const { return mNumericPad; }
    const Key& getKey() const { return mKey; }

protected:
    int mType;
    bool mNumericPad;
    Key mKey;
};

}  // namespace gui
