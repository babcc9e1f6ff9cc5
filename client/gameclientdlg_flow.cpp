// The play flow: the window messages of the play view and the board
// display, and the update tick.
//
// The local board goes round: a swap (shown at once, sent only when it makes
// a line), the wait for the server's erase result, the erase, the fall, and
// either a cascade (back to the wait), input on again, or a request for a new
// board. The server's board always wins.
#include <cstring>
#include <string>

#include "client/gameclientdlg.h"
#include "client/gameconst.h"
#include "platform/framework/orxhgeanimation.h"

namespace {

// The 100 ms ticks left before the slow-network tip comes up.
int g_nSlowNetTicks = 0;

constexpr BYTE kTipSlowNet = 3;
constexpr BYTE kTipMismatch = 0;
constexpr BYTE kSlowNetWaitTicks = 25;
constexpr BYTE kSlowNetTipFrames = 50;
constexpr BYTE kMismatchTipFrames = 80;
// The tick's own mark in the view's tip counter: a wait has begun, nothing
// is drawn.
constexpr BYTE kTipWaitMark = 254;
// The slow-network tip is shown again from its last nine frames on.
constexpr BYTE kTipRenewAbove = 243;
constexpr BYTE kSwapHalfStep = 12;
constexpr UINT kGameSeconds = 180;

const CPoint kNoCell(VALUE_NONE, VALUE_NONE);

bool OnBoard(int x, int y) {
    return x >= 0 && x < BOARD_COLS && y >= 0 && y < BOARD_ROWS;
}

bool MarksAnyCell(const BYTE byMask[BOARD_CELLS]) {
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (byMask[i] != 0)
            return true;
    }
    return false;
}

}  // namespace

LRESULT CGameClientDlg::OnStartGame(WPARAM, LPARAM) {
    m_GameClientView.m_ScoreView.SetVisible(false);
    KillGameTimer(TIMER_READY);
    SendUserReady(nullptr, 0);
    ResetGameData();
    return 0;
}

LRESULT CGameClientDlg::OnChessClick(WPARAM wParam, LPARAM lParam) {
    const int c = static_cast<int>(wParam & 0xFF);
    const int r = static_cast<int>(lParam & 0xFF);
    // Cells index the 64-byte boards.
    if (!OnBoard(c, r))
        return 0;
    CChessBroad& board = m_GameClientView.m_ChessBroad;
    const CPoint ptCell(c, r);

    // A shown hint pair gives way to a fresh first selection.
    if (m_bHintShown) {
        m_bHintShown = false;
        m_ptFirstSelect = kNoCell;
        board.SetFirstSelect(VALUE_NONE, VALUE_NONE);
        board.SetSecondSelect(VALUE_NONE, VALUE_NONE);
    }
    if (m_ptFirstSelect == kNoCell) {
        m_ptFirstSelect = ptCell;
        board.SetFirstSelect(static_cast<BYTE>(c), static_cast<BYTE>(r));
        PlayGameSound("Kivora//Sounds//select.wav");
        return 0;
    }
    if (ptCell == m_ptFirstSelect)
        return 0;
    PlayGameSound("Kivora//Sounds//select.wav");
    const CPoint ptFirst = m_ptFirstSelect;
    if (!OnBoard(ptFirst.x, ptFirst.y) || !m_MatchRules.IsAdjacent(ptFirst.x, ptFirst.y, c, r)) {
        m_ptFirstSelect = ptCell;
        board.SetFirstSelect(static_cast<BYTE>(c), static_cast<BYTE>(r));
        return 0;
    }

    // Both copies of the board are swapped; the items go with the tiles on
    // the board display only.
    m_ptSecondSelect = ptCell;
    m_MatchRules.SwapCell(m_byChess, ptFirst.x, ptFirst.y, c, r);
    board.SwapCell(ptFirst.x, ptFirst.y, c, r);
    // Tested through the two swapped cells only: the mask holds exactly the
    // runs this swap made.
    const BYTE* pbyLocal = board.m_byChess[MY_VIEW_CHAIR];
    std::memset(m_byClientErase, 0, sizeof(m_byClientErase));
    const bool bFirst = m_MatchRules.CheckMatchAt(ptFirst.x, ptFirst.y, pbyLocal, m_byClientErase);
    const bool bSecond = m_MatchRules.CheckMatchAt(c, r, pbyLocal, m_byClientErase);
    m_bLineFound = bFirst || bSecond;
    if (m_bLineFound) {
        CMD_C_SWAP Swap;
        // The reserved bytes go out as zeros, not as whatever the stack held.
        std::memset(static_cast<void*>(&Swap), 0, sizeof(Swap));
        Swap.byChairID = static_cast<BYTE>(m_wMeChairID & 0xFF);
        Swap.ptFirst = ptFirst;
        Swap.ptSecond = ptCell;
        SendData(SUB_C_SWAP, &Swap, sizeof(Swap), kSendTag);
        m_bResultAwaited = true;
    }
    // Shown with or without a line; one without is swapped back.
    board.m_bySwapStep = 0;
    board.SetSecondSelect(static_cast<BYTE>(c), static_cast<BYTE>(r));
    board.SetOperateEnable(false);
    return 0;
}

