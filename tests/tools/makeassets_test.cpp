#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tools/makeassets/assetgenerator.h"
#include "tools/makeassets/canvas.h"
#include "tools/makeassets/imagemaker.h"
#include "tools/makeassets/soundbuffer.h"

namespace {

namespace fs = std::filesystem;
using makeassets::Canvas;
using makeassets::Hex;

// Every image the game opens, with its full size in pixels.
struct ImageSize {
    // The path is relative to the Images folder. A null name marks an entry whose name is kept in
    // a separate list.
    const char* name;
    int width;
    int height;
};

// Products spell out the sheet layout: 7 * 82 by 82 is seven square cells side by side, and 300 by
// 7 * 120 is seven cells stacked.
const ImageSize kImages[] = {
    {"paimian.png", 420, 60},
    {"paimian_min.png", 126, 18},
    {"daojuveiw.png", 300, 30},
    {"anim/ani_kuang.png", 7 * 82, 82},
    {"anim/boom.png", 10 * 90, 90},
    {"back.png", 1024, 768},
    {"back_chess.png", 494, 559},
    {"backkaishi.png", 304, 300},
    {"time_back.png", 48, 485},
    {"time_bar.png", 16, 420},
    {"time_back_up.png", 16, 445},
    {"time_less.png", 100, 64},
    {"time_nbr.png", 11 * 20, 26},
    {"track_nbr.png", 4 * 24, 24},
    {"score_nbr.png", 11 * 26, 20},
    {"daojishi_shuzi.png", 10 * 48, 64},
    {"Ready_Me.png", 120, 48},
    {"Ready_Other.png", 100, 40},
    {"anim/mengyan.png", 2 * 336, 336},
    {"anim/minmengyan.png", 2 * 100, 100},
    {"daojutigs.png", 320, 36},
    {"gexing_true.png", 120, 40},
    {"cursor.png", 2 * 32, 32},
    {"start.png", 4 * 120, 48},
    {"bt_tuan_l.png", 4 * 24, 24},
    {"bt_tuan_r.png", 4 * 24, 24},
    {"bt_gexing_1.png", 4 * 50, 50},
    {"bt_gexing_null.png", 4 * 50, 50},
    {"bt_daoju_jian5.png", 4 * 32, 32},
    {"bt_daoju_jian2.png", 4 * 32, 32},
    {"bt_daoju_jian1.png", 4 * 32, 32},
    {"bt_daoju_jia1.png", 4 * 32, 32},
    {"bt_daoju_jia2.png", 4 * 32, 32},
    {"bt_daoju_jia5.png", 4 * 32, 32},
    {"bt_daoju_tishi.png", 4 * 32, 32},
    {"bt_daoju_mengyan.png", 4 * 32, 32},
    {"bt_daoju_baoshi.png", 4 * 32, 32},
    {"bt_daoju_zhadan.png", 4 * 32, 32},
    {"score/bt_jiesuan_jixu.png", 4 * 100, 40},
    {"score/bt_jiesuan_tuichu.png", 4 * 100, 40},
    {"tall/bt_liaotian.png", 4 * 40, 20},
    {"anim/ani_kaishi.png", 300, 7 * 120},
    {"anim/FLASH_blue.png", 8 * 64, 5 * 64},
    {"anim/FLASH_RED.png", 8 * 64, 5 * 64},
    {"score/jiesuan_shengchu.png", 420, 200},
    {"score/jiesuan_shibai.png", 420, 120},
    {"score/win_or_loss.png", 2 * 24, 24},
    {"score/jiesuan_paiming_ziji.png", 160, 4 * 80},
    {"score/jiesuan_paiming.png", 4 * 24, 24},
    {"score/ziji_biaozhun.png", 80, 20},
    {"tall/srcoll.png", 12, 80},
    {"icon.png", 32, 32},
};

// These paths start at the output folder itself, not at Images.
const char* const kMp3Sounds[] = {
    "Sounds/start.mp3",       "Sounds/ready.mp3",      "Sounds/daoju.mp3",
    "Sounds/win.mp3",         "Sounds/lose.mp3",       "Sounds/xiaochu.mp3",
    "Sounds/zhandan.mp3",     "Sounds/anim/xiong.mp3", "Sounds/anim/gou.mp3",
    "Sounds/anim/tu.mp3",     "Sounds/anim/zhu.mp3",   "Sounds/anim/niao.mp3",
    "Sounds/anim/kl.mp3",     "Sounds/anim/hou.mp3",   "Sounds/music/back1.mp3",
    "Sounds/music/back2.mp3",
};

// A loaded image as RGBA bytes.
struct Picture {
    int w = 0, h = 0;
    // Describes the file as it was stored, before conversion: four bytes per pixel with an alpha
    // mask.
    bool rgba32 = false;
    std::vector<std::uint8_t> px;
    // Four bytes per pixel in row order, with alpha last. For w = 10, pixel (2, 1) starts at byte
    // 48 and its alpha is byte 51. Neither accessor checks bounds.
    std::uint8_t alpha(int x, int y) const { return px[(static_cast<size_t>(y) * w + x) * 4 + 3]; }
    const std::uint8_t* at(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

// A file that cannot be opened gives an empty vector, which the callers' size checks then catch.
std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GeneratedData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test programs running at the same time out of each other's folder;
        // the removal below clears leftovers under the same name.
        s_dir = fs::temp_directory_path() / ("kivora_makeassets_" + std::to_string(getpid()));
        fs::remove_all(s_dir);
        makeassets::GeneratorOptions options;
        options.outDir = s_dir.string();
        // Only stored here. SetUp asserts it, so each test of the suite fails with the generator's
        // message if the run went wrong.
        s_ok = makeassets::AssetGenerator(options).run(&s_error);
    }
    static void TearDownTestSuite() { fs::remove_all(s_dir); }

