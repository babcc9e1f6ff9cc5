// The program's entry routine: the game sits down at a local table with
// three computer players, then the application object that static
// initialisation built runs InitInstance and Run, as MFC's entry does.
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "platform/framework/gameframeapp.h"
#include "platform/win/startup.h"
#include "table/localgametable.h"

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
        nResult = pApp->Run();
    } else {
        pApp->ExitInstance();
        std::fprintf(stderr, "kivora: the application failed to start\n");
    }
    // The table goes before the application object does.
    pApp->SetGamePeer(nullptr);
    return nResult;
}
