#include "platform/win/startup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A tree root/build/app/prog with the data folder placed per case.
class EnterDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Home = fs::current_path();
        std::string strRoot = (fs::temp_directory_path() / "kivora-start-XXXXXX").string();
        ASSERT_NE(mkdtemp(strRoot.data()), nullptr);
        m_Root = fs::canonical(strRoot);
        fs::create_directories(m_Root / "build/app");
        fs::create_directories(m_Root / "elsewhere");
        std::ofstream(m_Root / "build/app/prog") << "#!";
    }
    void TearDown() override {
        fs::current_path(m_Home);
        fs::remove_all(m_Root);
    }

    fs::path m_Home;
    fs::path m_Root;
};

TEST_F(EnterDataFolderTest, TheWorkingFolderOrTheNearestFolderAboveTheProgram) {
    struct Case {
        const char* pszData;   // where the data folder is made, under the root
        const char* pszStart;  // the working folder at start
        bool bFound;
        const char* pszThen;  // the working folder afterwards
    };
    const Case cases[] = {
        {"elsewhere/Kivora", "elsewhere", true, "elsewhere"},  // the working folder wins
        {"build/app/Kivora", "elsewhere", true, "build/app"},
        {"build/Kivora", "elsewhere", true, "build"},
        {"build/Kivora", "", true, "build"},  // started from above the build
        {"Kivora", "build/app", true, ""},
        {"elsewhere/other/Kivora", "build", false, "build"},  // nowhere near: stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszData) + " from '" + c.pszStart + "'");
        fs::create_directories(m_Root / c.pszData);
        fs::current_path(m_Root / c.pszStart);
        EXPECT_EQ(win::EnterDataFolder("Kivora", m_Root / "build/app/prog"), c.bFound);
        EXPECT_EQ(fs::current_path(), *c.pszThen != '\0' ? m_Root / c.pszThen : m_Root);
        fs::remove_all(m_Root / c.pszData);
    }
    // A file of that name is no data folder.
    std::ofstream(m_Root / "build/Kivora") << "x";
    fs::current_path(m_Root / "elsewhere");
    EXPECT_FALSE(win::EnterDataFolder("Kivora", m_Root / "build/app/prog"));
    EXPECT_EQ(fs::current_path(), m_Root / "elsewhere");
}

TEST(LoginNameTest, NamesTheUserRunningTheProgram) {
    EXPECT_FALSE(win::LoginName().empty());
}

}  // namespace
