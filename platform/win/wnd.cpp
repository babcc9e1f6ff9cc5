#include "platform/win/wnd.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/win/programclock.h"

namespace {

struct PostedMessage {
    CWnd* window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct Timer {
    UINT elapse;
    std::uint64_t due;
};

// Never destroyed: a window leaves them in its destructor, which may run at
// the process's end once static destruction has begun.
std::set<CWnd*>& LiveWindows() {
    static auto* windows = new std::set<CWnd*>;
    return *windows;
}
std::deque<PostedMessage>& Queue() {
    static auto* queue = new std::deque<PostedMessage>;
    return *queue;
}
std::map<std::pair<CWnd*, UINT_PTR>, Timer>& Timers() {
    static auto* timers = new std::map<std::pair<CWnd*, UINT_PTR>, Timer>;
    return *timers;
}

// FireDueTimers sends through the stored pointer without asking LiveWindows, so a window's timers
// must be gone before its object is.
void ForgetWindow(CWnd* window) {
    auto& timers = Timers();
    for (auto it = timers.begin(); it != timers.end();) {
        it = it->first.first == window ? timers.erase(it) : std::next(it);
    }
    auto& queue = Queue();
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [window](const PostedMessage& m) { return m.window == window; }),
                queue.end());
}

const win::MessageMapEntry kNoEntries[] = {{WM_NULL, nullptr}};

}  // namespace

namespace win {

void DispatchPostedMessages() {
    std::deque<PostedMessage> batch;
    // Handlers may post or destroy windows, which changes Queue() but leaves the batch being
    // walked intact.
    batch.swap(Queue());
    for (const PostedMessage& m : batch) {
        // A window destroyed by an earlier message of the batch gets nothing.
        if (LiveWindows().count(m.window) && m.window->IsWindowAlive()) {
            m.window->SendMessage(m.message, m.wParam, m.lParam);
        }
    }
}

void FireDueTimers() {
    const std::uint64_t now = ProgramClock::Now();
    std::vector<std::pair<CWnd*, UINT_PTR>> due;
    for (auto& [key, timer] : Timers()) {
        if (timer.due <= now)
            due.push_back(key);
    }
    for (const auto& key : due) {
        auto it = Timers().find(key);
        if (it == Timers().end())
            continue;  // killed by an earlier handler
        it->second.due += it->second.elapse;
        if (it->second.due <= now)
            it->second.due = now + it->second.elapse;
        key.first->SendMessage(WM_TIMER, key.second, 0);
    }
}

size_t PendingPostedMessages() {
    return Queue().size();
}

}  // namespace win

CWnd::CWnd() {
    LiveWindows().insert(this);
}

CWnd::~CWnd() {
    ForgetWindow(this);
    LiveWindows().erase(this);
}

const win::MessageMap* CWnd::GetThisMessageMap() {
    static const win::MessageMap map{nullptr, kNoEntries};
    return &map;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_alive)
        return 0;
    for (const win::MessageMap* map = GetMessageMap(); map != nullptr;
         map = map->base ? map->base() : nullptr) {
        for (const win::MessageMapEntry* e = map->entries; e->handler != nullptr; ++e) {
            if (e->message == message)
                return e->handler(this, wParam, lParam);
        }
    }
    return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_alive)
        return FALSE;
    Queue().push_back({this, message, wParam, lParam});
    return TRUE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void*) {
    if (!m_alive)
        return 0;
    elapse = std::max<UINT>(elapse, 1);
    Timers()[{this, id}] = Timer{elapse, win::ProgramClock::Now() + elapse};
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    return Timers().erase({this, id}) ? TRUE : FALSE;
}

void CWnd::SetWindowText(const char* text) {
    m_text = text;
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    HICON& slot = bigIcon ? m_bigIcon : m_smallIcon;
    return std::exchange(slot, icon);
}

BOOL CWnd::DestroyWindow() {
    if (!m_alive)
        return FALSE;
    SendMessage(WM_DESTROY, 0, 0);
    m_alive = false;
    ForgetWindow(this);
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_CLOSE:
            OnClose();
            return 0;
        case WM_TIMER:
            OnTimer(static_cast<UINT_PTR>(wParam));
            return 0;
        default:
            return 0;
    }
}

void CWnd::OnClose() {
    DestroyWindow();
}

void CWnd::OnTimer(UINT_PTR) {}
