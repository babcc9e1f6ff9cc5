#include "platform/hge/hgeframe.h"

#include "platform/hge/hgeblendrow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Multiplies two values of 0..255 as fractions of 255, rounding to nearest: 128 * 128 gives 64,
// and 255 leaves the other factor unchanged.
std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) {
    return (a * b + 127) / 255;
}

}  // namespace

void hgeFrame::Free::operator()(std::uint32_t* p) const {
    std::free(p);
}

hgeFrame::hgeFrame(int width, int height) {
    resize(width, height);
}

void hgeFrame::resize(int width, int height) {
    mWidth = std::max(0, width);
    mHeight = std::max(0, height);
    const std::size_t count = static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight);
    mPixels.reset(static_cast<std::uint32_t*>(std::calloc(std::max<std::size_t>(count, 1), 4)));
    if (mPixels == nullptr) {
        throw std::bad_alloc();
    }
    mClearPending = false;
    mKeeping = false;
    changed();
    resetClip();
}

const std::uint32_t* hgeFrame::pixels() const {
    settle();
    return mPixels.get();
}

std::uint32_t* hgeFrame::pixels() {
    settle();
    changed();
    return mPixels.get();
}

void hgeFrame::flush() const {
    settle();
}

std::uint64_t hgeFrame::version() const {
    settle();
    return mVersion;
}

void hgeFrame::changed() const {
    mHolding = false;
    ++mVersion;
}

bool hgeFrame::keep(Op op) {
    if (!mKeeping) {
        changed();
        return false;
    }
    op.clip = mClip;
    mJournal.ops.push_back(op);
    return true;
}

bool hgeFrame::keepShape(Op::Kind kind, int x, int y, int w, int h, std::uint32_t argb) {
    Op op;
    op.kind = kind;
    op.x = x;
    op.y = y;
    op.w = w;
    op.h = h;
    op.argb = argb;
    return keep(op);
}

void hgeFrame::settle() const {
    if (mKeeping) {
        mKeeping = false;
        if (mHolding && mJournal == mHeld) {
            return;  // the frame holds this picture already
        }
        const_cast<hgeFrame*>(this)->replay();
    }
    fillPendingClear();
}

void hgeFrame::replay() {
    const Rect clip = mClip;
    mClearPending = true;
    mClearColour = mJournal.clear;
    for (const Op& op : mJournal.ops) {
        mClip = op.clip;
        switch (op.kind) {
            case Op::Kind::Fill:
                fillRectNow(op.x, op.y, op.w, op.h, op.argb);
                break;
            case Op::Kind::Outline:
                drawRectNow(op.x, op.y, op.w, op.h, op.argb);
                break;
            case Op::Kind::Line:
                drawLineNow(op.x, op.y, op.w, op.h, op.argb);
                break;
            case Op::Kind::Pixel:
                blendPixelNow(op.x, op.y, op.argb);
                break;
            case Op::Kind::Image:
                blendImageNow(op.src, op.srcWidth, op.srcHeight, op.pitch, op.sx, op.sy, op.sw,
                              op.sh, op.fx, op.fy, op.scaleX, op.scaleY, op.argb);
                break;
            case Op::Kind::Buffer:
                blendImageNow(mJournal.copies.data() + op.version, op.w, op.h, op.w, 0, 0, op.w,
                              op.h, static_cast<float>(op.x), static_cast<float>(op.y), 1.0f, 1.0f,
                              0xFFFFFFFF);
                break;
        }
    }
    mClip = clip;
    fillPendingClear();
    changed();
    std::swap(mHeld, mJournal);
    mHolding = true;
}

void hgeFrame::fillPendingClear() const {
    if (mClearPending) {
        std::fill(mPixels.get(), mPixels.get() + static_cast<std::size_t>(mWidth) * mHeight,
                  mClearColour);
        mClearPending = false;
    }
}

void hgeFrame::setClip(int x, int y, int w, int h) {
    // Either size being zero selects the whole frame, while a negative size ends up as an empty
    // clip that blocks drawing.
    if (w == 0 || h == 0) {
        resetClip();
        return;
    }
    const int x1 = std::max(0, x);
    const int y1 = std::max(0, y);
    const int x2 = std::min(mWidth, x + std::max(0, w));
    const int y2 = std::min(mHeight, y + std::max(0, h));
    // An x of -10 with w 30 becomes x 0 with w 20.
    mClip = Rect{x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1)};
}

void hgeFrame::resetClip() {
    mClip = Rect{0, 0, mWidth, mHeight};
}

void hgeFrame::clear(std::uint32_t argb) {
    // What was kept before is painted over.
    mKeeping = true;
    mJournal.clear = argb;
    mJournal.ops.clear();
    mJournal.copies.clear();
}

std::uint32_t hgeFrame::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) {
        return 0;
    }
    settle();
    return mPixels[static_cast<std::size_t>(y) * mWidth + x];
}

