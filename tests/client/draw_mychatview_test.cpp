// The game's chat panel drawn headless by the frame loop's drawing into the
// engine's frame, saved as a PNG and read back: it lies at the table's
// bottom right in its colours, with readable dark text on its light list.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "client/mychatview.h"
#include "gui/src/widgets/button.h"
#include "platform/framework/orxfocushandler.h"
#include "platform/framework/orxhgeedit.h"
#include "platform/framework/orxhgefont.h"
#include "platform/framework/orxhgegraphics.h"
#include "platform/framework/orxhgescrollarea.h"
#include "platform/framework/orxhgetextbox.h"
#include "platform/framework/quickchatwiew.h"
#include "platform/win/gbk.h"
#include "tests/platform/framework/draw_testutil.h"
#include "tests/platform/framework/testframe.h"

namespace {

std::string Gbk(const char* pszUtf8) {
    return win::Utf8ToGbk(pszUtf8);
}

struct Shot {
    SDL_Surface* s = nullptr;
    ~Shot() {
        if (s != nullptr)
            SDL_FreeSurface(s);
    }
    std::uint32_t at(int x, int y) const {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                      y * s->pitch)[x];
    }
    static int Red(std::uint32_t argb) { return static_cast<int>((argb >> 16) & 0xFF); }
};

class DrawMyChatViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        win::ProgramClock::Reset();
        e.hge->System_SetState(HGE_SCREENWIDTH, 1024);
        e.hge->System_SetState(HGE_SCREENHEIGHT, 768);
        app.m_makeChat = [] { return new CMyChatView(); };
        testframe::SeatLocalPlayer(peer, 0, Gbk("小明"));
        peer.OnAttachPost([](CGameChannel& channel) {
            channel.PostChatMessage(Gbk("阿花"), Gbk("大家好，很高兴见到各位！"));
            channel.PostChatMessage(Gbk("老王"), Gbk("今天手气不错。"));
            channel.PostChatMessage(Gbk("阿花"), Gbk("快点吧，我等得花儿都谢了！"));
            channel.PostChatMessage(Gbk("老王"), Gbk("这一局我的道具好多，看我用冰冻把你们都冻住，"
                                                     "然后一口气消掉十个！"));
        });
        app.SetGamePeer(&peer);
        ASSERT_TRUE(app.InitInstance());
        chat = dynamic_cast<CMyChatView*>(app.GetChatWiew());
        ASSERT_NE(chat, nullptr);
        pFont = chat->m_pFont;
        app.SetGraphics(&g);
        app.RunFrames(1, 16);
        ASSERT_TRUE(chat->SendChatText(Gbk("好的，开始吧！")));
        chat->GetEdit()->requestFocus();
        chat->GetEdit()->InsertText(Gbk("再来一局"));
    }
    void TearDown() override {
        ORXHgeWindow::GetFrameFocusHandler().focusNone();
        app.ExitInstance();
        delete pFont;
    }

    // Draws one frame as the loop does and reads its snapshot back.
    void Snap(Shot& shot, const std::string& strName) {
        e.frame().clear(drawtest::Engine::kBackground);
        ASSERT_TRUE(e.hge->Gfx_BeginScene());
        g.beginDraw();
        app.DrawFrame(&g);
        g.endDraw();
        e.hge->Gfx_EndScene();
        const std::string strPath = dir.file(strName);
        ASSERT_TRUE(e.hge->System_Snapshot(strPath.c_str()));
        SDL_Surface* pLoaded = IMG_Load(strPath.c_str());
        ASSERT_NE(pLoaded, nullptr);
        shot.s = SDL_ConvertSurfaceFormat(pLoaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(pLoaded);
        ASSERT_NE(shot.s, nullptr);
    }

    drawtest::ScratchDir dir;
    drawtest::Engine e;
    ORXHgeGraphics g;
    CScriptedGamePeer peer;
    testframe::App app;
    CMyChatView* chat = nullptr;
    ORXHgeFont* pFont = nullptr;
};

