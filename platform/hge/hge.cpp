#include "platform/hge/hge.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/hge/hgepacklist.h"

namespace {

// The one engine and the number of references out on it; the count means something only while
// gEngine is set.
HGE* gEngine = nullptr;
std::uint64_t gRefCount = 0;

// Tells a stream's channel from an effect's: stream 3 plays on channel 0x80000003, while effect
// channels are small numbers without the top bit.
constexpr HCHANNEL kStreamChannel = 0x80000000u;
// 16384, itself a power of two, so padding a side within the limit cannot push it past the limit.
constexpr int kMaxTextureSide = 1 << 14;

// Rounds up, leaving powers of two alone: 300 gives 512 and 512 gives 512. Callers cap n at
// kMaxTextureSide, which keeps the shift from overflowing.
int NextPowerOfTwo(int n) {
    int p = 1;
    while (p < n) {
        p <<= 1;
    }
    return p;
}

// The width and height in a PNG's header, when the bytes start as a PNG
// does: the signature, then the IHDR chunk's length and type, then width and
// height, big-endian.
bool PngHeader(const std::vector<unsigned char>& d, std::uint32_t& width, std::uint32_t& height) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (d.size() < 24 || std::memcmp(d.data(), kSignature, 8) != 0 ||
        std::memcmp(d.data() + 12, "IHDR", 4) != 0) {
        return false;
    }
    auto field = [&d](std::size_t at) {
        return std::uint32_t{d[at]} << 24 | std::uint32_t{d[at + 1]} << 16 |
               std::uint32_t{d[at + 2]} << 8 | std::uint32_t{d[at + 3]};
    };
    width = field(16);
    height = field(20);
    return true;
}

// SDL_image makes the whole surface a PNG's header asks for before it reads
// a pixel, so a damaged or crafted header would cost gigabytes for a texture
// the engine refuses anyway. True, with one line, when the header asks for
// more than a texture may hold.
bool PngTooLarge(const std::vector<unsigned char>& data, const char* what, const char* name) {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    constexpr auto kMax = static_cast<std::uint32_t>(kMaxTextureSide);
    if (!PngHeader(data, width, height) || (width <= kMax && height <= kMax)) {
        return false;
    }
    std::fprintf(stderr, "hge: cannot load %s '%s': %u x %u is too large\n", what, name,
                 static_cast<unsigned>(width), static_cast<unsigned>(height));
    return true;
}

// The size in a PNG's header, when its IHDR chunk is whole and the size is
// one a texture can have.
bool PngSize(const std::vector<unsigned char>& d, int& width, int& height) {
    std::uint32_t w = 0;
    std::uint32_t h = 0;
    constexpr auto kMax = static_cast<std::uint32_t>(kMaxTextureSide);
    if (d.size() < 33 || !PngHeader(d, w, h) || w == 0 || h == 0 || w > kMax || h > kMax) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Handle tables: handles count up from 1 and are not reused while the
// engine lives, so a stale handle finds nothing.
template <class T>
class Table {
public:
    std::uint32_t add(T&& item) {
        // After a wrap of the counter, 0 (no handle) and numbers still in use are stepped over.
        do {
            ++mNext;
        } while (mNext == 0 || mItems.count(mNext) != 0);
        mItems.emplace(mNext, std::move(item));
        return mNext;
    }
    // The pointer stays good while other items are added or erased, as std::map does not move its
    // nodes; it ends with the item itself.
    T* find(std::uint32_t handle) {
        auto it = mItems.find(handle);
        return it == mItems.end() ? nullptr : &it->second;
    }
    bool erase(std::uint32_t handle) { return mItems.erase(handle) != 0; }
    std::map<std::uint32_t, T>& items() { return mItems; }

private:
    std::map<std::uint32_t, T> mItems;
    std::uint32_t mNext = 0;
};

struct Texture {
    int width = 0;  // padded
    int height = 0;
    int originalWidth = 0;
    int originalHeight = 0;
    bool locked = false;
    bool lockedToWrite = false;
    // Names the pixels as they stand: the frame may keep a draw of them
    // while it holds.
    std::uint64_t version = 0;
    std::unique_ptr<std::uint32_t[]> pixels;  // width x height
    // A PNG not decoded yet: its file and its name, decoded when the
    // texture is first drawn or locked, or in a frame with nothing to show.
    std::vector<unsigned char> encoded;
    std::string name;
};

struct Effect {
    Mix_Chunk* chunk = nullptr;  // null when there is no mixer
};

// The music must be freed before bytes goes away, because SDL_mixer may go on reading from the
// buffer during playback.
struct Stream {
    std::vector<unsigned char> bytes;  // the music reads from here while it lives
    Mix_Music* music = nullptr;
};

// Converts an image into ARGB rows `pitch` pixels long. SDL converts plain
// pixels straight into the rows; a palette or a colour key (which becomes
// alpha) takes a converted copy first.
bool ConvertInto(SDL_Surface* image, std::uint32_t* dst, int pitch) {
    const std::size_t rowBytes = static_cast<std::size_t>(image->w) * 4;
    if (image->format->format == SDL_PIXELFORMAT_ABGR8888 && !SDL_HasColorKey(image)) {
        // What PNGs with alpha load as: red and blue change places, which
        // the compiler does many pixels at a time.
        SDL_LockSurface(image);
        for (int y = 0; y < image->h; ++y) {
            const auto* src = reinterpret_cast<const std::uint32_t*>(
                static_cast<const unsigned char*>(image->pixels) +
                static_cast<std::size_t>(y) * image->pitch);
            std::uint32_t* row = dst + static_cast<std::size_t>(y) * pitch;
            for (int x = 0; x < image->w; ++x) {
                const std::uint32_t p = src[x];
                row[x] = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
            }
        }
        SDL_UnlockSurface(image);
        return true;
    }
    if (!SDL_ISPIXELFORMAT_INDEXED(image->format->format) && !SDL_HasColorKey(image)) {
        SDL_LockSurface(image);
        const bool ok =
            SDL_ConvertPixels(image->w, image->h, image->format->format, image->pixels,
                              image->pitch, SDL_PIXELFORMAT_ARGB8888, dst, pitch * 4) == 0;
        SDL_UnlockSurface(image);
        if (ok) {
            return true;
        }
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) {
        return false;
    }
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        std::memcpy(dst + static_cast<std::size_t>(y) * pitch,
                    static_cast<const unsigned char*>(argb->pixels) +
                        static_cast<std::size_t>(y) * argb->pitch,
                    rowBytes);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

// Recognises the sound formats the mixer reads, for when there is no
// mixer to ask.
bool LooksLikeSound(const unsigned char* p, std::size_t n) {
    // RIFF is a container for other data as well, so the WAVE mark at offset 8 is needed too.
    if (n >= 12 && std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "WAVE", 4) == 0) {
        return true;
    }
    if (n >= 4 && (std::memcmp(p, "OggS", 4) == 0 || std::memcmp(p, "fLaC", 4) == 0 ||
                   std::memcmp(p, "FORM", 4) == 0)) {
        return true;
    }
    if (n >= 3 && std::memcmp(p, "ID3", 3) == 0) {
        return true;
    }
    // The sync is eleven set bits: 0xFF and the top three of the next byte. FF FB passes, since FB
    // & E0 is E0.
    return n >= 2 && p[0] == 0xFF && (p[1] & 0xE0) == 0xE0;  // MPEG frame sync
}

}  // namespace

