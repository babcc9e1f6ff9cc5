#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/hge/hge.h"
#include "tests/platform/hge/hgetestfiles.h"

namespace {

using hgetest::EngineTest;

// 5 x 3 pixels, every one different, alpha included.
std::vector<std::uint32_t> Pattern(int w, int h) {
    std::vector<std::uint32_t> px;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The top byte is 0x80 plus the pixel's running index, so values stay distinct for up
            // to 128 pixels. For w = 5, the pixel x = 4, y = 2 has index 14 and becomes
            // 0x8E020433.
            px.push_back(0x80000000u + (static_cast<std::uint32_t>(y) << 16) +
                         (static_cast<std::uint32_t>(x) << 8) + 0x33u + (y * w + x) * 0x01000000u);
        }
    }
    return px;
}

// Counts lines written to stderr by `fn`, and the text.
template <class F>
std::string Stderr(F fn) {
    ::testing::internal::CaptureStderr();
    // GoogleTest allows one stderr capture at a time, so fn must not start another one.
    fn();
    return ::testing::internal::GetCapturedStderr();
}

// Counts newline characters, so text after the last newline does not add a line.
int Lines(const std::string& s) {
    int n = 0;
    for (char c : s)
        n += c == '\n';
    return n;
}

using TextureTest = EngineTest;

TEST_F(TextureTest, RoundTripOnPaddedTexture) {
    const auto pattern = Pattern(5, 3);
    const HTEXTURE tex = hge->Texture_Load(png("a.png", 5, 3, pattern).c_str());
    ASSERT_NE(tex, 0u);
    // Passing true asks for the size of the picture itself; leaving it out gives the padded size,
    // here 5 x 3 against 8 x 4.
    EXPECT_EQ(hge->Texture_GetWidth(tex, true), 5);
    EXPECT_EQ(hge->Texture_GetHeight(tex, true), 3);
    EXPECT_EQ(hge->Texture_GetWidth(tex), 8);
    EXPECT_EQ(hge->Texture_GetHeight(tex), 4);

    // Rows of the lock are the texture's width long; the padding is clear.
    const std::uint32_t* p = hge->Texture_Lock(tex, true);
    ASSERT_NE(p, nullptr);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The two buffers have different row lengths: pixel (4, 2) is p[20] in the texture but
            // pattern[14] in the source.
            const std::uint32_t want = (x < 5 && y < 3) ? pattern[y * 5 + x] : 0u;
            EXPECT_EQ(p[y * 8 + x], want) << x << "," << y;
        }
    }
    hge->Texture_Unlock(tex);

    // The second argument false asks for a lock that may be written. The pixel changed is (4, 2),
    // the last one of the picture, and its left neighbour must still hold the loaded value
    // afterwards.
    std::uint32_t* w = hge->Texture_Lock(tex, false);
    ASSERT_NE(w, nullptr);
    w[2 * 8 + 4] = 0x12345678u;
    hge->Texture_Unlock(tex);
    const std::uint32_t* r = hge->Texture_Lock(tex, true);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r[2 * 8 + 4], 0x12345678u);
    EXPECT_EQ(r[2 * 8 + 3], pattern[2 * 5 + 3]);
    hge->Texture_Unlock(tex);
    hge->Texture_Free(tex);
}

