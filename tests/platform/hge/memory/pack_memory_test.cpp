#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "platform/hge/hge.h"
#include "tests/platform/hge/hgetestfiles.h"
#include "tests/platform/hge/memory/newceiling.h"

namespace {

using PackMemoryTest = hgetest::EngineTest;

// Pack entries cost what they hold, not what their headers state. Read
// under a ceiling on single blocks, an entry whose stated size was trusted
// fails here at once instead of taking gigabytes.
TEST_F(PackMemoryTest, APackEntryCostsWhatItHoldsNotWhatItStates) {
    const std::vector<unsigned char> small(25, 0x5A);
    const std::vector<unsigned char> large(1 << 20, 0);  // deflates to a few hundred bytes
    const std::string compressed = dir.file("compressed.zip");
    ASSERT_TRUE(hgetest::WriteZip(compressed, {{"a.bin", large}}));
    const struct {
        const char* name;
        std::vector<unsigned char> pack;
        const std::vector<unsigned char>* content;  // null: the entry is refused
    } cases[] = {
        {"stored, states 0xFFFFFFF0", hgetest::ZipOfOne("a.bin", small, 0, 0xFFFFFFF0u), nullptr},
        {"deflated, states 0xFFFFFFF0", hgetest::ZipOfOne("a.bin", small, 8, 0xFFFFFFF0u), nullptr},
        {"stored, honest", hgetest::ZipOfOne("a.bin", small, 0, 25), &small},
        {"deflated, honest", hgetest::ZipOfOne("a.bin", small, 8, 25), &small},
        {"deflated, far larger than its pack", hgetest::ReadBytes(compressed), &large},
    };
    EXPECT_EQ(cases[0].pack.size(), 133u);
    EXPECT_LT(cases[4].pack.size(), 4096u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("pack.zip");
        hgetest::WriteBytes(path, c.pack);
        ASSERT_TRUE(hge->Resource_AttachPack(path.c_str()));
        std::uint32_t size = 0;
        void* data = nullptr;
        std::size_t largest = 0;
        ::testing::internal::CaptureStderr();
        {
            hgetest::NewCeiling ceiling(64u << 20);
            try {
                data = hge->Resource_Load("a.bin", &size);
            } catch (const std::bad_alloc&) {
                ADD_FAILURE() << "a block above the ceiling";
            }
            largest = ceiling.largest();
        }
        ::testing::internal::GetCapturedStderr();
        EXPECT_LE(largest, 4u << 20) << "asked for the stated size";
        if (c.content == nullptr) {
            EXPECT_EQ(data, nullptr);
        } else {
            ASSERT_NE(data, nullptr);
            const auto* bytes = static_cast<const unsigned char*>(data);
            EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + size), *c.content);
        }
        hge->Resource_Free(data);
        hge->Resource_RemoveAllPacks();
    }
}

}  // namespace
