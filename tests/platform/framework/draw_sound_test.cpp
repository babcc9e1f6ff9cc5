#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/framework/globalunits.h"
#include "platform/framework/orxfaceimages.h"
#include "platform/framework/orxhgeimage.h"
#include "platform/framework/orxmusiclist.h"
#include "platform/framework/orxsoundplayer.h"
#include "tests/platform/framework/draw_testutil.h"
#include "tests/platform/framework/testframe.h"
#include "tests/xml/nestedxml.h"
#include "xml/xmldepth.h"

namespace {

class DrawSoundTest : public ::testing::Test {
protected:
    // Starts with nothing loaded and nothing recorded, so the exact counts hold whichever test ran
    // before. If the WAV cannot be written, gtest skips the test body but still runs TearDown.
    void SetUp() override {
        ORXSoundPlayer::Shutdown();
        CGlobalUnits::ClearPlayedSounds();
        ASSERT_TRUE(drawtest::WriteWav(wav));
    }
    void TearDown() override {
        ORXSoundPlayer::Shutdown();
        CGlobalUnits::ClearPlayedSounds();
    }
    drawtest::ScratchDir dir;
    // Must stay below dir: members are initialised in declaration order, and this path comes from
    // dir.file.
    std::string wav = dir.file("beep.wav");
};

TEST_F(DrawSoundTest, EachFileIsLoadedOnceAndEveryCallRecorded) {
    testframe::Log log;
    testframe::Dialog dlg(log);
    EXPECT_TRUE(CGlobalUnits::PlayHgeSound(wav.c_str(), false, 100, false));
    EXPECT_TRUE(dlg.PlayHgeGameSound(wav.c_str(), false, 60, false));
    EXPECT_TRUE(CGlobalUnits::PlayHgeSound(wav.c_str(), false, 100, false));
    // Three plays by two routes, direct and through the dialog, share one load because path and
    // stream flag are the same.
    EXPECT_EQ(ORXSoundPlayer::GetLoadCount(), 1);
    EXPECT_TRUE(ORXSoundPlayer::IsLoaded(wav.c_str(), false));

    // As a stream it is a separate load, also kept.
    EXPECT_TRUE(CGlobalUnits::PlayHgeSound(wav.c_str(), true, 100, true));
    EXPECT_TRUE(CGlobalUnits::PlayHgeSound(wav.c_str(), true, 100, true));
    EXPECT_EQ(ORXSoundPlayer::GetLoadCount(), 2);
    EXPECT_TRUE(ORXSoundPlayer::IsLoaded(wav.c_str(), true));

    // Game sounds switched off are neither played nor recorded.
    dlg.EnableGameSound(false);
    EXPECT_FALSE(dlg.PlayHgeGameSound(wav.c_str(), false, 100, false));

    const auto& played = CGlobalUnits::GetPlayedSounds();
    // Three plain plays and two streamed ones make five records; the refused sixth call adds none.
    // Index 1 is the dialog's call at volume 60, index 2 a direct call and index 3 the first
    // streamed one.
    ASSERT_EQ(played.size(), 5u);
    EXPECT_TRUE(played[1].bGameSound);
    EXPECT_EQ(played[1].nVolume, 60);
    EXPECT_FALSE(played[2].bGameSound);
    EXPECT_TRUE(played[3].bStream);
    EXPECT_TRUE(played[3].bLoop);
}

// Over a long session the record keeps the latest sounds, in order, and
// no more.
TEST_F(DrawSoundTest, TheRecordKeepsTheLatestSoundsOnly) {
    const std::size_t total = 3 * CGlobalUnits::kKeptSounds + 5;
    for (std::size_t i = 0; i < total; ++i)
        CGlobalUnits::RecordSound(std::to_string(i).c_str(), false, 100, false, true);
    const auto& played = CGlobalUnits::GetPlayedSounds();
    ASSERT_EQ(played.size(), CGlobalUnits::kKeptSounds);
    EXPECT_EQ(played.front().strPath, std::to_string(total - CGlobalUnits::kKeptSounds));
    EXPECT_EQ(played.back().strPath, std::to_string(total - 1));
}

TEST_F(DrawSoundTest, MissingFileIsTriedOnceAndPlaysNothing) {
    const std::string missing = dir.file("none.wav");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(CGlobalUnits::PlayHgeSound(missing.c_str(), false, 100, false));
    // A failed try counts as a load, so 1 after three calls shows that the failure is remembered
    // and the disk is not asked again.
    EXPECT_EQ(ORXSoundPlayer::GetLoadCount(), 1);
    EXPECT_FALSE(ORXSoundPlayer::IsLoaded(missing.c_str(), false));
    EXPECT_FALSE(CGlobalUnits::PlayHgeSound(nullptr, false, 100, false));
    EXPECT_FALSE(CGlobalUnits::PlayHgeSound("", false, 100, false));
    // The three calls for the absent file are recorded all the same, which is why they return
    // true. The null and empty paths are refused before a record is made.
    EXPECT_EQ(CGlobalUnits::GetPlayedSounds().size(), 3u);
}

TEST_F(DrawSoundTest, BackMusicPlaysTheFirstListedFileLooping) {
    const std::string list = dir.file("backmusic.xml");
    // The second entry names a file that is never created, which does not matter since only the
    // first one is played.
    ASSERT_TRUE(drawtest::WriteText(list,
                                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BackMusic>\n"
                                    "    <Music file=\"" +
                                        wav +
                                        "\"/>\n"
                                        "    <Music file=\"second.mp3\"/>\n</BackMusic>\n"));
    testframe::Log log;
    testframe::Dialog dlg(log);
    EXPECT_TRUE(dlg.LoadBackMusic(list.c_str()));
    const auto& played = CGlobalUnits::GetPlayedSounds();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].strPath, wav);
    EXPECT_TRUE(played[0].bStream);
    EXPECT_TRUE(played[0].bLoop);
    EXPECT_TRUE(ORXSoundPlayer::IsLoaded(wav.c_str(), true));

    // A list that is missing gives no music and no failure beyond false.
    CGlobalUnits::ClearPlayedSounds();
    EXPECT_FALSE(dlg.LoadBackMusic(dir.file("missing.xml").c_str()));
    EXPECT_FALSE(dlg.LoadBackMusic(nullptr));
    EXPECT_TRUE(CGlobalUnits::GetPlayedSounds().empty());
}

