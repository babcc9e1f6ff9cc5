/*
 * Holds the state and behaviour common to widgets: geometry, colours, focus, visibility, fonts and
 * listener lists. Size and position setters funnel into setDimension, which stores the new
 * rectangle and then notifies the widget listeners. Focus requests go to the handler installed by
 * setFocusHandler, while visibility, modal focus and absolute position are worked out by walking
 * up the parents. A static list registers each widget from construction to destruction, which lets
 * setGlobalFont reach them and widgetExists check a pointer. Listeners, fonts, parents and
 * handlers are plain pointers that nothing here deletes.
 */
#include "gui/src/widget.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gui/src/actionevent.h"
#include "gui/src/actionlistener.h"
#include "gui/src/deathlistener.h"
#include "gui/src/event.h"
#include "gui/src/exception.h"
#include "gui/src/focushandler.h"
#include "gui/src/focuslistener.h"
#include "gui/src/graphics.h"
#include "gui/src/keylistener.h"
#include "gui/src/mouselistener.h"
#include "gui/src/widgetlistener.h"

namespace gui {

DefaultFont Widget::mDefaultFont;
std::list<Widget*> Widget::mAllWidgets;
Font* Widget::mGlobalFont = nullptr;

namespace {

const char* const kNoFocusHandler = "No focushandler set (did you add the widget to the gui?).";

// Truncates toward zero; a NaN or out-of-range scaled position saturates instead of being
// undefined.
int truncateToInt(double value) {
    // Comparisons with NaN are false, so without this test it would reach the cast, which is
    // undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

}  // namespace

// A new widget is visible and enabled but not focusable, and requestFocus throws until a focus
// handler is set.
Widget::Widget()
    : mForegroundColor(0x000000),
      mBackgroundColor(0xffffff),
      mBaseColor(0x808090),
      mSelectionColor(0xc3d9ff),
      mFocusHandler(nullptr),
      mInternalFocusHandler(nullptr),
      mParent(nullptr),
      mFrameSize(0),
      mFocusable(false),
      mVisible(true),
      mTabIn(true),
      mTabOut(true),
      mEnabled(true),
      mFont(nullptr) {
    mAllWidgets.push_back(this);
    mLayer = 0;
    mHitTestable = true;
    mClipped = true;
    // Turns true on the first setPosition, setX or setY; setSize and setDimension leave it alone.
    mPositioned = false;
    mOffsetX = 0;
    mOffsetY = 0;
}

Widget::~Widget() {
    // Death listeners run first, while the focus handler and the registry still know the widget.
    // Derived destructors have already finished, so listeners must treat the source as a plain
    // Widget.
    for (DeathListener* listener : mDeathListeners) {
        Event event(this);
        listener->death(event);
    }
    // Detaching also gives up modal focus and tells the handler to remove this pointer before the
    // memory goes.
    setFocusHandler(nullptr);
    mAllWidgets.remove(this);
}

void Widget::drawFrame(Graphics* graphics) {
    Color faceColor = getBaseColor();
    Color highlightColor = faceColor + Color(0x303030);
    Color shadowColor = faceColor - Color(0x303030);
    highlightColor.a = faceColor.a;
    shadowColor.a = faceColor.a;

    int frameSize = static_cast<int>(mFrameSize);
    // Index of the last column of the framed box: a width of 100 with frame size 2 gives 103, for
    // columns 0 to 103.
    int width = getWidth() + 2 * frameSize - 1;
    int height = getHeight() + 2 * frameSize - 1;

    // Each pass draws a ring one pixel further in, shadow on top and left, highlight on right and
    // bottom, which makes the frame look sunken. The origin is the frame's outer corner, not the
    // widget's.
    for (int i = 0; i < frameSize; ++i) {
        graphics->setColor(shadowColor);
        graphics->drawLine(i, i, width - i, i);
        graphics->drawLine(i, i + 1, i, height - i - 1);
        graphics->setColor(highlightColor);
        graphics->drawLine(width - i, i + 1, width - i, height - i);
        graphics->drawLine(i, height - i, width - i - 1, height - i);
    }
}

void Widget::logic() {}

Widget* Widget::getParent() const {
    return mParent;
}

void Widget::setSize(int width, int height) {
    Rectangle dimension = mDimension;
    dimension.width = width;
    dimension.height = height;
    setDimension(dimension);
}

void Widget::setPosition(int x, int y) {
    Rectangle dimension = mDimension;
    dimension.x = x + mOffsetX;
    dimension.y = y + mOffsetY;
    mPositioned = true;
    setDimension(dimension);
}

const Rectangle& Widget::getDimension() const {
    return mDimension;
}

bool Widget::isFocused() const {
    // No handler simply means not focused, whereas the modal queries throw in that case.
    if (mFocusHandler == nullptr) {
        return false;
    }
    return mFocusHandler->isFocused(this);
}

void Widget::requestFocus() {
    if (mFocusHandler == nullptr) {
        GUI_THROW("gui::Widget::requestFocus", kNoFocusHandler);
    }
    // A widget that is hidden, disabled or not focusable is skipped silently.
    if (isFocusable()) {
        mFocusHandler->requestFocus(this);
    }
}

void Widget::requestMoveToTop() {
    if (mParent != nullptr) {
        mParent->moveToTop(this);
    }
}

void Widget::requestMoveToBottom() {
    if (mParent != nullptr) {
        mParent->moveToBottom(this);
    }
}

void Widget::setFocusHandler(FocusHandler* focusHandler) {
    // The old handler must still be in mFocusHandler here, because releaseModalFocus goes through
    // that field. Passing the current handler again removes and re-adds the widget.
    if (mFocusHandler != nullptr) {
        releaseModalFocus();
        mFocusHandler->remove(this);
    }
    if (focusHandler != nullptr) {
        focusHandler->add(this);
    }
    mFocusHandler = focusHandler;
}

FocusHandler* Widget::getFocusHandler() {
    return mFocusHandler;
}

// Recurses up to the root and adds positions on the way back. Unscaled, a root parent at x 100
// with children area x 4 puts a child with x 10 at 100 + 10 + 4 = 114.
void Widget::getAbsolutePosition(int& x, int& y) const {
    Widget* parent = getParent();
    if (parent == nullptr) {
        x = mDimension.x;
        y = mDimension.y;
        if (globalScaleOn) {
            x = truncateToInt(mDimension.x * static_cast<double>(globalScaleX));
            y = truncateToInt(mDimension.y * static_cast<double>(globalScaleY));
        }
        return;
    }

    int parentX = 0;
    int parentY = 0;
    parent->getAbsolutePosition(parentX, parentY);
    Rectangle area = parent->getChildrenArea();
    // With scale 1.5 the same parent is at 150 and the child at 4 + (1.5 * 10 + 150) = 169.
    if (globalScaleOn) {
        // Only the own position is scaled; the parent's result already is, and the
        // children-area offset is added unscaled.
        x = truncateToInt(area.x + (static_cast<double>(globalScaleX) * mDimension.x + parentX));
        y = truncateToInt(area.y + (static_cast<double>(globalScaleY) * mDimension.y + parentY));
    } else {
        x = parentX + mDimension.x + area.x;
        y = parentY + mDimension.y + area.y;
    }
}

void Widget::setParent(Widget* parent) {
    mParent = parent;
}

void Widget::fontChanged() {}

void Widget::requestModalFocus() {
    if (mFocusHandler == nullptr) {
        GUI_THROW("gui::Widget::requestModalFocus", kNoFocusHandler);
    }
    mFocusHandler->requestModalFocus(this);
}

void Widget::requestModalMouseInputFocus() {
    if (mFocusHandler == nullptr) {
        GUI_THROW("gui::Widget::requestModalMouseInputFocus", kNoFocusHandler);
    }
    mFocusHandler->requestModalMouseInputFocus(this);
}

void Widget::releaseModalFocus() {
    if (mFocusHandler != nullptr) {
        mFocusHandler->releaseModalFocus(this);
    }
}

void Widget::releaseModalMouseInputFocus() {
    if (mFocusHandler != nullptr) {
        mFocusHandler->releaseModalMouseInputFocus(this);
    }
}

bool Widget::isModalFocused() const {
    if (mFocusHandler == nullptr) {
        GUI_THROW("gui::Widget::isModalFocused", kNoFocusHandler);
    }
    if (getParent() == nullptr) {
        return mFocusHandler->getModalFocused() == this;
    }
    // Modal focus extends to descendants: the search climbs until a holder or the root is met, and
    // throws if an ancestor it reaches has no handler.
    return mFocusHandler->getModalFocused() == this || getParent()->isModalFocused();
}

bool Widget::isModalMouseInputFocused() const {
    if (mFocusHandler == nullptr) {
        GUI_THROW("gui::Widget::isModalMouseInputFocused", kNoFocusHandler);
    }
    if (getParent() == nullptr) {
        return mFocusHandler->getModalMouseInputFocused() == this;
    }
    return mFocusHandler->getModalMouseInputFocused() == this ||
           getParent()->isModalMouseInputFocused();
}

Widget* Widget::getWidgetAt(int, int) {
    return nullptr;
}

const std::list<MouseListener*>& Widget::getMouseListeners() {
    return mMouseListeners;
}

const std::list<KeyListener*>& Widget::getKeyListeners() {
    return mKeyListeners;
}

const std::list<FocusListener*>& Widget::getFocusListeners() {
    return mFocusListeners;
}

// An empty area at the origin adds no offset in getAbsolutePosition and suits a widget without
// children.
Rectangle Widget::getChildrenArea() {
    return Rectangle(0, 0, 0, 0);
}

FocusHandler* Widget::getInternalFocusHandler() {
    return mInternalFocusHandler;
}

void Widget::moveToTop(Widget*) {}

void Widget::moveToBottom(Widget*) {}

void Widget::focusNext() {}

void Widget::focusPrevious() {}

void Widget::showChildPart(Widget*, Rectangle) {}

void Widget::showPart(Rectangle area) {
    if (mParent != nullptr) {
        mParent->showChildPart(this, area);
    }
}

void Widget::setGlobalScale(float sx, float sy) {
    // Returning to factors of 1 after scaling keeps the scaled paths active, now multiplying by 1.
    globalScaleX = sx;
    globalScaleY = sy;
    // Only the horizontal factor decides, and nothing turns the scale off again.
    if (sx != 1.0f) {
        globalScaleOn = true;
    }
}

// Compares addresses without dereferencing, so it can be asked about a widget already destroyed; a
// newer widget at the same address also matches. The search is linear.
bool Widget::widgetExists(const Widget* widget) {
    return std::find(mAllWidgets.begin(), mAllWidgets.end(), widget) != mAllWidgets.end();
}

void Widget::setDimension(const Rectangle& dimension) {
    Rectangle old = mDimension;
    // Stored before the notifications, so listeners read the new geometry. Resize is reported
    // before move, and an unchanged rectangle notifies no one.
    mDimension = dimension;
    if (mDimension.width != old.width || mDimension.height != old.height) {
        notifyResized();
    }
    if (mDimension.x != old.x || mDimension.y != old.y) {
        notifyMoved();
    }
}

void Widget::setWidth(int width) {
    Rectangle dimension = mDimension;
    dimension.width = width;
    setDimension(dimension);
}

int Widget::getWidth() const {
    return mDimension.width;
}

void Widget::setHeight(int height) {
    Rectangle dimension = mDimension;
    dimension.height = height;
    setDimension(dimension);
}

int Widget::getHeight() const {
    return mDimension.height;
}

// The stored x includes the offset: with an offset of 5, setX(10) makes getX return 15, and
// passing that back stores 20.
void Widget::setX(int x) {
    Rectangle dimension = mDimension;
    dimension.x = x + mOffsetX;
    mPositioned = true;
    setDimension(dimension);
}

int Widget::getX() const {
    return mDimension.x;
}

void Widget::setY(int y) {
    Rectangle dimension = mDimension;
    dimension.y = y + mOffsetY;
    mPositioned = true;
    setDimension(dimension);
}

int Widget::getY() const {
    return mDimension.y;
}

// Takes effect at the next setPosition, setX or setY; the current position stays, and setDimension
// ignores the offset.
void Widget::setPositionOffset(int x, int y) {
    mOffsetX = x;
    mOffsetY = y;
}

void Widget::setFrameSize(unsigned int frameSize) {
    mFrameSize = frameSize;
}

unsigned int Widget::getFrameSize() const {
    return mFrameSize;
}

void Widget::setForegroundColor(const Color& color) {
    mForegroundColor = color;
}
const Color& Widget::getForegroundColor() const {
    return mForegroundColor;
}
void Widget::setBackgroundColor(const Color& color) {
    mBackgroundColor = color;
}
const Color& Widget::getBackgroundColor() const {
    return mBackgroundColor;
}
void Widget::setBaseColor(const Color& color) {
    mBaseColor = color;
}
const Color& Widget::getBaseColor() const {
    return mBaseColor;
}
void Widget::setSelectionColor(const Color& color) {
    mSelectionColor = color;
}
const Color& Widget::getSelectionColor() const {
    return mSelectionColor;
}

void Widget::setFocusable(bool focusable) {
    // isFocused is false without a handler, so mFocusHandler is non-null whenever focusNone is
    // called.
    if (!focusable && isFocused()) {
        mFocusHandler->focusNone();
    }
    mFocusable = focusable;
}

bool Widget::isFocusable() const {
    return mFocusable && isVisible() && isEnabled();
}

void Widget::setVisible(bool visible) {
    if (!visible && isFocused()) {
        mFocusHandler->focusNone();
    }
    // Listeners run before mVisible changes, so isVisible still reflects the old flag inside them.
    // They are told even when the value stays the same.
    if (visible) {
        notifyShown();
    } else {
        notifyHidden();
    }
    mVisible = visible;
}

// A hidden ancestor hides the whole subtree, though each child's own mVisible is kept for when the
// ancestor shows again.
bool Widget::isVisible() const {
    if (getParent() == nullptr) {
        return mVisible;
    }
    return mVisible && getParent()->isVisible();
}

void Widget::setEnabled(bool enabled) {
    mEnabled = enabled;
}

// Takes in the ancestors' visibility through isVisible, but not their enabled state.
bool Widget::isEnabled() const {
    return mEnabled && isVisible();
}

void Widget::setTabInEnabled(bool enabled) {
    mTabIn = enabled;
}
bool Widget::isTabInEnabled() const {
    return mTabIn;
}
void Widget::setTabOutEnabled(bool enabled) {
    mTabOut = enabled;
}
bool Widget::isTabOutEnabled() const {
    return mTabOut;
}

bool Widget::isHitTestable() const {
    return mHitTestable;
}
void Widget::setHitTestable(bool hitTestable) {
    mHitTestable = hitTestable;
}
int Widget::getLayer() const {
    return mLayer;
}
void Widget::setLayer(int layer) {
    mLayer = layer;
}
bool Widget::isClipped() const {
    return mClipped;
}
void Widget::setClipped(bool clipped) {
    mClipped = clipped;
}

void Widget::setActionEventId(const std::string& actionEventId) {
    mActionEventId = actionEventId;
}
const std::string& Widget::getActionEventId() const {
    return mActionEventId;
}
void Widget::setId(const std::string& id) {
    mId = id;
}
const std::string& Widget::getId() const {
    return mId;
}

void Widget::setInternalFocusHandler(FocusHandler* focusHandler) {
    mInternalFocusHandler = focusHandler;
}

// Null drops the widget's own font, after which getFont falls back to the global one.
void Widget::setFont(Font* font) {
    mFont = font;
    fontChanged();
}

// Tries the own font, then the global one, then the built-in one, so the result is never null.
Font* Widget::getFont() const {
    if (mFont != nullptr) {
        return mFont;
    }
    if (mGlobalFont != nullptr) {
        return mGlobalFont;
    }
    return &mDefaultFont;
}

void Widget::setGlobalFont(Font* font) {
    mGlobalFont = font;
    for (Widget* widget : mAllWidgets) {
        // Widgets with their own font are unaffected by the change and need no call.
        if (widget->mFont == nullptr) {
            widget->fontChanged();
        }
    }
}

// A listener added twice is in the list twice, while one remove drops both entries, because
// std::list::remove erases all equal elements. The other listener lists work the same way.
void Widget::addMouseListener(MouseListener* listener) {
    mMouseListeners.push_back(listener);
}
void Widget::removeMouseListener(MouseListener* listener) {
    mMouseListeners.remove(listener);
}
void Widget::addKeyListener(KeyListener* listener) {
    mKeyListeners.push_back(listener);
}
void Widget::removeKeyListener(KeyListener* listener) {
    mKeyListeners.remove(listener);
}
void Widget::addActionListener(ActionListener* listener) {
    mActionListeners.push_back(listener);
}
void Widget::removeActionListener(ActionListener* listener) {
    mActionListeners.remove(listener);
}
void Widget::addDeathListener(DeathListener* listener) {
    mDeathListeners.push_back(listener);
}
void Widget::removeDeathListener(DeathListener* listener) {
    mDeathListeners.remove(listener);
}
void Widget::addFocusListener(FocusListener* listener) {
    mFocusListeners.push_back(listener);
}
void Widget::removeFocusListener(FocusListener* listener) {
    mFocusListeners.remove(listener);
}
void Widget::addWidgetListener(WidgetListener* listener) {
    mWidgetListeners.push_back(listener);
}
void Widget::removeWidgetListener(WidgetListener* listener) {
    mWidgetListeners.remove(listener);
}

// Each listener gets a fresh event. It must not remove itself from within the call, because the
// loop still needs its list position.
void Widget::notifyResized() {
    for (WidgetListener* listener : mWidgetListeners) {
        Event event(this);
        listener->widgetResized(event);
    }
}

void Widget::notifyMoved() {
    for (WidgetListener* listener : mWidgetListeners) {
        Event event(this);
        listener->widgetMoved(event);
    }
}

void Widget::notifyHidden() {
    for (WidgetListener* listener : mWidgetListeners) {
        Event event(this);
        listener->widgetHidden(event);
    }
}

void Widget::notifyShown() {
    for (WidgetListener* listener : mWidgetListeners) {
        Event event(this);
        listener->widgetShown(event);
    }
}

void Widget::notifyAction() {
    // The identifier is read anew for each listener, so a change made by one shows up in the next
    // one's event.
    for (ActionListener* listener : mActionListeners) {
        ActionEvent event(this, mActionEventId);
        listener->action(event);
    }
}

}  // namespace gui
