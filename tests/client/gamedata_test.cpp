// Every file under Kivora/ that the client and the framework open, by the
// very path they pass, exists in the generated data of the build folder
// (the tests' working folder). Doubled slashes name the same file on Linux.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "client/gameconst.h"
#include "platform/framework/orxfaceimages.h"
#include "platform/framework/orxhgeimage.h"
#include "platform/framework/orxmusiclist.h"

namespace {

namespace fs = std::filesystem;

const char* const kImages[] = {
    // Board display
    "Kivora/Images/paimian.png",
    "Kivora/Images/paimian_min.png",
    "Kivora/Images/daojuveiw.png",
    "Kivora/Images/anim/ani_kuang.png",
    "Kivora/Images/anim/boom.png",
    "Kivora/Images/anim/dongwukuang_01.png",
    "Kivora/Images/anim/dongwukuang_02.png",
    "Kivora/Images/anim/dongwukuang_03.png",
    "Kivora/Images/anim/dongwukuang_04.png",
    "Kivora/Images/anim/dongwukuang_05.png",
    "Kivora/Images/anim/dongwukuang_06.png",
    "Kivora/Images/anim/dongwukuang_07.png",
    "Kivora/Images/anim/xiaodongwu_01.png",
    "Kivora/Images/anim/xiaodongwu_02.png",
    "Kivora/Images/anim/xiaodongwu_03.png",
    "Kivora/Images/anim/xiaodongwu_04.png",
    "Kivora/Images/anim/xiaodongwu_05.png",
    "Kivora/Images/anim/xiaodongwu_06.png",
    "Kivora/Images/anim/xiaodongwu_07.png",
    // Play view: buttons
    "Kivora/Images/start.png",
    "Kivora/Images/bt_tuan_l.png",
    "Kivora/Images/bt_tuan_r.png",
    "Kivora/Images/bt_gexing_1.png",
    "Kivora/Images/bt_gexing_null.png",
    "Kivora/Images/bt_daoju_jian5.png",
    "Kivora/Images/bt_daoju_jian2.png",
    "Kivora/Images/bt_daoju_jian1.png",
    "Kivora/Images/bt_daoju_jia1.png",
    "Kivora/Images/bt_daoju_jia2.png",
    "Kivora/Images/bt_daoju_jia5.png",
    "Kivora/Images/bt_daoju_tishi.png",
    "Kivora/Images/bt_daoju_mengyan.png",
    "Kivora/Images/bt_daoju_baoshi.png",
    "Kivora/Images/bt_daoju_zhadan.png",
    // Play view: images and animations
    "Kivora/Images/back.png",
    "Kivora/Images/back_chess.png",
    "Kivora/Images/backkaishi.png",
    "Kivora/Images/time_back.png",
    "Kivora/Images/time_back_up.png",
    "Kivora/Images/time_bar.png",
    "Kivora/Images/time_less.png",
    "Kivora/Images/time_nbr.png",
    "Kivora/Images/track_nbr.png",
    "Kivora/Images/score_nbr.png",
    "Kivora/Images/daojishi_shuzi.png",
    "Kivora/Images/Ready_Me.png",
    "Kivora/Images/Ready_Other.png",
    "Kivora/Images/anim/mengyan.png",
    "Kivora/Images/anim/minmengyan.png",
    "Kivora/Images/daojutigs.png",
    "Kivora/Images/gexing_true.png",
    "Kivora/Images/cursor.png",
    "Kivora/Images/anim/ani_kaishi.png",
    "Kivora/Images/anim/FLASH_blue.png",
    "Kivora/Images/anim/FLASH_RED.png",
    // Score panel
    "Kivora/Images/score/bt_jiesuan_jixu.png",
    "Kivora/Images/score/bt_jiesuan_tuichu.png",
    "Kivora/Images/score/jiesuan_shengchu.png",
    "Kivora/Images/score/jiesuan_shibai.png",
    "Kivora/Images/score/win_or_loss.png",
    "Kivora/Images/score/jiesuan_paiming_ziji.png",
    "Kivora/Images/score/jiesuan_paiming.png",
    "Kivora/Images/score/ziji_biaozhun.png",
    // Chat panel
    "Kivora/Images/tall/bt_liaotian.png",
    "Kivora/Images/tall/srcoll.png",
};

const char* const kSounds[] = {
    // Server messages
    "Kivora/Sounds/start.mp3",
    "Kivora//Sounds//win.mp3",
    "Kivora//Sounds//lose.mp3",
    // Play flow
    "Kivora//Sounds//select.wav",
    "Kivora//Sounds//xiaochu.mp3",
    "Kivora//Sounds//zhandan.mp3",
    // Play view
    "Kivora/Sounds/daoju.mp3",
    "Kivora/Sounds/ready.mp3",
};

constexpr const char* kMusicList = "Kivora/config/backmusic.xml";

TEST(GameDataTest, EveryImageTheClientOpensIsThereAndLoads) {
    for (const char* path : kImages) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(fs::is_regular_file(path));
        const ORXHgeImage image(path, true);
        EXPECT_FALSE(image.IsEmpty());
    }
}

TEST(GameDataTest, EverySoundTheClientPlaysIsThere) {
    std::vector<std::string> paths(std::begin(kSounds), std::end(kSounds));
    // The animal sounds: the folder, then the file name of each kind.
    for (const std::string& name : g_AnimalSounds)
        paths.push_back("Kivora//Sounds//anim//" + name);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(fs::is_regular_file(path));
        EXPECT_GT(fs::file_size(path), 0u);
    }
}

TEST(GameDataTest, MusicListAndTheFilesItNames) {
    ASSERT_TRUE(fs::is_regular_file(kMusicList));
    const std::vector<std::string> music = ORXMusicList::Load(kMusicList);
    EXPECT_GE(music.size(), 1u);
    EXPECT_LE(music.size(), 2u);
    for (const std::string& path : music) {
        SCOPED_TRACE(path);
        EXPECT_EQ(path.rfind("Kivora/", 0), 0u);
        EXPECT_TRUE(fs::is_regular_file(path));
        EXPECT_GT(fs::file_size(path), 0u);
    }
}

TEST(GameDataTest, FaceImageOfEveryFaceIdTheFrameworkShows) {
    for (DWORD id = 0; id < ORXFaceImages::kFaceCount; ++id) {
        const ORXHgeImage* image = ORXFaceImages::Get(id);
        SCOPED_TRACE(image->GetPath());
        EXPECT_EQ(image->GetPath().rfind("Kivora/Images/face/", 0), 0u);
        EXPECT_TRUE(fs::is_regular_file(image->GetPath()));
        EXPECT_FALSE(image->IsEmpty());
    }
    ORXFaceImages::FreeAll();
}

}  // namespace
