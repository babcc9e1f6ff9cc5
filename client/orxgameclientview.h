#pragma once
// The play view: the game's table window. It keeps who plays, their scores,
// levels and progress, the bag with its buttons, the flying items, the
// freezes and the tips; it steps the start animation, the flights and the
// board display every frame, turns mouse and keys into selections and item
// throws, and owns the board display and the score panel.
//
// It never calls the game dialog: it tells it what happened with
// synchronous window messages to the main window, and the dialog reads and
// writes several members below directly.
#include <cstdint>

#include "client/chessbroad.h"
#include "client/cmd_game.h"
#include "client/scoreview.h"
#include "platform/framework/ianimationsink.h"
#include "platform/framework/ibtndrawsink.h"
#include "platform/framework/orxgameframeview.h"
#include "platform/win/cstring.h"
#include "platform/win/point.h"
#include "platform/win/types.h"
#include "templates/array.h"

class CWnd;
class ORXHgeAnimation;
class ORXHgeButton;
class ORXHgeFont;
class ORXHgeImage;

// The y of a marker on the progress track by step 0..98 (progress x 99 /
// 5000): a wave from 8 down to 2 and up to 27 and back.
extern const BYTE g_TrackCurve[99];

class CORXGameClientView : public CORXGameFrameView, public IAnimationSink, public IBtnDrawSink {
public:
    CORXGameClientView();
    CORXGameClientView(const CORXGameClientView&) = delete;
    CORXGameClientView& operator=(const CORXGameClientView&) = delete;
    ~CORXGameClientView() override;

    // --- Framework hooks ---
    // Paints the whole table; also switches off the boards of empty seats,
    // fetches the own face, places the Start button before a game and
    // counts the message tip's frames.
    void draw(gui::Graphics* pGraphics) override;
    // Per frame: end of the start animation, one pass of the flights, the
    // mouse and key polls, the board display's step, then the base.
    void logic() override;
    void OnCommand(int nCommandID) override;
    // End of a freeze (TIMER_FREEZE + view chair); other ids are ignored.
    void OnTimer(UINT nTimerID) override;
    // Creates every button, image, animation and font of the table, once.
    void InitResource() override;
    void EmptyHook() override;
    int GetMeViewID() override;
    // Opens and closes a deferred positioning; nothing moves.
    void LayoutControls(int nWidth, int nHeight) override;
    void EmptyHookEx(int nArg1, int nArg2, int nArg3) override;
    void OnKeyPressEvent(gui::KeyEvent& keyEvent) override;
    void OnKeyReleaseEvent(gui::KeyEvent& keyEvent) override;
    bool OnKeyDown(int nKey) override;
    // The number keys throw the bag's first item.
    bool OnKeyUp(int nKey) override;
    bool OnLButtonDown(float x, float y) override;
    bool OnLButtonUp(float x, float y) override;
    bool OnRButtonDown(float x, float y) override;
    bool OnRButtonUp(float x, float y) override;
    bool OnMouseMove(float x, float y) override;

    // Mouse listener part: presses and releases on the view itself reach
    // the button handlers; the rest is the base's.
    void mouseExited(gui::MouseEvent& mouseEvent) override;
    void mousePressed(gui::MouseEvent& mouseEvent) override;
    void mouseReleased(gui::MouseEvent& mouseEvent) override;
    void mouseClicked(gui::MouseEvent& mouseEvent) override;
    void mouseMoved(gui::MouseEvent& mouseEvent) override;
    void mouseDragged(gui::MouseEvent& mouseEvent) override;

    // IGameFrameView
    bool IsObjectValid() override;

    // IAnimationSink: reports the board display's erase to the dialog.
    void OnAnimationEvent(ORXHgeAnimation* pAnimation, int nEvent) override;
    void OnAnimationEnd(ORXHgeAnimation* pAnimation) override;

    // IBtnDrawSink of the item buttons: nothing to add.
    void OnSinkBtnDraw(gui::Graphics* pGraphics, ORXHgeButton* pButton) override;

    // --- Operations of the dialog ---
    // Clears the per-game state.
    void ResetView();
    void SetUserPresent(WORD wViewChairID, BYTE byFlag);
    // Stores the score and derives the level 1..20.
    void SetUserScore(BYTE byViewChairID, std::int32_t lScore);
    void SetUserProgress(BYTE byViewChairID, std::int32_t lProgress);
    // Shows message tip nTip for byFrames drawn frames; 0 hides it.
    void ShowMessageTip(BYTE byFrames, int nTip);
    void SetWaitStart(bool bWaitStart) { m_bWaitStart = bWaitStart; }
    bool IsWaitStart() const { return m_bWaitStart; }
    // At most three of an item, and only while slot 9 is free; the buttons
    // are left to SetBagItems.
    void InsertBagItem(BYTE byPosition, BYTE byItem);
    void RemoveBagItem(BYTE bySlot);
    // Copies the bag (it may be m_byBag itself) and lays out its buttons.
    void SetBagItems(const BYTE byBag[BAG_SLOTS]);
    void ClearBagItems();
    // Inserts the list at the front of the bag and hands the bag back.
    void MergeBagItems(BYTE byList[BAG_SLOTS]);
    // The panel index of a view chair, and the view chair of a panel index.
    WORD SwitchViewIndex(WORD wViewChairID) const {
        return static_cast<WORD>((wViewChairID + 2) % 4);
    }

