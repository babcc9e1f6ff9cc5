#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/hge/hgeblendrow.h"
#include "platform/hge/hgeframe.h"

namespace {

// The frame's blend as a plain per-pixel loop: every pixel maps back to its
// source column and row by division, is tinted and blended on its own.
void ReferenceBlendImage(std::vector<std::uint32_t>& frame, int fw, int fh, hgeFrame::Rect clip,
                         const std::uint32_t* src, int srcWidth, int srcHeight, int pitch, int sx,
                         int sy, int sw, int sh, float x, float y, float scaleX, float scaleY,
                         std::uint32_t mod) {
    if (!(scaleX > 0.0f) || !(scaleY > 0.0f))
        return;
    float dx0 = x, dy0 = y;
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
    if (sw <= 0 || sh <= 0)
        return;
    const int ox = static_cast<int>(std::floor(dx0));
    const int oy = static_cast<int>(std::floor(dy0));
    const int dw = std::max(1, static_cast<int>(std::lround(static_cast<float>(sw) * scaleX)));
    const int dh = std::max(1, static_cast<int>(std::lround(static_cast<float>(sh) * scaleY)));
    for (int py = std::max(oy, clip.y); py < std::min(oy + dh, clip.y + clip.h); ++py) {
        for (int px = std::max(ox, clip.x); px < std::min(ox + dw, clip.x + clip.w); ++px) {
            if (px < 0 || py < 0 || px >= fw || py >= fh)
                continue;
            const int scol = std::min(sw - 1, static_cast<int>((px - ox) * 1LL * sw / dw));
            const int srow = std::min(sh - 1, static_cast<int>((py - oy) * 1LL * sh / dh));
            const std::uint32_t s = hgeFrame::modulate(
                src[static_cast<std::size_t>(sy + srow) * pitch + sx + scol], mod);
            std::uint32_t& d = frame[static_cast<std::size_t>(py) * fw + px];
            d = hgeFrame::blend(d, s);
        }
    }
}

// Pixels of every alpha, with runs of opaque and of transparent ones as
// sprites have, so that whole groups of four of each kind occur.
std::vector<std::uint32_t> RandomImage(std::mt19937& rng, std::size_t n) {
    std::vector<std::uint32_t> px(n);
    std::size_t i = 0;
    while (i < n) {
        const int kind = static_cast<int>(rng() % 4);
        const std::size_t run = 1 + rng() % 9;
        for (std::size_t k = 0; k < run && i < n; ++k, ++i) {
            const std::uint32_t rgb = static_cast<std::uint32_t>(rng()) & 0x00FFFFFFu;
            const std::uint32_t a = kind == 0   ? 0xFFu
                                    : kind == 1 ? 0u
                                    : kind == 2 ? 1u + static_cast<std::uint32_t>(rng() % 254)
                                                : static_cast<std::uint32_t>(rng() % 256);
            px[i] = a << 24 | rgb;
        }
    }
    return px;
}

TEST(BlendRowTest, BothFormsMatchThePlainBlendOnEveryLengthAndAlignment) {
    std::mt19937 rng(3);
    for (int n = 0; n < 70; ++n) {
        for (int offset = 0; offset < 4; ++offset) {
            // Heap buffers of exactly the row, so a stray access shows.
            const std::vector<std::uint32_t> srcAll = RandomImage(rng, n + offset);
            const std::vector<std::uint32_t> dstAll = RandomImage(rng, n + offset);
            const std::uint32_t under = static_cast<std::uint32_t>(rng());
            std::vector<std::uint32_t> want(dstAll), wantOnto(dstAll);
            for (int i = offset; i < n + offset; ++i) {
                want[i] = hgeFrame::blend(dstAll[i], srcAll[i]);
                wantOnto[i] = hgeFrame::blend(under, srcAll[i]);
            }
            using Row = void (*)(std::uint32_t*, const std::uint32_t*, std::size_t);
            using RowOnto =
                void (*)(std::uint32_t*, const std::uint32_t*, std::size_t, std::uint32_t);
            std::vector<std::pair<Row, RowOnto>> forms = {
                {hgeblendrow::BlendPortable, hgeblendrow::BlendOntoPortable}};
#if defined(__SSE2__)
            forms.push_back({hgeblendrow::BlendSse2, hgeblendrow::BlendOntoSse2});
#endif
            for (std::size_t f = 0; f < forms.size(); ++f) {
                std::vector<std::uint32_t> got(dstAll), gotOnto(dstAll);
                forms[f].first(got.data() + offset, srcAll.data() + offset,
                               static_cast<std::size_t>(n));
                forms[f].second(gotOnto.data() + offset, srcAll.data() + offset,
                                static_cast<std::size_t>(n), under);
                ASSERT_EQ(got, want) << "form " << f << " n " << n << " offset " << offset;
                ASSERT_EQ(gotOnto, wantOnto) << "form " << f << " n " << n << " offset " << offset;
            }
        }
    }
}

// Every pair of one channel and every source alpha: the SIMD rounding is
// the plain blend's everywhere.
TEST(BlendRowTest, EveryAlphaAndChannelValue) {
    std::vector<std::uint32_t> src, dst;
    for (std::uint32_t a = 0; a < 256; ++a) {
        for (std::uint32_t v = 0; v < 256; ++v) {
            src.push_back(a << 24 | v << 16 | (255 - v) << 8 | (v * 7 & 0xFF));
            dst.push_back((255 - a) << 24 | (v * 13 & 0xFF) << 16 | v << 8 | (255 - v));
        }
    }
    std::vector<std::uint32_t> want(dst);
    for (std::size_t i = 0; i < dst.size(); ++i)
        want[i] = hgeFrame::blend(dst[i], src[i]);
    std::vector<std::uint32_t> got(dst);
    hgeblendrow::Blend(got.data(), src.data(), got.size());
    EXPECT_EQ(got, want);
}

struct Draw {
    int srcWidth, srcHeight, pitch, sx, sy, sw, sh;
    float x, y, scaleX, scaleY;
    std::uint32_t mod;
    hgeFrame::Rect clip;
};

Draw RandomDraw(std::mt19937& rng, int fw, int fh) {
    auto pick = [&rng](int lo, int hi) { return lo + static_cast<int>(rng() % (hi - lo + 1)); };
    Draw d;
    d.srcWidth = pick(1, 40);
    d.srcHeight = pick(1, 30);
    d.pitch = d.srcWidth + pick(0, 5);
    d.sx = pick(-6, d.srcWidth);
    d.sy = pick(-6, d.srcHeight);
    d.sw = pick(-2, d.srcWidth + 6);
    d.sh = pick(-2, d.srcHeight + 6);
    d.x = static_cast<float>(pick(-30, fw)) +
          (rng() % 2 ? 0.0f : static_cast<float>(rng() % 100) / 100.0f);
    d.y = static_cast<float>(pick(-30, fh)) +
          (rng() % 2 ? 0.0f : static_cast<float>(rng() % 100) / 100.0f);
    const float scales[] = {1.0f, 1.0f, 1.0f, 2.0f, 0.5f, 1.25f, 0.3f, 3.7f, 0.01f, 0.0f, -1.0f};
    d.scaleX = rng() % 3 == 0 ? scales[rng() % 11] : 1.0f;
    d.scaleY = rng() % 3 == 0 ? scales[rng() % 11] : 1.0f;
    d.mod = rng() % 3 == 0 ? static_cast<std::uint32_t>(rng()) : 0xFFFFFFFFu;
    if (rng() % 2 == 0)
        d.clip = hgeFrame::Rect{0, 0, fw, fh};
    else
        d.clip = hgeFrame::Rect{pick(-5, fw), pick(-5, fh), pick(1, fw + 5), pick(1, fh + 5)};
    return d;
}

TEST(FrameBlendImageTest, MatchesThePlainPerPixelBlendOnRandomDraws) {
    std::mt19937 rng(21);
    const int fw = 53, fh = 37;
    for (int n = 0; n < 3000; ++n) {
        const Draw d = RandomDraw(rng, fw, fh);
        const std::vector<std::uint32_t> image =
            RandomImage(rng, static_cast<std::size_t>(d.pitch) * d.srcHeight);
        const std::vector<std::uint32_t> before = RandomImage(rng, std::size_t{fw} * fh);

        hgeFrame frame(fw, fh);
        std::copy(before.begin(), before.end(), frame.pixels());
        frame.setClip(d.clip.x, d.clip.y, d.clip.w, d.clip.h);
        const hgeFrame::Rect clip = frame.clip();
        frame.blendImage(image.data(), d.srcWidth, d.srcHeight, d.pitch, d.sx, d.sy, d.sw, d.sh,
                         d.x, d.y, d.scaleX, d.scaleY, d.mod);

        std::vector<std::uint32_t> want(before);
        ReferenceBlendImage(want, fw, fh, clip, image.data(), d.srcWidth, d.srcHeight, d.pitch,
                            d.sx, d.sy, d.sw, d.sh, d.x, d.y, d.scaleX, d.scaleY, d.mod);
        const std::vector<std::uint32_t> got(frame.pixels(), frame.pixels() + fw * fh);
        ASSERT_EQ(got, want) << "draw " << n;
    }
}

// A clear is carried out lazily: drawn over whole or in part, read, saved
// or drawn on by other means, the frame holds what clearing first gives.
TEST(FrameBlendImageTest, PendingClearGivesWhatClearingFirstGives) {
    std::mt19937 rng(8);
    const int fw = 24, fh = 16;
    const std::uint32_t clearColours[] = {0xFF000000u, 0x00000000u, 0x80402010u};
    for (const std::uint32_t colour : clearColours) {
        for (int n = 0; n < 200; ++n) {
            const std::vector<std::uint32_t> image =
                RandomImage(rng, std::size_t{fw + 8} * (fh + 8));
            const std::vector<std::uint32_t> stale = RandomImage(rng, std::size_t{fw} * fh);
            // Covering the frame whole (from a larger image, offset and
            // clipped to the frame) or only a part of it.
            const bool whole = n % 2 == 0;
            const float x = whole ? -static_cast<float>(rng() % 8) : static_cast<float>(rng() % 4);
            const float y = whole ? -static_cast<float>(rng() % 8) : 1.0f;
            const std::uint32_t mod = n % 3 == 0 ? 0x80FFFFFFu : 0xFFFFFFFFu;

            hgeFrame frame(fw, fh);
            std::copy(stale.begin(), stale.end(), frame.pixels());
            frame.clear(colour);
            EXPECT_EQ(frame.getPixel(3, 2), colour);
            frame.blendImage(image.data(), fw + 8, fh + 8, fw + 8, 0, 0, fw + 8, fh + 8, x, y, 1.0f,
                             1.0f, mod);

            std::vector<std::uint32_t> want(static_cast<std::size_t>(fw) * fh, colour);
            ReferenceBlendImage(want, fw, fh, hgeFrame::Rect{0, 0, fw, fh}, image.data(), fw + 8,
                                fh + 8, fw + 8, 0, 0, fw + 8, fh + 8, x, y, 1.0f, 1.0f, mod);
            const std::vector<std::uint32_t> got(frame.pixels(), frame.pixels() + fw * fh);
            ASSERT_EQ(got, want) << "colour " << colour << " draw " << n;
        }
    }
    // Nothing drawn after the clear: every reader sees the cleared frame,
    // and other drawing lands on it.
    hgeFrame frame(4, 4);
    std::fill(frame.pixels(), frame.pixels() + 16, 0xFF123456u);
    frame.clear(0xFF000000u);
    frame.fillRect(1, 1, 1, 1, 0x80FFFFFFu);
    EXPECT_EQ(frame.getPixel(0, 0), 0xFF000000u);
    EXPECT_EQ(frame.getPixel(1, 1), hgeFrame::blend(0xFF000000u, 0x80FFFFFFu));
    frame.clear(0xFF0000FFu);
    frame.drawLine(0, 3, 3, 3, 0xFFFFFFFFu);
    EXPECT_EQ(frame.pixels()[0], 0xFF0000FFu);
    EXPECT_EQ(frame.pixels()[12], 0xFFFFFFFFu);
    frame.clear(0xFF00FF00u);
    const hgeFrame& constFrame = frame;
    EXPECT_EQ(constFrame.pixels()[5], 0xFF00FF00u);
    // A clipped draw covering less than the frame does not stand in for
    // the clear.
    frame.clear(0xFF000000u);
    const std::vector<std::uint32_t> opaque(16, 0xFFFFFFFFu);
    frame.setClip(0, 0, 2, 4);
    frame.blendImage(opaque.data(), 4, 4, 4, 0, 0, 4, 4, 0.0f, 0.0f);
    frame.resetClip();
    EXPECT_EQ(frame.getPixel(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(frame.getPixel(2, 0), 0xFF000000u);
}

}  // namespace