// Every kind of PNG lands in the texture as SDL converts it to ARGB, and
// the padding is clear, though the buffer was not cleared before.
TEST_F(TextureTest, PngsOfEveryKindLoadAsArgbWithClearPadding) {
    struct Case {
        const char* what;
        Uint32 format;
        bool colourKey;
    };
    const Case cases[] = {
        {"RGBA", SDL_PIXELFORMAT_ABGR8888, false},
        {"RGB", SDL_PIXELFORMAT_RGB24, false},
        {"a palette", SDL_PIXELFORMAT_INDEX8, false},
        {"a palette with a transparent entry", SDL_PIXELFORMAT_INDEX8, true},
    };
    const auto pattern = Pattern(7, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(pattern.data()), 7, 5, 32, 7 * 4, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(argb, nullptr);
        SDL_Surface* kind = nullptr;
        if (c.format == SDL_PIXELFORMAT_INDEX8) {
            kind = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 8, SDL_PIXELFORMAT_INDEX8);
            ASSERT_NE(kind, nullptr);
            SDL_Color colours[35];
            for (int i = 0; i < 35; ++i) {
                const std::uint32_t p = pattern[static_cast<std::size_t>(i)];
                colours[i] = SDL_Color{static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8),
                                       static_cast<Uint8>(p),
                                       static_cast<Uint8>(c.colourKey && i == 3 ? 0 : 255)};
                static_cast<Uint8*>(kind->pixels)[i / 7 * kind->pitch + i % 7] =
                    static_cast<Uint8>(i);
            }
            SDL_SetPaletteColors(kind->format->palette, colours, 0, 35);
        } else {
            kind = SDL_ConvertSurfaceFormat(argb, c.format, 0);
            ASSERT_NE(kind, nullptr);
        }
        SDL_FreeSurface(argb);
        const std::string file = dir.file(std::string(c.what) + ".png");
        ASSERT_EQ(IMG_SavePNG(kind, file.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(kind);

        int w = 0, h = 0;
        const std::vector<std::uint32_t> want = hgetest::ReadPNG(file, &w, &h);
        ASSERT_EQ(want.size(), 35u);
        // A texture freed first leaves its pixels behind to be taken again.
        hge->Texture_Free(hge->Texture_Load(
            png("used.png", 8, 8, std::vector<std::uint32_t>(64, 0xDEADBEEFu)).c_str()));
        const HTEXTURE tex = hge->Texture_Load(file.c_str());
        ASSERT_NE(tex, 0u);
        const std::uint32_t* p = hge->Texture_Lock(tex, true);
        ASSERT_NE(p, nullptr);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const std::uint32_t expected =
                    (x < 7 && y < 5) ? want[static_cast<std::size_t>(y * 7 + x)] : 0u;
                EXPECT_EQ(p[y * 8 + x], expected) << x << "," << y;
            }
        }
        if (c.colourKey) {
            EXPECT_EQ(p[3] >> 24, 0u) << "the entry is transparent";
        }
        hge->Texture_Unlock(tex);
        hge->Texture_Free(tex);
    }
}

// A PNG is decoded when it is first drawn or locked, or by a frame that
// has time to spare (one like the last); its size is known from the start.
// One that then fails to decode stays clear, with one line of the engine's
// about it (libpng may add its own).
TEST_F(TextureTest, PngsDecodeWhenFirstUsedOrWhenAFrameHasTimeToSpare) {
    const auto pattern = Pattern(5, 3);
    auto bytes = hgetest::ReadBytes(png("good.png", 5, 3, pattern));
    for (std::size_t i = 40; i < bytes.size() - 12; ++i)
        bytes[i] ^= 0x5A;  // the header stays, the image data breaks
    const std::string broken = dir.file("broken.png");
    hgetest::WriteBytes(broken, bytes);

    HTEXTURE tex = 0;
    std::string err = Stderr([&] { tex = hge->Texture_Load(broken.c_str()); });
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(err, "") << "nothing decoded yet";
    EXPECT_EQ(hge->Texture_GetWidth(tex, true), 5);
    EXPECT_EQ(hge->Texture_GetHeight(tex), 4);
    const std::uint32_t* p = nullptr;
    // The engine's lines.
    auto said = [](const std::string& text) {
        int n = 0;
        for (std::size_t at = text.find("hge: "); at != std::string::npos;
             at = text.find("hge: ", at + 1))
            ++n;
        return n;
    };
    err = Stderr([&] { p = hge->Texture_Lock(tex, true); });
    EXPECT_EQ(said(err), 1) << err;
    EXPECT_NE(err.find(broken), std::string::npos) << err;
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 8 * 4; ++i)
        EXPECT_EQ(p[i], 0u) << i;
    hge->Texture_Unlock(tex);

    // Frames with time to spare decode what waits, in the order loaded,
    // passing over a texture freed meanwhile.
    const HTEXTURE freed = hge->Texture_Load(broken.c_str());
    const HTEXTURE late = hge->Texture_Load(broken.c_str());
    const HTEXTURE good = hge->Texture_Load(dir.file("good.png").c_str());
    hge->Texture_Free(freed);
    auto frame = [&] {
        hge->Gfx_BeginScene();
        hge->Gfx_Clear(0xFF000000u);
        hge->Gfx_EndScene();
    };
    err = Stderr(frame);
    EXPECT_EQ(err, "") << "a new frame has no time to spare";
    err = Stderr(frame);
    EXPECT_EQ(said(err), 1) << "the late one, not the freed one: " << err;
    err = Stderr([&] {
        frame();
        p = hge->Texture_Lock(late, true);
    });
    EXPECT_EQ(err, "") << "decoded before";
    hge->Texture_Unlock(late);
    p = hge->Texture_Lock(good, true);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[2 * 8 + 4], pattern[2 * 5 + 4]);
    hge->Texture_Unlock(good);
    for (HTEXTURE t : {tex, late, good})
        hge->Texture_Free(t);
}

