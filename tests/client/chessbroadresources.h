#pragma once
// The board display never frees its sheets and animations: they live as long
// as the program. A test that loads them frees them with this.
#include "client/chessbroad.h"
#include "platform/framework/orxhgeanimation.h"
#include "platform/framework/orxhgeimage.h"

namespace clienttest {

inline void FreeBoardResources(CChessBroad& board) {
    delete board.m_pAniSelect;
    delete board.m_pAniBoom;
    for (int k = 0; k < 7; ++k) {
        delete board.m_pAniKindFrame[k];
        delete board.m_pAniKindErase[k];
    }
    delete board.m_pImgTiles;
    delete board.m_pImgSmallTiles;
    delete board.m_pImgItems;
}

}  // namespace clienttest
