#include "platform/framework/chatwiew.h"

#include <algorithm>
#include <cstring>

#include "gui/src/actionevent.h"
#include "gui/src/graphics.h"
#include "gui/src/mouseevent.h"
#include "gui/src/widgets/button.h"
#include "platform/framework/gamechannel.h"
#include "platform/framework/gameframedlg.h"
#include "platform/framework/orxfocushandler.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/framework/orxhgeedit.h"
#include "platform/framework/orxhgefont.h"
#include "platform/framework/orxhgescrollarea.h"
#include "platform/framework/orxhgetextbox.h"
#include "platform/framework/quickchatwiew.h"
#include "platform/win/gbk.h"

namespace {

CChatWiew* g_pInstance = nullptr;

constexpr int kMargin = 5;
constexpr int kListHeight = 84;
constexpr int kButtonY = 94;
constexpr int kEditWidth = 220;
constexpr int kLeftButton = 1;
const gui::Color kTextColor(64, 40, 24, 255);
const gui::Color kWhite(255, 255, 255, 255);

std::string Trimmed(const std::string& strText) {
    const std::size_t nFirst = strText.find_first_not_of(' ');
    if (nFirst == std::string::npos)
        return std::string();
    return strText.substr(nFirst, strText.find_last_not_of(' ') - nFirst + 1);
}

}  // namespace

CChatWiew::CChatWiew()
    : m_crChatBack(200, 210, 225, 255),
      m_crChatName(40, 90, 160, 255),
      m_crQuickBack(235, 240, 248, 255) {
    setFrameSize(0);
    setFocusHandler(&GetFrameFocusHandler());
    g_pInstance = this;
}

CChatWiew::~CChatWiew() {
    if (g_pInstance == this)
        g_pInstance = nullptr;
    delete m_pQuickChat;
    delete m_pEdit;
    delete m_pBtnOpen;
    delete m_pBtnQuick;
    delete m_pBtnSend;
    delete m_pScrollArea;
    delete m_pTextBox;
}

CChatWiew* CChatWiew::GetInstance() {
    return g_pInstance;
}

void CChatWiew::InitResource() {
    if (m_pTextBox != nullptr)
        return;
    m_pFrameFont = std::make_unique<ORXHgeFont>(win::GbkText("宋体"), 12, 0, 0, 0);
    setSize(kDefaultWidth, kDefaultHeight);

    m_pTextBox = new ORXHgeTextBox();
    m_pTextBox->setFont(m_pFrameFont.get());
    m_pTextBox->setForegroundColor(kTextColor);
    m_pScrollArea = new ORXHgeScrollArea(m_pTextBox, m_strScrollImage);
    add(m_pScrollArea, kMargin, kMargin);
    m_pScrollArea->setSize(kDefaultWidth - 2 * kMargin, kListHeight);

    m_pBtnSend = new ORXHgeButton(this, IDC_CHAT_SEND, m_strBtnImage, kMargin, kButtonY, true);
    m_pBtnQuick = new ORXHgeButton(this, IDC_CHAT_QUICK, m_strBtnImage,
                                   kMargin + m_pBtnSend->getWidth() + kMargin, kButtonY, true);
    // Pressing them leaves the focus with the input line.
    m_pBtnSend->setFocusable(false);
    m_pBtnQuick->setFocusable(false);

    m_pBtnOpen = new gui::Button(win::Utf8ToGbk("▲"));
    m_pBtnOpen->setFocusable(false);
    m_pBtnOpen->setFrameSize(0);
    m_pBtnOpen->setFont(m_pFrameFont.get());
    m_pBtnOpen->setSize(kOpenerWidth, kOpenerHeight);
    m_pBtnOpen->addActionListener(this);
    add(m_pBtnOpen, kDefaultWidth - kOpenerWidth, kDefaultHeight - kOpenerHeight);

    m_pEdit = new ORXHgeEdit();
    m_pEdit->setFont(m_pFrameFont.get());
    m_pEdit->setSize(kEditWidth, kEditHeight);
    m_pEdit->setBaseColor(kWhite);
    m_pEdit->SetMaxBytes(CGameChannel::kMaxChatBytes);
    m_pEdit->SetInputEnabled(m_bChatUseAble);
    m_pEdit->addActionListener(this);
    add(m_pEdit, kMargin, kDefaultHeight - kEditHeight);

    SetTimer(kTimerCaret, kCaretMilliseconds);
}

gui::Font* CChatWiew::GetChatFont() const {
    if (m_pTextBox != nullptr)
        return m_pTextBox->getFont();
    return m_pFrameFont.get();
}

void CChatWiew::SetChatUseAble(bool bUseAble) {
    m_bChatUseAble = bUseAble;
    if (m_pEdit != nullptr)
        m_pEdit->SetInputEnabled(bUseAble);
    if (!bUseAble && m_pQuickChat != nullptr)
        m_pQuickChat->HideQuickChat();
}

