#pragma once
// The common-service log: every text handed to WriteLog is appended as one
// line to the file that SetFilePath named last.
//
//   CLogFile::SetFilePath("LOG/KVRLog/KVRClient 20260305.log");
//   CLogFile::WriteLog(csLine);
//
// The bytes of a text reach the file unchanged (the game hands over GBK),
// followed by "\n"; nothing is stamped or converted. Both '/' and '\' separate
// folders. Folders missing on the path are created before the write, so no
// line is lost to a folder that was removed meanwhile. When the file cannot
// be opened (no path named yet, a folder that cannot be made, no right to
// write) that one line is lost, and the next write tries again.
#include "platform/win/cstring.h"

class CLogFile {
public:
    static void SetFilePath(CString strPath);
    static void WriteLog(CString strText);
};
