#include <cstdio>

#include "client/chessbroad.h"
#include "platform/framework/globalunits.h"
#include "platform/framework/orxhgeanimation.h"
#include "platform/framework/orxhgeimage.h"
#include "platform/framework/orxhgewindow.h"

void CChessBroad::InitResource() {
    ORXHgeWindow* pTop = CGlobalUnits::GetTopWindow();
    m_pAniSelect =
        new ORXHgeAnimation(pTop, "Kivora/Images/anim/ani_kuang.png", 7, 7, 1, 0, 0, 13.0f, true);
    m_pAniBoom =
        new ORXHgeAnimation(pTop, "Kivora/Images/anim/boom.png", 10, 10, 1, 0, 0, 15.0f, true);
    char szPath[64];
    for (int k = 0; k < 7; ++k) {
        std::snprintf(szPath, sizeof(szPath), "Kivora/Images/anim/dongwukuang_%02d.png", k + 1);
        m_pAniKindFrame[k] = new ORXHgeAnimation(pTop, szPath, 4, 4, 1, 0, 0, 10.0f, true);
    }
    for (int k = 0; k < 7; ++k) {
        std::snprintf(szPath, sizeof(szPath), "Kivora/Images/anim/xiaodongwu_%02d.png", k + 1);
        m_pAniKindErase[k] = new ORXHgeAnimation(pTop, szPath, 7, 7, 1, 0, 0, 15.0f, true);
    }

    m_pImgTiles = new ORXHgeImage("Kivora/Images/paimian.png", true);
    m_pImgSmallTiles = new ORXHgeImage("Kivora/Images/paimian_min.png", true);
    m_pImgItems = new ORXHgeImage("Kivora/Images/daojuveiw.png", true);

    m_nCellWidth = static_cast<UINT>(m_pImgTiles->getWidth() / 7);
    m_nCellHeight = static_cast<UINT>(m_pImgTiles->getHeight());
    m_nSmallCellWidth = static_cast<UINT>(m_pImgSmallTiles->getWidth() / 7);
    m_nSmallCellHeight = static_cast<UINT>(m_pImgSmallTiles->getHeight());
}
