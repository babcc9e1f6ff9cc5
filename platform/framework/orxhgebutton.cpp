#include "platform/framework/orxhgebutton.h"

#include "gui/src/container.h"
#include "gui/src/graphics.h"
#include "gui/src/mouseevent.h"
#include "platform/framework/ibtndrawsink.h"
#include "platform/framework/orxhgeimage.h"
#include "platform/framework/orxhgewindow.h"
#include "platform/framework/orxinputdispatcher.h"

namespace {
constexpr int kLeftButton = 1;
}

ORXHgeButton::ORXHgeButton(gui::Container* pParent, int nID, const char* pszImage, int x, int y,
                           bool bFlag)
    : m_nID(nID),
      m_pImage(std::make_unique<ORXHgeImage>(pszImage, bFlag)) {
    setFrameSize(0);
    setSize(m_pImage->getWidth() / LOOK_COUNT, m_pImage->getHeight());
    addActionListener(this);
    if (pParent != nullptr)
        pParent->add(this, x, y);
    else
        setPosition(x, y);
}

ORXHgeButton::~ORXHgeButton() = default;

ORXHgeButton::Look ORXHgeButton::GetLook() const {
    // The order matters: disabled wins over a press, and a press over the hovering pointer.
    if (!isEnabled())
        return LOOK_DISABLED;
    if (isPressed())
        return LOOK_PRESSED;
    if (mHasMouse)
        return LOOK_OVER;
    return LOOK_NORMAL;
}

void ORXHgeButton::draw(gui::Graphics* pGraphics) {
    if (getWidth() > 0 && getHeight() > 0) {
        // A 400 pixel wide image gives looks of 100, so LOOK_PRESSED starts at x = 200.
        pGraphics->drawImagePart(m_pImage.get(), 0.0f, 0.0f, getWidth(), getHeight(),
                                 GetLook() * getWidth(), 0, true);
    }
    if (m_pDrawSink != nullptr)
        m_pDrawSink->OnSinkBtnDraw(pGraphics, this);
}

void ORXHgeButton::mouseEntered(gui::MouseEvent&) {
    mHasMouse = true;
}

void ORXHgeButton::mouseExited(gui::MouseEvent&) {
    // mMouseDown stays set, so coming back before the release still clicks.
    mHasMouse = false;
}

void ORXHgeButton::mousePressed(gui::MouseEvent& mouseEvent) {
    if (mouseEvent.getButton() != kLeftButton)
        return;
    mMouseDown = true;
    mouseEvent.consume();
}

void ORXHgeButton::mouseReleased(gui::MouseEvent& mouseEvent) {
    if (mouseEvent.getButton() != kLeftButton)
        return;
    // Worked out before mMouseDown is cleared and acted on last, so the command runs with the
    // button's state settled.
    const bool bClick = mMouseDown && mHasMouse;
    mMouseDown = false;
    mouseEvent.consume();
    if (bClick)
        notifyAction();
}

bool ORXHgeButton::isMouseOn() {
    return ORXInputDispatcher::IsPointerOver(this);
}

void ORXHgeButton::action(const gui::ActionEvent&) {
    for (gui::Widget* p = getParent(); p != nullptr; p = p->getParent()) {
        if (auto* pWindow = dynamic_cast<ORXHgeWindow*>(p)) {
            pWindow->OnCommand(m_nID);
            return;
        }
    }
    // Reached only with no framework window among the parents; without a target the click is
    // dropped.
    if (ORXHgeWindow* pTarget = ORXHgeWindow::GetCommandTarget())
        pTarget->OnCommand(m_nID);
}
