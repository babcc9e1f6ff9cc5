#pragma once
// A snapshot of the engine's frame read back from its PNG, and the pixel an
// opaque sheet pixel shows in it.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>

#include "platform/framework/orxhgeimage.h"

namespace clienttest {

class Shot {
public:
    explicit Shot(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            m_pSurface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Shot() { SDL_FreeSurface(m_pSurface); }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    bool ok() const { return m_pSurface != nullptr; }
    int width() const { return m_pSurface->w; }
    int height() const { return m_pSurface->h; }
    // ARGB.
    std::uint32_t at(int x, int y) const {
        return reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(m_pSurface->pixels) + y * m_pSurface->pitch)[x];
    }

private:
    SDL_Surface* m_pSurface = nullptr;
};

// The frame's pixel of an opaque sheet pixel is that pixel.
inline std::uint32_t SheetPixel(ORXHgeImage* sheet, int x, int y) {
    const gui::Color c = sheet->getPixel(x, y);
    return 0xFF000000u | static_cast<std::uint32_t>(c.r) << 16 |
           static_cast<std::uint32_t>(c.g) << 8 | static_cast<std::uint32_t>(c.b);
}

}  // namespace clienttest
