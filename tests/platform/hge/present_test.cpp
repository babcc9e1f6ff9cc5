// The window shows exactly the frame drawn. A model of the screen takes the
// rectangles each present sends, from the window surface, as a display
// server would; after every change the model must equal the frame in colour,
// and no row is sent that did not change.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/hge/hge.h"
#include "tests/platform/hge/hgetestfiles.h"

namespace {

constexpr int kW = 40;
constexpr int kH = 30;

// 0xRRGGBB of the window surface's pixel.
std::uint32_t SurfaceColour(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    std::uint32_t raw = 0;
    std::memcpy(&raw, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(raw, s->format, &r, &g, &b);
    return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
}

// What the screen holds: the rectangles sent, nothing else.
class Screen {
public:
    void Take(SDL_Window* window, const std::vector<hgeFrame::Rect>& rects) {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        ASSERT_NE(s, nullptr);
        if (s->w != mW || s->h != mH) {
            mW = s->w;
            mH = s->h;
            Lose();
        }
        for (const hgeFrame::Rect& r : rects) {
            ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= mW &&
                        r.y + r.h <= mH)
                << r.x << "," << r.y << " " << r.w << "x" << r.h;
            for (int y = r.y; y < r.y + r.h; ++y) {
                for (int x = r.x; x < r.x + r.w; ++x)
                    mPixels[static_cast<std::size_t>(y * mW + x)] = SurfaceColour(s, x, y);
            }
        }
    }
    // The server lost what the window showed (covered, minimised, resized).
    void Lose() { mPixels.assign(static_cast<std::size_t>(mW * mH), 0xABCDEFu); }
    int Width() const { return mW; }
    int Height() const { return mH; }
    std::uint32_t At(int x, int y) const { return mPixels[static_cast<std::size_t>(y * mW + x)]; }

private:
    int mW = 0;
    int mH = 0;
    std::vector<std::uint32_t> mPixels;
};

// One frame as the game draws it: cleared, an image, dots; then pixels
// written straight into the frame, as a translucent pixel stands.
struct Scene {
    struct Pixel {
        int x, y;
        std::uint32_t argb;
    };
    std::uint32_t clear = 0xFF336699u;
    float imageX = 3.0f, imageY = 4.0f;
    std::vector<Pixel> dots;
    std::vector<Pixel> raw;
};

class PresentTest : public hgetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        hge->System_SetState(HGE_SCREENWIDTH, kW);
        hge->System_SetState(HGE_SCREENHEIGHT, kH);
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool opened = hge->System_Initiate();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (!opened)
            GTEST_SKIP() << "no video driver";
        window = hge->System_GetState(HGE_HWND);
        ASSERT_NE(window, nullptr);
        // 5 x 3 pixels of every alpha.
        std::vector<std::uint32_t> px;
        for (std::uint32_t i = 0; i < 15; ++i)
            px.push_back((i * 0x11u) << 24 | (0x00C08040u + i * 0x000301u));
        image = hge->Texture_Load(png("image.png", 5, 3, px).c_str());
        ASSERT_NE(image, 0u);
    }
    void TearDown() override {
        if (hge != nullptr)
            hge->System_Shutdown();
        EngineTest::TearDown();
    }

    void Draw(const Scene& s) {
        ASSERT_TRUE(hge->Gfx_BeginScene());
        hge->Gfx_Clear(s.clear);
        hge->Gfx_RenderTexture(image, 0, 0, 5, 3, s.imageX, s.imageY);
        hgeFrame& frame = hge->Gfx_GetFrame();
        for (const Scene::Pixel& p : s.dots)
            frame.blendPixel(p.x, p.y, p.argb);
        for (const Scene::Pixel& p : s.raw)
            frame.pixels()[p.y * frame.width() + p.x] = p.argb;
    }

    // The frame's colours, to tell later which rows changed.
    std::vector<std::uint32_t> Colours() const {
        const hgeFrame& frame = hge->Gfx_GetFrame();
        std::vector<std::uint32_t> out;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x)
                out.push_back(frame.getPixel(x, y) & 0x00FFFFFFu);
        }
        return out;
    }

    // Ends the scene and checks the screen against the frame; the window
    // beyond the frame shows black.
    void PresentAndCheck() {
        hge->Gfx_EndScene();
        screen.Take(window, hge->Gfx_GetShownRects());
        const hgeFrame& frame = hge->Gfx_GetFrame();
        for (int y = 0; y < screen.Height(); ++y) {
            for (int x = 0; x < screen.Width(); ++x) {
                const bool inFrame = x < frame.width() && y < frame.height();
                ASSERT_EQ(screen.At(x, y), inFrame ? frame.getPixel(x, y) & 0x00FFFFFFu : 0u)
                    << x << "," << y;
            }
        }
    }

    bool ShownWhole() const {
        const auto& rects = hge->Gfx_GetShownRects();
        return rects.size() == 1 && rects[0].x == 0 && rects[0].y == 0 &&
               rects[0].w == screen.Width() && rects[0].h == screen.Height();
    }

    SDL_Event WindowEvent(SDL_WindowEventID what) const {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window);
        e.window.event = static_cast<Uint8>(what);
        return e;
    }

    SDL_Window* window = nullptr;
    HTEXTURE image = 0;
    Screen screen;
};