LRESULT CGameClientDlg::OnFlyFinish(WPARAM wParam, LPARAM) {
    CORXGameClientView& view = m_GameClientView;
    const int nIndex = static_cast<int>(wParam);
    if (nIndex < 0 || nIndex >= view.m_FlyArray.GetCount())
        return 0;
    const Flash_Fly fly = view.m_FlyArray[nIndex];
    view.m_FlyArray.RemoveAt(nIndex, 1);

    if (fly.byBagSlot == VALUE_NONE) {
        // A flight from the server's notice has landed: the effects go on
        // for the flights that remain.
        view.m_pAniFlyRed->Stop();
        view.m_pAniFlyBlue->Stop();
        for (int i = 0; i < view.m_FlyArray.GetCount(); ++i)
            PlayFlightAnimation(view.m_FlyArray[i].byItem);
        if (fly.byToView != MY_VIEW_CHAIR)
            return 0;
    }

    // The chair shown at the target view chair, if it takes part.
    WORD wTarget = CHAIR_NONE;
    for (WORD c = 0; c < GAME_PLAYERS; ++c) {
        if (SwitchViewChairID(c) == fly.byToView) {
            wTarget = c;
            break;
        }
    }
    if (wTarget == CHAIR_NONE || m_byUserPresent[wTarget] != 1) {
        // The landing took the input for a report that does not go out.
        if (fly.byBagSlot == VALUE_NONE)
            EnableLocalInput();
        return 0;
    }
    CMD_C_USE_ITEM UseItem{};
    UseItem.byItem = fly.byItem;
    UseItem.byBagSlot = fly.byBagSlot;
    UseItem.bySrcChair = static_cast<BYTE>(m_wMeChairID & 0xFF);
    UseItem.byDstChair = static_cast<BYTE>(wTarget);
    SendData(SUB_C_USE_ITEM, &UseItem, sizeof(UseItem), kSendTag);
    if (fly.byBagSlot == VALUE_NONE)
        m_bLandingAwaited = true;  // the item's effect gives the input back
    else if (m_nOwnThrows < BAG_SLOTS)
        m_OwnThrows[m_nOwnThrows++] = UseItem;
    return 0;
}

LRESULT CGameClientDlg::OnStartAnimEnd(WPARAM, LPARAM) {
    // A start board without a move may be on its way out by now.
    EnableLocalInput();
    SetGameTimer(m_wMeChairID, TIMER_GAME_TIME, kGameSeconds);
    return 0;
}

LRESULT CGameClientDlg::OnSwapEnd(WPARAM, LPARAM) {
    CChessBroad& board = m_GameClientView.m_ChessBroad;
    if (board.m_bySwapStep == kSwapHalfStep) {
        if (m_bLineFound) {
            // The selection marks stay until the erase clears them.
            m_bEraseReady = IsResultOnItsWay();
            m_ptFirstSelect = kNoCell;
            m_ptSecondSelect = kNoCell;
            board.m_bySwapStep = VALUE_NONE;
            return 0;
        }
        // No line: the same two cells go back, the marks changing places, and
        // the step runs on to show it.
        const CPoint ptFirst = m_ptFirstSelect;
        const CPoint ptSecond = m_ptSecondSelect;
        if (OnBoard(ptFirst.x, ptFirst.y) && OnBoard(ptSecond.x, ptSecond.y)) {
            m_MatchRules.SwapCell(m_byChess, ptFirst.x, ptFirst.y, ptSecond.x, ptSecond.y);
            board.SwapCell(ptFirst.x, ptFirst.y, ptSecond.x, ptSecond.y);
        }
        board.SetFirstSelect(static_cast<BYTE>(ptSecond.x), static_cast<BYTE>(ptSecond.y));
        board.SetSecondSelect(static_cast<BYTE>(ptFirst.x), static_cast<BYTE>(ptFirst.y));
        return 0;
    }
    // The swap back has been shown. The board display's marks go as well:
    // left there, the next click would draw a swap from a cell that is none.
    m_ptFirstSelect = kNoCell;
    m_ptSecondSelect = kNoCell;
    board.m_bySwapStep = VALUE_NONE;
    board.SetFirstSelect(VALUE_NONE, VALUE_NONE);
    board.SetSecondSelect(VALUE_NONE, VALUE_NONE);
    EnableLocalInput();
    return 0;
}

