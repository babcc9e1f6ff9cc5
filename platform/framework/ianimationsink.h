#pragma once
// Told by an ORXHgeAnimation of its progress, from the frame loop's logic
// step (never from inside Play or Stop).
class ORXHgeAnimation;

class IAnimationSink {
public:
    virtual ~IAnimationSink() = default;
    // The animation has moved on to a new frame; nEvent is the frame's index.
    virtual void OnAnimationEvent(ORXHgeAnimation* pAnimation, int nEvent) = 0;
    // A once-played animation has passed its last frame (not sent for Stop).
    virtual void OnAnimationEnd(ORXHgeAnimation* pAnimation) = 0;
};
