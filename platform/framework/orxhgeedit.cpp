#include "platform/framework/orxhgeedit.h"

#include <algorithm>
#include <cstdlib>

#include "gui/src/focushandler.h"
#include "gui/src/font.h"
#include "gui/src/graphics.h"
#include "gui/src/keyevent.h"
#include "gui/src/mouseevent.h"
#include "platform/win/gbk.h"

namespace {

// Windows virtual-key codes, as the input dispatcher types its key events.
constexpr int kVkBack = 0x08;
constexpr int kVkEnter = 0x0D;
constexpr int kVkEscape = 0x1B;
constexpr int kVkEnd = 0x23;
constexpr int kVkHome = 0x24;
constexpr int kVkLeft = 0x25;
constexpr int kVkRight = 0x27;
constexpr int kVkDelete = 0x2E;
constexpr int kLeftButton = 1;

}  // namespace

ORXHgeEdit::ORXHgeEdit() {
    setFocusable(true);
    setFrameSize(0);
    addKeyListener(this);
    addMouseListener(this);
}

ORXHgeEdit::~ORXHgeEdit() = default;

bool ORXHgeEdit::IsCaretShown() const {
    return m_bCaretOn && m_bInput && isFocused();
}

void ORXHgeEdit::SetMaxBytes(std::size_t nMaxBytes) {
    m_nMaxBytes = nMaxBytes;
    SetText(m_strText);
}

void ORXHgeEdit::SetText(const std::string& strGbk) {
    m_strText = win::GbkCleanLine(strGbk, m_nMaxBytes);
    m_nCaret = m_strText.size();
    m_bCaretOn = true;
}

bool ORXHgeEdit::InsertText(const std::string& strGbk) {
    if (!m_bInput || m_strText.size() >= m_nMaxBytes)
        return false;
    const std::string strPiece = win::GbkCleanLine(strGbk, m_nMaxBytes - m_strText.size());
    if (strPiece.empty())
        return false;
    m_strText.insert(m_nCaret, strPiece);
    m_nCaret += strPiece.size();
    m_bCaretOn = true;
    return true;
}

void ORXHgeEdit::keyPressed(gui::KeyEvent& keyEvent) {
    if (!m_bInput)
        return;
    const std::size_t nSize = m_strText.size();
    switch (keyEvent.getType()) {
        case kVkBack:
            if (m_nCaret > 0) {
                const std::size_t nStart = win::GbkPrevChar(m_strText, m_nCaret);
                m_strText.erase(nStart, m_nCaret - nStart);
                m_nCaret = nStart;
            }
            break;
        case kVkDelete:
            if (m_nCaret < nSize)
                m_strText.erase(m_nCaret, win::GbkCharSize(m_strText, m_nCaret));
            break;
        case kVkLeft:
            m_nCaret = win::GbkPrevChar(m_strText, m_nCaret);
            break;
        case kVkRight:
            if (m_nCaret < nSize)
                m_nCaret += win::GbkCharSize(m_strText, m_nCaret);
            break;
        case kVkHome:
            m_nCaret = 0;
            break;
        case kVkEnd:
            m_nCaret = nSize;
            break;
        case kVkEnter:
            keyEvent.consume();
            notifyAction();
            return;
        case kVkEscape:
            keyEvent.consume();
            if (gui::FocusHandler* pHandler = getFocusHandler(); pHandler != nullptr && isFocused())
                pHandler->focusNone();
            return;
        default:
            return;  // characters come as text
    }
    m_bCaretOn = true;
    keyEvent.consume();
}

void ORXHgeEdit::mousePressed(gui::MouseEvent& mouseEvent) {
    if (mouseEvent.getSource() != this || mouseEvent.getButton() != kLeftButton)
        return;
    mouseEvent.consume();
    if (!m_bInput)
        return;
    // The character boundary nearest to the pointer.
    const gui::Font* pFont = getFont();
    const int x = mouseEvent.getX() - kMargin + m_nScrollX;
    std::size_t nBest = 0;
    int nBestDistance = std::abs(x);
    for (std::size_t i = 0; i < m_strText.size();) {
        i += win::GbkCharSize(m_strText, i);
        const int nDistance = std::abs(pFont->getWidth(m_strText.substr(0, i)) - x);
        if (nDistance < nBestDistance) {
            nBest = i;
            nBestDistance = nDistance;
        }
    }
    m_nCaret = nBest;
    m_bCaretOn = true;
}

void ORXHgeEdit::draw(gui::Graphics* pGraphics) {
    const int w = getWidth();
    const int h = getHeight();
    const gui::Color& crBase = getBaseColor();
    pGraphics->setColor(crBase);
    pGraphics->fillRectangle(gui::Rectangle(0, 0, w, h));
    gui::Color crBorder = crBase - 0x303030;
    crBorder.a = 255;
    pGraphics->setColor(crBorder);
    pGraphics->drawRectangle(gui::Rectangle(0, 0, w, h));

    gui::Font* pFont = getFont();
    const int nCaretX = pFont->getWidth(m_strText.substr(0, m_nCaret));
    const int nRoom = std::max(1, w - 2 * kMargin);
    if (nCaretX - m_nScrollX > nRoom)
        m_nScrollX = nCaretX - nRoom;
    if (nCaretX < m_nScrollX)
        m_nScrollX = nCaretX;
    // A shorter text scrolls back; the caret stays in view either way.
    m_nScrollX = std::clamp(m_nScrollX, 0, std::max(0, pFont->getWidth(m_strText) - nRoom));

    // Inside the border only.
    pGraphics->pushClipArea(gui::Rectangle(1, 1, std::max(0, w - 2), std::max(0, h - 2)), true);
    const int y = (h - pFont->getHeight()) / 2 - 1;
    pGraphics->setFont(pFont);
    pGraphics->setColor(getForegroundColor());
    if (!m_strText.empty())
        pGraphics->drawText(m_strText, kMargin - 1 - m_nScrollX, y, gui::Graphics::LEFT);
    if (IsCaretShown()) {
        const int x = kMargin - 1 + nCaretX - m_nScrollX;
        pGraphics->drawLine(x, 1, x, h - 4);
    }
    pGraphics->popClipArea();
}
