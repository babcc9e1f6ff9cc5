// The program's entry routine: the game sits down at a local table with
// three computer players, then the application object that static
// initialisation built runs InitInstance and Run, as MFC's entry does.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/framework/gameframeapp.h"
#include "platform/win/startup.h"
#include "table/localgametable.h"

namespace {

// The application from its start to the end of its frame loop. The X
// library ends the process with exit() from inside its calls when the
// window is destroyed from outside or the connection breaks; the game's
// objects must then go before static destruction takes the toolkit from
// under them.
CGameFrameApp* g_pRunningApp = nullptr;

void EndRunningApp() {
    if (CGameFrameApp* pApp = std::exchange(g_pRunningApp, nullptr)) {
        pApp->ExitInstanceAtExit();
        pApp->SetGamePeer(nullptr);
    }
}

}  // namespace

int main() {
    CGameFrameApp* pApp = CGameFrameApp::GetInstance();
    if (pApp == nullptr) {
        std::fprintf(stderr, "kivora: no application object is linked into this program\n");
        return 1;
    }
    if (!win::EnterDataFolder("Kivora"))
        std::fprintf(stderr,
                     "kivora: no game data (Kivora/) in the working folder or above "
                     "the program; the table shows what it finds\n");

    const auto uSeed =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    CLocalGameTable table(uSeed, win::LoginName());
    pApp->SetGamePeer(&table);
    int nResult = 1;
    if (pApp->InitInstance()) {
        // Registered after the set-up, so that the handler runs before the
        // statics that the set-up made are destroyed.
        std::atexit(EndRunningApp);
        g_pRunningApp = pApp;
        nResult = pApp->Run();
    } else {
        pApp->ExitInstance();
        std::fprintf(stderr, "kivora: the application failed to start\n");
    }
    g_pRunningApp = nullptr;
    // The table goes before the application object does.
    pApp->SetGamePeer(nullptr);
    return nResult;
}
