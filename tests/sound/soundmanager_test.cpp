#include "sound/soundmanager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/platform/hge/hgetestfiles.h"
#include "tests/xml/nestedxml.h"
#include "xml/xmldepth.h"

// Reads and sets the manager's entries, for what the public calls cannot show.
class SoundManagerProbe {
public:
    static const SoundManager::Effect* Find(const SoundManager& m, const std::string& name) {
        auto it = m.effects.find(name);
        return it == m.effects.end() ? nullptr : &it->second;
    }
    // Name to file of every effect entry.
    static std::map<std::string, std::string> Files(const SoundManager& m) {
        std::map<std::string, std::string> out;
        for (const auto& [name, effect] : m.effects)
            out[name] = effect.file;
        return out;
    }
    static SoundManager::Effect& Entry(SoundManager& m, const std::string& name) {
        return m.effects.at(name);
    }
    static std::size_t StreamCount(const SoundManager& m) { return m.streams.size(); }
};

namespace {

using Probe = SoundManagerProbe;

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        hge = hgeCreate(HGE_VERSION);
        ASSERT_NE(hge, nullptr);
        hgetest::WriteBytes(a, hgetest::WavBytes());
        hgetest::WriteBytes(b, hgetest::WavBytes(400));
        baseEffects = hge->System_GetEffectCount();
    }
    void TearDown() override { hge->Release(); }

    std::string List(const std::string& name, const std::string& xml) {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << xml;
        return path;
    }
    // Effects the engine holds beyond those of the start of the test.
    long Loaded() const {
        return static_cast<long>(hge->System_GetEffectCount()) - static_cast<long>(baseEffects);
    }
    std::string AB() {
        return List("ab.xml", "<AllEffect><Effect id=\"a\" file=\"" + a +
                                  "\"/><Effect id=\"b\" file=\"" + b + "\"/></AllEffect>");
    }

    HGE* hge = nullptr;
    std::size_t baseEffects = 0;
    hgetest::TempDir dir;
    std::string a = dir.file("a.wav");
    std::string b = dir.file("b.wav");
};

TEST_F(SoundManagerTest, LoadedOnFirstAcquisitionFreedWithLast) {
    SoundManager sounds(hge);
    sounds.LoadEffects(AB().c_str());
    const HEFFECT first = sounds.AcquireEffect("a");
    ASSERT_NE(first, 0u);
    EXPECT_EQ(sounds.AcquireEffect("a"), first) << "the second acquisition shares the load";
    EXPECT_EQ(Loaded(), 1);
    EXPECT_EQ(Probe::Find(sounds, "a")->refCount, 2);

    sounds.ReleaseEffect("a");
    EXPECT_EQ(Loaded(), 1) << "one holder left";
    sounds.ReleaseEffect(first);
    EXPECT_EQ(Loaded(), 0);
    EXPECT_EQ(Probe::Find(sounds, "a")->handle, 0u);
    EXPECT_EQ(Probe::Find(sounds, "a")->refCount, 0);

    const HEFFECT again = sounds.AcquireEffect("a");
    EXPECT_NE(again, 0u);
    EXPECT_NE(again, first) << "a new load";
    EXPECT_EQ(Loaded(), 1);
    sounds.ReleaseEffect("a");
    EXPECT_EQ(Loaded(), 0);
}

TEST_F(SoundManagerTest, UnmatchedReleasesChangeNothing) {
    SoundManager sounds(hge);
    sounds.LoadEffects(AB().c_str());
    EXPECT_EQ(sounds.AcquireEffect("missing"), 0u);
    EXPECT_EQ(Probe::Find(sounds, "missing"), nullptr) << "no entry made";
    sounds.ReleaseEffect("missing");
    // Releases before any acquisition: by name, and by 0, the handle of every
    // entry not loaded.
    sounds.ReleaseEffect("a");
    sounds.ReleaseEffect(HEFFECT{0});
    EXPECT_EQ(Probe::Find(sounds, "a")->refCount, 0);
    EXPECT_EQ(Probe::Find(sounds, "b")->refCount, 0);

    // So the next acquisition still loads, and its release still frees.
    const HEFFECT eff = sounds.AcquireEffect("a");
    EXPECT_NE(eff, 0u);
    EXPECT_EQ(Loaded(), 1);
    sounds.ReleaseEffect(HEFFECT{0});
    EXPECT_EQ(Probe::Find(sounds, "a")->refCount, 1) << "0 is no handle of a loaded effect";
    sounds.ReleaseEffect(eff + 1000);  // no entry holds it
    EXPECT_EQ(Probe::Find(sounds, "a")->refCount, 1);
    sounds.ReleaseEffect("a");
    sounds.ReleaseEffect("a");
    EXPECT_EQ(Probe::Find(sounds, "a")->refCount, 0);
    EXPECT_EQ(Loaded(), 0);
}

