#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/hge/hge.h"
#include "platform/hge/hgeresource.h"
#include "tests/platform/hge/hgetestfiles.h"

namespace {

// Our own lines on stderr (audio libraries may add their own).
int EngineLines(const std::string& err) {
    // Counts the lines that start with "hge:", so "hge: a\nother\n" gives 1. A last line without a
    // newline counts too, and a line shorter than four characters simply does not match.
    int n = 0;
    std::size_t at = 0;
    while (at < err.size()) {
        const std::size_t end = err.find('\n', at);
        n += err.compare(at, 4, "hge:") == 0;
        at = end == std::string::npos ? err.size() : end + 1;
    }
    return n;
}

class SoundTest : public hgetest::EngineTest {
protected:
    void SetUp() override {
        // Headless and silent, whatever the machine has.
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The driver has to be in the environment before the base class creates the engine. The 0
        // passed to setenv keeps a driver that is already set there.
        hgetest::EngineTest::SetUp();
    }
};

TEST_F(SoundTest, EffectLoadPlayFree) {
    const std::string wav = dir.file("a.wav");
    hgetest::WriteBytes(wav, hgetest::WavBytes());
    const HEFFECT eff = hge->Effect_Load(wav.c_str());
    ASSERT_NE(eff, 0u);
    // The dummy driver plays silently; either way playing does not fail hard.
    const HCHANNEL chn = hge->Effect_Play(eff);
    if (chn != 0) {
        hge->Channel_Stop(chn);
    }
    EXPECT_FALSE(hge->Sound_IsAudible()) << "tests run on the dummy audio driver";
    hge->Effect_Free(eff);
    // Freeing a handle twice must be harmless, and a stale handle must play nothing.
    hge->Effect_Free(eff);
    EXPECT_EQ(hge->Effect_Play(eff), 0u) << "freed";
}

TEST_F(SoundTest, StreamLoadPlayFree) {
    const std::string wav = dir.file("music.wav");
    // 4000 samples at 8000 per second last half a second; looping keeps the channel busy until the
    // stream is freed.
    hgetest::WriteBytes(wav, hgetest::WavBytes(4000));
    const HSTREAM stream = hge->Stream_Load(wav.c_str());
    ASSERT_NE(stream, 0u);
    const HCHANNEL chn = hge->Stream_Play(stream, true, 50);
    if (chn != 0) {
        EXPECT_TRUE(hge->Channel_IsPlaying(chn));
    }
    hge->Stream_Free(stream);  // stops it first
    if (chn != 0) {
        EXPECT_FALSE(hge->Channel_IsPlaying(chn));
    }
    hge->Channel_StopAll();
}

TEST_F(SoundTest, EffectFromMemoryAndFromPack) {
    const auto bytes = hgetest::WavBytes();
    // Given a size, the first argument is taken as the sound data itself and not as a path.
    const HEFFECT mem = hge->Effect_Load(reinterpret_cast<const char*>(bytes.data()),
                                         static_cast<std::uint32_t>(bytes.size()));
    EXPECT_NE(mem, 0u);
    hge->Effect_Free(mem);

    const std::string zip = dir.file("snd.zip");
    ASSERT_TRUE(hgetest::WriteZip(zip, {{"Kivora/Sounds/a.wav", bytes}}, "pw"));
    ASSERT_TRUE(hge->Resource_AttachPack(zip.c_str(), "pw"));
    // The doubled slashes must still find the entry, which is also encrypted.
    const HEFFECT packed = hge->Effect_Load("Kivora//Sounds//a.wav");
    EXPECT_NE(packed, 0u);
    hge->Effect_Free(packed);
    hge->Resource_RemoveAllPacks();
}

TEST_F(SoundTest, MissingOrCorruptSoundGivesZeroAndOneLine) {
    const std::string missing = dir.file("none.wav");
    const std::string corrupt = dir.file("bad.wav");
    hgetest::WriteBytes(corrupt,
                        {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'j', 'u', 'n', 'k'});
    const std::string folder = dir.file("folder.wav");
    std::filesystem::create_directory(folder);
    for (const std::string& path : {missing, corrupt, folder}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(hge->Effect_Load(path.c_str()), 0u) << path;
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(path), std::string::npos) << err;
        EXPECT_EQ(EngineLines(err), 1) << err;

        ::testing::internal::CaptureStderr();
        EXPECT_EQ(hge->Stream_Load(path.c_str()), 0u) << path;
        err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(path), std::string::npos) << err;
        EXPECT_EQ(EngineLines(err), 1) << err;
    }
}

