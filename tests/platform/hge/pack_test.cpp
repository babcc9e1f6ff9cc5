/*
 * Tests that resources are found in attached ZIP packs ahead of the file system. The images differ
 * in width, so the width of a loaded texture tells which source served it. Tests write a pack,
 * attach it, load by name and detach it again; packs stay attached to the engine until removed, so
 * the order of these steps decides each result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/hge/hge.h"
#include "platform/hge/hgepacklist.h"
#include "tests/platform/hge/hgetestfiles.h"

namespace {

class PackTest : public hgetest::EngineTest {
protected:
    void SetUp() override {
        hgetest::EngineTest::SetUp();
        // The pack holds a 3 x 1 image; the file system one of the same name is 2 x 2.
        packed = hgetest::ReadBytes(png("packed.png", 3, 1, {0xFF010203u, 0xFF040506u, 0u}));
        hgetest::WriteBytes(
            dir.file("tile.png"),
            hgetest::ReadBytes(png("fs.png", 2, 2, std::vector<std::uint32_t>(4, 0xFFFFFFFFu))));
    }
    void TearDown() override {
        // Runs even if SetUp failed, hence the null check. Packs must go before the base class
        // releases the engine, because hge is not to be used after that.
        if (hge != nullptr) {
            hge->Resource_RemoveAllPacks();
        }
        hgetest::EngineTest::TearDown();
    }
    // Loads "tile.png" relative to the test folder, as a game path would be.
    int LoadedWidth(const std::string& name) {
        const HTEXTURE tex = hge->Texture_Load(name.c_str());
        // With true the image's own width is returned, such as 3, and not that of the padded
        // texture, which is 4.
        const int w = hge->Texture_GetWidth(tex, true);
        hge->Texture_Free(tex);
        return w;
    }
    std::vector<unsigned char> packed;
};

TEST_F(PackTest, TextureFromPackBeforeFileSystem) {
    const std::string zip = dir.file("res.zip");
    const std::string inside = dir.file("tile.png");
    // Entry named as the file-system path, without its leading slash.
    ASSERT_TRUE(hgetest::WriteZip(zip, {{hgePackList::normalise(inside), packed}}));
    EXPECT_EQ(LoadedWidth(inside), 2) << "no pack yet: the file system";
    ASSERT_TRUE(hge->Resource_AttachPack(zip.c_str()));
    EXPECT_EQ(LoadedWidth(inside), 3) << "the pack comes first";
    // Detaching brings the file on disk back into view, so the pack only hid it.
    hge->Resource_RemoveAllPacks();
    EXPECT_EQ(LoadedWidth(inside), 2);
}

TEST_F(PackTest, NamesMatchWithoutCaseAndWithBackslashes) {
    const std::string zip = dir.file("res.zip");
    ASSERT_TRUE(hgetest::WriteZip(zip, {{"Kivora/Images/Tile.png", packed}}));
    ASSERT_TRUE(hge->Resource_AttachPack(zip.c_str(), nullptr));
    // One entry must answer to other case, backslashes, doubled slashes and a leading "./".
    for (const char* name : {"Kivora/Images/Tile.png", "kivora\\images\\tile.png",
                             "Kivora//Images//Tile.png", "./Kivora/Images/Tile.png"}) {
        EXPECT_EQ(LoadedWidth(name), 3) << name;
    }
    std::uint32_t size = 0;
    void* data = hge->Resource_Load("Kivora/Images/Tile.png", &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, packed.size());
    // The loaded bytes belong to the caller and go back through Resource_Free.
    hge->Resource_Free(data);
}

TEST_F(PackTest, PasswordProtectedPack) {
    const std::string zip = dir.file("secret.zip");
    ASSERT_TRUE(hgetest::WriteZip(zip, {{"img/a.png", packed}}, "s3cret"));

    ASSERT_TRUE(hge->Resource_AttachPack(zip.c_str(), "s3cret"));
    EXPECT_EQ(LoadedWidth("img/a.png"), 3);
    // The pack with the right password has to go first; packs are searched in the order attached,
    // so it would otherwise still serve the entry below.
    hge->Resource_RemoveAllPacks();

    // Without or with a wrong password the entry cannot be read.
    for (const char* password : {static_cast<const char*>(nullptr), "wrong"}) {
        // Attaching succeeds whatever the password is. It matters only when an entry is read, so
        // the error comes from the load and names the entry.
        ASSERT_TRUE(hge->Resource_AttachPack(zip.c_str(), password));
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(hge->Texture_Load("img/a.png"), 0u) << (password ? password : "(none)");
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("img/a.png"), std::string::npos);
        hge->Resource_RemoveAllPacks();
    }
}

TEST_F(PackTest, PacksSearchedInOrderAndRemovedOneByOne) {
    const std::string first = dir.file("first.zip");
    const std::string second = dir.file("second.zip");
    const auto wide =
        hgetest::ReadBytes(png("w.png", 5, 1, std::vector<std::uint32_t>(5, 0xFF000000u)));
    ASSERT_TRUE(hgetest::WriteZip(first, {{"a.png", packed}}));
    // Both packs hold a.png, 3 wide in the first and 5 wide in the second, while b.png exists only
    // in the second.
    ASSERT_TRUE(hgetest::WriteZip(second, {{"a.png", wide}, {"b.png", wide}}));
    ASSERT_TRUE(hge->Resource_AttachPack(first.c_str()));
    ASSERT_TRUE(hge->Resource_AttachPack(second.c_str()));
    EXPECT_EQ(LoadedWidth("a.png"), 3);
    EXPECT_EQ(LoadedWidth("b.png"), 5) << "found in the second pack";
    hge->Resource_RemovePack(first.c_str());
    // With the first pack gone, the same name falls through to the second one.
    EXPECT_EQ(LoadedWidth("a.png"), 5);
}

TEST_F(PackTest, AttachFailsForMissingOrBrokenPack) {
    EXPECT_FALSE(hge->Resource_AttachPack(dir.file("none.zip").c_str()));
    const std::string broken = dir.file("broken.zip");
    // Five bytes that begin like a ZIP but are too short to be one.
    hgetest::WriteBytes(broken, {'P', 'K', 1, 2, 3});
    EXPECT_FALSE(hge->Resource_AttachPack(broken.c_str()));
    EXPECT_FALSE(hge->Resource_AttachPack(nullptr));
    hge->Resource_RemoveAllPacks();  // with none attached
}

// Backslashes become slashes, runs of slashes shrink to one, and a leading "./" or "/" is dropped.
// Case is kept, so matching without case is left to the lookup.
TEST(PackNameTest, Normalise) {
    EXPECT_EQ(hgePackList::normalise("Kivora//Sounds//a.mp3"), "Kivora/Sounds/a.mp3");
    EXPECT_EQ(hgePackList::normalise("a\\b\\\\c"), "a/b/c");
    EXPECT_EQ(hgePackList::normalise("./x"), "x");
    EXPECT_EQ(hgePackList::normalise("/abs/y"), "abs/y");
}

}  // namespace