struct HGE::Impl {
    // States.
    bool windowed = true;
    bool hideMouse = false;
    bool useSound = true;
    int screenWidth = 800;
    int screenHeight = 600;
    std::string title = "HGE";
    std::string icon;

    hgeFrame frame{800, 600};
    hgeInputState input;
    hgePackList packs;

    Table<Texture> textures;
    std::uint64_t textureVersions = 0;
    std::deque<HTEXTURE> undecoded;  // in the order loaded
    Table<Effect> effects;
    Table<Stream> streams;
    // The stream last started, 0 for none. It is not cleared when the music ends by itself, so
    // Channel_IsPlaying asks the mixer too.
    HSTREAM playingStream = 0;

    enum class Audio { Unopened, Audible, Silent, Absent };
    Audio audio = Audio::Unopened;
    bool audioDriverOnly = false;  // SDL's audio is up, without a mixer

    SDL_Window* window = nullptr;
    bool videoInit = false;
    bool quit = false;
    // The window lost or never had what it shows: the next present shows
    // the whole frame.
    bool showAll = true;
    std::uint64_t shownVersion = 0;  // of the frame
    std::uint64_t endedVersion = 0;  // of the frame at the last Gfx_EndScene
    std::vector<hgeFrame::Rect> shown;
    std::vector<SDL_Rect> rects;

