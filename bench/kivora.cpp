// The program's speed figures, each measured side by side with its yardstick
// in one run: every iteration times both, and the figures are the medians.
//
//   TypicalFrame        a table frame drawn the way the play view draws it,
//                       against one full-screen SSE2 alpha blend (the floor)
//   FullScreenBlend     the engine's own full-screen blendImage, against the
//                       same floor
//   Present             the engine showing a 1024 x 768 frame in its window
//                       when nothing changed, when a part changed as in a
//                       game, and when all of it did (SDL's dummy video
//                       driver when none is set)
//   PresentInWindow     the same in a real X window (the display in DISPLAY,
//                       else the bench's own Xvfb)
//   StartToFirstFrame   the game's application at a local table, from its
//                       start to its first drawn frame
//   SearchHint, FindAllMatches
//                       the rules against brute forces that try every swap
//                       or test every cell
//
// ratio is always "how many times the first figure": frame / floor,
// blendImage / floor, brute force / rules.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "bench/realwindow.h"
#include "client/gameclientapp.h"
#include "client/matchrules.h"
#include "gui/src/container.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/framework/orxhgefont.h"
#include "platform/framework/orxhgegraphics.h"
#include "platform/framework/orxhgeimage.h"
#include "platform/hge/hge.h"
#include "platform/hge/hgeblendrow.h"
#include "platform/win/gbk.h"
#include "platform/win/programclock.h"
#include "table/localgametable.h"
#include "tests/client/boardreference.h"
#include "tests/client/workfolder.h"

namespace {

using Clock = std::chrono::steady_clock;
using boardref::Board;

constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;

template <class F>
double Milliseconds(F&& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double Median(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// Times a and b in every iteration, alternating which goes first, and
// reports both medians in milliseconds and their ratio a / b.
template <class A, class B>
void SideBySide(benchmark::State& state, const char* aName, A&& a, const char* bName, B&& b) {
    std::vector<double> ta;
    std::vector<double> tb;
    bool aFirst = true;
    for (auto _ : state) {
        if (aFirst) {
            ta.push_back(Milliseconds(a));
            tb.push_back(Milliseconds(b));
        } else {
            tb.push_back(Milliseconds(b));
            ta.push_back(Milliseconds(a));
        }
        aFirst = !aFirst;
    }
    const double ma = Median(ta);
    const double mb = Median(tb);
    state.counters[std::string(aName) + "_ms"] = ma;
    state.counters[std::string(bName) + "_ms"] = mb;
    state.counters["ratio"] = mb > 0.0 ? ma / mb : 0.0;
}

// --- The floor: a plain SSE2 source-over blend of one buffer onto another,
// four pixels at a time with no shortcut for opaque or transparent ones ---

void FloorBlend(std::uint32_t* dst, const std::uint32_t* src, std::size_t n) {
    std::size_t i = 0;
#ifdef __SSE2__
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), hgeblendrow::Blend4(s, d));
    }
#endif
    hgeblendrow::BlendPortable(dst + i, src + i, n - i);
}

// Pixels of every alpha, as translucent art and anti-aliased edges have.
std::vector<std::uint32_t> RandomPixels(std::size_t n, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint32_t> px(n);
    for (std::uint32_t& p : px)
        p = static_cast<std::uint32_t>(rng());
    return px;
}

