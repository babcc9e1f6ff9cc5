// The framework's chat panel and quick-chat panel at a table: built by
// InitResource, given input and drawn by the frame loop, sending and showing
// lines over the game-message channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/src/widgets/button.h"
#include "platform/framework/chatwiew.h"
#include "platform/framework/orxfocushandler.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/framework/orxhgeedit.h"
#include "platform/framework/orxhgescrollarea.h"
#include "platform/framework/orxhgetextbox.h"
#include "platform/framework/quickchatwiew.h"
#include "platform/hge/hge.h"
#include "platform/win/gbk.h"
#include "tests/gui/recordinggraphics.h"
#include "tests/platform/framework/testframe.h"
#include "tests/platform/framework/widget_testutil.h"

namespace {

std::string Gbk(const char* pszUtf8) {
    return win::Utf8ToGbk(pszUtf8);
}

std::vector<int> Box(const gui::Rectangle& r) {
    return {r.x, r.y, r.width, r.height};
}

using widgettest::CentreOf;

class ChatTest : public ::testing::Test {
protected:
    void SetUp() override {
        win::ProgramClock::Reset();
        app.m_makeChat = [] { return new CChatWiew(); };
        testframe::SeatLocalPlayer(peer, 1, Gbk("小明"));
        app.SetGamePeer(&peer);
        ASSERT_TRUE(app.InitInstance());
        app.SetGraphics(&g);
        chat = app.GetChatWiew();
        ASSERT_NE(chat, nullptr);
        chat->setPosition(745, 575);
        app.RunFrames(1, 16);  // the seats arrive
    }
    void TearDown() override { ORXHgeWindow::GetFrameFocusHandler().focusNone(); }

    ORXInputDispatcher& Input() { return app.GetInputDispatcher(); }
    void Click(widgettest::Spot spot) { widgettest::ClickAt(Input(), spot); }
    void Press(int nKey) {
        Input().Key(nKey, true);
        Input().Key(nKey, false);
    }
    const ORXHgeTextBox::Line& LastLine() { return chat->GetTextBox()->GetLines().back(); }