    // Reads a whole file: packs first, then the file system.
    bool readFile(const char* name, std::vector<unsigned char>& data) {
        if (name == nullptr || *name == '\0') {
            return false;
        }
        if (packs.read(name, data)) {
            return true;
        }
        std::string path(name);
        std::replace(path.begin(), path.end(), '\\', '/');
        // A folder opens as a stream too, and seeks to an absurd size.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            return false;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return false;
        }
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        if (size < 0) {
            return false;
        }
        in.seekg(0, std::ios::beg);
        std::vector<unsigned char> buffer(static_cast<std::size_t>(size));
        if (size > 0 && !in.read(reinterpret_cast<char*>(buffer.data()), size)) {
            return false;
        }
        data.swap(buffer);
        return true;
    }

    // The bytes a load works on: a named file, or memory when size > 0.
    bool source(const char* filename, std::uint32_t size, std::vector<unsigned char>& data,
                const char* what) {
        // With a size, filename is not text but the address of that many bytes, so it must not be
        // printed or opened.
        if (size > 0) {
            if (filename == nullptr) {
                return false;
            }
            const auto* p = reinterpret_cast<const unsigned char*>(filename);
            data.assign(p, p + size);
            return true;
        }
        if (!readFile(filename, data)) {
            std::fprintf(stderr, "hge: cannot load %s '%s': file not found\n", what,
                         filename != nullptr ? filename : "(null)");
            return false;
        }
        return true;
    }

    // The name for messages. A memory load is shown by its size, as its pointer leads to raw
    // bytes: 512 gives "<memory, 512 bytes>".
    static std::string label(const char* filename, std::uint32_t size) {
        if (size > 0) {
            return "<memory, " + std::to_string(size) + " bytes>";
        }
        return filename != nullptr ? filename : "(null)";
    }

    void openAudio() {
        if (audio != Audio::Unopened) {
            return;
        }
        if (!useSound) {
            audio = Audio::Absent;
            return;
        }
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
                const char* driver = SDL_GetCurrentAudioDriver();
                audio = driver != nullptr && std::strcmp(driver, "dummy") == 0 ? Audio::Silent
                                                                               : Audio::Audible;
                return;
            }
            // A driver without a device to play on. Quitting it waits for
            // its device watcher (SDL's ALSA driver looks every 100 ms),
            // which would hold up the start as long: it stays until
            // shutdown, and the sounds load and go unheard.
            audioDriverOnly = true;
            audio = Audio::Absent;
            return;
        }
        // No usable device: the dummy driver keeps loads working, silently.
        const char* old = SDL_GetHint(SDL_HINT_AUDIODRIVER);
        const std::string previous = old != nullptr ? old : "";
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
            Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
            audio = Audio::Silent;
        } else {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            audio = Audio::Absent;
        }
        SDL_SetHint(SDL_HINT_AUDIODRIVER, previous.empty() ? nullptr : previous.c_str());
    }

    bool mixerOpen() const { return audio == Audio::Audible || audio == Audio::Silent; }

    void closeAudio() {
        for (auto& [handle, effect] : effects.items()) {
            if (effect.chunk != nullptr) {
                Mix_FreeChunk(effect.chunk);
                effect.chunk = nullptr;
            }
        }
        effects.items().clear();
        for (auto& [handle, stream] : streams.items()) {
            if (stream.music != nullptr) {
                Mix_FreeMusic(stream.music);
                stream.music = nullptr;
            }
        }
        streams.items().clear();
        playingStream = 0;
        if (mixerOpen()) {
            Mix_CloseAudio();
        }
        if (mixerOpen() || audioDriverOnly) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        audioDriverOnly = false;
        if (audio != Audio::Unopened) {
            Mix_Quit();
        }
        audio = Audio::Unopened;
    }

    // Sets the window's icon from the icon file, once both exist.
    void applyIcon() {
        if (window == nullptr || icon.empty()) {
            return;
        }
        std::vector<unsigned char> data;
        if (!source(icon.c_str(), 0, data, "icon")) {
            return;
        }
        if (PngTooLarge(data, "icon", icon.c_str())) {
            return;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        SDL_Surface* image = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
        if (image == nullptr) {
            std::fprintf(stderr, "hge: cannot load icon '%s': %s\n", icon.c_str(), IMG_GetError());
            return;
        }
        SDL_SetWindowIcon(window, image);
        SDL_FreeSurface(image);
    }

    // Decodes an image file into the texture at its size, padded; false
    // with one line on standard error when it is no usable image.
    static bool decode(Texture& t, const std::vector<unsigned char>& data,
                       const std::string& name) {
        SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        SDL_Surface* loaded = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
        if (loaded == nullptr) {
            std::fprintf(stderr, "hge: cannot load texture '%s': %s\n", name.c_str(),
                         IMG_GetError());
            return false;
        }
        if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxTextureSide ||
            loaded->h > kMaxTextureSide) {
            std::fprintf(stderr, "hge: cannot load texture '%s': unusable image\n", name.c_str());
            SDL_FreeSurface(loaded);
            return false;
        }
        t.originalWidth = loaded->w;
        t.originalHeight = loaded->h;
        t.width = NextPowerOfTwo(loaded->w);
        t.height = NextPowerOfTwo(loaded->h);
        const std::size_t count =
            static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height);
        // Every pixel is written once: the image into its rows, then the padding.
        t.pixels = std::make_unique_for_overwrite<std::uint32_t[]>(count);
        std::uint32_t* dst = t.pixels.get();
        if (!ConvertInto(loaded, dst, t.width)) {
            std::fprintf(stderr, "hge: cannot load texture '%s': unusable image\n", name.c_str());
            SDL_FreeSurface(loaded);
            t.pixels.reset();
            return false;
        }
        for (int y = 0; y < loaded->h; ++y) {
            std::fill(dst + static_cast<std::size_t>(y) * t.width + loaded->w,
                      dst + static_cast<std::size_t>(y + 1) * t.width, 0u);
        }
        std::fill(dst + static_cast<std::size_t>(loaded->h) * t.width, dst + count, 0u);
        SDL_FreeSurface(loaded);
        return true;
    }

    // The texture with its pixels, decoded now if they waited; an image that
    // does not decode to the size its header gave stays clear.
    Texture* ready(HTEXTURE tex) {
        Texture* t = textures.find(tex);
        if (t == nullptr || t->encoded.empty()) {
            return t;
        }
        const std::vector<unsigned char> data = std::move(t->encoded);
        t->encoded = {};
        Texture decoded;
        if (decode(decoded, data, t->name) && decoded.originalWidth == t->originalWidth &&
            decoded.originalHeight == t->originalHeight) {
            t->pixels = std::move(decoded.pixels);
        } else {
            t->pixels = std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(t->width) *
                                                          static_cast<std::size_t>(t->height));
        }
        t->name = {};
        return t;
    }

    // One texture that still waits is decoded, so that none holds up a later
    // frame.
    void decodeOneWaiting() {
        while (!undecoded.empty()) {
            const HTEXTURE tex = undecoded.front();
            undecoded.pop_front();
            const Texture* t = textures.find(tex);
            if (t != nullptr && !t->encoded.empty()) {
                ready(tex);
                return;
            }
        }
    }

    void closeWindow() {
        shown.clear();
        if (window != nullptr) {
            SDL_DestroyWindow(window);
            window = nullptr;
        }
        if (videoInit) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            videoInit = false;
        }
    }

    void applyScreenSize() {
        frame.resize(screenWidth, screenHeight);
        if (window != nullptr) {
            SDL_SetWindowSize(window, screenWidth, screenHeight);
            showAll = true;
        }
    }

    // The window surface keeps pixels as the frame does (32-bit xRGB or
    // ARGB): it is the record of what the window shows, and the frame's rows
    // copy into it as they are.
    static bool SameLayout(const SDL_PixelFormat& f) {
        return f.BytesPerPixel == 4 && f.Rmask == 0x00FF0000u && f.Gmask == 0x0000FF00u &&
               f.Bmask == 0x000000FFu && (f.Amask == 0 || f.Amask == 0xFF000000u);
    }

    // Copies into the surface the rows of the frame that differ from it in
    // the bits it keeps (all of them when showing the whole frame), each
    // from its first to its last differing pixel, and gathers neighbouring
    // rows into one rectangle.
    void copyChangedRows(SDL_Surface& surface, int w, int h) {
        const std::uint32_t keep = 0x00FFFFFFu | surface.format->Amask;
        const std::uint32_t* src = std::as_const(frame).pixels();
        for (int y = 0; y < h; ++y) {
            const std::uint32_t* f = src + static_cast<std::size_t>(y) * frame.width();
            auto* d = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface.pixels) +
                                                       static_cast<std::size_t>(y) * surface.pitch);
            int x0 = 0;
            int x1 = w;
            if (!showAll) {
                if (std::memcmp(f, d, static_cast<std::size_t>(w) * 4) == 0) {
                    continue;
                }
                while (x0 < w && ((f[x0] ^ d[x0]) & keep) == 0) {
                    ++x0;
                }
                if (x0 == w) {
                    continue;
                }
                while (((f[x1 - 1] ^ d[x1 - 1]) & keep) == 0) {
                    --x1;
                }
            }
            std::memcpy(d + x0, f + x0, static_cast<std::size_t>(x1 - x0) * 4);
            if (!rects.empty() && rects.back().y + rects.back().h == y) {
                SDL_Rect& r = rects.back();
                const int right = std::max(r.x + r.w, x1);
                r.x = std::min(r.x, x0);
                r.w = right - r.x;
                ++r.h;
            } else {
                rects.push_back(SDL_Rect{x0, y, x1 - x0, 1});
            }
        }
    }

    // Shows the frame in the window, as far as it differs from what shows.
    void present() {
        shown.clear();
        rects.clear();
        const std::uint64_t version = frame.version();
        if (!showAll && version == shownVersion) {
            return;  // the frame is the one shown
        }
        // Fetched every time: SDL makes a new one after the window resized.
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface == nullptr || (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)) {
            return;
        }
        const int w = std::min(frame.width(), surface->w);
        const int h = std::min(frame.height(), surface->h);
        if (showAll && (surface->w > w || surface->h > h)) {
            // A window larger than the frame: black beside and below it.
            const SDL_Rect right{w, 0, surface->w - w, surface->h};
            const SDL_Rect below{0, h, w, surface->h - h};
            SDL_FillRect(surface, &right, SDL_MapRGB(surface->format, 0, 0, 0));
            SDL_FillRect(surface, &below, SDL_MapRGB(surface->format, 0, 0, 0));
        }
        if (w > 0 && h > 0) {
            if (SameLayout(*surface->format)) {
                copyChangedRows(*surface, w, h);
            } else {
                // Any other layout is converted whole, every time.
                SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, std::as_const(frame).pixels(),
                                  frame.width() * 4, surface->format->format, surface->pixels,
                                  surface->pitch);
                rects.push_back(SDL_Rect{0, 0, w, h});
            }
        }
        if (showAll && (surface->w > w || surface->h > h)) {
            rects.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
        }
        if (SDL_MUSTLOCK(surface)) {
            SDL_UnlockSurface(surface);
        }
        // The surface holds the frame now: what did not reach the window is
        // only sent again by showing the whole frame.
        showAll = !rects.empty() && SDL_UpdateWindowSurfaceRects(
                                        window, rects.data(), static_cast<int>(rects.size())) != 0;
        if (showAll) {
            return;
        }
        shownVersion = version;
        for (const SDL_Rect& r : rects) {
            shown.push_back(hgeFrame::Rect{r.x, r.y, r.w, r.h});
        }
    }
};

