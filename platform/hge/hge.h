#pragma once
// The 2D engine: one engine object shared by reference count, with textures,
// a software frame, input polls, sound effects and streams, and resource
// packs.
//
//   HGE* hge = hgeCreate(HGE_VERSION);   // takes a reference
//   ...
//   hge->Release();                      // gives it back
//
// The object lives while references are held; the last Release shuts the
// engine down and frees everything it still holds. The count saturates
// instead of overflowing, so code that takes a reference every frame and
// never gives it back is safe.
//
// Failures: a load that cannot find or decode its file returns 0 and writes
// one line with the path to standard error. Freeing a handle of 0 (or one
// already freed) does nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/hge/hgeframe.h"
#include "platform/hge/hgeinputstate.h"

constexpr int HGE_VERSION = 0x180;

struct SDL_Window;
union SDL_Event;

// Handles; 0 is no object.
using HTEXTURE = std::uint32_t;
using HEFFECT = std::uint32_t;
using HSTREAM = std::uint32_t;
using HCHANNEL = std::uint32_t;

enum hgeBoolState {
    HGE_WINDOWED = 1,  // window rather than full screen (default true)
    HGE_HIDEMOUSE,     // hide the system cursor over the window (default false)
    HGE_USESOUND,      // open the audio device on first use (default true)
};

enum hgeIntState {
    HGE_SCREENWIDTH = 20,  // frame and window size (default 800 x 600)
    HGE_SCREENHEIGHT,
};

enum hgeHwndState {
    HGE_HWND = 26,  // the window, null while none is open
};

enum hgeStringState {
    HGE_TITLE = 40,  // window title, UTF-8 (default "HGE")
    HGE_ICON,        // image file of the window icon (packs first), empty for none
};

// Key codes: the Windows virtual-key numbering.
enum {
    HGEK_LBUTTON = 0x01,
    HGEK_RBUTTON = 0x02,
    HGEK_MBUTTON = 0x04,
    HGEK_BACKSPACE = 0x08,
    HGEK_TAB = 0x09,
    HGEK_ENTER = 0x0D,
    HGEK_SHIFT = 0x10,
    HGEK_CTRL = 0x11,
    HGEK_ALT = 0x12,
    HGEK_ESCAPE = 0x1B,
    HGEK_SPACE = 0x20,
    HGEK_LEFT = 0x25,
    HGEK_UP = 0x26,
    HGEK_RIGHT = 0x27,
    HGEK_DOWN = 0x28,
    HGEK_DELETE = 0x2E,
    HGEK_0 = 0x30,  // '0'..'9' are 0x30..0x39
    HGEK_1 = 0x31,
    HGEK_2 = 0x32,
    HGEK_3 = 0x33,
    HGEK_4 = 0x34,
    HGEK_A = 0x41,        // 'A'..'Z' are 0x41..0x5A
    HGEK_NUMPAD0 = 0x60,  // pad digits are 0x60..0x69
    HGEK_NUMPAD1 = 0x61,
    HGEK_NUMPAD2 = 0x62,
    HGEK_NUMPAD3 = 0x63,
    HGEK_NUMPAD4 = 0x64,
    HGEK_F1 = 0x70,
};

class HGE {
public:
    HGE(const HGE&) = delete;
    HGE& operator=(const HGE&) = delete;

    // Gives back one reference; the last one shuts the engine down.
    void Release();

    // --- System ---
    // Opens the window (SDL2 video) at the screen size with the title. On
    // failure the engine keeps running offscreen and false is returned, with
    // one line on standard error. A video driver without a screen (SDL's
    // offscreen or dummy driver) counts as a failure, "no display found",
    // unless it was asked for through SDL_VIDEODRIVER. Without this call the
    // frame stays offscreen.
    bool System_Initiate();
    // Closes the window, the audio device and the packs; frees every texture,
    // effect and stream.
    void System_Shutdown();
    void System_SetState(hgeBoolState state, bool value);
    // A new screen size resizes the frame (and the window, if open).
    void System_SetState(hgeIntState state, int value);
    void System_SetState(hgeStringState state, const char* value);
    bool System_GetState(hgeBoolState state) const;
    int System_GetState(hgeIntState state) const;
    const char* System_GetState(hgeStringState state) const;
    SDL_Window* System_GetState(hgeHwndState state) const;
    // One step of a frame loop: starts a new input frame and feeds the
    // pending SDL events into it. False once the window was asked to close.
    bool System_ProcessEvents();
    // For a frame loop that polls SDL itself: an event of the window that
    // lost, uncovered or resized what it shows makes the next Gfx_EndScene
    // show the whole frame. Other events are ignored. System_ProcessEvents
    // does this itself.
    void System_WindowEvent(const SDL_Event& event);
    // Saves the frame as a PNG; false on failure.
    bool System_Snapshot(const char* filename);
    // References now held (for diagnostics and tests).
    std::uint64_t System_GetRefCount() const;
    // Effects and streams now loaded (for diagnostics and tests).
    std::size_t System_GetEffectCount() const;
    std::size_t System_GetStreamCount() const;

