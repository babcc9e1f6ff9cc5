#pragma once
// The board display: what the four boards show, the swap, erase and fall
// steps, and the hit test of the big local board. Tells the main window (the
// game dialog) by synchronous window messages.
#include "platform/framework/orxhgeanimation.h"
#include "platform/win/afxwin.h"

class ORXHgeImage;
namespace gui {
class Graphics;
}

class CChessBroad {
public:
    CChessBroad();
    virtual ~CChessBroad();

    // Loads the sheets and makes the sixteen board animations; once.
    void InitResource();
    // Every present board: the big local one and the small copies.
    virtual void Draw(gui::Graphics* pGraphics);
    void DrawPlayerBoard(gui::Graphics* pGraphics, BYTE viewChair);
    // which: a view chair for its small board, view chair + 10 for the big one.
    void DrawFallTiles(gui::Graphics* pGraphics, BYTE which);

    // One frame of the fall and swap effects.
    void UpdateAnimation();
    // Big-board cell under a pixel; outputs written only on success.
    bool PointToCell(float x, float y, BYTE& column, BYTE& row) const;
    // Sends WM_CHESS_CLICK for a non-empty local cell while input is enabled.
    void OnBoardClick(float x, float y);
    // Drop distances from the erase mask; starts that board's fall.
    void StartFall(BYTE viewChair, const BYTE mask[64]);
    // Starts the erase effect of the local board.
    void StartErase(const BYTE mask[64]);
    void SetFirstSelect(BYTE column, BYTE row);
    void SetSecondSelect(BYTE column, BYTE row);
    // Exchanges two cells of the local board and of its item layer.
    void SwapCell(int column1, int row1, int column2, int row2);
    void ResetBoard();
    void Reset();
    void SetOperateEnable(bool enable) { m_bOperateEnable = enable; }
    bool IsOperateEnable() const { return m_bOperateEnable; }
    void SetBoard(BYTE viewChair, const BYTE kinds[64]);
    void SetItems(const BYTE items[64]);
    void SetBoardPresent(WORD viewChair, BYTE flag);
    BYTE IsBoardPresent(WORD viewChair) const;
    BYTE GetMeViewID() const;
    // Panel index of a view chair; 0 is the local player.
    int SwitchViewIndex(WORD viewChair) const { return (viewChair + 2) % 4; }
    // Moves the item layer down with the local fall; cells arriving from above
    // the board get a random item one time in 30.
    void FallItems();
    // Takes up to three items under the mask off the item layer, in row order.
    void TakeErasedItems(BYTE out[10], const BYTE mask[64]);

    BYTE m_byChess[4][64];
    BYTE m_byItems[64];
    BYTE m_bySwapStep;
    BYTE m_byFallStep[4];
    BYTE m_byFallRows[4];
    BYTE m_byFallDist[4][64];
    BYTE m_byEraseStep;
    BYTE m_byEraseMask[64];
    BYTE m_byEraseKind;
    bool m_bEraseReported;
    CPoint m_ptBigOrigin;
    CPoint m_ptSmallOrigin[4];
    ORXHgeAnimation* m_pAniSelect;
    ORXHgeAnimation* m_pAniBoom;
    ORXHgeAnimation* m_pAniKindFrame[7];
    ORXHgeAnimation* m_pAniKindErase[7];
    ORXHgeImage* m_pImgItems;
    BYTE m_byBoardPresent[4];
    bool m_bOperateEnable;
    CPoint m_ptFirstSelect, m_ptSecondSelect;
    UINT m_nCellWidth, m_nCellHeight;
    UINT m_nSmallCellWidth, m_nSmallCellHeight;
    ORXHgeImage *m_pImgTiles, *m_pImgSmallTiles;

private:
    void ShowSelect(CPoint& select, BYTE column, BYTE row);
    // Top-left pixel of a big-board column or row.
    int BigX(int column) const;
    int BigY(int row) const;
    void DrawTile(gui::Graphics* pGraphics, ORXHgeImage* pSheet, float x, float y, UINT nWidth,
                  UINT nHeight, BYTE byKind);
    // The icon of an item on a big-board tile drawn at (x, y); none for no item.
    void DrawItemIcon(gui::Graphics* pGraphics, float x, float y, BYTE byItem);
    void DrawSwapTile(gui::Graphics* pGraphics, const CPoint& from, const CPoint& to, int nSide);
};
