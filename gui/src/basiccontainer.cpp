/*
 * Keeps an ordered list of child widgets and passes logic, drawing, hit tests and focus moves on
 * to them. add links a child to the container through its focus handler, parent and death
 * listener, and remove and clear undo those links without deleting the child. A child that is
 * destroyed first reports through death, which drops it from the list. The internal focus handler,
 * when set, takes the place of the inherited one for the children.
 */
#include "gui/src/basiccontainer.h"

#include <algorithm>
#include <iterator>

#include "gui/src/exception.h"
#include "gui/src/graphics.h"

namespace gui {

namespace {

const char* const kNoSuchWidget = "There is no such widget in this container.";

}  // namespace

BasicContainer::BasicContainer() = default;

// Children may outlive the container, so clear them here; otherwise they would keep a dangling
// parent and death listener.
BasicContainer::~BasicContainer() {
    clear();
}

void BasicContainer::logic() {
    logicChildren();
}

void BasicContainer::setFocusHandler(FocusHandler* focusHandler) {
    Widget::setFocusHandler(focusHandler);
    // With an internal handler set, the children already use that one and must not be switched to
    // the outer handler.
    if (mInternalFocusHandler != nullptr) {
        return;
    }
    for (Widget* widget : mChildren) {
        widget->setFocusHandler(focusHandler);
    }
}

Widget* BasicContainer::getWidgetAt(int x, int y) {
    Rectangle area = getChildrenArea();
    if (!area.contains(x, y)) {
        return nullptr;
    }
    // The unscaled origin, also while the global scale is on.
    x -= area.x;
    y -= area.y;

    auto hit = [x, y](const Widget* widget) {
        return widget->isHitTestable() && widget->isVisible() &&
               widget->getDimension().contains(x, y);
    };
    // Both searches run backwards, since the child drawn last lies in front. Any hit on another
    // layer wins over layer 0, whatever the list order.
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        if ((*it)->getLayer() != 0 && hit(*it)) {
            return *it;
        }
    }
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        if ((*it)->getLayer() == 0 && hit(*it)) {
            return *it;
        }
    }
    return nullptr;
}

Rectangle BasicContainer::getChildrenArea() {
    return Rectangle(0, 0, getWidth(), getHeight());
}

void BasicContainer::moveToTop(Widget* widget) {
    auto it = std::find(mChildren.begin(), mChildren.end(), widget);
    if (it == mChildren.end()) {
        GUI_THROW("gui::BasicContainer::moveToTop", kNoSuchWidget);
    }
    mChildren.erase(it);
    mChildren.push_back(widget);
}

void BasicContainer::moveToBottom(Widget* widget) {
    auto it = std::find(mChildren.begin(), mChildren.end(), widget);
    if (it == mChildren.end()) {
        GUI_THROW("gui::BasicContainer::moveToBottom", kNoSuchWidget);
    }
    mChildren.erase(it);
    mChildren.push_front(widget);
}

namespace {

// Gives the focus to the first focusable child after the focused one, in the
// order of [begin, end), wrapping round; false when no child is focused.
template <typename It>
bool focusAfterFocused(It begin, It end) {
    const It focused =
        std::find_if(begin, end, [](const Widget* widget) { return widget->isFocused(); });
    if (focused == end) {
        return false;
    }
    // The wrap comes before the comparison, so end is never dereferenced and a focused front child
    // is recognised after a full circle. With A, B, C, focus on C and A focusable, the step past C
    // wraps to A. If no other child is focusable, the focus stays put and the result is still
    // true.
    for (It it = std::next(focused);; ++it) {
        if (it == end) {
            it = begin;
        }
        if (it == focused) {
            return true;
        }
        if ((*it)->isFocusable()) {
            (*it)->requestFocus();
            return true;
        }
    }
}

// Gives the focus to the first focusable child of [begin, end).
template <typename It>
void focusFirstFocusable(It begin, It end) {
    const It it =
        std::find_if(begin, end, [](const Widget* widget) { return widget->isFocusable(); });
    if (it != end) {
        (*it)->requestFocus();
    }
}

}  // namespace

void BasicContainer::focusNext() {
    // The test for an empty list also protects std::next below, which needs a first element.
    if (focusAfterFocused(mChildren.begin(), mChildren.end()) || mChildren.empty()) {
        return;
    }
    // Nothing focused: the front child is not examined and the search does not wrap.
    focusFirstFocusable(std::next(mChildren.begin()), mChildren.end());
}

void BasicContainer::focusPrevious() {
    if (!focusAfterFocused(mChildren.rbegin(), mChildren.rend())) {
        // Nothing focused: search every child from the back to the front.
        focusFirstFocusable(mChildren.rbegin(), mChildren.rend());
    }
}

