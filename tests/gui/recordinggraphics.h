/*
 * Turns drawing into text so that tests can compare what a widget drew, and in what order, with a
 * list of expected lines. Calls that carry only integers or flags go through one formatter, while
 * text, fonts and pops add their lines directly. Alongside the text, a stack of open clip areas
 * resolves each push against the area below it, so pushes and pops must nest as they would on a
 * real drawing target. Nothing is rendered.
 */
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "gui/src/color.h"
#include "gui/src/font.h"
#include "gui/src/graphics.h"
#include "gui/src/rectangle.h"

namespace guitest {

// A gui::Graphics that writes every call with its arguments as one line of text, and resolves
// each pushed clip area to screen coordinates (relative to the first push's parent, (0, 0)).
class RecordingGraphics : public gui::Graphics {
public:
    struct ClipArea {
        gui::Rectangle absolute;  // the pushed area moved to screen coordinates
        gui::Rectangle visible;   // cut by every enclosing clipping area
        bool clip;
    };

    std::vector<std::string> calls;
    std::vector<ClipArea> pushed;   // every push in order, kept after its pop
    std::vector<gui::Font*> fonts;  // every setFont argument in order

    // Lets a test widget mark where its own drawing happens.
    void note(const std::string& text) { calls.push_back(text); }

    int depth() const { return static_cast<int>(mStack.size()); }
    // The innermost open area, or null when none is open. The pointer leads into the stack, so use
    // it before the next push or pop.
    const ClipArea* current() const { return mStack.empty() ? nullptr : &mStack.back(); }
    // Leaves the clip stack alone, so areas that are still open go on resolving correctly after
    // the log is emptied.
    void clearCalls() {
        calls.clear();
        pushed.clear();
        fonts.clear();
    }

    void pushClipArea(gui::Rectangle area, bool clip) override {
        record("pushClipArea", {area.x, area.y, area.width, area.height, clip ? 1 : 0});
        // Without a parent both rectangles stay equal to the pushed area, whatever the flag says.
        ClipArea resolved{area, area, clip};
        if (!mStack.empty()) {
            const ClipArea& parent = mStack.back();
            // Positions add up level by level: an area at (3,4) inside a parent at absolute
            // (10,10) lands at (13,14).
            resolved.absolute.x += parent.absolute.x;
            resolved.absolute.y += parent.absolute.y;
            // An unclipped area may reach beyond its parent.
            resolved.visible =
                clip ? intersect(resolved.absolute, parent.visible) : resolved.absolute;
        }
        mStack.push_back(resolved);
        pushed.push_back(resolved);
    }

    void popClipArea() override {
        calls.push_back("popClipArea");
        if (!mStack.empty()) {
            mStack.pop_back();
        } else {
            // The extra line makes a comparison of calls fail at the unbalanced pop, and the empty
            // vector is left untouched.
            calls.push_back("ERROR popClipArea on empty stack");
        }
    }

    void drawImage(const gui::Image*, int x, int y, bool flag) override {
        record("drawImage", {x, y, flag ? 1 : 0});
    }

    void drawImagePart(const gui::Image*, float x, float y, int width, int height, int srcX,
                       int srcY, bool flag) override {
        // The casts cut toward zero, so 2.9 is logged as 2.
        record("drawImagePart",
               {static_cast<int>(x), static_cast<int>(y), width, height, srcX, srcY, flag ? 1 : 0});
    }

    // The three float arguments are left out of the line, so a test cannot check them through
    // calls.
    void drawImageEx(const gui::Image*, int x, int y, float, float, float) override {
        record("drawImageEx", {x, y});
    }

    void drawLine(int x1, int y1, int x2, int y2) override { record("drawLine", {x1, y1, x2, y2}); }

    void drawRectangle(const gui::Rectangle& r) override {
        record("drawRectangle", {r.x, r.y, r.width, r.height});
    }

    void fillRectangle(const gui::Rectangle& r) override {
        record("fillRectangle", {r.x, r.y, r.width, r.height});
    }

    void setColor(const gui::Color& c) override { record("setColor", {c.r, c.g, c.b, c.a}); }

    void setFont(gui::Font* font) override {
        // The pointer is kept apart because its value differs between runs and would spoil the
        // text comparison.
        fonts.push_back(font);
        calls.push_back("setFont");
    }

    void drawText(const std::string& text, int x, int y, Alignment alignment) override {
        std::ostringstream out;
        out << "drawText(\"" << text << "\"," << x << "," << y << "," << static_cast<int>(alignment)
            << ")";
        calls.push_back(out.str());
    }

private:
    // Overlap of two rectangles, with negative extents raised to 0. (0,0,10,10) and (5,5,10,10)
    // give (5,5,5,5); against (20,0,5,5) the first gives (20,0,0,5), which is empty because its
    // width is 0.
    static gui::Rectangle intersect(const gui::Rectangle& a, const gui::Rectangle& b) {
        int left = a.x > b.x ? a.x : b.x;
        int top = a.y > b.y ? a.y : b.y;
        int right = (a.x + a.width) < (b.x + b.width) ? a.x + a.width : b.x + b.width;
        int bottom = (a.y + a.height) < (b.y + b.height) ? a.y + a.height : b.y + b.height;
        return gui::Rectangle(left, top, right > left ? right - left : 0,
                              bottom > top ? bottom - top : 0);
    }

    // Joins the arguments with commas and no spaces, as in drawLine(0,0,13,0); expected lines in
    // the tests must match this exactly.
    void record(const char* name, std::initializer_list<int> args) {
        std::ostringstream out;
        out << name << "(";
        bool first = true;
        for (int arg : args) {
            out << (first ? "" : ",") << arg;
            first = false;
        }
        out << ")";
        calls.push_back(out.str());
    }

    std::vector<ClipArea> mStack;
};

}  // namespace guitest