TEST_F(SoundManagerTest, ReleaseByHandleVisitsEveryEntryHoldingIt) {
    SoundManager sounds(hge);
    sounds.LoadEffects(AB().c_str());
    const HEFFECT h = sounds.AcquireEffect("a");
    sounds.AcquireEffect("a");
    const HEFFECT other = sounds.AcquireEffect("b");
    ASSERT_NE(h, 0u);
    ASSERT_NE(other, 0u);
    // An engine that hands a handle out again makes two entries share it.
    hge->Effect_Free(other);
    Probe::Entry(sounds, "b").handle = h;

    sounds.ReleaseEffect(h);
    EXPECT_EQ(Probe::Find(sounds, "a")->refCount, 1);
    EXPECT_EQ(Probe::Find(sounds, "a")->handle, h) << "a still held";
    EXPECT_EQ(Probe::Find(sounds, "b")->refCount, 0) << "the scan went on past a";
    EXPECT_EQ(Probe::Find(sounds, "b")->handle, 0u);
    EXPECT_EQ(Loaded(), 0) << "b's last release freed the handle";
    sounds.ReleaseEffect(h);
    EXPECT_EQ(Probe::Find(sounds, "a")->refCount, 0);
    EXPECT_EQ(Probe::Find(sounds, "a")->handle, 0u);
}

TEST_F(SoundManagerTest, AFailedLoadStillCountsAndIsTriedAgainAfterTheLastRelease) {
    const std::string late = dir.file("late.wav");
    SoundManager sounds(hge);
    sounds.LoadEffects(
        List("late.xml", "<AllEffect><e id=\"late\" file=\"" + late + "\"/></AllEffect>").c_str());
    EXPECT_EQ(sounds.AcquireEffect("late"), 0u);
    sounds.ReleaseEffect(HEFFECT{0});
    EXPECT_EQ(Probe::Find(sounds, "late")->refCount, 1) << "0 releases no holder of a failed load";
    hgetest::WriteBytes(late, hgetest::WavBytes());
    EXPECT_EQ(sounds.AcquireEffect("late"), 0u) << "only the first acquisition loads";
    EXPECT_EQ(Probe::Find(sounds, "late")->refCount, 2);
    sounds.ReleaseEffect("late");
    sounds.ReleaseEffect("late");
    EXPECT_EQ(Loaded(), 0);
    EXPECT_NE(sounds.AcquireEffect("late"), 0u);
    EXPECT_EQ(Loaded(), 1);
    sounds.ReleaseEffect("late");
}

