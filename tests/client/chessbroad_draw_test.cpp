// Drawing of the board display with its real sheets and animations from the
// generated game data, recorded with the image each call draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "client/chessbroad.h"
#include "client/cmd_game.h"
#include "platform/framework/orxhgeanimation.h"
#include "platform/framework/orxhgeimage.h"
#include "tests/client/chessbroadresources.h"
#include "tests/client/imagerecordinggraphics.h"

namespace {

constexpr BYTE N = VALUE_NONE;

// One drawImagePart call as the recording writes it, without the image.
std::string Call(float x, float y, int w, int h, int srcX, int srcY) {
    std::ostringstream out;
    out << "drawImagePart(" << x << "," << y << "," << w << "," << h << "," << srcX << "," << srcY
        << ",1)";
    return out.str();
}
std::string Part(const std::string& image, float x, float y, int w, int h, int srcX, int srcY) {
    return image + " " + Call(x, y, w, h, srcX, srcY);
}

// A big-board tile or item icon at a pixel, as the sheets cut them.
std::string Tile(float x, float y, int kind) {
    return Part("paimian.png", x, y, 60, 60, kind * 60, 0);
}
std::string Icon(float x, float y, int item) {
    return Part("daojuveiw.png", x + 27, y + 27, 30, 30, item * 30, 0);
}
std::string SmallTile(float x, float y, int kind) {
    return Part("paimian_min.png", x, y, 18, 18, kind * 18, 0);
}
// Frame 0 of an animation of w x h cells, at a pixel.
std::string Frame0(int x, int y, int w, int h) {
    return Call(static_cast<float>(x), static_cast<float>(y), w, h, 0, 0);
}

int BigX(int c) {
    return 392 + 60 * c;
}
int BigY(int r) {
    return 78 + 60 * r;
}

bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

class ChessBroadDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        board.InitResource();
        board.ResetBoard();
        for (int v = 0; v < 4; ++v) {
            for (int i = 0; i < 64; ++i)
                board.m_byChess[v][i] = static_cast<BYTE>((i + v) % 7);
        }
    }

    void TearDown() override { clienttest::FreeBoardResources(board); }

    std::vector<std::string> Draw() {
        g.clearAll();
        board.Draw(&g);
        return g.draws;
    }

    std::vector<std::string> DrawFall(BYTE which) {
        g.clearAll();
        board.DrawFallTiles(&g, which);
        return g.draws;
    }

    BYTE Kind(int v, int c, int r) const { return board.m_byChess[v][r * 8 + c]; }

    CChessBroad board;
    clienttest::ImageRecordingGraphics g;
};

TEST_F(ChessBroadDrawTest, LocalBoardBigWithItemsThenSmallInItsPanel) {
    ASSERT_EQ(board.m_pImgTiles->getWidth(), 420);
    ASSERT_EQ(board.m_pImgTiles->getHeight(), 60);
    EXPECT_EQ(board.m_nCellWidth, 60u);
    EXPECT_EQ(board.m_nCellHeight, 60u);
    EXPECT_EQ(board.m_nSmallCellWidth, 18u);
    EXPECT_EQ(board.m_nSmallCellHeight, 18u);

    board.m_byItems[0 * 8 + 0] = ITEM_BOMB;
    board.m_byItems[5 * 8 + 3] = ITEM_SUB5;
    board.m_byItems[7 * 8 + 7] = ITEM_HINT;
    board.SetBoardPresent(MY_VIEW_CHAIR, 1);

    // Rows from the top, each row from the right.
    std::vector<std::string> expected;
    for (int r = 0; r < 8; ++r) {
        for (int c = 7; c >= 0; --c) {
            expected.push_back(Tile(BigX(c), BigY(r), Kind(MY_VIEW_CHAIR, c, r)));
            if (board.m_byItems[r * 8 + c] != N)
                expected.push_back(Icon(BigX(c), BigY(r), board.m_byItems[r * 8 + c]));
        }
    }
    for (int r = 0; r < 8; ++r) {
        for (int c = 7; c >= 0; --c)
            expected.push_back(SmallTile(26 + 18 * c, 109 + 18 * r, Kind(MY_VIEW_CHAIR, c, r)));
    }
    const std::vector<std::string> calls = Draw();
    EXPECT_EQ(calls, expected);
    // The last cell ends where the 480 x 480 square from (392, 78) does.
    EXPECT_TRUE(Has(calls, Tile(812, 498, Kind(MY_VIEW_CHAIR, 7, 7))));

    // An empty cell draws neither tile nor item.
    board.m_byChess[MY_VIEW_CHAIR][0] = N;
    const std::vector<std::string> without = Draw();
    EXPECT_FALSE(Has(without, Icon(392, 78, ITEM_BOMB)));
    EXPECT_EQ(without.size(), expected.size() - 3);
}

