// One frame of the board display drawn by the framework's own graphics over
// the table background, saved as a PNG and read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "client/chessbroad.h"
#include "client/cmd_game.h"
#include "platform/framework/orxhgeanimation.h"
#include "platform/framework/orxhgegraphics.h"
#include "platform/framework/orxhgeimage.h"
#include "tests/client/chessbroadresources.h"
#include "tests/client/frameshot.h"
#include "tests/platform/framework/draw_testutil.h"

namespace {

using clienttest::SheetPixel;
using clienttest::Shot;

class ChessBroadFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        e.hge->System_SetState(HGE_SCREENWIDTH, 1024);
        e.hge->System_SetState(HGE_SCREENHEIGHT, 768);
        board.InitResource();
        board.ResetBoard();
    }
    void TearDown() override { clienttest::FreeBoardResources(board); }

    // The table background and the big board's frame, then the boards.
    std::string DrawFrame(bool withBoards) {
        ORXHgeImage back("Kivora/Images/back.png", true);
        ORXHgeImage frame("Kivora/Images/back_chess.png", true);
        ORXHgeGraphics g;
        e.frame().clear(drawtest::Engine::kBackground);
        EXPECT_TRUE(e.hge->Gfx_BeginScene());
        g.beginDraw();
        g.drawImage(&back, 0, 0, true);
        g.drawImage(&frame, 385, 6, true);
        if (withBoards)
            board.Draw(&g);
        g.endDraw();
        e.hge->Gfx_EndScene();
        const std::string path = dir.file(withBoards ? "board.png" : "table.png");
        EXPECT_TRUE(e.hge->System_Snapshot(path.c_str()));
        return path;
    }

    drawtest::ScratchDir dir;
    drawtest::Engine e;
    CChessBroad board;
};

TEST_F(ChessBroadFrameTest, BoardsOverTheTableAsAPlayerSeesThem) {
    for (int v = 0; v < 4; ++v) {
        for (int i = 0; i < 64; ++i)
            board.m_byChess[v][i] = static_cast<BYTE>((i * 3 + i / 8 + v) % 7);
        board.SetBoardPresent(static_cast<WORD>(v), 1);
    }
    board.m_byItems[1 * 8 + 6] = ITEM_BOMB;
    board.m_byItems[6 * 8 + 1] = ITEM_HINT;
    // Three cells of row 6 erasing.
    BYTE mask[64] = {};
    mask[6 * 8 + 4] = mask[6 * 8 + 5] = mask[6 * 8 + 6] = 1;
    board.StartErase(mask);
    // A remote board (view chair 3, panel 1 at (214, 109)) whose column 5 drops in.
    BYTE column[64] = {};
    for (int r = 0; r < 8; ++r)
        column[r * 8 + 5] = 1;
    board.StartFall(3, column);
    for (int frame = 0; frame < 10; ++frame)
        board.UpdateAnimation();  // fall step 44 of 96
    // A swap half way between (2, 3) and (3, 3).
    board.m_ptFirstSelect = CPoint(2, 3);
    board.m_ptSecondSelect = CPoint(3, 3);
    board.m_bySwapStep = 6;

    const Shot table(DrawFrame(false));
    const Shot shot(DrawFrame(true));
    ASSERT_TRUE(table.ok());
    ASSERT_TRUE(shot.ok());

    // A resting big tile and a small tile show their sheets' centres.
    const int k = board.m_byChess[MY_VIEW_CHAIR][0 * 8 + 0];
    EXPECT_EQ(shot.at(392 + 30, 78 + 30), SheetPixel(board.m_pImgTiles, k * 60 + 30, 30));
    const int ks = board.m_byChess[1][7 * 8 + 7];
    EXPECT_EQ(shot.at(214 + 7 * 18 + 9, 388 + 7 * 18 + 9),
              SheetPixel(board.m_pImgSmallTiles, ks * 18 + 9, 9));
    // The dropping column is cut at its board's top edge: nothing above it changes.
    for (int y = 100; y < 109; ++y) {
        for (int x = 214 + 5 * 18; x < 214 + 6 * 18; ++x)
            ASSERT_EQ(shot.at(x, y), table.at(x, y)) << x << "," << y;
    }
    int changed = 0;
    for (int y = 109; y < 109 + 18; ++y) {
        for (int x = 214 + 5 * 18; x < 214 + 6 * 18; ++x)
            changed += shot.at(x, y) != table.at(x, y);
    }
    EXPECT_GT(changed, 18 * 18 / 2) << "the entering tile shows below the edge";
}

}  // namespace
