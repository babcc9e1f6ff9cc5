#pragma once

#include <string>

#include "gui/src/container.h"
#include "gui/src/graphics.h"
#include "gui/src/mouselistener.h"

namespace gui {

// A container with a title bar, a padded and sunken children area, dragged by its title bar.
class Window : public Container, public MouseListener {
public:
    Window();
    explicit Window(const std::string& caption);
    ~Window() override;

    void draw(Graphics* graphics) override;
    Rectangle getChildrenArea() override;
    // Sizes the window so that every child fits in the children area.
    virtual void resizeToContent();

    void mousePressed(MouseEvent& mouseEvent) override;
    void mouseReleased(MouseEvent& mouseEvent) override;
    void mouseDragged(MouseEvent& mouseEvent) override;

    void setPadding(int padding);
    int getPadding() const;
    void setTitleBarHeight(int height);
    int getTitleBarHeight() const;
    void setCaption(const std::string& caption);
    const std::string& getCaption() const;
    void setAlignment(Graphics::Alignment alignment);
    Graphics::Alignment getAlignment() const;
    void setMovable(bool movable);
    bool isMovable() const;
    // The window's own flag; the container's opaque flag plays no part in its drawing.
    void setOpaque(bool opaque);
    bool isOpaque() const;

protected:
    std::string mCaption;
    Graphics::Alignment mAlignment;
    int mPadding;
    int mTitleBarHeight;
    bool mMovable;
    bool mOpaque;
    int mDragOffsetX;
    int mDragOffsetY;
    bool mMoving;
};

}  // namespace gui
