#include "client/myquickchatwiew.h"

#include "platform/framework/orxhgebutton.h"

CMyQuickChatWiew::CMyQuickChatWiew() = default;

CMyQuickChatWiew::~CMyQuickChatWiew() = default;

void CMyQuickChatWiew::InitResource() {
    CQuickChatWiew::InitResource();
    m_pBtnClose->setVisible(false);
}