LRESULT CGameClientDlg::OnEraseEnd(WPARAM, LPARAM lParam) {
    if (lParam != 0) {
        // An item erase has its own sound.
        if (m_GameClientView.m_byItemErase != VALUE_NONE)
            return 0;
        for (int k = 0; k < ANIMAL_KINDS; ++k) {
            if ((lParam & (LPARAM{1} << k)) != 0)
                PlayGameSound(("Kivora//Sounds//anim//" + g_AnimalSounds[k]).c_str());
        }
        return 0;
    }
    // The end of an erase can be reported twice (the explosion may end after
    // the erase animation); its result is shown once.
    if (!m_bEraseStarted)
        return 0;
    m_bEraseStarted = false;
    ApplyStoredResult();
    return 0;
}

LRESULT CGameClientDlg::OnFallEnd(WPARAM, LPARAM lParam) {
    if ((lParam & 0xFF) != MY_VIEW_CHAIR)
        return 0;
    ContinueAfterOwnFall();
    return 0;
}

LRESULT CGameClientDlg::OnFreezeEnd(WPARAM, LPARAM) {
    EnableLocalInput();
    return 0;
}

bool CGameClientDlg::OnEventUpdate() {
    if (!m_bEraseReady)
        return true;
    CORXGameClientView& view = m_GameClientView;
    if (!m_bEraseArrived) {
        // The server's answer is awaited.
        if (view.m_byTipCounter == VALUE_NONE) {
            view.m_byTipCounter = kTipWaitMark;
            g_nSlowNetTicks = kSlowNetWaitTicks;
        }
        if (g_nSlowNetTicks > 0)
            --g_nSlowNetTicks;
        else if (view.m_byTipCounter > kTipRenewAbove)
            view.ShowMessageTip(kSlowNetTipFrames, kTipSlowNet);
        return true;
    }

    // Shown on a board at rest only: not before the swap's half step, nor
    // over an erase or a fall (an answer can come that early).
    if (IsLocalBoardBusy())
        return true;

    // Whatever tip was showing goes.
    view.ShowMessageTip(0, kTipSlowNet);
    m_bEraseReady = false;
    m_bEraseArrived = false;
    if (std::memcmp(m_byClientErase, m_byServerErase, sizeof(m_byServerErase)) != 0) {
        // The server's board wins: the whole board is erased and refilled.
        WriteEraseMismatchLog();
        view.ShowMessageTip(kMismatchTipFrames, kTipMismatch);
        std::memset(m_byServerErase, 1, sizeof(m_byServerErase));
        std::memset(m_byClientErase, 1, sizeof(m_byClientErase));
    }

    CChessBroad& board = view.m_ChessBroad;
    if (!MarksAnyCell(m_byServerErase)) {
        // Nothing to erase, so no erase effect would end: the result is
        // shown at once, as the erase's start and end would, and the flow
        // goes on as after the fall.
        board.SetFirstSelect(VALUE_NONE, VALUE_NONE);
        board.SetSecondSelect(VALUE_NONE, VALUE_NONE);
        view.m_byItemErase = VALUE_NONE;
        ApplyStoredResult();
        ContinueAfterOwnFall();
        return true;
    }

    board.StartErase(m_byServerErase);
    m_bEraseStarted = true;
    PlayGameSound("Kivora//Sounds//xiaochu.mp3");
    if (view.m_byItemErase == 0) {
        // The bomb's explosion plays with sounds off too.
        if (board.m_pAniBoom != nullptr)
            board.m_pAniBoom->Play();
        PlayGameSound("Kivora//Sounds//zhandan.mp3");
    } else if (view.m_byItemErase == 1) {
        PlayGameSound("Kivora//Sounds//zhandan.mp3");
    }
    return true;
}

