#pragma once
#include <cstdint>

namespace win {

// The one program clock, in milliseconds. Window timers, game timers and
// animations all run on it. The frame loop advances it from real time; tests
// advance it by hand, so nothing waits on the wall clock.
class ProgramClock {
public:
    static std::uint64_t Now();
    static void Advance(std::uint64_t milliseconds);
    // Back to 0; for tests that start from a known time.
    static void Reset();
};

}  // namespace win
