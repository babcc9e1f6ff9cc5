#include "platform/framework/gameframeapp.h"

#include <chrono>
#include <thread>

#include "platform/framework/chatwiew.h"
#include "platform/framework/gameframedlg.h"
#include "platform/framework/orxgameframeview.h"
#include "platform/win/programclock.h"
#include "platform/win/wnd.h"

CGameFrameApp::CGameFrameApp() = default;

CGameFrameApp::~CGameFrameApp() {
    Cleanup();
}

CGameFrameApp* CGameFrameApp::GetInstance() {
    return dynamic_cast<CGameFrameApp*>(AfxGetApp());
}

BOOL CGameFrameApp::InitInstance() {
    if (m_pGameFrameDlg != nullptr)
        return FALSE;
    m_pGameFrameDlg = CreateGameDlg();
    if (m_pGameFrameDlg == nullptr)
        return FALSE;
    m_pMainWnd = m_pGameFrameDlg;

    if (!m_pGameFrameDlg->InitClientFrame())
        return FALSE;

    m_pChatWiew = m_pGameFrameDlg->CreateChatWiew();
    if (m_pChatWiew != nullptr)
        m_pChatWiew->InitResource();
    m_pGameFrameDlg->OnEnableChat();

    if (CORXGameFrameView* pView = m_pGameFrameDlg->GetOrxGameView())
        pView->InitResource();

    if (m_pGamePeer != nullptr)
        m_pGameFrameDlg->AttachGamePeer(m_pGamePeer);
    return TRUE;
}

int CGameFrameApp::Run() {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    while (IsMainWindowOpen()) {
        const Clock::time_point now = Clock::now();
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - last);
        // Keep the remainder below a millisecond for the next turn.
        last += elapsed;
        win::ProgramClock::Advance(static_cast<std::uint64_t>(elapsed.count()));
        RunFrameTurn();
        std::this_thread::sleep_until(now + std::chrono::milliseconds(kFrameMilliseconds));
    }
    return ExitInstance();
}

int CGameFrameApp::ExitInstance() {
    Cleanup();
    return 0;
}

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
    // 1. Game messages, both ways.
    pDlg->DeliverChannel();
    // 2. Posted window messages (a WM_CLOSE closes the main window here).
    win::DispatchPostedMessages();
    // 3. Window timers, among them the dialog's update tick.
    win::FireDueTimers();
    // 4. Game timers.
    pDlg->TickGameTimers();
    // The widget layer adds input, logic and drawing here.
}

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
    if (m_pMainWnd == m_pGameFrameDlg)
        m_pMainWnd = nullptr;
    delete m_pGameFrameDlg;
    m_pGameFrameDlg = nullptr;
}
