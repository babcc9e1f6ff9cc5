#pragma once
// A play view with its resources under a plain application whose main
// window records the view's messages, and the engine's input state the
// view polls.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "client/cmd_game.h"
#include "client/orxgameclientview.h"
#include "client/windowmessages.h"
#include "platform/framework/globalunits.h"
#include "platform/framework/orxfocushandler.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/framework/orxhgewindow.h"
#include "platform/hge/hge.h"
#include "platform/win/debug.h"
#include "platform/win/programclock.h"
#include "platform/win/winapp.h"
#include "tests/client/mainwndrecorder.h"
#include "tests/client/viewresources.h"

// Found by argument lookup, which for Flash_Fly is the global namespace.
inline bool operator==(const Flash_Fly& a, const Flash_Fly& b) {
    return std::memcmp(&a, &b, sizeof(Flash_Fly)) == 0;
}

inline void PrintTo(const Flash_Fly& f, std::ostream* os) {
    *os << "{" << int(f.byItem) << "," << int(f.byBagSlot) << "," << int(f.byFrame) << ","
        << int(f.byFromView) << "," << int(f.byToView) << "}";
}

namespace clienttest {

// Records what the per-frame logic hands on.
class ProbeView : public CORXGameClientView {
public:
    bool OnMouseMove(float x, float y) override {
        std::ostringstream out;
        out << "move " << x << "," << y;
        calls.push_back(out.str());
        return CORXGameClientView::OnMouseMove(x, y);
    }
    bool OnKeyDown(int nKey) override {
        calls.push_back("down " + std::to_string(nKey));
        return CORXGameClientView::OnKeyDown(nKey);
    }
    bool OnKeyUp(int nKey) override {
        calls.push_back("up " + std::to_string(nKey));
        return CORXGameClientView::OnKeyUp(nKey);
    }
    void OnCommand(int nCommandID) override {
        calls.push_back("command " + std::to_string(nCommandID));
        CORXGameClientView::OnCommand(nCommandID);
    }
    std::vector<std::string> calls;
};

inline Flash_Fly Fly(BYTE byItem, BYTE byBagSlot, BYTE byFrame, BYTE byFrom, BYTE byTo) {
    return Flash_Fly{byItem, byBagSlot, byFrame, byFrom, byTo};
}

class ClientViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        win::ProgramClock::Reset();
        win::ResetAssertions();
        CGlobalUnits::ClearPlayedSounds();
        m_pHge = hgeCreate(HGE_VERSION);
        hgeInputState& input = m_pHge->Input_GetState();
        input.beginFrame();
        input.feedMouseMove(0.0f, 0.0f);
        input.feedMouseOver(false);
        m_pHge->System_SetState(HGE_HIDEMOUSE, false);
        wnd.MakeMainWindow(app);
        view.InitResource();
    }

    void TearDown() override {
        ORXHgeWindow::GetFrameFocusHandler().focusNone();
        FreeViewResources(view);
        m_pHge->Release();
    }

    // The engine's mouse, as the next logic polls it.
    void MouseAt(float x, float y) {
        m_pHge->Input_GetState().feedMouseMove(x, y);
        m_pHge->Input_GetState().feedMouseOver(true);
    }

    // One logic pass that sees this key pressed.
    void LogicWithKey(int nKey) {
        hgeInputState& input = m_pHge->Input_GetState();
        input.beginFrame();
        input.feedKey(nKey, true);
        view.logic();
        input.feedKey(nKey, false);
        input.beginFrame();
    }

    // Acts as the dialog does on WM_FLY_FINISH: the record goes.
    void RemoveFlightsWhenReported() {
        wnd.onMessage = [this](const SentMessage& m) {
            if (m.message == WM_FLY_FINISH)
                view.m_FlyArray.RemoveAt(static_cast<int>(m.wParam), 1);
        };
    }

    std::vector<Flash_Fly> Flights() {
        std::vector<Flash_Fly> out;
        for (int i = 0; i < view.m_FlyArray.GetCount(); ++i)
            out.push_back(view.m_FlyArray[i]);
        return out;
    }

    void SetBag(std::initializer_list<BYTE> items) {
        BYTE bag[BAG_SLOTS];
        std::memset(bag, VALUE_NONE, sizeof(bag));
        int i = 0;
        for (BYTE item : items)
            bag[i++] = item;
        view.SetBagItems(bag);
    }

    std::vector<BYTE> Bag() const {
        return std::vector<BYTE>(view.m_byBag, view.m_byBag + BAG_SLOTS);
    }

    void SetPresent(const std::vector<WORD>& viewChairs) {
        for (WORD c = 0; c < GAME_PLAYERS; ++c)
            view.SetUserPresent(c, 0);
        for (WORD c : viewChairs)
            view.SetUserPresent(c, 1);
    }

    CWinApp app;
    MainWndRecorder wnd;
    ProbeView view;
    HGE* m_pHge = nullptr;
};

// A bag written out: VALUE_NONE after the items given.
inline std::vector<BYTE> BagOf(std::initializer_list<BYTE> items) {
    std::vector<BYTE> bag(items);
    bag.resize(BAG_SLOTS, VALUE_NONE);
    return bag;
}

}  // namespace clienttest
