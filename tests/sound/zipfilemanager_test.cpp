#include "sound/zipfilemanager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/hge/hgetestfiles.h"

namespace {

class ZipFileManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        hge = hgeCreate(HGE_VERSION);
        ASSERT_NE(hge, nullptr);
    }
    void TearDown() override {
        hge->Resource_RemoveAllPacks();
        hge->Release();
    }
    // Whether the engine can read the entry now.
    bool Readable(const char* name) {
        std::uint32_t size = 0;
        void* data = hge->Resource_Load(name, &size);
        const bool ok = data != nullptr && size == entry.size();
        hge->Resource_Free(data);
        return ok;
    }

    HGE* hge = nullptr;
    hgetest::TempDir dir;
    std::vector<unsigned char> entry = {'p', 'a', 'c', 'k', 'e', 'd'};
};

TEST_F(ZipFileManagerTest, AttachesWithTheCallersPasswordOrNone) {
    const std::string plain = dir.file("plain.zip");
    const std::string locked = dir.file("locked.zip");
    ASSERT_TRUE(hgetest::WriteZip(plain, {{"in/plain.txt", entry}}));
    ASSERT_TRUE(hgetest::WriteZip(locked, {{"in/locked.txt", entry}}, "s3cret"));
    const struct {
        const char* pack;
        const char* name;
        const char* password;
        bool readable;
    } cases[] = {
        {plain.c_str(), "in/plain.txt", nullptr, true},
        {locked.c_str(), "in/locked.txt", "s3cret", true},
        {locked.c_str(), "in/locked.txt", nullptr, false},
        {locked.c_str(), "in/locked.txt", "wrong", false},
    };
    ZipFileManager packs;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + (c.password ? c.password : "no password"));
        EXPECT_TRUE(packs.AttachPack(c.pack, c.password));
        ::testing::internal::CaptureStderr();  // the engine names what it cannot read
        EXPECT_EQ(Readable(c.name), c.readable);
        ::testing::internal::GetCapturedStderr();
        packs.RemoveAllPacks(0);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(Readable(c.name)) << "removed";
        ::testing::internal::GetCapturedStderr();
    }
    EXPECT_FALSE(packs.AttachPack(dir.file("none.zip").c_str(), nullptr));
}

TEST_F(ZipFileManagerTest, TheDestructorLeavesPacksAndTheEngineReference) {
    const std::string plain = dir.file("plain.zip");
    ASSERT_TRUE(hgetest::WriteZip(plain, {{"kept.txt", entry}}));
    const std::uint64_t refs = hge->System_GetRefCount();
    {
        ZipFileManager packs;
        EXPECT_EQ(hge->System_GetRefCount(), refs + 1);
        ASSERT_TRUE(packs.AttachPack(plain.c_str(), nullptr));
    }
    EXPECT_EQ(hge->System_GetRefCount(), refs + 1);
    EXPECT_TRUE(Readable("kept.txt"));
}

TEST_F(ZipFileManagerTest, PackHelperIsMadeOnce) {
    const std::uint64_t refs = hge->System_GetRefCount();
    CreatePackHelperOnce();
    EXPECT_EQ(hge->System_GetRefCount(), refs + 1) << "the helper's reference stays";
    CreatePackHelperOnce();
    CreatePackHelperOnce();
    EXPECT_EQ(hge->System_GetRefCount(), refs + 1) << "later calls build nothing";
}

TEST_F(ZipFileManagerTest, DeleteResourceManagerDeletesOnce) {
    ASSERT_EQ(g_pResourceManager, nullptr);
    DeleteResourceManager();  // nothing set: nothing to do

    const std::string wav = dir.file("r.wav");
    hgetest::WriteBytes(wav, hgetest::WavBytes());
    const std::uint64_t refs = hge->System_GetRefCount();
    const std::size_t effects = hge->System_GetEffectCount();
    g_pResourceManager = new hgeResourceManager();
    ASSERT_NE(g_pResourceManager->GetEffect(wav.c_str()), 0u);
    EXPECT_EQ(hge->System_GetEffectCount(), effects + 1);

    DeleteResourceManager();
    EXPECT_EQ(g_pResourceManager, nullptr);
    EXPECT_EQ(hge->System_GetEffectCount(), effects) << "its resources went with it";
    EXPECT_EQ(hge->System_GetRefCount(), refs);
    DeleteResourceManager();  // a second call deletes nothing more
    EXPECT_EQ(hge->System_GetRefCount(), refs);
}

}  // namespace
