/*
 * Draws the end-of-game panel from the results, names and local rank that the setters stored
 * beforehand. Create must run before the panel is shown, because Draw uses the images and fonts
 * without a null test. A row index ties the data together: it selects the ranking entry, the name
 * and the badge frame, while the entry's chair, taken relative to the local chair, selects the
 * player panel. Reset clears the stored round but leaves visibility and the local chair as they
 * are.
 */
#include "client/scoreview.h"

#include <algorithm>
#include <cstring>

#include "gui/src/color.h"
#include "gui/src/graphics.h"
#include "platform/framework/globalunits.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/framework/orxhgefont.h"
#include "platform/framework/orxhgeimage.h"
#include "platform/framework/orxhgewindow.h"
#include "platform/win/debug.h"
#include "platform/win/gbk.h"

namespace {

// Lies outside the ranks a row can have, so while it is set Draw shows neither a banner nor the
// own-row mark.
constexpr WORD kNoRank = 0xFFFF;
const gui::Color kGold(253, 221, 31, 255);
const gui::Color kWhite(255, 255, 255, 255);

}  // namespace

// The row origin is relative to the panel origin, and the name and score cells are relative to a
// row. The player panel points are absolute and do not move with m_ptOrigin.
CScoreView::CScoreView()
    : m_ptOrigin(470, 40),
      m_bVisible(false),
      m_byMeChair(0),
      m_GameEnd{},
      m_wMeRank(kNoRank),
      m_ptRowOrigin(50, 260),
      m_rcName(130, 0, 210, 20),
      m_rcScore(290, 0, 340, 20),
      m_szUserName{},
      m_ptPanel{{15, 171}, {203, 171}, {15, 450}, {203, 450}},
      m_pBtnContinue(nullptr),
      m_pBtnExit(nullptr),
      m_pImgWin(nullptr),
      m_pImgLose(nullptr),
      m_pImgWinLoss(nullptr),
      m_pImgRankBadge(nullptr),
      m_pImgRankNumber(nullptr),
      m_pImgMeMark(nullptr),
      m_pFontRow(nullptr),
      m_pFontBadge(nullptr) {}

void CScoreView::Create() {
    ORXHgeWindow* pParent = CGlobalUnits::GetTopWindow();
    m_pBtnContinue = new ORXHgeButton(pParent, BTN_START, "Kivora/Images/score/bt_jiesuan_jixu.png",
                                      m_ptOrigin.x + 300, m_ptOrigin.y + 390, true);
    m_pBtnExit = new ORXHgeButton(pParent, BTN_CLOSE, "Kivora/Images/score/bt_jiesuan_tuichu.png",
                                  m_ptOrigin.x + 35, m_ptOrigin.y + 390, true);

    m_pImgWin = new ORXHgeImage("Kivora/Images/score/jiesuan_shengchu.png", true);
    m_pImgLose = new ORXHgeImage("Kivora/Images/score/jiesuan_shibai.png", true);
    m_pImgWinLoss = new ORXHgeImage("Kivora/Images/score/win_or_loss.png", true);
    m_pImgRankBadge = new ORXHgeImage("Kivora/Images/score/jiesuan_paiming_ziji.png", true);
    m_pImgRankNumber = new ORXHgeImage("Kivora/Images/score/jiesuan_paiming.png", true);
    m_pImgMeMark = new ORXHgeImage("Kivora/Images/score/ziji_biaozhun.png", true);

    const CString strFace = win::GbkText("宋体");
    m_pFontRow = new ORXHgeFont(strFace, 14, 0, 0, 0);
    m_pFontBadge = new ORXHgeFont(strFace, 16, 0, 0, 0);
    m_pFontBadge->SetColor(kWhite, -1);

    // Must come after both buttons exist, so that they are hidden together with the panel.
    SetVisible(false);
}

