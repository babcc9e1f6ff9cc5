#include "platform/logfile/logfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("kivora-log-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        CLogFile::SetFilePath("");
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string Path(const std::string& rel) const { return (root / rel).string(); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path root;
};

TEST_F(LogFileTest, EachTextIsOneLineAppendedUnchanged) {
    const std::string path = Path("a.log");
    { std::ofstream(path, std::ios::binary) << "kept\n"; }
    // GBK bytes (【Server】), a byte that is no text at all, a trailing blank.
    const std::string gbk = "\xA1\xBEServer\xA1\xBF|0 | 1 | ";
    const std::string odd("x\xFFy\0z", 5);
    CLogFile::SetFilePath(path.c_str());
    CLogFile::WriteLog(CString(gbk));
    CLogFile::WriteLog(CString(odd));
    CLogFile::WriteLog("");
    EXPECT_EQ(Read(path), "kept\n" + gbk + "\n" + odd + "\n\n");
}

TEST_F(LogFileTest, LinesGoToTheFileNamedLast) {
    const std::string first = Path("first.log");
    const std::string second = Path("second.log");
    CLogFile::SetFilePath(first.c_str());
    CLogFile::WriteLog("1");
    CLogFile::SetFilePath(second.c_str());
    CLogFile::WriteLog("2");
    CLogFile::WriteLog("3");
    CLogFile::SetFilePath(first.c_str());
    CLogFile::WriteLog("4");
    EXPECT_EQ(Read(first), "1\n4\n");
    EXPECT_EQ(Read(second), "2\n3\n");
}

TEST_F(LogFileTest, MissingFoldersAreMadeSoNoLineIsLost) {
    // Relative to the current folder, with either separator, as the game names it.
    const fs::path old = fs::current_path();
    fs::current_path(root);
    CLogFile::SetFilePath("LOG/KVRLog/KVRClient 20260305.log");
    CLogFile::WriteLog("one");
    fs::remove_all(root / "LOG");  // gone between two lines
    CLogFile::WriteLog("two");
    CLogFile::SetFilePath("LOG\\Other\\b.log");
    CLogFile::WriteLog("three");
    fs::current_path(old);
    EXPECT_EQ(Read(Path("LOG/KVRLog/KVRClient 20260305.log")), "two\n");
    EXPECT_EQ(Read(Path("LOG/Other/b.log")), "three\n");
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedLosesThatLineOnly) {
    const std::string good = Path("good.log");
    { std::ofstream(Path("plain"), std::ios::binary) << "a file, not a folder"; }
    fs::create_directories(Path("dir.log"));
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"no path yet", ""},
        {"folder in the way of a file", Path("dir.log")},
        {"file in the way of a folder", Path("plain/sub/x.log")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLogFile::SetFilePath(good.c_str());
        CLogFile::WriteLog("before");
        CLogFile::SetFilePath(c.path.c_str());
        CLogFile::WriteLog("lost");
        CLogFile::SetFilePath(good.c_str());
        CLogFile::WriteLog("after");
    }
    EXPECT_EQ(Read(good), "before\nafter\nbefore\nafter\nbefore\nafter\n");
    EXPECT_EQ(Read(Path("plain")), "a file, not a folder");
    EXPECT_FALSE(fs::exists(Path("plain/sub")));
}

}  // namespace
