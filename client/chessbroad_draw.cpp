#include "client/chessbroad.h"
#include "client/cmd_game.h"
#include "gui/src/graphics.h"
#include "platform/framework/orxhgeanimation.h"
#include "platform/framework/orxhgeimage.h"

namespace {

// Animations sit on a cell with these offsets, so that their larger frames
// centre on it.
constexpr int kBoomOffset = -15;
constexpr int kEraseOffset = -5;
constexpr int kKindFrameOffset = -5;
constexpr int kSelectOffset = -11;
// An item icon sits in its cell's lower right corner.
constexpr int kItemOffset = 27;

void DrawAnimationAt(gui::Graphics* pGraphics, ORXHgeAnimation* pAni, int x, int y) {
    pAni->setPosition(x, y);
    pAni->draw(pGraphics);
}

// A mark is a cell of the board, or none; only a cell indexes the board.
bool IsCell(const CPoint& pt) {
    return pt.x >= 0 && pt.x < 8 && pt.y >= 0 && pt.y < 8;
}

int CellIndex(const CPoint& pt) {
    return pt.y * 8 + pt.x;
}

}  // namespace

void CChessBroad::Draw(gui::Graphics* pGraphics) {
    for (BYTE v = 0; v < 4; ++v) {
        if (m_byBoardPresent[v] != 0)
            DrawPlayerBoard(pGraphics, v);
    }
}

void CChessBroad::DrawTile(gui::Graphics* pGraphics, ORXHgeImage* pSheet, float x, float y,
                           UINT nWidth, UINT nHeight, BYTE byKind) {
    pGraphics->drawImagePart(pSheet, x, y, static_cast<int>(nWidth), static_cast<int>(nHeight),
                             static_cast<int>((byKind % 7) * nWidth), 0, true);
}

void CChessBroad::DrawItemIcon(gui::Graphics* pGraphics, float x, float y, BYTE byItem) {
    if (byItem >= ITEM_KINDS)
        return;
    const int nWidth = m_pImgItems->getWidth() / ITEM_KINDS;
    pGraphics->drawImagePart(m_pImgItems, x + kItemOffset, y + kItemOffset, nWidth,
                             m_pImgItems->getHeight(), byItem * nWidth, 0, true);
}

void CChessBroad::DrawPlayerBoard(gui::Graphics* pGraphics, BYTE viewChair) {
    const BYTE* chess = m_byChess[viewChair];
    const bool bFalling = m_byFallStep[viewChair] != VALUE_NONE;
    // Drawn as a swap only while both marks are cells: a step with a mark
    // cleared meanwhile shows the board at rest.
    const bool bSwapping =
        m_bySwapStep != VALUE_NONE && IsCell(m_ptFirstSelect) && IsCell(m_ptSecondSelect);
    const int p = SwitchViewIndex(viewChair);

    if (p == 0) {
        // The big board's resting cells.
        for (int r = 0; r < 8; ++r) {
            for (int c = 7; c >= 0; --c) {
                const int i = r * 8 + c;
                const BYTE byKind = chess[i];
                if (byKind == VALUE_NONE)
                    continue;
                const CPoint cell(c, r);
                if (bSwapping && (cell == m_ptFirstSelect || cell == m_ptSecondSelect))
                    continue;
                const int x = BigX(c);
                const int y = BigY(r);
                if (m_byEraseStep != VALUE_NONE && m_byEraseMask[i] != 0) {
                    if (m_pAniBoom->IsPlaying()) {
                        DrawAnimationAt(pGraphics, m_pAniBoom, x + kBoomOffset, y + kBoomOffset);
                    } else {
                        ORXHgeAnimation* pErase = m_pAniKindErase[byKind % 7];
                        if (!pErase->IsPlaying())
                            pErase->Play();
                        DrawAnimationAt(pGraphics, pErase, x + kEraseOffset, y + kEraseOffset);
                    }
                    continue;
                }
                if (bFalling && m_byFallDist[viewChair][i] != VALUE_NONE)
                    continue;
                DrawTile(pGraphics, m_pImgTiles, static_cast<float>(x), static_cast<float>(y),
                         m_nCellWidth, m_nCellHeight, byKind);
                DrawItemIcon(pGraphics, static_cast<float>(x), static_cast<float>(y), m_byItems[i]);
            }
        }

        // The two swapped tiles on their way.
        if (bSwapping) {
            DrawSwapTile(pGraphics, m_ptFirstSelect, m_ptSecondSelect, 1);
            DrawSwapTile(pGraphics, m_ptSecondSelect, m_ptFirstSelect, -1);
        }

        // Falling tiles of the big board.
        DrawFallTiles(pGraphics, static_cast<BYTE>(viewChair + 10));

        // Hint pair or selection frame.
        if (m_pAniSelect != nullptr && m_pAniSelect->IsPlaying()) {
            const CPoint first = m_ptFirstSelect;
            const CPoint second = m_ptSecondSelect;
            if (IsCell(first) && IsCell(second)) {
                ORXHgeAnimation* pFirst = m_pAniKindFrame[chess[CellIndex(first)] % 7];
                ORXHgeAnimation* pSecond = m_pAniKindFrame[chess[CellIndex(second)] % 7];
                DrawAnimationAt(pGraphics, pFirst, BigX(first.x) + kKindFrameOffset,
                                BigY(first.y) + kKindFrameOffset);
                DrawAnimationAt(pGraphics, pSecond, BigX(second.x) + kKindFrameOffset,
                                BigY(second.y) + kKindFrameOffset);
                // The hint is over: drop both marks without touching any animation.
                if (!pFirst->IsPlaying()) {
                    m_ptFirstSelect = CPoint(VALUE_NONE, VALUE_NONE);
                    m_ptSecondSelect = CPoint(VALUE_NONE, VALUE_NONE);
                }
            } else if (IsCell(first)) {
                DrawAnimationAt(pGraphics, m_pAniSelect, BigX(first.x) + kSelectOffset,
                                BigY(first.y) + kSelectOffset);
            }
        }
    }

    // The small board in its panel: tiles only.
    const CPoint& origin = m_ptSmallOrigin[p];
    for (int r = 0; r < 8; ++r) {
        for (int c = 7; c >= 0; --c) {
            const int i = r * 8 + c;
            if (chess[i] == VALUE_NONE)
                continue;
            if (bFalling && m_byFallDist[viewChair][i] != VALUE_NONE)
                continue;
            DrawTile(pGraphics, m_pImgSmallTiles,
                     static_cast<float>(origin.x + c * static_cast<int>(m_nSmallCellWidth)),
                     static_cast<float>(origin.y + r * static_cast<int>(m_nSmallCellHeight)),
                     m_nSmallCellWidth, m_nSmallCellHeight, chess[i]);
        }
    }

    // Falling tiles of the small board.
    DrawFallTiles(pGraphics, viewChair);
}

