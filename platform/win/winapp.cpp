/*
 * Keeps the current application pointer and a process-wide icon table for the free functions and
 * LoadIcon to read. Icon handles point at records the table owns and never erases.
 */
#include "platform/win/winapp.h"

#include <map>
#include <memory>

struct HICON__ {
    UINT id;
    std::string path;
};

struct HINSTANCE__ {};

namespace {
CWinApp* g_app = nullptr;

std::map<UINT, std::unique_ptr<HICON__>>& Icons() {
    static std::map<UINT, std::unique_ptr<HICON__>> icons;
    return icons;
}
}  // namespace

CWinApp::CWinApp() { g_app = this; }

CWinApp::~CWinApp() {
    // A later application may have taken over the pointer, and its entry must survive this
    // destructor.
    if (g_app == this) g_app = nullptr;
}

HICON CWinApp::LoadIcon(UINT resourceId) const {
    auto it = Icons().find(resourceId);
    return it == Icons().end() ? nullptr : it->second.get();
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

HINSTANCE AfxGetInstanceHandle() {
    static HINSTANCE__ instance;
    return &instance;
}

namespace win {

void RegisterIconResource(UINT resourceId, std::string imagePath) {
    auto& slot = Icons()[resourceId];
    // Reusing the record keeps handles already given out valid and shows them the new path.
    if (!slot) slot = std::make_unique<HICON__>();
    slot->id = resourceId;
    slot->path = std::move(imagePath);
}

std::string IconImagePath(HICON icon) { return icon ? icon->path : std::string(); }

}  // namespace win
