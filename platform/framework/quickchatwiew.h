#pragma once
// The quick-chat panel: ready phrases, one row each, above the chat panel.
// The chat panel makes it through its CreateQuickChatWiew, calls
// InitResource and then InitFinish, opens and shuts it, draws it over the
// table and owns it.
//
// InitResource fills the phrase list (InitChatText) and makes the panel's
// buttons: a close button in the top-right corner and one button per
// phrase; the panel paints all of them itself through its button draw sink,
// so they need no images. It starts shut. InitFinish ties the panel to its
// chat panel and lays it out in the chat panel's font.
//
// A click on a phrase sends it through the chat panel and shuts the panel
// (OnSelChatText); the close button shuts it; so does the idle timer once
// the pointer is over neither panel when it fires.
#include <string>
#include <vector>

#include "platform/framework/ibtndrawsink.h"
#include "platform/framework/orxhgecontainer.h"
#include "platform/win/types.h"

namespace gui {
class Font;
}
class CChatWiew;
class ORXHgeButton;

class CQuickChatWiew : public ORXHgeContainer, public IBtnDrawSink {
public:
    enum { IDC_QUICK_CLOSE = 2101, IDC_QUICK_PHRASE = 2110 };
    static constexpr UINT kTimerIdle = 1;
    static constexpr UINT kIdleMilliseconds = 3000;
    static constexpr int kTitleHeight = 18;
    static constexpr int kCloseSize = 14;
    static constexpr int kMinWidth = 120;
    static constexpr int kPadding = 6;

    CQuickChatWiew();
    CQuickChatWiew(const CQuickChatWiew&) = delete;
    CQuickChatWiew& operator=(const CQuickChatWiew&) = delete;
    ~CQuickChatWiew() override;

    void draw(gui::Graphics* pGraphics) override;
    void OnCommand(int nCommandID) override;
    void OnTimer(UINT nTimerID) override;
    // Presses between the rows do nothing (the panel is not dragged).
    void mousePressed(gui::MouseEvent& mouseEvent) override;

    virtual void InitResource();
    virtual void InitFinish(CChatWiew* pChat);
    // Sends phrase nIndex through the chat panel and shuts the panel; an
    // index outside the list only shuts it.
    virtual void OnSelChatText(int nIndex);
    // The phrases, GBK.
    virtual void InitChatText();

    // IBtnDrawSink: the look of the close and phrase buttons.
    void OnSinkBtnDraw(gui::Graphics* pGraphics, ORXHgeButton* pButton) override;

    // Opens the panel with its top-left corner at (x, y) on the table.
    void ShowQuickChat(int x, int y);
    void HideQuickChat();

    const std::vector<std::string>& GetChatTexts() const { return m_ChatTexts; }
    ORXHgeButton* GetCloseButton() const { return m_pBtnClose; }
    const std::vector<ORXHgeButton*>& GetPhraseButtons() const { return m_PhraseButtons; }
    CChatWiew* GetChatWiew() const { return m_pChat; }
    int GetRowHeight() const;

protected:
    ORXHgeButton* m_pBtnClose = nullptr;
    std::vector<ORXHgeButton*> m_PhraseButtons;
    std::vector<std::string> m_ChatTexts;
    CChatWiew* m_pChat = nullptr;

private:
    // The chat panel's font once tied to it.
    gui::Font* PanelFont() const;
    void Layout();
};