TEST_F(SoundTest, ResourceManagerCachesAndFreesOnDelete) {
    // The local variable hides the fixture's method of the same name, hence this->.
    const std::string png = this->png("r.png", 2, 2, std::vector<std::uint32_t>(4, 0xFF000000u));
    const std::string wav = dir.file("r.wav");
    hgetest::WriteBytes(wav, hgetest::WavBytes());
    auto* rm = new hgeResourceManager("unused.res");
    EXPECT_EQ(hge->System_GetRefCount(), 2u);
    const HTEXTURE tex = rm->GetTexture(png.c_str());
    ASSERT_NE(tex, 0u);
    // The same handle for the same path shows that the second request is served from the cache.
    EXPECT_EQ(rm->GetTexture(png.c_str()), tex);
    EXPECT_NE(rm->GetEffect(wav.c_str()), 0u);
    // Frees the cached resources and gives up the manager's engine reference. The fixture still
    // holds its own, so hge can be asked about the old handle.
    delete rm;
    EXPECT_EQ(hge->Texture_GetWidth(tex, true), 0) << "freed with the manager";
    EXPECT_EQ(hge->System_GetRefCount(), 1u);
}

// No audio device: sound switched off, or an audio driver the system does not
// have. Sound files still load, so callers keep their handles, and playing
// them is silent; a file that is no sound is still refused.
TEST_F(SoundTest, WithoutAnAudioDeviceSoundsLoadAndPlaySilently) {
    const std::string wav = dir.file("quiet.wav");
    hgetest::WriteBytes(wav, hgetest::WavBytes(4000));
    const std::string junk = dir.file("junk.wav");
    hgetest::WriteBytes(junk, {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd', '!'});
    const char* pszDriver = std::getenv("SDL_AUDIODRIVER");
    const std::string strDriver = pszDriver != nullptr ? pszDriver : "";
    for (bool bSwitchedOff : {true, false}) {
        SCOPED_TRACE(bSwitchedOff ? "sound switched off" : "no such audio driver");
        // A fresh engine opens the audio device anew on its first load.
        hge->Release();
        if (!bSwitchedOff)
            ::setenv("SDL_AUDIODRIVER", "kivora-no-such-driver", 1);
        hge = hgeCreate(HGE_VERSION);
        ASSERT_EQ(hge->System_GetRefCount(), 1u);
        if (bSwitchedOff)
            hge->System_SetState(HGE_USESOUND, false);

        const HEFFECT eff = hge->Effect_Load(wav.c_str());
        EXPECT_NE(eff, 0u);
        const HSTREAM stream = hge->Stream_Load(wav.c_str());
        EXPECT_NE(stream, 0u);
        const HCHANNEL effect = hge->Effect_PlayEx(eff, 80, 0, 1.0f, true);
        const HCHANNEL music = hge->Stream_Play(stream, true, 50);
        if (bSwitchedOff) {
            EXPECT_EQ(effect, 0u);
            EXPECT_EQ(music, 0u);
        }
        EXPECT_FALSE(hge->Sound_IsAudible());
        hge->Channel_Stop(effect);
        hge->Channel_StopAll();
        EXPECT_FALSE(hge->Channel_IsPlaying(effect));
        EXPECT_FALSE(hge->Channel_IsPlaying(music));
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(hge->Effect_Load(junk.c_str()), 0u);
        ::testing::internal::GetCapturedStderr();
        hge->Stream_Free(stream);
        hge->Effect_Free(eff);
        ::setenv("SDL_AUDIODRIVER", strDriver.c_str(), 1);
    }
}

}  // namespace
