#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/hge/hge.h"
#include "platform/hge/hgeframe.h"
#include "platform/hge/hgesprite.h"
#include "tests/platform/hge/hgetestfiles.h"

namespace {

// Colour channels are weighted by the source alpha and not divided by the resulting alpha. Half
// blue over white keeps 255 * 127 / 255 = 0x7F of red and green, while blue gets 0x80 + 0x7F =
// 0xFF. Over a clear pixel red therefore ends as 0x80, not 0xFF.
TEST(FrameBlendTest, SourceOverDestination) {
    struct Case {
        std::uint32_t dst, src, out;
    };
    const Case cases[] = {
        {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu},  // opaque replaces
        {0xFF123456u, 0x00FFFFFFu, 0xFF123456u},  // transparent keeps
        {0xFF000000u, 0x80FF0000u, 0xFF800000u},  // half red over black
        {0xFFFFFFFFu, 0x800000FFu, 0xFF7F7FFFu},  // half blue over white
        {0x00000000u, 0x80FF0000u, 0x80800000u},  // onto clear: alpha adds up
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hgeFrame::blend(c.dst, c.src), c.out) << std::hex << c.dst << " " << c.src;
    }
    EXPECT_EQ(hgeFrame::modulate(0xFF804020u, 0xFFFFFFFFu), 0xFF804020u);
    // Each channel is multiplied and scaled back by 255, alpha included: FF * 80 gives 80, red
    // stays FF, and green and blue each meet a zero.
    EXPECT_EQ(hgeFrame::modulate(0xFFFF00FFu, 0x80FFFF00u), 0x80FF0000u);
}

TEST(FrameTest, FillOutlineAndLineRespectTheClip) {
    hgeFrame f(8, 8);
    f.clear(0xFF000000u);
    // The clip is an origin plus a size, so 2 + 4 makes column 6 the first one outside and 5 the
    // last one painted.
    f.setClip(2, 2, 4, 4);
    f.fillRect(0, 0, 8, 8, 0xFFFF0000u);
    EXPECT_EQ(f.getPixel(1, 1), 0xFF000000u);
    EXPECT_EQ(f.getPixel(2, 2), 0xFFFF0000u);
    EXPECT_EQ(f.getPixel(5, 5), 0xFFFF0000u);
    EXPECT_EQ(f.getPixel(6, 5), 0xFF000000u);
    f.resetClip();

    f.clear(0);
    // Width and height count the border itself: 4 columns from 1 end at 4, and 3 rows from 1 end
    // at 3.
    f.drawRect(1, 1, 4, 3, 0xFF00FF00u);
    for (int x = 1; x <= 4; ++x) {
        EXPECT_EQ(f.getPixel(x, 1), 0xFF00FF00u);
        EXPECT_EQ(f.getPixel(x, 3), 0xFF00FF00u);
    }
    EXPECT_EQ(f.getPixel(1, 2), 0xFF00FF00u);
    EXPECT_EQ(f.getPixel(4, 2), 0xFF00FF00u);
    EXPECT_EQ(f.getPixel(2, 2), 0u) << "inside stays";

    f.clear(0);
    // Set after the clear, so that the cells beyond column 3 are known to be 0 before the line is
    // drawn.
    f.setClip(0, 0, 4, 8);
    f.drawLine(0, 0, 7, 7, 0xFFFFFFFFu);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(f.getPixel(i, i), i < 4 ? 0xFFFFFFFFu : 0u) << i;
    }
    EXPECT_EQ(f.getPixel(1, 0), 0u);
    // A clip reaching out of the frame is cut to it; drawing out of the frame is safe.
    f.setClip(-10, -10, 100, 100);
    EXPECT_EQ(f.clip().x, 0);
    EXPECT_EQ(f.clip().w, 8);
    f.fillRect(-5, -5, 20, 20, 0xFF0000FFu);
    f.drawLine(-20, 3, 30, 3, 0xFF0000FFu);
    EXPECT_EQ(f.getPixel(7, 7), 0xFF0000FFu);
    // Reading outside the frame yields 0 instead of touching memory beyond the buffer.
    EXPECT_EQ(f.getPixel(100, 0), 0u);
}

