#pragma once
#include <string>

#include "platform/win/cobject.h"
#include "platform/win/types.h"

class CWnd;

// The application object. Constructing it makes it the application that
// AfxGetApp answers, until it is destroyed or a newer one is made (the game's
// static application and the applications of tests live side by side); its
// main window is what AfxGetMainWnd answers.
class CWinApp : public CObject {
public:
    CWinApp();
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int Run() { return 0; }
    virtual int ExitInstance() { return 0; }

    // An icon of the program's resources, by id; null for an unknown id.
    HICON LoadIcon(UINT resourceId) const;

    CWnd* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();

namespace win {

// The program's icon resources map ids to image files of the game's data.
void RegisterIconResource(UINT resourceId, std::string imagePath);
// The image file behind an icon handle, empty for null.
std::string IconImagePath(HICON icon);

}  // namespace win
