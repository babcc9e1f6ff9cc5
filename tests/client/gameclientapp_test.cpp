// The game's application run twice in one process: the first run's widgets,
// animations, images and fonts go with it, so the second run's frame loop
// meets nothing of the first.
#include <gtest/gtest.h>

#include <vector>

#include "client/mychatview.h"
#include "gui/src/widget.h"
#include "platform/framework/orxhgeanimation.h"
#include "platform/framework/orxhgebutton.h"
#include "platform/framework/orxresource.h"
#include "tests/client/gameclient_testutil.h"

namespace {

using clienttest::GameClientTest;
using clienttest::kLeft;
using clienttest::kMe;

TEST_F(GameClientTest, TwoRunsOfTheGameInOneProcessShareNothingButTheApplication) {
    std::vector<const gui::Widget*> firstRun;
    unsigned uFirstRun = 0;
    for (int nRun = 0; nRun < 2; ++nRun) {
        SCOPED_TRACE(nRun);
        Reopen();
        if (nRun == 0)
            uFirstRun = g_GameClientApp.GetResourceRun();
        else
            EXPECT_NE(g_GameClientApp.GetResourceRun(), uFirstRun);
        // A game under way: the start animation, the board drop and a flight
        // whose looping effect has the view as its sink.
        StartGame();
        Post(SUB_S_USE_ITEM, CMD_S_USE_ITEM{ITEM_FREEZE, kLeft, kMe});
        // Short of its landing, which would stop the effect.
        EXPECT_EQ(g_GameClientApp.RunFrames(20, 16), 20);
        EXPECT_TRUE(View().m_pAniFlyRed->IsPlaying());
        // The table's 36 buttons and more than 50 images, animations and fonts.
        EXPECT_GT(ORXResource::CountOfRun(g_GameClientApp.GetResourceRun()), 86u);
        if (nRun == 0) {
            firstRun = {View().m_pAniStart, View().m_pAniFlyRed,        View().m_btStart,
                        Broad().m_pAniBoom, Broad().m_pAniKindErase[3], Score().m_pBtnContinue,
                        Score().m_pBtnExit};
        }
        Close();
        EXPECT_EQ(ORXResource::CountOfRun(uFirstRun), 0u);
        for (const gui::Widget* pWidget : firstRun)
            EXPECT_FALSE(gui::Widget::widgetExists(pWidget));
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
    }
}

}  // namespace