TEST(FrameTest, BlendImageRegionScaledAndClipped) {
    // 4 x 2 source with a pitch of 8.
    std::vector<std::uint32_t> src(16, 0xDEADBEEFu);
    const std::uint32_t A = 0xFF110000u, B = 0xFF002200u, C = 0xFF000033u, D = 0x00FFFFFFu;
    // The pitch counts pixels, so the second row starts at index 8. D is white with zero alpha and
    // would be noticed at once if alpha were ignored; the filler elsewhere exposes reads outside
    // the region.
    src[0] = A;
    src[1] = B;
    src[8] = C;
    src[9] = D;
    hgeFrame f(10, 10);
    f.clear(0xFF000000u);
    // Region (0,0,2,2) doubled at (3,3).
    f.blendImage(src.data(), 4, 2, 8, 0, 0, 2, 2, 3.0f, 3.0f, 2.0f, 2.0f);
    EXPECT_EQ(f.getPixel(3, 3), A);
    EXPECT_EQ(f.getPixel(4, 4), A);
    EXPECT_EQ(f.getPixel(5, 3), B);
    EXPECT_EQ(f.getPixel(6, 4), B);
    EXPECT_EQ(f.getPixel(3, 5), C);
    EXPECT_EQ(f.getPixel(6, 6), 0xFF000000u) << "transparent source pixel";
    EXPECT_EQ(f.getPixel(7, 3), 0xFF000000u);
    EXPECT_EQ(f.getPixel(3, 7), 0xFF000000u);

    // Partly off the frame's top-left corner: only the visible part lands.
    f.clear(0);
    // Frame pixel (0,0) is one step into the image both ways, which picks D.
    f.blendImage(src.data(), 4, 2, 8, 0, 0, 2, 2, -1.0f, -1.0f);
    EXPECT_EQ(f.getPixel(0, 0), 0u) << "source (1,1) is transparent";
    f.clear(0);
    // Shifted left only, B falls on column 0. Column 1 would need source column 2, which is
    // outside the region.
    f.blendImage(src.data(), 4, 2, 8, 0, 0, 2, 2, -1.0f, 0.0f);
    EXPECT_EQ(f.getPixel(0, 0), B);
    EXPECT_EQ(f.getPixel(1, 0), 0u);

    // A region reaching past the source is cut to it.
    f.clear(0);
    // Starting at (1,1) in a 4 x 2 image leaves 3 columns and 1 row. Column 1 shows the filler, so
    // it is only checked for being non-zero.
    f.blendImage(src.data(), 4, 2, 8, 1, 1, 10, 10, 0.0f, 0.0f);
    EXPECT_EQ(f.getPixel(0, 0), 0u);  // D
    EXPECT_NE(f.getPixel(1, 0), 0u);
    EXPECT_EQ(f.getPixel(3, 0), 0u) << "three columns remain";
    EXPECT_EQ(f.getPixel(0, 1), 0u) << "row 2 of the source does not exist";

    // Modulation and a zero scale.
    f.clear(0xFF000000u);
    f.blendImage(src.data(), 4, 2, 8, 0, 0, 1, 1, 0.0f, 0.0f, 1.0f, 1.0f, 0xFF000000u);
    EXPECT_EQ(f.getPixel(0, 0), 0xFF000000u);
    // Without the zero width scale this would paint A, whose red of 0x11 differs from the black
    // background.
    f.blendImage(src.data(), 4, 2, 8, 0, 0, 1, 1, 0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(f.getPixel(0, 0), 0xFF000000u);
}

TEST(FrameTest, BlendBufferForText) {
    // Text rendered as white with coverage in alpha.
    const std::vector<std::uint32_t> text = {0xFFFFFFFFu, 0x80FFFFFFu, 0x00FFFFFFu};
    hgeFrame f(4, 1);
    f.clear(0xFF000000u);
    f.blendBuffer(text.data(), 3, 1, 0, 1, 0);
    EXPECT_EQ(f.getPixel(0, 0), 0xFF000000u);
    EXPECT_EQ(f.getPixel(1, 0), 0xFFFFFFFFu);
    // Half coverage over black: 255 * 128 / 255 = 0x80 in each colour channel.
    EXPECT_EQ(f.getPixel(2, 0), 0xFF808080u);
    EXPECT_EQ(f.getPixel(3, 0), 0xFF000000u);
}

// What the journal of a frame keeps never changes the picture: a frame that
// draws scene after scene equals a fresh frame that drew the last scene
// alone, and its version stays only where the scene repeats as it was.
TEST(FrameJournalTest, AKeptFrameEqualsAFreshOneAndRepaintsWhenAnythingDiffers) {
    constexpr int kW = 24, kH = 16;
    struct State {
        std::uint32_t clear = 0xFF102030u;
        std::vector<std::uint32_t> image = std::vector<std::uint32_t>(6 * 4, 0x80C04020u);
        std::uint64_t imageVersion = 1;
        std::vector<std::uint32_t> text = {0xFFFFFFFFu, 0x80FFFFFFu, 0x00FFFFFFu, 0x40FF0000u};
        hgeFrame::Rect clip{2, 1, 20, 14};
        bool unversioned = false;  // an image drawn that the journal cannot keep
        bool readBetween = false;  // a pixel read between the draws
    };
    auto draw = [](hgeFrame& f, const State& st) {
        f.clear(st.clear);
        f.blendImage(st.image.data(), 6, 4, 6, 0, 0, 6, 4, 1.0f, 2.0f, 2.0f, 1.5f, 0xFFFFFFFFu,
                     st.imageVersion);
        if (st.readBetween) {
            EXPECT_NE(f.getPixel(3, 3), 0u);
        }
        f.setClip(st.clip.x, st.clip.y, st.clip.w, st.clip.h);
        f.fillRect(-3, 8, 40, 3, 0x6000FF00u);
        f.drawRect(4, 4, 9, 7, 0xFFFF00FFu);
        f.drawLine(0, 15, 23, 0, 0xC0FFFFFFu);
        f.blendPixel(20, 2, 0xFF00FFFFu);
        f.blendBuffer(st.text.data(), 2, 2, 2, 15, 12);
        f.resetClip();
        f.blendImage(st.image.data(), 6, 4, 6, 2, 1, 4, 3, 18.0f, 10.0f, 1.0f, 1.0f, 0xFF80FF80u,
                     st.imageVersion);
        if (st.unversioned)
            f.blendImage(st.image.data(), 6, 4, 6, 1, 1, 3, 3, 17.0f, 3.0f);
    };
    enum class Version { Moves, Stays };
    struct Step {
        const char* what;
        void (*change)(State&);
        Version version;
    };
    const Step steps[] = {
        {"the first scene", [](State&) {}, Version::Moves},
        {"the same scene", [](State&) {}, Version::Stays},
        {"the image's pixels, with a new version",
         [](State& st) {
             st.image[7] = 0xFF0000FFu;
             st.imageVersion = 2;
         },
         Version::Moves},
        {"the text's pixels, in the same buffer", [](State& st) { st.text[1] = 0xFF00FF00u; },
         Version::Moves},
        {"another clip", [](State& st) { st.clip.w = 10; }, Version::Moves},
        {"another clear colour", [](State& st) { st.clear = 0x80FFFFFFu; }, Version::Moves},
        {"an image without a version", [](State& st) { st.unversioned = true; }, Version::Moves},
        {"after it, the same scene again", [](State&) {}, Version::Moves},
        {"the scene as before it", [](State& st) { st.unversioned = false; }, Version::Moves},
        {"a pixel read between the draws", [](State& st) { st.readBetween = true; },
         Version::Moves},
        {"the scene without reading", [](State& st) { st.readBetween = false; }, Version::Moves},
        {"and once more", [](State&) {}, Version::Stays},
    };
    hgeFrame kept(kW, kH);
    State st;
    std::uint64_t version = kept.version();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(st);
        draw(kept, st);
        hgeFrame fresh(kW, kH);
        draw(fresh, st);
        const std::uint64_t now = kept.version();
        EXPECT_EQ(now != version, step.version == Version::Moves);
        version = now;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x)
                ASSERT_EQ(kept.getPixel(x, y), fresh.getPixel(x, y)) << x << "," << y;
        }
    }
    // Written through its pixels, the frame repaints the scene that repeats.
    kept.pixels()[5] = 0x12345678u;
    draw(kept, st);
    EXPECT_NE(kept.getPixel(5, 0), 0x12345678u);
    // A new size holds no picture.
    kept.resize(kW, kH);
    draw(kept, st);
    hgeFrame fresh(kW, kH);
    draw(fresh, st);
    EXPECT_EQ(kept.getPixel(3, 3), fresh.getPixel(3, 3));
    EXPECT_NE(kept.getPixel(3, 3), 0u);
}

