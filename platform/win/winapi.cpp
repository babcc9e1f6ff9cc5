/*
 * Provides a few Windows calls by POSIX and plain C++ means; a batch from BeginDeferWindowPos
 * belongs to the caller until EndDeferWindowPos frees it.
 */
#include "platform/win/winapi.h"

#include <sys/stat.h>

#include <algorithm>
#include <string>

struct HDWP__ {
    int capacity;
};

BOOL CreateDirectoryA(LPCSTR pathName, void*) {
    if (pathName == nullptr || *pathName == '\0') return FALSE;
    std::string path(pathName);
    std::replace(path.begin(), path.end(), '\\', '/');
    // mkdir also fails when the directory already exists, so that case returns FALSE.
    return ::mkdir(path.c_str(), 0755) == 0 ? TRUE : FALSE;
}

HDWP BeginDeferWindowPos(int numWindows) {
    if (numWindows < 0) return nullptr;
    return new HDWP__{numWindows};
}

BOOL EndDeferWindowPos(HDWP winPosInfo) {
    if (winPosInfo == nullptr) return FALSE;
    delete winPosInfo;
    return TRUE;
}

BOOL AfxIsValidAddress(const void* p, size_t, BOOL) { return p != nullptr ? TRUE : FALSE; }
