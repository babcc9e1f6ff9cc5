#include "platform/framework/orxhgewindow.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "gui/src/actionevent.h"
#include "gui/src/graphics.h"
#include "platform/framework/orxfocushandler.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/win/programclock.h"

namespace {

// Live windows by creation serial, so timers fire in a stable order.
std::map<unsigned long long, ORXHgeWindow*>& Windows() {
    // Made during the first window's constructor at the latest, so it outlives static windows at
    // exit, whose destructors still erase their entries.
    static std::map<unsigned long long, ORXHgeWindow*> windows;
    return windows;
}

unsigned long long g_uNextSerial = 1;
ORXHgeWindow* g_pCommandTarget = nullptr;

}  // namespace

ORXHgeWindow::ORXHgeWindow() : m_uSerial(g_uNextSerial++) {
    gui::Window::setOpaque(false);
    Windows()[m_uSerial] = this;
}

ORXHgeWindow::~ORXHgeWindow() {
    Windows().erase(m_uSerial);
    if (g_pCommandTarget == this)
        g_pCommandTarget = nullptr;
}

void ORXHgeWindow::draw(gui::Graphics* pGraphics) {
    if (isOpaque()) {
        pGraphics->setColor(getBaseColor());
        pGraphics->fillRectangle(gui::Rectangle(0, 0, getWidth(), getHeight()));
    }
    drawChildren(pGraphics);
}

void ORXHgeWindow::drawExLayer(gui::Graphics* pGraphics) {
    drawExLayerChildren(pGraphics);
}

void ORXHgeWindow::DrawAsRoot(gui::Graphics* pGraphics) {
    if (!isVisible())
        return;
    pGraphics->pushClipArea(getDimension(), true);
    draw(pGraphics);
    drawExLayer(pGraphics);
    pGraphics->popClipArea();
}

void ORXHgeWindow::logic() {
    logicChildren();
}

gui::Rectangle ORXHgeWindow::getChildrenArea() {
    return gui::Rectangle(0, 0, getWidth(), getHeight());
}

void ORXHgeWindow::add(gui::Widget* pWidget, int x, int y) {
    gui::Window::add(pWidget, x, y);
}

void ORXHgeWindow::add(gui::Widget* pWidget) {
    gui::Window::add(pWidget);
}

void ORXHgeWindow::OnCommand(int nCommandID) {
    // The test against this prevents endless recursion when the target itself uses the base
    // OnCommand.
    if (g_pCommandTarget != nullptr && g_pCommandTarget != this)
        g_pCommandTarget->OnCommand(nCommandID);
}

void ORXHgeWindow::OnTimer(UINT) {}

bool ORXHgeWindow::SetTimer(UINT nTimerID, UINT uElapse) {
    const UINT uStep = std::max<UINT>(uElapse, 1);
    m_Timers[nTimerID] = {uStep, win::ProgramClock::Now() + uStep};
    return true;
}

bool ORXHgeWindow::KillTimer(UINT nTimerID) {
    return m_Timers.erase(nTimerID) != 0;
}

void ORXHgeWindow::action(const gui::ActionEvent& actionEvent) {
    if (auto* pButton = dynamic_cast<ORXHgeButton*>(actionEvent.getSource()))
        OnCommand(pButton->GetID());
}

void ORXHgeWindow::FireDueTimers() {
    const unsigned long long uNow = win::ProgramClock::Now();
    // Due timers are first noted by serial and id and looked up again before firing, because a
    // handler may change the maps and invalidate iterators. Serials are not reused, so a new
    // window at a freed address is not mistaken for the old one.
    std::vector<std::pair<unsigned long long, UINT>> due;
    for (const auto& [uSerial, pWindow] : Windows()) {
        for (const auto& [nID, timer] : pWindow->m_Timers) {
            if (timer.uDue <= uNow)
                due.emplace_back(uSerial, nID);
        }
    }
    for (const auto& [uSerial, nID] : due) {
        auto itWindow = Windows().find(uSerial);
        if (itWindow == Windows().end())
            continue;  // destroyed by an earlier handler
        ORXHgeWindow* pWindow = itWindow->second;
        auto it = pWindow->m_Timers.find(nID);
        if (it == pWindow->m_Timers.end())
            continue;  // killed by an earlier handler
        // The due time moves before OnTimer runs, since the handler may erase the timer or the
        // window. Adding the step keeps the rhythm: due 100, step 10, now 105 gives 110. At now
        // 135, 110 is already past, so it becomes 145 and missed ticks are dropped.
        it->second.uDue += it->second.uElapse;
        if (it->second.uDue <= uNow)
            it->second.uDue = uNow + it->second.uElapse;
        pWindow->OnTimer(nID);
    }
}

void ORXHgeWindow::SetCommandTarget(ORXHgeWindow* pTarget) {
    g_pCommandTarget = pTarget;
}

ORXHgeWindow* ORXHgeWindow::GetCommandTarget() {
    return g_pCommandTarget;
}

ORXFocusHandler& ORXHgeWindow::GetFrameFocusHandler() {
    static ORXFocusHandler handler;
    return handler;
}

ORXHgeWindow& ORXHgeWindow::GetTopWindow() {
    // The handler is made first so that it outlives the window at exit.
    ORXFocusHandler& handler = GetFrameFocusHandler();
    // The lambda runs on the first call only, so later calls do not undo changes made to the
    // window.
    static ORXHgeWindow* pTop = [&handler] {
        static ORXHgeWindow top;
        top.setDimension(gui::Rectangle(0, 0, 1024, 768));
        top.setMovable(false);
        top.setFrameSize(0);
        top.setFocusHandler(&handler);
        return &top;
    }();
    return *pTop;
}
