#include "platform/win/winapp.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

struct HICON__ {
    UINT id;
    std::string path;
};

struct HINSTANCE__ {};

namespace {
// Live applications in order of construction; the newest is the current one,
// so an application made inside another's life hands back to it when it goes.
std::vector<CWinApp*>& Apps() {
    static std::vector<CWinApp*> apps;
    return apps;
}

std::map<UINT, std::unique_ptr<HICON__>>& Icons() {
    static std::map<UINT, std::unique_ptr<HICON__>> icons;
    return icons;
}
}  // namespace

CWinApp::CWinApp() {
    Apps().push_back(this);
}

CWinApp::~CWinApp() {
    auto& apps = Apps();
    apps.erase(std::remove(apps.begin(), apps.end(), this), apps.end());
}

HICON CWinApp::LoadIcon(UINT resourceId) const {
    auto it = Icons().find(resourceId);
    return it == Icons().end() ? nullptr : it->second.get();
}

CWinApp* AfxGetApp() {
    return Apps().empty() ? nullptr : Apps().back();
}

CWnd* AfxGetMainWnd() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
    static HINSTANCE__ instance;
    return &instance;
}

namespace win {

void RegisterIconResource(UINT resourceId, std::string imagePath) {
    auto& slot = Icons()[resourceId];
    if (!slot)
        slot = std::make_unique<HICON__>();
    slot->id = resourceId;
    slot->path = std::move(imagePath);
}

std::string IconImagePath(HICON icon) {
    return icon ? icon->path : std::string();
}

}  // namespace win