TEST_F(ChessBroadDrawTest, OnlyPresentBoardsAreDrawnRemoteOnesSmall) {
    struct Case {
        const char* name;
        std::vector<BYTE> present;  // view chairs
        bool big;
        std::vector<int> panels;  // small boards in drawing order
    };
    const Case cases[] = {
        {"no board present", {}, false, {}},
        {"local board only", {MY_VIEW_CHAIR}, true, {0}},
        {"one remote board", {0}, false, {2}},
        {"all four, in view chair order", {0, 1, 2, 3}, true, {2, 3, 0, 1}},
        {"remote boards, local absent", {3, 1}, false, {3, 1}},
    };
    const int origin[4][2] = {{26, 109}, {214, 109}, {26, 388}, {214, 388}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (WORD v = 0; v < 4; ++v)
            board.SetBoardPresent(v, 0);
        for (BYTE v : c.present)
            board.SetBoardPresent(v, 1);
        const std::vector<std::string> calls = Draw();
        EXPECT_EQ(g.callsOf("paimian.png").size(), c.big ? 64u : 0u);
        const std::vector<std::string> small = g.callsOf("paimian_min.png");
        ASSERT_EQ(small.size(), 64 * c.panels.size());
        for (size_t n = 0; n < c.panels.size(); ++n) {
            const int p = c.panels[n];
            const int v = (p + 2) % 4;
            // Each small board starts with its top right cell.
            EXPECT_EQ("paimian_min.png " + small[64 * n],
                      SmallTile(origin[p][0] + 7 * 18, origin[p][1], Kind(v, 7, 0)));
            EXPECT_EQ("paimian_min.png " + small[64 * n + 63],
                      SmallTile(origin[p][0], origin[p][1] + 7 * 18, Kind(v, 0, 7)));
        }
        EXPECT_EQ(calls.size(), (c.big ? 64u : 0u) + small.size()) << "tiles only";
    }
}

TEST_F(ChessBroadDrawTest, SwapMotionCutsTowardZeroAndBulgesAQuarterCell) {
    struct Case {
        const char* name;
        CPoint first, second;
        BYTE step;
        UINT cellW, cellH;
        float secondX, secondY;  // where the tile now lying at the second cell is drawn
        float firstX, firstY;    // and the tile now lying at the first cell
    };
    const Case cases[] = {
        // Half a cell on, a quarter cell x 0.5 aside: 7.5 pixels, cut to 7.
        {"rightward at its half step", {2, 3}, {3, 3}, 6, 60, 60, 542, 265, 542, 250},
        {"leftward", {5, 0}, {4, 0}, 6, 60, 60, 662, 70, 662, 85},
        {"downward", {4, 1}, {4, 2}, 6, 60, 60, 639, 168, 624, 168},
        {"upward", {1, 6}, {1, 5}, 6, 60, 60, 444, 408, 459, 408},
        {"past the half the bulge shrinks again", {2, 3}, {3, 3}, 10, 60, 60, 562, 260, 522, 255},
        {"the swap back at its half step", {3, 3}, {2, 3}, 18, 60, 60, 542, 250, 542, 265},
        // 59 / 4 is 14, not 14.75: 14 x 5/12 = 5.83 aside, cut to 5.
        {"quarter of an odd cell, rounded down", {2, 3}, {3, 3}, 5, 62, 59, 541, 260, 552, 249},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board.m_nCellWidth = c.cellW;
        board.m_nCellHeight = c.cellH;
        board.SetBoardPresent(MY_VIEW_CHAIR, 1);
        std::memset(board.m_byChess[MY_VIEW_CHAIR], 2, 64);
        std::memset(board.m_byItems, N, 64);
        board.m_byChess[MY_VIEW_CHAIR][c.first.y * 8 + c.first.x] = 1;
        board.m_byChess[MY_VIEW_CHAIR][c.second.y * 8 + c.second.x] = 5;
        board.m_byItems[c.second.y * 8 + c.second.x] = ITEM_FREEZE;
        board.m_ptFirstSelect = c.first;
        board.m_ptSecondSelect = c.second;
        board.m_bySwapStep = c.step;
        Draw();

        const std::vector<std::string> tiles = g.callsOf("paimian.png");
        ASSERT_EQ(tiles.size(), 64u) << "the two cells are drawn once, moving";
        const int w = static_cast<int>(c.cellW), h = static_cast<int>(c.cellH);
        EXPECT_EQ("paimian.png " + tiles[62],
                  Part("paimian.png", c.secondX, c.secondY, w, h, 5 * w, 0));
        EXPECT_EQ("paimian.png " + tiles[63],
                  Part("paimian.png", c.firstX, c.firstY, w, h, 1 * w, 0));
        // The item travels with its tile.
        EXPECT_EQ(g.callsOf("daojuveiw.png"),
                  std::vector<std::string>{
                      Call(c.secondX + 27, c.secondY + 27, 30, 30, ITEM_FREEZE * 30, 0)});
    }
}

