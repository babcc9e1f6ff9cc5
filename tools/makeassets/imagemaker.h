// Draws every image of the game under Images/ of the data folder.
#pragma once

#include <functional>
#include <string>

#include "tools/makeassets/canvas.h"
#include "tools/makeassets/tilepainter.h"

namespace makeassets {

class TextPainter;

class ImageMaker {
public:
    ImageMaker(std::string outDir, TextPainter& text);

    // Writes every image; false with the first failure's message.
    bool makeAll(std::string* error);

    // Four looks side by side from the normal one: normal, pointer over (brighter),
    // pressed (darker, moved a pixel down and right) and disabled (grey).
    static Canvas ButtonSheet(const Canvas& normal);

private:
    void save(const Canvas& canvas, const std::string& name);

    void makeBoards();
    void makeTable();
    void makeBackground();
    void makeClock();
    void makeNumbers();
    void makeOverlays();
    void makeButtons();
    void makeViewAnimations();
    void makeScorePanel();
    void makeOthers();

    // A rounded button face of one look with a centred label.
    Canvas labelButton(int w, int h, const Rgba& base, const std::string& label, float textHeight);
    // A panel with a soft gradient, a border and a light top edge.
    static void panel(Canvas& c, float x, float y, float w, float h, float radius, const Rgba& base,
                      float alpha);

    std::string m_outDir;
    TextPainter& m_text;
    TilePainter m_tiles;
    bool m_ok = true;
    std::string m_error;
};

}  // namespace makeassets
