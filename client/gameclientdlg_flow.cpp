// The play flow: the window messages of the play view and the board
// display, and the update tick.
#include "client/gameclientdlg.h"

LRESULT CGameClientDlg::OnStartGame(WPARAM, LPARAM) {
    return 0;
}

LRESULT CGameClientDlg::OnChessClick(WPARAM, LPARAM) {
    return 0;
}

LRESULT CGameClientDlg::OnFlyFinish(WPARAM, LPARAM) {
    return 0;
}

LRESULT CGameClientDlg::OnStartAnimEnd(WPARAM, LPARAM) {
    return 0;
}

LRESULT CGameClientDlg::OnSwapEnd(WPARAM, LPARAM) {
    return 0;
}

LRESULT CGameClientDlg::OnEraseEnd(WPARAM, LPARAM) {
    return 0;
}

LRESULT CGameClientDlg::OnFallEnd(WPARAM, LPARAM) {
    return 0;
}

bool CGameClientDlg::OnEventUpdate() {
    return true;
}
