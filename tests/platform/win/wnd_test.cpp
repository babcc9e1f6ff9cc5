#include <gtest/gtest.h>

#include <vector>

#include "platform/win/afxwin.h"

namespace {

constexpr UINT WM_PING = WM_USER + 1;
constexpr UINT WM_PONG = WM_USER + 2;

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class BaseWnd : public CWnd {
public:
    std::vector<Seen> seen;
    LRESULT OnPing(WPARAM wParam, LPARAM lParam) {
        seen.push_back({WM_PING, wParam, lParam});
        // An unusual result, so that a caller can tell this handler from the default, which
        // returns 0.
        return 7;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
ON_MESSAGE(WM_PING, &BaseWnd::OnPing)
END_MESSAGE_MAP()

class DerivedWnd : public BaseWnd {
public:
    std::vector<UINT_PTR> timers;
    bool closeSeen = false;
    LRESULT OnPong(WPARAM wParam, LPARAM lParam) {
        seen.push_back({WM_PONG, wParam, lParam});
        // Posting from inside a handler must not be delivered in the same batch.
        PostMessage(WM_PING, 99, 0);
        return 0;
    }
    void OnTimer(UINT_PTR id) override { timers.push_back(id); }
    void OnClose() override {
        closeSeen = true;
        // The base handler is what closes the window; without this call the request would only be
        // recorded.
        CWnd::OnClose();
    }
    DECLARE_MESSAGE_MAP()
};

// WM_PING is not listed here, so it is found by going on to the map of BaseWnd.
BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
ON_MESSAGE(WM_PONG, &DerivedWnd::OnPong)
ON_WM_TIMER()
END_MESSAGE_MAP()

class WndTest : public ::testing::Test {
protected:
    void SetUp() override { win::ProgramClock::Reset(); }
};

TEST_F(WndTest, SendRunsTheHandlerBeforeReturningAndWalksBaseMaps) {
    DerivedWnd wnd;
    EXPECT_EQ(wnd.SendMessage(WM_PING, 3, -4), 7);  // handled by the base class's map
    ASSERT_EQ(wnd.seen.size(), 1u);
    EXPECT_EQ(wnd.seen[0].wParam, 3u);
    EXPECT_EQ(wnd.seen[0].lParam, -4);
    EXPECT_EQ(wnd.SendMessage(WM_USER + 50, 0, 0), 0);  // unhandled: default
}

TEST_F(WndTest, PostedMessagesArriveInOrderOnlyWhenDispatched) {
    DerivedWnd wnd;
    wnd.PostMessage(WM_PONG, 1, 0);
    wnd.PostMessage(WM_PING, 2, 0);
    EXPECT_TRUE(wnd.seen.empty());
    win::DispatchPostedMessages();
    ASSERT_EQ(wnd.seen.size(), 2u);
    EXPECT_EQ(wnd.seen[0].message, WM_PONG);
    EXPECT_EQ(wnd.seen[1].message, WM_PING);
    // The first batch holds only the two messages queued before it began. The ping with 99 was
    // added while OnPong ran and needs a second dispatch.
    EXPECT_EQ(win::PendingPostedMessages(), 1u);  // the one posted by OnPong waits
    win::DispatchPostedMessages();
    ASSERT_EQ(wnd.seen.size(), 3u);
    EXPECT_EQ(wnd.seen[2].wParam, 99u);
}

TEST_F(WndTest, PostedCloseDestroysTheWindowAndDropsWhatFollows) {
    DerivedWnd wnd;
    wnd.PostMessage(WM_CLOSE);
    wnd.PostMessage(WM_PING);
    win::DispatchPostedMessages();
    EXPECT_TRUE(wnd.closeSeen);
    EXPECT_FALSE(wnd.IsWindowAlive());
    // The ping was queued behind the close, and by its turn the window is gone, so it is dropped
    // instead of delivered.
    EXPECT_TRUE(wnd.seen.empty());
    EXPECT_EQ(wnd.SendMessage(WM_PING), 0);
}

TEST_F(WndTest, TimersFollowTheProgramClock) {
    DerivedWnd wnd;
    wnd.SetTimer(5, 100);
    wnd.SetTimer(6, 250);
    win::ProgramClock::Advance(99);
    win::FireDueTimers();
    EXPECT_TRUE(wnd.timers.empty());
    win::ProgramClock::Advance(1);
    win::FireDueTimers();
    EXPECT_EQ(wnd.timers, (std::vector<UINT_PTR>{5}));
    // The clock now stands at 250: timer 5 is due again after its first shot at 100, and timer 6
    // is due for the first time.
    win::ProgramClock::Advance(150);
    win::FireDueTimers();
    EXPECT_EQ(wnd.timers, (std::vector<UINT_PTR>{5, 5, 6}));
    // A timer that fell far behind fires once, like WM_TIMER coalescing.
    wnd.KillTimer(6);
    wnd.timers.clear();
    // Ten periods of timer 5 pass in one step, yet it adds a single entry; the next 100 then add
    // one more.
    win::ProgramClock::Advance(1000);
    win::FireDueTimers();
    EXPECT_EQ(wnd.timers, (std::vector<UINT_PTR>{5}));
    win::ProgramClock::Advance(100);
    win::FireDueTimers();
    EXPECT_EQ(wnd.timers, (std::vector<UINT_PTR>{5, 5}));
}

TEST_F(WndTest, DestroyedWindowGetsNoTimers) {
    auto wnd = std::make_unique<DerivedWnd>();
    wnd->SetTimer(1, 10);
    // The timer is still pending when the window is destroyed, so destruction itself has to remove
    // it.
    wnd.reset();
    win::ProgramClock::Advance(100);
    win::FireDueTimers();  // must not touch the freed window
    SUCCEED();
}

TEST_F(WndTest, MainWindowComesFromTheApplication) {
    EXPECT_EQ(AfxGetApp(), nullptr);
    {
        // The inner scope ends the application object, after which the lookup must give null
        // again.
        CWinApp app;
        DerivedWnd wnd;
        app.m_pMainWnd = &wnd;
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_EQ(AfxGetMainWnd(), &wnd);
    }
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(WndTest, AnApplicationMadeInsideAnotherHandsBackToItWhenItGoes) {
    CWinApp outer;
    DerivedWnd wnd;
    outer.m_pMainWnd = &wnd;
    {
        CWinApp inner;
        EXPECT_EQ(AfxGetApp(), &inner);
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
    }
    EXPECT_EQ(AfxGetApp(), &outer);
    EXPECT_EQ(AfxGetMainWnd(), &wnd);
}

TEST_F(WndTest, IconsComeFromResources) {
    CWinApp app;
    win::RegisterIconResource(128, "Kivora/Images/icon.png");
    HICON icon = app.LoadIcon(128);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(win::IconImagePath(icon), "Kivora/Images/icon.png");
    EXPECT_EQ(app.LoadIcon(129), nullptr);
    DerivedWnd wnd;
    wnd.SetIcon(icon, TRUE);
    // The big and small icons are separate slots, so setting one leaves the other empty.
    EXPECT_EQ(wnd.GetIcon(TRUE), icon);
    EXPECT_EQ(wnd.GetIcon(FALSE), nullptr);
}

}  // namespace
