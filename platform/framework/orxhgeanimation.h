#pragma once

// A frame animation of the room framework. This is its play state only; the
// images, frames and drawing come with the framework's widget layer.
class ORXHgeAnimation {
public:
    ORXHgeAnimation() = default;
    virtual ~ORXHgeAnimation() = default;

    virtual void Play() { m_bPlaying = true; }
    virtual void Stop() { m_bPlaying = false; }
    bool IsPlaying() const { return m_bPlaying; }

private:
    bool m_bPlaying = false;
};
