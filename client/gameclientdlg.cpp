#include "client/gameclientdlg.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "client/gameclientapp.h"
#include "client/mychatview.h"
#include "client/windowmessages.h"
#include "platform/framework/chatwiew.h"
#include "platform/win/gbk.h"
#include "platform/win/winapi.h"
#include "platform/win/winapp.h"

BEGIN_MESSAGE_MAP(CGameClientDlg, CGameFrameDlg)
ON_WM_TIMER()
ON_MESSAGE(WM_START_GAME, &CGameClientDlg::OnStartGame)
ON_MESSAGE(WM_CHESS_CLICK, &CGameClientDlg::OnChessClick)
ON_MESSAGE(WM_FLY_FINISH, &CGameClientDlg::OnFlyFinish)
ON_MESSAGE(WM_START_ANIM_END, &CGameClientDlg::OnStartAnimEnd)
ON_MESSAGE(WM_SWAP_END, &CGameClientDlg::OnSwapEnd)
ON_MESSAGE(WM_ERASE_END, &CGameClientDlg::OnEraseEnd)
ON_MESSAGE(WM_FALL_END, &CGameClientDlg::OnFallEnd)
ON_MESSAGE(WM_FREEZE_END, &CGameClientDlg::OnFreezeEnd)
END_MESSAGE_MAP()

// The base keeps the placeholder's address only; the member is built after it.
CGameClientDlg::CGameClientDlg()
    : CGameFrameDlg(&m_OldFrameView), m_ptFirstSelect(0, 0), m_ptSecondSelect(0, 0) {
    SetOrxGameView(&m_GameClientView);
    m_byFrameFlag = 1;
    SetFrameDlgSizeType(1);

    m_wMeChairID = CHAIR_NONE;
    for (WORD& wViewChair : m_wViewChairID)
        wViewChair = CHAIR_NONE;
    std::memset(m_byUserPresent, 0, sizeof(m_byUserPresent));
    m_lMeProgress = 0;
    m_ptFirstSelect = CPoint(VALUE_NONE, VALUE_NONE);
    m_ptSecondSelect = CPoint(VALUE_NONE, VALUE_NONE);
    // No board has come yet: no cell holds a kind.
    std::memset(m_byChess, VALUE_NONE, sizeof(m_byChess));
    std::memset(m_byItems, VALUE_NONE, sizeof(m_byItems));
    std::memset(m_byServerErase, 0, sizeof(m_byServerErase));
    std::memset(m_byClientErase, 0, sizeof(m_byClientErase));
    std::memset(m_byBag, VALUE_NONE, sizeof(m_byBag));
    m_bLineFound = false;
    m_bEraseReady = false;
    m_bEraseArrived = false;
    m_bHintShown = false;
    m_bEraseStarted = false;
    std::memset(m_OwnThrows, 0, sizeof(m_OwnThrows));
    m_nOwnThrows = 0;
    ClearLocalWaits();
}

CGameClientDlg::~CGameClientDlg() {}

bool CGameClientDlg::InitClientFrame() {
    SetWindowText(win::Utf8ToGbk("珑珑跃游戏  --  Ver：6.5.1.0").c_str());
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    LoadBackMusic("Kivora/config/backmusic.xml");
    if (CWinApp* pApp = AfxGetApp()) {
        HICON hIcon = pApp->LoadIcon(IDI_GAME_ICON);
        SetIcon(hIcon, TRUE);
        SetIcon(hIcon, FALSE);
    }
    SetTimer(TIMER_UPDATE, 100);
    return true;
}

void CGameClientDlg::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == TIMER_UPDATE)
        OnEventUpdate();
}

void CGameClientDlg::ResetGameData() {
    std::memset(m_byBag, VALUE_NONE, sizeof(m_byBag));
    std::memset(m_byUserPresent, 0, sizeof(m_byUserPresent));
    m_ptFirstSelect = CPoint(VALUE_NONE, VALUE_NONE);
    m_ptSecondSelect = CPoint(VALUE_NONE, VALUE_NONE);
    m_bLineFound = false;
    m_bEraseReady = false;
    m_bEraseArrived = false;
    m_bHintShown = false;
    m_bEraseStarted = false;
    m_nOwnThrows = 0;
    ClearLocalWaits();
    m_GameClientView.ResetView();
}

void CGameClientDlg::ClearLocalWaits() {
    m_bMeInGame = false;
    m_bDropPending = false;
    m_bResultAwaited = false;
    m_bLandingAwaited = false;
    m_bNewMapAsked = false;
    m_bNewMapStored = false;
}

bool CGameClientDlg::QueryAllowLookon(bool bAllowLookon, DWORD, WORD) {
    if (bAllowLookon)
        return IsAllowLookon();
    return false;
}

void CGameClientDlg::OnEventUserInfo(const tagUserData* pUserData, WORD, bool) {
    // Before the first game start or playing scene no chair has a view chair.
    BYTE byViewChair = 0;
    if (pUserData != nullptr && GetViewChair(pUserData->wChairID, byViewChair))
        m_GameClientView.SetUserScore(byViewChair, pUserData->lScore);
}

void CGameClientDlg::OnEventUserLeave(const tagUserData*, WORD, bool) {}

CChatWiew* CGameClientDlg::CreateChatWiew() {
    return new (std::nothrow) CMyChatView();
}

void CGameClientDlg::OnEnableChat() {
    if (CChatWiew* pChat = CChatWiew::GetInstance())
        pChat->SetChatUseAble(true);
}

bool CGameClientDlg::IsObjectValid() {
    return AfxIsValidAddress(this, sizeof(*this), TRUE) != FALSE;
}

void CGameClientDlg::EmptyHook() {}

void CGameClientDlg::EmptyHookEx() {}

void CGameClientDlg::EmptyHookTail() {}

bool CGameClientDlg::GetViewChair(WORD wChairID, BYTE& byViewChair) const {
    if (wChairID >= GAME_PLAYERS || m_wViewChairID[wChairID] >= GAME_PLAYERS)
        return false;
    byViewChair = static_cast<BYTE>(m_wViewChairID[wChairID]);
    return true;
}

void CGameClientDlg::PlayGameSound(LPCSTR pszPath) {
    if (IsEnableGameSound())
        PlayHgeGameSound(pszPath, false, 100, false);
}
