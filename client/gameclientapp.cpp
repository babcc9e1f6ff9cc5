#include "client/gameclientapp.h"

#include "client/gameclientdlg.h"
#include "platform/win/winapp.h"

CGameClientApp g_GameClientApp;

CGameClientApp::CGameClientApp() {
    win::RegisterIconResource(IDI_GAME_ICON, "Kivora/Images/icon.png");
}

CGameClientApp::~CGameClientApp() {}

CGameFrameDlg* CGameClientApp::CreateGameDlg() {
    return new CGameClientDlg();
}