TEST_F(SoundManagerTest, ListsAreReadWithWhatTheyHold) {
    const std::string c = dir.file("c.wav");
    const struct {
        const char* name;
        std::string xml;
        std::map<std::string, std::string> files;
    } cases[] = {
        {"any element name, other content ignored",
         "<?xml version=\"1.0\"?><!-- effects --><AllEffect>text<Sound id=\"x\" file=\"x.wav\" "
         "volume=\"3\"/><!-- c --><Other file=\"y.wav\" id=\"y\">inner</Other></AllEffect>",
         {{"x", "x.wav"}, {"y", "y.wav"}}},
        {"a later id wins",
         "<AllEffect><e id=\"x\" file=\"1.wav\"/><e id=\"x\" file=\"2.wav\"/></AllEffect>",
         {{"x", "2.wav"}}},
        {"children without id or file skipped",
         "<AllEffect><e file=\"1.wav\"/><e id=\"x\"/><e/><e id=\"y\" file=\"y.wav\"/></AllEffect>",
         {{"y", "y.wav"}}},
        {"only the first AllEffect",
         "<AllEffect><e id=\"x\" file=\"x.wav\"/></AllEffect>"
         "<AllEffect><e id=\"z\" file=\"z.wav\"/></AllEffect>",
         {{"x", "x.wav"}}},
        {"grandchildren are not effects",
         "<AllEffect><group id=\"g\" file=\"g.wav\"><e id=\"z\" file=\"z.wav\"/></group>"
         "</AllEffect>",
         {{"g", "g.wav"}}},
        {"no AllEffect", "<Effects><e id=\"x\" file=\"x.wav\"/></Effects>", {}},
        {"AllEffect below the top",
         "<r><AllEffect><e id=\"x\" file=\"x.wav\"/></AllEffect></r>",
         {}},
        {"as deep as a list may nest",
         "<AllEffect><e id=\"x\" file=\"x.wav\"/>" + xmltest::Nested(kXmlMaxDepth - 1) +
             "</AllEffect>",
         {{"x", "x.wav"}}},
        {"cut short", "<AllEffect><e id=\"x\" file=\"x.wav\"/><e id=\"y\" fi", {}},
        {"empty file", "", {}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        SoundManager sounds(hge);
        sounds.LoadEffects(List("list.xml", t.xml).c_str());
        EXPECT_EQ(Probe::Files(sounds), t.files);
    }
}

TEST_F(SoundManagerTest, AListThatCannotBeReadChangesNothing) {
    SoundManager sounds(hge);
    sounds.LoadEffects(AB().c_str());
    const HEFFECT h = sounds.AcquireEffect("a");
    const auto before = Probe::Files(sounds);
    const std::string folder = dir.file("folder.xml");
    std::filesystem::create_directory(folder);
    for (const std::string& path :
         {dir.file("none.xml"), List("bad.xml", "<AllEffect><e id=\"a\" file=\"z.wav\"/>"),
          List("other.xml", "<Other><e id=\"a\" file=\"z.wav\"/></Other>"),
          List("deep.xml",
               "<AllEffect><e id=\"a\" file=\"z.wav\"/>" + xmltest::Nested(60000) + "</AllEffect>"),
          folder}) {
        SCOPED_TRACE(path);
        sounds.LoadEffects(path.c_str());
        EXPECT_EQ(Probe::Files(sounds), before);
    }
    sounds.LoadEffects(nullptr);
    EXPECT_EQ(Probe::Files(sounds), before);
    EXPECT_EQ(Probe::Find(sounds, "a")->refCount, 1);
    EXPECT_EQ(Probe::Find(sounds, "a")->handle, h);
    sounds.ReleaseEffect(h);
}

TEST_F(SoundManagerTest, ReloadingAnIdInUseKeepsItsEffectAndTakesTheNewFile) {
    SoundManager sounds(hge);
    sounds.LoadEffects(AB().c_str());
    const HEFFECT h = sounds.AcquireEffect("a");
    ASSERT_NE(h, 0u);
    const std::string gone = dir.file("gone.wav");
    sounds.LoadEffects(
        List("next.xml", "<AllEffect><e id=\"a\" file=\"" + gone + "\"/></AllEffect>").c_str());

    const SoundManager::Effect* e = Probe::Find(sounds, "a");
    EXPECT_EQ(e->file, gone);
    EXPECT_EQ(e->refCount, 1);
    EXPECT_EQ(e->handle, h) << "its holder's handle stays valid";
    EXPECT_EQ(sounds.AcquireEffect("a"), h) << "still loaded: no new load";
    sounds.ReleaseEffect(h);
    sounds.ReleaseEffect("a");
    EXPECT_EQ(Loaded(), 0) << "the old effect is freed by its last release";
    EXPECT_EQ(sounds.AcquireEffect("a"), 0u) << "the next load reads the new, missing file";
    sounds.ReleaseEffect("a");
    EXPECT_EQ(Probe::Files(sounds).at("b"), b) << "ids the new list does not name stay";
}

TEST_F(SoundManagerTest, DestructorFreesEveryEffectOnce) {
    {
        SoundManager sounds(hge);
        sounds.LoadEffects(List("three.xml", "<AllEffect><e id=\"a\" file=\"" + a +
                                                 "\"/><e id=\"b\" file=\"" + b +
                                                 "\"/><e id=\"never\" file=\"n.wav\"/>"
                                                 "</AllEffect>")
                               .c_str());
        sounds.AcquireEffect("a");
        sounds.AcquireEffect("a");
        sounds.AcquireEffect("b");
        EXPECT_EQ(Loaded(), 2);
    }
    EXPECT_EQ(Loaded(), 0);
    // The engine still works: it was not given back or shut down.
    const HEFFECT eff = hge->Effect_Load(a.c_str());
    EXPECT_NE(eff, 0u);
    hge->Effect_Free(eff);
}

TEST_F(SoundManagerTest, WithoutAnEngineCountsMoveAndNothingLoads) {
    SoundManager sounds(nullptr);
    sounds.LoadEffects(AB().c_str());
    EXPECT_EQ(sounds.AcquireEffect("a"), 0u);
    EXPECT_EQ(sounds.AcquireEffect("a"), 0u);
    EXPECT_EQ(Probe::Find(sounds, "a")->refCount, 2);
    EXPECT_EQ(Loaded(), 0);
    sounds.ReleaseEffect("a");
    sounds.ReleaseEffect("a");
    EXPECT_EQ(Probe::Find(sounds, "a")->refCount, 0);
    sounds.AcquireEffect("b");  // left held for the destructor
}

TEST_F(SoundManagerTest, StreamsAreNeverListed) {
    SoundManager sounds(hge);
    sounds.LoadEffects(AB().c_str());
    const std::size_t streams = hge->System_GetStreamCount();
    EXPECT_EQ(sounds.AcquireStream("a"), 0u);
    sounds.ReleaseStream("a");
    sounds.ReleaseStream(HSTREAM{1});
    EXPECT_EQ(Probe::StreamCount(sounds), 0u);
    EXPECT_EQ(hge->System_GetStreamCount(), streams);
}

TEST_F(SoundManagerTest, OneInstanceOnTheEngineFromHgeCreate) {
    const std::uint64_t refs = hge->System_GetRefCount();
    SoundManager* first = SoundManager::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SoundManager::GetInstance(), first);
    EXPECT_EQ(hge->System_GetRefCount(), refs + 1) << "one reference, taken by the first call";
    first->LoadEffects(AB().c_str());
    EXPECT_NE(first->AcquireEffect("b"), 0u) << "loads through the shared engine";
    first->ReleaseEffect("b");
}

}  // namespace