void CGameClientDlg::ApplyStoredResult() {
    CORXGameClientView& view = m_GameClientView;
    CChessBroad& board = view.m_ChessBroad;
    m_bNewMapStored = false;
    std::memcpy(view.m_byBag, m_byBag, sizeof(view.m_byBag));
    // Items thrown since the server sent this bag stay out of it: those it
    // has not answered yet, then those not even reported.
    const auto KeepOut = [&view](BYTE byItem, BYTE byBagSlot) {
        if (byBagSlot < BAG_SLOTS && view.m_byBag[byBagSlot] == byItem)
            view.RemoveBagItem(byBagSlot);
    };
    for (int i = 0; i < m_nOwnThrows; ++i)
        KeepOut(m_OwnThrows[i].byItem, m_OwnThrows[i].byBagSlot);
    for (int i = 0; i < view.m_FlyArray.GetCount(); ++i) {
        if (view.m_FlyArray[i].byBagSlot != VALUE_NONE)
            KeepOut(view.m_FlyArray[i].byItem, view.m_FlyArray[i].byBagSlot);
    }
    // While an item flies the buttons stay as they are.
    if (view.m_FlyArray.IsEmpty()) {
        // The item in the hand stays out of the shown bag.
        if (view.m_bySelectSlot != VALUE_NONE)
            view.RemoveBagItem(view.m_bySelectSlot);
        view.SetBagItems(view.m_byBag);
    }
    view.SetUserProgress(MY_VIEW_CHAIR, m_lMeProgress);
    board.SetBoard(MY_VIEW_CHAIR, m_byChess);
    board.SetItems(m_byItems);
    board.StartFall(MY_VIEW_CHAIR, m_byServerErase);

    // Lines on the refilled board are a cascade: this mask is the one the
    // tick compares with the server's for it.
    std::memset(m_byClientErase, 0, sizeof(m_byClientErase));
    m_bLineFound = m_MatchRules.FindAllMatches(board.m_byChess[MY_VIEW_CHAIR], m_byClientErase);
    if (m_bLineFound) {
        CMD_C_FALL_ERASE FallErase{};
        FallErase.byChairID = static_cast<BYTE>(m_wMeChairID & 0xFF);
        SendData(SUB_C_FALL_ERASE, &FallErase, sizeof(FallErase), kSendTag);
        m_bResultAwaited = true;
    }
}

void CGameClientDlg::ContinueAfterOwnFall() {
    if (m_bLineFound) {
        // The cascade's erase result is awaited.
        m_bEraseReady = IsResultOnItsWay();
        return;
    }
    CChessBroad& board = m_GameClientView.m_ChessBroad;
    CPoint ptStart(0, 0);
    CPoint ptPartner(0, 0);
    if (m_MatchRules.SearchHint(board.m_byChess[MY_VIEW_CHAIR], ptStart, ptPartner))
        EnableLocalInput();
    else
        SendNoMove();  // input stays off until the new board
}

void CGameClientDlg::SendNoMove() {
    if (m_bNewMapAsked || m_bNewMapStored)
        return;
    SendData(SUB_C_NO_MOVE, nullptr, 0, kSendTag);
    m_bNewMapAsked = true;
}

bool CGameClientDlg::IsLocalBoardBusy() const {
    const CChessBroad& board = m_GameClientView.m_ChessBroad;
    return board.m_bySwapStep != VALUE_NONE || board.m_byEraseStep != VALUE_NONE ||
           board.m_byFallStep[MY_VIEW_CHAIR] != VALUE_NONE || m_bDropPending;
}

bool CGameClientDlg::IsResultOnItsWay() const {
    return m_bResultAwaited || m_bEraseArrived;
}

bool CGameClientDlg::IsAwaitingServer() const {
    return m_bEraseReady || IsResultOnItsWay() || m_bLandingAwaited || m_bNewMapAsked ||
           m_bNewMapStored;
}

bool CGameClientDlg::MayEnableLocalInput() const {
    const bool bTakesPart = m_wMeChairID < GAME_PLAYERS && m_byUserPresent[m_wMeChairID] == 1;
    return m_bMeInGame && bTakesPart && !IsLookonMode() &&
           m_GameClientView.m_byFrozen[MY_VIEW_CHAIR] == 0 && !IsLocalBoardBusy() &&
           !IsAwaitingServer();
}

void CGameClientDlg::EnableLocalInput() {
    if (MayEnableLocalInput())
        m_GameClientView.m_ChessBroad.SetOperateEnable(true);
}

void CGameClientDlg::PlayFlightAnimation(BYTE byItem) {
    // The three progress-lowering items and the freeze fly red.
    if (byItem < 3 || byItem == ITEM_FREEZE)
        m_GameClientView.m_pAniFlyRed->Play();
    else
        m_GameClientView.m_pAniFlyBlue->Play();
}