TEST_F(ChessBroadDrawTest, SelectionFrameHintPairAndItsEnd) {
    board.SetBoardPresent(MY_VIEW_CHAIR, 1);

    board.SetFirstSelect(4, 2);
    Draw();
    EXPECT_EQ(g.callsOf("anim/ani_kuang.png"),
              std::vector<std::string>{"drawImagePart(621,187,82,82,0,0,1)"});

    // A hint pair: both kinds' frames around their cells, no selection frame.
    const CPoint first(1, 6), second(2, 6);
    board.SetFirstSelect(static_cast<BYTE>(first.x), static_cast<BYTE>(first.y));
    board.SetSecondSelect(static_cast<BYTE>(second.x), static_cast<BYTE>(second.y));
    const int kFirst = Kind(MY_VIEW_CHAIR, 1, 6), kSecond = Kind(MY_VIEW_CHAIR, 2, 6);
    ASSERT_NE(kFirst, kSecond);
    board.m_pAniKindFrame[kFirst]->Play();
    board.m_pAniKindFrame[kSecond]->Play();
    const std::string nameFirst = "anim/dongwukuang_0" + std::to_string(kFirst + 1) + ".png";
    const std::string nameSecond = "anim/dongwukuang_0" + std::to_string(kSecond + 1) + ".png";
    std::vector<std::string> calls = Draw();
    const auto firstAt =
        std::find(calls.begin(), calls.end(), nameFirst + " " + Frame0(447, 433, 70, 70));
    ASSERT_NE(firstAt, calls.end());
    ASSERT_NE(firstAt + 1, calls.end());
    EXPECT_EQ(*(firstAt + 1), nameSecond + " " + Frame0(507, 433, 70, 70));
    EXPECT_TRUE(g.callsOf("anim/ani_kuang.png").empty());

    // The first cell's frame has ended: both marks go, and no animation is touched.
    board.m_pAniKindFrame[kFirst]->Stop();
    Draw();
    EXPECT_TRUE(g.callsOf(nameFirst).empty());
    EXPECT_EQ(g.callsOf(nameSecond), std::vector<std::string>{Frame0(507, 433, 70, 70)});
    EXPECT_EQ(board.m_ptFirstSelect, CPoint(N, N));
    EXPECT_EQ(board.m_ptSecondSelect, CPoint(N, N));
    EXPECT_TRUE(board.m_pAniSelect->IsPlaying());
    EXPECT_TRUE(board.m_pAniKindFrame[kSecond]->IsPlaying());
    Draw();
    EXPECT_TRUE(g.callsOf(nameSecond).empty());
    EXPECT_TRUE(g.callsOf("anim/ani_kuang.png").empty());

    // A stopped selection frame shows neither.
    board.SetFirstSelect(0, 0);
    board.m_pAniSelect->Stop();
    Draw();
    EXPECT_TRUE(g.callsOf("anim/ani_kuang.png").empty());
}

