#pragma once
// A folder of its own under the system's temporary folder, entered while the
// object lives, with the game data linked in: the log files the game dialog
// writes land there and go with it, never beside the data.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace clienttest {

class WorkFolder {
public:
    // pszPrefix names the folder; data is the game data folder to link in as
    // Kivora/ (by default the one in the working folder).
    explicit WorkFolder(const char* pszPrefix,
                        const std::filesystem::path& data = std::filesystem::current_path() /
                                                            "Kivora") {
        std::error_code ec;
        m_Home = std::filesystem::current_path(ec);
        std::string strFolder =
            (std::filesystem::temp_directory_path(ec) / (std::string(pszPrefix) + "-XXXXXX"))
                .string();
        if (mkdtemp(strFolder.data()) == nullptr)
            return;
        m_Folder = strFolder;
        std::filesystem::create_directory_symlink(data, m_Folder / "Kivora", ec);
        std::filesystem::current_path(m_Folder, ec);
        m_bEntered = !ec;
    }

    // Back to the folder it was made from; the link goes, not the data.
    ~WorkFolder() {
        std::error_code ec;
        if (m_bEntered)
            std::filesystem::current_path(m_Home, ec);
        if (!m_Folder.empty())
            std::filesystem::remove_all(m_Folder, ec);
    }

    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool IsEntered() const { return m_bEntered; }
    // The folder it was made from, and its own.
    const std::filesystem::path& Home() const { return m_Home; }
    const std::filesystem::path& Path() const { return m_Folder; }

private:
    std::filesystem::path m_Home;
    std::filesystem::path m_Folder;
    bool m_bEntered = false;
};

}  // namespace clienttest