HGE::HGE() : impl(std::make_unique<Impl>()) {}

HGE::~HGE() {
    System_Shutdown();
}

// Each successful call adds a reference that one Release gives back. A caller built for another
// interface version gets null and no reference.
HGE* hgeCreate(int ver) {
    if (ver != HGE_VERSION) {
        std::fprintf(stderr, "hge: interface version 0x%X requested, 0x%X provided\n",
                     static_cast<unsigned>(ver), static_cast<unsigned>(HGE_VERSION));
        return nullptr;
    }
    if (gEngine == nullptr) {
        gEngine = new HGE();
        gRefCount = 0;
    }
    // Saturate: a count at the top stays there and the engine is never freed.
    if (gRefCount < std::numeric_limits<std::uint64_t>::max()) {
        ++gRefCount;
    }
    return gEngine;
}

void HGE::Release() {
    // Calls on an engine that is not the current one, and calls at the saturated count, change
    // nothing.
    if (gEngine != this || gRefCount == 0 ||
        gRefCount == std::numeric_limits<std::uint64_t>::max()) {
        return;
    }
    if (--gRefCount == 0) {
        // gEngine is cleared before the delete, so it does not point to an engine being torn down.
        // The caller's pointer is dead after this.
        gEngine = nullptr;
        delete this;
    }
}

