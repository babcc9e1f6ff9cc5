#pragma once
// Base of the game's play view: a framework window of the table's size
// (1024 x 768 at (0, 0)) with the framework's services for the table and the
// hooks the framework calls on the view.
//
// Input: the frame loop delivers toolkit mouse events to the view's mouse
// listener part; the view's own handlers never drag it, so it stays where it
// is. Keys reach OnKeyPressEvent/OnKeyReleaseEvent only while the view holds
// the focus, which it never takes (it is not focusable): the game reads keys
// through the engine's poll in its logic.
//
// Drawing: draw paints the window (transparent unless made opaque), its
// children of layer 0 and the broadcast area: the last kBroadcastShown lines
// at the bottom left, newest lowest.
#include <vector>

#include "gui/src/color.h"
#include "platform/framework/igameframeview.h"
#include "platform/framework/orxhgewindow.h"
#include "platform/framework/taguserdata.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

namespace gui {
class KeyEvent;
class MouseEvent;
}  // namespace gui

class CGameFrameDlg;
class ORXHgeFont;
class ORXHgeImage;

class CORXGameFrameView : public ORXHgeWindow, public IGameFrameView {
public:
    struct BroadcastLine {
        CStringW strText;
        gui::Color color;
    };
    // Lines the broadcast area keeps; older ones scroll away.
    static constexpr size_t kBroadcastLines = 64;
    // Lines drawn, their height and where the lowest one starts.
    static constexpr int kBroadcastShown = 3;
    static constexpr int kBroadcastLineHeight = 16;
    static constexpr int kBroadcastX = 8;
    static constexpr int kBroadcastBottom = 764;
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    CORXGameFrameView();
    CORXGameFrameView(const CORXGameFrameView&) = delete;
    CORXGameFrameView& operator=(const CORXGameFrameView&) = delete;
    ~CORXGameFrameView() override;

    // The newest view alive, null for none.
    static CORXGameFrameView* GetInstance();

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
    void draw(gui::Graphics* pGraphics) override;
    void logic() override;
    // Does nothing: the game's view handles its commands.
    void OnCommand(int nCommandID) override;
    void OnTimer(UINT nTimerID) override;
    virtual void InitResource() {}
    virtual void InitTowPlayerDest() {}
    virtual void EmptyHook() {}
    virtual int GetMeViewID() { return 2; }
    virtual void LayoutControls(int nWidth, int nHeight);
    virtual void EmptyHookEx(int nArg1, int nArg2, int nArg3);
    // OnKeyDown / OnKeyUp with the event's type (the virtual-key code).
    virtual void OnKeyPressEvent(gui::KeyEvent& keyEvent);
    virtual void OnKeyReleaseEvent(gui::KeyEvent& keyEvent);
    virtual bool OnKeyDown(int nKey);
    virtual bool OnKeyUp(int nKey);
    virtual bool OnLButtonDown(float x, float y);
    virtual bool OnLButtonUp(float x, float y);
    virtual bool OnRButtonDown(float x, float y);
    virtual bool OnRButtonUp(float x, float y);
    virtual bool OnMouseMove(float x, float y);

    // Mouse listener part: nothing, so the view is never dragged.
    void mouseExited(gui::MouseEvent& mouseEvent) override;
    void mousePressed(gui::MouseEvent& mouseEvent) override;
    void mouseReleased(gui::MouseEvent& mouseEvent) override;
    void mouseClicked(gui::MouseEvent& mouseEvent) override;
    void mouseMoved(gui::MouseEvent& mouseEvent) override;
    void mouseDragged(gui::MouseEvent& mouseEvent) override;

    // The broadcast area's font (made on first use, kept until exit).
    static ORXHgeFont* GetBroadcastFont();

    // IGameFrameView
    bool IsObjectValid() override;
    void Release() override {}
    void* QueryInterface(const char* pszInterface, DWORD dwQueryVer) override;

private:
    friend class CGameFrameDlg;  // sets m_pFrameDlg in SetOrxGameView

    CGameFrameDlg* m_pFrameDlg = nullptr;
    std::vector<BroadcastLine> m_BroadcastLines;
};
