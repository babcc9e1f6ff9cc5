// Fuzz target: the game dialog of the real application, headless, fed from
// one input (see fuzzscript.h) with server messages of any sub-command, size
// and bytes, scenes, user records, chat lines, mouse and key input and time,
// through the framework's game-message channel and input dispatcher, on the
// program clock. A peer of our own posts what the input says and listens to
// whatever the client sends.
//
// The application stays open for kInputsPerOpening inputs: opening it
// decodes every image of the table, which costs more than a whole input.
// Each input starts at an emptied table instead: every seat left, no chair of
// the local player, the game timers stopped, buttons and keys released, no
// focus. An input that closes the window (the exit button, the ready
// countdown running out) has the next one open the application afresh.
//
// So a crash may need the inputs before it. The work folder keeps them in
// `history`: the inputs since the application was last opened, joined with
// the NewTable operation into one input that replays them from a freshly
// opened application (kivora_fuzz_replay history). A crashed process leaves
// its work folder behind (/tmp/kivora-fuzz-*).
//
// The turns draw through a graphics that paints nothing, so the game's
// drawing code runs every turn without the cost of blending pixels; every
// kRealFrameEvery inputs since the opening (a NewTable ends one as well) end
// with a real frame drawn through the engine. (Both graphics leave the game in
// the same state; only the engine's own drawing differs.)
//
// The target works in a folder of its own (for the log files the dialog
// writes), with the game data linked in, so give libFuzzer absolute paths.
// The same entry point serves libFuzzer (preset fuzz) and a corpus replayer
// (replay/replay_main.cpp) built with the other presets.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "client/gameclientapp.h"
#include "platform/framework/gamechannel.h"
#include "platform/framework/gameframedlg.h"
#include "platform/framework/gamepeer.h"
#include "platform/framework/orxfocushandler.h"
#include "platform/framework/orxhgewindow.h"
#include "platform/hge/hge.h"
#include "platform/win/debug.h"
#include "platform/win/startup.h"
#include "tests/client/workfolder.h"
#include "tests/fuzz/fuzzscript.h"
#include "tests/gui/nullgraphics.h"

