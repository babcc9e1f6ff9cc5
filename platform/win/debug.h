#pragma once
// Debug assertions. A failed assertion is reported with its file and line on
// standard error and counted; it never stops the program, so a test can check
// that an assertion fired and go on.
#include <string>

namespace win {

void AssertFailed(const char* file, int line, const char* expression);

// Failed assertions since the start or the last ResetAssertions.
int AssertionCount();
// File and line ("file:line") of the latest failed assertion, empty if none.
std::string LastAssertion();
void ResetAssertions();

}  // namespace win

#define ASSERT(f) ((f) ? static_cast<void>(0) : ::win::AssertFailed(__FILE__, __LINE__, #f))
#define VERIFY(f) ASSERT(f)