void CScoreView::Draw(gui::Graphics* pGraphics) {
    if (!m_bVisible)
        return;

    if (m_wMeRank != kNoRank && m_wMeRank != 0) {
        if (m_wMeRank == 1)
            pGraphics->drawImage(m_pImgWin, m_ptOrigin.x, m_ptOrigin.y, true);
        else
            pGraphics->drawImage(m_pImgLose, m_ptOrigin.x, m_ptOrigin.y + 81, true);
    }

    // The receive check keeps lCount within 0..4; the panel has four rows whatever it holds.
    const int nRows = std::clamp<std::int32_t>(m_GameEnd.lCount, 0, GAME_PLAYERS);
    for (int i = 0; i < nRows; ++i) {
        const tagRankInfo& rank = m_GameEnd.Rank[i];
        // Rows are 27 pixels apart: with the constructor's origins, row 2 starts at (470 + 50, 40
        // + 260 + 54) = (520, 354).
        const CPoint pt(m_ptOrigin.x + m_ptRowOrigin.x, m_ptOrigin.y + m_ptRowOrigin.y + 27 * i);

        // The rank counts from 1 and is promoted to int before the subtraction: rank 3 marks row
        // 2, while 0 gives -1 and kNoRank gives 65534, so neither marks a row.
        if (i == m_wMeRank - 1)
            pGraphics->drawImage(m_pImgMeMark, pt.x + 130, pt.y + 1, true);

        DrawRankNumber(pGraphics, static_cast<WORD>(i + 1), m_pImgRankNumber, pt.x, pt.y);

        const int nHalf = m_pImgWinLoss->getWidth() / 2;
        // The first row takes the left half of the sheet, the others the right half. The colour
        // set here stays on the shared row font for the name and score drawn below.
        if (i == 0) {
            m_pFontRow->SetColor(kGold, -1);
            pGraphics->drawImagePart(m_pImgWinLoss, pt.x + 30, pt.y - 2, nHalf,
                                     m_pImgWinLoss->getHeight(), 0, 0, true);
        } else {
            m_pFontRow->SetColor(kWhite, -1);
            pGraphics->drawImagePart(m_pImgWinLoss, pt.x + 30, pt.y - 2, nHalf,
                                     m_pImgWinLoss->getHeight(), nHalf, 0, true);
        }

        const CPoint& ptPanel = m_ptPanel[GetPanelIndex(rank.byChairID)];
        // The badge sheet stacks four frames, one per row. The source offset multiplies before
        // dividing, so with a height of 202 row 3 starts at 606 / 4 = 151.
        const int nBadgeHeight = m_pImgRankBadge->getHeight() / 4;
        pGraphics->drawImagePart(m_pImgRankBadge, ptPanel.x, ptPanel.y, m_pImgRankBadge->getWidth(),
                                 nBadgeHeight, 0, i * m_pImgRankBadge->getHeight() / 4, true);

        m_strTemp.Format("%d", rank.lGameScore);
        m_pFontBadge->drawString(pGraphics, m_strTemp, ptPanel.x + 130, ptPanel.y + 50, 0);

        // Work on a copy, because OffsetRect shifts the rectangle in place and m_rcName must stay
        // relative for the next row.
        CRect rcCell = m_rcName;
        rcCell.OffsetRect(pt);
        // A name fills its 32 bytes without a terminating zero at most.
        m_strTemp = CString(m_szUserName[i],
                            static_cast<int>(strnlen(m_szUserName[i], sizeof(m_szUserName[i]))));
        DrawCenterText(pGraphics, m_pFontRow, m_strTemp, rcCell);

        rcCell = m_rcScore;
        rcCell.OffsetRect(pt);
        m_strTemp.Format("%d", rank.lGameScore);
        DrawCenterText(pGraphics, m_pFontRow, m_strTemp, rcCell);
    }
}

// Copies the whole record, so the caller's buffer is not needed after the call.
void CScoreView::SetGameEnd(const CMD_S_GAME_END* pGameEnd) {
    std::memcpy(&m_GameEnd, pGameEnd, sizeof(m_GameEnd));
}

// nRow is the row in the ranking, not a chair: Draw pairs name i with Rank[i]. A row out of range
// changes nothing.
void CScoreView::SetUserName(int nRow, const char* pszName) {
    ASSERT(nRow >= 0 && nRow < GAME_PLAYERS);
    if (nRow < 0 || nRow >= GAME_PLAYERS)
        return;
    // The user record's name field is 32 bytes; copy no further than its end.
    std::memset(m_szUserName[nRow], 0, sizeof(m_szUserName[nRow]));
    std::memcpy(m_szUserName[nRow], pszName, strnlen(pszName, sizeof(m_szUserName[nRow])));
}

void CScoreView::SetVisible(bool bVisible) {
    m_bVisible = bVisible;
    // Both buttons are null until Create has run, so the flag can be set earlier.
    if (m_pBtnContinue != nullptr)
        m_pBtnContinue->setVisible(bVisible);
    if (m_pBtnExit != nullptr)
        m_pBtnExit->setVisible(bVisible);
}

// With own chair 2, chair 1 gives -1 % 4 = -1, then (-1 + 4) % 4 = 3.
int CScoreView::GetPanelIndex(WORD wChairID) const {
    // The same as (chair + 4 - own chair) mod 4, but never negative, whatever
    // the own chair holds (it is only set at a game start).
    return ((static_cast<int>(wChairID) - m_byMeChair) % 4 + 4) % 4;
}

// Halves the space left over in each direction. In an 80 wide cell, 30 wide text starts 25 in, and
// 100 wide text starts 10 before the left edge.
void CScoreView::DrawCenterText(gui::Graphics* pGraphics, ORXHgeFont* pFont, CString& strText,
                                CRect& rcCell) {
    const int w = pFont->getWidth(strText);
    const int h = pFont->getHeight();
    pFont->drawString(pGraphics, strText, rcCell.left + (rcCell.Width() - w) / 2,
                      rcCell.top + (rcCell.Height() - h) / 2, 0);
}

void CScoreView::DrawRankNumber(gui::Graphics* pGraphics, WORD wRank, ORXHgeImage* pImage, int x,
                                int y) {
    ASSERT(wRank >= 1 && wRank <= 9);
    // The digits lie side by side, each a quarter of the sheet wide: rank 3 on an 80 wide sheet
    // reads from x = 2 * 80 / 4 = 40.
    const int nWidth = pImage->getWidth() / 4;
    pGraphics->drawImagePart(pImage, x, y, nWidth, pImage->getHeight(),
                             (wRank - 1) * pImage->getWidth() / 4, 0, true);
}

// The zeroed count leaves Draw without rows, and kNoRank leaves it without a banner.
void CScoreView::Reset() {
    m_wMeRank = kNoRank;
    std::memset(&m_GameEnd, 0, sizeof(m_GameEnd));
    std::memset(m_szUserName, 0, sizeof(m_szUserName));
}
