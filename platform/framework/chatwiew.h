#pragma once
// The table's chat panel. The framework creates it through the dialog's
// factory, calls InitResource once, draws it over the table (DrawChat) and
// gives it input; it owns and deletes it. The newest panel is the one
// GetInstance answers.
//
// InitResource builds, with the two image paths set before it: the message
// list in its scrolling frame, a send button and a quick-chat button (both
// with the button image), the quick-chat opener (a small button in the
// bottom-right corner) and the input line, in a default layout of
// kDefaultWidth x kDefaultHeight; a subclass may place, size and hide them
// afterwards.
//
// Chat: Enter in the input line or the send button sends the line while
// chat is enabled (SetChatUseAble): it goes to the game-message channel and
// shows in the list with the local player's name. Lines from the other
// players arrive through InsertUserChat. The opener and the quick-chat
// button open the quick-chat panel, made once by CreateQuickChatWiew, above
// the panel's right edge. While chat is disabled, typing reaches nothing and
// the quick-chat panel stays shut.
//
// Colours: the panel's face, the senders' names (also the opener and the
// border), and the face of the quick-chat panel; they are read at every
// drawing, so they may be set after InitResource.
#include <memory>
#include <string>

#include "gui/src/actionlistener.h"
#include "gui/src/color.h"
#include "platform/framework/orxhgecontainer.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

namespace gui {
class Button;
class Font;
}  // namespace gui
class CGameFrameDlg;
class CQuickChatWiew;
class ORXHgeButton;
class ORXHgeEdit;
class ORXHgeFont;
class ORXHgeScrollArea;
class ORXHgeTextBox;

class CChatWiew : public ORXHgeContainer {
public:
    enum { IDC_CHAT_SEND = 2001, IDC_CHAT_QUICK = 2002 };
    static constexpr UINT kTimerCaret = 1;
    static constexpr UINT kCaretMilliseconds = 500;
    static constexpr int kDefaultWidth = 260;
    static constexpr int kDefaultHeight = 140;
    static constexpr int kEditHeight = 18;
    static constexpr int kOpenerWidth = 22;
    static constexpr int kOpenerHeight = 17;
    // Bytes of a sender's name shown, as the user records hold them.
    static constexpr std::size_t kMaxNameBytes = 31;

    CChatWiew();
    CChatWiew(const CChatWiew&) = delete;
    CChatWiew& operator=(const CChatWiew&) = delete;
    ~CChatWiew() override;

    static CChatWiew* GetInstance();

    // Called by the framework once after the factory made the panel; a
    // second call changes nothing.
    virtual void InitResource();
    void OnCommand(int nCommandID) override;
    void OnTimer(UINT nTimerID) override;
    // Draws the panel as a root over the table, then the quick-chat panel
    // when it is open. An empty panel (no InitResource) draws nothing.
    virtual void DrawChat(gui::Graphics* pGraphics);
    // Makes the quick-chat panel; the chat panel owns what it returns.
    virtual CQuickChatWiew* CreateQuickChatWiew();

    // A press anywhere on the panel gives the input line the focus (while
    // chat is enabled); the top strip still drags the panel.
    void mousePressed(gui::MouseEvent& mouseEvent) override;
    // Enter in the input line and the opener, as commands.
    void action(const gui::ActionEvent& actionEvent) override;

    void SetChatUseAble(bool bUseAble);
    bool IsChatUseAble() const { return m_bChatUseAble; }

    // Sends a line as the local player: cleaned (control characters as
    // spaces, cut to the channel's limit, spaces at either end dropped),
    // queued on the channel and shown in the list. False while chat is
    // disabled, without a dialog, or for an empty line.
    bool SendChatText(const std::string& strText);
    // Shows a line of another player (GBK), cleaned like a sent line.
    void InsertUserChat(const std::string& strName, const std::string& strText);

    // The dialog whose channel carries the chat; the framework sets it
    // before InitResource.
    void SetFrameDlg(CGameFrameDlg* pFrameDlg) { m_pFrameDlg = pFrameDlg; }
    CGameFrameDlg* GetFrameDlg() const { return m_pFrameDlg; }

    // Opens the quick-chat panel (making it on first use) or shuts it.
    void ToggleQuickChat();
    // Null until first opened.
    CQuickChatWiew* GetQuickChatWiew() const { return m_pQuickChat; }

    ORXHgeTextBox* GetTextBox() const { return m_pTextBox; }
    ORXHgeScrollArea* GetScrollArea() const { return m_pScrollArea; }
    ORXHgeButton* GetSendButton() const { return m_pBtnSend; }
    ORXHgeButton* GetQuickButton() const { return m_pBtnQuick; }
    gui::Button* GetQuickOpener() const { return m_pBtnOpen; }
    ORXHgeEdit* GetEdit() const { return m_pEdit; }
    const CString& GetButtonImage() const { return m_strBtnImage; }
    const CString& GetScrollImage() const { return m_strScrollImage; }
    const gui::Color& GetBackColor() const { return m_crChatBack; }
    const gui::Color& GetNameColor() const { return m_crChatName; }
    const gui::Color& GetQuickBackColor() const { return m_crQuickBack; }
    // The font of the list (the framework's own until one is set).
    gui::Font* GetChatFont() const;

protected:
    ORXHgeTextBox* m_pTextBox = nullptr;
    ORXHgeScrollArea* m_pScrollArea = nullptr;
    ORXHgeButton* m_pBtnSend = nullptr;
    ORXHgeButton* m_pBtnQuick = nullptr;
    gui::Button* m_pBtnOpen = nullptr;
    ORXHgeEdit* m_pEdit = nullptr;
    CString m_strBtnImage;
    CString m_strScrollImage;
    gui::Color m_crChatBack;
    gui::Color m_crChatName;
    gui::Color m_crQuickBack;

private:
    void ApplyLook();
    std::string MyName() const;

    bool m_bChatUseAble = false;
    CGameFrameDlg* m_pFrameDlg = nullptr;
    CQuickChatWiew* m_pQuickChat = nullptr;
    std::unique_ptr<ORXHgeFont> m_pFrameFont;
};
