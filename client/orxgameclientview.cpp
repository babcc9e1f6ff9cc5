#include "client/orxgameclientview.h"

#include <cstring>

#include "client/windowmessages.h"
#include "platform/framework/globalunits.h"
#include "platform/framework/orxhgeanimation.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/hge/hge.h"
#include "platform/win/debug.h"
#include "platform/win/winapi.h"

namespace {

// Upper score bounds of levels 1 to 19; any higher score is level 20.
constexpr std::int32_t kLevelBounds[19] = {50,    100,    200,    300,    500,    900,   1600,
                                           2200,  4500,   6000,   9000,   15000,  30000, 60000,
                                           90000, 180000, 300000, 450000, 6000000};

constexpr int kItemCopies = 3;

}  // namespace

CORXGameClientView::CORXGameClientView()
    : m_btStart(nullptr),
      m_btItem{},
      m_btPageLeft(nullptr),
      m_btPageRight(nullptr),
      m_btGexing{},
      m_pMeFaceImg(nullptr),
      m_pImgBack(nullptr),
      m_pImgBackKaishi(nullptr),
      m_pImgBackChess(nullptr),
      m_pImgGexingTrue(nullptr),
      m_pImgTimeBack(nullptr),
      m_pImgTimeBackUp(nullptr),
      m_pImgTimeBar(nullptr),
      m_pImgTimeLess(nullptr),
      m_pImgTimeNbr(nullptr),
      m_pImgTrackNbr(nullptr),
      m_pImgScoreNbr(nullptr),
      m_pImgDaojishiShuzi(nullptr),
      // A table is in its ready stage until a scene or a game start says
      // otherwise.
      m_bWaitStart(true),
      m_pImgReadyMe(nullptr),
      m_pImgReadyOther(nullptr),
      m_pImgMengyan(nullptr),
      m_pImgMinMengyan(nullptr),
      m_pImgCursor(nullptr),
      m_pImgDaojutigs(nullptr),
      m_byTipItem(VALUE_NONE),
      m_nTipIndex(0),
      m_byTipCounter(VALUE_NONE),
      m_ptItemTip(500, 672),
      m_pFontPanel(nullptr),
      m_pFontName(nullptr),
      m_pFontLevel(nullptr),
      m_pFontTip(nullptr),
      m_bySelectItem(VALUE_NONE),
      m_bySelectSlot(VALUE_NONE),
      m_pAniStart(nullptr),
      m_bStartAnim(false),
      m_byItemErase(VALUE_NONE),
      m_pAniFlyBlue(nullptr),
      m_pAniFlyRed(nullptr),
      m_byFrozen{},
      m_byFreezeFrame(0),
      m_fMouseX(0.0f),
      m_fMouseY(0.0f),
      m_byUserPresent{},
      m_ptPanel{{25, 26}, {213, 26}, {25, 305}, {213, 305}},
      m_ptMePanel(5, 570),
      m_ptBag(480, 570),
      m_lProgress{},
      m_bLButtonDown(false),
      m_nLevel{1, 1, 1, 1},
      m_lScore{} {
    std::memset(m_byBag, VALUE_NONE, sizeof(m_byBag));
    for (WORD c = 0; c < GAME_PLAYERS; ++c)
        SetUserPresent(c, 0);
    if (!m_FlyArray.IsEmpty())
        m_FlyArray.RemoveAll();
}

// The resources live as long as the program; the framework owns them.
CORXGameClientView::~CORXGameClientView() {}

void CORXGameClientView::ResetView() {
    for (WORD c = 0; c < GAME_PLAYERS; ++c) {
        SetUserPresent(c, 0);
        m_byFrozen[c] = 0;
    }
    if (!m_FlyArray.IsEmpty())
        m_FlyArray.RemoveAll();
    m_bySelectItem = VALUE_NONE;
    // A slot left over from the last game would be taken out of every bag
    // the dialog shows after an own erase.
    m_bySelectSlot = VALUE_NONE;
    m_byItemErase = VALUE_NONE;
    m_byTipItem = VALUE_NONE;
    std::memset(m_byBag, VALUE_NONE, sizeof(m_byBag));
    std::memset(m_lProgress, 0, sizeof(m_lProgress));
    ClearBagItems();
    m_bLButtonDown = false;
    m_ChessBroad.ResetBoard();
    m_byTipCounter = VALUE_NONE;
}

void CORXGameClientView::SetUserPresent(WORD wViewChairID, BYTE byFlag) {
    if (wViewChairID >= GAME_PLAYERS)
        return;
    m_byUserPresent[wViewChairID] = byFlag;
    m_ChessBroad.SetBoardPresent(wViewChairID, byFlag);
}

