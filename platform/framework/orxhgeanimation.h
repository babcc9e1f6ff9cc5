#pragma once
// A frame animation of the framework: frames cut from one sheet, advanced
// on the program clock by the frame loop.
//
// Constructor integers (nFrames, nColumns, nRows, nX, nY): the number of
// frames, the sheet's grid of equal cells (columns across, rows down; one
// cell is width / columns by height / rows) and the animation's position.
// Frame f shows cell f mod (columns x rows), cells counted row by row from
// the top-left; so when there are more frames than cells (the flights: 50
// frames in 8 x 5 cells), frames 40 to 49 show cells 0 to 9 again. Counts
// below 1 count as 1. The widget is one cell in size.
//
// Modes (bits, as SetMode takes them): 0 plays forward once; 1 backward;
// 2 ping-pong (forward, then back without repeating the turning frames);
// 4 loops. 4 with 1 or 2 loops backward or ping-pong.
//
// Playing: Play starts from the first frame of the mode at the current
// program clock (restarting a playing animation). Update, called by the
// frame loop's logic step (UpdateAll), moves to the frame the clock has
// reached at fFps frames a second: for each move it tells the sink
// OnAnimationEvent with the new frame's index (once per update, for the
// newest frame). A once-played animation that passes its last frame ends:
// the sink hears OnAnimationEvent for the last frame if that was not yet
// reported, then OnAnimationEnd; it is then stopped. Play and Stop tell the
// sink nothing. A frame rate of 0 or less never advances.
//
// Drawing: draw paints the current frame at the widget's position, relative
// to the graphics' current area; a stopped or finished animation draws
// nothing. The animation is not a child of the widget it is created with
// (its parent neither draws, steps nor hit-tests it) and is never
// hit-testable: the game positions and draws it itself, as often as it
// likes in a frame.
//
// Made with new during a run of the application, the animation is the
// framework's to delete at exit (ORXResource).
#include <cstdint>
#include <memory>

#include "gui/src/widget.h"
#include "platform/framework/orxresource.h"

class IAnimationSink;
class ORXHgeImage;

class ORXHgeAnimation : public gui::Widget, public ORXResource {
public:
    enum { MODE_FORWARD = 0, MODE_REVERSE = 1, MODE_PINGPONG = 2, MODE_LOOP = 4 };

    // No image, one frame, no frame rate: only the play state.
    ORXHgeAnimation();
    // pOwner is the widget the game names as parent; it is kept only for
    // GetOwner. bFlag is the image's flag (colour key), see ORXHgeImage.
    ORXHgeAnimation(gui::Widget* pOwner, const char* pszImage, int nFrames, int nColumns, int nRows,
                    int nX, int nY, float fFps, bool bFlag);
    ~ORXHgeAnimation() override;

    void draw(gui::Graphics* pGraphics) override;
    // The current frame with its top-left at (x, y).
    void Render(gui::Graphics* pGraphics, int x, int y);

    virtual void Play();
    virtual void Stop();
    bool IsPlaying() const { return m_bPlaying; }
    void SetMode(int nMode) { m_nMode = nMode; }
    int GetMode() const { return m_nMode; }
    void SetAniSink(IAnimationSink* pSink) { m_pSink = pSink; }
    IAnimationSink* GetAniSink() const { return m_pSink; }

    int GetFrame() const { return m_nFrame; }
    int GetFrameCount() const { return m_nFrames; }
    float GetFps() const { return m_fFps; }
    gui::Widget* GetOwner() const { return m_pOwner; }
    ORXHgeImage* GetImage() const { return m_pImage.get(); }
    // The sheet cell a frame shows.
    int GetCell(int nFrame) const;

    // Moves to the frame the program clock has reached.
    void Update();
    // Update of every live animation, in order of creation.
    static void UpdateAll();

private:
    int StepCount() const;
    int FrameOfStep(std::uint64_t uStep) const;

    std::unique_ptr<ORXHgeImage> m_pImage;
    gui::Widget* m_pOwner = nullptr;
    int m_nFrames = 1;
    int m_nColumns = 1;
    int m_nRows = 1;
    float m_fFps = 0.0f;
    int m_nMode = MODE_FORWARD;
    IAnimationSink* m_pSink = nullptr;
    bool m_bPlaying = false;
    std::uint64_t m_uStart = 0;
    std::uint64_t m_uStep = 0;  // steps shown since Play
    bool m_bReported = false;   // an event was sent since Play
    int m_nFrame = 0;
    unsigned m_uPlayCount = 0;  // tells a restart from a sink apart
};