// A swap step or a playing selection frame with a mark that is no cell (the
// flow cleared it, or a server message came in between): the board is drawn
// at rest, every tile in its own cell, nothing from a cell off the board.
TEST_F(ChessBroadDrawTest, MarksThatAreNoCellsDrawTheBoardAtRest) {
    struct Case {
        const char* name;
        CPoint first, second;
        BYTE swapStep;
    };
    const CPoint none(N, N);
    const Case cases[] = {
        {"a swap without a second mark", {3, 0}, none, 4},
        {"a swap without a first mark", none, {2, 0}, 4},
        {"a swap without marks", none, none, 8},
        {"a hint frame without a first mark", none, {2, 0}, N},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board.ResetBoard();
        board.SetBoardPresent(MY_VIEW_CHAIR, 1);
        std::memset(board.m_byChess[MY_VIEW_CHAIR], 3, 64);
        board.m_pAniSelect->Play();
        for (ORXHgeAnimation* pFrame : board.m_pAniKindFrame)
            pFrame->Play();
        board.m_ptFirstSelect = c.first;
        board.m_ptSecondSelect = c.second;
        board.m_bySwapStep = c.swapStep;
        Draw();
        std::vector<std::string> expected;
        for (int r = 0; r < 8; ++r) {
            for (int col = 7; col >= 0; --col)
                expected.push_back(Call(static_cast<float>(BigX(col)), static_cast<float>(BigY(r)),
                                        60, 60, 3 * 60, 0));
        }
        EXPECT_EQ(g.callsOf("paimian.png"), expected);
        EXPECT_TRUE(g.callsOf("anim/dongwukuang_04.png").empty());
    }
}

