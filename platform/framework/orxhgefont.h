#pragma once
// A font of the framework, drawn with SDL2_ttf.
//
// Faces: every face name maps to the CJK font WenQuanYi Zen Hei
// (/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc, first face), the one CJK
// font the system carries; "宋体" (SimSun), the game's only face, included,
// whether given as GBK or UTF-8 bytes. The size is the pixel size the font
// is opened at. The three integers are style switches, each on when
// nonzero: bold, italic, underline. A font file is opened once per size and
// style and kept until exit. TTF needs no video device, so fonts work
// headless.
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
#include <cstdint>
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

    // The integer is accepted and has no effect (the game passes -1).
    void SetColor(const gui::Color& color, int nReserved = -1);
    bool HasColor() const { return m_bHasColor; }
    const gui::Color& GetColor() const { return m_Color; }
    int GetSize() const { return m_nSize; }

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

private:
    struct Mask {
        int w = 0;
        int h = 0;
        std::vector<std::uint8_t> alpha;
    };
    const Mask* GetMask(const std::string& text);

    TTF_Font* m_pFont;
    int m_nSize;
    gui::Color m_Color;
    bool m_bHasColor = false;
    std::unordered_map<std::string, Mask> m_Masks;  // rendered texts by GBK bytes
    std::vector<std::uint32_t> m_Buffer;
};
