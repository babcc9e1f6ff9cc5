#pragma once
// The framework's game timers of whole seconds, on the program clock.
#include <cstdint>
#include <functional>
#include <map>

#include "platform/win/types.h"

class CGameTimers {
public:
    using TickHandler = std::function<void(WORD wChairID, UINT nSecondsLeft, UINT nTimerID)>;

    // Starts (or restarts) timer nTimerID; other ids keep running. It ticks
    // first at the next turn with the full seconds, then once per second of
    // the program clock since this call, down to and including 0, and stops.
    void Set(WORD wChairID, UINT nTimerID, UINT nSeconds);
    bool Kill(UINT nTimerID);
    void KillAll();

    // Start of a frame turn: timers set before it may tick in it.
    void BeginTurn();
    // Delivers every due tick, each missed second on its own, in id order.
    // The handler may set and kill timers; a timer set inside waits for the
    // next turn.
    void Tick(const TickHandler& onTick);

    bool IsRunning(UINT nTimerID) const { return m_timers.count(nTimerID) != 0; }
    // The seconds of the latest tick, the full seconds before the first.
    UINT GetSecondsLeft(UINT nTimerID) const;
    // The most seconds left of the running timers of chairs that match.
    UINT GetMostSecondsLeft(const std::function<bool(WORD wChairID)>& matches) const;

private:
    struct Timer {
        WORD wChairID;
        UINT nSeconds;
        std::uint64_t uStart;  // program clock at Set
        UINT nLeft;            // seconds of the latest tick
        bool bTicked;
        bool bArmed;  // may tick in this turn
        std::uint64_t uGeneration;
    };

    std::map<UINT, Timer> m_timers;
    std::uint64_t m_uGeneration = 0;
};
