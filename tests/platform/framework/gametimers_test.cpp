/*
 * Runs the game dialog's countdown timers through the application's frame loop and checks the
 * ticks the handler receives and the seconds the view shows. Setup resets the program clock and
 * seats one player through a scripted peer. Each test then sets timers on the dialog and advances
 * time with RunFrames, whose arguments are a frame count and the milliseconds per frame. Ticks
 * pile up in the dialog's list, so the expected lists cover a test from its start.
 */
#include <gtest/gtest.h>

#include "tests/platform/framework/testframe.h"

namespace {

using testframe::App;
using testframe::Tick;
using testframe::User;

constexpr UINT TIMER_READY = 200;
constexpr UINT TIMER_GAME_TIME = 201;
constexpr UINT TIMER_BOARD_DROP = 203;
// Timers are set and reported by real chair, but the view is asked by view chair: here chair 1
// shows at view 2 and chair 3 at view 0.
constexpr WORD kMe = 1;
constexpr WORD kMyView = 2;

class GameTimerTest : public ::testing::Test {
protected:
    // The peer must have its script before InitInstance runs. The closing frame of 0 ms gives the
    // loop a turn without moving the clock, so the tests start at time 0.
    void SetUp() override {
        win::ProgramClock::Reset();
        peer.OnAttachPost([](CGameChannel& channel) {
            channel.PostMeChair(kMe, false);
            channel.PostUserEnter(User(kMe, "me", 0));
        });
        app.SetGamePeer(&peer);
        ASSERT_TRUE(app.InitInstance());
        app.RunFrames(1, 0);
    }

    std::vector<UINT> Left(UINT nTimerID) const {
        std::vector<UINT> left;
        for (const Tick& t : dlg().Ticks()) {
            if (t.nTimerID == nTimerID)
                left.push_back(t.nSecondsLeft);
        }
        return left;
    }
    // Lets the const helper Left reach the dialog, as App::Dlg is not const.
    testframe::Dialog& dlg() const { return const_cast<App&>(app).Dlg(); }