void BasicContainer::showChildPart(Widget* widget, Rectangle area) {
    Rectangle widgetArea = getChildrenArea();
    // Turns the part from the child's coordinates into the container's.
    area.x += widget->getX();
    area.y += widget->getY();

    if (area.x + area.width > widgetArea.width) {
        // In a container 100 wide, a child at x 80 with a part at 10, width 30, has area.x 90 and
        // ends at 120. The child moves to 80 - 90 - 30 + 100 = 60, so the part ends at 100.
        widget->setX(widget->getX() - area.x - area.width + widgetArea.width);
    }
    if (area.y + area.height > widgetArea.height) {
        widget->setY(widget->getY() - area.y - area.height + widgetArea.height);
    }
    // Left and top edges win when the part is larger than the children area.
    if (area.x < 0) {
        widget->setX(widget->getX() - area.x);
    }
    if (area.y < 0) {
        widget->setY(widget->getY() - area.y);
    }
}

// Throws before changing anything if the widget is not a direct child.
void BasicContainer::remove(Widget* widget) {
    auto it = std::find(mChildren.begin(), mChildren.end(), widget);
    if (it == mChildren.end()) {
        GUI_THROW("gui::BasicContainer::remove", kNoSuchWidget);
    }
    mChildren.erase(it);
    widget->setFocusHandler(nullptr);
    widget->setParent(nullptr);
    // Without this, the widget's later destruction would reach death, which throws for a widget it
    // cannot find.
    widget->removeDeathListener(this);
}

void BasicContainer::clear() {
    for (Widget* widget : mChildren) {
        widget->setFocusHandler(nullptr);
        widget->setParent(nullptr);
        widget->removeDeathListener(this);
    }
    mChildren.clear();
}

void BasicContainer::drawChildren(Graphics* graphics) {
    drawLayerPass(graphics, false);
}

void BasicContainer::drawExLayerChildren(Graphics* graphics) {
    drawLayerPass(graphics, true);
}

void BasicContainer::drawLayerPass(Graphics* graphics, bool otherLayers) {
    graphics->pushClipArea(getChildrenArea(), true);
    for (Widget* widget : mChildren) {
        // One pass takes only layer 0, the other only nonzero layers, so a visible child is drawn
        // in exactly one of them.
        if ((widget->getLayer() != 0) != otherLayers || !widget->isVisible()) {
            continue;
        }
        // The first pass clips the body by the child's flag, the second pass its frame.
        bool frameClip = otherLayers ? widget->isClipped() : true;
        bool bodyClip = otherLayers ? true : widget->isClipped();

        int frameSize = static_cast<int>(widget->getFrameSize());
        if (frameSize > 0) {
            const Rectangle& rec = widget->getDimension();
            // The frame surrounds the child: a 50 x 20 child at (10, 10) with frame size 2 gets
            // the area (8, 8), 54 x 24.
            graphics->pushClipArea(Rectangle(rec.x - frameSize, rec.y - frameSize,
                                             rec.width + 2 * frameSize, rec.height + 2 * frameSize),
                                   frameClip);
            widget->drawFrame(graphics);
            graphics->popClipArea();
        }
        graphics->pushClipArea(widget->getDimension(), bodyClip);
        widget->draw(graphics);
        graphics->popClipArea();
    }
    graphics->popClipArea();
}

void BasicContainer::logicChildren() {
    // Erasing the child being visited would invalidate this loop's iterator.
    for (Widget* widget : mChildren) {
        widget->logic();
    }
}

// Searches depth first in list order, testing a child's id before its descendants. The container's
// own id is not tested.
Widget* BasicContainer::findWidgetById(const std::string& id) {
    for (Widget* widget : mChildren) {
        if (widget->getId() == id) {
            return widget;
        }
        if (auto* container = dynamic_cast<BasicContainer*>(widget)) {
            if (Widget* found = container->findWidgetById(id)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Compares and erases the pointer only; unlike remove, it calls nothing on the dying widget.
void BasicContainer::death(const Event& event) {
    auto it = std::find(mChildren.begin(), mChildren.end(), event.getSource());
    if (it == mChildren.end()) {
        GUI_THROW("gui::BasicContainer::death", kNoSuchWidget);
    }
    mChildren.erase(it);
}

void BasicContainer::setInternalFocusHandler(FocusHandler* focusHandler) {
    Widget::setInternalFocusHandler(focusHandler);
    for (Widget* widget : mChildren) {
        // A null internal handler hands the children back to the inherited one.
        widget->setFocusHandler(focusHandler != nullptr ? focusHandler : getFocusHandler());
    }
}

void BasicContainer::add(Widget* widget) {
    mChildren.push_back(widget);
    widget->setFocusHandler(mInternalFocusHandler != nullptr ? mInternalFocusHandler
                                                             : getFocusHandler());
    widget->setParent(this);
    widget->addDeathListener(this);
}

}  // namespace gui
