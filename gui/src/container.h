#pragma once

#include "gui/src/basiccontainer.h"

namespace gui {

// A concrete container, opaque by default, that publishes adding children.
class Container : public BasicContainer {
public:
    Container();
    ~Container() override;

    void draw(Graphics* graphics) override;
    void remove(Widget* widget) override;
    void clear() override;
    Widget* findWidgetById(const std::string& id) override;

    // Places the widget with setPosition, so its position offset applies.
    virtual void add(Widget* widget, int x, int y);
    virtual void add(Widget* widget);

    void setOpaque(bool opaque);
    bool isOpaque() const;

protected:
    bool mOpaque;
};

}  // namespace gui