    void SetUp() override { ASSERT_TRUE(s_ok) << s_error; }

    static Picture Load(const std::string& name) {
        Picture p;
        const std::string path = (s_dir / "Images" / name).string();
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (raw == nullptr) {
            // A fatal assertion cannot be used in a function that returns a value, so the failure
            // is recorded and a 0 x 0 picture is returned.
            ADD_FAILURE() << "cannot load " << path << ": " << IMG_GetError();
            return p;
        }
        // Has to be read before the conversion, since the converted surface has an alpha channel
        // whatever the file contained.
        p.rgba32 = raw->format->BytesPerPixel == 4 && raw->format->Amask != 0;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        p.w = s->w;
        p.h = s->h;
        p.px.resize(static_cast<size_t>(p.w) * p.h * 4);
        // Copied row by row because a surface's pitch may be larger than w * 4; the result is
        // tightly packed.
        for (int y = 0; y < p.h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
            std::copy(row, row + p.w * 4, p.px.begin() + static_cast<size_t>(y) * p.w * 4);
        }
        SDL_FreeSurface(s);
        return p;
    }

    // True when cell a and cell b of a strip of equal cells differ in some pixel.
    static bool CellsDiffer(const Picture& p, int cellW, int cellH, int a, int b) {
        // Cells are numbered along the rows. In a sheet with 8 cells of 64 pixels per row, cell 10
        // is column 2, row 1 and starts at (128, 64).
        const int perRow = p.w / cellW;
        for (int y = 0; y < cellH; ++y) {
            for (int x = 0; x < cellW; ++x) {
                const auto* pa = p.at((a % perRow) * cellW + x, (a / perRow) * cellH + y);
                const auto* pb = p.at((b % perRow) * cellW + x, (b / perRow) * cellH + y);
                // Differences of up to 8 levels are ignored. Red is compared only where cell a is
                // not fully transparent, because the colour of an invisible pixel means nothing;
                // green and blue are not looked at.
                if (std::abs(pa[3] - pb[3]) > 8 || (pa[3] > 0 && std::abs(pa[0] - pb[0]) > 8)) {
                    return true;
                }
            }
        }
        return false;
    }