std::uint64_t HGE::System_GetRefCount() const {
    return gEngine == this ? gRefCount : 0;
}

std::size_t HGE::System_GetEffectCount() const {
    return impl->effects.items().size();
}

std::size_t HGE::System_GetStreamCount() const {
    return impl->streams.items().size();
}

// --- System ---

bool HGE::System_Initiate() {
    Impl& d = *impl;
    if (d.window != nullptr) {
        return true;
    }
    // The frame is drawn in software: the window surface shows it without a
    // GPU context, which SDL would otherwise set up behind the surface.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "hge: no video: %s\n", SDL_GetError());
        return false;
    }
    d.videoInit = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        (asked == nullptr || *asked == '\0')) {
        const char* display = std::getenv("DISPLAY");
        if (display != nullptr && *display != '\0') {
            std::fprintf(stderr, "hge: no display found: cannot open DISPLAY %s\n", display);
        } else {
            std::fprintf(stderr, "hge: no display found: DISPLAY is not set\n");
        }
        d.closeWindow();
        return false;
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (!d.windowed) {
        flags |= SDL_WINDOW_FULLSCREEN;
    }
    d.window = SDL_CreateWindow(d.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                d.screenWidth, d.screenHeight, flags);
    if (d.window == nullptr || SDL_GetWindowSurface(d.window) == nullptr) {
        std::fprintf(stderr, "hge: cannot open the window: %s\n", SDL_GetError());
        d.closeWindow();
        return false;
    }
    SDL_ShowCursor(d.hideMouse ? SDL_DISABLE : SDL_ENABLE);
    d.applyIcon();
    d.quit = false;
    d.showAll = true;
    return true;
}

void HGE::System_Shutdown() {
    Impl& d = *impl;
    d.closeAudio();
    d.frame.flush();  // it may still draw from the textures
    d.textures.items().clear();
    d.undecoded.clear();
    d.packs.removeAll();
    d.closeWindow();
}

void HGE::System_SetState(hgeBoolState state, bool value) {
    Impl& d = *impl;
    switch (state) {
        case HGE_WINDOWED:
            d.windowed = value;
            if (d.window != nullptr) {
                SDL_SetWindowFullscreen(d.window, value ? 0 : SDL_WINDOW_FULLSCREEN);
            }
            break;
        case HGE_HIDEMOUSE:
            d.hideMouse = value;
            // Without video the value is just stored, and System_Initiate applies it later.
            if (d.videoInit) {
                SDL_ShowCursor(value ? SDL_DISABLE : SDL_ENABLE);
            }
            break;
        case HGE_USESOUND:
            // Read when the mixer is opened; a mixer already open keeps running until shutdown.
            d.useSound = value;
            break;
    }
}

void HGE::System_SetState(hgeIntState state, int value) {
    Impl& d = *impl;
    // A value outside 1 to 16384 is ignored and the old size stays.
    if (value <= 0 || value > kMaxTextureSide) {
        return;
    }
    switch (state) {
        case HGE_SCREENWIDTH:
            d.screenWidth = value;
            break;
        case HGE_SCREENHEIGHT:
            d.screenHeight = value;
            break;
    }
    // Width and height arrive in separate calls and each resizes at once: going from 800 x 600 to
    // 1024 x 768 passes through 1024 x 600.
    d.applyScreenSize();
}

void HGE::System_SetState(hgeStringState state, const char* value) {
    Impl& d = *impl;
    if (state == HGE_TITLE) {
        d.title = value != nullptr ? value : "";
        if (d.window != nullptr) {
            SDL_SetWindowTitle(d.window, d.title.c_str());
        }
    } else if (state == HGE_ICON) {
        d.icon = value != nullptr ? value : "";
        d.applyIcon();
    }
}

bool HGE::System_GetState(hgeBoolState state) const {
    switch (state) {
        case HGE_WINDOWED:
            return impl->windowed;
        case HGE_HIDEMOUSE:
            return impl->hideMouse;
        case HGE_USESOUND:
            return impl->useSound;
    }
    return false;
}

int HGE::System_GetState(hgeIntState state) const {
    switch (state) {
        case HGE_SCREENWIDTH:
            return impl->screenWidth;
        case HGE_SCREENHEIGHT:
            return impl->screenHeight;
    }
    return 0;
}

SDL_Window* HGE::System_GetState(hgeHwndState /*state*/) const {
    return impl->window;
}