TEST_F(PresentTest, ShowsWhatChangedAndNothingElse) {
    enum class Sent { Whole, Nothing, ChangedRows };
    struct Step {
        const char* what;
        void (*change)(Scene&);
        Sent sent;
    };
    const Step steps[] = {
        {"the first frame", [](Scene&) {}, Sent::Whole},
        {"the same frame again", [](Scene&) {}, Sent::Nothing},
        {"one pixel",
         [](Scene& s) {
             s.dots = {{20, 17, 0xFFFFFFFFu}};
         },
         Sent::ChangedRows},
        {"the corners, the pixel gone",
         [](Scene& s) {
             s.dots = {{0, 0, 0xFF000000u}, {kW - 1, kH - 1, 0xFFFFFF00u}};
         },
         Sent::ChangedRows},
        {"bands of rows far apart",
         [](Scene& s) {
             for (int x = 5; x < 15; ++x) {
                 s.dots.push_back({x, 2, 0x80FF0000u});
                 s.dots.push_back({x + 20, 25, 0x80FF0000u});
                 s.dots.push_back({x + 20, 26, 0x80FF0000u});
             }
         },
         Sent::ChangedRows},
        {"the translucent image moved",
         [](Scene& s) {
             s.imageX = 30.0f;
             s.imageY = 20.0f;
         },
         Sent::ChangedRows},
        {"back to the frame before it",
         [](Scene& s) {
             s.imageX = 3.0f;
             s.imageY = 4.0f;
         },
         Sent::ChangedRows},
        {"pixels as a translucent one stands",
         [](Scene& s) {
             for (int x = 0; x < kW; ++x)
                 s.raw.push_back({x, 5, 0x80FF8000u});
         },
         Sent::ChangedRows},
        {"the alpha of pixels alone",
         [](Scene& s) {
             for (Scene::Pixel& p : s.raw)
                 p.argb = 0x10FF8000u;
         },
         Sent::Nothing},
        {"a translucent clear colour, all of the frame", [](Scene& s) { s.clear = 0x40102030u; },
         Sent::ChangedRows},
    };
    Scene scene;
    std::vector<std::uint32_t> before;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(scene);
        Draw(scene);
        const std::vector<std::uint32_t> now = Colours();
        PresentAndCheck();
        const auto& rects = hge->Gfx_GetShownRects();
        switch (step.sent) {
            case Sent::Whole:
                EXPECT_TRUE(ShownWhole());
                break;
            case Sent::Nothing:
                EXPECT_TRUE(rects.empty()) << rects.size() << " rectangles";
                break;
            case Sent::ChangedRows:
                EXPECT_FALSE(rects.empty());
                // Every row sent changed, and so did the first and the last
                // column of each rectangle.
                for (const hgeFrame::Rect& r : rects) {
                    auto changed = [&](int x0, int x1, int y0, int y1) {
                        for (int y = y0; y < y1; ++y) {
                            for (int x = x0; x < x1; ++x) {
                                const std::size_t i = static_cast<std::size_t>(y * kW + x);
                                if (now[i] != before[i])
                                    return true;
                            }
                        }
                        return false;
                    };
                    for (int y = r.y; y < r.y + r.h; ++y)
                        EXPECT_TRUE(changed(r.x, r.x + r.w, y, y + 1)) << "row " << y;
                    EXPECT_TRUE(changed(r.x, r.x + 1, r.y, r.y + r.h)) << "column " << r.x;
                    EXPECT_TRUE(changed(r.x + r.w - 1, r.x + r.w, r.y, r.y + r.h))
                        << "column " << r.x + r.w - 1;
                }
                break;
        }
        before = now;
    }
}

