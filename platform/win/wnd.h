#pragma once
// Windows with message maps, synchronous and queued messages and timers.
#include <string>

#include "platform/win/cobject.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CWnd;

namespace win {

using MessageHandler = LRESULT (*)(CWnd* window, WPARAM wParam, LPARAM lParam);

struct MessageMapEntry {
    UINT message;
    MessageHandler handler;
};

// A class's own entries; base points at the map of the class it derives from.
struct MessageMap {
    const MessageMap* (*base)();
    const MessageMapEntry* entries;  // ends with an entry of message WM_NULL
};

// Delivers the queued (posted) messages, in the order they were posted.
// Messages posted while this runs wait for the next call.
void DispatchPostedMessages();
// Sends WM_TIMER for every window timer that is due on the program clock.
// A timer that fell behind fires once and is rescheduled, as Windows does.
void FireDueTimers();
// Posted messages still waiting; for tests.
size_t PendingPostedMessages();

}  // namespace win

class CWnd : public CObject {
public:
    CWnd();
    ~CWnd() override;

    // Runs the handler at once and returns its result.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Queues the message for the next DispatchPostedMessages.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Window timer: WM_TIMER with the id every elapse milliseconds of the
    // program clock. Setting an id again restarts it.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* timerProc = nullptr);
    BOOL KillTimer(UINT_PTR id);

    void SetWindowText(const char* text);
    CString GetWindowText() const { return m_text; }
    HICON SetIcon(HICON icon, BOOL bigIcon);
    HICON GetIcon(BOOL bigIcon) const { return bigIcon ? m_bigIcon : m_smallIcon; }

    // A destroyed window gets no more messages or timers.
    virtual BOOL DestroyWindow();
    bool IsWindowAlive() const { return m_alive; }

    static const win::MessageMap* GetThisMessageMap();

protected:
    virtual const win::MessageMap* GetMessageMap() const { return GetThisMessageMap(); }
    // Messages no map entry handles.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void OnClose();
    virtual void OnTimer(UINT_PTR id);

private:
    CString m_text;
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
    bool m_alive = true;
};

// MFC's message map macros. Handlers are named as member pointers, for example
// ON_MESSAGE(WM_START_GAME, &CGameClientDlg::OnStartGame).
#define DECLARE_MESSAGE_MAP()                                 \
public:                                                       \
    static const ::win::MessageMap* GetThisMessageMap();      \
                                                              \
protected:                                                    \
    const ::win::MessageMap* GetMessageMap() const override { \
        return GetThisMessageMap();                           \
    }

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                 \
    const ::win::MessageMap* theClass::GetThisMessageMap() {   \
        using ThisClass [[maybe_unused]] = theClass;           \
        using TheBase = baseClass;                             \
        static const ::win::MessageMapEntry entries[] = {

#define ON_MESSAGE(message, memberFn)                                        \
    {(message), [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT {               \
         return (static_cast<ThisClass*>(w)->*(memberFn))(wp, lp);           \
     }},

#define ON_WM_TIMER()                                                        \
    {WM_TIMER, [](CWnd* w, WPARAM wp, LPARAM) -> LRESULT {                   \
         static_cast<ThisClass*>(w)->OnTimer(static_cast<UINT_PTR>(wp));     \
         return 0;                                                           \
     }},

#define ON_WM_CLOSE()                                                        \
    {WM_CLOSE, [](CWnd* w, WPARAM, LPARAM) -> LRESULT {                      \
         static_cast<ThisClass*>(w)->OnClose();                              \
         return 0;                                                           \
     }},

#define END_MESSAGE_MAP()                                                    \
        {WM_NULL, nullptr}};                                                 \
        static const ::win::MessageMap map{&TheBase::GetThisMessageMap, entries}; \
        return &map;                                                         \
    }
