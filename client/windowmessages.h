#pragma once
// The game's own window messages, sent by the play view and the board display
// to the main window (the game dialog) with a synchronous send.
#include "platform/win/types.h"
#include "platform/win/winapp.h"
#include "platform/win/wnd.h"

// Start button or continue button. wParam 0, lParam 0.
constexpr UINT WM_START_GAME = WM_USER + 100;
// A non-empty cell of the local board clicked. wParam column, lParam row.
constexpr UINT WM_CHESS_CLICK = WM_USER + 101;
// An own throw at frame 0, or a flight that landed. wParam index in the flying-item list.
constexpr UINT WM_FLY_FINISH = WM_USER + 102;
// The game-start animation has stopped.
constexpr UINT WM_START_ANIM_END = WM_USER + 103;
// The swap step reached a multiple of 12 (12, or 24 after a swap back).
constexpr UINT WM_SWAP_END = WM_USER + 104;
// lParam: bit k set while the erase animation of kind k plays, or 0 when the
// erase effect is over.
constexpr UINT WM_ERASE_END = WM_USER + 105;
// A board's fall ended. lParam the view chair.
constexpr UINT WM_FALL_END = WM_USER + 106;
// The local player's freeze is over; the dialog decides whether input comes
// back. wParam 0, lParam 0.
constexpr UINT WM_FREEZE_END = WM_USER + 107;

static_assert(WM_START_GAME == 0x464 && WM_FALL_END == 0x46A && WM_FREEZE_END == 0x46B);

// Sends to the main window; the dialog's handler has run when this returns.
// Without a main window nothing is sent.
inline void SendToMainWnd(UINT message, WPARAM wParam, LPARAM lParam) {
    if (CWnd* pWnd = AfxGetMainWnd())
        pWnd->SendMessage(message, wParam, lParam);
}
