#pragma once
// The game dialog: what the room framework sees of the game. It answers the
// framework's hooks, handles the server's messages, scenes and game timers,
// drives the play view, the board display and the score panel, turns the
// play view's window messages into the play flow and writes protocol
// anomalies to the daily log.
//
// Sources by concern: gameclientdlg.cpp (frame and hooks),
// gameclientdlg_server.cpp (server messages, scenes, game timers),
// gameclientdlg_flow.cpp (window messages and the update tick),
// gameclientdlg_log.cpp (the log writer and its dumps).
#include <cstdint>

#include "client/cmd_game.h"
#include "client/matchrules.h"
#include "client/oldgameframeview.h"
#include "client/orxgameclientview.h"
#include "platform/framework/gameframedlg.h"
#include "platform/win/cstring.h"
#include "platform/win/point.h"
#include "platform/win/types.h"

class CChatWiew;

class CGameClientDlg : public CGameFrameDlg {
public:
    CGameClientDlg();
    CGameClientDlg(const CGameClientDlg&) = delete;
    CGameClientDlg& operator=(const CGameClientDlg&) = delete;
    ~CGameClientDlg() override;

    // --- Framework hooks ---
    // A new CMyChatView, null when it cannot be made.
    CChatWiew* CreateChatWiew() override;
    void OnEnableChat() override;
    // Title, random seed, music list, icon and the 100 ms update timer.
    bool InitClientFrame() override;
    void EmptyHook() override;
    void EmptyHookEx() override;
    // True for TIMER_READY, TIMER_GAME_TIME, TIMER_BOARD_DROP and
    // TIMER_UPDATE, also when nothing happens.
    bool OnGameTimer(WORD wChairID, UINT nSecondsLeft, UINT nTimerID) override;
    bool QueryAllowLookon(bool bAllowLookon, DWORD dwUserID, WORD wChairID) override;
    // Each record is checked before any field is read; false, with nothing
    // changed, for a record that fails.
    bool OnGameMessage(WORD wSubCmdID, const void* pData, WORD wDataSize) override;
    bool OnSceneMessage(BYTE cbGameStatus, bool bLookonOther, const void* pData,
                        WORD wDataSize) override;
    // The user's score and level in the play view.
    void OnEventUserInfo(const tagUserData* pUserData, WORD wChairID, bool bLookonUser) override;
    void OnEventUserLeave(const tagUserData* pUserData, WORD wChairID, bool bLookonUser) override;
    bool IsObjectValid() override;
    void EmptyHookTail() override;
    // The update tick of the play flow; always true.
    bool OnEventUpdate() override;

    // --- Server messages ---
    bool OnSubGameStart(const void* pData, WORD wDataSize);
    bool OnSubGameEnd(const void* pData, WORD wDataSize);

    // --- Window messages of the play view and the board display ---
    LRESULT OnStartGame(WPARAM wParam, LPARAM lParam);
    LRESULT OnChessClick(WPARAM wParam, LPARAM lParam);
    LRESULT OnFlyFinish(WPARAM wParam, LPARAM lParam);
    LRESULT OnStartAnimEnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnSwapEnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnEraseEnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnFallEnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnFreezeEnd(WPARAM wParam, LPARAM lParam);

    // Clears the per-game data (bag, presence, selections, flags) and resets
    // the play view; keeps the chairs, the board copies and the masks.
    void ResetGameData();

    // --- Protocol log ---
    // Appends strText as one line to the daily file of strTag under
    // "LOG/KVRLog/".
    void WriteClientLog(CString strText, CString strTag);
    // The server's and the client's erase masks, as 0 and 1 (19 lines).
    void WriteEraseMismatchLog();
    // An erase correction for the local chair with the client's own packed
    // board before the correction (22 lines).
    void WriteErrorErasedLog(const CMD_S_ERROR_ERASED& ErrorErased);
    // A new board for the local chair (1 line).
    void WriteNewMapLog(WORD wChairID);

