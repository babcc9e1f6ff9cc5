#pragma once
// The game's application object: the framework's application with the
// factory that makes the game dialog. There is exactly one, g_GameClientApp,
// built before the entry routine runs.
#include "platform/framework/gameframeapp.h"

// The program's icon resource: the window's big and small icon.
constexpr UINT IDI_GAME_ICON = 128;

class CGameClientApp : public CGameFrameApp {
public:
    // Registers the program's icon resource.
    CGameClientApp();
    ~CGameClientApp() override;

    // A new CGameClientDlg on the heap; the framework owns it from then on.
    CGameFrameDlg* CreateGameDlg() override;
};

extern CGameClientApp g_GameClientApp;
