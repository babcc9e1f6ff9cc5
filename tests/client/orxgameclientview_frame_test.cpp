// The play view's whole table drawn headless by the framework's own
// graphics, as the frame loop draws it, saved as a PNG and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "client/orxgameclientview.h"
#include "platform/framework/orxhgeanimation.h"
#include "platform/framework/orxhgegraphics.h"
#include "platform/framework/orxhgeimage.h"
#include "platform/framework/orxhgewindow.h"
#include "platform/framework/taguserdata.h"
#include "platform/win/gbk.h"
#include "tests/client/clientview_testutil.h"
#include "tests/client/frameshot.h"
#include "tests/client/seatedview.h"
#include "tests/platform/framework/draw_testutil.h"

namespace {

using clienttest::SheetPixel;
using clienttest::Shot;

constexpr BYTE N = VALUE_NONE;

int Red(std::uint32_t argb) {
    return static_cast<int>((argb >> 16) & 0xFF);
}
int Green(std::uint32_t argb) {
    return static_cast<int>((argb >> 8) & 0xFF);
}
int Blue(std::uint32_t argb) {
    return static_cast<int>(argb & 0xFF);
}

bool Opaque(ORXHgeImage* pImage, int x, int y) {
    return pImage->getPixel(x, y).a == 255;
}

// Every opaque pixel of the w x h part of the sheet from (srcX, 0) shows in
// the frame at (x, y) and on; the number of such pixels.
int ExpectCellShown(const Shot& shot, ORXHgeImage* pSheet, int srcX, int w, int h, int x, int y) {
    int nOpaque = 0;
    for (int dy = 0; dy < h; ++dy) {
        for (int dx = 0; dx < w; ++dx) {
            if (!Opaque(pSheet, srcX + dx, dy))
                continue;
            ++nOpaque;
            EXPECT_EQ(shot.at(x + dx, y + dy), SheetPixel(pSheet, srcX + dx, dy))
                << "at " << x + dx << "," << y + dy;
        }
    }
    return nOpaque;
}

class ViewFrameTest : public clienttest::SeatedViewTest {
protected:
    void SetUp() override {
        e.hge->System_SetState(HGE_SCREENWIDTH, 1024);
        e.hge->System_SetState(HGE_SCREENHEIGHT, 768);
        SeatedViewTest::SetUp();
    }

    void SeatFourWithScores(BYTE byStatus) {
        SeatFour(byStatus);
        const std::int32_t scores[4] = {30, 1200, 9800, 460000};  // by view chair
        for (BYTE vc = 0; vc < 4; ++vc)
            view.SetUserScore(vc, scores[vc]);
    }

    // One frame as the frame loop paints it: the view, then the top window.
    std::string Frame(const std::string& strName) {
        ORXHgeGraphics g;
        e.frame().clear(drawtest::Engine::kBackground);
        EXPECT_TRUE(e.hge->Gfx_BeginScene());
        g.beginDraw();
        view.DrawAsRoot(&g);
        ORXHgeWindow::GetTopWindow().DrawAsRoot(&g);
        g.endDraw();
        e.hge->Gfx_EndScene();
        const std::string path = dir.file(strName);
        EXPECT_TRUE(e.hge->System_Snapshot(path.c_str()));
        return path;
    }

    drawtest::ScratchDir dir;
    drawtest::Engine e;
};

TEST_F(ViewFrameTest, AGameInProgressAsAPlayerSeesIt) {
    SeatFourWithScores(USER_STATUS_PLAYING);
    view.SetWaitStart(false);
    wnd.SetGameTimer(kMeChair, TIMER_GAME_TIME, 75);
    CChessBroad& board = view.m_ChessBroad;
    for (WORD vc = 0; vc < 4; ++vc) {
        view.SetUserPresent(vc, 1);
        for (int i = 0; i < 64; ++i)
            board.m_byChess[vc][i] = static_cast<BYTE>((i * 3 + i / 8 + vc) % 7);
    }
    board.m_byItems[2 * 8 + 5] = ITEM_BOMB;
    board.m_byItems[6 * 8 + 1] = ITEM_HINT;
    const BYTE bag[BAG_SLOTS] = {ITEM_HINT, ITEM_BOMB, ITEM_SUB2, ITEM_ADD5, ITEM_FREEZE,
                                 ITEM_HINT, N,         N,         N,         N};
    view.SetBagItems(bag);
    const std::int32_t progress[4] = {800, 4600, 2100, 3900};  // by view chair
    for (BYTE vc = 0; vc < 4; ++vc)
        view.SetUserProgress(vc, progress[vc]);
    // A freeze thrown by panel 1 on its way to panel 2; panel 3 is frozen.
    view.m_pAniFlyRed->Play();
    view.m_FlyArray.Add(Flash_Fly{ITEM_FREEZE, N, 12, 3, 0});
    view.m_byFrozen[1] = 1;
    view.m_fMouseX = 760.0f;
    view.m_fMouseY = 410.0f;

    // The face is fetched in the first frame and drawn from the second on.
    const Shot first(Frame("first.png"));
    const Shot shot(Frame("game.png"));
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(shot.ok());

    // A big tile and a small tile of panel 1 show their sheets.
    const int k = board.m_byChess[MY_VIEW_CHAIR][0];
    EXPECT_EQ(shot.at(392 + 30, 78 + 30), SheetPixel(board.m_pImgTiles, k * 60 + 30, 30));
    const int ks = board.m_byChess[3][7 * 8 + 7];
    EXPECT_EQ(shot.at(214 + 7 * 18 + 9, 109 + 7 * 18 + 9),
              SheetPixel(board.m_pImgSmallTiles, ks * 18 + 9, 9));

    // The clock reads 1:15 from (900, 43), over its plate.
    const int nDigitW = view.m_pImgTimeNbr->getWidth() / 11;
    const int nDigitH = view.m_pImgTimeNbr->getHeight();
    const int cells[4] = {1, 10, 1, 5};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(ExpectCellShown(shot, view.m_pImgTimeNbr, cells[i] * nDigitW, nDigitW, nDigitH,
                                  900 + i * nDigitW, 43),
                  0);
    }

