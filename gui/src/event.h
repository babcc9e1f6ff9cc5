/*
 * Base event that carries a non-owning pointer to its source widget.
 */
#pragma once

namespace gui {

class Widget;

class Event {
public:
    Event(Widget* source);
    virtual ~Event();

    Widget* getSource() const { return mSource; }

protected:
    Widget* mSource;
};

}  // namespace gui
