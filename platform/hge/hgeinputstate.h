#pragma once
// Input as the engine's polls see it: mouse position, whether the mouse is
// over the window, the keys held and the key pressed in the current frame.
//
// Whoever runs the frame loop feeds it: beginFrame() when a frame begins
// (it forgets the previous frame's key), then the frame's events, either
// through feedEvent(SDL_Event) or the feed* calls, then the game's logic
// polls. Keys use the Windows virtual-key numbering (HGEK_* in hge.h):
// '1' is 0x31, the numeric pad's 1 is 0x61, mouse buttons 0x01, 0x02, 0x04.
#include <array>

union SDL_Event;

class hgeInputState {
public:
    // Starts a new frame: no key pressed yet, no wheel movement.
    void beginFrame();

    void feedMouseMove(float x, float y);
    void feedMouseOver(bool over);
    // A key (or mouse button) went down or up. A press becomes the frame's key.
    void feedKey(int vkey, bool down);
    void feedWheel(int notches);
    // Maps an SDL mouse, key or window event onto the feed calls; false if
    // the event is not an input event.
    bool feedEvent(const SDL_Event& event);

    float mouseX() const { return mMouseX; }
    float mouseY() const { return mMouseY; }
    bool mouseOver() const { return mMouseOver; }
    // The last key pressed in this frame, 0 for none.
    int key() const { return mKey; }
    bool keyHeld(int vkey) const;
    bool pressedThisFrame(int vkey) const;
    bool releasedThisFrame(int vkey) const;
    int wheel() const { return mWheel; }

    // The virtual-key code of an SDL key code, 0 for keys without one.
    static int virtualKeyFromSDL(int sdlKey);

private:
    static bool valid(int vkey) { return vkey > 0 && vkey < 256; }

    float mMouseX = 0.0f;
    float mMouseY = 0.0f;
    bool mMouseOver = false;
    int mKey = 0;
    int mWheel = 0;
    std::array<bool, 256> mHeld{};
    std::array<bool, 256> mPressed{};
    std::array<bool, 256> mReleased{};
};
