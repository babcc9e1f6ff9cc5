#include "platform/framework/orxhgefont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "platform/framework/orxhgegraphics.h"
#include "platform/win/gbk.h"

namespace {

const char* const kCjkFontFile = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
// Rendered texts a font keeps; the game draws a few dozen a frame.
constexpr std::size_t kMaxMasks = 256;

// Opened fonts by (size, style), kept until exit.
TTF_Font* OpenShared(int nSize, int nStyle) {
    // Never destroyed, so the fonts stay reachable until exit.
    static auto& fonts = *new std::map<std::pair<int, int>, TTF_Font*>();
    static bool bTriedInit = false;
    const auto key = std::make_pair(nSize, nStyle);
    if (auto it = fonts.find(key); it != fonts.end())
        return it->second;
    if (TTF_WasInit() == 0) {
        if (bTriedInit)
            return nullptr;
        bTriedInit = true;
        if (TTF_Init() != 0) {
            std::fprintf(stderr, "font: cannot start SDL2_ttf: %s\n", TTF_GetError());
            return nullptr;
        }
    }
    TTF_Font* font = TTF_OpenFontIndex(kCjkFontFile, nSize, 0);
    if (font == nullptr) {
        std::fprintf(stderr, "font: cannot open '%s' at size %d: %s\n", kCjkFontFile, nSize,
                     TTF_GetError());
    } else {
        TTF_SetFontStyle(font, nStyle);
    }
    fonts[key] = font;  // a failure is remembered too, and not retried
    return font;
}

}  // namespace

ORXHgeFont::ORXHgeFont(const char*, int nSize, int nBold, int nItalic, int nUnderline)
    : m_pFont(nullptr), m_nSize(std::clamp(nSize, 1, 256)), m_Color(255, 255, 255, 255) {
    int nStyle = TTF_STYLE_NORMAL;
    if (nBold != 0)
        nStyle |= TTF_STYLE_BOLD;
    if (nItalic != 0)
        nStyle |= TTF_STYLE_ITALIC;
    if (nUnderline != 0)
        nStyle |= TTF_STYLE_UNDERLINE;
    m_pFont = OpenShared(m_nSize, nStyle);
}

ORXHgeFont::~ORXHgeFont() = default;

const char* ORXHgeFont::GetFontFile(const char*) {
    return kCjkFontFile;
}

void ORXHgeFont::SetColor(const gui::Color& color, int) {
    m_Color = color;
    m_bHasColor = true;
}

int ORXHgeFont::getWidth(const std::string& text) const {
    if (m_pFont == nullptr || text.empty())
        return 0;
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(m_pFont, win::GbkToUtf8(text).c_str(), &w, &h) != 0)
        return 0;
    return w;
}

int ORXHgeFont::getWidth(const CString& text) const {
    return getWidth(text.str());
}

int ORXHgeFont::getHeight() const {
    return m_pFont != nullptr ? TTF_FontHeight(m_pFont) : m_nSize;
}

int ORXHgeFont::getStringIndexAt(const std::string& text, int x) const {
    std::size_t i = 0;
    while (i < text.size()) {
        if (getWidth(text.substr(0, i)) > x)
            return static_cast<int>(i);
        i += win::GbkCharSize(text, i);
    }
    return static_cast<int>(text.size());
}

const ORXHgeFont::Mask* ORXHgeFont::GetMask(const std::string& text) {
    if (m_pFont == nullptr || text.empty())
        return nullptr;
    if (auto it = m_Masks.find(text); it != m_Masks.end())
        return &it->second;
    const std::string utf8 = win::GbkToUtf8(text);
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(m_pFont, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr)
        return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (argb == nullptr)
        return nullptr;
    Mask mask;
    mask.w = argb->w;
    mask.h = argb->h;
    mask.alpha.resize(static_cast<std::size_t>(mask.w) * static_cast<std::size_t>(mask.h));
    SDL_LockSurface(argb);
    for (int y = 0; y < mask.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < mask.w; ++x)
            mask.alpha[static_cast<std::size_t>(y * mask.w + x)] =
                static_cast<std::uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    if (m_Masks.size() >= kMaxMasks)
        m_Masks.clear();
    return &m_Masks.emplace(text, std::move(mask)).first->second;
}

bool ORXHgeFont::RenderText(const std::string& text, const gui::Color& color,
                            std::vector<std::uint32_t>& pixels, int& w, int& h) {
    const Mask* mask = GetMask(text);
    if (mask == nullptr) {
        w = h = 0;
        pixels.clear();
        return false;
    }
    const std::uint32_t argb = ORXHgeGraphics::ToArgb(color);
    const std::uint32_t rgb = argb & 0x00FFFFFFu;
    const std::uint32_t a = argb >> 24;
    w = mask->w;
    h = mask->h;
    pixels.resize(mask->alpha.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t alpha = (mask->alpha[i] * a + 127) / 255;
        pixels[i] = alpha << 24 | rgb;
    }
    return true;
}

void ORXHgeFont::drawString(gui::Graphics* graphics, const std::string& text, int x, int y) {
    auto* target = dynamic_cast<ORXHgeGraphics*>(graphics);
    if (target == nullptr)
        return;
    int w = 0;
    int h = 0;
    if (!RenderText(text, m_bHasColor ? m_Color : target->getColor(), m_Buffer, w, h))
        return;
    target->blendBuffer(m_Buffer.data(), w, h, w, x, y);
}

void ORXHgeFont::drawString(gui::Graphics* graphics, const CString& text, int x, int y,
                            int nAlignment) {
    if (nAlignment == gui::Graphics::CENTER)
        x -= getWidth(text) / 2;
    else if (nAlignment == gui::Graphics::RIGHT)
        x -= getWidth(text);
    drawString(graphics, text.str(), x, y);
}
