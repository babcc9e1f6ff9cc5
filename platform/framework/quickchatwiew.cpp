#include "platform/framework/quickchatwiew.h"

#include <algorithm>

#include "gui/src/font.h"
#include "gui/src/graphics.h"
#include "platform/framework/chatwiew.h"
#include "platform/framework/orxfocushandler.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/framework/orxinputdispatcher.h"
#include "platform/win/gbk.h"

namespace {

// Ours, shown in this order.
const char* const kPhrases[] = {
    "大家好，很高兴见到各位！", "快点吧，我等得花儿都谢了！", "再来一局！",
    "你的手气真好！",           "不好意思，刚才掉线了。",     "我要走了，下次再玩。",
};

const gui::Color kTextColor(64, 40, 24, 255);
const gui::Color kWhite(255, 255, 255, 255);
const gui::Color kDefaultBack(235, 240, 248, 255);
const gui::Color kDefaultAccent(40, 90, 160, 255);

}  // namespace

CQuickChatWiew::CQuickChatWiew() {
    setFrameSize(0);
    setMovable(false);
    setVisible(false);
    setFocusHandler(&GetFrameFocusHandler());
}

CQuickChatWiew::~CQuickChatWiew() {
    for (ORXHgeButton* pButton : m_PhraseButtons)
        delete pButton;
    delete m_pBtnClose;
}

void CQuickChatWiew::InitChatText() {
    m_ChatTexts.clear();
    for (const char* pszPhrase : kPhrases)
        m_ChatTexts.push_back(win::Utf8ToGbk(pszPhrase));
}

void CQuickChatWiew::InitResource() {
    if (m_pBtnClose != nullptr)
        return;
    InitChatText();
    // No image: the sink paints them.
    m_pBtnClose = new ORXHgeButton(this, IDC_QUICK_CLOSE, "", 0, 0, false);
    m_pBtnClose->setFocusable(false);
    m_pBtnClose->SetDrawSink(this);
    for (std::size_t i = 0; i < m_ChatTexts.size(); ++i) {
        auto* pButton =
            new ORXHgeButton(this, IDC_QUICK_PHRASE + static_cast<int>(i), "", 0, 0, false);
        pButton->setFocusable(false);
        pButton->SetDrawSink(this);
        m_PhraseButtons.push_back(pButton);
    }
    Layout();
    setVisible(false);
}

void CQuickChatWiew::InitFinish(CChatWiew* pChat) {
    m_pChat = pChat;
    Layout();
}

gui::Font* CQuickChatWiew::PanelFont() const {
    return m_pChat != nullptr ? m_pChat->GetChatFont() : getFont();
}

int CQuickChatWiew::GetRowHeight() const {
    const gui::Font* pFont = PanelFont();
    return pFont->getHeight() + kPadding;
}

void CQuickChatWiew::Layout() {
    const gui::Font* pFont = PanelFont();
    int nWidth = kMinWidth;
    for (const std::string& strText : m_ChatTexts)
        nWidth = std::max(nWidth, pFont->getWidth(strText) + 2 * kPadding + 4);
    const int nRow = GetRowHeight();
    for (std::size_t i = 0; i < m_PhraseButtons.size(); ++i) {
        m_PhraseButtons[i]->setPosition(2, kTitleHeight + static_cast<int>(i) * nRow);
        m_PhraseButtons[i]->setSize(nWidth - 4, nRow);
    }
    if (m_pBtnClose != nullptr) {
        m_pBtnClose->setPosition(nWidth - kCloseSize - 2, (kTitleHeight - kCloseSize) / 2);
        m_pBtnClose->setSize(kCloseSize, kCloseSize);
    }
    setSize(nWidth, kTitleHeight + static_cast<int>(m_PhraseButtons.size()) * nRow + 2);
}

void CQuickChatWiew::ShowQuickChat(int x, int y) {
    setPosition(x, y);
    setVisible(true);
    SetTimer(kTimerIdle, kIdleMilliseconds);
}

void CQuickChatWiew::HideQuickChat() {
    setVisible(false);
    KillTimer(kTimerIdle);
}

void CQuickChatWiew::OnSelChatText(int nIndex) {
    if (nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_ChatTexts.size() && m_pChat != nullptr)
        m_pChat->SendChatText(m_ChatTexts[static_cast<std::size_t>(nIndex)]);
    HideQuickChat();
}

void CQuickChatWiew::OnCommand(int nCommandID) {
    if (nCommandID == IDC_QUICK_CLOSE)
        HideQuickChat();
    else if (nCommandID >= IDC_QUICK_PHRASE)
        OnSelChatText(nCommandID - IDC_QUICK_PHRASE);
}

void CQuickChatWiew::OnTimer(UINT nTimerID) {
    if (nTimerID != kTimerIdle)
        return;
    const bool bNear = ORXInputDispatcher::IsPointerOver(this) ||
                       (m_pChat != nullptr && ORXInputDispatcher::IsPointerOver(m_pChat));
    if (!bNear)
        HideQuickChat();
}

void CQuickChatWiew::mousePressed(gui::MouseEvent&) {}

void CQuickChatWiew::draw(gui::Graphics* pGraphics) {
    const gui::Color crBack = m_pChat != nullptr ? m_pChat->GetQuickBackColor() : kDefaultBack;
    const gui::Color crAccent = m_pChat != nullptr ? m_pChat->GetNameColor() : kDefaultAccent;
    setBaseColor(crBack);
    ORXHgeContainer::draw(pGraphics);

    gui::Font* pFont = PanelFont();
    pGraphics->setFont(pFont);
    pGraphics->setColor(crAccent);
    pGraphics->drawText(win::Utf8ToGbk("快捷短语"), kPadding,
                        (kTitleHeight - pFont->getHeight()) / 2, gui::Graphics::LEFT);
    pGraphics->drawLine(2, kTitleHeight - 1, getWidth() - 3, kTitleHeight - 1);
    pGraphics->drawRectangle(gui::Rectangle(0, 0, getWidth(), getHeight()));
}

void CQuickChatWiew::OnSinkBtnDraw(gui::Graphics* pGraphics, ORXHgeButton* pButton) {
    const gui::Color crAccent = m_pChat != nullptr ? m_pChat->GetNameColor() : kDefaultAccent;
    const bool bHot = pButton->GetLook() == ORXHgeButton::LOOK_OVER ||
                      pButton->GetLook() == ORXHgeButton::LOOK_PRESSED;
    const int w = pButton->getWidth();
    const int h = pButton->getHeight();
    if (bHot) {
        pGraphics->setColor(crAccent);
        pGraphics->fillRectangle(gui::Rectangle(0, 0, w, h));
    }
    if (pButton == m_pBtnClose) {
        // A cross.
        pGraphics->setColor(bHot ? kWhite : crAccent);
        pGraphics->drawLine(3, 3, w - 4, h - 4);
        pGraphics->drawLine(w - 4, 3, 3, h - 4);
        return;
    }
    const int nIndex = pButton->GetID() - IDC_QUICK_PHRASE;
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_ChatTexts.size())
        return;
    gui::Font* pFont = PanelFont();
    pGraphics->setFont(pFont);
    pGraphics->setColor(bHot ? kWhite : kTextColor);
    pGraphics->drawText(m_ChatTexts[static_cast<std::size_t>(nIndex)], kPadding - 2,
                        (h - pFont->getHeight()) / 2, gui::Graphics::LEFT);
}
