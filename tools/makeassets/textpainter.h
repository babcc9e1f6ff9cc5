// Draws UTF-8 texts into a canvas with the game's CJK font.
#pragma once

#include <map>
#include <string>

#include "tools/makeassets/canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace makeassets {

struct TextStyle {
    Rgba fill = Hex(0xFFFFFF);
    Rgba outline = Hex(0x000000, 0.0f);
    int outlineWidth = 0;
    bool bold = false;
    // A second fill colour for the lower half of the glyphs; alpha 0 for none.
    Rgba fillBottom = Hex(0x000000, 0.0f);
};

class TextPainter {
public:
    explicit TextPainter(std::string fontPath);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // False with a message when the library or the font cannot be opened.
    bool open(std::string* error);

    // Draws the text so that its inked area is centred on (cx, cy) in canvas pixels.
    void drawCentred(Canvas& canvas, const std::string& text, float cx, float cy, int size,
                     const TextStyle& style);
    // The largest font size whose inked area fits maxWidth x maxHeight with the outline.
    int fitSize(const std::string& text, float maxWidth, float maxHeight, const TextStyle& style);
    // Draws the text at the largest size whose inked area fits maxWidth x maxHeight.
    void drawFitted(Canvas& canvas, const std::string& text, float cx, float cy, float maxWidth,
                    float maxHeight, const TextStyle& style);

private:
    struct Ink {
        Canvas mask{1, 1};
        int left = 0, top = 0, right = 0, bottom = 0;  // inked bounds in the mask, exclusive end
    };

    TTF_Font* font(int size);
    Ink render(const std::string& text, int size, int outline, bool bold);

    std::string m_fontPath;
    bool m_ttfStarted = false;
    std::map<int, TTF_Font*> m_fonts;
};

}  // namespace makeassets
