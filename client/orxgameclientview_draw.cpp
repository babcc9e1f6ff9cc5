#include <cstring>
#include <string>

#include "client/gameconst.h"
#include "client/orxgameclientview.h"
#include "gui/src/color.h"
#include "gui/src/graphics.h"
#include "platform/framework/orxhgeanimation.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/framework/orxhgefont.h"
#include "platform/framework/orxhgeimage.h"
#include "platform/framework/taguserdata.h"
#include "platform/win/gbk.h"

const BYTE g_TrackCurve[99] = {
    8,  8,  8,  7,  7,  7,  7,  6,  6,  6,   // 0-9
    7,  7,  8,  9,  10, 11, 12, 13, 14, 15,  // 10-19
    16, 17, 18, 19, 20, 21, 22, 23, 24, 24,  // 20-29
    25, 25, 26, 26, 26, 27, 27, 27, 27, 26,  // 30-39
    26, 26, 25, 24, 23, 22, 22, 21, 21, 20,  // 40-49
    19, 18, 17, 16, 15, 14, 13, 12, 11, 10,  // 50-59
    9,  8,  7,  6,  6,  5,  5,  5,  4,  4,   // 60-69
    4,  3,  3,  3,  3,  2,  2,  2,  2,  2,   // 70-79
    2,  3,  3,  3,  4,  4,  4,  4,  5,  5,   // 80-89
    5,  6,  6,  7,  7,  7,  6,  6,  6,       // 90-98
};
static_assert(sizeof(g_TrackCurve) == 99);

namespace {

const gui::Color kWhite(255, 255, 255, 255);
const gui::Color kBlack(0, 0, 0, 255);
const gui::Color kGold(255, 247, 58, 255);
const gui::Color kPaleYellow(255, 255, 136, 255);
const gui::Color kYellow(255, 255, 0, 255);

// The clock's corner; its parts hang from it.
constexpr int kClockX = 890;
constexpr int kClockY = 18;
constexpr WORD kClockSeconds = 180;
// Where the ready countdown stands before the score panel moves it.
constexpr int kCountdownX = 640;
constexpr int kCountdownY = 100;
// The progress track runs from x 395 over 425 pixels.
constexpr int kTrackX = 395;
constexpr int kTrackWidth = 425;
constexpr int kTrackSteps = 99;
constexpr int kFaceSize = 80;

// Cell k of a strip of n equal cells, with its top-left at (x, y).
void DrawCell(gui::Graphics* pGraphics, ORXHgeImage* pStrip, int nCells, int nCell, float x,
              float y, bool bFlag = true) {
    const int w = pStrip->getWidth() / nCells;
    pGraphics->drawImagePart(pStrip, x, y, w, pStrip->getHeight(), nCell * w, 0, bFlag);
}

// A user record's name as plain text: the field holds 32 bytes and need not
// end in a zero.
CString UserName(const tagUserData& user) {
    return CString(user.szName, static_cast<int>(strnlen(user.szName, sizeof(user.szName))));
}

}  // namespace