using HeadlessFrameTest = hgetest::EngineTest;

// Draw a frame with the engine, save it, read the PNG back.
TEST_F(HeadlessFrameTest, DrawnFrameSavedAsPNGAndReadBack) {
    hge->System_SetState(HGE_SCREENWIDTH, 40);
    hge->System_SetState(HGE_SCREENHEIGHT, 30);
    // 3 x 3 image (texture 4 x 4): red, green, blue in the top row.
    std::vector<std::uint32_t> img(9, 0xFFFFFFFFu);
    img[0] = 0xFFFF0000u;
    img[1] = 0xFF00FF00u;
    img[2] = 0xFF0000FFu;
    const HTEXTURE tex = hge->Texture_Load(png("img.png", 3, 3, img).c_str());
    ASSERT_NE(tex, 0u);

    ASSERT_TRUE(hge->Gfx_BeginScene());
    hge->Gfx_Clear(0xFF000000u);
    {
        // The sprite holds an engine reference of its own, so the block must end before the count
        // can drop back to 1.
        hgeSprite sprite(tex, 0, 0, 3, 3);
        EXPECT_EQ(hge->System_GetRefCount(), 2u);
        sprite.Render(5, 5);
        sprite.SetTextureRect(1, 0, 2, 1);  // green, blue
        // At scale 2 the 2 x 1 region covers columns 10 to 13 and rows 10 to 11, which leaves row
        // 12 black.
        sprite.RenderEx(10, 10, 0.0f, 2.0f);
        sprite.SetHotSpot(1, 0);
        sprite.SetColor(0xFF00FFFFu);  // drops red
        sprite.Render(21, 20);         // hot spot: starts at 20
    }
    EXPECT_EQ(hge->System_GetRefCount(), 1u);
    hge->Gfx_SetClipping(0, 0, 30, 30);
    hge->Gfx_RenderLine(0, 29, 39, 29, 0xFFFFFF00u);
    // Lifts the clip again; the next quad starts at column 38, outside the 30 x 30 area.
    hge->Gfx_SetClipping();
    hge->Gfx_RenderTexture(0, 0, 0, 2, 2, 38, 0, 1, 1, 0x80FFFFFFu);  // untextured
    hge->Gfx_EndScene();                                              // no window: stays offscreen

    const std::string out = dir.file("frame.png");
    ASSERT_TRUE(hge->System_Snapshot(out.c_str()));
    int w = 0, h = 0;
    const auto px = hgetest::ReadPNG(out, &w, &h);
    // A failed read leaves both sizes at 0 and the pixels empty, so these assertions must stop the
    // test before anything is indexed.
    ASSERT_EQ(w, 40);
    ASSERT_EQ(h, 30);
    auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; };
    EXPECT_EQ(at(5, 5), 0xFFFF0000u);
    EXPECT_EQ(at(6, 5), 0xFF00FF00u);
    EXPECT_EQ(at(7, 5), 0xFF0000FFu);
    EXPECT_EQ(at(7, 7), 0xFFFFFFFFu);
    EXPECT_EQ(at(8, 5), 0xFF000000u) << "texture padding is not drawn";
    EXPECT_EQ(at(10, 10), 0xFF00FF00u);
    EXPECT_EQ(at(11, 11), 0xFF00FF00u);
    EXPECT_EQ(at(12, 10), 0xFF0000FFu);
    EXPECT_EQ(at(13, 11), 0xFF0000FFu);
    EXPECT_EQ(at(10, 12), 0xFF000000u);
    EXPECT_EQ(at(20, 20), 0xFF00FF00u);
    EXPECT_EQ(at(21, 20), 0xFF0000FFu);
    EXPECT_EQ(at(29, 29), 0xFFFFFF00u);
    EXPECT_EQ(at(30, 29), 0xFF000000u) << "clipped";
    EXPECT_EQ(at(38, 0), 0xFF808080u);
    EXPECT_EQ(at(37, 0), 0xFF000000u);
    hge->Texture_Free(tex);
}

TEST_F(HeadlessFrameTest, SnapshotToBadPathFails) {
    ::testing::internal::CaptureStderr();
    // Missing folders are not created, and the path that failed has to appear on stderr.
    EXPECT_FALSE(hge->System_Snapshot(dir.file("no/such/dir/f.png").c_str()));
    EXPECT_FALSE(hge->System_Snapshot(nullptr));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no/such/dir/f.png"), std::string::npos) << err;
}

}  // namespace
