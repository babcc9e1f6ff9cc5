#pragma once
// A screenshot in the X window dump format that `xwd` writes, read into
// ARGB pixels. Only what a TrueColor screen gives is read: Z pixmaps of 24
// or 32 bits per pixel with colour masks, in either byte order. Xvfb keeps
// its screen in the same format when given -fbdir, so the layout alone can
// also read a screen as it changes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace smoke {

// Where the pixels of a dump lie and how they are packed.
struct XwdLayout {
    int nWidth = 0;
    int nHeight = 0;
    std::size_t nStart = 0;  // offset of the first pixel
    std::size_t nLine = 0;   // bytes per line
    std::size_t nBytes = 0;  // bytes per pixel
    bool bMsb = false;
    std::uint32_t uRed = 0, uGreen = 0, uBlue = 0;

    // The pixel at (x, y) of the dump's bytes, as 0xFFRRGGBB.
    std::uint32_t Pixel(const std::uint8_t* bytes, int x, int y) const;
};

// False with the reason in strError when the bytes are no such dump.
bool ReadXwdLayout(const std::uint8_t* bytes, std::size_t nSize, XwdLayout& layout,
                   std::string& strError);

struct XwdImage {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<std::uint32_t> pixels;  // 0xFFRRGGBB, rows of nWidth

    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(nWidth) +
                      static_cast<size_t>(x)];
    }
};

// False with the reason in strError when the bytes are no such dump.
bool ReadXwd(const std::vector<std::uint8_t>& bytes, XwdImage& image, std::string& strError);

}  // namespace smoke
