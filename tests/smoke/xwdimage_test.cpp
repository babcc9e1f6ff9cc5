#include "tests/smoke/xwdimage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Dump {
    std::uint32_t uBits = 32;
    bool bMsb = false;
    std::uint32_t uVersion = 7;
    std::uint32_t uFormat = 2;
    std::uint32_t uColours = 3;  // colour map entries ahead of the pixels
    std::uint32_t uPad = 4;      // bytes at the end of each line
};

// A 3 x 2 dump of the pixels given as 0xRRGGBB, with masks 0xFF0000,
// 0x00FF00, 0x0000FF and the window name "kivora".
std::vector<std::uint8_t> Write(const Dump& d, const std::vector<std::uint32_t>& rgb) {
    const std::string strName = "kivora";
    const std::uint32_t uHeader = 100 + static_cast<std::uint32_t>(strName.size()) + 1;
    const std::uint32_t uLine = 3 * (d.uBits / 8) + d.uPad;
    const std::uint32_t fields[25] = {
        uHeader, d.uVersion, d.uFormat, 24,    3, 2,        0,        d.bMsb ? 1u : 0u, 32,
        0,       32,         d.uBits,   uLine, 4, 0xFF0000, 0x00FF00, 0x0000FF,         8,
        256,     d.uColours, 3,         2,     0, 0,        0};
    std::vector<std::uint8_t> out;
    for (std::uint32_t f : fields) {
        for (int nShift = 24; nShift >= 0; nShift -= 8)
            out.push_back(static_cast<std::uint8_t>(f >> nShift));
    }
    out.insert(out.end(), strName.begin(), strName.end());
    out.push_back(0);
    out.insert(out.end(), d.uColours * 12, 0xEE);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const std::uint32_t p = rgb[static_cast<size_t>(y * 3 + x)];
            const size_t n = d.uBits / 8;
            for (size_t i = 0; i < n; ++i) {
                const size_t nByte = d.bMsb ? n - 1 - i : i;
                out.push_back(static_cast<std::uint8_t>(p >> (8 * nByte)));
            }
        }
        out.insert(out.end(), d.uPad, 0x55);
    }
    return out;
}

const std::vector<std::uint32_t> kPixels = {0x102030, 0xFF0000, 0x00FF00,
                                            0x0000FF, 0xFFFFFF, 0x000000};

TEST(XwdImageTest, ReadsTrueColourDumpsInEitherByteOrder) {
    for (std::uint32_t uBits : {32u, 24u}) {
        for (bool bMsb : {false, true}) {
            SCOPED_TRACE(std::to_string(uBits) + (bMsb ? " msb" : " lsb"));
            Dump d;
            d.uBits = uBits;
            d.bMsb = bMsb;
            smoke::XwdImage image;
            std::string strError;
            ASSERT_TRUE(smoke::ReadXwd(Write(d, kPixels), image, strError)) << strError;
            ASSERT_EQ(image.nWidth, 3);
            ASSERT_EQ(image.nHeight, 2);
            for (int y = 0; y < 2; ++y) {
                for (int x = 0; x < 3; ++x)
                    EXPECT_EQ(image.At(x, y), 0xFF000000u | kPixels[static_cast<size_t>(y * 3 + x)])
                        << x << "," << y;
            }
        }
    }
}

TEST(XwdImageTest, RefusesWhatIsNoTrueColourDump) {
    struct Case {
        const char* what;
        Dump d;
        size_t nCut;  // bytes dropped at the end
    };
    Dump oldVersion, palette, xyPixmap;
    oldVersion.uVersion = 6;
    palette.uBits = 8;
    xyPixmap.uFormat = 1;
    const Case cases[] = {{"cut short", Dump(), 1},
                          {"an old version", oldVersion, 0},
                          {"8 bits per pixel", palette, 0},
                          {"an XY pixmap", xyPixmap, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = Write(c.d, kPixels);
        bytes.resize(bytes.size() - c.nCut);
        smoke::XwdImage image;
        std::string strError;
        EXPECT_FALSE(smoke::ReadXwd(bytes, image, strError));
        EXPECT_FALSE(strError.empty());
    }
    smoke::XwdImage image;
    std::string strError;
    EXPECT_FALSE(smoke::ReadXwd(std::vector<std::uint8_t>(40, 0), image, strError));
}

}  // namespace