void CORXGameClientView::SetUserScore(BYTE byViewChairID, std::int32_t lScore) {
    if (byViewChairID >= GAME_PLAYERS)
        return;
    m_lScore[byViewChairID] = lScore;
    int nLevel = 20;
    for (int i = 0; i < 19; ++i) {
        if (lScore < kLevelBounds[i]) {
            nLevel = i + 1;
            break;
        }
    }
    m_nLevel[byViewChairID] = nLevel;
}

void CORXGameClientView::SetUserProgress(BYTE byViewChairID, std::int32_t lProgress) {
    if (byViewChairID < GAME_PLAYERS)
        m_lProgress[byViewChairID] = lProgress;
}

void CORXGameClientView::ShowMessageTip(BYTE byFrames, int nTip) {
    m_byTipCounter = static_cast<BYTE>(VALUE_NONE - byFrames);
    m_nTipIndex = nTip;
}

int CORXGameClientView::GetMeViewID() {
    return MY_VIEW_CHAIR;
}

// --- Bag ---

void CORXGameClientView::InsertBagItem(BYTE byPosition, BYTE byItem) {
    if (byPosition >= BAG_SLOTS)
        return;
    if (m_byBag[BAG_SLOTS - 1] != VALUE_NONE)
        return;
    int nSame = 0;
    for (BYTE bySlotItem : m_byBag) {
        if (bySlotItem == byItem)
            ++nSame;
    }
    if (nSame >= kItemCopies)
        return;
    std::memmove(&m_byBag[byPosition + 1], &m_byBag[byPosition], BAG_SLOTS - 1 - byPosition);
    m_byBag[byPosition] = byItem;
}

void CORXGameClientView::RemoveBagItem(BYTE bySlot) {
    if (bySlot < BAG_SLOTS - 1)
        std::memmove(&m_byBag[bySlot], &m_byBag[bySlot + 1], BAG_SLOTS - 1 - bySlot);
    m_byBag[BAG_SLOTS - 1] = VALUE_NONE;
}

void CORXGameClientView::SetBagItems(const BYTE byBag[BAG_SLOTS]) {
    std::memmove(m_byBag, byBag, sizeof(m_byBag));
    for (auto& copies : m_btItem) {
        for (ORXHgeButton* pButton : copies)
            pButton->setVisible(false);
    }
    int a = 0;
    while (a < BAG_SLOTS) {
        const BYTE byItem = m_byBag[a];
        if (byItem == VALUE_NONE)
            break;
        ASSERT(byItem < ITEM_KINDS);
        if (byItem >= ITEM_KINDS) {
            // No button shows such an item; the bag ends before it, so that
            // nothing takes or throws it later.
            std::memset(&m_byBag[a], VALUE_NONE, BAG_SLOTS - a);
            break;
        }
        int n = 1;
        for (int b = 0; b < a; ++b) {
            if (m_byBag[b] == byItem)
                ++n;
        }
        if (n > kItemCopies) {
            RemoveBagItem(static_cast<BYTE>(a));
            continue;
        }
        ORXHgeButton* pButton = m_btItem[byItem][n - 1];
        pButton->setPosition(m_ptBag.x + 27 + 45 * (a % 5), m_ptBag.y + 13 + 43 * (a / 5));
        pButton->setVisible(true);
        ++a;
    }
}

void CORXGameClientView::ClearBagItems() {
    for (auto& copies : m_btItem) {
        for (ORXHgeButton* pButton : copies)
            pButton->setVisible(false);
    }
    BYTE btmp[BAG_SLOTS];
    std::memset(btmp, VALUE_NONE, sizeof(btmp));
    SetBagItems(btmp);
}

void CORXGameClientView::MergeBagItems(BYTE byList[BAG_SLOTS]) {
    for (int i = 0; i < BAG_SLOTS && byList[i] != VALUE_NONE; ++i)
        InsertBagItem(0, byList[i]);
    std::memcpy(byList, m_byBag, sizeof(m_byBag));
}

// --- Per frame ---

