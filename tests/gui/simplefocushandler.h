/*
 * Stands in for the real focus logic in tests by storing the last widget that asked for each kind
 * of focus. State is public, so a test can read it directly or through the overridden queries.
 * Requests overwrite the earlier holder without any check, while releases take effect only for the
 * current holder. Widgets are held as plain pointers and are not owned.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "gui/src/focushandler.h"

namespace guitest {

// A focus handler that only remembers: one focused widget, the two modal holders and the
// registered widgets. It tells no focus listeners.
class SimpleFocusHandler : public gui::FocusHandler {
public:
    gui::Widget* focused = nullptr;
    gui::Widget* modalFocused = nullptr;
    gui::Widget* modalMouseInputFocused = nullptr;
    std::vector<gui::Widget*> registered;
    int focusNoneCalls = 0;
    int releaseModalFocusCalls = 0;

    bool isRegistered(const gui::Widget* widget) const {
        return std::find(registered.begin(), registered.end(), widget) != registered.end();
    }

    void requestFocus(gui::Widget* widget) override { focused = widget; }
    void requestModalFocus(gui::Widget* widget) override { modalFocused = widget; }
    void requestModalMouseInputFocus(gui::Widget* widget) override {
        modalMouseInputFocused = widget;
    }
    // The call is counted even when the widget is not the holder and nothing changes.
    void releaseModalFocus(gui::Widget* widget) override {
        ++releaseModalFocusCalls;
        if (modalFocused == widget) {
            modalFocused = nullptr;
        }
    }
    void releaseModalMouseInputFocus(gui::Widget* widget) override {
        if (modalMouseInputFocused == widget) {
            modalMouseInputFocused = nullptr;
        }
    }
    bool isFocused(const gui::Widget* widget) const override {
        // The null test keeps a null argument from matching the empty state, where focused is null
        // too.
        return widget != nullptr && focused == widget;
    }
    gui::Widget* getModalFocused() const override { return modalFocused; }
    gui::Widget* getModalMouseInputFocused() const override { return modalMouseInputFocused; }
    void add(gui::Widget* widget) override { registered.push_back(widget); }
    // Drops every duplicate entry of the widget and its plain focus; the modal holders change only
    // through their own request and release calls.
    void remove(gui::Widget* widget) override {
        registered.erase(std::remove(registered.begin(), registered.end(), widget),
                         registered.end());
        if (focused == widget) {
            focused = nullptr;
        }
    }
    void focusNone() override {
        ++focusNoneCalls;
        focused = nullptr;
    }
};

}  // namespace guitest
