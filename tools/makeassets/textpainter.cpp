/*
 * Rasterises text with SDL_ttf into coverage masks and blends these into a canvas in the wanted
 * colours. open() comes first, as it starts the library and proves the font usable; font() then
 * keeps one open font per size. drawFitted() asks fitSize() for a size and passes it to
 * drawCentred(). Both work from render(), whose inked bounds let placing and fitting go by visible
 * pixels instead of font metrics.
 */
#include "tools/makeassets/textpainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace makeassets {

TextPainter::TextPainter(std::string fontPath) : m_fontPath(std::move(fontPath)) {}

TextPainter::~TextPainter() {
    // Fonts have to be closed while the library is still running, so this comes before TTF_Quit().
    for (auto& entry : m_fonts) {
        TTF_CloseFont(entry.second);
    }
    if (m_ttfStarted) {
        TTF_Quit();
    }
}

bool TextPainter::open(std::string* error) {
    if (!m_ttfStarted) {
        if (TTF_Init() != 0) {
            *error = std::string("TTF_Init failed: ") + TTF_GetError();
            return false;
        }
        m_ttfStarted = true;
    }
    if (font(24) == nullptr) {
        *error = "cannot open the font " + m_fontPath + ": " + TTF_GetError();
        return false;
    }
    return true;
}

TTF_Font* TextPainter::font(int size) {
    auto it = m_fonts.find(size);
    if (it != m_fonts.end()) {
        return it->second;
    }
    // A failed open is not cached, so the next request for the size tries again. Index 0 picks the
    // first face of a font collection.
    TTF_Font* f = TTF_OpenFontIndex(m_fontPath.c_str(), size, 0);
    if (f != nullptr) {
        m_fonts.emplace(size, f);
    }
    return f;
}

TextPainter::Ink TextPainter::render(const std::string& text, int size, int outline, bool bold) {
    Ink ink;
    TTF_Font* f = font(std::max(size, 4));
    if (f == nullptr || text.empty()) {
        return ink;
    }
    TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontOutline(f, outline);
    // White text leaves only the alpha channel of interest; the real colour is applied when the
    // mask is blended.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    // The cached font is shared by later calls, so the outline is not left set on it.
    TTF_SetFontOutline(f, 0);
    if (rendered == nullptr) {
        return ink;
    }
    // This format has the bytes in the order red, green, blue, alpha on any host, which is why
    // alpha is read at offset 3 below.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (argb == nullptr) {
        return ink;
    }
    ink.mask = Canvas(argb->w, argb->h);
    // Starting at the far edges lets the first inked pixel set all four bounds: a lone pixel at
    // (3, 5) gives 3, 5, 4, 6.
    ink.left = argb->w;
    ink.top = argb->h;
    const auto* base = static_cast<const std::uint8_t*>(argb->pixels);
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            const std::uint8_t a = base[static_cast<size_t>(y) * argb->pitch + x * 4 + 3];
            if (a == 0) {
                continue;
            }
            ink.mask.setPixel(x, y, {1, 1, 1, a / 255.0f});
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    }
    SDL_FreeSurface(argb);
    // Without ink, as for a text of spaces, the bounds become zero, which callers take as nothing
    // to draw.
    if (ink.right <= ink.left) {
        ink.left = ink.top = ink.right = ink.bottom = 0;
    }
    return ink;
}

void TextPainter::drawCentred(Canvas& canvas, const std::string& text, float cx, float cy, int size,
                              const TextStyle& style) {
    const Ink body = render(text, size, 0, style.bold);
    if (body.right <= body.left) {
        return;
    }
    // The outline rendering is the body grown by the outline width on every side.
    const int ox = static_cast<int>(std::lround(cx - (body.left + body.right) / 2.0f));
    // Ink from row 10 to 30 has its middle at 20, so a cy of 50 gives an offset of 30.
    const int oy = static_cast<int>(std::lround(cy - (body.top + body.bottom) / 2.0f));
    if (style.outlineWidth > 0 && style.outline.a > 0) {
        // The outline goes down first and the body is then blended over its inner part.
        const Ink edge = render(text, size, style.outlineWidth, style.bold);
        for (int y = 0; y < edge.mask.height(); ++y) {
            for (int x = 0; x < edge.mask.width(); ++x) {
                const float a = edge.mask.pixel(x, y).a;
                if (a > 0) {
                    canvas.blendPixel(ox + x - style.outlineWidth, oy + y - style.outlineWidth,
                                      style.outline, a);
                }
            }
        }
    }
    const bool twoTone = style.fillBottom.a > 0;
    for (int y = 0; y < body.mask.height(); ++y) {
        const float t =
            twoTone && body.bottom > body.top
                ? std::clamp(static_cast<float>(y - body.top) / (body.bottom - body.top), 0.0f,
                             1.0f)
                : 0.0f;
        const Rgba fill = twoTone ? Mix(style.fill, style.fillBottom, t) : style.fill;
        for (int x = 0; x < body.mask.width(); ++x) {
            const float a = body.mask.pixel(x, y).a;
            if (a > 0) {
                canvas.blendPixel(ox + x, oy + y, fill, a);
            }
        }
    }
}

int TextPainter::fitSize(const std::string& text, float maxWidth, float maxHeight,
                         const TextStyle& style) {
    const int probe = 100;
    const Ink ink = render(text, probe, 0, style.bold);
    const int w = ink.right - ink.left, h = ink.bottom - ink.top;
    if (w <= 0 || h <= 0) {
        return 4;
    }
    // The outline takes room on both sides. Ink of 200 x 80 at the probe size, for a box of 104 x
    // 60 and an outline of 2, gives min(100 / 200, 56 / 80) = 0.5 and a first try of size 50.
    const float room = 2.0f * style.outlineWidth;
    const float scale = std::min((maxWidth - room) / w, (maxHeight - room) / h);
    int size = std::max(4, static_cast<int>(std::floor(probe * scale)));
    // Rounding of the rasteriser can grow the ink by a pixel: step down until it fits.
    for (; size > 4; --size) {
        const Ink trial = render(text, size, 0, style.bold);
        if (trial.right - trial.left + room <= maxWidth &&
            trial.bottom - trial.top + room <= maxHeight) {
            break;
        }
    }
    // Size 4 is the floor and is returned even if the box is too small for it.
    return size;
}

void TextPainter::drawFitted(Canvas& canvas, const std::string& text, float cx, float cy,
                             float maxWidth, float maxHeight, const TextStyle& style) {
    drawCentred(canvas, text, cx, cy, fitSize(text, maxWidth, maxHeight, style), style);
}

}  // namespace makeassets
