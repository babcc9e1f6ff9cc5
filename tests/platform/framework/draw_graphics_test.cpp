#include <gtest/gtest.h>

#include <memory>

#include "gui/src/exception.h"
#include "gui/src/image.h"
#include "platform/framework/orxhgegraphics.h"
#include "platform/framework/orxhgeimage.h"
#include "platform/framework/orximageloader.h"
#include "tests/platform/framework/draw_testutil.h"

namespace {

using drawtest::Engine;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kMagenta = 0xFFFF00FF;

class DrawGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override { g.setColor(gui::Color(255, 255, 255, 255)); }

    // A 4 x 3 image: each pixel a distinct opaque colour, (3, 0) magenta.
    std::string MakeImage() {
        std::vector<std::uint32_t> px(12);
        for (int i = 0; i < 12; ++i)
            px[static_cast<std::size_t>(i)] =
                0xFF000000u | static_cast<std::uint32_t>(i + 1) * 0x101010u;
        px[3] = kMagenta;
        const std::string path = dir.file("img.png");
        EXPECT_TRUE(drawtest::WritePng(path, 4, 3, px));
        return path;
    }
    static std::uint32_t ImagePixel(int x, int y) {
        return 0xFF000000u | static_cast<std::uint32_t>(y * 4 + x + 1) * 0x101010u;
    }

    drawtest::ScratchDir dir;
    Engine e;
    ORXHgeGraphics g;
};

TEST_F(DrawGraphicsTest, ClipAreasNestAndMoveTheOrigin) {
    g.pushClipArea(gui::Rectangle(10, 10, 20, 20), true);
    g.fillRectangle(gui::Rectangle(-50, -50, 500, 500));
    EXPECT_EQ(e.at(10, 10), kWhite);
    EXPECT_EQ(e.at(29, 29), kWhite);
    EXPECT_EQ(e.at(9, 10), Engine::kBackground);
    EXPECT_EQ(e.at(30, 29), Engine::kBackground);
    EXPECT_EQ(e.at(29, 30), Engine::kBackground);

    // Relative to the current area, and cut to it as well.
    g.pushClipArea(gui::Rectangle(15, 5, 100, 3), true);
    EXPECT_EQ(g.getOriginX(), 25);
    EXPECT_EQ(g.getOriginY(), 15);
    g.setColor(gui::Color(255, 0, 0, 255));
    g.fillRectangle(gui::Rectangle(0, 0, 50, 50));
    EXPECT_EQ(e.at(25, 15), kRed);
    EXPECT_EQ(e.at(29, 17), kRed);
    EXPECT_EQ(e.at(30, 15), Engine::kBackground);  // outer area's right edge
    EXPECT_EQ(e.at(25, 18), kWhite);               // inner area's bottom edge
    g.popClipArea();

    // Without the clip flag only the origin moves; the outer clip still holds.
    g.pushClipArea(gui::Rectangle(2, 2, 1, 1), false);
    g.setColor(gui::Color(0, 255, 0, 255));
    g.fillRectangle(gui::Rectangle(0, 0, 5, 5));
    EXPECT_EQ(e.at(12, 12), kGreen);
    EXPECT_EQ(e.at(16, 16), kGreen);
    g.drawLine(0, 30, 40, 30);  // frame row 42: outside the outer area
    EXPECT_EQ(e.inked(0, 42, 100, 1), 0);
    g.popClipArea();
    g.popClipArea();
    EXPECT_EQ(g.getClipDepth(), 0);

    // Back at the whole frame; popping the bottom area is harmless.
    g.popClipArea();
    g.setColor(gui::Color(0, 0, 255, 255));
    g.fillRectangle(gui::Rectangle(700, 500, 2, 2));
    EXPECT_EQ(e.at(701, 501), kBlue);
}

