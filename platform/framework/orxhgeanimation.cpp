#include "platform/framework/orxhgeanimation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gui/src/graphics.h"
#include "platform/framework/ianimationsink.h"
#include "platform/framework/orxhgeimage.h"
#include "platform/win/programclock.h"

namespace {

std::vector<ORXHgeAnimation*>& Animations() {
    static std::vector<ORXHgeAnimation*> animations;
    return animations;
}

}  // namespace

ORXHgeAnimation::ORXHgeAnimation() {
    setHitTestable(false);
    setFocusable(false);
    Animations().push_back(this);
}

ORXHgeAnimation::ORXHgeAnimation(gui::Widget* pOwner, const char* pszImage, int nFrames,
                                 int nColumns, int nRows, int nX, int nY, float fFps, bool bFlag)
    : m_pImage(std::make_unique<ORXHgeImage>(pszImage, bFlag)),
      m_pOwner(pOwner),
      m_nFrames(std::max(nFrames, 1)),
      m_nColumns(std::max(nColumns, 1)),
      m_nRows(std::max(nRows, 1)),
      m_fFps(std::isfinite(fFps) ? fFps : 0.0f) {
    ORXResource::Adopt(m_pImage.get());
    setHitTestable(false);
    setFocusable(false);
    setSize(m_pImage->getWidth() / m_nColumns, m_pImage->getHeight() / m_nRows);
    setPosition(nX, nY);
    Animations().push_back(this);
}

ORXHgeAnimation::~ORXHgeAnimation() {
    auto& all = Animations();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

int ORXHgeAnimation::GetCell(int nFrame) const {
    return nFrame % (m_nColumns * m_nRows);
}

void ORXHgeAnimation::draw(gui::Graphics* pGraphics) {
    Render(pGraphics, getX(), getY());
}

void ORXHgeAnimation::Render(gui::Graphics* pGraphics, int x, int y) {
    if (!m_bPlaying || !isVisible() || !m_pImage || getWidth() <= 0 || getHeight() <= 0)
        return;
    const int nCell = GetCell(m_nFrame);
    // With 8 columns, cell 13 is column 5 of row 1, both counted from 0.
    pGraphics->drawImagePart(m_pImage.get(), static_cast<float>(x), static_cast<float>(y),
                             getWidth(), getHeight(), (nCell % m_nColumns) * getWidth(),
                             (nCell / m_nColumns) * getHeight(), true);
}

int ORXHgeAnimation::StepCount() const {
    // Four frames give 6 steps, 0 1 2 3 2 1. One frame would give 0 steps and a division by zero
    // in FrameOfStep, so it counts as plain.
    if ((m_nMode & MODE_PINGPONG) != 0 && m_nFrames > 1)
        return 2 * m_nFrames - 2;
    return m_nFrames;
}

int ORXHgeAnimation::FrameOfStep(std::uint64_t uStep) const {
    const int nCount = StepCount();
    int n = static_cast<int>(uStep % static_cast<std::uint64_t>(nCount));
    // Of 4 frames, step 4 becomes 6 - 4 = 2, which MODE_REVERSE then mirrors to 1. A once-played
    // forward ping-pong ends on step 5, so on frame 1 and not back on 0.
    if ((m_nMode & MODE_PINGPONG) != 0 && n >= m_nFrames)
        n = nCount - n;  // on the way back
    return (m_nMode & MODE_REVERSE) != 0 ? m_nFrames - 1 - n : n;
}

void ORXHgeAnimation::Play() {
    ++m_uPlayCount;
    m_bPlaying = true;
    m_bReported = false;
    m_uStart = win::ProgramClock::Now();
    m_uStep = 0;
    m_nFrame = FrameOfStep(0);
}

void ORXHgeAnimation::Stop() {
    ++m_uPlayCount;
    m_bPlaying = false;
}

void ORXHgeAnimation::Update() {
    if (!m_bPlaying || !(m_fFps > 0.0f))
        return;
    const std::uint64_t uNow = win::ProgramClock::Now();
    // Without this the unsigned subtraction below would wrap to a huge time.
    if (uNow < m_uStart) {
        m_uStart = uNow;  // the clock was reset under us
        return;
    }
    const double dSteps = std::floor(static_cast<double>(uNow - m_uStart) * m_fFps / 1000.0);
    // Capped because converting a double beyond the integer's range is undefined.
    const std::uint64_t uStep =
        dSteps >= 1e18 ? static_cast<std::uint64_t>(1e18) : static_cast<std::uint64_t>(dSteps);
    if (uStep <= m_uStep)
        return;
    const unsigned uPlay = m_uPlayCount;
    const bool bLoop = (m_nMode & MODE_LOOP) != 0;
    const std::uint64_t uCount = static_cast<std::uint64_t>(StepCount());
    // Ending at the count, not at the last step, gives the last frame its full time: 4 frames at
    // 10 a second end at 400 ms.
    if (!bLoop && uStep >= uCount) {
        const int nLast = FrameOfStep(uCount - 1);
        m_uStep = uCount - 1;
        // m_bReported matters for a single frame, which equals nLast from the start though no
        // event was sent.
        if (!m_bReported || m_nFrame != nLast) {
            m_nFrame = nLast;
            m_bReported = true;
            if (m_pSink != nullptr)
                m_pSink->OnAnimationEvent(this, nLast);
            if (uPlay != m_uPlayCount)
                return;  // the sink restarted or stopped it
        }
        // Cleared before the sink is told, so a Play from OnAnimationEnd stays in force.
        m_bPlaying = false;
        if (m_pSink != nullptr)
            m_pSink->OnAnimationEnd(this);
        return;
    }
    m_uStep = uStep;
    m_nFrame = FrameOfStep(uStep);
    m_bReported = true;
    if (m_pSink != nullptr)
        m_pSink->OnAnimationEvent(this, m_nFrame);
}

void ORXHgeAnimation::UpdateAll() {
    // A sink may create or destroy animations: walk a copy, checking each.
    const std::vector<ORXHgeAnimation*> all = Animations();
    for (ORXHgeAnimation* pAnimation : all) {
        const auto& live = Animations();
        if (std::find(live.begin(), live.end(), pAnimation) != live.end())
            pAnimation->Update();
    }
}
