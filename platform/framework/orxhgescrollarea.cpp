#include "platform/framework/orxhgescrollarea.h"

#include <algorithm>

#include "gui/src/graphics.h"
#include "gui/src/mouseevent.h"
#include "platform/framework/orxhgeimage.h"
#include "platform/framework/orxhgetextbox.h"
#include "platform/framework/orxinputdispatcher.h"
#include "platform/hge/hge.h"

namespace {
constexpr int kLeftButton = 1;
}

ORXHgeScrollArea::ORXHgeScrollArea(ORXHgeTextBox* pList, const char* pszBarImage)
    : m_pList(pList),
      m_pBarImage(std::make_unique<ORXHgeImage>(pszBarImage, true)),
      m_pHge(hgeCreate(HGE_VERSION)) {
    setFrameSize(0);
    addMouseListener(this);
    add(m_pList, 0, 0);
}

ORXHgeScrollArea::~ORXHgeScrollArea() {
    m_pHge->Release();
}

int ORXHgeScrollArea::GetBarWidth() const {
    return m_pBarImage->getWidth() > 0 ? m_pBarImage->getWidth() : kBarWidth;
}

void ORXHgeScrollArea::setSize(int width, int height) {
    gui::Container::setSize(width, height);
    m_pList->setPosition(0, 0);
    m_pList->setSize(std::max(0, width - GetBarWidth()), height);
}

gui::Rectangle ORXHgeScrollArea::GetThumb() const {
    const int nRows = m_pList->GetRowCount();
    const int nShown = m_pList->GetVisibleRows();
    const int nMaxTop = m_pList->GetMaxTopRow();
    if (nMaxTop == 0 || getHeight() <= 0)
        return gui::Rectangle(0, 0, 0, 0);
    const int nTrack = getHeight();
    const int nThumb = std::clamp(nTrack * nShown / nRows, std::min(kMinThumb, nTrack), nTrack);
    const int y = (nTrack - nThumb) * m_pList->GetTopRow() / nMaxTop;
    return gui::Rectangle(getWidth() - GetBarWidth(), y, GetBarWidth(), nThumb);
}

void ORXHgeScrollArea::draw(gui::Graphics* pGraphics) {
    const gui::Color& crBase = getBaseColor();
    pGraphics->setColor(crBase);
    pGraphics->fillRectangle(gui::Rectangle(0, 0, getWidth(), getHeight()));
    drawChildren(pGraphics);

    const int nBar = GetBarWidth();
    gui::Color crTrack = crBase - 0x202020;
    crTrack.a = crBase.a;
    pGraphics->setColor(crTrack);
    pGraphics->fillRectangle(gui::Rectangle(getWidth() - nBar, 0, nBar, getHeight()));

    const gui::Rectangle thumb = GetThumb();
    if (thumb.width == 0)
        return;
    if (m_pBarImage->getHeight() > 0) {
        const float fScale = static_cast<float>(thumb.height) / m_pBarImage->getHeight();
        pGraphics->drawImageEx(m_pBarImage.get(), thumb.x, thumb.y, 0.0f, 1.0f, fScale);
    } else {
        gui::Color crThumb = crBase - 0x606060;
        crThumb.a = 255;
        pGraphics->setColor(crThumb);
        pGraphics->fillRectangle(thumb);
    }
}

void ORXHgeScrollArea::logic() {
    gui::Container::logic();
    const int nWheel = m_pHge->Input_GetMouseWheel();
    if (nWheel == 0 || !ORXInputDispatcher::IsPointerOver(this))
        return;
    // A notch up (positive) shows older rows.
    m_pList->SetTopRow(m_pList->GetTopRow() - nWheel * kWheelRows);
}

void ORXHgeScrollArea::ScrollToThumb(int nThumbY) {
    const gui::Rectangle thumb = GetThumb();
    const int nTravel = getHeight() - thumb.height;
    if (thumb.width == 0 || nTravel <= 0)
        return;
    const int nMaxTop = m_pList->GetMaxTopRow();
    const int nClamped = std::clamp(nThumbY, 0, nTravel);
    m_pList->SetTopRow((nClamped * nMaxTop + nTravel / 2) / nTravel);
}

void ORXHgeScrollArea::mousePressed(gui::MouseEvent& mouseEvent) {
    if (mouseEvent.getSource() != this || mouseEvent.getButton() != kLeftButton)
        return;
    if (mouseEvent.getX() < getWidth() - GetBarWidth())
        return;
    mouseEvent.consume();
    const gui::Rectangle thumb = GetThumb();
    if (thumb.width == 0)
        return;
    const int y = mouseEvent.getY();
    if (y < thumb.y) {
        m_pList->SetTopRow(m_pList->GetTopRow() - m_pList->GetVisibleRows());
    } else if (y >= thumb.y + thumb.height) {
        m_pList->SetTopRow(m_pList->GetTopRow() + m_pList->GetVisibleRows());
    } else {
        m_bDragging = true;
        m_nGrabY = y - thumb.y;
    }
}

void ORXHgeScrollArea::mouseReleased(gui::MouseEvent& mouseEvent) {
    if (mouseEvent.getButton() == kLeftButton)
        m_bDragging = false;
}

void ORXHgeScrollArea::mouseDragged(gui::MouseEvent& mouseEvent) {
    if (!m_bDragging || mouseEvent.getSource() != this)
        return;
    ScrollToThumb(mouseEvent.getY() - m_nGrabY);
    mouseEvent.consume();
}
