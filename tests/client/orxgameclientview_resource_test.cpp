// The play view's resources and layout hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/orxgameclientview.h"
#include "gui/src/color.h"
#include "platform/framework/orxhgeanimation.h"
#include "platform/framework/orxhgefont.h"
#include "platform/framework/orxhgeimage.h"
#include "platform/framework/orxinputdispatcher.h"
#include "tests/client/clientview_testutil.h"

namespace {

using clienttest::BagOf;
using clienttest::ClientViewTest;

IAnimationSink* SinkOf(CORXGameClientView& view) {
    return &view;
}

TEST_F(ClientViewTest, InitResourceMakesTheButtonsWithTheirIdsAndPlaces) {
    struct Case {
        const char* name;
        ORXHgeButton* button;
        int id;
        const char* image;
        int x;
        int y;
        bool visible;
    };
    const Case cases[] = {
        {"start", view.m_btStart, 100, "Kivora/Images/start.png", 418, 440, false},
        {"left arrow", view.m_btPageLeft, 103, "Kivora/Images/bt_tuan_l.png", 325, 653, true},
        {"right arrow", view.m_btPageRight, 104, "Kivora/Images/bt_tuan_r.png", 421, 653, true},
        {"slot 1", view.m_btGexing[0], 105, "Kivora/Images/bt_gexing_1.png", 305, 588, true},
        {"slot 2", view.m_btGexing[1], 106, "Kivora/Images/bt_gexing_null.png", 361, 588, true},
        // The third slot carries the left arrow's id.
        {"slot 3", view.m_btGexing[2], 103, "Kivora/Images/bt_gexing_null.png", 417, 588, true},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.button, nullptr) << c.name;
        EXPECT_EQ(c.button->GetID(), c.id) << c.name;
        EXPECT_EQ(c.button->GetImage()->GetPath(), c.image) << c.name;
        EXPECT_FALSE(c.button->GetImage()->IsEmpty()) << c.name;
        EXPECT_EQ(c.button->getX(), c.x) << c.name;
        EXPECT_EQ(c.button->getY(), c.y) << c.name;
        EXPECT_EQ(c.button->isVisible(), c.visible) << c.name;
        EXPECT_EQ(c.button->getParent(), &view) << c.name;
    }

    const char* const items[10] = {"jian5", "jian2", "jian1",   "jia1",   "jia2",
                                   "jia5",  "tishi", "mengyan", "baoshi", "zhadan"};
    for (int k = 0; k < 10; ++k) {
        for (int c = 0; c < 3; ++c) {
            ORXHgeButton* p = view.m_btItem[k][c];
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->GetID(), 110 + k);
            EXPECT_EQ(p->GetImage()->GetPath(),
                      std::string("Kivora/Images/bt_daoju_") + items[k] + ".png");
            EXPECT_FALSE(p->isVisible());
            EXPECT_EQ(p->getParent(), &view);
            EXPECT_EQ(p->GetDrawSink(), static_cast<IBtnDrawSink*>(&view));
        }
    }
    EXPECT_EQ(Bag(), BagOf({}));

    // Both buttons of id 103 reach the command handler with it.
    ORXInputDispatcher input(&m_pHge->Input_GetState(), &ORXHgeWindow::GetFrameFocusHandler());
    input.AddRoot(&view, false);
    for (ORXHgeButton* p : {view.m_btPageLeft, view.m_btGexing[2]}) {
        const int x = p->getX() + p->getWidth() / 2;
        const int y = p->getY() + p->getHeight() / 2;
        input.MouseButton(x, y, ORXInputDispatcher::BUTTON_LEFT, true);
        input.MouseButton(x, y, ORXInputDispatcher::BUTTON_LEFT, false);
    }
    EXPECT_EQ(view.calls, (std::vector<std::string>{"command 103", "command 103"}));
    EXPECT_TRUE(wnd.seen.empty());
}

