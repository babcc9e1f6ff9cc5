#include "platform/logfile/logfile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string& FilePath() {
    static std::string path;
    return path;
}

}  // namespace

void CLogFile::SetFilePath(CString strPath) {
    std::string path = strPath.str();
    std::replace(path.begin(), path.end(), '\\', '/');
    FilePath() = std::move(path);
}

void CLogFile::WriteLog(CString strText) {
    const std::string& path = FilePath();
    if (path.empty()) {
        return;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);  // a failure shows at the open
    }
    // Opened for each line, so every line is on disk when WriteLog returns.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) {
        return;
    }
    const std::string& text = strText.str();
    std::fwrite(text.data(), 1, text.size(), file);
    std::fputc('\n', file);
    std::fclose(file);
}