    // The own marker on the track: 2100 points stand at (573, 26).
    const int nMarkerW = view.m_pImgTrackNbr->getWidth() / 4;
    EXPECT_GT(ExpectCellShown(shot, view.m_pImgTrackNbr, 0, nMarkerW,
                              view.m_pImgTrackNbr->getHeight(), 573, 26),
              0);

    // Panel 1's name is white text, its score line yellow (smoothed at
    // the edges, so counted with some room).
    int nWhite = 0;
    int nYellow = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 100; ++x) {
            const std::uint32_t name = shot.at(213 + x, 20 + y);
            const std::uint32_t score = shot.at(213 + x, 60 + y);
            nWhite += Red(name) > 230 && Green(name) > 230 && Blue(name) > 230 ? 1 : 0;
            nYellow += Red(score) > 230 && Green(score) > 230 && Blue(score) < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(nYellow, 20);
    EXPECT_GT(nWhite, 10);

    // The only change from the first frame is the face, scaled to 80 x 80
    // at (23, 595).
    int x1 = 1024, y1 = 768, x2 = -1, y2 = -1;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            if (shot.at(x, y) == first.at(x, y))
                continue;
            x1 = std::min(x1, x);
            y1 = std::min(y1, y);
            x2 = std::max(x2, x);
            y2 = std::max(y2, y);
        }
    }
    EXPECT_GE(x1, 23);
    EXPECT_GE(y1, 595);
    EXPECT_LE(x2, 102);
    EXPECT_LE(y2, 674);
    EXPECT_GT(x2 - x1, 70) << "wider than the 64-pixel face file";
    EXPECT_GT(y2 - y1, 70);
}

TEST_F(ViewFrameTest, TheReadyStageAsAPlayerSeesIt) {
    SeatFourWithScores(USER_STATUS_SIT);
    tagUserData ready = *wnd.GetUserData(2);  // panel 1
    ready.byUserStatus = USER_STATUS_READY;
    wnd.GetChannel().PostUserEnter(ready);
    wnd.DeliverChannel();
    view.SetWaitStart(true);
    for (WORD vc = 0; vc < 4; ++vc)
        view.SetUserPresent(vc, 0);
    view.m_btStart->setVisible(true);
    wnd.SetGameTimer(kMeChair, TIMER_READY, 12);

    Frame("first.png");
    const Shot shot(Frame("ready.png"));
    ASSERT_TRUE(shot.ok());

    // The countdown's two digits, 1 and 2, from half a digit left of 640.
    ORXHgeImage* pDigits = view.m_pImgDaojishiShuzi;
    const int w = pDigits->getWidth() / 10;
    const int h = pDigits->getHeight();
    EXPECT_GT(ExpectCellShown(shot, pDigits, 1 * w, w, h, 640 - w / 2, 100), 0);
    EXPECT_GT(ExpectCellShown(shot, pDigits, 2 * w, w, h, 640 - w / 2 + w, 100), 0);
    // The Start button stands at (590, 420).
    EXPECT_EQ(view.m_btStart->getX(), 590);
    EXPECT_EQ(view.m_btStart->getY(), 420);
    ORXHgeImage* pStart = view.m_btStart->GetImage();
    EXPECT_GT(ExpectCellShown(shot, pStart, 0, 120, pStart->getHeight(), 590, 420), 0);
    // Panel 1's ready mark.
    ORXHgeImage* pReady = view.m_pImgReadyOther;
    EXPECT_GT(ExpectCellShown(shot, pReady, 0, pReady->getWidth(), pReady->getHeight(), 243, 146),
              0);
}

}  // namespace
