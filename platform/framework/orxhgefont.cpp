#include "platform/framework/orxhgefont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "platform/framework/orxhgegraphics.h"
#include "platform/win/gbk.h"

namespace {

const char* const kCjkFontFile = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

// The file fonts open from now on; never destroyed, like the fonts.
std::string& FontFile() {
    static auto& file = *new std::string(kCjkFontFile);
    return file;
}

// Opened fonts by (file, size, style), kept until exit.
TTF_Font* OpenShared(int nSize, int nStyle) {
    // Never destroyed, so the fonts stay reachable until exit.
    static auto& fonts = *new std::map<std::tuple<std::string, int, int>, TTF_Font*>();
    static bool bTriedInit = false;
    const std::string& file = FontFile();
    const auto key = std::make_tuple(file, nSize, nStyle);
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
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), nSize, 0);
    if (font == nullptr) {
        std::fprintf(stderr, "font: cannot open '%s' at size %d: %s\n", file.c_str(), nSize,
                     TTF_GetError());
    } else {
        TTF_SetFontStyle(font, nStyle);
    }
    fonts[key] = font;  // a failure is remembered too, and not retried
    return font;
}

}  // namespace

ORXHgeFont::ORXHgeFont(const char*, int nSize, int nBold, int nItalic, int nUnderline)
    : m_pFont(nullptr),
      m_nSize(std::clamp(nSize, 1, 256)),
      m_bBold(nBold != 0),
      m_Color(255, 255, 255, 255) {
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
    return FontFile().c_str();
}

void ORXHgeFont::SetFontFile(const char* pszPath) {
    FontFile() = pszPath != nullptr ? pszPath : kCjkFontFile;
}

void ORXHgeFont::SetColor(const gui::Color& color, int) {
    m_Color = color;
    m_bHasColor = true;
}

ORXHgeFont::Text* ORXHgeFont::Find(const std::string& text) const {
    if (m_pFont == nullptr)
        return nullptr;
    if (auto it = m_Index.find(text); it != m_Index.end()) {
        m_Texts.splice(m_Texts.begin(), m_Texts, it->second);
        return &it->second->second;
    }
    m_Texts.emplace_front(text, Text{});
    m_Index.emplace(text, m_Texts.begin());
    m_Counts.texts = m_Texts.size();
    Text* entry = &m_Texts.front().second;
    Trim(entry);
    return entry;
}

void ORXHgeFont::Trim(const Text* keep) const {
    while (m_Texts.size() > 1 &&
           (m_Texts.size() > kMaxCachedTexts || m_Counts.bytes > kMaxCachedBytes)) {
        auto last = std::prev(m_Texts.end());
        if (&last->second == keep)
            break;
        m_Counts.bytes -= last->second.Bytes();
        m_Index.erase(last->first);
        m_Texts.erase(last);
    }
    m_Counts.texts = m_Texts.size();
}

int ORXHgeFont::getWidth(const std::string& text) const {
    if (text.empty())
        return 0;
    Text* entry = Find(text);
    if (entry == nullptr)
        return 0;
    if (entry->width < 0) {
        int w = 0;
        int h = 0;
        ++m_Counts.measured;
        entry->width = TTF_SizeUTF8(m_pFont, win::GbkToUtf8(text).c_str(), &w, &h) != 0 ? 0 : w;
    }
    return entry->width;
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

const ORXHgeFont::Text* ORXHgeFont::Coloured(const std::string& text, std::uint32_t argb) {
    if (text.empty())
        return nullptr;
    Text* entry = Find(text);
    if (entry == nullptr)
        return nullptr;
    if (!entry->rendered) {
        const std::string utf8 = win::GbkToUtf8(text);
        ++m_Counts.rendered;
        SDL_Surface* rendered =
            TTF_RenderUTF8_Blended(m_pFont, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (rendered == nullptr)
            return nullptr;
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (surface == nullptr)
            return nullptr;
        entry->w = surface->w;
        entry->h = surface->h;
        entry->alpha.resize(static_cast<std::size_t>(entry->w) *
                            static_cast<std::size_t>(entry->h));
        SDL_LockSurface(surface);
        for (int y = 0; y < entry->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < entry->w; ++x)
                entry->alpha[static_cast<std::size_t>(y * entry->w + x)] =
                    static_cast<std::uint8_t>(row[x] >> 24);
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
        entry->rendered = true;
        m_Counts.bytes += entry->alpha.size();
    }
    if (!entry->coloured || entry->argb != argb) {
        ++m_Counts.coloured;
        const std::uint32_t rgb = argb & 0x00FFFFFFu;
        const std::uint32_t a = argb >> 24;
        m_Counts.bytes -= entry->pixels.size() * sizeof(std::uint32_t);
        entry->pixels.resize(entry->alpha.size());
        m_Counts.bytes += entry->pixels.size() * sizeof(std::uint32_t);
        for (std::size_t i = 0; i < entry->pixels.size(); ++i) {
            const std::uint32_t alpha = (entry->alpha[i] * a + 127) / 255;
            entry->pixels[i] = alpha << 24 | rgb;
        }
        entry->coloured = true;
        entry->argb = argb;
    }
    Trim(entry);
    return entry;
}

bool ORXHgeFont::RenderText(const std::string& text, const gui::Color& color,
                            std::vector<std::uint32_t>& pixels, int& w, int& h) {
    const Text* entry = Coloured(text, ORXHgeGraphics::ToArgb(color));
    if (entry == nullptr) {
        w = h = 0;
        pixels.clear();
        return false;
    }
    w = entry->w;
    h = entry->h;
    pixels = entry->pixels;
    return true;
}

void ORXHgeFont::drawString(gui::Graphics* graphics, const std::string& text, int x, int y) {
    auto* target = dynamic_cast<ORXHgeGraphics*>(graphics);
    if (target == nullptr)
        return;
    const Text* entry =
        Coloured(text, ORXHgeGraphics::ToArgb(m_bHasColor ? m_Color : target->getColor()));
    if (entry == nullptr)
        return;
    target->blendBuffer(entry->pixels.data(), entry->w, entry->h, entry->w, x, y);
}

void ORXHgeFont::drawString(gui::Graphics* graphics, const CString& text, int x, int y,
                            int nAlignment) {
    if (nAlignment == gui::Graphics::CENTER)
        x -= getWidth(text) / 2;
    else if (nAlignment == gui::Graphics::RIGHT)
        x -= getWidth(text);
    drawString(graphics, text.str(), x, y);
}
