#include "client/orxgameclientview.h"
#include "gui/src/color.h"
#include "platform/framework/orxhgeanimation.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/framework/orxhgefont.h"
#include "platform/framework/orxhgeimage.h"
#include "platform/hge/hge.h"
#include "platform/win/gbk.h"
#include "platform/win/rect.h"
#include "platform/win/winapi.h"
#include "platform/win/winapp.h"

namespace {

// Item button images, by item kind.
const char* const kItemButtonImages[ITEM_KINDS] = {
    "Kivora/Images/bt_daoju_jian5.png",  "Kivora/Images/bt_daoju_jian2.png",
    "Kivora/Images/bt_daoju_jian1.png",  "Kivora/Images/bt_daoju_jia1.png",
    "Kivora/Images/bt_daoju_jia2.png",   "Kivora/Images/bt_daoju_jia5.png",
    "Kivora/Images/bt_daoju_tishi.png",  "Kivora/Images/bt_daoju_mengyan.png",
    "Kivora/Images/bt_daoju_baoshi.png", "Kivora/Images/bt_daoju_zhadan.png",
};

const gui::Color kWhite(255, 255, 255, 255);
const gui::Color kBlack(0, 0, 0, 255);

}  // namespace

void CORXGameClientView::InitResource() {
    AddBroadcastInfo(L"欢迎进入ORX休闲游戏中心，珑珑跃免费体验房，尽情连击秒杀吧！",
                     gui::Color(255, 60, 50, 255));
    // The view draws its own cursor.
    hgeCreate(HGE_VERSION)->System_SetState(HGE_HIDEMOUSE, true);

    m_btStart = new ORXHgeButton(this, BTN_START, "Kivora/Images/start.png", 418, 440, true);
    m_btStart->setVisible(false);

    // The style strip. Its third slot shares id 103 with the left arrow.
    const int x0 = m_ptBag.x - 175;
    const int y0 = m_ptBag.y + 18;
    m_btPageLeft =
        new ORXHgeButton(this, 103, "Kivora/Images/bt_tuan_l.png", x0 + 20, y0 + 65, true);
    m_btPageRight =
        new ORXHgeButton(this, 104, "Kivora/Images/bt_tuan_r.png", x0 + 116, y0 + 65, true);
    m_btGexing[0] = new ORXHgeButton(this, 105, "Kivora/Images/bt_gexing_1.png", x0, y0, true);
    m_btGexing[1] =
        new ORXHgeButton(this, 106, "Kivora/Images/bt_gexing_null.png", x0 + 56, y0, true);
    m_btGexing[2] =
        new ORXHgeButton(this, 103, "Kivora/Images/bt_gexing_null.png", x0 + 112, y0, true);

    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < ITEM_KINDS; ++k)
            m_btItem[k][c] =
                new ORXHgeButton(this, BTN_ITEM_FIRST + k, kItemButtonImages[k], 0, 0, true);
        for (int k = 0; k < ITEM_KINDS; ++k)
            m_btItem[k][c]->SetDrawSink(this);
    }
    ClearBagItems();

    m_pImgBack = new ORXHgeImage("Kivora/Images/back.png", true);
    m_pImgBackChess = new ORXHgeImage("Kivora/Images/back_chess.png", true);
    m_pImgBackKaishi = new ORXHgeImage("Kivora/Images/backkaishi.png", true);
    m_pImgTimeBack = new ORXHgeImage("Kivora/Images/time_back.png", true);
    m_pImgTimeBackUp = new ORXHgeImage("Kivora/Images/time_back_up.png", true);
    m_pImgTimeBar = new ORXHgeImage("Kivora/Images/time_bar.png", true);
    m_pImgTimeLess = new ORXHgeImage("Kivora/Images/time_less.png", true);
    m_pImgTimeNbr = new ORXHgeImage("Kivora/Images/time_nbr.png", true);
    m_pImgTrackNbr = new ORXHgeImage("Kivora/Images/track_nbr.png", true);
    m_pImgScoreNbr = new ORXHgeImage("Kivora/Images/score_nbr.png", true);
    m_pImgDaojishiShuzi = new ORXHgeImage("Kivora/Images/daojishi_shuzi.png", true);
    m_pImgReadyMe = new ORXHgeImage("Kivora/Images/Ready_Me.png", true);
    m_pImgReadyOther = new ORXHgeImage("Kivora/Images/Ready_Other.png", true);
    m_pImgMengyan = new ORXHgeImage("Kivora/Images/anim/mengyan.png", true);
    m_pImgMinMengyan = new ORXHgeImage("Kivora/Images/anim/minmengyan.png", true);
    m_pImgDaojutigs = new ORXHgeImage("Kivora/Images/daojutigs.png", true);
    m_pImgGexingTrue = new ORXHgeImage("Kivora/Images/gexing_true.png", true);
    m_pImgCursor = new ORXHgeImage("Kivora/Images/cursor.png", true);

    m_pAniStart = new ORXHgeAnimation(this, "Kivora/Images/anim/ani_kaishi.png", 7, 1, 7, 480, 200,
                                      16.0f, true);
    m_pAniFlyBlue =
        new ORXHgeAnimation(this, "Kivora/Images/anim/FLASH_blue.png", 50, 8, 5, 0, 0, 35.0f, true);
    m_pAniFlyRed =
        new ORXHgeAnimation(this, "Kivora/Images/anim/FLASH_RED.png", 50, 8, 5, 0, 0, 35.0f, true);
    m_pAniStart->SetAniSink(this);
    m_pAniFlyBlue->SetAniSink(this);
    m_pAniFlyRed->SetAniSink(this);
    m_pAniStart->SetMode(ORXHgeAnimation::MODE_FORWARD);
    m_pAniFlyBlue->SetMode(ORXHgeAnimation::MODE_LOOP);
    m_pAniFlyRed->SetMode(ORXHgeAnimation::MODE_LOOP);

    const CString strFace = win::GbkText("宋体");
    m_pFontPanel = new ORXHgeFont(strFace, 14, 0, 0, 0);
    m_pFontName = new ORXHgeFont(strFace, 15, 0, 0, 0);
    m_pFontName->SetColor(kWhite, -1);
    m_pFontLevel = new ORXHgeFont(strFace, 15, 1, 0, 0);
    m_pFontLevel->SetColor(kWhite, -1);
    m_pFontTip = new ORXHgeFont(strFace, 13, 0, 0, 0);
    m_pFontTip->SetColor(kBlack, -1);

    m_ChessBroad.InitResource();
    m_ScoreView.Create();

    m_ChessBroad.m_pAniSelect->SetAniSink(this);
    m_ChessBroad.m_pAniSelect->SetMode(ORXHgeAnimation::MODE_LOOP);
    m_ChessBroad.m_pAniBoom->SetAniSink(this);
    m_ChessBroad.m_pAniBoom->SetMode(ORXHgeAnimation::MODE_FORWARD);
    for (int k = 0; k < ANIMAL_KINDS; ++k) {
        m_ChessBroad.m_pAniKindFrame[k]->SetAniSink(this);
        m_ChessBroad.m_pAniKindFrame[k]->SetMode(ORXHgeAnimation::MODE_FORWARD);
        m_ChessBroad.m_pAniKindErase[k]->SetAniSink(this);
        m_ChessBroad.m_pAniKindErase[k]->SetMode(ORXHgeAnimation::MODE_FORWARD);
    }

    InitControlsHook();
    CORXGameFrameView::InitResource();
}

void CORXGameClientView::CreateView(CWnd*) {
    CRect rcCreate(0, 0, 0, 0);
    HINSTANCE hInstance = AfxGetInstanceHandle();
    static_cast<void>(rcCreate);
    static_cast<void>(hInstance);
    InitResource();
}

void CORXGameClientView::EmptyHook() {}

void CORXGameClientView::LayoutControls(int, int) {
    HDWP hDwp = BeginDeferWindowPos(32);
    EndDeferWindowPos(hDwp);
}

void CORXGameClientView::EmptyHookEx(int, int, int) {}
