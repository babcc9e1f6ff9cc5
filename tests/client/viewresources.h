#pragma once
// The game never frees the resources of the play view and the score panel
// (they live as long as the program); tests free them with these, while the
// view is still alive.
#include "client/orxgameclientview.h"
#include "client/scoreview.h"
#include "platform/framework/orxhgeanimation.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/framework/orxhgefont.h"
#include "platform/framework/orxhgeimage.h"
#include "tests/client/chessbroadresources.h"

namespace clienttest {

template <typename T>
void FreeResource(T*& p) {
    delete p;
    p = nullptr;
}

inline void FreeScoreResources(CScoreView& score) {
    FreeResource(score.m_pBtnContinue);
    FreeResource(score.m_pBtnExit);
    for (ORXHgeImage** pp : {&score.m_pImgWin, &score.m_pImgLose, &score.m_pImgWinLoss,
                             &score.m_pImgRankBadge, &score.m_pImgRankNumber, &score.m_pImgMeMark})
        FreeResource(*pp);
    FreeResource(score.m_pFontRow);
    FreeResource(score.m_pFontBadge);
}

inline void FreeViewResources(CORXGameClientView& view) {
    FreeResource(view.m_btStart);
    for (auto& copies : view.m_btItem) {
        for (ORXHgeButton*& pButton : copies)
            FreeResource(pButton);
    }
    FreeResource(view.m_btPageLeft);
    FreeResource(view.m_btPageRight);
    for (ORXHgeButton*& pButton : view.m_btGexing)
        FreeResource(pButton);
    for (ORXHgeImage** pp :
         {&view.m_pImgBack, &view.m_pImgBackKaishi, &view.m_pImgBackChess, &view.m_pImgGexingTrue,
          &view.m_pImgTimeBack, &view.m_pImgTimeBackUp, &view.m_pImgTimeBar, &view.m_pImgTimeLess,
          &view.m_pImgTimeNbr, &view.m_pImgTrackNbr, &view.m_pImgScoreNbr,
          &view.m_pImgDaojishiShuzi, &view.m_pImgReadyMe, &view.m_pImgReadyOther,
          &view.m_pImgMengyan, &view.m_pImgMinMengyan, &view.m_pImgCursor, &view.m_pImgDaojutigs})
        FreeResource(*pp);
    FreeResource(view.m_pAniStart);
    FreeResource(view.m_pAniFlyBlue);
    FreeResource(view.m_pAniFlyRed);
    for (ORXHgeFont** pp :
         {&view.m_pFontPanel, &view.m_pFontName, &view.m_pFontLevel, &view.m_pFontTip})
        FreeResource(*pp);
    FreeBoardResources(view.m_ChessBroad);
    FreeScoreResources(view.m_ScoreView);
}

}  // namespace clienttest
