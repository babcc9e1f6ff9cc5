// The server's side of the dialog: game messages, scenes and game timers.
//
// Data about the local board is only stored here; the play flow shows it
// when the board may change. Data about the other players is shown at once.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "client/gameclientdlg.h"
#include "platform/framework/orxhgeanimation.h"
#include "platform/framework/orxhgebutton.h"

namespace {

constexpr WORD kReadySeconds = 15;

// Adds as the server's 32-bit scores do, wrapping instead of overflowing.
std::int32_t AddScore(std::int32_t lScore, std::int32_t lPoints) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(lScore) +
                                     static_cast<std::uint32_t>(lPoints));
}

}  // namespace

bool CGameClientDlg::OnGameMessage(WORD wSubCmdID, const void* pData, WORD wDataSize) {
    switch (wSubCmdID) {
        case SUB_S_GAME_START:
            return OnSubGameStart(pData, wDataSize);
        case SUB_S_USER_OUT:
            return OnSubUserOut(pData, wDataSize);
        case SUB_S_GAME_END:
            return OnSubGameEnd(pData, wDataSize);
        case SUB_S_NEW_MAP:
            return OnSubNewMap(pData, wDataSize);
        case SUB_S_ERROR_ERASED:
            return OnSubErrorErased(pData, wDataSize);
        case SUB_S_ERASE_RESULT:
            return OnSubEraseResult(pData, wDataSize);
        case SUB_S_USE_ITEM:
            return OnSubUseItem(pData, wDataSize);
        case SUB_S_ITEM_EFFECT:
            return OnSubItemEffect(pData, wDataSize);
        default:
            // Rejected, with the assertion of an unknown sub-command.
            return CheckServerRecordSize(wSubCmdID, wDataSize);
    }
}

bool CGameClientDlg::OnSubGameStart(const void* pData, WORD wDataSize) {
    if (!CheckServerRecord(SUB_S_GAME_START, pData, wDataSize, GetMeChairID()))
        return false;
    const auto GameStart = ReadRecord<CMD_S_GAME_START>(pData);
    CORXGameClientView& view = m_GameClientView;
    CChessBroad& board = view.m_ChessBroad;

    view.SetWaitStart(false);
    m_bMeInGame = false;
    std::memset(m_byUserPresent, 0, sizeof(m_byUserPresent));
    std::memcpy(m_byChess, GameStart.byChess, sizeof(m_byChess));
    m_wMeChairID = GetMeChairID();
    view.m_ScoreView.m_byMeChair = static_cast<BYTE>(m_wMeChairID & 0xFF);

    // Every present player starts from the same board. A chair without a
    // view chair (no seat of our own yet) is shown nowhere.
    for (WORD c = 0; c < GAME_PLAYERS; ++c) {
        m_wViewChairID[c] = SwitchViewChairID(c);
        BYTE byView = 0;
        const bool bShown = GetViewChair(c, byView);
        if (GetUserData(c) == nullptr) {
            if (bShown)
                view.SetUserPresent(byView, false);
            continue;
        }
        m_byUserPresent[c] = 1;
        if (!bShown)
            continue;
        view.SetUserScore(byView, GameStart.lScore[c]);
        view.SetUserPresent(byView, true);
        board.SetBoard(byView, m_byChess);
    }

    board.SetItems(GameStart.byItems);
    std::memcpy(m_byBag, GameStart.byBag, sizeof(m_byBag));
    view.SetBagItems(m_byBag);
    PlayGameSound("Kivora/Sounds/start.mp3");
    view.m_pAniStart->Play();

    // A local chair outside the table takes no part either.
    if (m_wMeChairID >= GAME_PLAYERS || m_byUserPresent[m_wMeChairID] == 0)
        return true;

    std::memset(m_byClientErase, 0, sizeof(m_byClientErase));
    if (!m_MatchRules.FindAllMatches(m_byChess, m_byClientErase)) {
        CPoint ptStart(0, 0);
        CPoint ptPartner(0, 0);
        if (!m_MatchRules.SearchHint(m_byChess, ptStart, ptPartner))
            SendNoMove();
    }
    SetGameTimer(m_wMeChairID, TIMER_BOARD_DROP, 1);
    m_bDropPending = true;
    view.m_bStartAnim = true;
    m_bMeInGame = true;
    return true;
}