TEST_F(TextureTest, LockOfARegionAndLockFailures) {
    const HTEXTURE tex = hge->Texture_Create(6, 6);  // 8 x 8
    ASSERT_NE(tex, 0u);
    // The address is kept after the unlock only for comparison with the next lock, which therefore
    // has to return the same buffer.
    std::uint32_t* whole = hge->Texture_Lock(tex, false);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(hge->Texture_Lock(tex, true), nullptr) << "already locked";
    hge->Texture_Unlock(tex);

    std::uint32_t* part = hge->Texture_Lock(tex, false, 3, 2, 2, 2);
    // A region lock points into the full buffer: row 2, column 3 is offset 19, and rows are still
    // 8 pixels apart.
    EXPECT_EQ(part, whole + 2 * 8 + 3);
    hge->Texture_Unlock(tex);

    struct Region {
        int left, top, width, height;
    };
    // Limits are those of the padded 8 x 8 texture. A left or top of 8 is one past the end, 4 + 5
    // = 9 overruns the edge, and negative values are refused even where the rest would fit.
    for (const Region& r : {Region{8, 0, 0, 0}, Region{0, 8, 0, 0}, Region{-1, 0, 0, 0},
                            Region{4, 0, 5, 1}, Region{0, 4, 1, 5}, Region{0, 0, -1, 0}}) {
        EXPECT_EQ(hge->Texture_Lock(tex, true, r.left, r.top, r.width, r.height), nullptr)
            << r.left << "," << r.top << "," << r.width << "," << r.height;
    }
    // The last pixel ends exactly at 8 in both directions, so it is still inside.
    EXPECT_NE(hge->Texture_Lock(tex, true, 7, 7, 1, 1), nullptr);
    hge->Texture_Unlock(tex);

    EXPECT_EQ(hge->Texture_Lock(0), nullptr);
    hge->Texture_Free(tex);
    // A handle that was freed behaves like an unknown one: the lock gives null and the size reads
    // 0.
    EXPECT_EQ(hge->Texture_Lock(tex), nullptr) << "freed";
    EXPECT_EQ(hge->Texture_GetWidth(tex, true), 0);
}

