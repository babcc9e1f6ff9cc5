#pragma once
// The engine's software frame: one buffer of 32-bit ARGB pixels (alpha in the
// top byte, then red, green, blue) that every drawing call targets. Drawing
// blends source over destination by the source alpha and is cut to the clip
// rectangle. The engine presents the frame in its window, or keeps it
// offscreen when no window is open (tests, headless runs).
//
// Positions are frame pixels, x to the right and y downwards. Float
// positions are rounded down to whole pixels; scaling picks the nearest
// source pixel.
//
// A clear is kept pending until something reads or draws: an image that
// then covers the whole frame is blended onto the clear colour directly,
// so the frame is written once instead of twice.
#include <cstdint>
#include <string>
#include <vector>

class hgeFrame {
public:
    // A rectangle in frame pixels; w or h <= 0 is empty.
    struct Rect {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    hgeFrame(int width, int height);

    // Reallocates the frame (cleared to 0) and resets the clip rectangle.
    void resize(int width, int height);
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    // Row i starts at pixels() + i * width().
    const std::uint32_t* pixels() const;
    std::uint32_t* pixels();

    // Drawing is limited to this rectangle, cut to the frame. A rectangle
    // with w or h of 0 means the whole frame.
    void setClip(int x, int y, int w, int h);
    void resetClip();
    Rect clip() const { return mClip; }

    // Sets every pixel of the frame to the colour, without blending and
    // regardless of the clip rectangle.
    void clear(std::uint32_t argb);

    // The pixel at (x, y), or 0 outside the frame.
    std::uint32_t getPixel(int x, int y) const;
    // Blends one pixel (clipped).
    void blendPixel(int x, int y, std::uint32_t argb);

    void fillRect(int x, int y, int w, int h, std::uint32_t argb);
    // A one-pixel outline just inside the rectangle.
    void drawRect(int x, int y, int w, int h, std::uint32_t argb);
    // Both end points included.
    void drawLine(int x1, int y1, int x2, int y2, std::uint32_t argb);

    // Blends the region (sx, sy, sw, sh) of a source image whose rows are
    // `pitch` pixels long, with its top-left at (x, y), scaled by scaleX and
    // scaleY (a scale <= 0 draws nothing). Each source pixel is multiplied
    // channel by channel with `modulate` (0xFFFFFFFF leaves it as it is).
    // The region is cut to 0..srcWidth x 0..srcHeight.
    void blendImage(const std::uint32_t* src, int srcWidth, int srcHeight, int pitch, int sx,
                    int sy, int sw, int sh, float x, float y, float scaleX = 1.0f,
                    float scaleY = 1.0f, std::uint32_t modulate = 0xFFFFFFFF);
    // Blends a whole ARGB buffer (for example text rendered by SDL2_ttf) at
    // (x, y); pitch in pixels, 0 for w.
    void blendBuffer(const std::uint32_t* src, int w, int h, int pitch, int x, int y);

    // Writes the frame as a PNG; false (and one line on stderr) on failure.
    bool savePNG(const std::string& path) const;

    // Source-over blend of two ARGB pixels.
    static std::uint32_t blend(std::uint32_t dst, std::uint32_t src);
    // Channel-wise product of two ARGB pixels.
    static std::uint32_t modulate(std::uint32_t a, std::uint32_t b);

private:
    // Carries out a pending clear.
    void settle() const;

    int mWidth = 0;
    int mHeight = 0;
    mutable std::vector<std::uint32_t> mPixels;
    Rect mClip;
    mutable bool mClearPending = false;
    std::uint32_t mClearColour = 0;
    // Source pixels of one destination row of a scaled or tinted draw.
    std::vector<std::uint32_t> mRow;
};
