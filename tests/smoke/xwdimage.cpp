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

bool ReadXwd(const std::vector<std::uint8_t>& bytes, XwdImage& image, std::string& strError) {
    if (bytes.size() < kHeaderFields * 4) {
        strError = "shorter than a header";
        return false;
    }
    auto field = [&](Field f) { return BigEndian(bytes.data() + 4 * static_cast<size_t>(f)); };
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
    if (uStart + static_cast<std::uint64_t>(uLine) * uHeight > bytes.size()) {
        strError = "cut short";
        return false;
    }
    const bool bMsb = field(ByteOrder) == kMsbFirst;
    const std::uint32_t uRed = field(RedMask), uGreen = field(GreenMask), uBlue = field(BlueMask);
    const size_t nBytes = uBits / 8;

    image.nWidth = static_cast<int>(uWidth);
    image.nHeight = static_cast<int>(uHeight);
    image.pixels.assign(static_cast<size_t>(uWidth) * uHeight, 0);
    for (std::uint32_t y = 0; y < uHeight; ++y) {
        const std::uint8_t* row = bytes.data() + uStart + static_cast<size_t>(y) * uLine;
        for (std::uint32_t x = 0; x < uWidth; ++x) {
            const std::uint8_t* p = row + x * nBytes;
            std::uint32_t pixel = 0;
            for (size_t i = 0; i < nBytes; ++i) {
                const size_t nAt = bMsb ? i : nBytes - 1 - i;
                pixel = pixel << 8 | p[nAt];
            }
            image.pixels[static_cast<size_t>(y) * uWidth + x] =
                0xFF000000u | Channel(pixel, uRed) << 16 | Channel(pixel, uGreen) << 8 |
                Channel(pixel, uBlue);
        }
    }
    return true;
}

}  // namespace smoke