bool CGameClientDlg::OnSubUserOut(const void* pData, WORD wDataSize) {
    if (!CheckServerRecord(SUB_S_USER_OUT, pData, wDataSize, m_wMeChairID))
        return false;
    const auto UserOut = ReadRecord<CMD_S_USER_OUT>(pData);
    BYTE byView = 0;
    if (!GetViewChair(UserOut.wChairID, byView))
        return false;  // no game has placed the chairs yet
    if (UserOut.wChairID == m_wMeChairID) {
        m_bMeInGame = false;
        m_GameClientView.m_ChessBroad.SetOperateEnable(false);
    }
    m_GameClientView.SetUserPresent(byView, false);
    return true;
}

bool CGameClientDlg::OnSubGameEnd(const void* pData, WORD wDataSize) {
    if (!CheckServerRecord(SUB_S_GAME_END, pData, wDataSize, GetMeChairID()))
        return false;
    const auto GameEnd = ReadRecord<CMD_S_GAME_END>(pData);
    // A ranked player is shown by view chair: none may lack one.
    for (int i = 0; i < GameEnd.lCount; ++i) {
        BYTE byView = 0;
        const WORD wChair = GameEnd.Rank[i].byChairID;
        if (GetUserData(wChair) != nullptr && !GetViewChair(wChair, byView))
            return false;
    }
    CORXGameClientView& view = m_GameClientView;
    CScoreView& score = view.m_ScoreView;

    std::memset(m_byBag, VALUE_NONE, sizeof(m_byBag));
    view.SetBagItems(m_byBag);
    if (view.m_pAniFlyBlue->IsPlaying())
        view.m_pAniFlyBlue->Stop();
    if (view.m_pAniFlyRed->IsPlaying())
        view.m_pAniFlyRed->Stop();
    view.ResetView();
    // An erase result awaited when the game ended is not shown any more: no
    // slow-network tip over the ranking, nothing applied in the next game.
    m_bEraseReady = false;
    m_bEraseArrived = false;
    m_bEraseStarted = false;
    m_nOwnThrows = 0;
    ClearLocalWaits();

    KillGameTimer(TIMER_GAME_TIME);
    SetGameTimer(GetMeChairID(), TIMER_READY, kReadySeconds);
    view.SetWaitStart(true);

    score.SetGameEnd(&GameEnd);
    for (int i = 0; i < GameEnd.lCount; ++i) {
        const tagRankInfo& rank = GameEnd.Rank[i];
        const tagUserData* pUser = GetUserData(rank.byChairID);
        if (pUser == nullptr)
            continue;
        score.SetUserName(i, pUser->szName);
        BYTE byView = 0;
        GetViewChair(rank.byChairID, byView);
        view.SetUserScore(byView, AddScore(view.m_lScore[byView], rank.lGameScore));
    }
    for (int i = 0; i < GameEnd.lCount; ++i) {
        if (GameEnd.Rank[i].byChairID != GetMeChairID())
            continue;
        score.SetMeRank(static_cast<WORD>(i + 1));
        PlayGameSound(i == 0 ? "Kivora//Sounds//win.mp3" : "Kivora//Sounds//lose.mp3");
        break;
    }
    score.SetVisible(true);
    return true;
}

