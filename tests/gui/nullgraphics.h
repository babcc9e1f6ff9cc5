#pragma once
// A gui::Graphics that draws nothing: the drawing code around it runs, no
// pixel is painted.
#include <string>

#include "gui/src/graphics.h"

namespace guitest {

class NullGraphics : public gui::Graphics {
public:
    void pushClipArea(gui::Rectangle, bool) override {}
    void popClipArea() override {}
    void drawImage(const gui::Image*, int, int, bool) override {}
    void drawImagePart(const gui::Image*, float, float, int, int, int, int, bool) override {}
    void drawImageEx(const gui::Image*, int, int, float, float, float) override {}
    void drawLine(int, int, int, int) override {}
    void drawRectangle(const gui::Rectangle&) override {}
    void fillRectangle(const gui::Rectangle&) override {}
    void setColor(const gui::Color&) override {}
    void setFont(gui::Font*) override {}
    void drawText(const std::string&, int, int, Alignment) override {}
};

}  // namespace guitest