TEST_F(TextureTest, CreatePadsToPowersOfTwo) {
    struct Case {
        int size, padded;
    };
    // Exact powers of two stay as they are and other sizes go up to the next one, so 64 stays 64
    // and 65 becomes 128. The height of 3 becomes 4 in each case.
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 4}, Case{5, 8}, Case{64, 64},
                          Case{65, 128}, Case{1000, 1024}}) {
        const HTEXTURE tex = hge->Texture_Create(c.size, 3);
        ASSERT_NE(tex, 0u);
        EXPECT_EQ(hge->Texture_GetWidth(tex, true), c.size);
        EXPECT_EQ(hge->Texture_GetWidth(tex, false), c.padded);
        EXPECT_EQ(hge->Texture_GetHeight(tex, false), 4);
        const std::uint32_t* p = hge->Texture_Lock(tex);
        ASSERT_NE(p, nullptr);
        // The last pixel of the padded area, index 31 for width 5, shows that a new texture is
        // cleared to its end.
        EXPECT_EQ(p[c.padded * 4 - 1], 0u);
        hge->Texture_Unlock(tex);
        hge->Texture_Free(tex);
    }
    // The captured text is dropped; what counts is that zero and negative sizes give no handle.
    Stderr([&] {
        EXPECT_EQ(hge->Texture_Create(0, 4), 0u);
        EXPECT_EQ(hge->Texture_Create(4, -1), 0u);
    });
}

TEST_F(TextureTest, MissingOrCorruptFileGivesZeroAndOneLine) {
    const std::string missing = dir.file("nowhere.png");
    std::string err = Stderr([&] { EXPECT_EQ(hge->Texture_Load(missing.c_str()), 0u); });
    EXPECT_EQ(Lines(err), 1) << err;
    EXPECT_NE(err.find(missing), std::string::npos) << err;

    const std::string corrupt = dir.file("corrupt.png");
    // Starts from a valid file so that only the two changes below make it unreadable. Byte 1 is
    // the P of the PNG signature, which the XOR turns from 0x50 into 0xAF.
    auto bytes = hgetest::ReadBytes(png("good.png", 4, 4, Pattern(4, 4)));
    bytes.resize(bytes.size() / 2);  // cut off in the middle
    bytes[1] ^= 0xFF;                // and a broken signature
    hgetest::WriteBytes(corrupt, bytes);
    err = Stderr([&] { EXPECT_EQ(hge->Texture_Load(corrupt.c_str()), 0u); });
    EXPECT_EQ(Lines(err), 1) << err;
    EXPECT_NE(err.find(corrupt), std::string::npos) << err;

    // Null and empty names are each refused with a line of their own, hence two lines in total.
    err = Stderr([&] {
        EXPECT_EQ(hge->Texture_Load(nullptr), 0u);
        EXPECT_EQ(hge->Texture_Load(""), 0u);
    });
    EXPECT_EQ(Lines(err), 2) << err;
}

// A header that claims more than a texture holds is refused before SDL_image
// makes a surface of that size; the largest texture there is still loads.
TEST_F(TextureTest, AnImageClaimingMoreThanATextureHoldsIsNotDecoded) {
    const struct { std::uint32_t w, h; } claims[] = {{20000, 20000}, {16385, 4096}, {4096, 16385}};
    for (const auto& c : claims) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const auto bytes = hgetest::PngClaiming(c.w, c.h);
        const std::string path = dir.file("claim.png");
        hgetest::WriteBytes(path, bytes);
        hgetest::SdlAllocationCeiling ceiling(64u << 20);
        const std::string err = Stderr([&] {
            EXPECT_EQ(hge->Texture_Load(path.c_str()), 0u);
            EXPECT_EQ(hge->Texture_Load(reinterpret_cast<const char*>(bytes.data()),
                                        static_cast<std::uint32_t>(bytes.size())),
                      0u);
        });
        EXPECT_LT(ceiling.largest(), 1u << 20) << "a surface of the claimed size was asked for";
        EXPECT_EQ(Lines(err), 2) << err;
        EXPECT_NE(err.find(path), std::string::npos) << err;
    }

    const int side = 1 << 14;
    const HTEXTURE tex = hge->Texture_Load(
        png("longest.png", side, 1, std::vector<std::uint32_t>(side, 0xFF00FF00u)).c_str());
    EXPECT_EQ(hge->Texture_GetWidth(tex, true), side);
    hge->Texture_Free(tex);
}