void CORXGameClientView::logic() {
    if (m_bStartAnim && !m_pAniStart->IsPlaying()) {
        m_bStartAnim = false;
        SendToMainWnd(WM_START_ANIM_END, 0, 0);
    }

    StepFlights();

    if (!hgeCreate(HGE_VERSION)->Input_IsMouseOver()) {
        m_fMouseX = 0.0f;
        m_fMouseY = 0.0f;
    } else {
        const float fOldX = m_fMouseX;
        const float fOldY = m_fMouseY;
        hgeCreate(HGE_VERSION)->Input_GetMousePos(&m_fMouseX, &m_fMouseY);
        // Written so that NaN counts as a change.
        const bool bSame = m_fMouseX == fOldX && m_fMouseY == fOldY;
        if (!bSame && m_byFrozen[MY_VIEW_CHAIR] == 0)
            OnMouseMove(m_fMouseX, m_fMouseY);
    }

    const int nKey = hgeCreate(HGE_VERSION)->Input_GetKey();
    if (nKey >= 32) {
        OnKeyDown(nKey);
        OnKeyUp(nKey);
    }

    m_ChessBroad.UpdateAnimation();
    CORXGameFrameView::logic();
}

void CORXGameClientView::StepFlights() {
    // One flag per possible thrower byte, so that no record indexes past it.
    bool bUsed[256] = {};
    // The dialog removes records inside the sends: the count is read afresh.
    for (int i = 0; i < m_FlyArray.GetCount(); ++i) {
        Flash_Fly& fly = m_FlyArray[i];
        if (fly.byFrame == 0) {
            SendToMainWnd(WM_FLY_FINISH, static_cast<WPARAM>(i), 0);
            continue;
        }
        if (bUsed[fly.byFromView])
            continue;
        bUsed[fly.byFromView] = true;
        if (fly.byFrame < FLY_LAST_FRAME) {
            ++fly.byFrame;
            if (fly.byFrame == 2 && fly.byFromView == MY_VIEW_CHAIR)
                CGlobalUnits::PlayHgeSound("Kivora/Sounds/daoju.mp3", false, 100, false);
            continue;
        }
        if (fly.byToView != MY_VIEW_CHAIR) {
            SendToMainWnd(WM_FLY_FINISH, static_cast<WPARAM>(i), 0);
        } else if (m_ChessBroad.IsOperateEnable()) {
            m_ChessBroad.SetOperateEnable(false);
            SendToMainWnd(WM_FLY_FINISH, static_cast<WPARAM>(i), 0);
        }
    }
}

// --- Freeze timers ---

void CORXGameClientView::OnTimer(UINT nTimerID) {
    if (nTimerID < TIMER_FREEZE || nTimerID >= TIMER_FREEZE + GAME_PLAYERS)
        return;
    const UINT nViewChair = nTimerID - TIMER_FREEZE;
    // A timer left from the last game finds its freeze already reset and
    // has nothing to report in the middle of the next one.
    const bool bWasFrozen = m_byFrozen[nViewChair] != 0;
    m_byFrozen[nViewChair] = 0;
    KillTimer(nTimerID);
    // Whether input comes back depends on what else the dialog awaits.
    if (nViewChair == MY_VIEW_CHAIR && bWasFrozen)
        SendToMainWnd(WM_FREEZE_END, 0, 0);
}

// --- Animation sink ---

void CORXGameClientView::OnAnimationEvent(ORXHgeAnimation* pAnimation, int) {
    CChessBroad& board = m_ChessBroad;
    const BYTE byKind = board.m_byEraseKind;
    if (byKind >= ANIMAL_KINDS || board.m_bEraseReported || pAnimation == nullptr ||
        pAnimation != board.m_pAniKindErase[byKind])
        return;
    board.m_bEraseReported = true;
    LPARAM lMask = 0;
    for (int k = 0; k < ANIMAL_KINDS; ++k) {
        if (board.m_pAniKindErase[k] != nullptr && board.m_pAniKindErase[k]->IsPlaying())
            lMask |= LPARAM{1} << k;
    }
    SendToMainWnd(WM_ERASE_END, 0, lMask);
}

void CORXGameClientView::OnAnimationEnd(ORXHgeAnimation* pAnimation) {
    CChessBroad& board = m_ChessBroad;
    if (pAnimation == nullptr)
        return;
    const BYTE byKind = board.m_byEraseKind;
    const bool bWatchedErase = byKind < ANIMAL_KINDS && pAnimation == board.m_pAniKindErase[byKind];
    if (pAnimation != board.m_pAniBoom && !bWatchedErase)
        return;
    m_byItemErase = VALUE_NONE;
    board.m_byEraseKind = VALUE_NONE;
    board.m_byEraseStep = VALUE_NONE;
    std::memset(board.m_byEraseMask, 0, sizeof(board.m_byEraseMask));
    SendToMainWnd(WM_ERASE_END, 0, 0);
}

bool CORXGameClientView::IsObjectValid() {
    return AfxIsValidAddress(this, sizeof(*this), TRUE) != FALSE;
}
