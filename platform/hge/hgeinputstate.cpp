/*
 * Collects mouse and keyboard events into a per-frame record that the game's logic polls. SDL
 * events enter through feedEvent, which translates them to virtual-key codes and hands them to the
 * feed calls; those write the state that the query methods read. Held keys, mouse position and the
 * over-window flag last across frames, while the frame's key, wheel sum and press and release
 * marks are wiped by beginFrame. It therefore has to run before the frame's events are fed, or
 * their presses are lost.
 */
#include "platform/hge/hgeinputstate.h"

#include <SDL.h>

// mHeld is not cleared: a key that stays down has sent no release yet, and its hold ends in
// feedKey.
void hgeInputState::beginFrame() {
    mKey = 0;
    mWheel = 0;
    mPressed.fill(false);
    mReleased.fill(false);
}

void hgeInputState::feedMouseMove(float x, float y) {
    mMouseX = x;
    mMouseY = y;
}

void hgeInputState::feedMouseOver(bool over) {
    mMouseOver = over;
}

// Code 0, which both translators return for an unknown key, fails valid() and is dropped here, so
// it never indexes the arrays. A press and release within one frame leave both marks set, mHeld
// false and mKey still naming the key, so a quick tap is not missed.
void hgeInputState::feedKey(int vkey, bool down) {
    if (!valid(vkey)) {
        return;
    }
    if (down) {
        mKey = vkey;
        mPressed[vkey] = true;
        mHeld[vkey] = true;
    } else {
        mReleased[vkey] = true;
        mHeld[vkey] = false;
    }
}

void hgeInputState::feedWheel(int notches) {
    mWheel += notches;
}

bool hgeInputState::keyHeld(int vkey) const {
    return valid(vkey) && mHeld[vkey];
}

bool hgeInputState::pressedThisFrame(int vkey) const {
    return valid(vkey) && mPressed[vkey];
}

bool hgeInputState::releasedThisFrame(int vkey) const {
    return valid(vkey) && mReleased[vkey];
}

namespace {

int MouseButtonKey(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0x01;
        case SDL_BUTTON_RIGHT:
            return 0x02;
        case SDL_BUTTON_MIDDLE:
            return 0x04;
        default:
            return 0;
    }
}

}  // namespace

bool hgeInputState::feedEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            feedMouseMove(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            feedMouseOver(true);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The click carries its own position, so polls see where the button changed even if no
            // motion event came before it.
            feedMouseMove(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            feedKey(MouseButtonKey(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            return true;
        case SDL_MOUSEWHEEL:
            feedWheel(event.wheel.y);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The result is true even when the key has no code and feedKey dropped it. The event's
            // repeat flag is not looked at, so a repeated key-down marks the key as pressed again
            // in the frame it arrives.
            feedKey(virtualKeyFromSDL(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_ENTER) {
                feedMouseOver(true);
                return true;
            }
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                feedMouseOver(false);
                return true;
            }
            return false;
        default:
            return false;
    }
}

// SDL numbers digits, letters and F1 to F12 in unbroken runs, as the virtual-key codes do, so an
// offset is enough: SDLK_c is SDLK_a + 2 and gives 0x41 + 2 = 0x43.
int hgeInputState::virtualKeyFromSDL(int sdlKey) {
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
        return 0x30 + (sdlKey - SDLK_0);
    }
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
        return 0x41 + (sdlKey - SDLK_a);
    }
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) {
        return 0x70 + (sdlKey - SDLK_F1);
    }
    // The pad's digits are not contiguous in SDL.
    switch (sdlKey) {
        case SDLK_KP_0:
            return 0x60;
        case SDLK_KP_1:
            return 0x61;
        case SDLK_KP_2:
            return 0x62;
        case SDLK_KP_3:
            return 0x63;
        case SDLK_KP_4:
            return 0x64;
        case SDLK_KP_5:
            return 0x65;
        case SDLK_KP_6:
            return 0x66;
        case SDLK_KP_7:
            return 0x67;
        case SDLK_KP_8:
            return 0x68;
        case SDLK_KP_9:
            return 0x69;
        case SDLK_KP_MULTIPLY:
            return 0x6A;
        case SDLK_KP_PLUS:
            return 0x6B;
        case SDLK_KP_MINUS:
            return 0x6D;
        case SDLK_KP_PERIOD:
            return 0x6E;
        case SDLK_KP_DIVIDE:
            return 0x6F;
        // Both Enter keys share one code, so polls cannot tell them apart; Shift, Ctrl and Alt
        // below merge left and right likewise.
        case SDLK_KP_ENTER:
        case SDLK_RETURN:
            return 0x0D;
        case SDLK_BACKSPACE:
            return 0x08;
        case SDLK_TAB:
            return 0x09;
        case SDLK_ESCAPE:
            return 0x1B;
        case SDLK_SPACE:
            return 0x20;
        case SDLK_PAGEUP:
            return 0x21;
        case SDLK_PAGEDOWN:
            return 0x22;
        case SDLK_END:
            return 0x23;
        case SDLK_HOME:
            return 0x24;
        case SDLK_LEFT:
            return 0x25;
        case SDLK_UP:
            return 0x26;
        case SDLK_RIGHT:
            return 0x27;
        case SDLK_DOWN:
            return 0x28;
        case SDLK_INSERT:
            return 0x2D;
        case SDLK_DELETE:
            return 0x2E;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 0x10;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 0x11;
        case SDLK_LALT:
        case SDLK_RALT:
            return 0x12;
        case SDLK_PAUSE:
            return 0x13;
        case SDLK_CAPSLOCK:
            return 0x14;
        case SDLK_NUMLOCKCLEAR:
            return 0x90;
        case SDLK_SCROLLLOCK:
            return 0x91;
        // SDL key codes follow the keyboard layout, so punctuation is matched by the key's
        // character, not by its place.
        case SDLK_SEMICOLON:
            return 0xBA;
        case SDLK_EQUALS:
            return 0xBB;
        case SDLK_COMMA:
            return 0xBC;
        case SDLK_MINUS:
            return 0xBD;
        case SDLK_PERIOD:
            return 0xBE;
        case SDLK_SLASH:
            return 0xBF;
        case SDLK_BACKQUOTE:
            return 0xC0;
        case SDLK_LEFTBRACKET:
            return 0xDB;
        case SDLK_BACKSLASH:
            return 0xDC;
        case SDLK_RIGHTBRACKET:
            return 0xDD;
        case SDLK_QUOTE:
            return 0xDE;
        default:
            return 0;
    }
}