    // --- Parts of the drawing ---
    // The decimal value from (x, y) with a strip of ten digit glyphs.
    void DrawNumber(gui::Graphics* pGraphics, std::uint32_t uValue, int x, int y,
                    ORXHgeImage* pDigits);
    // The game clock: its bar, the digits M:SS and the cover; above 180
    // seconds it shows 0.
    void DrawGameClock(gui::Graphics* pGraphics, WORD wSeconds);
    void DrawClockDigits(gui::Graphics* pGraphics, WORD wSeconds, int x, int y);
    // The marker and percentage of each player of the current game.
    void DrawProgressTrack(gui::Graphics* pGraphics);

    // Throws the item in the hand at the player or board under (x, y).
    void UseItemOnTarget(float x, float y);
    void InitControlsHook();

    // Creates the resources as a window creation would.
    void CreateView(CWnd* pParentWnd);
    // Cubic Bezier through four control points at t, in polynomial form,
    // cut to integers.
    static CPoint BezierPoint(const CPoint ptControl[4], float t);
    // nCount points of the curve at t = i / (nCount - 1).
    static void BezierCurve(const CPoint ptControl[4], CPoint* pPoints, int nCount);
    // Builds the control points of a curved path to a player panel, with
    // random middle points, and drops them.
    void MakeFlyPath(WORD wPanelIndex);

    // --- State (Data model order) ---
    ORXHgeButton* m_btStart;
    ORXHgeButton* m_btItem[ITEM_KINDS][3];  // by item kind and copy
    ORXHgeButton* m_btPageLeft;
    ORXHgeButton* m_btPageRight;
    ORXHgeButton* m_btGexing[3];
    ORXHgeImage* m_pMeFaceImg;
    ORXHgeImage* m_pImgBack;
    ORXHgeImage* m_pImgBackKaishi;
    ORXHgeImage* m_pImgBackChess;
    ORXHgeImage* m_pImgGexingTrue;
    ORXHgeImage* m_pImgTimeBack;
    ORXHgeImage* m_pImgTimeBackUp;
    ORXHgeImage* m_pImgTimeBar;
    ORXHgeImage* m_pImgTimeLess;
    ORXHgeImage* m_pImgTimeNbr;
    ORXHgeImage* m_pImgTrackNbr;
    ORXHgeImage* m_pImgScoreNbr;
    ORXHgeImage* m_pImgDaojishiShuzi;
    bool m_bWaitStart;
    ORXHgeImage* m_pImgReadyMe;
    ORXHgeImage* m_pImgReadyOther;
    ORXHgeImage* m_pImgMengyan;
    ORXHgeImage* m_pImgMinMengyan;
    ORXHgeImage* m_pImgCursor;
    ORXHgeImage* m_pImgDaojutigs;
    BYTE m_byTipItem;
    int m_nTipIndex;
    BYTE m_byTipCounter;  // the message tip is drawn while below VALUE_NONE
    CPoint m_ptItemTip;
    ORXHgeFont* m_pFontPanel;
    ORXHgeFont* m_pFontName;
    ORXHgeFont* m_pFontLevel;
    ORXHgeFont* m_pFontTip;
    CString m_strText;
    BYTE m_bySelectItem;  // item in the hand
    BYTE m_bySelectSlot;  // bag slot it came from
    BYTE m_byBag[BAG_SLOTS];
    ORXHgeAnimation* m_pAniStart;
    bool m_bStartAnim;
    BYTE m_byItemErase;  // 0 bomb, 1 same kind, VALUE_NONE none
    ORXHgeAnimation* m_pAniFlyBlue;
    ORXHgeAnimation* m_pAniFlyRed;
    CArrayTemplate<Flash_Fly, const Flash_Fly&> m_FlyArray;
    BYTE m_byFrozen[GAME_PLAYERS];  // by view chair
    BYTE m_byFreezeFrame;
    float m_fMouseX;
    float m_fMouseY;
    BYTE m_byUserPresent[GAME_PLAYERS];
    CPoint m_ptPanel[GAME_PLAYERS];  // by panel index
    CPoint m_ptMePanel;
    CPoint m_ptBag;
    std::int32_t m_lProgress[GAME_PLAYERS];
    bool m_bLButtonDown;
    int m_nLevel[GAME_PLAYERS];
    std::int32_t m_lScore[GAME_PLAYERS];
    CChessBroad m_ChessBroad;
    CScoreView m_ScoreView;

private:
    void StepFlights();
    void ToButtonHandler(gui::MouseEvent& mouseEvent, bool bDown);
    // The bag slot under the polled mouse; false when it lies outside 0..9.
    bool BagSlotUnderMouse(BYTE& bySlot) const;
    void TakeItemIntoHand(int nCommandID);
    void ThrowItem(BYTE byToView);
    void ThrowFirstItem(int nPanelIndex);
};
