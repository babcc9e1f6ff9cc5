/*
 * Keeps one focused widget and two modal holders as plain pointers to widgets it does not own.
 * Widgets come in through add and must leave through remove before they die, or a pointer here
 * would dangle. Focus moves in requestFocus and focusNone store the new state first and tell the
 * listeners afterwards, so a listener that asks back or moves the focus meets the current state.
 */
#include "platform/framework/orxfocushandler.h"

#include <algorithm>
#include <list>

#include "gui/src/event.h"
#include "gui/src/focuslistener.h"
#include "gui/src/widget.h"

namespace {

void TellLost(gui::Widget* widget) {
    // A copy: a listener may remove itself.
    const std::list<gui::FocusListener*> listeners = widget->getFocusListeners();
    const gui::Event event(widget);
    for (gui::FocusListener* l : listeners)
        l->focusLost(event);
}

void TellGained(gui::Widget* widget) {
    // Copied for the same reason as in TellLost: erasing from the list being walked would break
    // the loop.
    const std::list<gui::FocusListener*> listeners = widget->getFocusListeners();
    const gui::Event event(widget);
    for (gui::FocusListener* l : listeners)
        l->focusGained(event);
}

}  // namespace

ORXFocusHandler::ORXFocusHandler() = default;
ORXFocusHandler::~ORXFocusHandler() = default;

bool ORXFocusHandler::isRegistered(const gui::Widget* widget) const {
    return std::find(m_Widgets.begin(), m_Widgets.end(), widget) != m_Widgets.end();
}

void ORXFocusHandler::requestFocus(gui::Widget* widget) {
    // A repeat request ends here too, so a widget that has the focus hears no second focusGained.
    if (widget == nullptr || widget == m_pFocused || !isRegistered(widget))
        return;
    gui::Widget* old = m_pFocused;
    m_pFocused = widget;
    if (old != nullptr)
        TellLost(old);
    // A listener of the old widget may have moved the focus on.
    if (m_pFocused == widget)
        TellGained(widget);
}

void ORXFocusHandler::requestModalFocus(gui::Widget* widget) {
    // The holder may ask again; another widget must wait until releaseModalFocus or remove frees
    // the place.
    if (widget == nullptr || (m_pModalFocused != nullptr && m_pModalFocused != widget))
        return;
    m_pModalFocused = widget;
    // The focus may not stay outside the modal widget.
    if (m_pFocused != nullptr && !m_pFocused->isModalFocused())
        focusNone();
}

void ORXFocusHandler::requestModalMouseInputFocus(gui::Widget* widget) {
    if (widget == nullptr || (m_pModalMouseFocused != nullptr && m_pModalMouseFocused != widget))
        return;
    m_pModalMouseFocused = widget;
}

void ORXFocusHandler::releaseModalFocus(gui::Widget* widget) {
    if (widget != nullptr && m_pModalFocused == widget)
        m_pModalFocused = nullptr;
}

void ORXFocusHandler::releaseModalMouseInputFocus(gui::Widget* widget) {
    if (widget != nullptr && m_pModalMouseFocused == widget)
        m_pModalMouseFocused = nullptr;
}

bool ORXFocusHandler::isFocused(const gui::Widget* widget) const {
    return widget != nullptr && widget == m_pFocused;
}

void ORXFocusHandler::add(gui::Widget* widget) {
    if (widget != nullptr && !isRegistered(widget))
        m_Widgets.push_back(widget);
}

void ORXFocusHandler::remove(gui::Widget* widget) {
    if (widget == nullptr)
        return;
    // The modal requests do not check registration, so the holders below are compared even when
    // this erases nothing.
    m_Widgets.erase(std::remove(m_Widgets.begin(), m_Widgets.end(), widget), m_Widgets.end());
    if (m_pFocused == widget)
        m_pFocused = nullptr;
    if (m_pModalFocused == widget)
        m_pModalFocused = nullptr;
    if (m_pModalMouseFocused == widget)
        m_pModalMouseFocused = nullptr;
}

void ORXFocusHandler::focusNone() {
    if (gui::Widget* old = m_pFocused) {
        // Cleared before telling, so a listener that requests a focus keeps it.
        m_pFocused = nullptr;
        TellLost(old);
    }
}