void CORXGameClientView::draw(gui::Graphics* pGraphics) {
    CChessBroad& board = m_ChessBroad;
    const bool bWaitStart = IsWaitStart();
    const bool bScoreShown = m_ScoreView.m_bVisible;

    // Background, and the big board's frame during a game.
    pGraphics->drawImage(m_pImgBack, 0, 0, true);
    if (!bWaitStart)
        pGraphics->drawImage(m_pImgBackChess, board.m_ptBigOrigin.x - 7, board.m_ptBigOrigin.y - 72,
                             true);

    // Player panels of every occupied seat; an empty seat has no board.
    for (WORD vc = 0; vc < GAME_PLAYERS; ++vc) {
        const tagUserData* pUser = GetUserInfo(vc);
        if (pUser == nullptr) {
            board.SetBoardPresent(vc, 0);
            continue;
        }
        const WORD p = SwitchViewIndex(vc);
        if (p == 0) {
            const int x = m_ptMePanel.x;
            const int y = m_ptMePanel.y;
            if (m_pMeFaceImg == nullptr) {
                m_pMeFaceImg = GetFaceImg(pUser->dwFaceID);
            } else {
                // A face file that failed to load has no size to scale by.
                const int w = m_pMeFaceImg->getWidth();
                const int h = m_pMeFaceImg->getHeight();
                if (w > 0 && h > 0)
                    pGraphics->drawImageEx(m_pMeFaceImg, x + 18, y + 25, 0.0f,
                                           static_cast<float>(kFaceSize) / static_cast<float>(w),
                                           static_cast<float>(kFaceSize) / static_cast<float>(h));
            }
            m_strText = UserName(*pUser);
            m_pFontName->drawString(pGraphics, m_strText, x + 180, y + 26, 0);
            m_strText.Format("LV:%d", static_cast<int>(pUser->dwLevel));
            m_pFontLevel->drawString(pGraphics, m_strText, x + 180, y + 57, 0);
            m_pFontPanel->SetColor(kGold, -1);
            m_strText = g_LevelTitles[m_nLevel[MY_VIEW_CHAIR] - 1];
            m_pFontPanel->drawString(pGraphics, m_strText, x + 180, y + 89, 0);
        }
        const int x = m_ptPanel[p].x;
        const int y = m_ptPanel[p].y;
        m_pFontPanel->SetColor(kWhite, -1);
        m_strText = UserName(*pUser);
        m_pFontPanel->drawString(pGraphics, m_strText, x, y - 6, 0);
        m_pFontPanel->SetColor(kPaleYellow, -1);
        m_strText = g_LevelTitles[m_nLevel[vc] - 1];
        m_pFontPanel->drawString(pGraphics, m_strText, x, y + 14, 0);
        m_pFontPanel->SetColor(kYellow, -1);
        static const CString strScoreFormat = win::GbkText("积分:%d");
        m_strText.Format(strScoreFormat, static_cast<int>(m_lScore[vc]));
        m_pFontPanel->drawString(pGraphics, m_strText, x, y + 34, 0);
    }

    // Boards, start animation, score panel.
    board.Draw(pGraphics);
    if (m_pAniStart->IsPlaying())
        m_pAniStart->draw(pGraphics);
    if (bScoreShown)
        m_ScoreView.Draw(pGraphics);

    // Ready marks.
    bool bMeReady = false;
    bool bMePlaying = false;
    for (WORD vc = 0; vc < GAME_PLAYERS; ++vc) {
        const tagUserData* pUser = GetUserInfo(vc);
        if (pUser == nullptr)
            continue;
        const WORD p = SwitchViewIndex(vc);
        if (p == 0) {
            if (pUser->byUserStatus == USER_STATUS_READY) {
                bMeReady = true;
                pGraphics->drawImage(m_pImgReadyMe, 590, 420, true);
            } else if (pUser->byUserStatus == USER_STATUS_PLAYING) {
                bMePlaying = true;
            }
        }
        if (pUser->byUserStatus == USER_STATUS_READY) {
            const CPoint& pt = m_ptPanel[p];
            if (bScoreShown)
                pGraphics->drawImage(m_pImgReadyOther, pt.x + 35, pt.y + 100, true);
            else
                pGraphics->drawImage(m_pImgReadyOther, pt.x + 30, pt.y + 120, true);
        }
    }

    if (bWaitStart) {
        // The ready stage: the countdown and the Start button's place.
        int x = kCountdownX;
        int y = kCountdownY;
        if (bMeReady) {
            pGraphics->drawImage(m_pImgBackKaishi, x - 160, y + 90, true);
        } else {
            const WORD wSeconds = GetUserTimer(MY_VIEW_CHAIR);
            if (bScoreShown) {
                x = m_ScoreView.m_ptOrigin.x + 200;
                y = m_ScoreView.m_ptOrigin.y + 380;
                if (m_btStart->isVisible())
                    m_btStart->setVisible(false);
            } else {
                pGraphics->drawImage(m_pImgBackKaishi, x - 160, y + 90, true);
                m_btStart->setPosition(x - 50, y + 320);
            }
            // Two digits stand half a digit further left.
            if (wSeconds > 9)
                x -= m_pImgDaojishiShuzi->getWidth() / 20;
            DrawNumber(pGraphics, wSeconds, x, y, m_pImgDaojishiShuzi);
        }
    } else {
        // The game stage.
        DrawGameClock(pGraphics, GetUserTimer(MY_VIEW_CHAIR));
        if (bMePlaying)
            DrawProgressTrack(pGraphics);
    }

    // Flying items, each on its straight path by its frame.
    for (int j = 0; j < m_FlyArray.GetCount(); ++j) {
        const Flash_Fly& fly = m_FlyArray[j];
        if (fly.byFrame <= 1)
            continue;
        const WORD fp = SwitchViewIndex(fly.byFromView);
        const WORD tp = SwitchViewIndex(fly.byToView);
        const CPoint ptFrom =
            fp == 0 ? CPoint(580, 50) : CPoint(m_ptPanel[fp].x + 30, m_ptPanel[fp].y + 20);
        const CPoint ptTo =
            tp == 0 ? CPoint(580, 280) : CPoint(m_ptPanel[tp].x + 30, m_ptPanel[tp].y + 120);
        const std::int32_t nFrame = fly.byFrame;
        const int x = ptFrom.x + (ptTo.x - ptFrom.x) * nFrame / FLY_LAST_FRAME;
        const int y = ptFrom.y + (ptTo.y - ptFrom.y) * nFrame / FLY_LAST_FRAME;
        const bool bRed = fly.byItem == ITEM_SUB5 || fly.byItem == ITEM_SUB2 ||
                          fly.byItem == ITEM_SUB1 || fly.byItem == ITEM_FREEZE;
        ORXHgeAnimation* pAni = bRed ? m_pAniFlyRed : m_pAniFlyBlue;
        pAni->setPosition(x, y);
        pAni->draw(pGraphics);
    }

    // Freeze overlays: two frames side by side; the own board flickers.
    for (WORD vc = 0; vc < GAME_PLAYERS; ++vc) {
        if (m_byFrozen[vc] == 0)
            continue;
        const WORD p = SwitchViewIndex(vc);
        const CPoint& ptSmall = board.m_ptSmallOrigin[p];
        if (p == 0) {
            const int nCell = m_byFreezeFrame != 0 ? 1 : 0;
            DrawCell(pGraphics, m_pImgMengyan, 2, nCell,
                     static_cast<float>(board.m_ptBigOrigin.x + 72),
                     static_cast<float>(board.m_ptBigOrigin.y + 72));
            DrawCell(pGraphics, m_pImgMinMengyan, 2, nCell, static_cast<float>(ptSmall.x + 22),
                     static_cast<float>(ptSmall.y + 22));
        } else {
            DrawCell(pGraphics, m_pImgMinMengyan, 2, 0, static_cast<float>(ptSmall.x + 22),
                     static_cast<float>(ptSmall.y + 22));
        }
    }

    // The window itself and its child widgets.
    CORXGameFrameView::draw(pGraphics);

    // Style strip and its page.
    pGraphics->drawImage(m_pImgGexingTrue, m_ptBag.x - 148, m_ptBag.y + 45, true);
    m_pFontTip->SetColor(kBlack, -1);
    m_pFontTip->drawString(pGraphics, std::string("01/05"), 370, 660);

    // Item tip, shown as it stands.
    if (m_byTipItem != VALUE_NONE)
        m_pFontTip->drawString(pGraphics, g_ItemTips[m_byTipItem], m_ptItemTip.x, m_ptItemTip.y);

    // Message tip, one frame of its count; 253 and above (the dialog's
    // own mark included) are hidden.
    if (m_byTipCounter < VALUE_NONE) {
        ++m_byTipCounter;
        m_pFontTip->SetColor(kWhite, -1);
        pGraphics->drawImage(m_pImgDaojutigs, 516, 345, true);
        m_pFontTip->drawString(pGraphics, g_MessageTips[m_nTipIndex], 516, 353);
    }

    // The item in the hand and the cursor, while the mouse is inside.
    if (m_fMouseX != 0.0f && m_fMouseY != 0.0f) {
        if (m_bySelectItem != VALUE_NONE)
            DrawCell(pGraphics, board.m_pImgItems, ITEM_KINDS, m_bySelectItem, m_fMouseX - 20.0f,
                     m_fMouseY - 18.0f);
        DrawCell(pGraphics, m_pImgCursor, 2, m_bLButtonDown ? 1 : 0, m_fMouseX, m_fMouseY);
    }
}