// The same draws from a texture written through its lock, or from a new
// texture in place of a freed one, show the new pixels.
TEST_F(PresentTest, TexturesChangedUnderRepeatedDrawsShowAnew) {
    Scene scene;
    Draw(scene);
    PresentAndCheck();
    std::uint32_t* px = hge->Texture_Lock(image, false);
    ASSERT_NE(px, nullptr);
    px[1] = 0xFFFF0000u;
    hge->Texture_Unlock(image);
    Draw(scene);
    PresentAndCheck();
    EXPECT_FALSE(hge->Gfx_GetShownRects().empty());

    // Freed while the frame keeps a draw of it, then drawn from a new one.
    Draw(scene);
    hge->Texture_Free(image);
    image = hge->Texture_Load(
        png("other.png", 5, 3, std::vector<std::uint32_t>(15, 0xFF00FF00u)).c_str());
    ASSERT_NE(image, 0u);
    hge->Gfx_RenderTexture(image, 0, 0, 5, 3, 10.0f, 10.0f);
    PresentAndCheck();
    Draw(scene);
    PresentAndCheck();
    EXPECT_EQ(hge->Gfx_GetFrame().getPixel(4, 4) & 0x00FFFFFFu, 0x00FF00u);
}

// Where the window lost or never showed what it held, the whole frame goes
// out again though nothing changed; other window events send nothing.
TEST_F(PresentTest, WindowEventsThatLoseTheWindowsPixelsShowTheWholeFrame) {
    struct Case {
        SDL_WindowEventID event;
        bool whole;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT_SHOWN, true},        {SDL_WINDOWEVENT_EXPOSED, true},
        {SDL_WINDOWEVENT_RESTORED, true},     {SDL_WINDOWEVENT_MAXIMIZED, true},
        {SDL_WINDOWEVENT_SIZE_CHANGED, true}, {SDL_WINDOWEVENT_RESIZED, true},
        {SDL_WINDOWEVENT_MOVED, false},       {SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_WINDOWEVENT_ENTER, false},
    };
    Draw(Scene());
    PresentAndCheck();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.event));
        hge->System_WindowEvent(WindowEvent(c.event));
        if (c.whole)
            screen.Lose();
        Draw(Scene());
        PresentAndCheck();
        EXPECT_EQ(ShownWhole(), c.whole);
        EXPECT_EQ(hge->Gfx_GetShownRects().empty(), !c.whole);
    }
    // Another window's event, and an event of no window, are not this one's.
    SDL_Event other = WindowEvent(SDL_WINDOWEVENT_EXPOSED);
    ++other.window.windowID;
    hge->System_WindowEvent(other);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    hge->System_WindowEvent(key);
    Draw(Scene());
    PresentAndCheck();
    EXPECT_TRUE(hge->Gfx_GetShownRects().empty());
}

// A new screen size resizes the window: its surface is fetched anew and the
// whole frame shows. A window made larger from outside shows black beside
// and below the frame.
TEST_F(PresentTest, ResizedWindowsShowTheWholeFrameOnTheirNewSurface) {
    Draw(Scene());
    PresentAndCheck();
    hge->System_SetState(HGE_SCREENWIDTH, kW + 12);
    hge->System_SetState(HGE_SCREENHEIGHT, kH - 7);
    Scene moved;
    moved.imageX = kW + 5.0f;
    Draw(moved);
    PresentAndCheck();
    EXPECT_EQ(screen.Width(), kW + 12);
    EXPECT_EQ(screen.Height(), kH - 7);
    EXPECT_TRUE(ShownWhole());

    SDL_SetWindowSize(window, kW + 20, kH + 3);
    EXPECT_TRUE(hge->System_ProcessEvents());  // the size change arrives as an event
    Draw(moved);
    PresentAndCheck();
    EXPECT_EQ(screen.Width(), kW + 20);
    EXPECT_TRUE(ShownWhole());
}

}  // namespace
