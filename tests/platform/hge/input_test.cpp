/*
 * Tests how key, mouse and window events become the input state that a game polls. Events are fed
 * directly or as SDL events, and beginFrame separates what lasts one frame, such as the last key
 * and the presses, from what persists, such as held keys. The engine test feeds the same kind of
 * state through Input_GetState and reads it through the polling calls.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/hge/hge.h"
#include "platform/hge/hgeinputstate.h"
#include "tests/platform/hge/hgetestfiles.h"

namespace {

// Row digits map to 0x30 plus the digit, keypad digits to 0x60 plus the digit, and letters to
// their capital's code. The SDL value cannot be passed through: SDLK_a is 0x61, which here means
// keypad 1. Keys without a mapping give 0.
TEST(InputKeyTest, VirtualKeyNumbering) {
    struct Case {
        int sdl, vk;
    };
    const Case cases[] = {
        {SDLK_1, 0x31},      {SDLK_4, 0x34},      {SDLK_0, 0x30},      {SDLK_KP_1, 0x61},
        {SDLK_KP_4, 0x64},   {SDLK_KP_0, 0x60},   {SDLK_KP_9, 0x69},   {SDLK_a, 0x41},
        {SDLK_z, 0x5A},      {SDLK_ESCAPE, 0x1B}, {SDLK_RETURN, 0x0D}, {SDLK_SPACE, 0x20},
        {SDLK_LEFT, 0x25},   {SDLK_DOWN, 0x28},   {SDLK_F1, 0x70},     {SDLK_F12, 0x7B},
        {SDLK_LSHIFT, 0x10}, {SDLK_RCTRL, 0x11},  {SDLK_UNKNOWN, 0},   {SDLK_APPLICATION, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hgeInputState::virtualKeyFromSDL(c.sdl), c.vk) << c.sdl;
    }
}

TEST(InputStateTest, KeyOfTheFrameIsClearedWhenTheNextBegins) {
    hgeInputState in;
    EXPECT_EQ(in.key(), 0);
    in.beginFrame();
    in.feedKey(0x31, true);
    in.feedKey(0x61, true);
    EXPECT_EQ(in.key(), 0x61) << "the last press of the frame";
    EXPECT_TRUE(in.pressedThisFrame(0x31));
    in.feedKey(0x31, false);
    EXPECT_TRUE(in.releasedThisFrame(0x31));
    EXPECT_FALSE(in.keyHeld(0x31));
    EXPECT_TRUE(in.keyHeld(0x61));

    // Forgets the last key and the press marks but not the held state, which ends only with a
    // release.
    in.beginFrame();
    EXPECT_EQ(in.key(), 0);
    EXPECT_FALSE(in.pressedThisFrame(0x61));
    EXPECT_TRUE(in.keyHeld(0x61)) << "still held";

    in.feedKey(0, true);  // no code: ignored
    // Codes outside the key table are dropped on feeding and read as not held, so callers need no
    // range check.
    in.feedKey(300, true);
    EXPECT_EQ(in.key(), 0);
    EXPECT_FALSE(in.keyHeld(-1));
}

TEST(InputStateTest, SdlEventsFeedMouseKeysAndWindowFocus) {
    hgeInputState in;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_ENTER;
    EXPECT_TRUE(in.feedEvent(e));
    EXPECT_TRUE(in.mouseOver());

    // The event is a union, so it is zeroed before each new type; otherwise bytes of the previous
    // event would be read as fields of this one.
    e = SDL_Event{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 123;
    e.motion.y = 45;
    EXPECT_TRUE(in.feedEvent(e));
    EXPECT_FLOAT_EQ(in.mouseX(), 123.0f);
    EXPECT_FLOAT_EQ(in.mouseY(), 45.0f);

    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_KP_2;
    EXPECT_TRUE(in.feedEvent(e));
    EXPECT_EQ(in.key(), 0x62);

    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 7;
    e.button.y = 8;
    EXPECT_TRUE(in.feedEvent(e));
    // No new frame has begun since the keypad press, so the button replaces 0x62 as the last key.
    // The click also moves the mouse to its own position.
    EXPECT_EQ(in.key(), HGEK_LBUTTON) << "below 32, which the game skips";
    EXPECT_FLOAT_EQ(in.mouseX(), 7.0f);

    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_LEAVE;
    EXPECT_TRUE(in.feedEvent(e));
    EXPECT_FALSE(in.mouseOver());

    e = SDL_Event{};
    e.type = SDL_USEREVENT;
    // False tells the caller that the event was not input and is still unhandled.
    EXPECT_FALSE(in.feedEvent(e));
}

using EngineInputTest = hgetest::EngineTest;

TEST_F(EngineInputTest, PollsReadTheFedState) {
    hgeInputState& in = hge->Input_GetState();
    EXPECT_FALSE(hge->Input_IsMouseOver());
    EXPECT_EQ(hge->Input_GetKey(), 0);
    in.feedMouseOver(true);
    in.feedMouseMove(600.0f, 630.0f);
    in.feedKey(HGEK_3, true);
    in.feedWheel(-1);
    float x = 0, y = 0;
    hge->Input_GetMousePos(&x, &y);
    EXPECT_FLOAT_EQ(x, 600.0f);
    EXPECT_FLOAT_EQ(y, 630.0f);
    EXPECT_TRUE(hge->Input_IsMouseOver());
    EXPECT_EQ(hge->Input_GetKey(), 0x33);
    EXPECT_TRUE(hge->Input_KeyDown(HGEK_3));
    EXPECT_TRUE(hge->Input_GetKeyState(HGEK_3));
    EXPECT_EQ(hge->Input_GetMouseWheel(), -1);

    // A new frame without a window: no events, the key is gone.
    EXPECT_TRUE(hge->System_ProcessEvents());
    EXPECT_EQ(hge->Input_GetKey(), 0);
    EXPECT_EQ(hge->Input_GetMouseWheel(), 0);
    EXPECT_TRUE(hge->Input_GetKeyState(HGEK_3));
    hge->Input_SetMousePos(1.0f, 2.0f);
    // Either coordinate may be left out by passing null.
    hge->Input_GetMousePos(&x, nullptr);
    EXPECT_FLOAT_EQ(x, 1.0f);
}

}  // namespace
