/*
 * Counts failed assertions and remembers the place of the latest as file:line; a failure is
 * printed to stderr and execution goes on, so callers can check the count afterwards.
 */
#include "platform/win/debug.h"

#include <cstdio>

namespace win {
namespace {
int g_count = 0;
std::string g_last;
}  // namespace

void AssertFailed(const char* file, int line, const char* expression) {
    ++g_count;
    g_last = std::string(file) + ":" + std::to_string(line);
    std::fprintf(stderr, "Assertion failed: %s (%s)\n", g_last.c_str(), expression);
}

int AssertionCount() { return g_count; }
std::string LastAssertion() { return g_last; }
void ResetAssertions() {
    g_count = 0;
    g_last.clear();
}

}  // namespace win
