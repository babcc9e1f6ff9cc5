#pragma once
// Stands in for the game dialog as the main window: records the game's
// window messages and WM_CLOSE in the order they arrive, and may act from
// inside the handler as the dialog does (the sends are synchronous).
//
// It is a framework dialog, so it can also be the game dialog of a
// CGameFrameApp that drives a play view through the frame loop. Under a
// plain CWinApp set it as the main window with MakeMainWindow.
#include <functional>
#include <ostream>
#include <vector>

#include "client/windowmessages.h"
#include "platform/framework/gameframedlg.h"
#include "platform/win/types.h"
#include "platform/win/winapp.h"
#include "tests/platform/framework/testframe.h"

namespace clienttest {

struct SentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const SentMessage&) const = default;
};

void PrintTo(const SentMessage& m, std::ostream* os);

class MainWndRecorder : public CGameFrameDlg {
public:
    MainWndRecorder();
    ~MainWndRecorder() override;

    // Becomes the application's main window until destroyed.
    void MakeMainWindow(CWinApp& app);

    // The messages of one kind, in order.
    std::vector<SentMessage> Of(UINT message) const;
    void Clear() { seen.clear(); }

    bool InitClientFrame() override { return true; }
    bool OnGameTimer(WORD, UINT, UINT) override { return true; }
    bool OnGameMessage(WORD, const void*, WORD) override { return true; }
    bool OnSceneMessage(BYTE, bool, const void*, WORD) override { return true; }

    std::vector<SentMessage> seen;
    std::function<void(const SentMessage&)> onMessage;

    DECLARE_MESSAGE_MAP()

private:
    LRESULT OnStartGame(WPARAM w, LPARAM l) { return Record(WM_START_GAME, w, l); }
    LRESULT OnChessClick(WPARAM w, LPARAM l) { return Record(WM_CHESS_CLICK, w, l); }
    LRESULT OnFlyFinish(WPARAM w, LPARAM l) { return Record(WM_FLY_FINISH, w, l); }
    LRESULT OnStartAnimEnd(WPARAM w, LPARAM l) { return Record(WM_START_ANIM_END, w, l); }
    LRESULT OnSwapEnd(WPARAM w, LPARAM l) { return Record(WM_SWAP_END, w, l); }
    LRESULT OnEraseEnd(WPARAM w, LPARAM l) { return Record(WM_ERASE_END, w, l); }
    LRESULT OnFallEnd(WPARAM w, LPARAM l) { return Record(WM_FALL_END, w, l); }
    LRESULT OnFreezeEnd(WPARAM w, LPARAM l) { return Record(WM_FREEZE_END, w, l); }
    LRESULT OnCloseMessage(WPARAM w, LPARAM l) { return Record(WM_CLOSE, w, l); }
    LRESULT Record(UINT message, WPARAM wParam, LPARAM lParam);

    testframe::PlaceholderView m_Placeholder;
    CWinApp* m_pApp = nullptr;
};

}  // namespace clienttest
