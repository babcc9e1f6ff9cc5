/*
 * Adds an optional background and public add methods to BasicContainer, forwarding the child
 * handling to it. draw covers only the layer 0 children; the other layers need a separate
 * drawExLayerChildren call.
 */
#include "gui/src/container.h"

#include "gui/src/graphics.h"

namespace gui {

Container::Container() : mOpaque(true) {}

Container::~Container() = default;

void Container::draw(Graphics* graphics) {
    // The background goes first, or it would paint over the children.
    if (isOpaque()) {
        graphics->setColor(getBaseColor());
        graphics->fillRectangle(Rectangle(0, 0, getWidth(), getHeight()));
    }
    drawChildren(graphics);
}

void Container::remove(Widget* widget) {
    BasicContainer::remove(widget);
}

void Container::clear() {
    BasicContainer::clear();
}

Widget* Container::findWidgetById(const std::string& id) {
    return BasicContainer::findWidgetById(id);
}

void Container::add(Widget* widget, int x, int y) {
    widget->setPosition(x, y);
    BasicContainer::add(widget);
}

void Container::add(Widget* widget) {
    BasicContainer::add(widget);
}

void Container::setOpaque(bool opaque) {
    mOpaque = opaque;
}

bool Container::isOpaque() const {
    return mOpaque;
}

}  // namespace gui