// The pointer leads into the engine's own string, so it is good until that state is set again or
// the engine goes away.
const char* HGE::System_GetState(hgeStringState state) const {
    switch (state) {
        case HGE_TITLE:
            return impl->title.c_str();
        case HGE_ICON:
            return impl->icon.c_str();
    }
    return "";
}

bool HGE::System_ProcessEvents() {
    Impl& d = *impl;
    d.input.beginFrame();
    if (d.videoInit) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) {
                d.quit = true;
            } else {
                System_WindowEvent(event);
                d.input.feedEvent(event);
            }
        }
    }
    return !d.quit;
}

void HGE::System_WindowEvent(const SDL_Event& event) {
    Impl& d = *impl;
    if (event.type != SDL_WINDOWEVENT || d.window == nullptr ||
        event.window.windowID != SDL_GetWindowID(d.window)) {
        return;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SHOWN:  // what was shown before the mapping is lost
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            d.showAll = true;
            break;
        default:
            break;
    }
}

bool HGE::System_Snapshot(const char* filename) {
    if (filename == nullptr) {
        std::fprintf(stderr, "hge: cannot save frame: no file name\n");
        return false;
    }
    return impl->frame.savePNG(filename);
}

// --- Resources ---

void* HGE::Resource_Load(const char* filename, std::uint32_t* size) {
    std::vector<unsigned char> data;
    // The size is reported in 32 bits, so a larger file counts as a failure and is not cut short.
    if (!impl->readFile(filename, data) ||
        data.size() > std::numeric_limits<std::uint32_t>::max()) {
        std::fprintf(stderr, "hge: cannot load resource '%s'\n",
                     filename != nullptr ? filename : "(null)");
        return nullptr;
    }
    // One spare zero byte, so text files can be read as strings.
    auto* block = new unsigned char[data.size() + 1];
    if (!data.empty()) {
        std::memcpy(block, data.data(), data.size());
    }
    block[data.size()] = 0;
    // The spare byte is not part of the reported size. An empty file gives size 0 and a block that
    // is not null.
    if (size != nullptr) {
        *size = static_cast<std::uint32_t>(data.size());
    }
    return block;
}

// For blocks from Resource_Load, which come from new[]; null is allowed, as delete[] ignores it.
void HGE::Resource_Free(void* data) {
    delete[] static_cast<unsigned char*>(data);
}

bool HGE::Resource_AttachPack(const char* filename, const char* password) {
    return impl->packs.attach(filename, password);
}

void HGE::Resource_RemovePack(const char* filename) {
    impl->packs.remove(filename);
}

void HGE::Resource_RemoveAllPacks() {
    impl->packs.removeAll();
}

// --- Sound ---

HEFFECT HGE::Effect_Load(const char* filename, std::uint32_t size) {
    Impl& d = *impl;
    std::vector<unsigned char> data;
    if (!d.source(filename, size, data, "effect")) {
        return 0;
    }
    d.openAudio();
    Effect effect;
    if (d.mixerOpen()) {
        SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        // The samples are decoded into the chunk, so the file's bytes may go when this method
        // returns.
        effect.chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (effect.chunk == nullptr) {
            std::fprintf(stderr, "hge: cannot load effect '%s': %s\n",
                         Impl::label(filename, size).c_str(), Mix_GetError());
            return 0;
        }
    } else if (!LooksLikeSound(data.data(), data.size())) {
        std::fprintf(stderr, "hge: cannot load effect '%s': not a sound file\n",
                     Impl::label(filename, size).c_str());
        return 0;
    }
    return d.effects.add(std::move(effect));
}

void HGE::Effect_Free(HEFFECT eff) {
    Effect* effect = impl->effects.find(eff);
    if (effect == nullptr) {
        return;
    }
    if (effect->chunk != nullptr) {
        Mix_FreeChunk(effect->chunk);  // halts the channels playing it
    }
    impl->effects.erase(eff);
}

HCHANNEL HGE::Effect_Play(HEFFECT eff) {
    return Effect_PlayEx(eff);
}

HCHANNEL HGE::Effect_PlayEx(HEFFECT eff, int volume, int /*pan*/, float /*pitch*/, bool loop) {
    Effect* effect = impl->effects.find(eff);
    if (effect == nullptr || effect->chunk == nullptr) {
        return 0;
    }
    // -1 takes the first free mixer channel; with none free the call fails and nothing is cut off.
    // The loop argument counts repeats: 0 plays once, -1 goes on forever.
    const int channel = Mix_PlayChannel(-1, effect->chunk, loop ? -1 : 0);
    if (channel < 0) {
        return 0;
    }
    // Set afterwards, because the channel is not known before. The range 0 to 100 maps to the
    // mixer's 0 to 128: 50 gives 64.
    Mix_Volume(channel, std::clamp(volume, 0, 100) * MIX_MAX_VOLUME / 100);
    // Mixer channels start at 0, which here means failure, so they are shifted by one: mixer
    // channel 0 is returned as 1.
    return static_cast<HCHANNEL>(channel) + 1;
}

