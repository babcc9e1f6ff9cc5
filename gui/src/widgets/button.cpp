/*
 * Draws a bevelled push button and turns mouse and key input into actions. The constructors
 * register the button as its own listener, so events reach the handlers here, which keep three
 * flags: pointer inside, left button held, activation key held. isPressed combines them for draw,
 * and the release handlers decide from them whether notifyAction is called. Losing the focus drops
 * a press in progress.
 */
#include "gui/src/widgets/button.h"

#include "gui/src/exception.h"
#include "gui/src/font.h"
#include "gui/src/keyevent.h"
#include "gui/src/mouseevent.h"

namespace gui {

namespace {

constexpr int kLeftButton = 1;
constexpr int kEnter = 10;
constexpr int kSpace = 32;

bool isActivationKey(const KeyEvent& keyEvent) {
    int value = keyEvent.getKey().getValue();
    return value == kEnter || value == kSpace;
}

}  // namespace

Button::Button()
    : mHasMouse(false),
      mKeyDown(false),
      mMouseDown(false),
      mAlignment(Graphics::CENTER),
      mSpacing(4) {
    setFocusable(true);
    adjustSize();
    setFrameSize(1);
    addMouseListener(this);
    addKeyListener(this);
    addFocusListener(this);
}

Button::Button(const std::string& caption)
    : mCaption(caption),
      mHasMouse(false),
      mKeyDown(false),
      mMouseDown(false),
      mAlignment(Graphics::CENTER),
      mSpacing(4) {
    setFocusable(true);
    setFrameSize(1);
    addMouseListener(this);
    addKeyListener(this);
    addFocusListener(this);
}

Button::~Button() = default;

void Button::draw(Graphics* graphics) {
    const int width = getWidth();
    const int height = getHeight();
    const Color& base = getBaseColor();

    Color faceColor;
    Color highlightColor;
    Color shadowColor;
    // Pressed is tested before hover because both hold during a click. In both cases the top and
    // left edges become darker than the face and the others lighter, which looks sunken: a pressed
    // base of 0x808080 gives face 0x505050, highlight 0x202020 and shadow 0x808080.
    if (isPressed()) {
        faceColor = base - Color(0x303030);
        highlightColor = faceColor - Color(0x303030);
        shadowColor = faceColor + Color(0x303030);
    } else if (mHasMouse) {
        faceColor = base - Color(0x404040);
        highlightColor = faceColor - Color(0x404040);
        shadowColor = faceColor + Color(0x404040);
    } else {
        faceColor = base;
        highlightColor = base + Color(0x303030);
        shadowColor = base - Color(0x303030);
    }
    // Whatever the colour arithmetic did to alpha, all three colours end with the base's.
    faceColor.a = base.a;
    highlightColor.a = base.a;
    shadowColor.a = base.a;

    graphics->setColor(faceColor);
    // At 100x20 the fill reaches column 99 and row 19, so the shadow lines must come after it.
    graphics->fillRectangle(Rectangle(1, 1, width - 1, height - 1));

    graphics->setColor(highlightColor);
    graphics->drawLine(0, 0, width - 1, 0);
    graphics->drawLine(0, 1, 0, height - 1);

    graphics->setColor(shadowColor);
    graphics->drawLine(width - 1, 1, width - 1, height - 1);
    graphics->drawLine(1, height - 1, width - 1, height - 1);

    graphics->setColor(getForegroundColor());

    int textY = height / 2 - getFont()->getHeight() / 2;
    int textX = 0;
    // textX is an anchor, not always the left edge: drawText gets the same alignment, so at width
    // 100 centred text is placed around 50.
    switch (getAlignment()) {
        case Graphics::LEFT:
            textX = mSpacing;
            break;
        case Graphics::CENTER:
            textX = width / 2;
            break;
        case Graphics::RIGHT:
            textX = width - mSpacing;
            break;
        default:
            GUI_THROW("gui::Button::draw", "Unknown alignment.");
    }

    graphics->setFont(getFont());

    // A pressed caption shifts one pixel right and down, and the focus rectangle is left out
    // meanwhile.
    if (isPressed()) {
        graphics->drawText(getCaption(), textX + 1, textY + 1, getAlignment());
    } else {
        graphics->drawText(getCaption(), textX, textY, getAlignment());
        if (isFocused()) {
            graphics->drawRectangle(Rectangle(2, 2, width - 4, height - 4));
        }
    }
}

void Button::adjustSize() {}

void Button::setCaption(const std::string& caption) {
    mCaption = caption;
}
const std::string& Button::getCaption() const {
    return mCaption;
}
void Button::setAlignment(Graphics::Alignment alignment) {
    mAlignment = alignment;
}
Graphics::Alignment Button::getAlignment() const {
    return mAlignment;
}
void Button::setSpacing(int spacing) {
    mSpacing = spacing;
}
int Button::getSpacing() const {
    return mSpacing;
}

bool Button::isPressed() const {
    return mMouseDown ? mHasMouse : mKeyDown;
}

void Button::mouseEntered(MouseEvent&) {
    mHasMouse = true;
}

void Button::mouseExited(MouseEvent&) {
    mHasMouse = false;
}

void Button::mousePressed(MouseEvent& mouseEvent) {
    if (mouseEvent.getButton() == kLeftButton) {
        mMouseDown = true;
        mouseEvent.consume();
    }
}

// A click counts only if the press began here and the pointer is still inside. mMouseDown is
// cleared before notifyAction, so action listeners already see the mouse press as over.
void Button::mouseReleased(MouseEvent& mouseEvent) {
    if (mouseEvent.getButton() != kLeftButton) {
        return;
    }
    if (mMouseDown && mHasMouse) {
        mMouseDown = false;
        notifyAction();
    } else {
        mMouseDown = false;
    }
    mouseEvent.consume();
}

void Button::mouseDragged(MouseEvent& mouseEvent) {
    mouseEvent.consume();
}

void Button::keyPressed(KeyEvent& keyEvent) {
    if (isActivationKey(keyEvent)) {
        mKeyDown = true;
        keyEvent.consume();
    }
}

// Needs a press seen here first, so releasing a key that went down elsewhere does nothing. Both
// keys share one flag: with Enter and Space held, the first release sends the action and the
// second sends none.
void Button::keyReleased(KeyEvent& keyEvent) {
    if (isActivationKey(keyEvent) && mKeyDown) {
        mKeyDown = false;
        notifyAction();
        keyEvent.consume();
    }
}

// Forgets held inputs, so a release arriving later sends no action. mHasMouse stays, as it follows
// the pointer and not the focus.
void Button::focusLost(const Event&) {
    mMouseDown = false;
    mKeyDown = false;
}

}  // namespace gui