    // Declared before app, so it is destroyed after the application that was given its address.
    CScriptedGamePeer peer;
    App app;
};

TEST_F(GameTimerTest, ReadyTimerTicksEverySecondDownToZeroAndStops) {
    dlg().SetGameTimer(kMe, TIMER_READY, 15);
    EXPECT_EQ(dlg().View().GetUserTimer(kMyView), 15);

    app.RunFrames(1, 100);  // the first tick comes at once, with the full seconds
    ASSERT_EQ(dlg().Ticks().size(), 1u);
    EXPECT_EQ(dlg().Ticks()[0].wChairID, kMe);
    EXPECT_EQ(dlg().Ticks()[0].nSecondsLeft, 15u);
    EXPECT_EQ(dlg().Ticks()[0].uClock, 100u);

    // With the frame before, 100 frames of 100 ms make 10 s, leaving 15 - 10 = 5. Seconds count
    // from the moment the timer was set, not from the first tick at 100 ms.
    app.RunFrames(99, 100);  // program clock at 10 s
    EXPECT_EQ(dlg().View().GetUserTimer(kMyView), 5);
    EXPECT_EQ(dlg().Ticks().back().uClock, 10000u);

    app.RunFrames(49, 100);  // 14.9 s
    EXPECT_EQ(dlg().Ticks().back().nSecondsLeft, 1u);
    app.RunFrames(1, 100);  // 15 s
    EXPECT_EQ(dlg().Ticks().back().nSecondsLeft, 0u);
    EXPECT_EQ(dlg().Ticks().back().uClock, 15000u);
    // A timer of n seconds gives n + 1 ticks, because both the full value and zero are reported:
    // 16 for 15 seconds.
    EXPECT_EQ(Left(TIMER_READY),
              (std::vector<UINT>{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_FALSE(dlg().GetGameTimers().IsRunning(TIMER_READY));
    EXPECT_EQ(dlg().View().GetUserTimer(kMyView), 0);

    app.RunFrames(50, 100);
    EXPECT_EQ(dlg().Ticks().size(), 16u);
}

TEST_F(GameTimerTest, KillStopsTheTicks) {
    dlg().SetGameTimer(kMe, TIMER_READY, 15);
    app.RunFrames(30, 100);  // 3 s
    EXPECT_EQ(Left(TIMER_READY), (std::vector<UINT>{15, 14, 13, 12}));
    EXPECT_TRUE(dlg().KillGameTimer(TIMER_READY));
    // The second kill finds nothing running under this id and says so by returning false.
    EXPECT_FALSE(dlg().KillGameTimer(TIMER_READY));
    EXPECT_EQ(dlg().View().GetUserTimer(kMyView), 0);
    app.RunFrames(200, 100);
    EXPECT_EQ(Left(TIMER_READY).size(), 4u);
}

TEST_F(GameTimerTest, TimersAreKeptPerIdAndTheLongestIsShown) {
    // The board drop's handler kills it at its first tick, as the game does.
    dlg().onTimer = [&](WORD, UINT, UINT nTimerID) {
        // The kill happens while the tick is being delivered, so the timer code must cope with its
        // set of timers changing under it.
        if (nTimerID == TIMER_BOARD_DROP)
            dlg().KillGameTimer(TIMER_BOARD_DROP);
    };
    dlg().SetGameTimer(kMe, TIMER_GAME_TIME, 180);
    dlg().SetGameTimer(kMe, TIMER_BOARD_DROP, 1);
    EXPECT_EQ(dlg().View().GetUserTimer(kMyView), 180);
    app.RunFrames(1, 16);
    EXPECT_EQ(Left(TIMER_GAME_TIME), (std::vector<UINT>{180}));
    EXPECT_EQ(Left(TIMER_BOARD_DROP), (std::vector<UINT>{1}));
    EXPECT_FALSE(dlg().GetGameTimers().IsRunning(TIMER_BOARD_DROP));
    EXPECT_TRUE(dlg().GetGameTimers().IsRunning(TIMER_GAME_TIME));

    // A short timer never hides a longer one of the same view chair.
    dlg().SetGameTimer(kMe, TIMER_READY, 15);
    EXPECT_EQ(dlg().View().GetUserTimer(kMyView), 180);
    // Removing the longest timer brings the next one into view. No time has passed since it was
    // set, so it shows the full 15.
    dlg().KillGameTimer(TIMER_GAME_TIME);
    EXPECT_EQ(dlg().View().GetUserTimer(kMyView), 15);

    // Setting an id again restarts that timer only.
    app.RunFrames(20, 100);
    // After 2 s this timer was down to 13; setting it again brings back 15.
    dlg().SetGameTimer(kMe, TIMER_READY, 15);
    EXPECT_EQ(dlg().View().GetUserTimer(kMyView), 15);
    // Another chair's timer shows at that chair's view.
    dlg().SetGameTimer(3, TIMER_GAME_TIME, 30);
    EXPECT_EQ(dlg().View().GetUserTimer(0), 30);
    EXPECT_EQ(dlg().View().GetUserTimer(kMyView), 15);
    EXPECT_EQ(dlg().View().GetUserTimer(1), 0);
}

TEST_F(GameTimerTest, LongTurnsDeliverEveryMissedSecond) {
    dlg().SetGameTimer(kMe, TIMER_READY, 5);
    // One frame of 2.5 s holds the immediate tick 5 and the seconds 4 and 3. The next frame
    // overshoots the end, yet the count stops at 0.
    app.RunFrames(1, 2500);
    EXPECT_EQ(Left(TIMER_READY), (std::vector<UINT>{5, 4, 3}));
    app.RunFrames(1, 10000);
    EXPECT_EQ(Left(TIMER_READY), (std::vector<UINT>{5, 4, 3, 2, 1, 0}));
    EXPECT_FALSE(dlg().GetGameTimers().IsRunning(TIMER_READY));
}

TEST_F(GameTimerTest, ATimerSetByAMessageTicksFirstAtTheNextTurn) {
    dlg().onMessage = [&](WORD, const void*, WORD) {
        dlg().SetGameTimer(kMe, TIMER_BOARD_DROP, 1);
        return true;
    };
    peer.GetChannel()->PostGameMessage(101, nullptr, 0);
    // The message is handled in this turn, at 16 ms, and sets the timer. The first tick waits for
    // the turn at 32 ms and still carries the full second.
    app.RunFrames(1, 16);
    EXPECT_TRUE(dlg().Ticks().empty());
    app.RunFrames(1, 16);
    ASSERT_EQ(dlg().Ticks().size(), 1u);
    EXPECT_EQ(dlg().Ticks()[0].nSecondsLeft, 1u);
    EXPECT_EQ(dlg().Ticks()[0].uClock, 32u);
}

TEST_F(GameTimerTest, AHandlerMayRestartItsOwnTimer) {
    int nRestarts = 0;
    dlg().onTimer = [&](WORD, UINT nLeft, UINT nTimerID) {
        // The counter is touched only at a zero tick, so the first expiry restarts the timer and
        // the second lets it end.
        if (nTimerID == TIMER_READY && nLeft == 0 && nRestarts++ == 0) {
            dlg().SetGameTimer(kMe, TIMER_READY, 2);
        }
    };
    dlg().SetGameTimer(kMe, TIMER_READY, 1);
    // The restart happens inside the zero tick, so ending the old run must not remove the new one:
    // the view already shows 2, though its first tick is still to come.
    app.RunFrames(10, 100);
    EXPECT_EQ(Left(TIMER_READY), (std::vector<UINT>{1, 0}));
    EXPECT_EQ(dlg().View().GetUserTimer(kMyView), 2);
    app.RunFrames(30, 100);
    EXPECT_EQ(Left(TIMER_READY), (std::vector<UINT>{1, 0, 2, 1, 0}));
}

}  // namespace
