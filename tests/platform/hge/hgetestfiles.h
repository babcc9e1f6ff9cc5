#pragma once
// Files the engine tests write for themselves: PNG images, WAV sounds and
// ZIP packs in a private temporary folder.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>
#include <zip.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/hge/hge.h"

namespace hgetest {

class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        mPath = std::filesystem::temp_directory_path() /
                ("kivora-hge-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return (mPath / name).string(); }

private:
    std::filesystem::path mPath;
};

// Writes w x h ARGB pixels (row by row) as a PNG with an alpha channel.
inline bool WritePNG(const std::string& path, int w, int h, std::vector<std::uint32_t> argb) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) {
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// Reads a PNG back as ARGB pixels; empty on failure.
inline std::vector<std::uint32_t> ReadPNG(const std::string& path, int* w, int* h) {
    std::vector<std::uint32_t> out;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return out;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (s == nullptr) {
        return out;
    }
    *w = s->w;
    *h = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const unsigned char*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return out;
}

// The CRC-32 of PNG chunks and ZIP entries.
inline std::uint32_t Crc32(const unsigned char* p, std::size_t n) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header claims w x h RGBA pixels and that holds almost no
// image data: decoding it fails only after its whole surface is made.
inline std::vector<unsigned char> PngClaiming(std::uint32_t w, std::uint32_t h) {
    std::vector<unsigned char> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto put32 = [&b](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            b.push_back(static_cast<unsigned char>(v >> shift));
    };
    auto chunk = [&b, &put32](const char* type, const std::vector<unsigned char>& body) {
        put32(static_cast<std::uint32_t>(body.size()));
        const std::size_t start = b.size();
        b.insert(b.end(), type, type + 4);
        b.insert(b.end(), body.begin(), body.end());
        put32(Crc32(b.data() + start, b.size() - start));
    };
    std::vector<unsigned char> header;
    for (std::uint32_t v : {w, h}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(static_cast<unsigned char>(v >> shift));
    }
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, no interlace
    chunk("IHDR", header);
    chunk("IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});  // an empty zlib stream
    chunk("IEND", {});
    return b;
}

// While it lives, every block SDL (and SDL_image with it) asks for above
// `bytes` is refused, and the largest asked for is kept: a test sees what a
// load would take without taking it.
class SdlAllocationCeiling {
public:
    explicit SdlAllocationCeiling(std::size_t bytes) {
        SDL_GetMemoryFunctions(&sMalloc, &sCalloc, &sRealloc, &sFree);
        sCeiling = bytes;
        sLargest = 0;
        SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, sFree);
    }
    ~SdlAllocationCeiling() { SDL_SetMemoryFunctions(sMalloc, sCalloc, sRealloc, sFree); }
    SdlAllocationCeiling(const SdlAllocationCeiling&) = delete;
    SdlAllocationCeiling& operator=(const SdlAllocationCeiling&) = delete;

    std::size_t largest() const { return sLargest; }

private:
    static bool Allow(std::size_t bytes) {
        sLargest = bytes > sLargest ? bytes : sLargest;
        return bytes <= sCeiling;
    }
    static void* SDLCALL Malloc(size_t bytes) { return Allow(bytes) ? sMalloc(bytes) : nullptr; }
    static void* SDLCALL Calloc(size_t count, size_t size) {
        const std::size_t bytes = size != 0 && count > SIZE_MAX / size ? SIZE_MAX : count * size;
        return Allow(bytes) ? sCalloc(count, size) : nullptr;
    }
    static void* SDLCALL Realloc(void* p, size_t bytes) {
        return Allow(bytes) ? sRealloc(p, bytes) : nullptr;
    }

    static inline SDL_malloc_func sMalloc = nullptr;
    static inline SDL_calloc_func sCalloc = nullptr;
    static inline SDL_realloc_func sRealloc = nullptr;
    static inline SDL_free_func sFree = nullptr;
    static inline std::size_t sCeiling = 0;
    static inline std::size_t sLargest = 0;
};

inline std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A short 8-bit mono PCM WAV file.
inline std::vector<unsigned char> WavBytes(int samples = 800) {
    std::vector<unsigned char> b(44 + static_cast<std::size_t>(samples));
    std::size_t at = 0;
    auto put = [&b, &at](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b[at++] = static_cast<unsigned char>(v >> (8 * i));
    };
    auto tag = [&b, &at](const char* t) {
        for (int i = 0; i < 4; ++i)
            b[at++] = static_cast<unsigned char>(t[i]);
    };
    tag("RIFF");
    put(36 + static_cast<std::uint32_t>(samples), 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);     // PCM
    put(1, 2);     // mono
    put(8000, 4);  // rate
    put(8000, 4);  // bytes per second
    put(1, 2);     // block align
    put(8, 2);     // bits
    tag("data");
    put(static_cast<std::uint32_t>(samples), 4);
    for (int i = 0; i < samples; ++i)
        b[at++] = static_cast<unsigned char>(128 + (i % 16) * 4);
    return b;
}

// Writes a ZIP pack; with a password every entry is encrypted with it.
inline bool WriteZip(const std::string& path,
                     const std::vector<std::pair<std::string, std::vector<unsigned char>>>& entries,
                     const char* password = nullptr) {
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (z == nullptr) {
        return false;
    }
    // The sources read from `entries` until zip_close.
    for (const auto& [name, bytes] : entries) {
        zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        const zip_int64_t index =
            src != nullptr ? zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            zip_source_free(src);
            zip_discard(z);
            return false;
        }
        if (password != nullptr) {
            const zip_uint16_t method = zip_encryption_method_supported(ZIP_EM_AES_256, 1)
                                            ? ZIP_EM_AES_256
                                            : ZIP_EM_TRAD_PKWARE;
            if (zip_file_set_encryption(z, static_cast<zip_uint64_t>(index), method, password) !=
                0) {
                zip_discard(z);
                return false;
            }
        }
    }
    return zip_close(z) == 0;
}

