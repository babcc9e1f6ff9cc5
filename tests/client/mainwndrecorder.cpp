#include "tests/client/mainwndrecorder.h"

#include "client/windowmessages.h"

namespace clienttest {

void PrintTo(const SentMessage& m, std::ostream* os) {
    *os << "{0x" << std::hex << m.message << std::dec << ", " << m.wParam << ", " << m.lParam
        << "}";
}

LRESULT MainWndRecorder::Record(UINT message, WPARAM wParam, LPARAM lParam) {
    const SentMessage m{message, wParam, lParam};
    seen.push_back(m);
    // A copy: the handler may send again and grow the list.
    if (onMessage)
        onMessage(m);
    return 0;
}

BEGIN_MESSAGE_MAP(MainWndRecorder, CGameFrameDlg)
ON_MESSAGE(WM_START_GAME, &MainWndRecorder::OnStartGame)
ON_MESSAGE(WM_CHESS_CLICK, &MainWndRecorder::OnChessClick)
ON_MESSAGE(WM_FLY_FINISH, &MainWndRecorder::OnFlyFinish)
ON_MESSAGE(WM_START_ANIM_END, &MainWndRecorder::OnStartAnimEnd)
ON_MESSAGE(WM_SWAP_END, &MainWndRecorder::OnSwapEnd)
ON_MESSAGE(WM_ERASE_END, &MainWndRecorder::OnEraseEnd)
ON_MESSAGE(WM_FALL_END, &MainWndRecorder::OnFallEnd)
ON_MESSAGE(WM_FREEZE_END, &MainWndRecorder::OnFreezeEnd)
// Recorded instead of closing, so a test can go on.
ON_MESSAGE(WM_CLOSE, &MainWndRecorder::OnCloseMessage)
END_MESSAGE_MAP()

MainWndRecorder::MainWndRecorder() : CGameFrameDlg(&m_Placeholder) {}

MainWndRecorder::~MainWndRecorder() {
    if (m_pApp != nullptr && m_pApp->m_pMainWnd == this)
        m_pApp->m_pMainWnd = nullptr;
}

void MainWndRecorder::MakeMainWindow(CWinApp& app) {
    app.m_pMainWnd = this;
    m_pApp = &app;
}

std::vector<SentMessage> MainWndRecorder::Of(UINT message) const {
    std::vector<SentMessage> out;
    for (const SentMessage& m : seen) {
        if (m.message == message)
            out.push_back(m);
    }
    return out;
}

}  // namespace clienttest