namespace {

namespace fs = std::filesystem;

// Turns of the frame loop one input runs at most, so every input is quick.
constexpr int kMaxTurns = 240;
constexpr int kInputsPerOpening = 32;
constexpr int kRealFrameEvery = 8;

class FuzzPeer : public IGamePeer {
public:
    void OnAttach(CGameChannel& channel) override { m_pChannel = &channel; }
    void OnDetach() override { m_pChannel = nullptr; }
    void OnClientMessage(WORD, const void*, WORD) override {}
    void OnClientReady() override {}
    CGameChannel* Channel() const { return m_pChannel; }

private:
    CGameChannel* m_pChannel = nullptr;
};

FuzzPeer g_Peer;
guitest::NullGraphics g_NullGraphics;
clienttest::WorkFolder* g_pWorkFolder = nullptr;
int g_nInputsSinceOpening = 0;
// Inputs ended since the opening, NewTable operations included.
int g_nEndsSinceOpening = 0;
std::FILE* g_pHistory = nullptr;

void RemoveWorkFolder() {
    delete g_pWorkFolder;
    g_pWorkFolder = nullptr;
}

// At exit the application closes the table of the last input, while the
// framework's registries still stand: registered after the first input's
// first turn, so it runs before every registry that opening the table and
// one turn of the frame loop made is destroyed.
void CloseAtExit() {
    g_GameClientApp.ExitInstance();
    g_GameClientApp.SetGamePeer(nullptr);
}

// A folder of our own, with the game data linked in, for the log files the
// dialog writes. Entered at the first input, not before: libFuzzer's parent
// process of -jobs runs none and keeps its working folder for the jobs' logs.
void EnterWorkFolder() {
    if (g_pWorkFolder != nullptr)
        return;
    if (!win::EnterDataFolder("Kivora"))
        std::fprintf(stderr, "fuzz: no game data (Kivora/) found; the table shows none\n");
    g_pWorkFolder = new clienttest::WorkFolder("kivora-fuzz");
    if (!g_pWorkFolder->IsEntered()) {
        std::perror("fuzz: no folder of its own");
        std::abort();
    }
    std::atexit(RemoveWorkFolder);
}

void CloseAtExitOnce() {
    static const bool bRegistered = std::atexit(CloseAtExit) == 0;
    (void)bRegistered;
}

// The history starts anew with every opening.
void StartHistory() {
    if (g_pHistory != nullptr)
        std::fclose(g_pHistory);
    g_pHistory = std::fopen("history", "wb");
}

void Record(const std::uint8_t* pData, size_t nSize) {
    if (g_pHistory == nullptr || nSize == 0)
        return;
    std::fwrite(pData, 1, nSize, g_pHistory);
    std::fflush(g_pHistory);
}

CGameFrameDlg* OpenTable() {
    if (g_GameClientApp.IsMainWindowOpen() && g_nInputsSinceOpening < kInputsPerOpening)
        return g_GameClientApp.GetGameFrameDlg();
    if (g_GameClientApp.GetGameFrameDlg() != nullptr)
        g_GameClientApp.ExitInstance();
    g_nInputsSinceOpening = 0;
    g_nEndsSinceOpening = 0;
    StartHistory();
    g_GameClientApp.SetGamePeer(&g_Peer);
    if (!g_GameClientApp.InitInstance()) {
        g_GameClientApp.ExitInstance();
        return nullptr;
    }
    // The dialog seeds the C generator (the hint's) from the time of day.
    std::srand(1);
    return g_GameClientApp.GetGameFrameDlg();
}

void EmptyTable(CGameFrameDlg& dlg) {
    CGameChannel& channel = *g_Peer.Channel();
    for (WORD c = 0; c < FRAME_CHAIRS; ++c)
        channel.PostUserLeave(c);
    channel.PostMeChair(INVALID_CHAIR, false);
    for (UINT nTimer : {200u, 201u, 203u})
        dlg.KillGameTimer(nTimer);
    dlg.EnableGameSound(true);

    ORXInputDispatcher& input = g_GameClientApp.GetInputDispatcher();
    HGE* hge = hgeCreate(HGE_VERSION);
    const hgeInputState& state = hge->Input_GetState();
    for (int nButton = 1; nButton <= 3; ++nButton)
        input.MouseButton(static_cast<int>(state.mouseX()), static_cast<int>(state.mouseY()),
                          nButton, false);
    for (int nKey = 1; nKey < 256; ++nKey) {
        if (state.keyHeld(nKey))
            input.Key(nKey, false);
    }
    hge->Release();
    ORXHgeWindow::GetFrameFocusHandler().focusNone();
    g_GameClientApp.SetGraphics(&g_NullGraphics);
    g_GameClientApp.RunFrames(1, 0);
}

// What the input posted last reaches the dialog, in a real frame or not.
void EndInput() {
    if (++g_nEndsSinceOpening % kRealFrameEvery == 0)
        g_GameClientApp.SetGraphics(nullptr);
    if (g_GameClientApp.IsMainWindowOpen())
        g_GameClientApp.RunFrames(1, 0);
    g_GameClientApp.SetGraphics(&g_NullGraphics);
}

std::string ReadString(fuzz::FuzzReader& in, size_t nMax) {
    const size_t n = in.Byte() % (nMax + 1);
    const std::vector<BYTE> bytes = in.Bytes(n);
    return std::string(bytes.begin(), bytes.end());
}

// Runs one operation; false once the window is closed.
bool RunOp(fuzz::FuzzReader& in, CGameFrameDlg& dlg, int& nTurns) {
    CGameChannel& channel = *g_Peer.Channel();
    ORXInputDispatcher& input = g_GameClientApp.GetInputDispatcher();
    switch (in.Byte() % fuzz::kOpCount) {
        case fuzz::kGameMessage: {
            const WORD wSubCmdID = in.SubCommand();
            const std::vector<BYTE> data = in.Bytes(in.Size(fuzz::RecordSize(wSubCmdID)));
            channel.PostGameMessage(wSubCmdID, data.data(), static_cast<WORD>(data.size()));
            break;
        }
        case fuzz::kScene: {
            const BYTE cbStatus = in.Status();
            const bool bLookon = (in.Byte() & 1) != 0;
            const std::vector<BYTE> data = in.Bytes(in.Size(fuzz::SceneSize(cbStatus)));
            channel.PostSceneMessage(cbStatus, bLookon, data.data(),
                                     static_cast<WORD>(data.size()));
            break;
        }
        case fuzz::kUserEnter: {
            tagUserData user;
            user.wChairID = in.Chair();
            user.dwUserID = 1000u + user.wChairID;
            user.dwFaceID = in.Byte();
            user.byUserStatus = in.Byte();
            user.dwLevel = in.Byte();
            user.lScore = static_cast<std::int32_t>(in.Dword());
            const std::string strName = ReadString(in, sizeof(user.szName) - 1);
            strName.copy(user.szName, sizeof(user.szName) - 1);
            channel.PostUserEnter(user);
            break;
        }
        case fuzz::kUserLeave:
            channel.PostUserLeave(in.Chair());
            break;
        case fuzz::kMeChair: {
            const WORD wChair = in.Chair();
            channel.PostMeChair(wChair, (in.Byte() & 1) != 0);
            break;
        }
        case fuzz::kMouseMove: {
            const int x = in.MouseX();
            input.MouseMove(x, in.MouseY());
            break;
        }
        case fuzz::kMouseButton: {
            const int x = in.MouseX();
            const int y = in.MouseY();
            const int nButton = in.Byte() % 4;
            input.MouseButton(x, y, nButton, (in.Byte() & 1) != 0);
            break;
        }
        case fuzz::kKey: {
            const int nKey = in.Byte();
            input.Key(nKey, (in.Byte() & 1) != 0);
            break;
        }
        case fuzz::kText:
            input.Text(ReadString(in, 255));
            break;
        case fuzz::kPeerChat: {
            const std::string strName = ReadString(in, 255);
            channel.PostChatMessage(strName, ReadString(in, 255));
            break;
        }
        case fuzz::kTime: {
            const int nWanted = 1 + in.Byte() % fuzz::kMaxTurnsPerOp;
            const std::uint32_t uMs = fuzz::kStepMs[in.Byte() % std::size(fuzz::kStepMs)];
            const int nRun = std::min(nWanted, kMaxTurns - nTurns);
            nTurns += nRun;
            g_GameClientApp.RunFrames(nRun, uMs);
            break;
        }
        case fuzz::kGameSound:
            dlg.EnableGameSound((in.Byte() & 1) != 0);
            break;
        case fuzz::kNewTable:
            EndInput();
            if (g_GameClientApp.IsMainWindowOpen())
                EmptyTable(dlg);
            nTurns = 0;
            break;
    }
    return g_GameClientApp.IsMainWindowOpen();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t nSize) {
    EnterWorkFolder();
    win::ResetAssertions();
    std::error_code ec;
    fs::remove_all("LOG", ec);
    CGameFrameDlg* pDlg = OpenTable();
    if (pDlg == nullptr || g_Peer.Channel() == nullptr)
        return 0;
    if (g_nInputsSinceOpening++ > 0) {
        const std::uint8_t byNewTable = fuzz::kNewTable;
        Record(&byNewTable, 1);
    }
    Record(pData, nSize);
    EmptyTable(*pDlg);
    CloseAtExitOnce();
    fuzz::FuzzReader in(pData, nSize);
    // The turns are bounded, not the operations: an input goes on to its end,
    // so that joined inputs replay as they ran.
    int nTurns = 0;
    bool bOpen = true;
    while (bOpen && !in.AtEnd())
        bOpen = RunOp(in, *pDlg, nTurns);
    EndInput();
    // The zeros its last operation read past the end belong to it.
    const std::vector<std::uint8_t> zeros(in.PastEnd(), 0);
    Record(zeros.data(), zeros.size());
    return 0;
}