// A pack of one entry, written byte by byte so that its headers can state
// another size than the entry holds. `method` 0 stores `bytes`; 8 holds
// them in one uncompressed deflate block.
inline std::vector<unsigned char> ZipOfOne(const std::string& name,
                                           const std::vector<unsigned char>& bytes,
                                           std::uint16_t method, std::uint32_t statedSize) {
    std::vector<unsigned char> data = bytes;
    if (method == 8) {
        const auto n = static_cast<std::uint16_t>(bytes.size());
        data = {0x01, static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                static_cast<unsigned char>(~n), static_cast<unsigned char>(~n >> 8)};
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
    const std::uint32_t crc = Crc32(bytes.data(), bytes.size());
    std::vector<unsigned char> z;
    auto put = [&z](std::uint32_t v, int count) {
        for (int i = 0; i < count; ++i)
            z.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    // What the local and the central header share, from the version needed
    // on: flags, method, time, date, CRC, both sizes, name length, extra length.
    auto common = [&] {
        put(20, 2);
        put(0, 2);
        put(method, 2);
        put(0, 2);
        put(0x21, 2);
        put(crc, 4);
        put(static_cast<std::uint32_t>(data.size()), 4);
        put(statedSize, 4);
        put(static_cast<std::uint32_t>(name.size()), 2);
        put(0, 2);
    };
    put(0x04034b50, 4);
    common();
    z.insert(z.end(), name.begin(), name.end());
    z.insert(z.end(), data.begin(), data.end());
    const auto directory = static_cast<std::uint32_t>(z.size());
    put(0x02014b50, 4);
    put(20, 2);  // made by
    common();
    put(0, 2);  // comment
    put(0, 2);  // disk
    put(0, 2);  // internal attributes
    put(0, 4);  // external attributes
    put(0, 4);  // where the local header is
    z.insert(z.end(), name.begin(), name.end());
    const auto directorySize = static_cast<std::uint32_t>(z.size()) - directory;
    put(0x06054b50, 4);
    put(0, 2);
    put(0, 2);
    put(1, 2);
    put(1, 2);
    put(directorySize, 4);
    put(directory, 4);
    put(0, 2);
    return z;
}

// One engine reference per test; the engine is gone again after each test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        hge = hgeCreate(HGE_VERSION);
        ASSERT_NE(hge, nullptr);
        ASSERT_EQ(hge->System_GetRefCount(), 1u) << "an earlier test kept a reference";
    }
    void TearDown() override {
        if (hge != nullptr) {
            hge->Release();
        }
    }
    // Writes a PNG into the test folder and returns its path.
    std::string png(const std::string& name, int w, int h, std::vector<std::uint32_t> argb) {
        const std::string path = dir.file(name);
        EXPECT_TRUE(WritePNG(path, w, h, std::move(argb))) << SDL_GetError();
        return path;
    }

    HGE* hge = nullptr;
    TempDir dir;
};

}  // namespace hgetest