    guitest::RecordingGraphics g;
    CScriptedGamePeer peer;
    testframe::App app;
    CChatWiew* chat = nullptr;
};

TEST_F(ChatTest, InitResourceBuildsTheDefaultPanel) {
    EXPECT_EQ(chat->getWidth(), CChatWiew::kDefaultWidth);
    EXPECT_EQ(chat->getHeight(), CChatWiew::kDefaultHeight);
    EXPECT_EQ(chat->GetTextBox()->getParent(), chat->GetScrollArea());
    EXPECT_EQ(Box(chat->GetScrollArea()->getDimension()), (std::vector<int>{5, 5, 250, 84}));
    EXPECT_EQ(Box(chat->GetQuickOpener()->getDimension()),
              (std::vector<int>{260 - CChatWiew::kOpenerWidth, 140 - CChatWiew::kOpenerHeight,
                                CChatWiew::kOpenerWidth, CChatWiew::kOpenerHeight}));
    ORXHgeEdit* pEdit = chat->GetEdit();
    EXPECT_EQ(pEdit->getY() + pEdit->getHeight(), chat->getHeight());
    EXPECT_EQ(pEdit->GetMaxBytes(), CGameChannel::kMaxChatBytes);
    for (gui::Widget* pChild :
         std::vector<gui::Widget*>{chat->GetScrollArea(), chat->GetSendButton(),
                                   chat->GetQuickButton(), chat->GetQuickOpener(), pEdit})
        EXPECT_EQ(pChild->getParent(), chat);

    // Enabled by the dialog's OnEnableChat; a second InitResource keeps all.
    EXPECT_TRUE(chat->IsChatUseAble());
    ORXHgeTextBox* pList = chat->GetTextBox();
    chat->InitResource();
    EXPECT_EQ(chat->GetTextBox(), pList);
}

TEST_F(ChatTest, ATypedLineReachesThePeerAsGbkAndShowsWithTheOwnName) {
    Click(CentreOf(chat->GetEdit()));
    ASSERT_TRUE(chat->GetEdit()->isFocused());
    EXPECT_TRUE(chat->GetEdit()->IsCaretShown());
    app.RunFrames(32, 16);  // past the caret's blink
    EXPECT_FALSE(chat->GetEdit()->IsCaretShown());

    Input().Text("  你好，kivora ");
    Press(HGEK_ENTER);
    app.RunFrames(1, 16);
    EXPECT_EQ(peer.GetChats(), (std::vector<std::string>{Gbk("你好，kivora")}));
    EXPECT_TRUE(peer.GetFailures().empty());
    EXPECT_TRUE(chat->GetEdit()->GetText().empty());
    EXPECT_EQ(LastLine().strName, Gbk("小明"));
    EXPECT_EQ(LastLine().strText, Gbk("你好，kivora"));
    EXPECT_EQ(LastLine().crName, chat->GetNameColor());

    // Enter on an empty (or blank) line sends nothing.
    Input().Text("   ");
    Press(HGEK_ENTER);
    app.RunFrames(1, 16);
    EXPECT_EQ(peer.GetChats().size(), 1u);
}

TEST_F(ChatTest, LinesThePeerPostsShowWithTheSendersNameCleaned) {
    struct Case {
        const char* what;
        std::string strName;
        std::string strText;
        std::string strShownName;
        std::string strShownText;
    };
    const std::string strLong(200, 'x');
    const Case cases[] = {
        {"plain", Gbk("阿明"), Gbk("再来一局！"), Gbk("阿明"), Gbk("再来一局！")},
        {"controls", "bob", "a\nb\tc\x7F", "bob", "a b c"},
        {"too long", std::string(40, 'n'), strLong, std::string(CChatWiew::kMaxNameBytes, 'n'),
         strLong.substr(0, CGameChannel::kMaxChatBytes)},
        // A pair is not split at the limit.
        {"pair at the limit", "z", std::string(126, 'y') + Gbk("好"), "z", std::string(126, 'y')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer.GetChannel()->PostChatMessage(c.strName, c.strText);
        app.RunFrames(1, 16);
        EXPECT_EQ(LastLine().strName, c.strShownName);
        EXPECT_EQ(LastLine().strText, c.strShownText);
    }
    EXPECT_TRUE(peer.GetChats().empty());  // nothing goes back
}

TEST_F(ChatTest, WhileChatIsDisabledTypingReachesNothingAndNothingIsSent) {
    chat->SetChatUseAble(false);
    Click(CentreOf(chat->GetEdit()));
    Input().Text("hello");
    Press(HGEK_ENTER);
    EXPECT_TRUE(chat->GetEdit()->GetText().empty());
    EXPECT_FALSE(chat->SendChatText("hello"));
    Click(CentreOf(chat->GetQuickOpener()));
    EXPECT_EQ(chat->GetQuickChatWiew(), nullptr);
    app.RunFrames(1, 16);
    EXPECT_TRUE(peer.GetChats().empty());

    chat->SetChatUseAble(true);
    Click(CentreOf(chat->GetEdit()));
    Input().Text("hello");
    EXPECT_EQ(chat->GetEdit()->GetText(), "hello");
}

TEST_F(ChatTest, TheOpenerShowsTheQuickChatAboveThePanelAndAPhraseIsSent) {
    Click(CentreOf(chat->GetQuickOpener()));
    CQuickChatWiew* pQuick = chat->GetQuickChatWiew();
    ASSERT_NE(pQuick, nullptr);
    ASSERT_TRUE(pQuick->isVisible());
    EXPECT_EQ(pQuick->GetChatWiew(), chat);
    EXPECT_EQ(pQuick->getX() + pQuick->getWidth(), 745 + chat->getWidth());
    EXPECT_EQ(pQuick->getY() + pQuick->getHeight(), 575);
    ASSERT_FALSE(pQuick->GetChatTexts().empty());
    ASSERT_EQ(pQuick->GetPhraseButtons().size(), pQuick->GetChatTexts().size());
    EXPECT_TRUE(pQuick->GetCloseButton()->isVisible());

    app.RunFrames(1, 16);  // the loop hit-tests the open panel from now on
    Click(CentreOf(pQuick->GetPhraseButtons()[2]));
    EXPECT_FALSE(pQuick->isVisible());
    app.RunFrames(1, 16);
    EXPECT_EQ(peer.GetChats(), (std::vector<std::string>{pQuick->GetChatTexts()[2]}));
    EXPECT_EQ(LastLine().strText, pQuick->GetChatTexts()[2]);

    // The opener opens it again, the close button and the opener shut it.
    Click(CentreOf(chat->GetQuickOpener()));
    EXPECT_EQ(chat->GetQuickChatWiew(), pQuick);  // made once
    app.RunFrames(1, 16);
    Click(CentreOf(pQuick->GetCloseButton()));
    EXPECT_FALSE(pQuick->isVisible());
    Click(CentreOf(chat->GetQuickOpener()));
    Click(CentreOf(chat->GetQuickOpener()));
    EXPECT_FALSE(pQuick->isVisible());
    EXPECT_EQ(peer.GetChats().size(), 1u);
}

TEST_F(ChatTest, TheQuickChatShutsWhenIdleAwayFromThePanels) {
    Click(CentreOf(chat->GetQuickOpener()));
    CQuickChatWiew* pQuick = chat->GetQuickChatWiew();
    ASSERT_NE(pQuick, nullptr);
    Input().MouseMove(CentreOf(pQuick).x, CentreOf(pQuick).y);
    app.RunFrames(400, 16);  // more than one idle period with the pointer on it
    EXPECT_TRUE(pQuick->isVisible());
    Input().MouseMove(100, 100);
    app.RunFrames(200, 16);
    EXPECT_FALSE(pQuick->isVisible());
    EXPECT_FALSE(pQuick->HasTimer(CQuickChatWiew::kTimerIdle));
    // Disabling chat shuts an open panel.
    Click(CentreOf(chat->GetQuickOpener()));
    chat->SetChatUseAble(false);
    EXPECT_FALSE(pQuick->isVisible());
}

TEST_F(ChatTest, TheLoopDrawsTheChatOverTheTableThenTheOpenQuickChat) {
    Click(CentreOf(chat->GetQuickOpener()));
    CQuickChatWiew* pQuick = chat->GetQuickChatWiew();
    ASSERT_NE(pQuick, nullptr);
    g.clearCalls();
    app.RunFrames(1, 16);
    auto index = [this](const std::string& call) {
        const auto it = std::find(g.calls.begin(), g.calls.end(), call);
        return it == g.calls.end() ? -1 : static_cast<int>(it - g.calls.begin());
    };
    const int nTable = static_cast<int>(
        std::find(g.calls.rbegin(), g.calls.rend(), "pushClipArea(0,0,1024,768,1)").base() -
        g.calls.begin());
    const int nChat = index("pushClipArea(745,575,260,140,1)");
    const int nQuick =
        index("pushClipArea(" + std::to_string(pQuick->getX()) + "," +
              std::to_string(pQuick->getY()) + "," + std::to_string(pQuick->getWidth()) + "," +
              std::to_string(pQuick->getHeight()) + ",1)");
    ASSERT_GT(nTable, 0);
    EXPECT_GT(nChat, nTable);
    EXPECT_GT(nQuick, nChat);
    EXPECT_EQ(g.depth(), 0);
    // The panel's face is its first colour.
    EXPECT_EQ(chat->getBaseColor(), chat->GetBackColor());
}

TEST_F(ChatTest, APressOnTheListGivesTheInputLineTheFocus) {
    Click(CentreOf(chat->GetTextBox()));
    EXPECT_TRUE(chat->GetEdit()->isFocused());
    // A press on the table takes it away again.
    Click({400, 300});
    EXPECT_FALSE(chat->GetEdit()->isFocused());
}

}  // namespace