void CORXGameClientView::DrawNumber(gui::Graphics* pGraphics, std::uint32_t uValue, int x, int y,
                                    ORXHgeImage* pDigits) {
    BYTE byDigits[10];
    int nDigits = 0;
    do {
        byDigits[nDigits++] = static_cast<BYTE>(uValue % 10);
        uValue /= 10;
    } while (uValue != 0 && nDigits < 10);
    const int w = pDigits->getWidth() / 10;
    for (int k = 0; k < nDigits; ++k)
        DrawCell(pGraphics, pDigits, 10, byDigits[nDigits - 1 - k], static_cast<float>(x + k * w),
                 static_cast<float>(y), false);
}

void CORXGameClientView::DrawGameClock(gui::Graphics* pGraphics, WORD wSeconds) {
    if (wSeconds > kClockSeconds)
        wSeconds = 0;
    pGraphics->drawImage(m_pImgTimeBack, kClockX + 30, kClockY + 60, true);

    // The bar shrinks toward its foot, keeping both of its ends: the top
    // half + 1 rows over the bottom half.
    const int nWidth = m_pImgTimeBar->getWidth();
    const int nHeight = m_pImgTimeBar->getHeight();
    const int nFill = wSeconds * nHeight / kClockSeconds;
    const int nHalf = nFill / 2;
    const int nBarX = kClockX + 46;
    const int nFoot = kClockY + 525;
    pGraphics->drawImagePart(m_pImgTimeBar, static_cast<float>(nBarX),
                             static_cast<float>(nFoot - nFill), nWidth, nHalf + 1, 0, 0, true);
    pGraphics->drawImagePart(m_pImgTimeBar, static_cast<float>(nBarX),
                             static_cast<float>(nFoot - nHalf), nWidth, nHalf, 0, nHeight - nHalf,
                             true);

    pGraphics->drawImage(m_pImgTimeLess, kClockX, kClockY - 5, true);
    DrawClockDigits(pGraphics, wSeconds, kClockX + 10, kClockY + 25);
    pGraphics->drawImage(m_pImgTimeBackUp, kClockX + 46, kClockY + 80, true);
}

