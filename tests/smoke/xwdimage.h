#pragma once
// A screenshot in the X window dump format that `xwd` writes, read into
// ARGB pixels. Only what a TrueColor screen gives is read: Z pixmaps of 24
// or 32 bits per pixel with colour masks, in either byte order.
#include <cstdint>
#include <string>
#include <vector>

namespace smoke {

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
