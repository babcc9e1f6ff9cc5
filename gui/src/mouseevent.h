#pragma once

#include "gui/src/inputevent.h"

namespace gui {

class MouseEvent : public InputEvent {
public:
    // x and y are relative to the source widget's top-left corner; button 1 is left, 2 right.
    MouseEvent(Widget* source, bool shift, bool control, bool alt, bool meta, int type, int button,
               int x, int y, int clickCount);
    ~MouseEvent() override;

    int getType() const { return mType; }
    int getButton() const { return mButton; }
    int getX() const { return mX; }
    int getY() const { return mY; }
    int getClickCount() const { return mClickCount; }

protected:
    int mType;
    int mButton;
    int mX;
    int mY;
    int mClickCount;
};

}  // namespace gui