HSTREAM HGE::Stream_Load(const char* filename, std::uint32_t size) {
    Impl& d = *impl;
    // Unlike an effect, the record keeps the file's bytes, because music is decoded while it
    // plays.
    Stream stream;
    if (!d.source(filename, size, stream.bytes, "stream")) {
        return 0;
    }
    d.openAudio();
    if (d.mixerOpen()) {
        SDL_RWops* rw =
            SDL_RWFromConstMem(stream.bytes.data(), static_cast<int>(stream.bytes.size()));
        stream.music = rw != nullptr ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (stream.music == nullptr) {
            std::fprintf(stderr, "hge: cannot load stream '%s': %s\n",
                         Impl::label(filename, size).c_str(), Mix_GetError());
            return 0;
        }
    } else if (!LooksLikeSound(stream.bytes.data(), stream.bytes.size())) {
        std::fprintf(stderr, "hge: cannot load stream '%s': not a sound file\n",
                     Impl::label(filename, size).c_str());
        return 0;
    }
    // The vector's buffer does not move with the record, so the music keeps
    // reading valid memory.
    return d.streams.add(std::move(stream));
}

void HGE::Stream_Free(HSTREAM handle) {
    Impl& d = *impl;
    Stream* stream = d.streams.find(handle);
    if (stream == nullptr) {
        return;
    }
    // The music is halted here before it is freed, and playingStream must not go on naming a
    // handle that is gone.
    if (d.playingStream == handle) {
        Mix_HaltMusic();
        d.playingStream = 0;
    }
    if (stream->music != nullptr) {
        Mix_FreeMusic(stream->music);
    }
    d.streams.erase(handle);
}

HCHANNEL HGE::Stream_Play(HSTREAM handle, bool loop, int volume) {
    Impl& d = *impl;
    Stream* stream = d.streams.find(handle);
    if (stream == nullptr || stream->music == nullptr) {
        return 0;
    }
    // The mixer plays one music at a time, so this replaces the stream before it, whose channel
    // then no longer counts as playing. Here the argument counts plays, so once is 1, not 0 as for
    // effects.
    if (Mix_PlayMusic(stream->music, loop ? -1 : 1) != 0) {
        return 0;
    }
    Mix_VolumeMusic(std::clamp(volume, 0, 100) * MIX_MAX_VOLUME / 100);
    d.playingStream = handle;
    return kStreamChannel | handle;
}

void HGE::Channel_Stop(HCHANNEL chn) {
    if (chn == 0 || !impl->mixerOpen()) {
        return;
    }
    if ((chn & kStreamChannel) != 0) {
        // The channel of a stream that has since been replaced does nothing, so an old value
        // cannot stop the current music.
        if (impl->playingStream == (chn & ~kStreamChannel)) {
            Mix_HaltMusic();
            impl->playingStream = 0;
        }
        return;
    }
    Mix_HaltChannel(static_cast<int>(chn) - 1);
}

void HGE::Channel_StopAll() {
    if (!impl->mixerOpen()) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    impl->playingStream = 0;
}

bool HGE::Channel_IsPlaying(HCHANNEL chn) {
    if (chn == 0 || !impl->mixerOpen()) {
        return false;
    }
    if ((chn & kStreamChannel) != 0) {
        return impl->playingStream == (chn & ~kStreamChannel) && Mix_PlayingMusic() != 0;
    }
    return Mix_Playing(static_cast<int>(chn) - 1) != 0;
}

// Opens the mixer if nothing has yet, so the answer reflects a real attempt. The dummy driver
// gives false.
bool HGE::Sound_IsAudible() {
    impl->openAudio();
    return impl->audio == Impl::Audio::Audible;
}

// --- Input ---

void HGE::Input_GetMousePos(float* x, float* y) {
    if (x != nullptr) {
        *x = impl->input.mouseX();
    }
    if (y != nullptr) {
        *y = impl->input.mouseY();
    }
}

void HGE::Input_SetMousePos(float x, float y) {
    // The state is fed directly, so polls see the position at once and the call also works without
    // a window.
    impl->input.feedMouseMove(x, y);
    if (impl->window != nullptr) {
        SDL_WarpMouseInWindow(impl->window, static_cast<int>(x), static_cast<int>(y));
    }
}

bool HGE::Input_IsMouseOver() {
    return impl->input.mouseOver();
}

int HGE::Input_GetKey() {
    return impl->input.key();
}

bool HGE::Input_GetKeyState(int key) {
    return impl->input.keyHeld(key);
}

bool HGE::Input_KeyDown(int key) {
    return impl->input.pressedThisFrame(key);
}

bool HGE::Input_KeyUp(int key) {
    return impl->input.releasedThisFrame(key);
}

int HGE::Input_GetMouseWheel() {
    return impl->input.wheel();
}

// The live state and not a copy: whoever feeds it, such as an input dispatcher, changes what the
// polls above return.
hgeInputState& HGE::Input_GetState() {
    return impl->input;
}

// --- Graphics ---

bool HGE::Gfx_BeginScene() {
    // A clip left from the scene before would cut this one. The old picture stays until Gfx_Clear
    // or new drawing covers it.
    impl->frame.resetClip();
    return true;
}

void HGE::Gfx_EndScene() {
    Impl& d = *impl;
    // A frame like the last has time to spare.
    const std::uint64_t version = d.frame.version();
    if (version == d.endedVersion) {
        d.decodeOneWaiting();
    }
    d.endedVersion = version;
    if (d.window != nullptr) {
        d.present();
    }
}

