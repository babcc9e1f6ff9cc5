#pragma once

#include <string>

#include "gui/src/focuslistener.h"
#include "gui/src/graphics.h"
#include "gui/src/keylistener.h"
#include "gui/src/mouselistener.h"
#include "gui/src/widget.h"

namespace gui {

// A push button listening to its own events; it sends an action on a left click or on
// Enter/Space. It never sizes itself from its caption.
class Button : public Widget, public MouseListener, public KeyListener, public FocusListener {
public:
    Button();
    explicit Button(const std::string& caption);
    ~Button() override;

    void draw(Graphics* graphics) override;

    // Does nothing: the owner sizes the button.
    void adjustSize();

    void setCaption(const std::string& caption);
    const std::string& getCaption() const;
    void setAlignment(Graphics::Alignment alignment);
    Graphics::Alignment getAlignment() const;
    void setSpacing(int spacing);
    int getSpacing() const;

    // While the left button is down only the pointer counts, otherwise the keys.
    bool isPressed() const;

    void mouseEntered(MouseEvent& mouseEvent) override;
    void mouseExited(MouseEvent& mouseEvent) override;
    void mousePressed(MouseEvent& mouseEvent) override;
    void mouseReleased(MouseEvent& mouseEvent) override;
    void mouseDragged(MouseEvent& mouseEvent) override;

    void keyPressed(KeyEvent& keyEvent) override;
    void keyReleased(KeyEvent& keyEvent) override;

    void focusLost(const Event& event) override;

protected:
    std::string mCaption;
    bool mHasMouse;
    bool mKeyDown;
    bool mMouseDown;
    Graphics::Alignment mAlignment;
    int mSpacing;
};

}  // namespace gui
