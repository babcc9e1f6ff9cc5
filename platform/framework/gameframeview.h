#pragma once
// The framework's classic frame view. The game only builds one because the
// dialog's constructor asks for it; the game draws through CORXGameFrameView.
#include "platform/framework/igameframeview.h"
#include "platform/win/wnd.h"

class CGameFrameView : public CWnd, public IGameFrameView {
public:
    CGameFrameView(bool bDoubleBuffer, UINT uColorBits);
    ~CGameFrameView() override;

    bool IsDoubleBuffer() const { return m_bDoubleBuffer; }
    UINT GetColorBits() const { return m_uColorBits; }

    virtual int GetMeViewID() { return 2; }
    // Left to the game.
    virtual void ResetGameView() = 0;
    virtual void RectifyGameView(int nWidth, int nHeight) = 0;
    virtual void DrawGameView(void* pDC, int nWidth, int nHeight) = 0;
    virtual void Update() {}

    // IGameFrameView
    bool IsObjectValid() override;
    void Release() override {}
    void* QueryInterface(const char* pszInterface, DWORD dwQueryVer) override;

private:
    bool m_bDoubleBuffer;
    UINT m_uColorBits;
};