bool CGameClientDlg::OnSubNewMap(const void* pData, WORD wDataSize) {
    const WORD wMeChair = GetMeChairID();
    if (!CheckServerRecord(SUB_S_NEW_MAP, pData, wDataSize, wMeChair))
        return false;
    const auto NewMap = ReadRecord<CMD_S_NEW_MAP>(pData);
    const bool bMine = NewMap.wChairID == wMeChair;
    BYTE byView = 0;
    if (!bMine && !GetViewChair(NewMap.wChairID, byView))
        return false;

    if (bMine) {
        // Shown by the next update tick: the whole board erased and refilled.
        std::memset(m_byClientErase, 1, sizeof(m_byClientErase));
        m_bEraseArrived = true;
        m_bEraseReady = true;
        m_bNewMapAsked = false;
        m_bNewMapStored = true;
        std::memcpy(m_byChess, NewMap.byChess, sizeof(m_byChess));
        std::memcpy(m_byItems, NewMap.byItems, sizeof(m_byItems));
        std::memcpy(m_byServerErase, m_byClientErase, sizeof(m_byServerErase));
        WriteNewMapLog(NewMap.wChairID);
        m_GameClientView.ShowMessageTip(90, 0);
        return true;
    }
    // Another player's whole board drops in; the local erase being compared
    // keeps its own mask.
    BYTE byWhole[BOARD_CELLS];
    std::memset(byWhole, 1, sizeof(byWhole));
    CChessBroad& board = m_GameClientView.m_ChessBroad;
    EnableLocalInput();
    board.SetBoard(byView, NewMap.byChess);
    board.StartFall(byView, byWhole);
    return true;
}

bool CGameClientDlg::OnSubErrorErased(const void* pData, WORD wDataSize) {
    if (!CheckServerRecord(SUB_S_ERROR_ERASED, pData, wDataSize, m_wMeChairID))
        return false;
    const auto ErrorErased = ReadRecord<CMD_S_ERROR_ERASED>(pData);
    if (ErrorErased.byChairID != m_wMeChairID)
        return true;
    // The client's own state before the correction goes into the dump.
    WriteErrorErasedLog(ErrorErased);
    UnpackBoard(ErrorErased.byPacked, m_byChess, m_byItems);
    // The answer to the swap or cascade sent.
    m_bResultAwaited = false;
    std::memset(m_byServerErase, 1, sizeof(m_byServerErase));
    std::memset(m_byClientErase, 1, sizeof(m_byClientErase));
    m_bEraseReady = true;
    m_bEraseArrived = true;
    m_GameClientView.ShowMessageTip(80, 0);
    return true;
}

bool CGameClientDlg::OnSubEraseResult(const void* pData, WORD wDataSize) {
    const WORD wMeChair = GetMeChairID();
    if (!CheckServerRecord(SUB_S_ERASE_RESULT, pData, wDataSize, wMeChair))
        return false;
    const auto EraseResult = ReadRecord<CMD_S_ERASE_RESULT>(pData);
    if (EraseResult.byChairID == wMeChair) {
        // Stored only; the flow shows it when the local board is ready.
        m_bEraseArrived = true;
        m_bResultAwaited = false;
        m_lMeProgress = EraseResult.lProgress;
        std::memcpy(m_byBag, EraseResult.byBag, sizeof(m_byBag));
        UnpackBoard(EraseResult.byPacked, m_byChess, m_byItems);
        std::memcpy(m_byServerErase, EraseResult.byErase, sizeof(m_byServerErase));
        return true;
    }
    BYTE byView = 0;
    if (!GetViewChair(EraseResult.byChairID, byView))
        return false;
    // Another player's items are not kept: only the kinds are unpacked.
    BYTE byKinds[BOARD_CELLS];
    for (int i = 0; i < BOARD_CELLS; ++i)
        byKinds[i] = EraseResult.byPacked[i] & 0x0F;
    m_GameClientView.SetUserProgress(byView, EraseResult.lProgress);
    m_GameClientView.m_ChessBroad.SetBoard(byView, byKinds);
    m_GameClientView.m_ChessBroad.StartFall(byView, EraseResult.byErase);
    return true;
}

bool CGameClientDlg::OnSubUseItem(const void* pData, WORD wDataSize) {
    if (!CheckServerRecord(SUB_S_USE_ITEM, pData, wDataSize, m_wMeChairID))
        return false;
    const auto UseItem = ReadRecord<CMD_S_USE_ITEM>(pData);
    BYTE byFrom = 0;
    BYTE byTo = 0;
    if (!GetViewChair(UseItem.bySrcChair, byFrom) || !GetViewChair(UseItem.byDstChair, byTo))
        return false;
    if (UseItem.bySrcChair == m_wMeChairID)
        OnOwnThrowTaken(UseItem);
    CORXGameClientView& view = m_GameClientView;
    view.m_FlyArray.Add(Flash_Fly{UseItem.byItem, VALUE_NONE, 1, byFrom, byTo});
    PlayFlightAnimation(UseItem.byItem);
    return true;
}