TEST_F(ClientViewTest, TheBagsArithmeticFindsEveryButtonUnderTheMouse) {
    // The generated button images must fit the slot arithmetic: every pixel
    // of a slot's button gives that slot.
    for (int slot = 0; slot < BAG_SLOTS; ++slot) {
        for (int corner = 0; corner < 4; ++corner) {
            SetBag({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
            ORXHgeButton* p = view.m_btItem[slot][0];
            ASSERT_GT(p->getWidth(), 0);
            view.m_fMouseX = static_cast<float>(p->getX() + (corner & 1 ? p->getWidth() - 1 : 0));
            view.m_fMouseY = static_cast<float>(p->getY() + (corner & 2 ? p->getHeight() - 1 : 0));
            view.OnCommand(BTN_ITEM_FIRST + slot);
            EXPECT_EQ(view.m_bySelectSlot, slot) << "corner " << corner;
            view.m_bySelectItem = VALUE_NONE;
            view.m_bySelectSlot = VALUE_NONE;
        }
    }
}

TEST_F(ClientViewTest, InitResourceLoadsTheImagesAnimationsAndFonts) {
    struct Image {
        ORXHgeImage* image;
        const char* path;
    };
    const Image images[] = {
        {view.m_pImgBack, "back.png"},
        {view.m_pImgBackChess, "back_chess.png"},
        {view.m_pImgBackKaishi, "backkaishi.png"},
        {view.m_pImgTimeBack, "time_back.png"},
        {view.m_pImgTimeBackUp, "time_back_up.png"},
        {view.m_pImgTimeBar, "time_bar.png"},
        {view.m_pImgTimeLess, "time_less.png"},
        {view.m_pImgTimeNbr, "time_nbr.png"},
        {view.m_pImgTrackNbr, "track_nbr.png"},
        {view.m_pImgScoreNbr, "score_nbr.png"},
        {view.m_pImgDaojishiShuzi, "daojishi_shuzi.png"},
        {view.m_pImgReadyMe, "Ready_Me.png"},
        {view.m_pImgReadyOther, "Ready_Other.png"},
        {view.m_pImgMengyan, "anim/mengyan.png"},
        {view.m_pImgMinMengyan, "anim/minmengyan.png"},
        {view.m_pImgDaojutigs, "daojutigs.png"},
        {view.m_pImgGexingTrue, "gexing_true.png"},
        {view.m_pImgCursor, "cursor.png"},
    };
    for (const Image& i : images) {
        ASSERT_NE(i.image, nullptr) << i.path;
        EXPECT_EQ(i.image->GetPath(), std::string("Kivora/Images/") + i.path);
        EXPECT_FALSE(i.image->IsEmpty()) << i.path;
    }
    EXPECT_EQ(view.m_pMeFaceImg, nullptr);  // fetched when drawn

    struct Anim {
        ORXHgeAnimation* ani;
        const char* path;
        int frames;
        float fps;
        int mode;
        int x;
        int y;
    };
    const Anim anims[] = {
        {view.m_pAniStart, "anim/ani_kaishi.png", 7, 16.0f, 0, 480, 200},
        {view.m_pAniFlyBlue, "anim/FLASH_blue.png", 50, 35.0f, 4, 0, 0},
        {view.m_pAniFlyRed, "anim/FLASH_RED.png", 50, 35.0f, 4, 0, 0},
    };
    for (const Anim& a : anims) {
        ASSERT_NE(a.ani, nullptr) << a.path;
        EXPECT_EQ(a.ani->GetImage()->GetPath(), std::string("Kivora/Images/") + a.path);
        EXPECT_FALSE(a.ani->GetImage()->IsEmpty()) << a.path;
        EXPECT_EQ(a.ani->GetFrameCount(), a.frames) << a.path;
        EXPECT_EQ(a.ani->GetFps(), a.fps) << a.path;
        EXPECT_EQ(a.ani->GetMode(), a.mode) << a.path;
        EXPECT_EQ(a.ani->GetAniSink(), SinkOf(view)) << a.path;
        EXPECT_EQ(a.ani->GetOwner(), &view) << a.path;
        EXPECT_EQ(a.ani->getX(), a.x) << a.path;
        EXPECT_EQ(a.ani->getY(), a.y) << a.path;
        EXPECT_FALSE(a.ani->IsPlaying()) << a.path;
    }

    struct Font {
        ORXHgeFont* font;
        int size;
        bool bold;
        bool coloured;
        gui::Color color;
    };
    const Font fonts[] = {
        {view.m_pFontPanel, 14, false, false, {}},
        {view.m_pFontName, 15, false, true, gui::Color(255, 255, 255, 255)},
        {view.m_pFontLevel, 15, true, true, gui::Color(255, 255, 255, 255)},
        {view.m_pFontTip, 13, false, true, gui::Color(0, 0, 0, 255)},
    };
    for (const Font& f : fonts) {
        ASSERT_NE(f.font, nullptr);
        EXPECT_EQ(f.font->GetSize(), f.size);
        EXPECT_EQ(f.font->IsBold(), f.bold) << f.size;
        EXPECT_EQ(f.font->HasColor(), f.coloured);
        if (f.coloured) {
            EXPECT_TRUE(f.font->GetColor() == f.color) << f.size;
        }
    }

    // The board display's and the score panel's own resources.
    EXPECT_NE(view.m_ChessBroad.m_pImgTiles, nullptr);
    EXPECT_EQ(view.m_ChessBroad.m_nCellWidth, 60u);
    ASSERT_NE(view.m_ScoreView.m_pBtnContinue, nullptr);
    EXPECT_FALSE(view.m_ScoreView.m_pBtnContinue->isVisible());
}

TEST_F(ClientViewTest, EveryBoardAnimationReportsToTheViewInItsMode) {
    CChessBroad& board = view.m_ChessBroad;
    struct Anim {
        const char* name;
        ORXHgeAnimation* ani;
        int mode;
        float fps;
    };
    std::vector<Anim> anims = {{"selection frame", board.m_pAniSelect, 4, 13.0f},
                               {"explosion", board.m_pAniBoom, 0, 15.0f}};
    for (int k = 0; k < 7; ++k) {
        anims.push_back({"kind frame", board.m_pAniKindFrame[k], 0, 10.0f});
        anims.push_back({"kind erase", board.m_pAniKindErase[k], 0, 15.0f});
    }
    ASSERT_EQ(anims.size(), 16u);
    for (const Anim& a : anims) {
        ASSERT_NE(a.ani, nullptr) << a.name;
        EXPECT_EQ(a.ani->GetAniSink(), SinkOf(view)) << a.name;
        EXPECT_EQ(a.ani->GetMode(), a.mode) << a.name;
        EXPECT_EQ(a.ani->GetFps(), a.fps) << a.name;
        // Created on the top window, yet heard by the view.
        EXPECT_EQ(a.ani->GetOwner(), CGlobalUnits::GetTopWindow()) << a.name;
    }
}

TEST_F(ClientViewTest, InitResourceAddsTheWelcomeLineAndHidesTheSystemCursor) {
    const auto& lines = view.GetBroadcastLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].strText,
              CStringW(L"欢迎进入ORX休闲游戏中心，珑珑跃免费体验房，尽情连击秒杀吧！"));
    EXPECT_TRUE(lines[0].color == gui::Color(255, 60, 50, 255));
    EXPECT_TRUE(m_pHge->System_GetState(HGE_HIDEMOUSE));
}

