#include "platform/framework/gameframedlg.h"

#include <string>
#include <vector>

#include "platform/framework/chatwiew.h"
#include "platform/framework/gamepeer.h"
#include "platform/framework/globalunits.h"
#include "platform/framework/orxgameframeview.h"
#include "platform/framework/orxmusiclist.h"
#include "platform/framework/orxsoundplayer.h"
#include "platform/win/winapi.h"

// Closing the dialog closes the table window.
BEGIN_MESSAGE_MAP(CGameFrameDlg, CWnd)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CGameFrameDlg::CGameFrameDlg(CGameFrameView* pGameFrameView) : m_pGameFrameView(pGameFrameView) {}

CGameFrameDlg::~CGameFrameDlg() {
    // The peer was given a reference to m_Channel in OnAttach, so it is let go here, while the
    // members still exist.
    DetachGamePeer();
}

bool CGameFrameDlg::SetOrxGameView(CORXGameFrameView* pView) {
    // The old view's back pointer is cleared first, so passing the same view again still ends with
    // the pointer set. Null only releases the old view and returns false.
    if (m_pOrxGameView != nullptr)
        m_pOrxGameView->m_pFrameDlg = nullptr;
    m_pOrxGameView = pView;
    if (pView != nullptr)
        pView->m_pFrameDlg = this;
    return pView != nullptr;
}

bool CGameFrameDlg::SetFrameDlgSizeType(int nSizeType) {
    m_nSizeType = nSizeType;
    return true;
}

bool CGameFrameDlg::LoadBackMusic(LPCSTR pszMusicList) {
    if (pszMusicList == nullptr || *pszMusicList == '\0')
        return false;
    // Stored before the list is read, so GetBackMusicList reports the path even when the list
    // turns out to be empty.
    m_strBackMusic = pszMusicList;
    // The first music of the list loops as the background stream.
    const std::vector<std::string> files = ORXMusicList::Load(pszMusicList);
    if (files.empty())
        return false;
    // Does not go through PlayHgeGameSound, so m_bEnableGameSound has no say in background music.
    return ORXSoundPlayer::Play(files.front().c_str(), true, 100, true, false);
}

bool CGameFrameDlg::SendData(WORD wSubCmdID, const void* pData, WORD wDataSize, WORD wSendTag) {
    return m_Channel.QueueClientMessage(wSubCmdID, pData, wDataSize, wSendTag);
}

bool CGameFrameDlg::SendUserReady(const void*, WORD) {
    m_Channel.QueueClientReady();
    return true;
}

bool CGameFrameDlg::SendChatMessage(const std::string& strText) {
    if (strText.empty())
        return false;
    m_Channel.QueueClientChat(strText);
    return true;
}

bool CGameFrameDlg::SetGameTimer(WORD wChairID, UINT nTimerID, UINT nSeconds) {
    m_GameTimers.Set(wChairID, nTimerID, nSeconds);
    return true;
}

bool CGameFrameDlg::KillGameTimer(UINT nTimerID) {
    return m_GameTimers.Kill(nTimerID);
}

const tagUserData* CGameFrameDlg::GetUserData(WORD wChairID) const {
    // An emptied seat still holds a default record, hence the flag. The pointer leads into
    // m_Users, so a later event for that chair changes what the caller sees.
    if (wChairID >= FRAME_CHAIRS || !m_bSeated[wChairID])
        return nullptr;
    return &m_Users[wChairID];
}

WORD CGameFrameDlg::SwitchViewChairID(WORD wChairID) {
    if (wChairID >= FRAME_CHAIRS || m_wMeChairID >= FRAME_CHAIRS)
        return INVALID_CHAIR;
    // FRAME_CHAIRS is added to keep the sum from going negative: with four chairs and local chair
    // 3, chair 0 gives 0 + 4 - 3 + 2 = 3, and chair 3 gives 6 % 4 = 2.
    return static_cast<WORD>((wChairID + FRAME_CHAIRS - m_wMeChairID + 2) % FRAME_CHAIRS);
}

bool CGameFrameDlg::PlayHgeGameSound(LPCSTR pszPath, bool bLoop, int nVolume, bool bStream) {
    if (!m_bEnableGameSound)
        return false;
    return ORXSoundPlayer::Play(pszPath, bLoop, nVolume, bStream, true);
}

CChatWiew* CGameFrameDlg::CreateChatWiew() {
    return new CChatWiew();
}

void CGameFrameDlg::OnEnableChat() {
    if (CChatWiew* pChat = CChatWiew::GetInstance())
        pChat->SetChatUseAble(true);
}

bool CGameFrameDlg::QueryAllowLookon(bool bAllowLookon, DWORD, WORD) {
    // Both the request and the dialog's own setting must agree; the setting starts as false.
    return bAllowLookon && m_bAllowLookon;
}

void CGameFrameDlg::OnEventUserInfo(const tagUserData*, WORD, bool) {}
void CGameFrameDlg::OnEventUserLeave(const tagUserData*, WORD, bool) {}
void CGameFrameDlg::OnEventUserScore(const tagUserData*, WORD, bool) {}
void CGameFrameDlg::OnEventUserStatus(const tagUserData*, WORD, bool) {}