TEST_F(TextureTest, FreeingZeroOrUnknownHandlesDoesNothing) {
    const HTEXTURE tex = hge->Texture_Create(2, 2);
    const std::string err = Stderr([&] {
        hge->Texture_Free(0);
        // An offset from the live handle gives a number that this test never received from the
        // engine.
        hge->Texture_Free(tex + 1000);
        hge->Texture_Unlock(0);
        hge->Effect_Free(0);
        hge->Stream_Free(0);
        hge->Resource_Free(nullptr);
    });
    EXPECT_EQ(err, "");
    // The texture created first must have survived the calls with foreign handles.
    EXPECT_EQ(hge->Texture_GetWidth(tex, true), 2);
    hge->Texture_Free(tex);
    hge->Texture_Free(tex);  // twice
}

TEST_F(TextureTest, LoadFromMemory) {
    const auto bytes = hgetest::ReadBytes(png("m.png", 3, 2, Pattern(3, 2)));
    // With a size given, the first argument is the encoded image itself and not a path, so zero
    // bytes inside it are harmless.
    const HTEXTURE tex = hge->Texture_Load(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<std::uint32_t>(bytes.size()));
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(hge->Texture_GetWidth(tex, true), 3);
    EXPECT_EQ(hge->Texture_GetHeight(tex, false), 2);
    hge->Texture_Free(tex);
}

TEST_F(TextureTest, ResourceLoadReadsWholeFile) {
    const std::string path = dir.file("data.bin");
    // The zero in the middle shows that reading goes by file size and does not stop as a C string
    // would.
    hgetest::WriteBytes(path, {1, 2, 3, 0, 5});
    std::uint32_t size = 0;
    void* data = hge->Resource_Load(path.c_str(), &size);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(size, 5u);
    EXPECT_EQ(static_cast<unsigned char*>(data)[4], 5);
    // The loaded block belongs to the caller until it is handed back here.
    hge->Resource_Free(data);
    const std::string err =
        Stderr([&] { EXPECT_EQ(hge->Resource_Load(dir.file("no.bin").c_str()), nullptr); });
    EXPECT_EQ(Lines(err), 1);
}

// --- The engine object ---

TEST(EngineRefTest, OneEngineSharedByReferenceCount) {
    HGE* a = hgeCreate(HGE_VERSION);
    ASSERT_NE(a, nullptr);
    // Each successful call returns the same object and adds one reference, so a and b are
    // interchangeable and need one Release each.
    HGE* b = hgeCreate(0x180);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->System_GetRefCount(), 2u);
    const HTEXTURE tex = a->Texture_Create(4, 4);
    b->Release();
    EXPECT_EQ(a->System_GetRefCount(), 1u);
    EXPECT_EQ(a->Texture_GetWidth(tex, true), 4) << "still alive";
    a->Release();

    // The last release shut the engine down: a new one knows no textures.
    HGE* c = hgeCreate(HGE_VERSION);
    EXPECT_EQ(c->System_GetRefCount(), 1u);
    // The number in tex comes from the engine that was shut down, so the new one must report width
    // 0 for it.
    EXPECT_EQ(c->Texture_GetWidth(tex, true), 0);
    c->Release();
}

TEST(EngineRefTest, WrongVersionGivesNull) {
    std::string err;
    ::testing::internal::CaptureStderr();
    // A refused version adds no reference to release, and each refusal writes one line.
    EXPECT_EQ(hgeCreate(0x181), nullptr);
    EXPECT_EQ(hgeCreate(0), nullptr);
    err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(err), 2);
}

// The game takes a reference every frame and never gives it back.
TEST(EngineRefTest, ManyReferencesWithoutRelease) {
    HGE* first = hgeCreate(HGE_VERSION);
    const int n = 3'000'000;
    // The loop starts at 1 because first already holds a reference; 2,999,999 more calls bring the
    // count to n. ASSERT stops at the first mismatch instead of reporting it millions of times.
    for (int i = 1; i < n; ++i) {
        ASSERT_EQ(hgeCreate(HGE_VERSION), first);
    }
    EXPECT_EQ(first->System_GetRefCount(), static_cast<std::uint64_t>(n));
    // Gives back all but one reference, so the object is still valid for the count check that
    // follows.
    for (int i = 1; i < n; ++i) {
        first->Release();
    }
    EXPECT_EQ(first->System_GetRefCount(), 1u);
    first->Release();
}

