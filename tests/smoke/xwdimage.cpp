#include "tests/smoke/xwdimage.h"

#include <bit>

namespace smoke {
namespace {

constexpr size_t kHeaderFields = 25;
constexpr size_t kColourEntryBytes = 12;
constexpr std::uint32_t kZPixmap = 2;
constexpr std::uint32_t kMsbFirst = 1;
constexpr int kMaxSide = 16384;

// Field numbers of the header, each a 32-bit big-endian value.
enum Field {
    HeaderSize = 0,
    FileVersion = 1,
    PixmapFormat = 2,
    PixmapWidth = 4,
    PixmapHeight = 5,
    ByteOrder = 7,
    BitsPerPixel = 11,
    BytesPerLine = 12,
    RedMask = 14,
    GreenMask = 15,
    BlueMask = 16,
    ColourCount = 19,
};

std::uint32_t BigEndian(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// The 8-bit value of a channel under its mask.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0)
        return 0;
    const int nShift = std::countr_zero(mask);
    const std::uint32_t max = mask >> nShift;
    return ((pixel & mask) >> nShift) * 255u / max;
}

}  // namespace

std::uint32_t XwdLayout::Pixel(const std::uint8_t* bytes, int x, int y) const {
    const std::uint8_t* p =
        bytes + nStart + static_cast<size_t>(y) * nLine + static_cast<size_t>(x) * nBytes;
    std::uint32_t pixel = 0;
    for (size_t i = 0; i < nBytes; ++i) {
        const size_t nAt = bMsb ? i : nBytes - 1 - i;
        pixel = pixel << 8 | p[nAt];
    }
    return 0xFF000000u | Channel(pixel, uRed) << 16 | Channel(pixel, uGreen) << 8 |
           Channel(pixel, uBlue);
}

bool ReadXwdLayout(const std::uint8_t* bytes, std::size_t nSize, XwdLayout& layout,
                   std::string& strError) {
    if (nSize < kHeaderFields * 4) {
        strError = "shorter than a header";
        return false;
    }
    auto field = [&](Field f) { return BigEndian(bytes + 4 * static_cast<size_t>(f)); };
    if (field(FileVersion) != 7) {
        strError = "not a version 7 window dump";
        return false;
    }
    const std::uint32_t uBits = field(BitsPerPixel);
    if (field(PixmapFormat) != kZPixmap || (uBits != 24 && uBits != 32)) {
        strError = "not a 24 or 32 bit Z pixmap";
        return false;
    }
    const std::uint32_t uWidth = field(PixmapWidth), uHeight = field(PixmapHeight);
    const std::uint32_t uLine = field(BytesPerLine);
    if (uWidth == 0 || uHeight == 0 || uWidth > kMaxSide || uHeight > kMaxSide ||
        uLine < uWidth * (uBits / 8)) {
        strError = "an unusable size";
        return false;
    }
    const std::uint64_t uStart = static_cast<std::uint64_t>(field(HeaderSize)) +
                                 static_cast<std::uint64_t>(field(ColourCount)) * kColourEntryBytes;
    if (uStart + static_cast<std::uint64_t>(uLine) * uHeight > nSize) {
        strError = "cut short";
        return false;
    }
    layout.nWidth = static_cast<int>(uWidth);
    layout.nHeight = static_cast<int>(uHeight);
    layout.nStart = static_cast<size_t>(uStart);
    layout.nLine = uLine;
    layout.nBytes = uBits / 8;
    layout.bMsb = field(ByteOrder) == kMsbFirst;
    layout.uRed = field(RedMask);
    layout.uGreen = field(GreenMask);
    layout.uBlue = field(BlueMask);
    return true;
}

bool ReadXwd(const std::vector<std::uint8_t>& bytes, XwdImage& image, std::string& strError) {
    XwdLayout layout;
    if (!ReadXwdLayout(bytes.data(), bytes.size(), layout, strError))
        return false;
    image.nWidth = layout.nWidth;
    image.nHeight = layout.nHeight;
    image.pixels.resize(static_cast<size_t>(layout.nWidth) * static_cast<size_t>(layout.nHeight));
    for (int y = 0; y < layout.nHeight; ++y) {
        for (int x = 0; x < layout.nWidth; ++x)
            image.pixels[static_cast<size_t>(y) * static_cast<size_t>(layout.nWidth) +
                         static_cast<size_t>(x)] = layout.Pixel(bytes.data(), x, y);
    }
    return true;
}

}  // namespace smoke
