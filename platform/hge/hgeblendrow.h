#pragma once
// Row kernels of the software frame: source-over blends of a row of ARGB
// pixels, bit for bit the result of hgeFrame::blend on every pixel. SSE2
// blends four pixels at a time, copies groups that are wholly opaque and
// skips groups that are wholly transparent; a plain loop serves where SSE2
// is absent. Both forms are always compiled so that they can be compared.
#include <cstddef>
#include <cstdint>

#include "platform/hge/hgeframe.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hgeblendrow {

// dst[i] = blend(dst[i], src[i]).
inline void BlendPortable(std::uint32_t* dst, const std::uint32_t* src, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        dst[i] = hgeFrame::blend(dst[i], src[i]);
}

// dst[i] = blend(under, src[i]): the row blended onto one colour, for a
// frame cleared to it and not yet written.
inline void BlendOntoPortable(std::uint32_t* dst, const std::uint32_t* src, std::size_t n,
                              std::uint32_t under) {
    for (std::size_t i = 0; i < n; ++i)
        dst[i] = hgeFrame::blend(under, src[i]);
}

#if defined(__SSE2__)

// Two pixels widened to 16 bits per channel. With sa the source alpha and
// inv = 255 - sa: colour (s sa + d inv + 127) / 255 and alpha sa + (da inv
// + 127) / 255, which is (sa 255 + da inv + 127) / 255; the division by 255
// rounds as t = x + 128, (t + (t >> 8)) >> 8 does for x up to 255 * 255.
inline __m128i BlendWide(__m128i s, __m128i d) {
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i inv = _mm_sub_epi16(c255, a);
    const __m128i sourceFactor =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, c255));
    const __m128i t =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, sourceFactor), _mm_mullo_epi16(d, inv)),
                      _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

inline __m128i Blend4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = BlendWide(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = BlendWide(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    return _mm_packus_epi16(lo, hi);
}

// Movemask bits of the four alpha bytes that are 255, and that are 0.
inline int OpaqueBits(__m128i s) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(s, alpha), alpha)) & 0x8888;
}
inline int TransparentBits(__m128i s) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(s, alpha), _mm_setzero_si128())) & 0x8888;
}

inline void BlendSse2(std::uint32_t* dst, const std::uint32_t* src, std::size_t n) {
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (OpaqueBits(s) == 0x8888) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
        } else if (TransparentBits(s) != 0x8888) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Blend4(s, d));
        }
    }
    BlendPortable(dst + i, src + i, n - i);
}

inline void BlendOntoSse2(std::uint32_t* dst, const std::uint32_t* src, std::size_t n,
                          std::uint32_t under) {
    const __m128i d = _mm_set1_epi32(static_cast<int>(under));
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i out = OpaqueBits(s) == 0x8888        ? s
                            : TransparentBits(s) == 0x8888 ? d
                                                           : Blend4(s, d);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
    BlendOntoPortable(dst + i, src + i, n - i, under);
}

inline void Blend(std::uint32_t* dst, const std::uint32_t* src, std::size_t n) {
    BlendSse2(dst, src, n);
}
inline void BlendOnto(std::uint32_t* dst, const std::uint32_t* src, std::size_t n,
                      std::uint32_t under) {
    BlendOntoSse2(dst, src, n, under);
}

#else

inline void Blend(std::uint32_t* dst, const std::uint32_t* src, std::size_t n) {
    BlendPortable(dst, src, n);
}
inline void BlendOnto(std::uint32_t* dst, const std::uint32_t* src, std::size_t n,
                      std::uint32_t under) {
    BlendOntoPortable(dst, src, n, under);
}

#endif

}  // namespace hgeblendrow
