#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/win/afxwin.h"

namespace {

TEST(CStringTest, FormatAppendAndCompare) {
    CString s;
    s.Format("%s %02d%02d%02d.log", "KVRClient", 2026, 3, 9);
    EXPECT_STREQ(static_cast<const char*>(s), "KVRClient 20260309.log");
    s += "!";
    // The formatted name has 9 + 1 + 8 + 4 = 22 characters, and the appended mark makes 23.
    EXPECT_EQ(s.GetLength(), 23);
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE(CString("abc") == "abc");
    CString longText;
    longText.Format("%0300d", 1);  // longer than any fixed buffer
    EXPECT_EQ(longText.GetLength(), 300);
}

TEST(GbkTest, RoundTripOfChineseText) {
    const std::string utf8 = "珑珑跃游戏  --  Ver：6.5.1.0";
    const std::string gbk = win::Utf8ToGbk(utf8);
    EXPECT_EQ(static_cast<unsigned char>(gbk[0]), 0xE7u);  // 珑 is E7 E7 in GBK
    EXPECT_EQ(static_cast<unsigned char>(gbk[1]), 0xE7u);
    EXPECT_EQ(win::GbkToUtf8(gbk), utf8);
    // The length counts bytes: two characters of two bytes each.
    EXPECT_EQ(win::GbkText("宋体").GetLength(), 4);
}

TEST(GbkTest, InvalidBytesBecomeReplacementMarks) {
    // 0xFF is no GBK byte, and a lead byte cut off at the end is no character.
    const std::string out =
        win::GbkToUtf8(std::string("a\xFF"
                                   "b\xE7",
                                   4));
    EXPECT_EQ(out,
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

TEST(GbkTest, CharactersAndCleanLinesNeverSplitAPair) {
    const std::string text = win::Utf8ToGbk("a一b");  // 61 D2BB 62
    EXPECT_EQ(win::GbkCharSize(text, 0), 1u);
    EXPECT_EQ(win::GbkCharSize(text, 1), 2u);
    EXPECT_EQ(win::GbkPrevChar(text, 4), 3u);
    EXPECT_EQ(win::GbkPrevChar(text, 3), 1u);
    EXPECT_EQ(win::GbkPrevChar(text, 0), 0u);
    // A lead byte without a valid trail, or at the end, stands alone.
    EXPECT_EQ(win::GbkCharSize(std::string("\xD2\n", 2), 0), 1u);
    EXPECT_EQ(win::GbkCharSize(std::string("\xD2"), 0), 1u);

    struct Case {
        std::string in;
        std::size_t nMax;
        std::string out;
    };
    const Case cases[] = {
        {"a\tb\r\n\x7F", 10, "a b   "},
        {text, 2, "a"},  // the pair does not fit
        {text, 3, "a" + win::Utf8ToGbk("一")},
        {std::string("\xD2\n", 2), 5, "\xD2 "},
        {"", 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win::GbkCleanLine(c.in, c.nMax), c.out) << c.in;
}

TEST(AssertTest, CountsAndReportsFileAndLineWithoutStopping) {
    win::ResetAssertions();
    ASSERT(1 + 1 == 2);
    EXPECT_EQ(win::AssertionCount(), 0);
    // The failing ASSERT must stay on the very next line, since its number is computed from this
    // one.
    const int line = __LINE__ + 1;
    ASSERT(1 + 1 == 3);
    EXPECT_EQ(win::AssertionCount(), 1);
    EXPECT_NE(win::LastAssertion().find("basics_test.cpp:" + std::to_string(line)),
              std::string::npos);
    win::ResetAssertions();
}

TEST(CreateDirectoryTest, BackslashSeparatesOneLevelAtATime) {
    // mkdtemp writes the final name into this array, so it has to be writable.
    char templ[] = "/tmp/kivora-win-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    const std::string root = templ;
    EXPECT_FALSE(CreateDirectoryA((root + "\\LOG\\KVRLog").c_str(), nullptr));  // parent missing
    EXPECT_TRUE(CreateDirectoryA((root + "\\LOG").c_str(), nullptr));
    EXPECT_TRUE(CreateDirectoryA((root + "\\LOG\\KVRLog").c_str(), nullptr));
    struct stat st {};
    EXPECT_EQ(stat((root + "/LOG/KVRLog").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    std::system(("rm -rf " + root).c_str());
}

TEST(CTimeTest, TestsCanFixTheDateTheClockReports) {
    const std::time_t before = std::time(nullptr);
    win::FixCurrentTime(CTime(2026, 3, 5, 23, 59, 58));
    const CTime fixed = CTime::GetCurrentTime();
    EXPECT_EQ(fixed.GetYear(), 2026);
    EXPECT_EQ(fixed.GetMonth(), 3);
    EXPECT_EQ(fixed.GetDay(), 5);
    EXPECT_EQ(fixed.GetHour(), 23);
    EXPECT_EQ(fixed.GetMinute(), 59);
    EXPECT_EQ(fixed.GetSecond(), 58);
    EXPECT_EQ(CTime::GetCurrentTime().GetTime(), fixed.GetTime()) << "stays until released";
    CString name;
    name.Format("KVRClient %02d%02d%02d.log", fixed.GetYear(), fixed.GetMonth(), fixed.GetDay());
    EXPECT_STREQ(name, "KVRClient 20260305.log");

    // Fields out of range roll over as on the calendar.
    EXPECT_EQ(CTime(2026, 2, 29, 0, 0, 0).GetMonth(), 3);

    win::ReleaseCurrentTime();
    const std::time_t now = CTime::GetCurrentTime().GetTime();
    EXPECT_GE(now, before);
    EXPECT_LE(now, std::time(nullptr));
}

TEST(RectTest, SizeAndOffset) {
    CRect rc(130, 0, 210, 20);
    rc.OffsetRect(10, 5);
    // Both corners move by the same offset, 130 to 140 and 210 to 220, so the size stays 80 x 20.
    EXPECT_EQ(rc, CRect(140, 5, 220, 25));
    EXPECT_EQ(rc.Width(), 80);
    EXPECT_EQ(rc.Height(), 20);
}

}  // namespace