    static inline fs::path s_dir;
    static inline bool s_ok = false;
    static inline std::string s_error;
};

TEST_F(GeneratedData, EveryImageHasItsSizeAndAnAlphaChannel) {
    std::vector<ImageSize> all(std::begin(kImages), std::end(kImages));
    std::vector<std::string> names;
    // Each name is pushed together with a null-named size, so both lists stay in the same order;
    // the loop further down depends on that.
    for (int k = 1; k <= 7; ++k) {
        names.push_back("anim/dongwukuang_0" + std::to_string(k) + ".png");
        all.push_back({nullptr, 4 * 70, 70});
        names.push_back("anim/xiaodongwu_0" + std::to_string(k) + ".png");
        all.push_back({nullptr, 7 * 70, 70});
    }
    for (int id = 0; id < 16; ++id) {
        names.push_back("face/face_" + std::to_string(id) + ".png");
        all.push_back({nullptr, 64, 64});
    }
    for (size_t i = 0, extra = 0; i < all.size(); ++i) {
        // Only entries without a name of their own advance extra, which keeps it in step with
        // names.
        const std::string name = all[i].name ? all[i].name : names[extra++];
        SCOPED_TRACE(name);
        const Picture p = Load(name);
        EXPECT_EQ(p.w, all[i].width);
        EXPECT_EQ(p.h, all[i].height);
        EXPECT_TRUE(p.rgba32);
    }
}

TEST_F(GeneratedData, SoundsAreRealMp3AndWave) {
    for (const char* name : kMp3Sounds) {
        SCOPED_TRACE(name);
        const auto bytes = ReadFile(s_dir / name);
        ASSERT_GT(bytes.size(), 400u);
        // An MP3 file may start with an ID3 tag or directly with a frame, whose first eleven bits
        // are all set: 0xFF, then the top three bits of the next byte.
        const bool id3 = bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3';
        const bool sync = bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
        EXPECT_TRUE(id3 || sync);
    }
    const auto wav = ReadFile(s_dir / "Sounds/select.wav");
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    // Assembles a little-endian number. The top byte is cast first, because shifting it by 24 as
    // an int could reach the sign bit.
    const auto le32 = [&wav](size_t at) {
        return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 |
               static_cast<std::uint32_t>(wav[at + 3]) << 24;
    };
    // The RIFF size leaves out the first 8 bytes, and the data size at offset 40 leaves out the
    // whole 44-byte header, so the samples must end the file.
    EXPECT_EQ(le32(4), wav.size() - 8);
    EXPECT_EQ(le32(40), wav.size() - 44);
    // No temporary WAV is left next to the MP3 files.
    for (const auto& entry : fs::recursive_directory_iterator(s_dir)) {
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

TEST_F(GeneratedData, AnimalSoundsDifferFromEachOther) {
    std::map<std::vector<std::uint8_t>, std::string> seen;
    for (const char* name : kMp3Sounds) {
        const auto bytes = ReadFile(s_dir / name);
        // The file content is the key, so emplace fails when the same bytes came earlier, and the
        // map then names that file. The whole MP3 list is compared, not just the animals.
        EXPECT_TRUE(seen.emplace(bytes, name).second) << name << " equals " << seen[bytes];
    }
}

TEST_F(GeneratedData, MusicListNamesFilesThatExist) {
    std::ifstream in(s_dir / "config/backmusic.xml");
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(xml.find("<BackMusic>"), std::string::npos);
    EXPECT_NE(xml.find("</BackMusic>"), std::string::npos);
    size_t count = 0;
    for (size_t at = xml.find("<Music file=\""); at != std::string::npos;
         at = xml.find("<Music file=\"", at + 1)) {
        // The search text is 13 characters long, so start is the first character inside the
        // quotes.
        const size_t start = at + 13, end = xml.find('"', start);
        const std::string path = xml.substr(start, end - start);
        // rfind with position 0 tests for a prefix. Its 7 characters are cut off below to get a
        // path inside the output folder.
        ASSERT_EQ(path.rfind("Kivora/", 0), 0u) << path;
        EXPECT_TRUE(fs::exists(s_dir / path.substr(7))) << path;
        ++count;
    }
    EXPECT_GE(count, 1u);
    EXPECT_LE(count, 2u);
}

TEST_F(GeneratedData, AnimationFramesChangeFromCellToCell) {
    struct Strip {
        const char* name;
        int cellW, cellH, cells;
    };
    // The last number counts cells over all rows, so the 8 by 5 flash sheets have 40.
    const Strip strips[] = {
        {"anim/ani_kuang.png", 82, 82, 7},      {"anim/boom.png", 90, 90, 10},
        {"anim/dongwukuang_03.png", 70, 70, 4}, {"anim/xiaodongwu_05.png", 70, 70, 7},
        {"anim/ani_kaishi.png", 300, 120, 7},   {"anim/FLASH_blue.png", 64, 64, 40},
        {"anim/FLASH_RED.png", 64, 64, 40},     {"anim/mengyan.png", 336, 336, 2},
        {"anim/minmengyan.png", 100, 100, 2},   {"paimian.png", 60, 60, 7},
        {"paimian_min.png", 18, 18, 7},         {"daojuveiw.png", 30, 30, 10},
        {"time_nbr.png", 20, 26, 11},           {"score_nbr.png", 26, 20, 11},
        {"daojishi_shuzi.png", 48, 64, 10},     {"cursor.png", 32, 32, 2},
    };
    for (const Strip& s : strips) {
        SCOPED_TRACE(s.name);
        const Picture p = Load(s.name);
        // Compares each cell with the one before it, so equal cells that are not neighbours would
        // pass.
        for (int i = 1; i < s.cells; ++i) {
            EXPECT_TRUE(CellsDiffer(p, s.cellW, s.cellH, i - 1, i)) << "cell " << i;
        }
    }
}

TEST_F(GeneratedData, ErasedTileShrinksAndFades) {
    const Picture p = Load("anim/xiaodongwu_01.png");
    // Counts the nearly opaque pixels of one 70 x 70 cell. Of its 4900 pixels, the first cell must
    // have more than 2500, and cells 3 and 6 fewer and fewer.
    const auto opaque = [&p](int cell) {
        int n = 0;
        for (int y = 0; y < 70; ++y) {
            for (int x = 0; x < 70; ++x) {
                n += p.alpha(cell * 70 + x, y) > 200;
            }
        }
        return n;
    };
    EXPECT_GT(opaque(0), 2500);
    EXPECT_LT(opaque(6), opaque(3));
    EXPECT_LT(opaque(3), opaque(0));
}

TEST_F(GeneratedData, TransparentMarginsWhereTheViewOverlaps) {
    {  // percentage glyphs: about 14 px of ink centred in each 26 px cell
        const Picture p = Load("score_nbr.png");
        for (int cell = 0; cell < 11; ++cell) {
            int left = 26, right = -1;
            for (int y = 0; y < p.h; ++y) {
                for (int x = 0; x < 26; ++x) {
                    if (p.alpha(cell * 26 + x, y) > 0) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            SCOPED_TRACE(cell);
            EXPECT_GE(right - left + 1, 9);
            EXPECT_LE(right - left + 1, 16);
            EXPECT_NEAR((left + right) / 2.0, 12.5, 2.0);
        }
    }
    {  // cursor: each frame keeps to its own cell, the held one's marks included
        const Picture p = Load("cursor.png");
        for (int y = 0; y < p.h; ++y) {
            for (int x = 26; x < 32; ++x) {
                ASSERT_EQ(p.alpha(x, y), 0) << x << "," << y;
            }
        }
    }
    {  // style frame: an outline, see-through inside
        const Picture p = Load("gexing_true.png");
        EXPECT_GT(p.alpha(60, 2), 200);
        EXPECT_GT(p.alpha(2, 20), 200);
        for (int y = 8; y < 32; ++y) {
            for (int x = 8; x < 112; ++x) {
                ASSERT_EQ(p.alpha(x, y), 0) << x << "," << y;
            }
        }
    }
    {  // the cover over the clock bar lets the bar show
        const Picture p = Load("time_back_up.png");
        int clear = 0;
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                clear += p.alpha(x, y) < 80;
            }
        }
        EXPECT_GT(clear, p.w * p.h * 8 / 10);
    }
}

TEST_F(GeneratedData, ButtonsShowFourLooks) {
    // Here the width is that of a single look, a quarter of the sheet, unlike in kImages.
    const ImageSize buttons[] = {{"start.png", 120, 48},
                                 {"bt_tuan_l.png", 24, 24},
                                 {"bt_gexing_null.png", 50, 50},
                                 {"bt_daoju_tishi.png", 32, 32},
                                 {"score/bt_jiesuan_tuichu.png", 100, 40},
                                 {"tall/bt_liaotian.png", 40, 20}};
    for (const ImageSize& b : buttons) {
        SCOPED_TRACE(b.name);
        const Picture p = Load(b.name);
        // Returns two averages over the nearly opaque pixels of one look: the sum of red, green
        // and blue, and the gap between the strongest and weakest channel. The gap is 0 for pure
        // grey. A look without such pixels gives 0 for both.
        const auto brightness = [&](int look) {
            double sum = 0;
            int n = 0;
            double spread = 0;
            for (int y = 0; y < b.height; ++y) {
                for (int x = 0; x < b.width; ++x) {
                    const auto* c = p.at(look * b.width + x, y);
                    if (c[3] > 200) {
                        sum += c[0] + c[1] + c[2];
                        spread += std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
                        ++n;
                    }
                }
            }
            return std::pair<double, double>(n ? sum / n : 0, n ? spread / n : 0);
        };
        const auto normal = brightness(0), over = brightness(1), pressed = brightness(2),
                   disabled = brightness(3);
        EXPECT_GT(over.first, normal.first);
        EXPECT_LT(pressed.first, normal.first);
        EXPECT_LT(disabled.second, 3.0);  // grey
    }
}

TEST(Canvas, BlendOverTransparentKeepsTheColour) {
    Canvas c(2, 1);
    c.blendPixel(0, 0, Hex(0xFF0000, 0.5f), 1);
    const auto p = c.pixel(0, 0);
    // Red stays at full strength, so the empty pixel's colour must not be mixed in; only the alpha
    // shows the half coverage.
    EXPECT_FLOAT_EQ(p.r, 1.0f);
    EXPECT_FLOAT_EQ(p.g, 0.0f);
    EXPECT_FLOAT_EQ(p.a, 0.5f);
    c.blendPixel(0, 0, Hex(0x0000FF, 0.5f), 1);
    const auto q = c.pixel(0, 0);
    // Alpha adds up as 0.5 + 0.5 * (1 - 0.5) = 0.75, and blue's share of that is 0.5 / 0.75 = 2/3.
    EXPECT_FLOAT_EQ(q.a, 0.75f);
    EXPECT_NEAR(q.b, 2.0f / 3, 1e-5);
    EXPECT_EQ(c.pixel(1, 0).a, 0.0f);
    EXPECT_EQ(c.pixel(5, 5).a, 0.0f);  // outside reads as transparent
}

TEST(Canvas, ButtonSheetPressedLookMovesDownRight) {
    Canvas normal(4, 4);
    // 0x80 is about 0.502, just between the limits below, so a small darkening or lightening is
    // enough to be seen.
    normal.setPixel(1, 1, Hex(0x808080));
    const Canvas sheet = makeassets::ImageMaker::ButtonSheet(normal);
    ASSERT_EQ(sheet.width(), 16);
    // Looks are 4 pixels wide, so the pressed one starts at x = 8. Its dot has moved from (1, 1)
    // to (2, 2), leaving the old place clear.
    EXPECT_EQ(sheet.pixel(8 + 1, 1).a, 0.0f);
    EXPECT_GT(sheet.pixel(8 + 2, 2).a, 0.99f);
    EXPECT_LT(sheet.pixel(8 + 2, 2).r, 0.5f);
    EXPECT_GT(sheet.pixel(4 + 1, 1).r, 0.51f);
}

TEST(SoundBuffer, WavHeaderDescribesTheSamples) {
    makeassets::SoundBuffer sound(0.01f, 8000);
    sound.addNote({.start = 0, .length = 0.01f, .freq = 1000});
    const fs::path path =
        fs::temp_directory_path() / ("kivora_wav_" + std::to_string(getpid()) + ".wav");
    std::string error;
    ASSERT_TRUE(sound.writeWav(path.string(), &error)) << error;
    const auto wav = ReadFile(path);
    // Deleted before the checks, so a failing one does not leave the file behind.
    fs::remove(path);
    // 0.01 seconds at 8000 samples per second are 80 samples of two bytes after the 44-byte
    // header.
    ASSERT_EQ(wav.size(), 44u + 80 * 2);
    EXPECT_EQ(wav[22], 1);                    // mono
    EXPECT_EQ(wav[24] | wav[25] << 8, 8000);  // rate
    EXPECT_EQ(wav[34], 16);                   // bits
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
}

}  // namespace
