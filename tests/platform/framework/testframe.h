#pragma once
// A game dialog and application for the framework's tests: every hook the
// framework calls is written to a log, and handlers can be scripted.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/chatwiew.h"
#include "platform/framework/gameframeapp.h"
#include "platform/framework/gameframedlg.h"
#include "platform/framework/gameframeview.h"
#include "platform/framework/orxgameframeview.h"
#include "platform/framework/scriptedgamepeer.h"
#include "platform/framework/taguserdata.h"
#include "platform/win/programclock.h"

namespace testframe {

using Log = std::vector<std::string>;

// Fills the view argument that the base dialog's constructor asks for; its overrides do nothing,
// and the tests look at PlayView instead.
class PlaceholderView : public CGameFrameView {
public:
    PlaceholderView() : CGameFrameView(true, 24) {}
    void ResetGameView() override {}
    void RectifyGameView(int, int) override {}
    void DrawGameView(void*, int, int) override {}
};

class PlayView : public CORXGameFrameView {
public:
    explicit PlayView(Log& log) : m_log(log) {}
    void InitResource() override { m_log.push_back("view InitResource"); }

private:
    Log& m_log;
};

class Chat : public CChatWiew {
public:
    explicit Chat(Log& log) : m_log(log) {}
    void InitResource() override { m_log.push_back("chat InitResource"); }

private:
    Log& m_log;
};

struct Tick {
    WORD wChairID;
    UINT nSecondsLeft;
    UINT nTimerID;
    std::uint64_t uClock;  // program clock at the tick
};

class Dialog : public CGameFrameDlg {
public:
    // The base constructor gets the address of m_Placeholder before that member is built, so it
    // may keep the pointer but not use the object yet. m_View is complete by the time the body
    // registers it.
    explicit Dialog(Log& log) : CGameFrameDlg(&m_Placeholder), m_log(log), m_View(log) {
        SetOrxGameView(&m_View);
        m_byFrameFlag = 1;
        SetFrameDlgSizeType(1);
    }

    bool InitClientFrame() override {
        m_log.push_back("InitClientFrame");
        return m_bInitResult;
    }
    CChatWiew* CreateChatWiew() override {
        m_log.push_back("CreateChatWiew");
        return makeChat ? makeChat() : new Chat(m_log);
    }
    void OnEnableChat() override {
        m_log.push_back("OnEnableChat");
        CGameFrameDlg::OnEnableChat();
    }
    bool OnGameTimer(WORD wChairID, UINT nSecondsLeft, UINT nTimerID) override {
        m_ticks.push_back({wChairID, nSecondsLeft, nTimerID, win::ProgramClock::Now()});
        if (onTimer)
            onTimer(wChairID, nSecondsLeft, nTimerID);
        return true;
    }
    bool OnGameMessage(WORD wSubCmdID, const void* pData, WORD wDataSize) override {
        m_log.push_back("message " + std::to_string(wSubCmdID) + "/" + std::to_string(wDataSize));
        return onMessage ? onMessage(wSubCmdID, pData, wDataSize) : true;
    }
    bool OnSceneMessage(BYTE cbGameStatus, bool, const void*, WORD wDataSize) override {
        m_log.push_back("scene " + std::to_string(cbGameStatus) + "/" + std::to_string(wDataSize));
        return true;
    }
    void OnEventUserInfo(const tagUserData* pUser, WORD wChairID, bool) override {
        m_log.push_back("user " + std::to_string(wChairID) + " " + pUser->szName + " " +
                        std::to_string(pUser->lScore));
    }
    void OnEventUserLeave(const tagUserData* pUser, WORD wChairID, bool) override {
        m_log.push_back("leave " + std::to_string(wChairID) + " " + pUser->szName);
    }
    void OnEventUserScore(const tagUserData*, WORD wChairID, bool) override {
        m_log.push_back("score " + std::to_string(wChairID));
    }
    void OnEventUserStatus(const tagUserData* pUser, WORD wChairID, bool) override {
        m_log.push_back("status " + std::to_string(wChairID) + " " +
                        std::to_string(pUser->byUserStatus));
    }

    PlayView& View() { return m_View; }
    const std::vector<Tick>& Ticks() const { return m_ticks; }
    void ClearTicks() { m_ticks.clear(); }

    bool m_bInitResult = true;
    std::function<void(WORD, UINT, UINT)> onTimer;
    std::function<bool(WORD, const void*, WORD)> onMessage;
    // A real chat panel in place of the logging one.
    std::function<CChatWiew*()> makeChat;

private:
    Log& m_log;
    PlaceholderView m_Placeholder;
    PlayView m_View;
    std::vector<Tick> m_ticks;
};

class App : public CGameFrameApp {
public:
    CGameFrameDlg* CreateGameDlg() override {
        if (!m_bCreate)
            return nullptr;
        m_pDialog = new Dialog(m_log);
        m_pDialog->m_bInitResult = m_bInitOk;
        m_pDialog->makeChat = m_makeChat;
        return m_pDialog;
    }
    Dialog& Dlg() { return *m_pDialog; }

    Log m_log;
    bool m_bCreate = true;
    bool m_bInitOk = true;
    std::function<CChatWiew*()> m_makeChat;

private:
    Dialog* m_pDialog = nullptr;
};

// Builds user data with an id derived from the chair, so chair 1 gets 1001 and different chairs
// never share one. A name too long for the field is cut and still terminated.
inline tagUserData User(WORD wChairID, const char* pszName, std::int32_t lScore,
                        BYTE byStatus = USER_STATUS_SIT) {
    tagUserData user;
    user.dwUserID = 1000u + wChairID;
    user.wChairID = wChairID;
    std::snprintf(user.szName, sizeof(user.szName), "%s", pszName);
    user.lScore = lScore;
    user.byUserStatus = byStatus;
    return user;
}

// Seats the local player when the peer is attached: its chair, then its
// user record with the name given (GBK).
inline void SeatLocalPlayer(CScriptedGamePeer& peer, WORD wChairID, const std::string& strName) {
    peer.OnAttachPost([wChairID, strName](CGameChannel& channel) {
        channel.PostMeChair(wChairID, false);
        channel.PostUserEnter(User(wChairID, strName.c_str(), 0));
    });
}

}  // namespace testframe
