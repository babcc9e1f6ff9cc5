// Checks a screenshot of the X display (an `xwd -root` dump) for the table:
// the game window at the top-left corner shows the background image over
// much of it, something drawn over the background elsewhere, and many
// colours, not a blank or one-coloured window.
//
//   windowshot_check SHOT.xwd BACKGROUND.png [PNG_OUT]
//
// With PNG_OUT the screenshot is also written as a PNG, to look at.
// Exit status 0 when the table shows, 1 when not, 2 on a usage or file error.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include "tests/smoke/xwdimage.h"

namespace {

// Share of the sampled points that must show the background, and that must
// show something else; distinct colours of the whole window at least.
constexpr double kMinBackground = 0.30;
constexpr double kMinDrawnOver = 0.05;
constexpr size_t kMinColours = 64;
// Per channel: the screen's depth and the frame's blending round a little.
constexpr int kTolerance = 6;
constexpr int kSampleStep = 8;

bool Near(std::uint32_t a, std::uint32_t b) {
    for (int nShift = 0; nShift < 24; nShift += 8) {
        const int d =
            static_cast<int>((a >> nShift) & 0xFF) - static_cast<int>((b >> nShift) & 0xFF);
        if (d > kTolerance || d < -kTolerance)
            return false;
    }
    return true;
}

bool SavePng(const smoke::XwdImage& image, const char* pszPath) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(image.pixels.data()), image.nWidth, image.nHeight, 32,
        image.nWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        return false;
    const bool bSaved = IMG_SavePNG(surface, pszPath) == 0;
    SDL_FreeSurface(surface);
    return bSaved;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s SHOT.xwd BACKGROUND.png [PNG_OUT]\n", argv[0]);
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    smoke::XwdImage shot;
    std::string strError;
    if (!smoke::ReadXwd(bytes, shot, strError)) {
        std::fprintf(stderr, "windowshot_check: %s: %s\n", argv[1], strError.c_str());
        return 2;
    }
    if (argc == 4 && !SavePng(shot, argv[3]))
        std::fprintf(stderr, "windowshot_check: cannot write %s: %s\n", argv[3], IMG_GetError());

    SDL_Surface* loaded = IMG_Load(argv[2]);
    SDL_Surface* back =
        loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (back == nullptr) {
        std::fprintf(stderr, "windowshot_check: cannot read %s: %s\n", argv[2], IMG_GetError());
        return 2;
    }
    const int nWidth = back->w, nHeight = back->h;
    if (shot.nWidth < nWidth || shot.nHeight < nHeight) {
        std::fprintf(stderr, "windowshot_check: the screen (%d x %d) is smaller than the table\n",
                     shot.nWidth, shot.nHeight);
        SDL_FreeSurface(back);
        return 1;
    }

    size_t nSamples = 0, nBackground = 0;
    std::unordered_set<std::uint32_t> colours;
    for (int y = 0; y < nHeight; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(back->pixels) + static_cast<size_t>(y) * back->pitch);
        for (int x = 0; x < nWidth; ++x) {
            const std::uint32_t pixel = shot.At(x, y);
            if (colours.size() < kMinColours)
                colours.insert(pixel);
            if (x % kSampleStep == 0 && y % kSampleStep == 0) {
                ++nSamples;
                nBackground += Near(pixel, row[x] | 0xFF000000u) ? 1 : 0;
            }
        }
    }
    SDL_FreeSurface(back);
    const double dBackground = static_cast<double>(nBackground) / static_cast<double>(nSamples);
    std::printf("windowshot_check: %.1f%% of the table shows the background, %zu%s colours\n",
                100.0 * dBackground, colours.size(), colours.size() >= kMinColours ? "+" : "");
    if (colours.size() < kMinColours) {
        std::fprintf(stderr, "windowshot_check: a blank window (too few colours)\n");
        return 1;
    }
    if (dBackground < kMinBackground) {
        std::fprintf(stderr, "windowshot_check: the background image does not show\n");
        return 1;
    }
    if (1.0 - dBackground < kMinDrawnOver) {
        std::fprintf(stderr, "windowshot_check: only the background shows, no table on it\n");
        return 1;
    }
    return 0;
}