TEST_F(ChessBroadDrawTest, ErasedCellsShowTheirKindsEraseOrTheExplosion) {
    board.SetBoardPresent(MY_VIEW_CHAIR, 1);
    BYTE* chess = board.m_byChess[MY_VIEW_CHAIR];
    std::memset(chess, 0, 64);
    chess[2 * 8 + 1] = chess[2 * 8 + 2] = chess[2 * 8 + 3] = 4;
    chess[6 * 8 + 6] = 2;
    board.m_byItems[2 * 8 + 2] = ITEM_ADD2;  // no icon on an erased cell
    BYTE mask[64] = {};
    mask[2 * 8 + 1] = mask[2 * 8 + 2] = mask[2 * 8 + 3] = 1;
    mask[6 * 8 + 6] = 1;
    // Rows from the top, each from the right.
    const int erased[4][2] = {{3, 2}, {2, 2}, {1, 2}, {6, 6}};

    struct Case {
        const char* name;
        bool eraseRunning;
        bool boom;
    };
    const Case cases[] = {
        {"per-kind erase animations", true, false},
        {"the explosion on every erased cell", true, true},
        {"mask without a running erase: plain tiles", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memcpy(board.m_byEraseMask, mask, 64);
        board.m_byEraseStep = c.eraseRunning ? 0 : N;
        for (int k = 0; k < 7; ++k)
            board.m_pAniKindErase[k]->Stop();
        if (c.boom)
            board.m_pAniBoom->Play();
        else
            board.m_pAniBoom->Stop();
        const std::vector<std::string> calls = Draw();

        std::vector<std::string> boom, kind4, kind2;
        for (const auto& cell : erased) {
            const int x = BigX(cell[0]), y = BigY(cell[1]);
            boom.push_back(Frame0(x - 15, y - 15, 90, 90));
            (cell[1] == 2 ? kind4 : kind2).push_back(Frame0(x - 5, y - 5, 70, 70));
        }
        const bool animations = c.eraseRunning && !c.boom;
        EXPECT_EQ(g.callsOf("anim/boom.png"), c.boom ? boom : std::vector<std::string>{});
        EXPECT_EQ(g.callsOf("anim/xiaodongwu_05.png"),
                  animations ? kind4 : std::vector<std::string>{});
        EXPECT_EQ(g.callsOf("anim/xiaodongwu_03.png"),
                  animations ? kind2 : std::vector<std::string>{});
        EXPECT_EQ(board.m_pAniKindErase[4]->IsPlaying(), animations) << "started by drawing";
        EXPECT_EQ(board.m_pAniKindErase[2]->IsPlaying(), animations);
        EXPECT_FALSE(board.m_pAniKindErase[0]->IsPlaying());
        EXPECT_EQ(g.callsOf("paimian.png").size(), c.eraseRunning ? 60u : 64u);
        EXPECT_EQ(Has(calls, Icon(BigX(2), BigY(2), ITEM_ADD2)), !c.eraseRunning);
        // The small board shows the tiles whatever the big one does.
        EXPECT_EQ(g.callsOf("paimian_min.png").size(), 64u);
    }
}

TEST_F(ChessBroadDrawTest, FallingTilesByStepWithTheirCutAtTheTop) {
    struct Cell {
        int c, r;
        BYTE dist;
    };
    struct Case {
        const char* name;
        BYTE which;
        std::vector<Cell> cells;
        BYTE step;
        std::vector<std::string> expected;
    };
    // Kind of cell (c, r) of view chair v in the fixture: (r * 8 + c + v) % 7.
    const Case cases[] = {
        {"distance 8 at row 0: above the board", MY_VIEW_CHAIR + 10, {{0, 0, 8}}, 77, {}},
        {"entering, cut to the part below the edge, no icon",
         MY_VIEW_CHAIR + 10,
         {{0, 0, 8}},
         92,
         {Part("paimian.png", 392, 78, 60, 40, 2 * 60, 20)}},
        {"a whole row above: nothing of it shows yet",
         MY_VIEW_CHAIR + 10,
         {{0, 0, 8}},
         84,
         {Part("paimian.png", 392, 78, 60, 0, 2 * 60, 60)}},
        {"landed: whole tile with its icon",
         MY_VIEW_CHAIR + 10,
         {{0, 0, 8}},
         96,
         {Tile(392, 78, 2), Icon(392, 78, ITEM_BOMB)}},
        {"past its distance: rest is negative, at rest",
         MY_VIEW_CHAIR + 10,
         {{0, 0, 8}},
         100,
         {Tile(392, 78, 2), Icon(392, 78, ITEM_BOMB)}},
        {"the distance in twelfths is a byte: 22 rows are 8 steps",
         MY_VIEW_CHAIR + 10,
         {{0, 0, 22}},
         0,
         {Part("paimian.png", 392, 78, 60, 20, 2 * 60, 40)}},
        {"inside the board, moving: floating point",
         MY_VIEW_CHAIR + 10,
         {{3, 4, 1}},
         7,
         {Tile(572, 318 - 25, (32 + 3 + 2) % 7), Icon(572, 293, ITEM_BOMB)}},
        {"bottom row first, each row from the left",
         MY_VIEW_CHAIR + 10,
         {{5, 6, 1}, {1, 7, 2}, {6, 7, 2}, {2, 6, 1}},
         12,
         {Tile(452, 498 - 60, (56 + 1 + 2) % 7), Icon(452, 438, ITEM_BOMB),
          Tile(752, 498 - 60, (56 + 6 + 2) % 7), Icon(752, 438, ITEM_BOMB),
          Tile(512, 438, (48 + 2 + 2) % 7), Icon(512, 438, ITEM_BOMB),
          Tile(692, 438, (48 + 5 + 2) % 7), Icon(692, 438, ITEM_BOMB)}},
        // Small board of view chair 1, panel 3 at (214, 388): 18-pixel cells.
        {"small board cut at its own top, toward zero",
         1,
         {{2, 0, 1}},
         7,
         {Part("paimian_min.png", 250, 388, 18, 10, ((2 + 1) % 7) * 18, 7)}},
        {"small board moving inside: no icon",
         1,
         {{2, 1, 1}},
         7,
         {SmallTile(250, 406 - 7.5f, (8 + 2 + 1) % 7)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BYTE v = c.which >= 10 ? static_cast<BYTE>(c.which - 10) : c.which;
        std::memset(board.m_byFallDist[v], N, 64);
        std::memset(board.m_byItems, ITEM_BOMB, 64);
        for (const Cell& cell : c.cells)
            board.m_byFallDist[v][cell.r * 8 + cell.c] = cell.dist;
        board.m_byFallStep[v] = c.step;
        EXPECT_EQ(DrawFall(c.which), c.expected);
        board.m_byFallStep[v] = N;
        EXPECT_TRUE(DrawFall(c.which).empty()) << "no fall running";
    }
}

TEST_F(ChessBroadDrawTest, WholeBoardDropEntersThroughTheTopEdge) {
    // Every cell falls 8 rows; the top left cell is the only one of kind 6.
    BYTE* chess = board.m_byChess[MY_VIEW_CHAIR];
    std::memset(chess, 3, 64);
    chess[0] = 6;
    board.m_byItems[0] = ITEM_HINT;
    board.SetBoardPresent(MY_VIEW_CHAIR, 1);
    BYTE mask[64];
    std::memset(mask, 1, 64);
    board.StartFall(MY_VIEW_CHAIR, mask);

    // Only that cell is cut from x 360 of the big sheet and x 108 of the small one.
    const auto topLeft = [this](const std::string& image, const std::string& srcX) {
        std::vector<std::string> out;
        for (const std::string& s : g.callsOf(image)) {
            if (s.find("," + srcX + ",") != std::string::npos)
                out.push_back(s);
        }
        return out;
    };
    for (int frame = 1; frame <= 15; ++frame) {
        SCOPED_TRACE(frame);
        board.UpdateAnimation();
        const std::vector<std::string> calls = Draw();
        const std::vector<std::string> big = topLeft("paimian.png", "360");
        const std::vector<std::string> small = topLeft("paimian_min.png", "108");
        if (frame < 14) {
            // Rest 19 or more twelfths: still above the board.
            EXPECT_TRUE(big.empty());
            EXPECT_TRUE(small.empty());
        } else if (frame == 14) {
            // Step 92: 4 twelfths of a cell above its place.
            EXPECT_EQ(big, std::vector<std::string>{"drawImagePart(392,78,60,40,360,20,1)"});
            EXPECT_EQ(small, std::vector<std::string>{"drawImagePart(26,109,18,12,108,6,1)"});
        } else {
            // Landed: the fall is over and the cell is drawn at rest.
            EXPECT_EQ(board.m_byFallStep[MY_VIEW_CHAIR], N);
            EXPECT_EQ(big, std::vector<std::string>{"drawImagePart(392,78,60,60,360,0,1)"});
            EXPECT_EQ(small, std::vector<std::string>{"drawImagePart(26,109,18,18,108,0,1)"});
        }
        EXPECT_EQ(Has(calls, Icon(392, 78, ITEM_HINT)), frame == 15);
        // A whole board drops at once: every tile is drawn once or not at all.
        EXPECT_LE(g.callsOf("paimian.png").size(), 64u);
    }
}

TEST_F(ChessBroadDrawTest, RemoteSmallBoardFallsClippedAtItsTop) {
    // View chair 0 lies in panel 2, at (26, 388); column 2 loses rows 0 and 1.
    board.SetBoardPresent(0, 1);
    BYTE mask[64] = {};
    mask[0 * 8 + 2] = mask[1 * 8 + 2] = 1;
    board.StartFall(0, mask);
    const int k0 = Kind(0, 2, 0), k1 = Kind(0, 2, 1);
    struct Frame {
        BYTE step;
        std::vector<std::string> falling;  // the two cells, row 1 first
    };
    const Frame frames[] = {
        {2, {Part("paimian_min.png", 62, 388, 18, 3, k1 * 18, 15)}},
        {4, {Part("paimian_min.png", 62, 388, 18, 6, k1 * 18, 12)}},
        {7, {Part("paimian_min.png", 62, 388, 18, 10, k1 * 18, 7)}},
        {10, {Part("paimian_min.png", 62, 388, 18, 15, k1 * 18, 3)}},
        {14, {SmallTile(62, 391, k1), Part("paimian_min.png", 62, 388, 18, 3, k0 * 18, 15)}},
        {18, {SmallTile(62, 397, k1), Part("paimian_min.png", 62, 388, 18, 9, k0 * 18, 9)}},
        {23, {SmallTile(62, 404.5f, k1), Part("paimian_min.png", 62, 388, 18, 16, k0 * 18, 1)}},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(static_cast<int>(f.step));
        board.UpdateAnimation();
        ASSERT_EQ(board.m_byFallStep[0], f.step);
        const std::vector<std::string> calls = Draw();
        ASSERT_EQ(calls.size(), 62u + f.falling.size()) << "small board only, no items";
        EXPECT_EQ(std::vector<std::string>(calls.begin() + 62, calls.end()), f.falling);
    }
    board.UpdateAnimation();  // step 29 passes 2 rows: the fall ends
    EXPECT_EQ(board.m_byFallStep[0], N);
    EXPECT_EQ(Draw().size(), 64u);
}

}  // namespace