TEST_F(DrawGraphicsTest, EmptyOrOutsideAreaDrawsNothing) {
    // The engine reads a clip of width 0 as the whole frame; ours must not.
    for (const gui::Rectangle& area :
         {gui::Rectangle(10, 10, 0, 10), gui::Rectangle(10, 10, 10, 0),
          gui::Rectangle(10, 10, -5, 10), gui::Rectangle(5000, 10, 10, 10)}) {
        g.pushClipArea(area, true);
        g.fillRectangle(gui::Rectangle(-100, -100, 2000, 2000));
        g.drawLine(-100, 0, 100, 0);
        g.popClipArea();
    }
    EXPECT_TRUE(e.inkBox().empty());
}

TEST_F(DrawGraphicsTest, ShapesAndColourAlpha) {
    g.drawRectangle(gui::Rectangle(10, 10, 5, 4));
    EXPECT_EQ(e.at(10, 10), kWhite);
    EXPECT_EQ(e.at(14, 13), kWhite);
    EXPECT_EQ(e.at(12, 11), Engine::kBackground);  // outline only
    EXPECT_EQ(e.at(15, 10), Engine::kBackground);

    g.drawLine(20, 20, 23, 20);
    EXPECT_EQ(e.inked(20, 20, 4, 1), 4);  // both end points
    EXPECT_EQ(e.at(24, 20), Engine::kBackground);

    g.setColor(gui::Color(255, 0, 0, 128));
    g.fillRectangle(gui::Rectangle(30, 30, 2, 2));
    const std::uint32_t p = e.at(30, 30);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 128, 2);
    EXPECT_EQ(p & 0xFFFF, 0u);

    // Components outside 0..255 are clamped, not wrapped.
    g.setColor(gui::Color(300, -20, 0, 255));
    g.fillRectangle(gui::Rectangle(40, 40, 1, 1));
    EXPECT_EQ(e.at(40, 40), kRed);
}

TEST_F(DrawGraphicsTest, ImagesWholePartAndScaled) {
    const std::string path = MakeImage();
    ORXHgeImage keyed(path.c_str(), true);
    ORXHgeImage raw(path.c_str(), false);
    ASSERT_EQ(keyed.getWidth(), 4);
    ASSERT_EQ(keyed.getHeight(), 3);

    g.pushClipArea(gui::Rectangle(100, 100, 300, 300), true);
    g.drawImage(&keyed, 0, 0, true);
    EXPECT_EQ(e.at(100, 100), ImagePixel(0, 0));
    EXPECT_EQ(e.at(102, 101), ImagePixel(2, 1));
    EXPECT_EQ(e.at(103, 102), ImagePixel(3, 2));
    EXPECT_EQ(e.at(103, 100), Engine::kBackground);  // colour key made transparent
    EXPECT_EQ(e.at(104, 100), Engine::kBackground);

    g.drawImage(&raw, 10, 0, true);
    EXPECT_EQ(e.at(113, 100), kMagenta);  // kept as loaded

    // The 2 x 2 part at (1, 1), at a float position.
    g.drawImagePart(&keyed, 20.0f, 0.0f, 2, 2, 1, 1, false);
    EXPECT_EQ(e.at(120, 100), ImagePixel(1, 1));
    EXPECT_EQ(e.at(121, 101), ImagePixel(2, 2));
    EXPECT_EQ(e.inked(119, 99, 4, 4), 4);

    // A part reaching past the image is cut to it.
    g.drawImagePart(&keyed, 30.0f, 0.0f, 10, 10, 2, 1, true);
    EXPECT_EQ(e.inked(130, 100, 20, 20), 4);
    // A part wholly outside draws nothing.
    g.drawImagePart(&keyed, 50.0f, 0.0f, 2, 2, 4, 0, true);
    EXPECT_EQ(e.inked(150, 100, 10, 10), 0);

    // Scaled by 2.5 x 2: 10 x 6 pixels; the angle is not applied.
    g.drawImageEx(&keyed, 60, 20, 45.0f, 2.5f, 2.0f);
    EXPECT_EQ(e.at(160, 120), ImagePixel(0, 0));
    EXPECT_EQ(e.at(169, 125), ImagePixel(3, 2));
    EXPECT_EQ(e.at(164, 123), ImagePixel(1, 1));
    EXPECT_EQ(e.at(170, 125), Engine::kBackground);
    EXPECT_EQ(e.at(169, 126), Engine::kBackground);
    g.popClipArea();

    // Cut to the clip area like everything else.
    g.pushClipArea(gui::Rectangle(200, 200, 2, 1), true);
    g.drawImage(&keyed, 0, 0, true);
    EXPECT_EQ(e.inked(200, 200, 10, 10), 2);
    g.popClipArea();
}

