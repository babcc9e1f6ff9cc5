#pragma once
// The game's chat panel: the framework's panel with the game's images,
// place and size, font and colours, and without the framework's two buttons.
#include "platform/framework/chatwiew.h"

namespace gui {
class Graphics;
}
class CQuickChatWiew;
class ORXHgeFont;

class CMyChatView : public CChatWiew {
public:
    CMyChatView();
    ~CMyChatView() override;

    void draw(gui::Graphics* pGraphics) override;
    void InitResource() override;
    // Null if the allocation fails.
    CQuickChatWiew* CreateQuickChatWiew() override;

    // Made by InitResource; the panel never deletes it.
    ORXHgeFont* m_pFont = nullptr;
};