void CORXGameClientView::DrawClockDigits(gui::Graphics* pGraphics, WORD wSeconds, int x, int y) {
    const BYTE byMinutes = static_cast<BYTE>(wSeconds / 60);
    const BYTE byRest = static_cast<BYTE>(wSeconds % 60);
    const int w = m_pImgTimeNbr->getWidth() / 11;
    const int nCells[4] = {byMinutes, 10, byRest / 10, byRest % 10};
    for (int k = 0; k < 4; ++k)
        DrawCell(pGraphics, m_pImgTimeNbr, 11, nCells[k], static_cast<float>(x + k * w),
                 static_cast<float>(y));
}

void CORXGameClientView::DrawProgressTrack(gui::Graphics* pGraphics) {
    const int w = m_pImgScoreNbr->getWidth() / 11;
    constexpr int kPercentCell = 10;
    // In panel order, so the others' markers lie over the own one.
    for (WORD p = 0; p < GAME_PLAYERS; ++p) {
        const WORD vc = SwitchViewIndex(p);
        if (m_byUserPresent[vc] == 0)
            continue;
        std::int32_t lProgress = m_lProgress[vc];
        if (lProgress < 0)
            lProgress = 0;
        if (lProgress >= PROGRESS_FULL)
            lProgress = PROGRESS_FULL - 1;

        DrawCell(pGraphics, m_pImgTrackNbr, 4, p,
                 static_cast<float>(kTrackX + lProgress * kTrackWidth / PROGRESS_FULL),
                 static_cast<float>(g_TrackCurve[lProgress * kTrackSteps / PROGRESS_FULL]));

        const int nPercent = lProgress * 100 / PROGRESS_FULL;
        const int px = m_ptPanel[p].x;
        const float y = static_cast<float>(m_ptPanel[p].y + 140);
        if (nPercent >= 10) {
            DrawCell(pGraphics, m_pImgScoreNbr, 11, nPercent / 10, static_cast<float>(px - 3), y);
            DrawCell(pGraphics, m_pImgScoreNbr, 11, nPercent % 10, static_cast<float>(px + w - 13),
                     y);
            DrawCell(pGraphics, m_pImgScoreNbr, 11, kPercentCell,
                     static_cast<float>(px + 2 * w - 20), y);
        } else {
            DrawCell(pGraphics, m_pImgScoreNbr, 11, nPercent, static_cast<float>(px + 15), y);
            DrawCell(pGraphics, m_pImgScoreNbr, 11, kPercentCell, static_cast<float>(px + w + 10),
                     y);
        }
    }
}
