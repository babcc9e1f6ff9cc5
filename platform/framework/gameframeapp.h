#pragma once
// The framework's application: creates the game dialog through the game's
// factory, calls its set-up hooks and runs the frame loop.
#include "platform/win/types.h"
#include "platform/win/winapp.h"

class CChatWiew;
class CGameFrameDlg;
class IGamePeer;

class CGameFrameApp : public CWinApp {
public:
    // Real-time turns of Run, about 60 a second.
    static constexpr UINT kFrameMilliseconds = 16;

    CGameFrameApp();
    ~CGameFrameApp() override;

    // The application object, if it is a framework application.
    static CGameFrameApp* GetInstance();

    // In this order: the game dialog from CreateGameDlg, which becomes the
    // main window; InitClientFrame; CreateChatWiew, the panel's InitResource
    // and OnEnableChat; the play view's InitResource; then the peer is
    // attached and sends the seats and the scene, which reach the dialog in
    // the first turn of the frame loop. False when a step fails.
    BOOL InitInstance() override;
    // Turns of the frame loop on real time until the main window closes, then
    // ExitInstance.
    int Run() override;
    // Lets go of the peer and destroys the chat panel and the dialog.
    int ExitInstance() override;

    CGameFrameDlg* GetGameFrameDlg() const { return m_pGameFrameDlg; }
    CChatWiew* GetChatWiew() const { return m_pChatWiew; }
    // The peer of the game-message channel; it stays the caller's. Set it
    // before InitInstance, or later to attach at once.
    void SetGamePeer(IGamePeer* pPeer);
    bool IsMainWindowOpen() const;

    // One turn of the frame loop at the current program clock.
    void RunFrameTurn();
    // Up to nCount turns, each after advancing the program clock by
    // uMsPerFrame; stops when the main window closes. Returns the turns run.
    int RunFrames(int nCount, UINT uMsPerFrame);

    // The game's factory hook.
    virtual CGameFrameDlg* CreateGameDlg() = 0;

private:
    void Cleanup();

    CGameFrameDlg* m_pGameFrameDlg = nullptr;
    CChatWiew* m_pChatWiew = nullptr;
    IGamePeer* m_pGamePeer = nullptr;
};