TEST_F(ClientViewTest, TheLayoutHooksMoveNothing) {
    std::vector<std::pair<int, int>> before;
    for (ORXHgeButton* p : {view.m_btStart, view.m_btPageLeft, view.m_btGexing[2]})
        before.emplace_back(p->getX(), p->getY());
    view.LayoutControls(800, 600);
    view.EmptyHook();
    view.EmptyHookEx(1, 2, 3);
    std::vector<std::pair<int, int>> after;
    for (ORXHgeButton* p : {view.m_btStart, view.m_btPageLeft, view.m_btGexing[2]})
        after.emplace_back(p->getX(), p->getY());
    EXPECT_EQ(after, before);
    EXPECT_EQ(view.getX(), 0);
    EXPECT_EQ(view.getWidth(), 1024);
}

TEST(ClientViewCreateTest, CreateViewRunsInitResource) {
    class CountingView : public CORXGameClientView {
    public:
        void InitResource() override { ++calls; }
        int calls = 0;
    };
    CountingView view;
    view.CreateView(nullptr);
    EXPECT_EQ(view.calls, 1);
}

TEST(ClientViewPathTest, BezierPointsAndCurve) {
    const CPoint control[4] = {CPoint(0, 0), CPoint(0, 90), CPoint(90, 90), CPoint(90, 0)};
    EXPECT_EQ(CORXGameClientView::BezierPoint(control, 0.0f), CPoint(0, 0));
    EXPECT_EQ(CORXGameClientView::BezierPoint(control, 1.0f), CPoint(90, 0));
    // At t = 0.5: x = 45, y = 3/8 * 90 + 3/8 * 90 = 67.5, cut to 67.
    EXPECT_EQ(CORXGameClientView::BezierPoint(control, 0.5f), CPoint(45, 67));
    // Cut toward zero below zero too.
    const CPoint negative[4] = {CPoint(0, 0), CPoint(0, -90), CPoint(-90, -90), CPoint(-90, 0)};
    EXPECT_EQ(CORXGameClientView::BezierPoint(negative, 0.5f), CPoint(-45, -67));

    CPoint curve[5];
    CORXGameClientView::BezierCurve(control, curve, 5);
    EXPECT_EQ(curve[0], CPoint(0, 0));
    EXPECT_EQ(curve[2], CPoint(45, 67));
    EXPECT_EQ(curve[4], CPoint(90, 0));
    // One point is the start; none writes nothing.
    CPoint one[2] = {CPoint(7, 7), CPoint(7, 7)};
    CORXGameClientView::BezierCurve(control, one, 1);
    EXPECT_EQ(one[0], CPoint(0, 0));
    EXPECT_EQ(one[1], CPoint(7, 7));
    CORXGameClientView::BezierCurve(control, one + 1, 0);
    EXPECT_EQ(one[1], CPoint(7, 7));
}

}  // namespace