void CChatWiew::OnCommand(int nCommandID) {
    switch (nCommandID) {
        case IDC_CHAT_SEND:
            if (m_pEdit != nullptr && SendChatText(m_pEdit->GetText()))
                m_pEdit->Clear();
            break;
        case IDC_CHAT_QUICK:
            ToggleQuickChat();
            break;
        default:
            ORXHgeContainer::OnCommand(nCommandID);
            break;
    }
}

void CChatWiew::OnTimer(UINT nTimerID) {
    if (nTimerID == kTimerCaret && m_pEdit != nullptr)
        m_pEdit->ToggleCaret();
}

void CChatWiew::action(const gui::ActionEvent& actionEvent) {
    gui::Widget* pSource = actionEvent.getSource();
    if (pSource != nullptr && pSource == m_pEdit)
        OnCommand(IDC_CHAT_SEND);
    else if (pSource != nullptr && pSource == m_pBtnOpen)
        OnCommand(IDC_CHAT_QUICK);
    else
        ORXHgeContainer::action(actionEvent);
}

void CChatWiew::mousePressed(gui::MouseEvent& mouseEvent) {
    if (mouseEvent.getButton() == kLeftButton && m_bChatUseAble && m_pEdit != nullptr &&
        m_pEdit->getFocusHandler() != nullptr)
        m_pEdit->requestFocus();
    ORXHgeContainer::mousePressed(mouseEvent);
}

std::string CChatWiew::MyName() const {
    if (m_pFrameDlg != nullptr) {
        if (const tagUserData* pMe = m_pFrameDlg->GetUserData(m_pFrameDlg->GetMeChairID()))
            return std::string(pMe->szName, strnlen(pMe->szName, sizeof(pMe->szName)));
    }
    return win::Utf8ToGbk("我");
}

bool CChatWiew::SendChatText(const std::string& strText) {
    if (!m_bChatUseAble || m_pFrameDlg == nullptr)
        return false;
    const std::string strLine = Trimmed(win::GbkCleanLine(strText, CGameChannel::kMaxChatBytes));
    if (strLine.empty() || !m_pFrameDlg->SendChatMessage(strLine))
        return false;
    InsertUserChat(MyName(), strLine);
    return true;
}

void CChatWiew::InsertUserChat(const std::string& strName, const std::string& strText) {
    if (m_pTextBox == nullptr)
        return;
    m_pTextBox->AddLine(Trimmed(win::GbkCleanLine(strName, kMaxNameBytes)), m_crChatName,
                        Trimmed(win::GbkCleanLine(strText, CGameChannel::kMaxChatBytes)));
}

CQuickChatWiew* CChatWiew::CreateQuickChatWiew() {
    return new CQuickChatWiew();
}

void CChatWiew::ToggleQuickChat() {
    if (m_pQuickChat != nullptr && m_pQuickChat->isVisible()) {
        m_pQuickChat->HideQuickChat();
        return;
    }
    if (!m_bChatUseAble)
        return;
    if (m_pQuickChat == nullptr) {
        m_pQuickChat = CreateQuickChatWiew();
        if (m_pQuickChat == nullptr)
            return;
        m_pQuickChat->InitResource();
        m_pQuickChat->InitFinish(this);
    }
    // Above the panel, its right edge on the panel's, kept on the table.
    int x = 0;
    int y = 0;
    getAbsolutePosition(x, y);
    const int qx = std::max(0, x + getWidth() - m_pQuickChat->getWidth());
    const int qy = std::max(0, y - m_pQuickChat->getHeight());
    m_pQuickChat->ShowQuickChat(qx, qy);
}

void CChatWiew::ApplyLook() {
    setBaseColor(m_crChatBack);
    if (m_pScrollArea != nullptr) {
        gui::Color crList = m_crChatBack + 0x181818;
        crList.a = m_crChatBack.a;
        m_pScrollArea->setBaseColor(crList);
    }
    if (m_pBtnOpen != nullptr) {
        m_pBtnOpen->setBaseColor(m_crChatName);
        m_pBtnOpen->setForegroundColor(kWhite);
    }
}

void CChatWiew::DrawChat(gui::Graphics* pGraphics) {
    if (!isVisible() || getWidth() <= 0 || getHeight() <= 0)
        return;
    ApplyLook();
    pGraphics->pushClipArea(getDimension(), true);
    draw(pGraphics);
    drawExLayer(pGraphics);
    pGraphics->setColor(m_crChatName);
    pGraphics->drawRectangle(gui::Rectangle(0, 0, getWidth(), getHeight()));
    pGraphics->popClipArea();
    if (m_pQuickChat != nullptr)
        m_pQuickChat->DrawAsRoot(pGraphics);
}
