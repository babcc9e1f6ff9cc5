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
// A clear starts a new picture. The clear and the drawing after it are kept
// as a journal until something reads the frame (or flush()): when the
// journal repeats the one whose picture the frame holds, the frame is left
// as it is, else it is carried out. Carried out, an image that covers the
// whole frame first is blended onto the clear colour directly, so the frame
// is written once instead of twice. Drawing from a source whose pixels can
// change unseen (an image without a version, see blendImage) is carried out
// at once, and so is all drawing that no clear came before.
#include <cstdint>
#include <memory>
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
        bool operator==(const Rect&) const = default;
    };

    hgeFrame(int width, int height);

    // Reallocates the frame (cleared to 0) and resets the clip rectangle.
    void resize(int width, int height);
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    // Row i starts at pixels() + i * width(). Taking the writable pixels
    // counts as a change of the frame: write them before the next version().
    const std::uint32_t* pixels() const;
    std::uint32_t* pixels();
    // Carries out what is kept.
    void flush() const;
    // A number that moves on whenever the pixels may have changed.
    std::uint64_t version() const;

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
    // The region is cut to 0..srcWidth x 0..srcHeight. A non-zero
    // srcVersion promises that the source's pixels stay as they are, where
    // they are, while that number names them (the engine numbers its
    // textures so): the draw can then be kept with the journal.
    void blendImage(const std::uint32_t* src, int srcWidth, int srcHeight, int pitch, int sx,
                    int sy, int sw, int sh, float x, float y, float scaleX = 1.0f,
                    float scaleY = 1.0f, std::uint32_t modulate = 0xFFFFFFFF,
                    std::uint64_t srcVersion = 0);
    // Blends a whole ARGB buffer (for example text rendered by SDL2_ttf) at
    // (x, y); pitch in pixels, 0 for w. The journal keeps a copy.
    void blendBuffer(const std::uint32_t* src, int w, int h, int pitch, int x, int y);

    // Writes the frame as a PNG; false (and one line on stderr) on failure.
    bool savePNG(const std::string& path) const;

    // Source-over blend of two ARGB pixels.
    static std::uint32_t blend(std::uint32_t dst, std::uint32_t src);
    // Channel-wise product of two ARGB pixels.
    static std::uint32_t modulate(std::uint32_t a, std::uint32_t b);

private:
    // One drawing call of the journal, with the clip it was made under.
    struct Op {
        enum class Kind : std::uint8_t { Fill, Outline, Line, Pixel, Image, Buffer };
        Kind kind = Kind::Fill;
        Rect clip;
        int x = 0, y = 0, w = 0, h = 0;  // a rectangle, a line's ends, a pixel
        int sx = 0, sy = 0, sw = 0, sh = 0, srcWidth = 0, srcHeight = 0, pitch = 0;
        float fx = 0.0f, fy = 0.0f, scaleX = 0.0f, scaleY = 0.0f;
        std::uint32_t argb = 0;     // the colour, or an image's modulation
        std::uint64_t version = 0;  // an image's source; a buffer's first pixel in the copies
        const std::uint32_t* src = nullptr;
        bool operator==(const Op&) const = default;
    };
    struct Journal {
        std::uint32_t clear = 0;
        std::vector<Op> ops;
        std::vector<std::uint32_t> copies;  // the buffers' pixels
        bool operator==(const Journal&) const = default;
    };

    // Keeps the call in the journal, if one is open; else the frame changes.
    bool keep(Op op);
    bool keepShape(Op::Kind kind, int x, int y, int w, int h, std::uint32_t argb);
    // The drawing itself.
    void blendPixelNow(int x, int y, std::uint32_t argb);
    void fillRectNow(int x, int y, int w, int h, std::uint32_t argb);
    void drawRectNow(int x, int y, int w, int h, std::uint32_t argb);
    void drawLineNow(int x1, int y1, int x2, int y2, std::uint32_t argb);
    void blendImageNow(const std::uint32_t* src, int srcWidth, int srcHeight, int pitch, int sx,
                       int sy, int sw, int sh, float x, float y, float scaleX, float scaleY,
                       std::uint32_t modulate);
    // Carries out the journal, a pending clear, or nothing.
    void settle() const;
    void replay();
    void fillPendingClear() const;
    void changed() const;

    int mWidth = 0;
    int mHeight = 0;
    struct Free {
        void operator()(std::uint32_t* p) const;
    };
    // From calloc: the system's pages come zeroed, so a frame resized again
    // before it was drawn costs nothing.
    std::unique_ptr<std::uint32_t[], Free> mPixels;
    Rect mClip;
    mutable bool mClearPending = false;
    mutable std::uint32_t mClearColour = 0;
    mutable bool mKeeping = false;  // a journal is open
    mutable bool mHolding = false;  // the pixels are the picture of mHeld
    mutable Journal mJournal;
    mutable Journal mHeld;
    mutable std::uint64_t mVersion = 0;
    // Source pixels of one destination row of a scaled or tinted draw.
    std::vector<std::uint32_t> mRow;
};
