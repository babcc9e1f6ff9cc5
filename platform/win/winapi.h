#pragma once
// Free functions of the Windows API that the program calls.
#include <cstddef>

#include "platform/win/types.h"

// Creates one directory level. A backslash is a path separator, as on Windows.
BOOL CreateDirectoryA(LPCSTR pathName, void* securityAttributes);

// Deferred window positioning; the program opens and closes one batch and
// moves no window through it.
HDWP BeginDeferWindowPos(int numWindows);
BOOL EndDeferWindowPos(HDWP winPosInfo);

// True when the memory block may be used; we can only check for null.
BOOL AfxIsValidAddress(const void* p, size_t bytes, BOOL readWrite = TRUE);
