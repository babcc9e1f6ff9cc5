#include "platform/framework/gameframeapp.h"

#include <SDL.h>

#include <chrono>
#include <string>
#include <thread>

#include "gui/src/graphics.h"
#include "platform/framework/chatwiew.h"
#include "platform/framework/gameframedlg.h"
#include "platform/framework/orxfocushandler.h"
#include "platform/framework/orxgameframeview.h"
#include "platform/framework/orxhgeanimation.h"
#include "platform/framework/orxhgegraphics.h"
#include "platform/framework/orxhgewindow.h"
#include "platform/framework/orximageloader.h"
#include "platform/framework/orxresource.h"
#include "platform/framework/quickchatwiew.h"
#include "platform/hge/hge.h"
#include "platform/win/gbk.h"
#include "platform/win/programclock.h"
#include "platform/win/wnd.h"

namespace {

constexpr std::uint32_t kClearColour = 0xFF000000;

}  // namespace

// The second initializer dereferences m_pHge, so the class must declare m_pHge before m_pInput.
CGameFrameApp::CGameFrameApp()
    : m_pHge(hgeCreate(HGE_VERSION)),
      m_pInput(std::make_unique<ORXInputDispatcher>(&m_pHge->Input_GetState(),
                                                    &ORXHgeWindow::GetFrameFocusHandler())) {}

// The dialog, the panel and the engine graphics are destroyed while the engine is still held;
// Release comes last.
CGameFrameApp::~CGameFrameApp() {
    Cleanup();
    m_pEngineGraphics.reset();
    m_pHge->Release();
}

CGameFrameApp* CGameFrameApp::GetInstance() {
    return dynamic_cast<CGameFrameApp*>(AfxGetApp());
}

BOOL CGameFrameApp::InitInstance() {
    if (m_pGameFrameDlg != nullptr)
        return FALSE;
    // What the dialog and its views make from here on is ours to free.
    if (m_uResourceRun == 0)
        m_uResourceRun = ORXResource::BeginRun();
    // Toolkit images load through the engine from here on.
    ORXImageLoader::Install();
    m_pGameFrameDlg = CreateGameDlg();
    if (m_pGameFrameDlg == nullptr)
        return FALSE;
    m_pMainWnd = m_pGameFrameDlg;

    if (!m_pGameFrameDlg->InitClientFrame())
        return FALSE;

    m_pChatWiew = m_pGameFrameDlg->CreateChatWiew();
    if (m_pChatWiew != nullptr) {
        m_pChatWiew->SetFrameDlg(m_pGameFrameDlg);
        m_pChatWiew->InitResource();
    }
    m_pGameFrameDlg->OnEnableChat();

    if (CORXGameFrameView* pView = m_pGameFrameDlg->GetOrxGameView())
        pView->InitResource();

    if (m_pGamePeer != nullptr)
        m_pGameFrameDlg->AttachGamePeer(m_pGamePeer);

    m_uLastClock = win::ProgramClock::Now();
    m_uStepRemainder = 0;
    m_uLogicSteps = 0;
    m_uDrawnFrames = 0;
    return TRUE;
}

void CGameFrameApp::ShowMainWindowTitle() {
    if (m_pMainWnd == nullptr)
        return;
    // The window text is held in GBK, while the title is passed to the engine as UTF-8.
    const std::string strTitle = win::GbkToUtf8(m_pMainWnd->GetWindowText().GetString());
    m_pHge->System_SetState(HGE_TITLE, strTitle.c_str());
    const std::string strIcon = win::IconImagePath(m_pMainWnd->GetIcon(TRUE));
    m_pHge->System_SetState(HGE_ICON, strIcon.c_str());
}