// One input for the parser and the files expected from it, in order. The text is a std::string,
// not a char pointer, so that the binary case can carry a zero byte in its middle.
struct ListCase {
    const char* name;
    std::string xml;
    std::vector<std::string> files;
};

TEST(DrawMusicListTest, ReadsTheFilesOfTheBackMusicRoot) {
    const ListCase cases[] = {
        {"two",
         "<BackMusic><Music file=\"a.mp3\"/><Music file=\"b.mp3\"/></BackMusic>",
         {"a.mp3", "b.mp3"}},
        {"quotes and entities",
         "<BackMusic>\n<Music   file = 'x&amp;y.mp3' />\n</BackMusic>",
         {"x&y.mp3"}},
        {"other attributes",
         "<BackMusic><Music volume=\"3\" file=\"c.mp3\"></Music></BackMusic>",
         {"c.mp3"}},
        {"comments skipped",
         "<BackMusic><!-- <Music file=\"no.mp3\"/> --><Music file=\"d.mp3\"/></BackMusic>",
         {"d.mp3"}},
        {"empty or no file",
         "<BackMusic><Music/><Music file=\"\"/><Music file=\"e.mp3\"/></BackMusic>",
         {"e.mp3"}},
        {"other root", "<Songs><Music file=\"a.mp3\"/></Songs>", {}},
        {"nested deeper", "<BackMusic><Group><Music file=\"a.mp3\"/></Group></BackMusic>", {}},
        {"after the root", "<BackMusic/><Music file=\"a.mp3\"/>", {}},
        {"numeric entity", "<BackMusic><Music file=\"&#x41;.mp3\"/></BackMusic>", {"A.mp3"}},
        // A damaged file gives nothing, not the part before the damage.
        {"cut short", "<BackMusic><Music file=\"a.mp3\"/><Music file=\"b.mp", {}},
        {"root left open", "<BackMusic><Music file=\"a.mp3\"/>", {}},
        {"unclosed tag", "<BackMusic><Music file=\"a.mp3\"", {}},
        {"empty", "", {}},
        {"binary", std::string("<\0\xFF<<>>=\"", 10), {}},
        {"as deep as a list may nest",
         "<BackMusic><Music file=\"a.mp3\"/>" + xmltest::Nested(kXmlMaxDepth - 1) + "</BackMusic>",
         {"a.mp3"}},
        {"nested deeper than any list",
         "<BackMusic><Music file=\"a.mp3\"/>" + xmltest::Nested(60000) + "</BackMusic>",
         {}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ORXMusicList::Parse(c.xml), c.files);
    }
}