class SystemTest : public EngineTest {
protected:
    // Opens a w x h window on SDL's dummy driver; false where there is none.
    // The offscreen driver's renderer leaks inside the GL libraries; the
    // dummy driver presents through a plain framebuffer.
    bool OpenWindow(int w, int h) {
        hge->System_SetState(HGE_SCREENWIDTH, w);
        hge->System_SetState(HGE_SCREENHEIGHT, h);
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool opened = hge->System_Initiate();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return opened;
    }
};

TEST_F(SystemTest, StatesAndScreenSize) {
    EXPECT_FALSE(hge->System_GetState(HGE_HIDEMOUSE));
    hge->System_SetState(HGE_HIDEMOUSE, true);
    EXPECT_TRUE(hge->System_GetState(HGE_HIDEMOUSE));
    EXPECT_TRUE(hge->System_GetState(HGE_WINDOWED));

    EXPECT_EQ(hge->Gfx_GetFrame().width(), 800);
    EXPECT_EQ(hge->Gfx_GetFrame().height(), 600);
    hge->System_SetState(HGE_SCREENWIDTH, 320);
    hge->System_SetState(HGE_SCREENHEIGHT, 200);
    hge->System_SetState(HGE_SCREENWIDTH, -5);  // ignored
    EXPECT_EQ(hge->System_GetState(HGE_SCREENWIDTH), 320);
    // The frame follows the screen size states even though no window was opened.
    EXPECT_EQ(hge->Gfx_GetFrame().width(), 320);
    EXPECT_EQ(hge->Gfx_GetFrame().height(), 200);

    hge->System_SetState(HGE_TITLE, "Kivora");
    EXPECT_STREQ(hge->System_GetState(HGE_TITLE), "Kivora");
}

// On SDL's dummy video driver the window opens, presents and closes.
TEST_F(SystemTest, WindowOnOffscreenDriver) {
    if (!OpenWindow(64, 48)) {
        GTEST_SKIP() << "no video driver";
    }
    hge->System_SetState(HGE_HIDEMOUSE, true);
    // A missing icon file leaves the window as it is.
    hge->System_SetState(HGE_ICON, "no-such-icon.png");
    EXPECT_STREQ(hge->System_GetState(HGE_ICON), "no-such-icon.png");
    EXPECT_TRUE(hge->System_ProcessEvents());
    ASSERT_TRUE(hge->Gfx_BeginScene());
    hge->Gfx_Clear(0xFF102030u);
    hge->Gfx_EndScene();
    EXPECT_EQ(hge->Gfx_GetFrame().getPixel(63, 47), 0xFF102030u);
    hge->System_Shutdown();
}

// An icon whose header claims more than a texture holds is not decoded.
TEST_F(SystemTest, AnIconClaimingMoreThanATextureHoldsIsNotDecoded) {
    if (!OpenWindow(64, 48)) {
        GTEST_SKIP() << "no video driver";
    }
    const std::string path = dir.file("icon.png");
    hgetest::WriteBytes(path, hgetest::PngClaiming(20000, 20000));
    {
        hgetest::SdlAllocationCeiling ceiling(64u << 20);
        const std::string err = Stderr([&] { hge->System_SetState(HGE_ICON, path.c_str()); });
        EXPECT_LT(ceiling.largest(), 1u << 20) << "a surface of the claimed size was asked for";
        EXPECT_EQ(Lines(err), 1) << err;
        EXPECT_NE(err.find(path), std::string::npos) << err;
    }
    EXPECT_TRUE(hge->System_ProcessEvents());
    hge->System_Shutdown();
}

}  // namespace
