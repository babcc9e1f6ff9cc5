// The game's chat panels on a small framework dialog of the tests: the
// panel's place, size, images, font and colours after InitResource, the
// hidden buttons, a line each way, and the quick-chat panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/mychatview.h"
#include "client/myquickchatwiew.h"
#include "gui/src/widgets/button.h"
#include "platform/framework/orxfocushandler.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/framework/orxhgeedit.h"
#include "platform/framework/orxhgefont.h"
#include "platform/framework/orxhgeimage.h"
#include "platform/framework/orxhgescrollarea.h"
#include "platform/framework/orxhgetextbox.h"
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

std::vector<int> Rgba(const gui::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

class MyChatViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        win::ProgramClock::Reset();
        app.m_makeChat = [] { return new CMyChatView(); };
        testframe::SeatLocalPlayer(peer, 0, Gbk("玩家一"));
        app.SetGamePeer(&peer);
        ASSERT_TRUE(app.InitInstance());
        app.SetGraphics(&g);
        chat = dynamic_cast<CMyChatView*>(app.GetChatWiew());
        ASSERT_NE(chat, nullptr);
        pFont = chat->m_pFont;
        app.RunFrames(1, 16);
    }
    void TearDown() override {
        ORXHgeWindow::GetFrameFocusHandler().focusNone();
        app.ExitInstance();
        delete pFont;  // the game's, made once
    }

    void Click(const gui::Widget* pWidget) {
        widgettest::ClickAt(app.GetInputDispatcher(), widgettest::CentreOf(pWidget));
    }

    guitest::RecordingGraphics g;
    CScriptedGamePeer peer;
    testframe::App app;
    CMyChatView* chat = nullptr;
    ORXHgeFont* pFont = nullptr;
};

TEST_F(MyChatViewTest, SitsAtTheTablesBottomRightWithTheInputLineOnItsBottomEdge) {
    EXPECT_EQ(Box(chat->getDimension()), (std::vector<int>{745, 575, 260, 118}));
    const ORXHgeEdit* pEdit = chat->GetEdit();
    EXPECT_EQ(pEdit->getWidth(), 220);
    EXPECT_EQ(pEdit->getX(), 5);
    EXPECT_EQ(pEdit->getY() + pEdit->getHeight(), 118);
    EXPECT_EQ(Box(chat->GetScrollArea()->getDimension()), (std::vector<int>{5, 5, 250, 80}));
    EXPECT_EQ(Box(chat->GetQuickOpener()->getDimension()), (std::vector<int>{238, 101, 22, 17}));
    // The list beside the scroll bar's image.
    EXPECT_EQ(Box(chat->GetTextBox()->getDimension()), (std::vector<int>{0, 0, 238, 80}));

    EXPECT_FALSE(chat->GetSendButton()->isVisible());
    EXPECT_FALSE(chat->GetQuickButton()->isVisible());
    EXPECT_TRUE(chat->GetQuickOpener()->isVisible());
    EXPECT_TRUE(pEdit->isVisible());
}

TEST_F(MyChatViewTest, TheImagesFontAndColoursAreTheGames) {
    // Set before the base built its parts: both buttons and the bar load them.
    for (const ORXHgeButton* pButton : {chat->GetSendButton(), chat->GetQuickButton()}) {
        EXPECT_EQ(pButton->GetImage()->GetPath(), "Kivora/Images/tall/bt_liaotian.png");
        EXPECT_EQ(pButton->getWidth(), 40);  // one of four looks
    }
    EXPECT_EQ(chat->GetScrollArea()->GetBarImage()->GetPath(), "Kivora/Images/tall/srcoll.png");
    EXPECT_EQ(chat->GetScrollArea()->GetBarWidth(), 12);

    ASSERT_NE(chat->m_pFont, nullptr);
    EXPECT_EQ(chat->m_pFont->GetSize(), 12);
    EXPECT_FALSE(chat->m_pFont->HasColor());
    EXPECT_EQ(chat->GetTextBox()->getFont(), chat->m_pFont);
    EXPECT_EQ(chat->GetEdit()->getFont(), chat->m_pFont);

    EXPECT_EQ(Rgba(chat->GetEdit()->getBaseColor()), (std::vector<int>{255, 229, 215, 188}));
    EXPECT_EQ(Rgba(chat->GetBackColor()), (std::vector<int>{229, 215, 188, 255}));
    EXPECT_EQ(Rgba(chat->GetNameColor()), (std::vector<int>{73, 127, 188, 255}));
    EXPECT_EQ(Rgba(chat->GetQuickBackColor()), (std::vector<int>{229, 215, 188, 255}));
}

TEST_F(MyChatViewTest, DrawsWithTheContainersDrawingInTheFirstColour) {
    g.clearCalls();
    chat->DrawChat(&g);
    ASSERT_GE(g.calls.size(), 3u);
    EXPECT_EQ(
        std::vector<std::string>(g.calls.begin(), g.calls.begin() + 3),
        (std::vector<std::string>{"pushClipArea(745,575,260,118,1)", "setColor(229,215,188,255)",
                                  "fillRectangle(0,0,260,118)"}));
    EXPECT_EQ(g.depth(), 0);
}

TEST_F(MyChatViewTest, ATypedLineGoesToThePeerAndALineFromThePeerIsShown) {
    Click(chat->GetEdit());
    app.GetInputDispatcher().Text("大家好 abc");
    app.GetInputDispatcher().Key(HGEK_ENTER, true);
    app.GetInputDispatcher().Key(HGEK_ENTER, false);
    peer.GetChannel()->PostChatMessage(Gbk("玩家二"), Gbk("你好！"));
    app.RunFrames(1, 16);
    EXPECT_EQ(peer.GetChats(), (std::vector<std::string>{Gbk("大家好 abc")}));
    const auto& lines = chat->GetTextBox()->GetLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].strName, Gbk("玩家一"));
    EXPECT_EQ(lines[0].strText, Gbk("大家好 abc"));
    EXPECT_EQ(lines[1].strName, Gbk("玩家二"));
    EXPECT_EQ(lines[1].strText, Gbk("你好！"));
}

TEST_F(MyChatViewTest, TheQuickChatPanelIsTheGamesWithoutItsCloseButton) {
    Click(chat->GetQuickOpener());
    auto* pQuick = dynamic_cast<CMyQuickChatWiew*>(chat->GetQuickChatWiew());
    ASSERT_NE(pQuick, nullptr);
    EXPECT_TRUE(pQuick->isVisible());
    EXPECT_FALSE(pQuick->GetCloseButton()->isVisible());
    for (const ORXHgeButton* pButton : pQuick->GetPhraseButtons())
        EXPECT_TRUE(pButton->isVisible());

    app.RunFrames(1, 16);
    Click(pQuick->GetPhraseButtons().front());
    app.RunFrames(1, 16);
    EXPECT_EQ(peer.GetChats(), (std::vector<std::string>{pQuick->GetChatTexts().front()}));
    EXPECT_FALSE(pQuick->isVisible());
}

}  // namespace
