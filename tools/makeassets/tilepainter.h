// Draws the seven animal tiles and the ten item icons at any size.
#pragma once

#include "tools/makeassets/canvas.h"

namespace makeassets {

class TextPainter;

class TilePainter {
public:
    static constexpr int kKinds = 7;
    static constexpr int kItems = 10;

    explicit TilePainter(TextPainter& text) : m_text(text) {}

    // Background colour of an animal kind's tile.
    static Rgba KindColour(int kind);

    // The tile of a kind filling the size x size square at (x, y) in canvas pixels.
    void animal(Canvas& canvas, int kind, float x, float y, float size) const;
    // The icon of an item kind filling the size x size square at (x, y).
    void item(Canvas& canvas, int item, float x, float y, float size) const;

private:
    void face(Canvas& canvas, int kind) const;

    TextPainter& m_text;
};

}  // namespace makeassets