bool CGameFrameDlg::IsObjectValid() {
    return AfxIsValidAddress(this, sizeof(*this), TRUE);
}

WORD CGameFrameDlg::GetViewChairTimer(WORD wViewChairID) {
    // Chairs are mapped through the virtual hook, so a game's own seating applies here too. No
    // match gives 0, and values above 65535 are capped because the WORD would wrap.
    const UINT nLeft = m_GameTimers.GetMostSecondsLeft(
        [&](WORD wChairID) { return SwitchViewChairID(wChairID) == wViewChairID; });
    return static_cast<WORD>(nLeft > 0xFFFF ? 0xFFFF : nLeft);
}

void CGameFrameDlg::AttachGamePeer(IGamePeer* pPeer) {
    if (pPeer == m_pGamePeer)
        return;
    DetachGamePeer();
    m_pGamePeer = pPeer;
    if (pPeer != nullptr)
        pPeer->OnAttach(m_Channel);
}

void CGameFrameDlg::DetachGamePeer() {
    if (IGamePeer* pPeer = m_pGamePeer) {
        // Cleared before the call, so a peer that detaches again from OnDetach finds null and is
        // told once.
        m_pGamePeer = nullptr;
        pPeer->OnDetach();
    }
}

void CGameFrameDlg::BeginFrameTurn() {
    m_GameTimers.BeginTurn();
}

void CGameFrameDlg::DeliverChannel() {
    // With no peer attached nobody listens, and the messages are dropped.
    for (const CGameChannel::ClientMessage& m : m_Channel.TakeClientMessages()) {
        if (m_pGamePeer == nullptr)
            break;
        if (m.bReady) {
            m_pGamePeer->OnClientReady();
        } else if (m.bChat) {
            m_pGamePeer->OnClientChat(m.strText);
        } else {
            m_pGamePeer->OnClientMessage(m.wSubCmdID, m.data.empty() ? nullptr : m.data.data(),
                                         static_cast<WORD>(m.data.size()));
        }
    }
    if (m_pGamePeer != nullptr)
        m_pGamePeer->OnFrame();
    for (const CGameChannel::PeerEvent& e : m_Channel.TakePeerEvents()) {
        if (!IsWindowAlive())
            break;
        HandlePeerEvent(e);
    }
}

void CGameFrameDlg::HandlePeerEvent(const CGameChannel::PeerEvent& e) {
    const void* pData = e.data.empty() ? nullptr : e.data.data();
    const WORD wSize = static_cast<WORD>(e.data.size());
    switch (e.eKind) {
        case CGameChannel::EventKind::GameMessage:
            if (!OnGameMessage(e.wSubCmdID, pData, wSize))
                ++m_dwRejected;
            break;
        case CGameChannel::EventKind::Scene:
            m_cbGameStatus = e.cbGameStatus;
            if (!OnSceneMessage(e.cbGameStatus, e.bFlag, pData, wSize))
                ++m_dwRejected;
            break;
        case CGameChannel::EventKind::UserEnter: {
            const WORD wChair = e.wChairID;
            if (wChair >= FRAME_CHAIRS)
                break;
            const bool bWasSeated = m_bSeated[wChair];
            const tagUserData old = m_Users[wChair];
            m_Users[wChair] = e.User;
            m_bSeated[wChair] = true;
            OnEventUserInfo(&m_Users[wChair], wChair, false);
            if (bWasSeated && old.lScore != e.User.lScore) {
                OnEventUserScore(&m_Users[wChair], wChair, false);
            }
            if (bWasSeated && old.byUserStatus != e.User.byUserStatus) {
                OnEventUserStatus(&m_Users[wChair], wChair, false);
            }
            break;
        }
        case CGameChannel::EventKind::UserLeave: {
            const WORD wChair = e.wChairID;
            if (wChair >= FRAME_CHAIRS || !m_bSeated[wChair])
                break;
            const tagUserData old = m_Users[wChair];
            m_bSeated[wChair] = false;
            m_Users[wChair] = tagUserData{};
            OnEventUserLeave(&old, wChair, false);
            break;
        }
        case CGameChannel::EventKind::MeChair:
            m_wMeChairID = e.wChairID;
            m_bLookonMode = e.bFlag;
            break;
        case CGameChannel::EventKind::Chat:
            if (CChatWiew* pChat = CChatWiew::GetInstance(); pChat && pChat->GetFrameDlg() == this)
                pChat->InsertUserChat(e.strName, e.strText);
            break;
    }
}

void CGameFrameDlg::TickGameTimers() {
    if (!IsWindowAlive())
        return;
    m_GameTimers.Tick([this](WORD wChairID, UINT nSecondsLeft, UINT nTimerID) {
        // Checked per tick: once a handler closes the window, the remaining ticks still count down
        // but reach no hook.
        if (IsWindowAlive())
            OnGameTimer(wChairID, nSecondsLeft, nTimerID);
    });
}
