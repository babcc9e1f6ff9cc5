#pragma once

#include <string>
#include <vector>

#include "gui/src/event.h"
#include "gui/src/rectangle.h"
#include "gui/src/widget.h"
#include "gui/src/widgetlistener.h"
#include "tests/gui/recordinggraphics.h"

namespace guitest {

// A plain widget that marks its draw calls and counts its logic and font-change calls.
class TestWidget : public gui::Widget {
public:
    explicit TestWidget(const std::string& id = "") { setId(id); }

    void draw(gui::Graphics* graphics) override {
        if (auto* recording = dynamic_cast<RecordingGraphics*>(graphics)) {
            recording->note("draw " + getId());
        }
    }
    void logic() override { ++logicCalls; }
    void fontChanged() override { ++fontChangedCalls; }

    int logicCalls = 0;
    int fontChangedCalls = 0;
};

// Saves the toolkit-wide scale and puts it back, since nothing in the toolkit turns it off.
class ScaleGuard {
public:
    ScaleGuard() : mX(gui::globalScaleX), mY(gui::globalScaleY), mOn(gui::globalScaleOn) {
        reset();
    }
    ~ScaleGuard() {
        gui::globalScaleX = mX;
        gui::globalScaleY = mY;
        gui::globalScaleOn = mOn;
    }
    static void reset() {
        gui::globalScaleX = 1.0f;
        gui::globalScaleY = 1.0f;
        gui::globalScaleOn = false;
    }

private:
    float mX;
    float mY;
    bool mOn;
};

// Writes every widget notification as a line.
class RecordingWidgetListener : public gui::WidgetListener {
public:
    std::vector<std::string> events;
    void widgetResized(const gui::Event& e) override { add("resized", e); }
    void widgetMoved(const gui::Event& e) override { add("moved", e); }
    void widgetHidden(const gui::Event& e) override { add("hidden", e); }
    void widgetShown(const gui::Event& e) override { add("shown", e); }

private:
    void add(const char* what, const gui::Event& e) {
        events.push_back(std::string(what) + " " +
                         (e.getSource() != nullptr ? e.getSource()->getId() : "?"));
    }
};

}  // namespace guitest
