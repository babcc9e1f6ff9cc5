#pragma once
// The end-of-game score panel: win or lose banner, one row per ranked player
// and a rank badge with the points on each ranked player's panel.
#include "client/cmd_game.h"
#include "platform/win/cstring.h"
#include "platform/win/point.h"
#include "platform/win/rect.h"
#include "platform/win/types.h"

namespace gui {
class Graphics;
}
class ORXHgeButton;
class ORXHgeFont;
class ORXHgeImage;

class CScoreView {
public:
    CScoreView();
    ~CScoreView() = default;
    CScoreView(const CScoreView&) = delete;
    CScoreView& operator=(const CScoreView&) = delete;

    // Creates the buttons on the framework's top window, the images and the
    // fonts, then hides the panel.
    void Create();
    virtual void Draw(gui::Graphics* pGraphics);

    void SetGameEnd(const CMD_S_GAME_END* pGameEnd);
    void SetUserName(int nRow, const char* pszName);
    void SetMeRank(WORD wRank) { m_wMeRank = wRank; }
    void SetVisible(bool bVisible);
    // Panel of a chair, 0 for the local player.
    int GetPanelIndex(WORD wChairID) const;
    void DrawCenterText(gui::Graphics* pGraphics, ORXHgeFont* pFont, CString& strText,
                        CRect& rcCell);
    void DrawRankNumber(gui::Graphics* pGraphics, WORD wRank, ORXHgeImage* pImage, int x, int y);
    void Reset();

    CPoint m_ptOrigin;
    bool m_bVisible;
    BYTE m_byMeChair;
    CMD_S_GAME_END m_GameEnd;
    WORD m_wMeRank;
    CPoint m_ptRowOrigin;
    CRect m_rcName;
    CRect m_rcScore;
    CString m_strTemp;
    char m_szUserName[GAME_PLAYERS][32];
    CPoint m_ptPanel[GAME_PLAYERS];
    ORXHgeButton* m_pBtnContinue;
    ORXHgeButton* m_pBtnExit;
    ORXHgeImage* m_pImgWin;
    ORXHgeImage* m_pImgLose;
    ORXHgeImage* m_pImgWinLoss;
    ORXHgeImage* m_pImgRankBadge;
    ORXHgeImage* m_pImgRankNumber;
    ORXHgeImage* m_pImgMeMark;
    ORXHgeFont* m_pFontRow;
    ORXHgeFont* m_pFontBadge;
};