TEST_F(DrawMyChatViewTest, ThePanelAtTheBottomRightInItsColoursWithDarkTextOnItsList) {
    Shot shot;
    Snap(shot, "chat.png");
    const drawtest::Engine::Box ink = e.inkBox();
    EXPECT_EQ(ink.x1, 745);
    EXPECT_EQ(ink.y1, 575);
    EXPECT_EQ(ink.x2, 745 + 260 - 1);
    EXPECT_EQ(ink.y2, 575 + 118 - 1);

    EXPECT_EQ(shot.at(745, 575), 0xFF497FBCu) << "border in the name colour";
    EXPECT_EQ(shot.at(747, 640), 0xFFE5D7BCu) << "face left of the list";
    EXPECT_EQ(shot.at(800, 665), 0xFFE5D7BCu) << "face between the list and the input line";
    // The opener in the corner, in the name colour with its white mark.
    EXPECT_EQ(shot.at(985, 690), 0xFF497FBCu);

    // The list: light, with dark text on every row shown but no stray ink
    // over the scroll bar's track.
    int nDark = 0;
    int nRowsWithText = 0;
    const int nRow = chat->GetTextBox()->GetRowHeight();
    for (int r = 0; r < chat->GetTextBox()->GetVisibleRows(); ++r) {
        int nRowDark = 0;
        for (int y = 580 + r * nRow; y < 580 + (r + 1) * nRow; ++y)
            for (int x = 750; x < 988; ++x)
                nRowDark += Shot::Red(shot.at(x, y)) < 150 ? 1 : 0;
        nDark += nRowDark;
        nRowsWithText += nRowDark > 20 ? 1 : 0;
    }
    EXPECT_EQ(nRowsWithText, chat->GetTextBox()->GetVisibleRows());
    EXPECT_GT(Shot::Red(shot.at(752, 660)), 200) << "the list's ground is light";
    EXPECT_GT(nDark, 200);

    // More rows than shown: the newest at the foot, the bar's thumb there too.
    ASSERT_GT(chat->GetTextBox()->GetRowCount(), chat->GetTextBox()->GetVisibleRows());
    EXPECT_TRUE(chat->GetTextBox()->IsAtBottom());
    const gui::Rectangle thumb = chat->GetScrollArea()->GetThumb();
    ASSERT_GT(thumb.width, 0);
    EXPECT_EQ(thumb.y + thumb.height, 80);
    const std::uint32_t track = shot.at(750 + 244, 582);
    EXPECT_NE(shot.at(750 + 244, 580 + thumb.y + thumb.height / 2 + 2), track);

    // The input line: the translucent face over the panel's, its text dark.
    const std::uint32_t edit = shot.at(900, 680);
    EXPECT_NEAR(Shot::Red(edit), (255 * 188 + 229 * 67) / 255, 2);
    int nEditDark = 0;
    for (int y = 677; y < 692; ++y)
        for (int x = 752; x < 830; ++x)
            nEditDark += Shot::Red(shot.at(x, y)) < 120 ? 1 : 0;
    EXPECT_GT(nEditDark, 20);
}

TEST_F(DrawMyChatViewTest, TheOpenQuickChatLiesAboveThePanelsRightEdge) {
    chat->ToggleQuickChat();
    CQuickChatWiew* pQuick = chat->GetQuickChatWiew();
    ASSERT_NE(pQuick, nullptr);
    Shot shot;
    Snap(shot, "quickchat.png");
    const drawtest::Engine::Box ink = e.inkBox();
    EXPECT_EQ(ink.x2, 1004);
    EXPECT_EQ(ink.y1, 575 - pQuick->getHeight());
    EXPECT_EQ(ink.x1, std::min(745, 1005 - pQuick->getWidth()));
    // Its face is the third colour; each phrase row holds dark text.
    EXPECT_EQ(shot.at(1005 - pQuick->getWidth() + 1, 575 - 2), 0xFFE5D7BCu);
    int nDark = 0;
    for (int y = 575 - pQuick->getHeight() + CQuickChatWiew::kTitleHeight; y < 575; ++y)
        for (int x = 1005 - pQuick->getWidth(); x < 1005; ++x)
            nDark += Shot::Red(shot.at(x, y)) < 150 ? 1 : 0;
    EXPECT_GT(nDark, 300);
}

}  // namespace