int CChessBroad::BigX(int column) const {
    return m_ptBigOrigin.x + column * static_cast<int>(m_nCellWidth);
}

int CChessBroad::BigY(int row) const {
    return m_ptBigOrigin.y + row * static_cast<int>(m_nCellHeight);
}

// The tile now lying at `to` travels from `from` toward it, bulging sideways
// by up to a quarter cell: nSide 1 for the tile now at the second selection,
// -1 for the other one, so that the two pass each other.
void CChessBroad::DrawSwapTile(gui::Graphics* pGraphics, const CPoint& from, const CPoint& to,
                               int nSide) {
    const CPoint& first = m_ptFirstSelect;
    const CPoint& second = m_ptSecondSelect;
    const float t = static_cast<float>(m_bySwapStep % 12) / 12.0f;
    const float b = t > 0.5f ? 1.0f - t : t;
    float x = static_cast<float>(BigX(from.x)) +
              static_cast<float>(to.x - from.x) * static_cast<float>(m_nCellWidth) * t;
    float y = static_cast<float>(BigY(from.y)) +
              static_cast<float>(to.y - from.y) * static_cast<float>(m_nCellHeight) * t;
    if (first.x == second.x) {
        const int nQuarter = static_cast<int>(m_nCellWidth / 4);
        x += static_cast<float>((second.y > first.y ? nQuarter : -nQuarter) * nSide) * b;
    }
    if (first.y == second.y) {
        const int nQuarter = static_cast<int>(m_nCellHeight / 4);
        y += static_cast<float>((second.x > first.x ? nQuarter : -nQuarter) * nSide) * b;
    }

    // Whole pixels, cut toward zero.
    const float fx = static_cast<float>(static_cast<int>(x));
    const float fy = static_cast<float>(static_cast<int>(y));
    const int i = CellIndex(to);
    DrawTile(pGraphics, m_pImgTiles, fx, fy, m_nCellWidth, m_nCellHeight,
             m_byChess[MY_VIEW_CHAIR][i]);
    DrawItemIcon(pGraphics, fx, fy, m_byItems[i]);
}

void CChessBroad::DrawFallTiles(gui::Graphics* pGraphics, BYTE which) {
    const bool bBig = which >= 10;
    const BYTE v = bBig ? static_cast<BYTE>(which - 10) : which;
    const BYTE step = m_byFallStep[v];
    if (step == VALUE_NONE)
        return;

    const CPoint& origin = bBig ? m_ptBigOrigin : m_ptSmallOrigin[SwitchViewIndex(v)];
    const UINT nWidth = bBig ? m_nCellWidth : m_nSmallCellWidth;
    const UINT nHeight = bBig ? m_nCellHeight : m_nSmallCellHeight;
    ORXHgeImage* pSheet = bBig ? m_pImgTiles : m_pImgSmallTiles;
    const float fTop = static_cast<float>(origin.y);

    for (int r = 7; r >= 0; --r) {
        for (int c = 0; c < 8; ++c) {
            const int i = r * 8 + c;
            const BYTE d = m_byFallDist[v][i];
            if (d == VALUE_NONE)
                continue;
            const BYTE byKind = m_byChess[v][i];
            // Twelve steps per row; a byte, as the step is.
            const BYTE D = static_cast<BYTE>(12 * d);
            const int rest = static_cast<int>(D) - static_cast<int>(step);
            if (rest > 12 * (r + 1))
                continue;  // still wholly above the board

            const float x = static_cast<float>(origin.x + c * static_cast<int>(nWidth));
            float y = static_cast<float>(origin.y + r * static_cast<int>(nHeight));
            if (step < D)
                y -= static_cast<float>(rest * static_cast<int>(nHeight)) / 12.0f;

            if (y < fTop) {
                // Entering through the top edge: only the part below it.
                const float fHidden = fTop - y;
                pGraphics->drawImagePart(pSheet, x, fTop, static_cast<int>(nWidth),
                                         static_cast<int>(static_cast<float>(nHeight) - fHidden),
                                         static_cast<int>((byKind % 7) * nWidth),
                                         static_cast<int>(fHidden), true);
                continue;
            }
            DrawTile(pGraphics, pSheet, x, y, nWidth, nHeight, byKind);
            if (bBig)
                DrawItemIcon(pGraphics, x, y, m_byItems[i]);
        }
    }
}