    // --- State (the play flow shares it) ---
    WORD m_wMeChairID;
    WORD m_wViewChairID[GAME_PLAYERS];   // by chair
    BYTE m_byUserPresent[GAME_PLAYERS];  // by chair
    std::int32_t m_lMeProgress;
    CPoint m_ptFirstSelect;
    CPoint m_ptSecondSelect;
    BYTE m_byChess[BOARD_CELLS];
    BYTE m_byItems[BOARD_CELLS];
    BYTE m_byServerErase[BOARD_CELLS];
    BYTE m_byClientErase[BOARD_CELLS];
    BYTE m_byBag[BAG_SLOTS];
    bool m_bLineFound;
    bool m_bEraseReady;
    bool m_bEraseArrived;
    bool m_bHintShown;
    // The tick has started the erase of a stored result, which the erase's
    // end applies, once.
    bool m_bEraseStarted;
    // Own throws reported and not yet answered with the server's item
    // notice, in the order sent: every bag the server sent before that
    // answer still holds them.
    CMD_C_USE_ITEM m_OwnThrows[BAG_SLOTS];
    int m_nOwnThrows;
    // What keeps the local input off besides the board's own animations
    // (EnableLocalInput). Each is cleared by the event that ends its wait,
    // by the game's end and by ResetGameData.
    // The local player plays the game under way: from a game start in which
    // it takes part to the game's end or its own leaving.
    bool m_bMeInGame;
    // The game start's board drop is still due.
    bool m_bDropPending;
    // A swap or a cascade was reported and neither its erase result nor a
    // correction has come.
    bool m_bResultAwaited;
    // A landing on the local player was reported and its effect has not come.
    bool m_bLandingAwaited;
    // SUB_C_NO_MOVE went out and its new board has not come; then, the new
    // board is stored and not shown yet.
    bool m_bNewMapAsked;
    bool m_bNewMapStored;
    CMatchRules m_MatchRules;
    COldGameFrameView m_OldFrameView;
    CORXGameClientView m_GameClientView;

    DECLARE_MESSAGE_MAP()

protected:
    // TIMER_UPDATE runs the update tick; other ids are ignored.
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    bool OnSubUserOut(const void* pData, WORD wDataSize);
    bool OnSubNewMap(const void* pData, WORD wDataSize);
    bool OnSubErrorErased(const void* pData, WORD wDataSize);
    bool OnSubEraseResult(const void* pData, WORD wDataSize);
    bool OnSubUseItem(const void* pData, WORD wDataSize);
    bool OnSubItemEffect(const void* pData, WORD wDataSize);
    bool OnSceneWait(const void* pData, WORD wDataSize);
    bool OnScenePlay(const void* pData, WORD wDataSize);
    // The item hint on the local board.
    void ShowItemHint();
    // The view chair of a chair, when both lie within the table.
    bool GetViewChair(WORD wChairID, BYTE& byViewChair) const;
    // Through the framework, only while game sounds are on.
    void PlayGameSound(LPCSTR pszPath);
    // The red or the blue flight effect of an item.
    void PlayFlightAnimation(BYTE byItem);
    // The stored result of the local board shown: bag, progress, board and
    // items, its fall, and the line test of the refilled board.
    void ApplyStoredResult();
    // The server has taken an own throw: its bag without the item.
    void OnOwnThrowTaken(const CMD_S_USE_ITEM& UseItem);
    // After the local board's fall: await the cascade, input on, or ask for
    // a new board.
    void ContinueAfterOwnFall();
    // A swap, erase or fall of the local board runs, or its board drop is
    // due.
    bool IsLocalBoardBusy() const;
    // The answer to the swap or cascade sent is still to come, or stored and
    // not shown: the tick is to show it. An answer shown already is not
    // waited for again.
    bool IsResultOnItsWay() const;
    // Something the server sends about the local board is awaited, or stored
    // and not shown yet.
    bool IsAwaitingServer() const;
    // The one way the local input goes on: only while the local player plays
    // the game (not watching, not gone), is not frozen, its board is at rest
    // and nothing is awaited. A click before that would act on a board about
    // to change, or send a swap the server does not expect. Where this
    // refuses, the event that ends the wait comes back here.
    bool MayEnableLocalInput() const;
    void EnableLocalInput();
    // Asks for a new board, unless one is asked for already or stored.
    void SendNoMove();
    // Ends every wait of the local input; the local player plays no game.
    void ClearLocalWaits();
};
