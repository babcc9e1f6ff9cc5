#pragma once

namespace gui {

class Widget;

// Keeps track of which widget has the keyboard focus; the host implements it.
class FocusHandler {
public:
    virtual ~FocusHandler();

    virtual void requestFocus(Widget* widget) = 0;
    virtual void requestModalFocus(Widget* widget) = 0;
    virtual void requestModalMouseInputFocus(Widget* widget) = 0;
    virtual void releaseModalFocus(Widget* widget) = 0;
    virtual void releaseModalMouseInputFocus(Widget* widget) = 0;
    virtual bool isFocused(const Widget* widget) const = 0;
    virtual Widget* getModalFocused() const = 0;
    virtual Widget* getModalMouseInputFocused() const = 0;
    virtual void add(Widget* widget) = 0;
    virtual void remove(Widget* widget) = 0;
    virtual void focusNone() = 0;
};

}  // namespace gui
