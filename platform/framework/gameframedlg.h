#pragma once
// The framework's game dialog: the main window of the table. It keeps the
// seats, the game timers, the settings and the game-message channel, and
// calls the game through the virtual hooks below.
#include <string>

#include "platform/framework/gamechannel.h"
#include "platform/framework/gametimers.h"
#include "platform/framework/taguserdata.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"
#include "platform/win/wnd.h"

class CChatWiew;
class CGameFrameView;
class CORXGameFrameView;
class IGamePeer;

class CGameFrameDlg : public CWnd {
public:
    // The last argument of SendData the game always passes.
    static constexpr WORD kSendTag = 100;

    explicit CGameFrameDlg(CGameFrameView* pGameFrameView);
    ~CGameFrameDlg() override;

    // --- Services of the game ---
    // From now on the framework drives that view.
    bool SetOrxGameView(CORXGameFrameView* pView);
    bool SetFrameDlgSizeType(int nSizeType);
    // Keeps the path of the background-music list (format: ORXMusicList) and
    // plays its first music as a looping stream. False when the list names
    // no music.
    bool LoadBackMusic(LPCSTR pszMusicList);
    // Queues a copy of the record for the peer. Fails only for null data with
    // a nonzero size.
    bool SendData(WORD wSubCmdID, const void* pData, WORD wDataSize, WORD wSendTag);
    // The ready notice; the data is not sent.
    bool SendUserReady(const void* pData, WORD wDataSize);
    // Queues a chat line (GBK) for the peer; the chat panel sends through it.
    // False for an empty line.
    bool SendChatMessage(const std::string& strText);
    bool SetGameTimer(WORD wChairID, UINT nTimerID, UINT nSeconds);
    bool KillGameTimer(UINT nTimerID);
    WORD GetMeChairID() const { return m_wMeChairID; }
    // Null for an empty seat or a chair outside the table.
    const tagUserData* GetUserData(WORD wChairID) const;
    bool IsLookonMode() const { return m_bLookonMode; }
    bool IsAllowLookon() const { return m_bAllowLookon; }
    // (chair - local chair + 2) mod 4, so the local chair is view chair 2;
    // INVALID_CHAIR for a chair outside the table or before the local
    // player has a seat.
    virtual WORD SwitchViewChairID(WORD wChairID);
    bool IsEnableGameSound() const { return m_bEnableGameSound; }
    // Plays (and records) a sound while game sounds are on, as
    // CGlobalUnits::PlayHgeSound does.
    bool PlayHgeGameSound(LPCSTR pszPath, bool bLoop, int nVolume, bool bStream);

    // --- Hooks the game's dialog overrides ---
    virtual CChatWiew* CreateChatWiew();
    virtual void OnEnableChat();
    virtual bool InitClientFrame() = 0;
    virtual void EmptyHook() {}
    virtual void EmptyHookEx() {}
    virtual bool OnGameTimer(WORD wChairID, UINT nSecondsLeft, UINT nTimerID) = 0;
    virtual bool QueryAllowLookon(bool bAllowLookon, DWORD dwUserID, WORD wChairID);
    virtual bool OnGameMessage(WORD wSubCmdID, const void* pData, WORD wDataSize) = 0;
    virtual bool OnSceneMessage(BYTE cbGameStatus, bool bLookonOther, const void* pData,
                                WORD wDataSize) = 0;
    // A user sat down or the user's record changed.
    virtual void OnEventUserInfo(const tagUserData* pUserData, WORD wChairID, bool bLookonUser);
    // A user left the seat; the seat is already empty.
    virtual void OnEventUserLeave(const tagUserData* pUserData, WORD wChairID, bool bLookonUser);
    virtual bool IsObjectValid();
    virtual void EmptyHookTail() {}
    virtual bool OnEventUpdate() { return true; }
    // The framework's own user hooks, after OnEventUserInfo for a change of
    // score or status.
    virtual void OnEventUserScore(const tagUserData* pUserData, WORD wChairID, bool bLookonUser);
    virtual void OnEventUserStatus(const tagUserData* pUserData, WORD wChairID, bool bLookonUser);

    // --- Framework side ---
    CGameFrameView* GetGameFrameView() const { return m_pGameFrameView; }
    CORXGameFrameView* GetOrxGameView() const { return m_pOrxGameView; }
    int GetFrameDlgSizeType() const { return m_nSizeType; }
    const CString& GetBackMusicList() const { return m_strBackMusic; }
    BYTE GetFrameFlag() const { return m_byFrameFlag; }
    void EnableGameSound(bool bEnable) { m_bEnableGameSound = bEnable; }
    void SetAllowLookon(bool bAllow) { m_bAllowLookon = bAllow; }
    // The game status of the latest scene.
    BYTE GetGameStatus() const { return m_cbGameStatus; }
    // Game messages and scenes whose handler returned false.
    DWORD GetRejectedMessages() const { return m_dwRejected; }

    // Seconds left of the running timer of a view chair with the most left.
    WORD GetViewChairTimer(WORD wViewChairID);
    const CGameTimers& GetGameTimers() const { return m_GameTimers; }

    // The peer stays the caller's. Attaching calls its OnAttach.
    void AttachGamePeer(IGamePeer* pPeer);
    void DetachGamePeer();
    IGamePeer* GetGamePeer() const { return m_pGamePeer; }
    CGameChannel& GetChannel() { return m_Channel; }

    // Steps of one turn of the frame loop, in this order.
    void BeginFrameTurn();
    // The client's messages to the peer, then the peer's to the dialog.
    void DeliverChannel();
    void TickGameTimers();

    DECLARE_MESSAGE_MAP()

protected:
    // A flag of the frame the game's constructor sets to 1.
    BYTE m_byFrameFlag = 0;

private:
    void HandlePeerEvent(const CGameChannel::PeerEvent& event);

    CGameFrameView* m_pGameFrameView;
    CORXGameFrameView* m_pOrxGameView = nullptr;
    int m_nSizeType = 0;
    CString m_strBackMusic;
    WORD m_wMeChairID = INVALID_CHAIR;
    bool m_bLookonMode = false;
    bool m_bAllowLookon = false;
    bool m_bEnableGameSound = true;
    BYTE m_cbGameStatus = 0;
    DWORD m_dwRejected = 0;
    tagUserData m_Users[FRAME_CHAIRS];
    bool m_bSeated[FRAME_CHAIRS] = {};
    CGameTimers m_GameTimers;
    CGameChannel m_Channel;
    IGamePeer* m_pGamePeer = nullptr;
};
