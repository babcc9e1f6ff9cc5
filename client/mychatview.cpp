#include "client/mychatview.h"

#include <new>

#include "client/myquickchatwiew.h"
#include "gui/src/color.h"
#include "gui/src/widgets/button.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/framework/orxhgeedit.h"
#include "platform/framework/orxhgefont.h"
#include "platform/framework/orxhgescrollarea.h"
#include "platform/framework/orxhgetextbox.h"
#include "platform/win/gbk.h"

CMyChatView::CMyChatView() = default;

CMyChatView::~CMyChatView() = default;

void CMyChatView::draw(gui::Graphics* pGraphics) {
    ORXHgeContainer::draw(pGraphics);
}

void CMyChatView::InitResource() {
    // The base loads its images in its InitResource.
    m_strBtnImage = "Kivora/Images/tall/bt_liaotian.png";
    m_strScrollImage = "Kivora/Images/tall/srcoll.png";
    CChatWiew::InitResource();

    m_pBtnSend->setVisible(false);
    m_pBtnQuick->setVisible(false);

    setSize(260, 118);
    setPosition(745, 575);

    m_pBtnOpen->setPosition(getWidth() - 22, getHeight() - 17);

    m_pScrollArea->setPosition(5, 5);
    m_pScrollArea->setSize(250, 80);

    m_pFont = new ORXHgeFont(win::GbkText("宋体"), 12, 0, 0, 0);
    m_pTextBox->setFont(m_pFont);

    m_pEdit->setWidth(220);
    m_pEdit->setFont(m_pFont);
    // Alpha last: a translucent face, not the opaque colour below.
    m_pEdit->setBaseColor(gui::Color(255, 229, 215, 188));
    m_pEdit->setPosition(5, getHeight() - m_pEdit->getHeight());

    m_crChatBack = gui::Color(229, 215, 188, 255);
    m_crChatName = gui::Color(73, 127, 188, 255);
    m_crQuickBack = gui::Color(229, 215, 188, 255);
}

CQuickChatWiew* CMyChatView::CreateQuickChatWiew() {
    return new (std::nothrow) CMyQuickChatWiew();
}
