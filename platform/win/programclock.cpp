/*
 * Keeps the program time in one process-wide counter that only Advance and Reset change.
 */
#include "platform/win/programclock.h"

namespace win {
namespace {
std::uint64_t g_now = 0;
}

std::uint64_t ProgramClock::Now() { return g_now; }
void ProgramClock::Advance(std::uint64_t milliseconds) { g_now += milliseconds; }
void ProgramClock::Reset() { g_now = 0; }

}  // namespace win