void CGameClientDlg::OnOwnThrowTaken(const CMD_S_USE_ITEM& UseItem) {
    // The server answers the throws it takes in the order they were sent;
    // those before this one that it left unanswered it did not take.
    int nTaken = 0;
    while (nTaken < m_nOwnThrows && (m_OwnThrows[nTaken].byItem != UseItem.byItem ||
                                     m_OwnThrows[nTaken].byDstChair != UseItem.byDstChair))
        ++nTaken;
    if (nTaken == m_nOwnThrows)
        return;
    const BYTE bySlot = m_OwnThrows[nTaken].byBagSlot;
    ++nTaken;
    std::memmove(m_OwnThrows, m_OwnThrows + nTaken,
                 sizeof(m_OwnThrows[0]) * static_cast<size_t>(m_nOwnThrows - nTaken));
    m_nOwnThrows -= nTaken;
    // The bag last sent came before the throw: it holds the item at the
    // slot the throw was made from.
    if (bySlot < BAG_SLOTS && m_byBag[bySlot] == UseItem.byItem) {
        std::memmove(m_byBag + bySlot, m_byBag + bySlot + 1, BAG_SLOTS - 1 - bySlot);
        m_byBag[BAG_SLOTS - 1] = VALUE_NONE;
    }
}

bool CGameClientDlg::OnSubItemEffect(const void* pData, WORD wDataSize) {
    if (!CheckServerRecord(SUB_S_ITEM_EFFECT, pData, wDataSize, m_wMeChairID))
        return false;
    const auto ItemEffect = ReadRecord<CMD_S_ITEM_EFFECT>(pData);
    BYTE byView = 0;
    if (!GetViewChair(ItemEffect.byChairID, byView))
        return false;
    CORXGameClientView& view = m_GameClientView;
    view.m_lProgress[byView] = ItemEffect.lProgress;
    if (byView == MY_VIEW_CHAIR)
        m_bLandingAwaited = false;  // the landing reported has taken effect

    switch (ItemEffect.byItem) {
        case ITEM_FREEZE:
            view.m_byFrozen[byView] = 1;
            view.SetTimer(TIMER_FREEZE + byView, FREEZE_MILLISECONDS);
            return true;
        case ITEM_HINT:
            if (byView == MY_VIEW_CHAIR)
                ShowItemHint();
            return true;
        case ITEM_SAME_KIND:
        case ITEM_BOMB:
            if (byView == MY_VIEW_CHAIR) {
                // The erase result came first: its mask is the one to show.
                m_bEraseReady = true;
                std::memcpy(m_byClientErase, m_byServerErase, sizeof(m_byClientErase));
                view.m_byItemErase = ItemEffect.byItem == ITEM_SAME_KIND ? 1 : 0;
            }
            return true;
        default:
            // On any chair.
            EnableLocalInput();
            return true;
    }
}

void CGameClientDlg::ShowItemHint() {
    CChessBroad& board = m_GameClientView.m_ChessBroad;
    const BYTE* pbyLocal = board.m_byChess[MY_VIEW_CHAIR];
    // The row is drawn first, then the column.
    const int nRow = std::rand() % BOARD_ROWS;
    const int nColumn = std::rand() % BOARD_COLS;
    CPoint ptStart(nColumn, nRow);
    CPoint ptPartner(0, 0);
    if (m_MatchRules.SearchHint(pbyLocal, ptStart, ptPartner)) {
        m_bHintShown = true;
        m_ptFirstSelect = ptPartner;
        m_ptSecondSelect = ptStart;
        board.SetFirstSelect(static_cast<BYTE>(ptStart.x), static_cast<BYTE>(ptStart.y));
        board.SetSecondSelect(static_cast<BYTE>(ptPartner.x), static_cast<BYTE>(ptPartner.y));
        // The dialog's copy may hold no kind yet (a playing scene leaves it
        // as it was): then the board display's board says which kind it is.
        for (const CPoint& pt : {ptStart, ptPartner}) {
            const int nCell = pt.y * BOARD_COLS + pt.x;
            BYTE byKind = m_byChess[nCell];
            if (byKind >= ANIMAL_KINDS)
                byKind = pbyLocal[nCell];
            if (byKind < ANIMAL_KINDS && board.m_pAniKindFrame[byKind] != nullptr)
                board.m_pAniKindFrame[byKind]->Play();
        }
        EnableLocalInput();
    } else {
        SendNoMove();  // its new board gives the input back
    }
}

