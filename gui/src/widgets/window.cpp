#include "gui/src/widgets/window.h"

#include "gui/src/exception.h"
#include "gui/src/font.h"
#include "gui/src/mouseevent.h"

namespace gui {

Window::Window() : Window(std::string()) {}

Window::Window(const std::string& caption)
    : mAlignment(Graphics::CENTER),
      mPadding(0),
      mTitleBarHeight(0),
      mMovable(false),
      mOpaque(false),
      mDragOffsetX(0),
      mDragOffsetY(0),
      mMoving(false) {
    setCaption(caption);
    setFrameSize(1);
    setPadding(2);
    setTitleBarHeight(16);
    setAlignment(Graphics::CENTER);
    addMouseListener(this);
    setMovable(true);
    setOpaque(true);
}

Window::~Window() = default;

void Window::draw(Graphics* graphics) {
    const int width = getWidth();
    const int height = getHeight();

    Color faceColor = getBaseColor();
    Color highlightColor = faceColor + Color(0x303030);
    Color shadowColor = faceColor - Color(0x303030);
    highlightColor.a = faceColor.a;
    shadowColor.a = faceColor.a;

    // Worked case: a 200x100 window with padding 2 and title bar 16 has the children area (2, 16,
    // 196, 82). The four fills below surround it but leave a ring one pixel wide free for the
    // bevel.
    Rectangle d = getChildrenArea();

    graphics->setColor(faceColor);
    graphics->fillRectangle(Rectangle(0, 0, width, d.y - 1));
    graphics->fillRectangle(Rectangle(0, d.y - 1, d.x - 1, height - d.y + 1));
    graphics->fillRectangle(
        Rectangle(d.x + d.width + 1, d.y - 1, width - d.x - d.width - 1, height - d.y + 1));
    graphics->fillRectangle(
        Rectangle(d.x - 1, d.y + d.height + 1, d.width + 2, height - d.height - d.y - 1));

    // When not opaque, the children area is left unpainted and what was drawn beneath shows
    // through.
    if (isOpaque()) {
        graphics->fillRectangle(d);
    }

    // Grown by one pixel on each side, d is now the bevel ring, (1, 15, 198, 84) in the case
    // above. Dark top and left lines with light right and bottom lines make the area look sunken.
    d = Rectangle(d.x - 1, d.y - 1, d.width + 2, d.height + 2);

    graphics->setColor(shadowColor);
    graphics->drawLine(d.x, d.y, d.x + d.width - 2, d.y);
    graphics->drawLine(d.x, d.y + 1, d.x, d.y + d.height - 1);

    graphics->setColor(highlightColor);
    graphics->drawLine(d.x + d.width - 1, d.y, d.x + d.width - 1, d.y + d.height - 2);
    graphics->drawLine(d.x + 1, d.y + d.height - 1, d.x + d.width - 1, d.y + d.height - 1);

    drawChildren(graphics);

    int textY = (getTitleBarHeight() - getFont()->getHeight()) / 2;
    int textX = 0;
    switch (getAlignment()) {
        case Graphics::LEFT:
            textX = 4;
            break;
        case Graphics::CENTER:
            textX = width / 2;
            break;
        case Graphics::RIGHT:
            textX = width - 4;
            break;
        default:
            GUI_THROW("gui::Window::draw", "Unknown alignment.");
    }

    graphics->setColor(getForegroundColor());
    graphics->setFont(getFont());
    // The clip stops one row short of the title bar height, because that row holds the top line of
    // the bevel; a long caption cannot paint over it.
    graphics->pushClipArea(Rectangle(0, 0, width, getTitleBarHeight() - 1), true);
    graphics->drawText(getCaption(), textX, textY, getAlignment());
    graphics->popClipArea();
}

// Padding applies left, right and below; at the top the title bar takes its place. Children's
// positions count from this area's corner.
Rectangle Window::getChildrenArea() {
    return Rectangle(getPadding(), getTitleBarHeight(), getWidth() - 2 * getPadding(),
                     getHeight() - getPadding() - getTitleBarHeight());
}

// Finds the furthest right and bottom edges of the children, hidden ones included, then adds what
// getChildrenArea subtracts. One child at (10, 5) sized 50x20 gives 60 and 25, so with the default
// padding and title bar the window becomes 64x43. Without children it shrinks to 4x18.
void Window::resizeToContent() {
    int w = 0;
    int h = 0;
    for (Widget* widget : mChildren) {
        if (widget->getX() + widget->getWidth() > w) {
            w = widget->getX() + widget->getWidth();
        }
        if (widget->getY() + widget->getHeight() > h) {
            h = widget->getY() + widget->getHeight();
        }
    }
    setSize(w + 2 * getPadding(), h + getPadding() + getTitleBarHeight());
}

void Window::mousePressed(MouseEvent& mouseEvent) {
    // Presses passed on from a child neither raise the window nor start a drag.
    if (mouseEvent.getSource() != this) {
        return;
    }
    if (getParent() != nullptr) {
        getParent()->moveToTop(this);
    }
    mDragOffsetX = mouseEvent.getX();
    mDragOffsetY = mouseEvent.getY();
    // Also set when the window is not movable; the bottom row y == titleBarHeight counts.
    mMoving = mouseEvent.getY() <= getTitleBarHeight();
}

void Window::mouseReleased(MouseEvent&) {
    mMoving = false;
}

void Window::mouseDragged(MouseEvent& mouseEvent) {
    if (mouseEvent.isConsumed() || mouseEvent.getSource() != this) {
        return;
    }
    if (isMovable() && mMoving) {
        // getX and getY already hold the offset that setPosition adds again.
        setPosition(mouseEvent.getX() - mDragOffsetX + getX() - mOffsetX,
                    mouseEvent.getY() - mDragOffsetY + getY() - mOffsetY);
    }
    mouseEvent.consume();
}

// Only stores the value: getChildrenArea reads it on each call, and the window keeps its size.
void Window::setPadding(int padding) {
    mPadding = padding;
}
int Window::getPadding() const {
    return mPadding;
}
void Window::setTitleBarHeight(int height) {
    mTitleBarHeight = height;
}
int Window::getTitleBarHeight() const {
    return mTitleBarHeight;
}
void Window::setCaption(const std::string& caption) {
    mCaption = caption;
}
const std::string& Window::getCaption() const {
    return mCaption;
}
void Window::setAlignment(Graphics::Alignment alignment) {
    mAlignment = alignment;
}
Graphics::Alignment Window::getAlignment() const {
    return mAlignment;
}
void Window::setMovable(bool movable) {
    mMovable = movable;
}
bool Window::isMovable() const {
    return mMovable;
}
void Window::setOpaque(bool opaque) {
    mOpaque = opaque;
}
bool Window::isOpaque() const {
    return mOpaque;
}

}  // namespace gui