int CGameFrameApp::Run() {
    m_pHge->System_SetState(HGE_SCREENWIDTH, kWindowWidth);
    m_pHge->System_SetState(HGE_SCREENHEIGHT, kWindowHeight);
    if (!m_pHge->System_Initiate()) {
        // Nothing could show the table; the engine said why.
        ExitInstance();
        return 1;
    }
    ShowMainWindowTitle();
    // Typed text for the chat's input line.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_StartTextInput();

    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    Clock::time_point next = last;
    while (IsMainWindowOpen()) {
        const Clock::time_point now = Clock::now();
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - last);
        // Keep the remainder below a millisecond for the next turn.
        last += elapsed;
        win::ProgramClock::Advance(static_cast<std::uint64_t>(elapsed.count()));
        RunFrameTurn();
        // Pace on a fixed schedule; after a stall start it afresh.
        next += std::chrono::milliseconds(kFrameMilliseconds);
        if (next < now)
            next = now + std::chrono::milliseconds(kFrameMilliseconds);
        std::this_thread::sleep_until(next);
    }
    return ExitInstance();
}

int CGameFrameApp::ExitInstance() {
    Cleanup();
    return 0;
}

void CGameFrameApp::ExitInstanceAtExit() {
    hgeCreate(HGE_VERSION);  // a reference never given back: no shutdown
    ExitInstance();
}

// Works before or after InitInstance: without a dialog the peer is only stored, and InitInstance
// attaches it later.
void CGameFrameApp::SetGamePeer(IGamePeer* pPeer) {
    m_pGamePeer = pPeer;
    if (m_pGameFrameDlg != nullptr)
        m_pGameFrameDlg->AttachGamePeer(pPeer);
}

bool CGameFrameApp::IsMainWindowOpen() const {
    return m_pMainWnd != nullptr && m_pMainWnd->IsWindowAlive();
}

void CGameFrameApp::RunFrameTurn() {
    CGameFrameDlg* pDlg = m_pGameFrameDlg;
    if (pDlg == nullptr || !IsMainWindowOpen())
        return;
    pDlg->BeginFrameTurn();
    // 0. Input.
    PollEvents();
    // 1. Game messages, both ways.
    pDlg->DeliverChannel();
    // 2. Posted window messages (a WM_CLOSE closes the main window here).
    win::DispatchPostedMessages();
    // 3. Window timers, among them the dialog's update tick.
    win::FireDueTimers();
    // 4. Game timers.
    pDlg->TickGameTimers();
    ORXHgeWindow::FireDueTimers();
    // Messages and timers may have closed the window, in which case neither logic nor drawing
    // follows.
    if (!IsMainWindowOpen())
        return;
    // 5. Logic at a fixed rate, then one drawing.
    const int nSteps = LogicStepsDue();
    for (int i = 0; i < nSteps && IsMainWindowOpen(); ++i)
        LogicStep();
    if (IsMainWindowOpen())
        Present();
}

void CGameFrameApp::PollEvents() {
    // Commands of windows without their own handler go to the view driven.
    if (CORXGameFrameView* pView = m_pGameFrameDlg->GetOrxGameView())
        ORXHgeWindow::SetCommandTarget(pView);
    m_pInput->ClearRoots();
    // Hit in the order they are drawn from the top: chat over the table.
    if (m_pChatWiew != nullptr) {
        m_pInput->AddRoot(m_pChatWiew->GetQuickChatWiew(), false);
        m_pInput->AddRoot(m_pChatWiew, false);
    }
    m_pInput->AddRoot(&ORXHgeWindow::GetTopWindow(), true);
    if (m_pGameFrameDlg != nullptr)
        m_pInput->AddRoot(m_pGameFrameDlg->GetOrxGameView(), false);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            if (IsMainWindowOpen())
                m_pMainWnd->SendMessage(WM_CLOSE, 0, 0);
            continue;
        }
        // The engine shows the whole frame again where the window lost it.
        m_pHge->System_WindowEvent(event);
        m_pInput->FeedEvent(event);
    }
}

