#pragma once
// The framework's focus manager: one focused widget, the holders of the
// modal focus and the modal mouse-input focus, and the registered widgets.
// Focus changes tell the widgets' focus listeners (focusLost on the widget
// that had it, then focusGained on the new one).
//
// Only registered widgets take the focus. A request for a modal focus that
// another widget holds is ignored. Removing a widget drops every focus it
// held, without telling its listeners (it is going away).
#include <vector>

#include "gui/src/focushandler.h"

class ORXFocusHandler : public gui::FocusHandler {
public:
    ORXFocusHandler();
    ~ORXFocusHandler() override;

    void requestFocus(gui::Widget* widget) override;
    void requestModalFocus(gui::Widget* widget) override;
    void requestModalMouseInputFocus(gui::Widget* widget) override;
    void releaseModalFocus(gui::Widget* widget) override;
    void releaseModalMouseInputFocus(gui::Widget* widget) override;
    bool isFocused(const gui::Widget* widget) const override;
    gui::Widget* getModalFocused() const override { return m_pModalFocused; }
    gui::Widget* getModalMouseInputFocused() const override { return m_pModalMouseFocused; }
    void add(gui::Widget* widget) override;
    void remove(gui::Widget* widget) override;
    void focusNone() override;

    // The focused widget, null for none.
    gui::Widget* getFocused() const { return m_pFocused; }
    bool isRegistered(const gui::Widget* widget) const;

private:
    std::vector<gui::Widget*> m_Widgets;
    gui::Widget* m_pFocused = nullptr;
    gui::Widget* m_pModalFocused = nullptr;
    gui::Widget* m_pModalMouseFocused = nullptr;
};
