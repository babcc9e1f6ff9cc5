// The program's entry routine: the application object that static
// initialisation built runs InitInstance, then Run, as MFC's entry does.
#include <cstdio>

#include "platform/win/winapp.h"

int main() {
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) {
        std::fprintf(stderr, "kivora: no application object is linked into this program\n");
        return 1;
    }
    if (!pApp->InitInstance()) {
        pApp->ExitInstance();
        std::fprintf(stderr, "kivora: the application failed to start\n");
        return 1;
    }
    return pApp->Run();
}
