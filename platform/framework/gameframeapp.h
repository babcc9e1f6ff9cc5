#pragma once
// The framework's application: creates the game dialog through the game's
// factory, calls its set-up hooks and runs the frame loop of the table
// window (1024 x 768).
//
// One turn of the loop: input (SDL events, when a window is open, into the
// engine's input state and the input dispatcher), game messages, posted
// window messages, window timers (CWnd and framework windows), game timers,
// then the logic steps due, then one drawing of the game view and, over it,
// the top window and the chat panel (DrawChat), presented by the engine.
// Input goes to the quick-chat panel and the chat panel first, then to the
// top window and the game view.
//
// Logic runs at a fixed kLogicStepsPerSecond of the program clock: a turn
// runs as many steps as the clock has moved on, at most kMaxLogicSteps (the
// rest is dropped, so a stall does not replay for seconds). A step moves the
// animations, runs the logic of the game view, the top window and the chat
// panel, then starts a new input frame, so a key press is reported by
// Input_GetKey in one step only; input that arrives in a turn without a step
// waits for the next step.
#include <cstdint>
#include <memory>

#include "platform/framework/orxinputdispatcher.h"
#include "platform/win/types.h"
#include "platform/win/winapp.h"

namespace gui {
class Graphics;
}
class CChatWiew;
class CGameFrameDlg;
class HGE;
class IGamePeer;
class ORXHgeGraphics;

class CGameFrameApp : public CWinApp {
public:
    // Real-time turns of Run, about 60 a second.
    static constexpr UINT kFrameMilliseconds = 16;
    static constexpr int kWindowWidth = 1024;
    static constexpr int kWindowHeight = 768;
    static constexpr int kLogicStepsPerSecond = 60;
    // Steps one turn runs at most: one and a few to catch up.
    static constexpr int kMaxLogicSteps = 5;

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
    // Opens the engine's window with the main window's title and icon, then
    // turns of the frame loop on real time (about 60 a second, sleeping
    // between them) until the main window is destroyed or the engine's
    // window is closed (which sends WM_CLOSE to the main window); then
    // ExitInstance. Without a window (no display found, say) it ends at
    // once with 1 after ExitInstance; the engine has said why.
    int Run() override;
    // Lets go of the peer, destroys the chat panel, then every button,
    // animation, image and font made since InitInstance that is still alive
    // (the game never deletes its own; ORXResource), then the dialog.
    int ExitInstance() override;
    // For an exit() from inside a call of the frame loop, from an exit
    // handler: the X library ends the process so when the window is
    // destroyed from outside or the connection breaks. What the game made
    // goes while the toolkit still lives, as in ExitInstance, and the engine
    // stays up with its window: closing it would speak to the display again.
    void ExitInstanceAtExit();

    CGameFrameDlg* GetGameFrameDlg() const { return m_pGameFrameDlg; }
    // The resource run open since InitInstance, 0 when none is.
    unsigned GetResourceRun() const { return m_uResourceRun; }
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

    ORXInputDispatcher& GetInputDispatcher() { return *m_pInput; }
    // Drawing goes to this graphics instead of the engine frame (tests);
    // null for the engine frame again.
    void SetGraphics(gui::Graphics* pGraphics) { m_pGraphics = pGraphics; }
    // Logic steps and drawn frames since InitInstance.
    std::uint64_t GetLogicSteps() const { return m_uLogicSteps; }
    std::uint64_t GetDrawnFrames() const { return m_uDrawnFrames; }
    // Draws the game view, then the top window and the chat panel over it.
    void DrawFrame(gui::Graphics* pGraphics);
    // Shows the main window's title and icon on the engine's window.
    void ShowMainWindowTitle();

private:
    void Cleanup();
    void PollEvents();
    int LogicStepsDue();
    void LogicStep();
    void Present();

    HGE* m_pHge;
    std::unique_ptr<ORXInputDispatcher> m_pInput;
    std::unique_ptr<ORXHgeGraphics> m_pEngineGraphics;
    gui::Graphics* m_pGraphics = nullptr;
    std::uint64_t m_uLastClock = 0;
    std::uint64_t m_uStepRemainder = 0;  // ms x steps per second
    std::uint64_t m_uLogicSteps = 0;
    std::uint64_t m_uDrawnFrames = 0;

    CGameFrameDlg* m_pGameFrameDlg = nullptr;
    CChatWiew* m_pChatWiew = nullptr;
    IGamePeer* m_pGamePeer = nullptr;
    unsigned m_uResourceRun = 0;
};