// Source-over with colours not premultiplied; the colour mix ignores the destination's alpha.
// 0x80FF0000 over 0xFF000000 gives 0xFF800000.
std::uint32_t hgeFrame::blend(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t sa = src >> 24;
    if (sa == 255) {
        return src;
    }
    if (sa == 0) {
        return dst;
    }
    const std::uint32_t inv = 255 - sa;
    const std::uint32_t da = dst >> 24;
    const std::uint32_t outA = sa + Mul255(da, inv);
    std::uint32_t out = outA << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t s = (src >> shift) & 0xFF;
        const std::uint32_t d = (dst >> shift) & 0xFF;
        out |= ((s * sa + d * inv + 127) / 255) << shift;
    }
    return out;
}

// Scales all four channels, alpha included, so a `b` of 0x80FFFFFF makes an opaque pixel half
// transparent.
std::uint32_t hgeFrame::modulate(std::uint32_t a, std::uint32_t b) {
    if (b == 0xFFFFFFFF) {
        return a;
    }
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
        out |= Mul255((a >> shift) & 0xFF, (b >> shift) & 0xFF) << shift;
    }
    return out;
}

void hgeFrame::blendPixel(int x, int y, std::uint32_t argb) {
    if (!keepShape(Op::Kind::Pixel, x, y, 0, 0, argb)) {
        blendPixelNow(x, y, argb);
    }
}

void hgeFrame::blendPixelNow(int x, int y, std::uint32_t argb) {
    if (x < mClip.x || y < mClip.y || x >= mClip.x + mClip.w || y >= mClip.y + mClip.h) {
        return;
    }
    fillPendingClear();
    std::uint32_t& d = mPixels[static_cast<std::size_t>(y) * mWidth + x];
    d = blend(d, argb);
}

void hgeFrame::fillRect(int x, int y, int w, int h, std::uint32_t argb) {
    if (!keepShape(Op::Kind::Fill, x, y, w, h, argb)) {
        fillRectNow(x, y, w, h, argb);
    }
}

void hgeFrame::fillRectNow(int x, int y, int w, int h, std::uint32_t argb) {
    const int x1 = std::max(x, mClip.x);
    const int y1 = std::max(y, mClip.y);
    const int x2 = std::min(x + w, mClip.x + mClip.w);
    const int y2 = std::min(y + h, mClip.y + mClip.h);
    if (x1 < x2 && y1 < y2) {
        fillPendingClear();
    }
    for (int py = y1; py < y2; ++py) {
        std::uint32_t* row = &mPixels[static_cast<std::size_t>(py) * mWidth];
        for (int px = x1; px < x2; ++px) {
            row[px] = blend(row[px], argb);
        }
    }
}

void hgeFrame::drawRect(int x, int y, int w, int h, std::uint32_t argb) {
    if (!keepShape(Op::Kind::Outline, x, y, w, h, argb)) {
        drawRectNow(x, y, w, h, argb);
    }
}

void hgeFrame::drawRectNow(int x, int y, int w, int h, std::uint32_t argb) {
    if (w <= 0 || h <= 0) {
        return;
    }
    fillRectNow(x, y, w, 1, argb);
    if (h > 1) {
        fillRectNow(x, y + h - 1, w, 1, argb);
    }
    if (h > 2) {
        fillRectNow(x, y + 1, 1, h - 2, argb);
        if (w > 1) {
            fillRectNow(x + w - 1, y + 1, 1, h - 2, argb);
        }
    }
}

void hgeFrame::drawLine(int x1, int y1, int x2, int y2, std::uint32_t argb) {
    if (!keepShape(Op::Kind::Line, x1, y1, x2, y2, argb)) {
        drawLineNow(x1, y1, x2, y2, argb);
    }
}

void hgeFrame::drawLineNow(int x1, int y1, int x2, int y2, std::uint32_t argb) {
    // Bresenham; each pixel is blended once.
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        blendPixelNow(x1, y1, argb);
        if (x1 == x2 && y1 == y2) {
            break;
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += stepX;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += stepY;
        }
    }
}

void hgeFrame::blendImage(const std::uint32_t* src, int srcWidth, int srcHeight, int pitch, int sx,
                          int sy, int sw, int sh, float x, float y, float scaleX, float scaleY,
                          std::uint32_t mod, std::uint64_t srcVersion) {
    if (src == nullptr || !(scaleX > 0.0f) || !(scaleY > 0.0f)) {
        return;
    }
    if (srcVersion == 0) {
        // Its pixels may change before the journal is carried out.
        settle();
        changed();
    } else {
        Op op;
        op.kind = Op::Kind::Image;
        op.src = src;
        op.srcWidth = srcWidth;
        op.srcHeight = srcHeight;
        op.pitch = pitch;
        op.sx = sx;
        op.sy = sy;
        op.sw = sw;
        op.sh = sh;
        op.fx = x;
        op.fy = y;
        op.scaleX = scaleX;
        op.scaleY = scaleY;
        op.argb = mod;
        op.version = srcVersion;
        if (keep(op)) {
            return;
        }
    }
    blendImageNow(src, srcWidth, srcHeight, pitch, sx, sy, sw, sh, x, y, scaleX, scaleY, mod);
}

