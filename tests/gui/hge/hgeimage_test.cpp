/*
 * Checks HGEImage, which reads, writes and colour-keys the pixels of an HGE texture and builds a
 * sprite from it, and then the static loader hook of gui::Image. The fixture makes a texture whose
 * rows are longer than the image's, and its raw helpers look at the elements directly, bypassing
 * the class under test. Other tests follow the engine's reference count and texture sizes to see
 * who releases what. Locks must be paired throughout, because a texture that is already locked
 * cannot be locked again.
 */
#include "gui/src/hge/hgeimage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/src/color.h"
#include "gui/src/exception.h"
#include "gui/src/image.h"
#include "gui/src/imageloader.h"
#include "platform/hge/hge.h"
#include "platform/hge/hgesprite.h"
#include "tests/platform/hge/hgetestfiles.h"

namespace {

// Images over a 5 x 3 texture, which the engine pads to 8 x 4: the image's
// rows and the texture's rows have different lengths.
class HGEImageTest : public hgetest::EngineTest {
protected:
    static constexpr int kW = 5, kH = 3, kPitch = 8;

    void SetUp() override {
        hgetest::EngineTest::SetUp();
        tex = hge->Texture_Create(kW, kH);
        ASSERT_NE(tex, 0u);
        // The tests compute element positions as x + y * kPitch, so they mean nothing unless the
        // engine really pads the width to 8.
        ASSERT_EQ(hge->Texture_GetWidth(tex, false), kPitch);
    }
    void TearDown() override {
        // The engine pointer may be null if the base SetUp failed; the texture has to go before
        // the base class shuts down.
        if (hge != nullptr) {
            hge->Texture_Free(tex);
        }
        hgetest::EngineTest::TearDown();
    }
    // Element i of the locked texture.
    std::uint32_t raw(int i) {
        // Locked for reading and unlocked before returning, so that the image can take its own
        // lock afterwards.
        const std::uint32_t* p = hge->Texture_Lock(tex, true);
        const std::uint32_t v = p[i];
        hge->Texture_Unlock(tex);
        return v;
    }
    void setRaw(int i, std::uint32_t v) {
        // The second argument is false because this lock is for writing.
        std::uint32_t* p = hge->Texture_Lock(tex, false);
        p[i] = v;
        hge->Texture_Unlock(tex);
    }
    HTEXTURE tex = 0;
};

TEST_F(HGEImageTest, SizesAreThoseOfTheImageAsLoaded) {
    gui::HGEImage image(tex, false);
    EXPECT_EQ(image.getWidth(), kW);
    EXPECT_EQ(image.getHeight(), kH);
}

TEST_F(HGEImageTest, GetPixelByteOrderAndRowLength) {
    // The element is 3 + 2 * 8 = 19, while a row length of 5 would give 13. The bytes run alpha,
    // red, green, blue from the top: 7F is 127, 10 is 16, 20 is 32 and 30 is 48.
    setRaw(3 + 2 * kPitch, 0x7F102030u);
    setRaw(3 + 2 * kW, 0xFFFFFFFFu);  // where a row length of 5 would look
    gui::HGEImage image(tex, false);
    const gui::Color c = image.getPixel(3, 2);
    EXPECT_EQ(c.r, 16);
    EXPECT_EQ(c.g, 32);
    EXPECT_EQ(c.b, 48);
    EXPECT_EQ(c.a, 127);
    const gui::Color zero = image.getPixel(4, 0);
    EXPECT_EQ(zero, gui::Color(0, 0, 0, 0));
    // This lock can succeed only if getPixel released its own.
    EXPECT_NE(hge->Texture_Lock(tex), nullptr) << "unlocked again";
    hge->Texture_Unlock(tex);
}

TEST_F(HGEImageTest, PutPixelByteOrderAndRowLength) {
    gui::HGEImage image(tex, false);
    image.putPixel(4, 2, gui::Color(1, 2, 3, 255));
    EXPECT_EQ(raw(4 + 2 * kPitch), 0xFF010203u);
    EXPECT_EQ(raw(4 + 2 * kW), 0u) << "nothing written at a row length of 5";
    EXPECT_EQ(image.getPixel(4, 2), gui::Color(1, 2, 3, 255));

    // Components are packed without masking.
    image.putPixel(0, 0, gui::Color(256, 0, 0, 0));
    // Red is shifted up by 16 bits, so the ninth bit of 256 spills into the alpha byte.
    EXPECT_EQ(raw(0), 0x01000000u);
    image.putPixel(1, 0, gui::Color(0, 0, 0, -1));
    EXPECT_EQ(raw(1), 0xFF000000u);
}

TEST_F(HGEImageTest, PositionsOutsideTheImageTouchNothing) {
    gui::HGEImage image(tex, false);
    setRaw(5, 0x11111111u);  // padding right of row 0
    // The limits are those of the image, not of the texture: 5,0 and 0,3 exist as padding elements
    // and must still be refused. Reading outside gives a zero colour and no exception.
    for (auto [x, y] : {std::pair{5, 0}, std::pair{-1, 0}, std::pair{0, 3}, std::pair{0, -1},
                        std::pair{100, 100}}) {
        image.putPixel(x, y, gui::Color(9, 9, 9, 9));
        EXPECT_EQ(image.getPixel(x, y), gui::Color(0, 0, 0, 0)) << x << "," << y;
    }
    EXPECT_EQ(raw(5), 0x11111111u);
    for (int i = 0; i < kPitch * 4; ++i) {
        if (i != 5) {
            EXPECT_EQ(raw(i), 0u) << i;
        }
    }
}

// The colour key visits the image's own pixels, row by row, on a texture
// whose width is not the image's.
TEST_F(HGEImageTest, ColourKeyOnPaddedTexture) {
    struct Pixel {
        int x, y;
        std::uint32_t before, after;
    };
    // Alpha plays no part in the match, but red, green and blue must be exactly FF, 00 and FF; a
    // value one off in any of them survives. A match is cleared in all four bytes, alpha included.
    // Pixel 1,2 is element 17, which a loop over the first 5 * 3 = 15 elements would miss.
    const Pixel pixels[] = {
        {0, 0, 0xFFFF00FFu, 0u},           // magenta
        {4, 2, 0x80FF00FFu, 0u},           // magenta at half alpha, last pixel of the image
        {1, 2, 0x00FF00FFu, 0u},           // beyond the first w x h elements
        {2, 1, 0xFFFE00FFu, 0xFFFE00FFu},  // red 0xFE
        {3, 1, 0xFFFF00FEu, 0xFFFF00FEu},  // blue 0xFE
        {4, 1, 0xFFFF01FFu, 0xFFFF01FFu},  // green 0x01
        {1, 1, 0xFF123456u, 0xFF123456u},
    };
    for (const Pixel& p : pixels) {
        setRaw(p.x + p.y * kPitch, p.before);
    }
    // Magenta in the padding is not part of the image and stays.
    setRaw(5, 0xFFFF00FFu);
    // Row 3, column 7 is element 31, the last of the padded 8 x 4 texture.
    setRaw(7 + 3 * kPitch, 0xFFFF00FFu);

    gui::HGEImage image(tex, false);
    image.convertToDisplayFormat();
    for (const Pixel& p : pixels) {
        EXPECT_EQ(raw(p.x + p.y * kPitch), p.after) << p.x << "," << p.y;
    }
    EXPECT_EQ(raw(5), 0xFFFF00FFu);
    EXPECT_EQ(raw(7 + 3 * kPitch), 0xFFFF00FFu);
}

TEST_F(HGEImageTest, ColourKeyOnLoadedImageDrawsTransparent) {
    // A 3 x 2 PNG: a magenta pixel between two opaque ones.
    const std::string path =
        png("key.png", 3, 2,
            {0xFFFF0000u, 0xFFFF00FFu, 0xFF0000FFu, 0xFFFF00FFu, 0xFFFF00FFu, 0xFF00FF00u});
    const HTEXTURE loaded = hge->Texture_Load(path.c_str());
    ASSERT_NE(loaded, 0u);
    {
        // With autoFree set, the image owns the texture, and the end of this block destroys both.
        gui::HGEImage image(loaded, true);
        image.convertToDisplayFormat();
        hgeSprite* sprite = image.getSprite();
        ASSERT_NE(sprite, nullptr);
        // The starting values are all wrong on purpose, so a field that GetTextureRect left
        // unwritten would fail. The sprite must cover the 3 x 2 picture and not any padding around
        // it.
        float x = -1, y = -1, w = 0, h = 0;
        sprite->GetTextureRect(&x, &y, &w, &h);
        EXPECT_EQ(x, 0.0f);
        EXPECT_EQ(y, 0.0f);
        EXPECT_EQ(w, 3.0f);
        EXPECT_EQ(h, 2.0f);
        EXPECT_EQ(sprite->GetTexture(), loaded);

        hgeFrame& frame = hge->Gfx_GetFrame();
        // The background is neither black nor a colour of the picture, so a keyed pixel is
        // recognised by the background showing through.
        frame.clear(0xFF202020u);
        sprite->Render(10, 10);
        EXPECT_EQ(frame.getPixel(10, 10), 0xFFFF0000u);
        EXPECT_EQ(frame.getPixel(11, 10), 0xFF202020u) << "keyed out";
        EXPECT_EQ(frame.getPixel(12, 10), 0xFF0000FFu);
        EXPECT_EQ(frame.getPixel(10, 11), 0xFF202020u);
        EXPECT_EQ(frame.getPixel(12, 11), 0xFF00FF00u);
    }
    EXPECT_EQ(hge->Texture_GetWidth(loaded, true), 0) << "autoFree freed it";
}

TEST_F(HGEImageTest, SpriteLifecycleTakesNoExtraReferences) {
    // Taken after the fixture's set-up, so later counts show just what the image and its sprite
    // add.
    const std::uint64_t base = hge->System_GetRefCount();
    {
        gui::HGEImage image(tex, false);
        EXPECT_EQ(hge->System_GetRefCount(), base + 1);
        EXPECT_EQ(image.getSprite(), nullptr);
        image.convertToDisplayFormat();
        ASSERT_NE(image.getSprite(), nullptr);
        EXPECT_EQ(hge->System_GetRefCount(), base + 2) << "the sprite's own reference";
        // A second conversion deletes the first sprite.
        image.convertToDisplayFormat();
        ASSERT_NE(image.getSprite(), nullptr);
        // Still two: one for the image and one for the new sprite. A leaked first sprite would
        // make it three.
        EXPECT_EQ(hge->System_GetRefCount(), base + 2);
    }
    // Destroyed without autoFree: the sprite goes, the texture stays.
    EXPECT_EQ(hge->System_GetRefCount(), base);
    EXPECT_EQ(hge->Texture_GetWidth(tex, true), kW);
}

TEST_F(HGEImageTest, FreeDeletesSpriteAndFreesTexture) {
    const std::uint64_t base = hge->System_GetRefCount();
    // The second texture keeps the case without a sprite apart from the one below, which uses the
    // fixture's.
    const HTEXTURE other = hge->Texture_Create(2, 2);
    {
        gui::HGEImage image(other, false);
        image.free();  // no sprite: only the texture
        EXPECT_EQ(hge->Texture_GetWidth(other, true), 0);
        EXPECT_EQ(image.getSprite(), nullptr);
    }
    {
        gui::HGEImage image(tex, false);
        image.convertToDisplayFormat();
        // After free the sprite pointer is null, so the destructor has no sprite left to delete.
        // The image still holds its own engine reference, hence base + 1 here and base after the
        // block.
        image.free();
        EXPECT_EQ(image.getSprite(), nullptr);
        EXPECT_EQ(hge->System_GetRefCount(), base + 1);
        EXPECT_EQ(hge->Texture_GetWidth(tex, true), 0);
    }
    EXPECT_EQ(hge->System_GetRefCount(), base);
}

TEST_F(HGEImageTest, LockFailureThrowsAndChangesNothing) {
    setRaw(0, 0xFFFF00FFu);
    gui::HGEImage image(tex, false);
    const std::string message =
        "Locking of the texture failed. HGE only support locking of 32bit textures.";
    struct Call {
        const char* function;
        std::function<void()> run;
    };
    // Each entry pairs a call with the function name its exception must carry, so an error copied
    // from a sibling method would be noticed.
    const Call calls[] = {
        {"gui::HGEImage::getPixel", [&] { image.getPixel(0, 0); }},
        {"gui::HGEImage::putPixel", [&] { image.putPixel(0, 0, gui::Color(1, 2, 3, 4)); }},
        {"gui::HGEImage::convertToDisplayFormat", [&] { image.convertToDisplayFormat(); }},
    };
    // Held during all three calls, so each one meets a texture it cannot lock.
    std::uint32_t* held = hge->Texture_Lock(tex, false);  // a second lock fails
    ASSERT_NE(held, nullptr);
    for (const Call& call : calls) {
        try {
            call.run();
            // ADD_FAILURE lets the loop go on to the remaining calls, where FAIL would leave the
            // test.
            ADD_FAILURE() << call.function << " did not throw";
        } catch (const gui::Exception& e) {
            EXPECT_EQ(e.getMessage(), message);
            EXPECT_EQ(e.getFunction(), call.function);
            // Just a part of the file name and a positive line number are checked, so the test
            // does not depend on where the throw stands.
            EXPECT_NE(e.getFilename().find("hgeimage"), std::string::npos) << e.getFilename();
            EXPECT_GT(e.getLine(), 0);
        }
    }
    // Read through the lock still held, because raw would need a second one and fail.
    EXPECT_EQ(held[0], 0xFFFF00FFu) << "not keyed, not written";
    EXPECT_EQ(image.getSprite(), nullptr);
    hge->Texture_Unlock(tex);

    // A texture the engine does not know cannot be locked either.
    gui::HGEImage none(0, false);
    EXPECT_THROW(none.getPixel(0, 0), gui::Exception);
    EXPECT_THROW(none.convertToDisplayFormat(), gui::Exception);
    // The failed conversion leaves no sprite behind.
    EXPECT_EQ(none.getSprite(), nullptr);
}

// --- gui::Image::load ---

class MockLoader : public gui::ImageLoader {
public:
    MOCK_METHOD(gui::Image*, load, (const std::string& filename, bool convert), (override));
};

class ImageLoadTest : public ::testing::Test {
protected:
    // The loader is static and outlives each test, while the mock dies with the test body.
    // Clearing it keeps later tests from reaching a dead loader and gives the test without a
    // loader the null it starts from.
    void TearDown() override { gui::Image::setImageLoader(nullptr); }
};

TEST_F(ImageLoadTest, WithoutLoaderThrowsEvenForAnExistingFile) {
    // A real PNG is written so that the exception can be put down to the lack of a loader and not
    // to a missing file.
    hgetest::TempDir dir;
    const std::string path = dir.file("exists.png");
    ASSERT_TRUE(hgetest::WritePNG(path, 1, 1, {0xFF000000u}));
    ASSERT_EQ(gui::Image::getImageLoader(), nullptr);
    try {
        gui::Image::load(path, true);
        FAIL() << "no exception";
    } catch (const gui::Exception& e) {
        EXPECT_EQ(e.getMessage(), "Trying to load an image but no image loader is set.");
        EXPECT_EQ(e.getFunction(), "gui::Image::load");
        EXPECT_NE(e.getFilename().find("image"), std::string::npos);
    }
}

TEST_F(ImageLoadTest, PassesThroughTheLoader) {
    MockLoader loader;
    gui::Image::setImageLoader(&loader);
    EXPECT_EQ(gui::Image::getImageLoader(), &loader);
    // A made-up address is enough because the pointer is compared and not followed; it shows that
    // load returns what the loader gave.
    auto* fake = reinterpret_cast<gui::Image*>(0x1234);
    // The two calls differ in the convert flag as well as the name, so a flag that was lost or
    // fixed on the way would match no expectation. A null result is passed on without an
    // exception.
    EXPECT_CALL(loader, load("a.png", false)).WillOnce(::testing::Return(fake));
    EXPECT_CALL(loader, load("b.png", true)).WillOnce(::testing::Return(nullptr));
    EXPECT_EQ(gui::Image::load("a.png", false), fake);
    EXPECT_EQ(gui::Image::load("b.png", true), nullptr);
    // An exception from the loader must also reach the caller of gui::Image::load.
    EXPECT_CALL(loader, load("c.png", true)).WillOnce(::testing::Throw(gui::Exception("x")));
    EXPECT_THROW(gui::Image::load("c.png", true), gui::Exception);
}

}  // namespace
