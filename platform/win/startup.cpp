#include "platform/win/startup.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace win {
namespace {

bool HoldsFolder(const std::filesystem::path& folder, const char* dataFolder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder / dataFolder, ec);
}

}  // namespace

bool EnterDataFolder(const char* dataFolder, const std::filesystem::path& programFile) {
    std::error_code ec;
    if (HoldsFolder(std::filesystem::current_path(ec), dataFolder))
        return true;
    const std::filesystem::path program = std::filesystem::weakly_canonical(programFile, ec);
    if (ec)
        return false;
    for (std::filesystem::path folder = program.parent_path(); !folder.empty();
         folder = folder.parent_path()) {
        if (HoldsFolder(folder, dataFolder)) {
            std::filesystem::current_path(folder, ec);
            return !ec;
        }
        if (folder == folder.root_path())
            break;
    }
    return false;
}

bool EnterDataFolder(const char* dataFolder) {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return HoldsFolder(std::filesystem::current_path(ec), dataFolder);
    return EnterDataFolder(dataFolder, program);
}

std::string LoginName() {
    long nSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(nSize > 0 ? static_cast<size_t>(nSize) : 16384);
    passwd entry{};
    passwd* pFound = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &pFound) == 0 &&
        pFound != nullptr && pFound->pw_name != nullptr && pFound->pw_name[0] != '\0')
        return pFound->pw_name;
    for (const char* pszVariable : {"LOGNAME", "USER"}) {
        const char* pszName = std::getenv(pszVariable);
        if (pszName != nullptr && pszName[0] != '\0')
            return pszName;
    }
    return {};
}

}  // namespace win