    // --- Resources ---
    // The whole file, from the first attached pack holding it, else from the
    // file system; null on failure. The size goes to *size if given. Free the
    // block with Resource_Free.
    void* Resource_Load(const char* filename, std::uint32_t* size = nullptr);
    void Resource_Free(void* data);
    // Attaches a ZIP pack; the password (null for none) opens encrypted
    // entries. False if the pack cannot be opened.
    bool Resource_AttachPack(const char* filename, const char* password = nullptr);
    void Resource_RemovePack(const char* filename);
    void Resource_RemoveAllPacks();

    // --- Sound (SDL2_mixer) ---
    // With size 0 the file is read by name (packs first); with a size,
    // `filename` points to the file's bytes in memory. Without an audio
    // device loads still work and playing is silent (channel 0).
    HEFFECT Effect_Load(const char* filename, std::uint32_t size = 0);
    void Effect_Free(HEFFECT eff);
    HCHANNEL Effect_Play(HEFFECT eff);
    // volume 0..100; pan and pitch are accepted and not applied.
    HCHANNEL Effect_PlayEx(HEFFECT eff, int volume = 100, int pan = 0, float pitch = 1.0f,
                           bool loop = false);
    HSTREAM Stream_Load(const char* filename, std::uint32_t size = 0);
    void Stream_Free(HSTREAM stream);
    // One stream plays at a time; a new one replaces the one playing.
    HCHANNEL Stream_Play(HSTREAM stream, bool loop, int volume = 100);
    void Channel_Stop(HCHANNEL chn);
    void Channel_StopAll();
    bool Channel_IsPlaying(HCHANNEL chn);
    // True when sound reaches a real output (not the silent fallback).
    bool Sound_IsAudible();

    // --- Input (fed through Input_GetState) ---
    void Input_GetMousePos(float* x, float* y);
    void Input_SetMousePos(float x, float y);
    bool Input_IsMouseOver();
    // The key pressed in this frame (virtual-key code), 0 for none.
    int Input_GetKey();
    bool Input_GetKeyState(int key);  // held now
    bool Input_KeyDown(int key);      // went down in this frame
    bool Input_KeyUp(int key);        // went up in this frame
    int Input_GetMouseWheel();
    // The state the polls read; the frame loop feeds it.
    hgeInputState& Input_GetState();

    // --- Graphics (the software frame) ---
    // Starts a scene; the frame keeps its pixels until cleared.
    bool Gfx_BeginScene();
    // Ends the scene and shows the frame in the window, if one is open: only
    // the rows that differ from what the window shows (in the colour bytes it
    // keeps), nothing when none does, the whole frame once the window was
    // mapped, exposed, restored or resized.
    void Gfx_EndScene();
    // The rectangles the last Gfx_EndScene sent to the window (for
    // diagnostics and tests).
    const std::vector<hgeFrame::Rect>& Gfx_GetShownRects() const;
    void Gfx_Clear(std::uint32_t color);
    void Gfx_RenderLine(float x1, float y1, float x2, float y2, std::uint32_t color = 0xFFFFFFFF);
    // Clip rectangle; all zero for the whole frame.
    void Gfx_SetClipping(int x = 0, int y = 0, int w = 0, int h = 0);
    // Blends the region (sx, sy, sw, sh) of a texture at (x, y), scaled, each
    // pixel multiplied with `color`. Texture 0 fills the rectangle with the
    // colour instead.
    void Gfx_RenderTexture(HTEXTURE tex, float sx, float sy, float sw, float sh, float x, float y,
                           float scaleX = 1.0f, float scaleY = 1.0f,
                           std::uint32_t color = 0xFFFFFFFF);
    hgeFrame& Gfx_GetFrame();

    // --- Textures (32-bit ARGB) ---
    // Sizes are padded to powers of two; the original size is kept apart.
    HTEXTURE Texture_Create(int width, int height);
    // PNG (or any format SDL2_image reads). With size 0 the file is read by
    // name (packs first); with a size, `filename` points to the bytes. A PNG
    // is decoded when the texture is first drawn or locked, or at the end of
    // a scene like the one before (time to spare); its size comes from its
    // header. One whose image data then fails stays clear, with one line.
    HTEXTURE Texture_Load(const char* filename, std::uint32_t size = 0, bool bMipmap = false);
    void Texture_Free(HTEXTURE tex);
    // bOriginal true: the size of the image as loaded or created; false: the
    // padded size of the texture, which is also the length of its rows.
    int Texture_GetWidth(HTEXTURE tex, bool bOriginal = false);
    int Texture_GetHeight(HTEXTURE tex, bool bOriginal = false);
    // Locks a region (width or height 0: to the texture's edge) and returns
    // its first pixel; rows are Texture_GetWidth(tex) pixels apart. Null for
    // an unknown texture, a texture already locked or a region outside it.
    // bReadOnly promises not to write.
    std::uint32_t* Texture_Lock(HTEXTURE tex, bool bReadOnly = true, int left = 0, int top = 0,
                                int width = 0, int height = 0);
    void Texture_Unlock(HTEXTURE tex);

private:
    friend HGE* hgeCreate(int ver);
    HGE();
    ~HGE();

    struct Impl;
    std::unique_ptr<Impl> impl;
};

// Takes a reference to the engine; null if `ver` is not HGE_VERSION.
HGE* hgeCreate(int ver);