void hgeFrame::blendImageNow(const std::uint32_t* src, int srcWidth, int srcHeight, int pitch,
                             int sx, int sy, int sw, int sh, float x, float y, float scaleX,
                             float scaleY, std::uint32_t mod) {
    // Cut the source region to the source image; the destination moves along.
    float dx0 = x;
    float dy0 = y;
    if (sx < 0) {
        dx0 -= static_cast<float>(sx) * scaleX;
        sw += sx;
        sx = 0;
    }
    if (sy < 0) {
        dy0 -= static_cast<float>(sy) * scaleY;
        sh += sy;
        sy = 0;
    }
    sw = std::min(sw, srcWidth - sx);
    sh = std::min(sh, srcHeight - sy);
    if (sw <= 0 || sh <= 0) {
        return;
    }
    const int ox = static_cast<int>(std::floor(dx0));
    const int oy = static_cast<int>(std::floor(dy0));
    const int dw = std::max(1, static_cast<int>(std::lround(static_cast<float>(sw) * scaleX)));
    const int dh = std::max(1, static_cast<int>(std::lround(static_cast<float>(sh) * scaleY)));
    const int x1 = std::max(ox, mClip.x);
    const int y1 = std::max(oy, mClip.y);
    const int x2 = std::min(ox + dw, mClip.x + mClip.w);
    const int y2 = std::min(oy + dh, mClip.y + mClip.h);
    if (x1 >= x2 || y1 >= y2) {
        return;
    }
    // A pending clear is blended under a draw that covers the whole frame,
    // and carried out before any other.
    const bool onto = mClearPending && x1 == 0 && y1 == 0 && x2 == mWidth && y2 == mHeight;
    if (!onto) {
        fillPendingClear();
    }
    mClearPending = false;
    const std::size_t n = static_cast<std::size_t>(x2 - x1);
    auto blendRow = [&](std::uint32_t* d, const std::uint32_t* s) {
        if (onto) {
            hgeblendrow::BlendOnto(d, s, n, mClearColour);
        } else {
            hgeblendrow::Blend(d, s, n);
        }
    };
    const bool direct = dw == sw && dh == sh && mod == 0xFFFFFFFF;
    if (!direct) {
        mRow.resize(n);
    }
    // Scaled draws step through the source in whole numbers: column
    // (px - ox) * sw / dw, kept as a quotient and a remainder.
    const int firstCol = x1 - ox;
    const long long colStart = static_cast<long long>(firstCol) * sw;
    const int colQuot = static_cast<int>(colStart / dw);
    const int colRem = static_cast<int>(colStart % dw);
    const int stepQuot = sw / dw;
    const int stepRem = sw % dw;
    for (int py = y1; py < y2; ++py) {
        const int srow =
            std::min(sh - 1, static_cast<int>((py - oy) * static_cast<long long>(sh) / dh));
        const std::uint32_t* s = src + static_cast<std::size_t>(sy + srow) * pitch + sx;
        std::uint32_t* d = &mPixels[static_cast<std::size_t>(py) * mWidth + x1];
        if (direct) {
            blendRow(d, s + firstCol);
            continue;
        }
        int col = colQuot;
        int rem = colRem;
        for (std::size_t i = 0; i < n; ++i) {
            mRow[i] = modulate(s[std::min(sw - 1, col)], mod);
            col += stepQuot;
            rem += stepRem;
            if (rem >= dw) {
                rem -= dw;
                ++col;
            }
        }
        blendRow(d, mRow.data());
    }
}

void hgeFrame::blendBuffer(const std::uint32_t* src, int w, int h, int pitch, int x, int y) {
    if (src == nullptr || w <= 0 || h <= 0) {
        return;
    }
    pitch = pitch == 0 ? w : pitch;
    if (mKeeping) {
        Op op;
        op.kind = Op::Kind::Buffer;
        op.x = x;
        op.y = y;
        op.w = w;
        op.h = h;
        op.version = mJournal.copies.size();
        for (int row = 0; row < h; ++row) {
            const std::uint32_t* p = src + static_cast<std::size_t>(row) * pitch;
            mJournal.copies.insert(mJournal.copies.end(), p, p + w);
        }
        keep(op);
        return;
    }
    changed();
    blendImageNow(src, w, h, pitch, 0, 0, w, h, static_cast<float>(x), static_cast<float>(y), 1.0f,
                  1.0f, 0xFFFFFFFF);
}

bool hgeFrame::savePNG(const std::string& path) const {
    settle();
    bool ok = false;
    if (mWidth > 0 && mHeight > 0) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            mPixels.get(), mWidth, mHeight, 32, mWidth * 4, SDL_PIXELFORMAT_ARGB8888);
        if (surface != nullptr) {
            ok = IMG_SavePNG(surface, path.c_str()) == 0;
            SDL_FreeSurface(surface);
        }
    }
    if (!ok) {
        std::fprintf(stderr, "hge: cannot save frame to '%s': %s\n", path.c_str(),
                     mWidth > 0 && mHeight > 0 ? SDL_GetError() : "empty frame");
    }
    return ok;
}
