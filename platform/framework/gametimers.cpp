/*
 * Counts whole-second timers down against the program clock, keyed by timer id alone, so setting
 * an id for another chair replaces the earlier timer. BeginTurn arms the timers that exist when a
 * turn starts; Tick then passes the due seconds of the armed ones to the handler, which may change
 * the map meanwhile.
 */
#include "platform/framework/gametimers.h"

#include <algorithm>
#include <vector>

#include "platform/win/programclock.h"

void CGameTimers::Set(WORD wChairID, UINT nTimerID, UINT nSeconds) {
    m_timers[nTimerID] = Timer{wChairID, nSeconds, win::ProgramClock::Now(), nSeconds,
                               false,    false,    ++m_uGeneration};
}

bool CGameTimers::Kill(UINT nTimerID) {
    return m_timers.erase(nTimerID) != 0;
}

void CGameTimers::KillAll() {
    m_timers.clear();
}

void CGameTimers::BeginTurn() {
    for (auto& [id, timer] : m_timers)
        timer.bArmed = true;
}

void CGameTimers::Tick(const TickHandler& onTick) {
    // Ids are copied because the handler may alter the map. Each Set gives a new generation, so a
    // restarted timer is not mistaken for the one listed here.
    std::vector<std::pair<UINT, std::uint64_t>> ids;
    for (const auto& [id, timer] : m_timers) {
        if (timer.bArmed)
            ids.emplace_back(id, timer.uGeneration);
    }
    for (const auto& [id, generation] : ids) {
        for (;;) {
            // The handler may have killed or restarted it.
            auto it = m_timers.find(id);
            if (it == m_timers.end() || it->second.uGeneration != generation)
                break;
            Timer& timer = it->second;
            const std::uint64_t elapsed = (win::ProgramClock::Now() - timer.uStart) / 1000;
            // With 5 seconds set, 5 already ticked and 3200 ms gone, elapsed is 3 and due is 2, so
            // the loop delivers 4, 3 and 2, then leaves.
            const UINT due =
                elapsed >= timer.nSeconds ? 0 : timer.nSeconds - static_cast<UINT>(elapsed);
            UINT left;
            if (!timer.bTicked) {
                left = timer.nSeconds;
            } else if (timer.nLeft > due) {
                left = timer.nLeft - 1;
            } else {
                break;
            }
            timer.bTicked = true;
            timer.nLeft = left;
            const WORD wChairID = timer.wChairID;
            // Erased before the call, so the handler can set the same id again without losing the
            // new timer.
            if (left == 0)
                m_timers.erase(it);
            onTick(wChairID, left, id);
            if (left == 0)
                break;
        }
    }
}

UINT CGameTimers::GetSecondsLeft(UINT nTimerID) const {
    auto it = m_timers.find(nTimerID);
    return it == m_timers.end() ? 0 : it->second.nLeft;
}

UINT CGameTimers::GetMostSecondsLeft(const std::function<bool(WORD wChairID)>& matches) const {
    UINT most = 0;
    for (const auto& [id, timer] : m_timers) {
        if (matches(timer.wChairID))
            most = std::max(most, timer.nLeft);
    }
    return most;
}
