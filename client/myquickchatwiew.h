#pragma once
// The game's quick-chat panel: the framework's, without its close button.
#include "platform/framework/quickchatwiew.h"

class CMyQuickChatWiew : public CQuickChatWiew {
public:
    CMyQuickChatWiew();
    ~CMyQuickChatWiew() override;

    void InitResource() override;
};
