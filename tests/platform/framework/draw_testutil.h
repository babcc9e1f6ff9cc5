#pragma once
// Helpers of the drawing tests: a scratch folder, small PNG and WAV files
// written by the tests themselves, and an engine reference with a cleared
// frame.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/hge/hge.h"

namespace drawtest {

class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<int> counter{0};
        m_path = std::filesystem::temp_directory_path() /
                 ("kivora_draw_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(m_path);
    }
    // KIVORA_KEEP_SHOTS keeps the folder, to look at the frames a test drew.
    ~ScratchDir() {
        if (std::getenv("KIVORA_KEEP_SHOTS") != nullptr)
            return;
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string file(const std::string& name) const {
        const std::filesystem::path p = m_path / name;
        std::filesystem::create_directories(p.parent_path());
        return p.string();
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// w x h ARGB pixels, rows of w.
inline bool WritePng(const std::string& path, int w, int h, const std::vector<std::uint32_t>& px) {
    // The surface borrows the pixels without copying or freeing them, so px must hold w * h values
    // and outlive it. A row takes w * 4 bytes.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(px.data()), w, h,
                                                        32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr)
        return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// A short silent 16-bit mono WAV.
inline bool WriteWav(const std::string& path) {
    const std::uint32_t samples = 800;
    const std::uint32_t dataBytes = samples * 2;
    std::vector<unsigned char> b;
    auto put = [&b](const void* p, std::size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        b.insert(b.end(), c, c + n);
    };
    // Writes the lowest byte first whatever the host's byte order, as WAV requires.
    auto u32 = [&put](std::uint32_t v) {
        unsigned char c[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 24)};
        put(c, 4);
    };
    auto u16 = [&put](std::uint16_t v) {
        unsigned char c[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        put(c, 2);
    };
    put("RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes: 1600 data bytes give 1636 here and a file
    // of 1644.
    u32(36 + dataBytes);
    put("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    // Bytes per second, which must agree with the fields around it: 22050 samples of 2 bytes.
    u32(22050 * 2);
    u16(2);
    u16(16);
    put("data", 4);
    u32(dataBytes);
    b.resize(b.size() + dataBytes, 0);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // fclose stands first so that the file is closed even after a short write, and its result
    // catches errors that show up only on flushing.
    return std::fclose(f) == 0 && ok;
}

inline bool WriteText(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

// Holds an engine reference; the frame starts opaque black.
class Engine {
public:
    static constexpr std::uint32_t kBackground = 0xFF000000;
    Engine() : hge(hgeCreate(HGE_VERSION)) { hge->Gfx_GetFrame().clear(kBackground); }
    ~Engine() { hge->Release(); }
    // A copy would release the one reference a second time.
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    hgeFrame& frame() { return hge->Gfx_GetFrame(); }
    std::uint32_t at(int x, int y) { return frame().getPixel(x, y); }
    // Pixels in the rectangle that differ from the background.
    int inked(int x, int y, int w, int h) {
        int n = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                n += at(i, j) != kBackground ? 1 : 0;
        return n;
    }
    // The box holding every pixel that differs from the background.
    struct Box {
        // Starts inside out, so the first drawn pixel sets all four edges: a single one at (5, 7)
        // gives 5, 7, 5, 7. The right and bottom edges are inclusive, and x2 stays -1 when nothing
        // was drawn.
        int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
        bool empty() const { return x2 < 0; }
    };
    Box inkBox() {
        Box b;
        for (int j = 0; j < frame().height(); ++j)
            for (int i = 0; i < frame().width(); ++i)
                if (at(i, j) != kBackground) {
                    b.x1 = std::min(b.x1, i);
                    b.y1 = std::min(b.y1, j);
                    b.x2 = std::max(b.x2, i);
                    b.y2 = std::max(b.y2, j);
                }
        return b;
    }

    HGE* hge;
};

}  // namespace drawtest