const std::vector<hgeFrame::Rect>& HGE::Gfx_GetShownRects() const {
    return impl->shown;
}

void HGE::Gfx_Clear(std::uint32_t color) {
    impl->frame.clear(color);
}

void HGE::Gfx_RenderLine(float x1, float y1, float x2, float y2, std::uint32_t color) {
    // Floor, not a plain cast, which rounds toward zero: -0.5 has to land on pixel -1, not 0.
    impl->frame.drawLine(static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1)),
                         static_cast<int>(std::floor(x2)), static_cast<int>(std::floor(y2)), color);
}

void HGE::Gfx_SetClipping(int x, int y, int w, int h) {
    impl->frame.setClip(x, y, w, h);
}

void HGE::Gfx_RenderTexture(HTEXTURE tex, float sx, float sy, float sw, float sh, float x, float y,
                            float scaleX, float scaleY, std::uint32_t color) {
    Impl& d = *impl;
    if (tex == 0) {
        if (scaleX > 0.0f && scaleY > 0.0f) {
            d.frame.fillRect(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)),
                             static_cast<int>(std::lround(sw * scaleX)),
                             static_cast<int>(std::lround(sh * scaleY)), color);
        }
        return;
    }
    const Texture* t = d.ready(tex);
    if (t == nullptr) {
        return;
    }
    d.frame.blendImage(t->pixels.get(), t->width, t->height, t->width,
                       static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy)),
                       static_cast<int>(std::lround(sw)), static_cast<int>(std::lround(sh)), x, y,
                       scaleX, scaleY, color, t->version);
}

hgeFrame& HGE::Gfx_GetFrame() {
    return impl->frame;
}

// --- Textures ---

HTEXTURE HGE::Texture_Create(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) {
        std::fprintf(stderr, "hge: cannot create a texture of %d x %d\n", width, height);
        return 0;
    }
    Texture t;
    t.originalWidth = width;
    t.originalHeight = height;
    t.width = NextPowerOfTwo(width);
    t.height = NextPowerOfTwo(height);
    t.pixels = std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(t.width) *
                                                 static_cast<std::size_t>(t.height));
    t.version = ++impl->textureVersions;
    return impl->textures.add(std::move(t));
}

HTEXTURE HGE::Texture_Load(const char* filename, std::uint32_t size, bool /*bMipmap*/) {
    Impl& d = *impl;
    std::vector<unsigned char> data;
    if (!d.source(filename, size, data, "texture")) {
        return 0;
    }
    if (PngTooLarge(data, "texture", Impl::label(filename, size).c_str())) {
        return 0;
    }
    Texture t;
    int width = 0;
    int height = 0;
    if (PngSize(data, width, height)) {
        // Decoded when first used: the images a first frame does not show
        // do not hold it up.
        t.originalWidth = width;
        t.originalHeight = height;
        t.width = NextPowerOfTwo(width);
        t.height = NextPowerOfTwo(height);
        t.encoded = std::move(data);
        t.name = Impl::label(filename, size);
    } else if (!Impl::decode(t, data, Impl::label(filename, size))) {
        return 0;
    }
    t.version = ++d.textureVersions;
    const HTEXTURE tex = d.textures.add(std::move(t));
    if (!d.textures.find(tex)->encoded.empty()) {
        d.undecoded.push_back(tex);
    }
    return tex;
}

void HGE::Texture_Free(HTEXTURE tex) {
    if (impl->textures.find(tex) != nullptr) {
        impl->frame.flush();  // it may still draw from the texture
        impl->textures.erase(tex);
    }
}

// The padded width, or with bOriginal the width asked for or loaded: 512 against 300. An unknown
// handle gives 0.
int HGE::Texture_GetWidth(HTEXTURE tex, bool bOriginal) {
    const Texture* t = impl->textures.find(tex);
    if (t == nullptr) {
        return 0;
    }
    return bOriginal ? t->originalWidth : t->width;
}

int HGE::Texture_GetHeight(HTEXTURE tex, bool bOriginal) {
    const Texture* t = impl->textures.find(tex);
    if (t == nullptr) {
        return 0;
    }
    return bOriginal ? t->originalHeight : t->height;
}

std::uint32_t* HGE::Texture_Lock(HTEXTURE tex, bool bReadOnly, int left, int top, int width,
                                 int height) {
    Texture* t = impl->ready(tex);
    if (t == nullptr || t->locked) {
        return nullptr;
    }
    if (left < 0 || top < 0 || width < 0 || height < 0 || left >= t->width || top >= t->height ||
        width > t->width - left || height > t->height - top) {
        return nullptr;
    }
    t->locked = true;
    t->lockedToWrite = !bReadOnly;
    if (!bReadOnly) {
        // What the frame keeps of the texture is drawn before it changes.
        impl->frame.flush();
        t->version = ++impl->textureVersions;
    }
    return t->pixels.get() + static_cast<std::size_t>(top) * t->width + left;
}

void HGE::Texture_Unlock(HTEXTURE tex) {
    Texture* t = impl->textures.find(tex);
    if (t != nullptr) {
        // Written while locked: a draw kept meanwhile saw other pixels.
        if (t->lockedToWrite) {
            t->version = ++impl->textureVersions;
        }
        t->locked = false;
        t->lockedToWrite = false;
    }
}
