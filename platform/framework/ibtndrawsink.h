#pragma once
// Called by an ORXHgeButton each time it has drawn itself, with the
// graphics still relative to the button.
namespace gui {
class Graphics;
}
class ORXHgeButton;

class IBtnDrawSink {
public:
    virtual ~IBtnDrawSink() = default;
    virtual void OnSinkBtnDraw(gui::Graphics* pGraphics, ORXHgeButton* pButton) = 0;
};