TEST_F(DrawGraphicsTest, MissingImageIsEmptyAndDrawsNothing) {
    ORXHgeImage missing(dir.file("nothing_here.png").c_str(), true);
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_EQ(missing.getWidth(), 0);
    EXPECT_EQ(missing.getHeight(), 0);
    ORXHgeImage unnamed(nullptr, true);
    EXPECT_TRUE(unnamed.IsEmpty());

    g.drawImage(&missing, 10, 10, true);
    g.drawImagePart(&missing, 10.0f, 10.0f, 50, 50, 0, 0, true);
    g.drawImageEx(&missing, 10, 10, 0.0f, 2.0f, 2.0f);
    g.drawImage(nullptr, 10, 10, true);
    EXPECT_TRUE(e.inkBox().empty());
}

// The colour-key conversion waits for the image's first use; whichever
// use comes first finds the image converted.
TEST_F(DrawGraphicsTest, AnImagesFirstUseFindsItConverted) {
    const std::string path = MakeImage();
    struct Case {
        const char* what;
        bool (*use)(ORXHgeImage&, ORXHgeGraphics&, Engine&);
    };
    const Case cases[] = {
        {"its texture",
         [](ORXHgeImage& i, ORXHgeGraphics&, Engine& e) {
             const std::uint32_t* px = e.hge->Texture_Lock(i.GetTexture(), true);
             const bool converted = px != nullptr && px[3] == 0u;
             e.hge->Texture_Unlock(i.GetTexture());
             return converted;
         }},
        {"a pixel read",
         [](ORXHgeImage& i, ORXHgeGraphics&, Engine&) { return i.getPixel(3, 0).a == 0; }},
        {"a pixel written",
         [](ORXHgeImage& i, ORXHgeGraphics&, Engine&) {
             i.putPixel(3, 0, gui::Color(255, 0, 255, 255));
             return i.getPixel(3, 0).a == 255;  // written after the conversion
         }},
        {"its sprite",
         [](ORXHgeImage& i, ORXHgeGraphics&, Engine&) { return i.getSprite() != nullptr; }},
        {"a drawing",
         [](ORXHgeImage& i, ORXHgeGraphics& g, Engine& e) {
             e.frame().clear(0xFF123456u);
             g.drawImage(&i, 0, 0, true);
             return e.at(3, 0) == 0xFF123456u && e.at(2, 0) == ImagePixel(2, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ORXHgeImage image(path.c_str(), true);
        EXPECT_TRUE(c.use(image, g, e));
    }
}

TEST_F(DrawGraphicsTest, ImageLoaderGivesFrameworkImages) {
    const std::string path = MakeImage();
    ORXImageLoader::Install();
    ASSERT_EQ(gui::Image::getImageLoader(), ORXImageLoader::GetInstance());

    std::unique_ptr<gui::Image> image(gui::Image::load(path, true));
    auto* orx = dynamic_cast<ORXHgeImage*>(image.get());
    ASSERT_NE(orx, nullptr);
    EXPECT_EQ(image->getWidth(), 4);
    EXPECT_NE(orx->getSprite(), nullptr);  // converted
    EXPECT_EQ(image->getPixel(3, 0).a, 0);

    std::unique_ptr<gui::Image> plain(gui::Image::load(path, false));
    EXPECT_EQ(plain->getPixel(3, 0).a, 255);

    std::unique_ptr<gui::Image> missing(gui::Image::load(dir.file("none.png"), true));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getWidth(), 0);
}

}  // namespace