// Turns elapsed clock time into whole steps and carries the rest over. At 60 steps a second, 16 ms
// adds 960 and gives no step; another 16 ms makes 1920, giving one step with 920 left.
int CGameFrameApp::LogicStepsDue() {
    const std::uint64_t uNow = win::ProgramClock::Now();
    if (uNow < m_uLastClock) {  // the clock was reset
        m_uLastClock = uNow;
        m_uStepRemainder = 0;
    }
    // In units of 1/(1000 x steps per second) s, so 60 steps a second are exact.
    m_uStepRemainder += (uNow - m_uLastClock) * kLogicStepsPerSecond;
    m_uLastClock = uNow;
    std::uint64_t uSteps = m_uStepRemainder / 1000;
    m_uStepRemainder %= 1000;
    // Steps above the limit are dropped, not postponed: the remainder is already below 1000, so a
    // long stall is never caught up.
    if (uSteps > static_cast<std::uint64_t>(kMaxLogicSteps))
        uSteps = kMaxLogicSteps;
    return static_cast<int>(uSteps);
}

void CGameFrameApp::LogicStep() {
    ORXHgeAnimation::UpdateAll();
    if (CORXGameFrameView* pView = m_pGameFrameDlg->GetOrxGameView())
        pView->logic();
    ORXHgeWindow::GetTopWindow().logic();
    if (m_pChatWiew != nullptr)
        m_pChatWiew->logic();
    ++m_uLogicSteps;
    // What this step polled is not reported again.
    m_pHge->Input_GetState().beginFrame();
}

void CGameFrameApp::DrawFrame(gui::Graphics* pGraphics) {
    if (m_pGameFrameDlg != nullptr) {
        if (CORXGameFrameView* pView = m_pGameFrameDlg->GetOrxGameView())
            pView->DrawAsRoot(pGraphics);
    }
    ORXHgeWindow::GetTopWindow().DrawAsRoot(pGraphics);
    if (m_pChatWiew != nullptr)
        m_pChatWiew->DrawChat(pGraphics);
}

void CGameFrameApp::Present() {
    // With a graphics object supplied, the frame goes there and the engine's scene is not touched;
    // it still counts as drawn.
    if (m_pGraphics != nullptr) {
        DrawFrame(m_pGraphics);
        ++m_uDrawnFrames;
        return;
    }
    if (!m_pEngineGraphics)
        m_pEngineGraphics = std::make_unique<ORXHgeGraphics>();
    m_pHge->Gfx_BeginScene();
    m_pHge->Gfx_Clear(kClearColour);
    m_pEngineGraphics->beginDraw();
    DrawFrame(m_pEngineGraphics.get());
    m_pEngineGraphics->endDraw();
    m_pHge->Gfx_EndScene();
    ++m_uDrawnFrames;
}

// Runs turns without sleeping or reading real time, so results depend on the arguments:
// RunFrames(3, 20) advances 60 ms and, at 60 steps a second, makes 3 logic steps. The result is
// below nCount if the window closes early; the turn that closed it is counted.
int CGameFrameApp::RunFrames(int nCount, UINT uMsPerFrame) {
    int nRun = 0;
    for (; nRun < nCount && IsMainWindowOpen(); ++nRun) {
        win::ProgramClock::Advance(uMsPerFrame);
        RunFrameTurn();
    }
    return nRun;
}

void CGameFrameApp::Cleanup() {
    if (m_pGameFrameDlg != nullptr)
        m_pGameFrameDlg->DetachGamePeer();
    delete m_pChatWiew;
    m_pChatWiew = nullptr;
    // While the views that made them still live: no animation is left with a
    // sink that is gone, no button with a parent that is gone.
    if (m_uResourceRun != 0) {
        ORXResource::EndRun(m_uResourceRun);
        m_uResourceRun = 0;
    }
    if (m_pMainWnd == m_pGameFrameDlg)
        m_pMainWnd = nullptr;
    delete m_pGameFrameDlg;
    m_pGameFrameDlg = nullptr;
}