TEST(DrawMusicListTest, TheGeneratedListNamesMusic) {
    // The game data is generated into the build folder, where ctest runs us
    // (or its parent, when run from the tests folder).
    auto files = ORXMusicList::Load("Kivora/config/backmusic.xml");
    if (files.empty())
        files = ORXMusicList::Load("../Kivora/config/backmusic.xml");
    // The data comes from a build step, so its absence skips the test instead of failing it.
    if (files.empty())
        GTEST_SKIP() << "no generated game data";
    // Only the first entry is checked, the one that LoadBackMusic would play.
    EXPECT_EQ(files.front(), "Kivora/Sounds/music/back1.mp3");
}

// Face files are looked up by a path relative to the working directory, so the fixture moves the
// whole process into its scratch folder, where face_3.png is the only face.
class DrawFaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(::getcwd(m_szOld, sizeof(m_szOld)), nullptr);
        const std::vector<std::uint32_t> px(64 * 64, 0xFF112233);
        ASSERT_TRUE(drawtest::WritePng(dir.file("Kivora/Images/face/face_3.png"), 64, 64, px));
        ASSERT_EQ(::chdir(dir.path().c_str()), 0);
        // Done after the change of folder, so that an image kept from an earlier test cannot stand
        // in for the file here.
        ORXFaceImages::FreeAll();
    }
    void TearDown() override {
        ORXFaceImages::FreeAll();
        // Has to happen before the member dir is destroyed, which follows TearDown and deletes the
        // folder the process is still in.
        EXPECT_EQ(::chdir(m_szOld), 0);
    }
    drawtest::ScratchDir dir;
    char m_szOld[4096] = {};
};

TEST_F(DrawFaceTest, OneImagePerFaceIdLoadedOnce) {
    testframe::Log log;
    testframe::PlayView view(log);
    ORXHgeImage* face = view.GetFaceImg(3);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getWidth(), 64);
    EXPECT_EQ(face->GetPath(), "Kivora/Images/face/face_3.png");
    EXPECT_EQ(view.GetFaceImg(3), face);
    EXPECT_EQ(view.GetFaceImg(19), face);  // beyond the 16 faces: mod 16
    // The id has to be treated as unsigned: 0xFFFFFFF3 mod 16 is 3, while the same bits as a
    // signed int are -13 and would give a negative remainder.
    EXPECT_EQ(view.GetFaceImg(0xFFFFFFF3u), face);
    EXPECT_EQ(ORXFaceImages::GetLoadedCount(), 1);

    // A face without a file is an empty image, never null, also kept.
    ORXHgeImage* none = view.GetFaceImg(5);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->IsEmpty());
    EXPECT_EQ(view.GetFaceImg(21), none);
    // The empty image counts too: one entry for face 3 and one for face 5, which id 21 also maps
    // to (21 - 16 = 5).
    EXPECT_EQ(ORXFaceImages::GetLoadedCount(), 2);
}

}  // namespace
