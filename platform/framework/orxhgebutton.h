#pragma once
// A button of the framework: an image button on the toolkit's button.
//
// The image holds four looks of equal size side by side, left to right:
// normal, pointer over, pressed, disabled. The button is one look wide and
// the image's height high. An image that cannot be loaded gives a button of
// size 0 that draws nothing but still clicks through the keys.
//
// A left click (press and release on the button), or Enter/Space while it has
// the focus, sends the button's id to OnCommand of the nearest framework
// window above it; windows that do not handle commands (the top window among
// them) pass it to the game view. The toolkit's key, drag and focus handling
// stay the button's.
#include <memory>

#include "gui/src/actionlistener.h"
#include "gui/src/widgets/button.h"

namespace gui {
class Container;
}
class IBtnDrawSink;
class ORXHgeImage;

class ORXHgeButton : public gui::Button, public gui::ActionListener {
public:
    enum Look { LOOK_NORMAL = 0, LOOK_OVER = 1, LOOK_PRESSED = 2, LOOK_DISABLED = 3, LOOK_COUNT };

    // Added to pParent (if not null) at (x, y). bFlag is the image's flag
    // (colour key), see ORXHgeImage.
    ORXHgeButton(gui::Container* pParent, int nID, const char* pszImage, int x, int y, bool bFlag);
    ~ORXHgeButton() override;

    void draw(gui::Graphics* pGraphics) override;
    void mouseEntered(gui::MouseEvent& mouseEvent) override;
    void mouseExited(gui::MouseEvent& mouseEvent) override;
    void mousePressed(gui::MouseEvent& mouseEvent) override;
    void mouseReleased(gui::MouseEvent& mouseEvent) override;

    // Visible, and the engine's mouse lies over the button's rectangle.
    bool isMouseOn();
    int GetID() const { return m_nID; }
    // Told after every draw of the button; null for none.
    void SetDrawSink(IBtnDrawSink* pSink) { m_pDrawSink = pSink; }
    IBtnDrawSink* GetDrawSink() const { return m_pDrawSink; }
    ORXHgeImage* GetImage() const { return m_pImage.get(); }
    // The look the next draw shows.
    Look GetLook() const;

    // The click: the id to the command window.
    void action(const gui::ActionEvent& actionEvent) override;

private:
    int m_nID;
    std::unique_ptr<ORXHgeImage> m_pImage;
    IBtnDrawSink* m_pDrawSink = nullptr;
};
