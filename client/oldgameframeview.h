#pragma once
// The classic frame view the framework's dialog constructor asks for. The
// game draws nothing through it.
#include "platform/framework/gameframeview.h"

class COldGameFrameView : public CGameFrameView {
public:
    COldGameFrameView();
    ~COldGameFrameView() override;

    void ResetGameView() override;
    void RectifyGameView(int nWidth, int nHeight) override;
    void DrawGameView(void* pDC, int nWidth, int nHeight) override;

    // IGameFrameView
    bool IsObjectValid() override;
};
