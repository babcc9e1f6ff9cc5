#pragma once
// A font of the framework, drawn with SDL2_ttf.
//
// Faces: every face name maps to the CJK font WenQuanYi Zen Hei
// (/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc, first face), the one CJK
// font the system carries; "宋体" (SimSun), the game's only face, included,
// whether given as GBK or UTF-8 bytes. The size is the pixel size the font
// is opened at. The three integers are style switches, each on when
// nonzero: bold, italic, underline. A font file is opened once per size and
// style (and a file that cannot be opened is tried once) and kept until
// exit. TTF needs no video device, so fonts work headless.
//
// Texts are GBK bytes; they are converted to UTF-8 for rendering, and bytes
// that are not valid GBK show as U+FFFD, one mark per byte.
//
// Colour: after SetColor the font draws in its own colour; before, in the
// colour of the graphics it draws on (as the toolkit's widgets expect).
// Made with new during a run of the application, the font is the
// framework's to delete at exit (ORXResource).
// Alpha is honoured. Drawing needs an ORXHgeGraphics: on any other graphics
// nothing is drawn. When the font file cannot be opened, texts measure 0
// wide, the height is the size, and nothing is drawn.
//
// Each font keeps the texts it measured and drew, with their width and
// their pixels in the colour last drawn, so a text drawn every frame is
// measured, rendered and coloured once. The least recently used texts go
// when the font holds more than kMaxCachedTexts texts or kMaxCachedBytes
// of pixels.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "gui/src/color.h"
#include "gui/src/font.h"
#include "platform/framework/orxresource.h"
#include "platform/win/cstring.h"

typedef struct _TTF_Font TTF_Font;

class ORXHgeFont : public gui::Font, public ORXResource {
public:
    ORXHgeFont(const char* pszFace, int nSize, int nBold, int nItalic, int nUnderline);
    ORXHgeFont(const ORXHgeFont&) = delete;
    ORXHgeFont& operator=(const ORXHgeFont&) = delete;
    ~ORXHgeFont() override;

    // The font file of a face name (every face gives the same file).
    static const char* GetFontFile(const char* pszFace);
    // The file that fonts made from now on open, in place of the CJK font
    // (null for it again); fonts made before keep theirs. For tests.
    static void SetFontFile(const char* pszPath);

    // The integer is accepted and has no effect (the game passes -1).
    void SetColor(const gui::Color& color, int nReserved = -1);
    bool HasColor() const { return m_bHasColor; }
    const gui::Color& GetColor() const { return m_Color; }
    int GetSize() const { return m_nSize; }
    bool IsBold() const { return m_bBold; }

    int getWidth(const std::string& text) const override;
    int getWidth(const CString& text) const;
    int getHeight() const override;
    // Steps over whole GBK characters: the byte index of the first
    // character whose prefix is wider than x.
    int getStringIndexAt(const std::string& text, int x) const override;
    // Top-left corner at (x, y).
    void drawString(gui::Graphics* graphics, const std::string& text, int x, int y) override;
    // Anchored at x by its left edge (0), middle (1) or right edge (2); other
    // values anchor on the left.
    void drawString(gui::Graphics* graphics, const CString& text, int x, int y, int nAlignment);

    // Renders a GBK text as ARGB pixels in the colour given (w x h, rows of
    // w). False for an empty text or without a font file.
    bool RenderText(const std::string& text, const gui::Color& color,
                    std::vector<std::uint32_t>& pixels, int& w, int& h);

    static constexpr std::size_t kMaxCachedTexts = 512;
    static constexpr std::size_t kMaxCachedBytes = 4u << 20;
    // What the text cache holds and has done, for diagnostics and tests.
    struct CacheCounts {
        std::size_t texts = 0;
        std::size_t bytes = 0;
        std::size_t measured = 0;  // widths asked of SDL2_ttf
        std::size_t rendered = 0;  // texts rendered by SDL2_ttf
        std::size_t coloured = 0;  // renderings turned into pixels of a colour
    };
    CacheCounts GetCacheCounts() const { return m_Counts; }

private:
    // One text by its GBK bytes: the width once measured, the coverage mask
    // once rendered, the pixels in the colour last drawn.
    struct Text {
        int width = -1;
        bool rendered = false;
        int w = 0;
        int h = 0;
        std::vector<std::uint8_t> alpha;
        bool coloured = false;
        std::uint32_t argb = 0;
        std::vector<std::uint32_t> pixels;
        std::size_t Bytes() const { return alpha.size() + pixels.size() * sizeof(std::uint32_t); }
    };
    using TextList = std::list<std::pair<std::string, Text>>;

    // The text's entry, made the most recently used; null without a font.
    Text* Find(const std::string& text) const;
    // The text rendered and coloured; null for an empty text or on failure.
    const Text* Coloured(const std::string& text, std::uint32_t argb);
    // Drops the least recently used texts beyond the bounds, never `keep`.
    void Trim(const Text* keep) const;

    TTF_Font* m_pFont;
    int m_nSize;
    bool m_bBold;
    gui::Color m_Color;
    bool m_bHasColor = false;
    // Most recently used first; measuring is const, so the cache is mutable.
    mutable TextList m_Texts;
    mutable std::unordered_map<std::string, TextList::iterator> m_Index;
    mutable CacheCounts m_Counts;
};