struct Floor {
    std::vector<std::uint32_t> src = RandomPixels(std::size_t{kScreenW} * kScreenH, 11);
    std::vector<std::uint32_t> dst = RandomPixels(std::size_t{kScreenW} * kScreenH, 12);
    void run() {
        FloorBlend(dst.data(), src.data(), dst.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
};

// --- The engine, with the game's images ---

class Engine {
public:
    Engine() : hge(hgeCreate(HGE_VERSION)) {
        hge->System_SetState(HGE_SCREENWIDTH, kScreenW);
        hge->System_SetState(HGE_SCREENHEIGHT, kScreenH);
    }
    ~Engine() { hge->Release(); }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    HGE* hge;
};

std::string DataFile(const char* name) {
    return std::string(KIVORA_DATA_DIR) + "/" + name;
}

// What one table frame draws: the background and the big board's frame,
// the local board big and the four boards small, 30 image buttons in a
// container, 20 texts (centred, right-aligned and left-aligned, as names,
// scores and captions are) and 10 animation frames.
class TypicalFrame {
public:
    TypicalFrame()
        : m_Back(DataFile("Images/back.png").c_str(), true),
          m_BackChess(DataFile("Images/back_chess.png").c_str(), true),
          m_Tiles(DataFile("Images/paimian.png").c_str(), true),
          m_SmallTiles(DataFile("Images/paimian_min.png").c_str(), true),
          m_Boom(DataFile("Images/anim/boom.png").c_str(), true),
          m_Erase(DataFile("Images/anim/xiaodongwu_01.png").c_str(), true),
          m_Select(DataFile("Images/anim/ani_kuang.png").c_str(), true),
          m_Font(win::GbkText("宋体"), 12, 0, 0, 0) {
        std::mt19937 rng(5);
        for (BYTE& k : m_Kinds)
            k = static_cast<BYTE>(rng() % 7);
        m_Buttons.setSize(kScreenW, kScreenH);
        m_Buttons.setOpaque(false);
        const char* items[] = {"jia1",  "jia2",  "jia5",    "jian1",  "jian2",
                               "jian5", "tishi", "mengyan", "baoshi", "zhadan"};
        for (int i = 0; i < 30; ++i) {
            const std::string file = i < 20
                                         ? "Images/bt_daoju_" + std::string(items[i % 10]) + ".png"
                                     : i < 28 ? std::string("Images/bt_tuan_l.png")
                                              : std::string("Images/start.png");
            const int x = 20 + (i % 10) * 40 + (i >= 20 ? 420 : 0);
            const int y = 583 + (i / 10) * 40;
            m_Buttons.add(m_ButtonPool
                              .emplace_back(std::make_unique<ORXHgeButton>(
                                  nullptr, 1000 + i, DataFile(file.c_str()).c_str(), x, y, true))
                              .get(),
                          x, y);
        }
        const char* texts[] = {"玩家一",   "玩家二",       "玩家三", "玩家四",   "1234",
                               "567",      "89",           "4999",   "等级 5",   "等级 12",
                               "小试牛刀", "初出茅庐",     "03:00",  "100%",     "珑珑跃",
                               "准备",     "你好，大家好", "快点吧", "再来一局", "12:34"};
        for (int i = 0; i < 20; ++i)
            m_Texts.push_back(win::GbkText(texts[i]).str());
    }

    bool ok() const {
        return !m_Back.IsEmpty() && !m_Tiles.IsEmpty() && !m_SmallTiles.IsEmpty() &&
               !m_Boom.IsEmpty() && m_ButtonPool.front()->getWidth() > 0;
    }

    void draw(HGE* hge) {
        hge->Gfx_BeginScene();
        hge->Gfx_Clear(0xFF000000);
        m_Graphics.beginDraw();
        gui::Graphics* g = &m_Graphics;
        g->drawImage(&m_Back, 0, 0, true);
        g->drawImage(&m_BackChess, 385, 6, true);
        for (int i = 0; i < 64; ++i) {
            g->drawImagePart(&m_Tiles, static_cast<float>(392 + i % 8 * 60),
                             static_cast<float>(78 + i / 8 * 60), 60, 60, m_Kinds[i] * 60, 0, true);
        }
        const int small[4][2] = {{26, 109}, {214, 109}, {26, 388}, {214, 388}};
        for (const auto& o : small) {
            for (int i = 0; i < 64; ++i) {
                g->drawImagePart(&m_SmallTiles, static_cast<float>(o[0] + i % 8 * 18),
                                 static_cast<float>(o[1] + i / 8 * 18), 18, 18,
                                 m_Kinds[(i + o[0]) % 64] * 18, 0, true);
            }
        }
        g->pushClipArea(m_Buttons.getDimension(), true);
        m_Buttons.draw(g);
        g->popClipArea();
        g->setFont(&m_Font);
        for (int i = 0; i < 20; ++i) {
            g->setColor(gui::Color(255, 255 - i * 8, 128, 255));
            const auto align = static_cast<gui::Graphics::Alignment>(i % 3);
            g->drawText(m_Texts[static_cast<std::size_t>(i)], 100 + (i % 4) * 200,
                        40 + (i / 4) * 130, align);
        }
        for (int i = 0; i < 10; ++i) {
            const int x = 392 + (i % 5) * 90;
            const int y = 100 + (i / 5) * 200;
            if (i < 4)
                g->drawImagePart(&m_Boom, static_cast<float>(x - 15), static_cast<float>(y - 15),
                                 90, 90, i * 90, 0, true);
            else if (i < 8)
                g->drawImagePart(&m_Erase, static_cast<float>(x - 5), static_cast<float>(y - 5), 70,
                                 70, (i - 4) * 70, 0, true);
            else
                g->drawImagePart(&m_Select, static_cast<float>(x - 11), static_cast<float>(y - 11),
                                 82, 82, (i - 8) * 82, 0, true);
        }
        m_Graphics.endDraw();
        benchmark::DoNotOptimize(hge->Gfx_GetFrame().pixels());
        benchmark::ClobberMemory();
    }

private:
    ORXHgeImage m_Back, m_BackChess, m_Tiles, m_SmallTiles, m_Boom, m_Erase, m_Select;
    ORXHgeFont m_Font;
    ORXHgeGraphics m_Graphics;
    gui::Container m_Buttons;
    std::vector<std::unique_ptr<ORXHgeButton>> m_ButtonPool;
    std::vector<std::string> m_Texts;
    BYTE m_Kinds[64] = {};
};

void BM_TypicalFrame(benchmark::State& state) {
    Engine engine;
    TypicalFrame frame;
    if (!frame.ok()) {
        state.SkipWithError("the game's images are missing; build the kivora_assets target");
        return;
    }
    Floor floor;
    frame.draw(engine.hge);  // fonts and masks warm, as in a running game
    // To look at the frame the figure is of.
    if (const char* shot = std::getenv("KIVORA_BENCH_SNAPSHOT"))
        engine.hge->System_Snapshot(shot);
    SideBySide(
        state, "frame", [&] { frame.draw(engine.hge); }, "floor", [&] { floor.run(); });
}
BENCHMARK(BM_TypicalFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_FullScreenBlend(benchmark::State& state) {
    Engine engine;
    hgeFrame& frame = engine.hge->Gfx_GetFrame();
    const std::vector<std::uint32_t> image = RandomPixels(std::size_t{kScreenW} * kScreenH, 13);
    Floor floor;
    SideBySide(
        state, "blendImage",
        [&] {
            frame.blendImage(image.data(), kScreenW, kScreenH, kScreenW, 0, 0, kScreenW, kScreenH,
                             0.0f, 0.0f);
            benchmark::DoNotOptimize(frame.pixels());
            benchmark::ClobberMemory();
        },
        "floor", [&] { floor.run(); });
}
BENCHMARK(BM_FullScreenBlend)->Iterations(300)->Unit(benchmark::kMillisecond);

// Turns the colours of rectangles of the frame over, so each present has
// them to show again: two tiles and a line of text (1.5% of the frame), or
// the whole frame.
void ChangeFrame(hgeFrame& frame, bool bWhole) {
    struct Area {
        int x, y, w, h;
    };
    const Area part[] = {{392, 78, 60, 60}, {572, 258, 60, 60}, {800, 40, 200, 24}};
    const Area whole[] = {{0, 0, kScreenW, kScreenH}};
    std::uint32_t* px = frame.pixels();
    for (const Area& a : bWhole ? std::span<const Area>(whole) : std::span<const Area>(part)) {
        for (int y = a.y; y < a.y + a.h; ++y) {
            for (int x = a.x; x < a.x + a.w; ++x)
                px[y * kScreenW + x] ^= 0x00FFFFFFu;
        }
    }
}

// The present of a table frame in the engine's window, when nothing
// changed since the last (range 0), a part did (1) or all of it (2).
void PresentFigures(benchmark::State& state) {
    Engine engine;
    if (!engine.hge->System_Initiate()) {
        state.SkipWithError("no window");
        return;
    }
    TypicalFrame frame;
    frame.draw(engine.hge);
    engine.hge->Gfx_EndScene();
    const char* labels[] = {"nothing changed", "1.5% changed", "all changed"};
    state.SetLabel(labels[state.range(0)]);
    std::vector<double> t;
    for (auto _ : state) {
        if (state.range(0) > 0)
            ChangeFrame(engine.hge->Gfx_GetFrame(), state.range(0) == 2);
        t.push_back(Milliseconds([&] { engine.hge->Gfx_EndScene(); }));
    }
    state.counters["present_ms"] = Median(t);
    engine.hge->System_Shutdown();
}

void BM_Present(benchmark::State& state) {
    PresentFigures(state);
}
BENCHMARK(BM_Present)->DenseRange(0, 2)->Iterations(300)->Unit(benchmark::kMillisecond);

// Sets an environment variable while it lives.
class ScopedEnv {
public:
    ScopedEnv(const char* pszName, const std::string& strValue) : m_strName(pszName) {
        if (const char* old = std::getenv(pszName))
            m_Old = old;
        setenv(pszName, strValue.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_Old)
            setenv(m_strName.c_str(), m_Old->c_str(), 1);
        else
            unsetenv(m_strName.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_strName;
    std::optional<std::string> m_Old;
};

void BM_PresentInWindow(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    std::string strDisplay = display != nullptr ? display : "";
    if (strDisplay.empty()) {
        const benchwindow::PrivateDisplay& own = benchwindow::BenchDisplay();
        if (!own.IsOpen()) {
            state.SkipWithError(own.Error().c_str());
            return;
        }
        strDisplay = own.Name();
    }
    const ScopedEnv x11("SDL_VIDEODRIVER", "x11");
    const ScopedEnv screen("DISPLAY", strDisplay);
    PresentFigures(state);
}
BENCHMARK(BM_PresentInWindow)->DenseRange(0, 2)->Iterations(300)->Unit(benchmark::kMillisecond);

// The game's own application object, seated at a local table: the game
// dialog, its view, the board display and the chat load the generated data
// and draw one frame. The program has one application object, so every
// iteration opens and closes it; the close is not timed.
void BM_StartToFirstFrame(benchmark::State& state) {
    const clienttest::WorkFolder work("kivora-bench", KIVORA_DATA_DIR);
    if (!work.IsEntered()) {
        state.SkipWithError("no folder of its own");
        return;
    }
    std::vector<double> t;
    std::uint64_t uSeed = 1;
    for (auto _ : state) {
        win::ProgramClock::Reset();
        CLocalGameTable table(uSeed++, "bench");
        g_GameClientApp.SetGamePeer(&table);
        bool bOk = true;
        t.push_back(Milliseconds([&] {
            bOk = g_GameClientApp.InitInstance();
            if (bOk)
                g_GameClientApp.RunFrameTurn();
            benchmark::DoNotOptimize(g_GameClientApp.GetGameFrameDlg());
        }));
        g_GameClientApp.ExitInstance();
        g_GameClientApp.SetGamePeer(nullptr);
        if (!bOk) {
            state.SkipWithError("InitInstance failed");
            break;
        }
    }
    state.counters["start_ms"] = Median(t);
}

BENCHMARK(BM_StartToFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

// --- The rules against brute force ---

// Tries the 112 swaps of neighbouring cells in row-major order.
bool BruteForceMove(Board b) {
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const int to[2][2] = {{c + 1, r}, {c, r + 1}};
            for (const auto& t : to) {
                if (t[0] > 7 || t[1] > 7)
                    continue;
                BYTE& x = b[r * 8 + c];
                BYTE& y = b[t[1] * 8 + t[0]];
                if (x == y)
                    continue;
                std::swap(x, y);
                const bool line = boardref::InLine(b, c, r) || boardref::InLine(b, t[0], t[1]);
                std::swap(x, y);
                if (line)
                    return true;
            }
        }
    }
    return false;
}

// Every cell tested on its own for the runs through it.
bool BruteForceLines(const Board& b, BYTE mask[64]) {
    bool found = false;
    for (int i = 0; i < 64; ++i) {
        if (boardref::InLine(b, i % 8, i / 8)) {
            mask[i] = 1;
            found = true;
        }
    }
    return found;
}

constexpr std::size_t kPool = 256;

const std::vector<Board>& LineFreeBoards() {
    static const std::vector<Board> boards = [] {
        std::mt19937 rng(1);
        std::vector<Board> out;
        while (out.size() < kPool)
            out.push_back(boardref::RandomLineFreeBoard(rng));
        return out;
    }();
    return boards;
}

const std::vector<Board>& NoMoveBoards() {
    static const std::vector<Board> boards = [] {
        std::mt19937 rng(3);
        std::vector<Board> out;
        while (out.size() < kPool) {
            Board b = boardref::RandomLineFreeBoard(rng);
            if (!BruteForceMove(b))
                out.push_back(b);
        }
        return out;
    }();
    return boards;
}

// Random kinds 0..6, so that lines stand on most boards.
const std::vector<Board>& BoardsWithLines() {
    static const std::vector<Board> boards = [] {
        std::mt19937 rng(2);
        std::vector<Board> out(kPool);
        for (Board& b : out) {
            for (BYTE& v : b)
                v = static_cast<BYTE>(rng() % 7);
        }
        return out;
    }();
    return boards;
}

void BM_SearchHint(benchmark::State& state) {
    const auto& boards = state.range(0) == 0 ? NoMoveBoards() : LineFreeBoards();
    state.SetLabel(state.range(0) == 0 ? "boards without a move" : "random line-free boards");
    CMatchRules rules;
    SideBySide(
        state, "brute",
        [&] {
            for (const Board& b : boards)
                benchmark::DoNotOptimize(BruteForceMove(b));
        },
        "rules",
        [&] {
            for (const Board& b : boards) {
                CPoint start(0, 0), partner;
                benchmark::DoNotOptimize(rules.SearchHint(b.data(), start, partner));
                benchmark::DoNotOptimize(start);
            }
        });
}
BENCHMARK(BM_SearchHint)->Arg(0)->Arg(1)->Iterations(2000)->Unit(benchmark::kMillisecond);

void BM_FindAllMatches(benchmark::State& state) {
    const auto& boards = state.range(0) == 0 ? BoardsWithLines() : LineFreeBoards();
    state.SetLabel(state.range(0) == 0 ? "random boards" : "random line-free boards");
    CMatchRules rules;
    SideBySide(
        state, "brute",
        [&] {
            for (const Board& b : boards) {
                BYTE mask[64] = {};
                benchmark::DoNotOptimize(BruteForceLines(b, mask));
                benchmark::DoNotOptimize(mask);
            }
        },
        "rules",
        [&] {
            for (const Board& b : boards) {
                BYTE mask[64] = {};
                benchmark::DoNotOptimize(rules.FindAllMatches(b.data(), mask));
                benchmark::DoNotOptimize(mask);
            }
        });
}
BENCHMARK(BM_FindAllMatches)->Arg(0)->Arg(1)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Headless unless a video driver is chosen.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
