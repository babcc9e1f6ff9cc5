// The game without its sound files and without its font: a whole game is
// started, drawn through the engine's frame and ended, and nothing breaks;
// the sounds are asked for and play nothing, the texts draw nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/framework/orxhgebutton.h"
#include "platform/framework/orxhgefont.h"
#include "platform/framework/orxsoundplayer.h"
#include "tests/client/gameclient_testutil.h"

namespace {

using clienttest::kLeft;
using clienttest::kMe;
using clienttest::kRight;

class MissingFilesTest : public clienttest::GameClientTest {
protected:
    void SetUp() override {
        GameClientTest::SetUp();
        // The game data without Kivora/Sounds.
        const std::filesystem::path data = m_pWork->Path() / "Kivora";
        std::filesystem::remove(data);
        std::filesystem::create_directory(data);
        for (const char* pszPart : {"Images", "config"})
            std::filesystem::create_directory_symlink(m_pWork->Home() / "Kivora" / pszPart,
                                                      data / pszPart);
        // Sounds loaded by earlier tests under the same names go.
        ORXSoundPlayer::Shutdown();
        ORXHgeFont::SetFontFile((m_pWork->Path() / "no-such-font.ttc").c_str());
    }
    void TearDown() override {
        GameClientTest::TearDown();
        ORXHgeFont::SetFontFile(nullptr);
        ORXSoundPlayer::Shutdown();
    }
};

TEST_F(MissingFilesTest, AGameRunsWithoutItsSoundsAndItsFont) {
    Open();
    CMD_S_SCENE_WAIT wait{};
    wait.lScore = clienttest::kMeScore;
    PostScene(GAME_STATUS_WAIT, wait);
    EXPECT_TRUE(View().m_btStart->isVisible());
    EXPECT_EQ(g_GameClientApp.RunFrames(30, 16), 30);
    StartGame();
    const std::uint64_t uDrawn = g_GameClientApp.GetDrawnFrames();
    EXPECT_EQ(g_GameClientApp.RunFrames(180, 16), 180);

    CMD_S_GAME_END end{};
    end.lCount = 3;
    const WORD wOrder[3] = {kMe, kRight, kLeft};
    for (int i = 0; i < 3; ++i) {
        end.Rank[i].byChairID = static_cast<BYTE>(wOrder[i]);
        end.Rank[i].lGameScore = 30 - 10 * i;
    }
    Post(SUB_S_GAME_END, end);
    EXPECT_EQ(g_GameClientApp.RunFrames(60, 16), 60);
    EXPECT_TRUE(Score().m_bVisible);
    EXPECT_GE(g_GameClientApp.GetDrawnFrames(), uDrawn + 240);

    // Asked for, and nothing there to play.
    const std::vector<std::string> sounds = GameSounds();
    for (const char* pszSound : {"Kivora/Sounds/start.mp3", "Kivora//Sounds//win.mp3"}) {
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), pszSound), sounds.end()) << pszSound;
        EXPECT_FALSE(ORXSoundPlayer::IsLoaded(pszSound, false)) << pszSound;
    }
    EXPECT_EQ(Rejected(), 0u);
}

}  // namespace
