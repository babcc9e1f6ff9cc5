#pragma once

#include <list>
#include <string>

#include "gui/src/color.h"
#include "gui/src/defaultfont.h"
#include "gui/src/rectangle.h"

namespace gui {

class ActionListener;
class DeathListener;
class FocusHandler;
class FocusListener;
class Font;
class Graphics;
class KeyListener;
class MouseListener;
class WidgetListener;

// The root of every screen object. A widget owns nothing it points to.
class Widget {
public:
    Widget();
    virtual ~Widget();

    // The order of these virtual operations is shared with the host's widget classes.
    virtual void draw(Graphics* graphics) = 0;
    virtual void drawFrame(Graphics* graphics);
    virtual void logic();
    virtual Widget* getParent() const;
    virtual void setSize(int width, int height);
    virtual void setPosition(int x, int y);
    virtual const Rectangle& getDimension() const;
    virtual bool isFocused() const;
    virtual void requestFocus();
    virtual void requestMoveToTop();
    virtual void requestMoveToBottom();
    virtual void setFocusHandler(FocusHandler* focusHandler);
    virtual FocusHandler* getFocusHandler();
    virtual void getAbsolutePosition(int& x, int& y) const;
    virtual void setParent(Widget* parent);
    virtual void fontChanged();
    virtual void requestModalFocus();
    virtual void requestModalMouseInputFocus();
    virtual void releaseModalFocus();
    virtual void releaseModalMouseInputFocus();
    virtual bool isModalFocused() const;
    virtual bool isModalMouseInputFocused() const;
    virtual Widget* getWidgetAt(int x, int y);
    virtual const std::list<MouseListener*>& getMouseListeners();
    virtual const std::list<KeyListener*>& getKeyListeners();
    virtual const std::list<FocusListener*>& getFocusListeners();
    virtual Rectangle getChildrenArea();
    virtual FocusHandler* getInternalFocusHandler();
    virtual void moveToTop(Widget* widget);
    virtual void moveToBottom(Widget* widget);
    virtual void focusNext();
    virtual void focusPrevious();
    virtual void showChildPart(Widget* widget, Rectangle area);
    virtual void showPart(Rectangle area);
    // Toolkit-wide: the widget it is called on plays no part.
    virtual void setGlobalScale(float sx, float sy);

    static bool widgetExists(const Widget* widget);

    // Geometry. x and y are relative to the parent's children area; setX, setY and
    // setPosition add the position offset, setDimension and setSize do not.
    void setDimension(const Rectangle& dimension);
    void setWidth(int width);
    int getWidth() const;
    void setHeight(int height);
    int getHeight() const;
    void setX(int x);
    int getX() const;
    void setY(int y);
    int getY() const;
    void setPositionOffset(int x, int y);
    void setFrameSize(unsigned int frameSize);
    unsigned int getFrameSize() const;

    void setForegroundColor(const Color& color);
    const Color& getForegroundColor() const;
    void setBackgroundColor(const Color& color);
    const Color& getBackgroundColor() const;
    void setBaseColor(const Color& color);
    const Color& getBaseColor() const;
    void setSelectionColor(const Color& color);
    const Color& getSelectionColor() const;

    void setFocusable(bool focusable);
    bool isFocusable() const;
    void setVisible(bool visible);
    bool isVisible() const;
    void setEnabled(bool enabled);
    bool isEnabled() const;
    void setTabInEnabled(bool enabled);
    bool isTabInEnabled() const;
    void setTabOutEnabled(bool enabled);
    bool isTabOutEnabled() const;

    // Read by the containers' drawing passes and hit test; the toolkit itself never changes
    // them, host code does through the setters.
    bool isHitTestable() const;
    void setHitTestable(bool hitTestable);
    int getLayer() const;
    void setLayer(int layer);
    bool isClipped() const;
    void setClipped(bool clipped);

    void setActionEventId(const std::string& actionEventId);
    const std::string& getActionEventId() const;
    void setId(const std::string& id);
    const std::string& getId() const;

    void setInternalFocusHandler(FocusHandler* focusHandler);

    void setFont(Font* font);
    // The own font, else the global font, else the built-in default font.
    Font* getFont() const;
    static void setGlobalFont(Font* font);

    void addMouseListener(MouseListener* listener);
    void removeMouseListener(MouseListener* listener);
    void addKeyListener(KeyListener* listener);
    void removeKeyListener(KeyListener* listener);
    void addActionListener(ActionListener* listener);
    void removeActionListener(ActionListener* listener);
    void addDeathListener(DeathListener* listener);
    void removeDeathListener(DeathListener* listener);
    void addFocusListener(FocusListener* listener);
    void removeFocusListener(FocusListener* listener);
    void addWidgetListener(WidgetListener* listener);
    void removeWidgetListener(WidgetListener* listener);

    void notifyResized();
    void notifyMoved();
    void notifyHidden();
    void notifyShown();
    void notifyAction();

    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

protected:
    std::list<MouseListener*> mMouseListeners;
    std::list<KeyListener*> mKeyListeners;
    std::list<ActionListener*> mActionListeners;
    std::list<DeathListener*> mDeathListeners;
    std::list<FocusListener*> mFocusListeners;
    std::list<WidgetListener*> mWidgetListeners;
    Color mForegroundColor;
    Color mBackgroundColor;
    Color mBaseColor;
    Color mSelectionColor;
    FocusHandler* mFocusHandler;
    FocusHandler* mInternalFocusHandler;
    Widget* mParent;
    Rectangle mDimension;
    unsigned int mFrameSize;
    std::string mActionEventId;
    bool mFocusable;
    bool mVisible;
    bool mTabIn;
    bool mTabOut;
    bool mEnabled;
    std::string mId;
    Font* mFont;
    bool mPositioned;
    bool mHitTestable;
    int mLayer;
    bool mClipped;
    int mOffsetX;
    int mOffsetY;

    // Built in this order and destroyed in reverse: the registry goes before the font.
    static DefaultFont mDefaultFont;
    static std::list<Widget*> mAllWidgets;
    static Font* mGlobalFont;
};

}  // namespace gui