bool CGameClientDlg::OnSceneMessage(BYTE cbGameStatus, bool, const void* pData, WORD wDataSize) {
    if (!CheckSceneRecord(cbGameStatus, pData, wDataSize))
        return false;
    if (cbGameStatus == GAME_STATUS_WAIT)
        return OnSceneWait(pData, wDataSize);
    return OnScenePlay(pData, wDataSize);
}

bool CGameClientDlg::OnSceneWait(const void* pData, WORD) {
    const auto SceneWait = ReadRecord<CMD_S_SCENE_WAIT>(pData);
    CORXGameClientView& view = m_GameClientView;
    const WORD wMeView = SwitchViewChairID(GetMeChairID());
    if (wMeView < GAME_PLAYERS)
        view.SetUserScore(static_cast<BYTE>(wMeView), SceneWait.lScore);
    if (IsLookonMode())
        return true;
    SetGameTimer(GetMeChairID(), TIMER_READY, kReadySeconds);
    view.SetWaitStart(true);
    view.m_btStart->setVisible(true);
    return true;
}

bool CGameClientDlg::OnScenePlay(const void* pData, WORD) {
    const auto ScenePlay = ReadRecord<CMD_S_SCENE_PLAY>(pData);
    CORXGameClientView& view = m_GameClientView;
    ResetGameData();
    m_wMeChairID = GetMeChairID();
    // The score panel's own row needs the chair as much as after a game start.
    view.m_ScoreView.m_byMeChair = static_cast<BYTE>(m_wMeChairID & 0xFF);

    for (WORD c = 0; c < GAME_PLAYERS; ++c) {
        m_wViewChairID[c] = SwitchViewChairID(c);
        if (GetUserData(c) == nullptr)
            continue;
        m_byUserPresent[c] = 1;
        BYTE byView = 0;
        if (!GetViewChair(c, byView))
            continue;
        view.SetUserPresent(byView, ScenePlay.byInGame[c] != 0 ? 1 : 0);
        view.m_ChessBroad.SetBoard(byView, ScenePlay.byChess);
        view.SetUserScore(byView, ScenePlay.lScore);
    }

    std::memcpy(m_byBag, ScenePlay.byBag, sizeof(m_byBag));
    view.SetBagItems(m_byBag);
    view.SetWaitStart(false);
    SetGameTimer(m_wMeChairID, TIMER_GAME_TIME, ScenePlay.dwTimeLeft);
    view.m_btStart->setVisible(false);
    return true;
}

bool CGameClientDlg::OnGameTimer(WORD wChairID, UINT nSecondsLeft, UINT nTimerID) {
    switch (nTimerID) {
        case TIMER_READY:
            if (!IsLookonMode() && wChairID == GetMeChairID() && nSecondsLeft == 0) {
                KillGameTimer(TIMER_READY);
                // The player leaves the table once this handler has returned.
                PostMessage(WM_CLOSE);
            }
            return true;
        case TIMER_GAME_TIME:
            if (!IsLookonMode() && wChairID == GetMeChairID() && nSecondsLeft == 0) {
                KillGameTimer(TIMER_GAME_TIME);
                SendData(SUB_C_TIME_UP, nullptr, 0, kSendTag);
            }
            return true;
        case TIMER_BOARD_DROP:
            KillGameTimer(TIMER_BOARD_DROP);
            m_bDropPending = false;
            for (BYTE v = 0; v < GAME_PLAYERS; ++v) {
                if (m_GameClientView.m_ChessBroad.IsBoardPresent(v) == 0)
                    continue;
                std::memset(m_byServerErase, 1, sizeof(m_byServerErase));
                m_GameClientView.m_ChessBroad.StartFall(v, m_byServerErase);
            }
            return true;
        case TIMER_UPDATE:
            OnEventUpdate();
            return true;
        default:
            return false;
    }
}
