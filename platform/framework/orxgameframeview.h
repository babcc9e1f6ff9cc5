#pragma once
// Base of the game's play view: the framework's services for the table and
// the hooks the framework calls on the view. The window, drawing and input
// parts come with the framework's widget classes.
#include <vector>

#include "gui/src/color.h"
#include "platform/framework/igameframeview.h"
#include "platform/framework/taguserdata.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CGameFrameDlg;
class ORXHgeImage;

class CORXGameFrameView : public IGameFrameView {
public:
    struct BroadcastLine {
        CStringW strText;
        gui::Color color;
    };
    // Lines the broadcast area keeps; older ones scroll away.
    static constexpr size_t kBroadcastLines = 64;

    CORXGameFrameView();
    CORXGameFrameView(const CORXGameFrameView&) = delete;
    CORXGameFrameView& operator=(const CORXGameFrameView&) = delete;
    virtual ~CORXGameFrameView();

    // The user at a view chair, null for an empty seat or before the view
    // belongs to a dialog.
    const tagUserData* GetUserInfo(WORD wViewChairID) const;
    // Seconds left of the running game timer of that view chair with the
    // most seconds left, 0 when none runs.
    WORD GetUserTimer(WORD wViewChairID) const;
    // The face image of a face id, loaded once and kept (ORXFaceImages).
    ORXHgeImage* GetFaceImg(DWORD dwFaceID);
    // One line of the broadcast area.
    void AddBroadcastInfo(const CStringW& strText, gui::Color color);
    const std::vector<BroadcastLine>& GetBroadcastLines() const { return m_BroadcastLines; }

    CGameFrameDlg* GetFrameDlg() const { return m_pFrameDlg; }

    // Hooks the framework calls and the game's view overrides.
    virtual void InitResource() {}
    virtual void InitTowPlayerDest() {}
    virtual void EmptyHook() {}
    virtual int GetMeViewID() { return 2; }
    virtual void LayoutControls(int nWidth, int nHeight);
    virtual void EmptyHookEx(int nArg1, int nArg2, int nArg3);
    virtual void OnCommand(int nCommandID);
    virtual void OnTimer(UINT nTimerID);
    virtual void logic() {}
    virtual bool OnKeyDown(int nKey);
    virtual bool OnKeyUp(int nKey);
    virtual bool OnLButtonDown(float x, float y);
    virtual bool OnLButtonUp(float x, float y);
    virtual bool OnRButtonDown(float x, float y);
    virtual bool OnRButtonUp(float x, float y);
    virtual bool OnMouseMove(float x, float y);

    // IGameFrameView
    bool IsObjectValid() override;
    void Release() override {}
    void* QueryInterface(const char* pszInterface, DWORD dwQueryVer) override;

private:
    friend class CGameFrameDlg;  // sets m_pFrameDlg in SetOrxGameView

    CGameFrameDlg* m_pFrameDlg = nullptr;
    std::vector<BroadcastLine> m_BroadcastLines;
};
