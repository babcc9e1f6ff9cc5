#include "table/tableboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "client/matchrules.h"
#include "table/tablerandom.h"
#include "tests/client/boardreference.h"

namespace {

using Board = std::array<BYTE, 64>;

int At(int c, int r) {
    return r * 8 + c;
}

bool AnyLine(const BYTE* chess) {
    boardref::Board b;
    std::copy(chess, chess + 64, b.begin());
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (boardref::InLine(b, c, r))
                return true;
        }
    }
    return false;
}

TEST(TableBoardTest, DealtBoardsHoldNoLineAndAMove) {
    int nItems = 0;
    for (std::uint64_t uSeed = 0; uSeed < 200; ++uSeed) {
        CTableRandom random(uSeed);
        CTableBoard board;
        board.Deal(random);
        ASSERT_FALSE(AnyLine(board.GetChess())) << uSeed;
        CPoint start(0, 0), partner(0, 0);
        ASSERT_TRUE(CMatchRules().SearchHint(board.GetChess(), start, partner)) << uSeed;
        for (int i = 0; i < 64; ++i) {
            ASSERT_LT(board.GetChess()[i], ANIMAL_KINDS);
            const BYTE byItem = board.GetItems()[i];
            ASSERT_TRUE(byItem < ITEM_KINDS || byItem == VALUE_NONE);
            nItems += byItem != VALUE_NONE;
        }
    }
    // One tile in thirty carries an item: about 427 on 200 boards.
    EXPECT_GT(nItems, 300);
    EXPECT_LT(nItems, 560);
}

// Dealt the way a server may: the client then has to ask for a new board.
TEST(TableBoardTest, BoardsDealtWithoutAMoveHoldNeitherALineNorAMoveInManyShapes) {
    std::vector<Board> seen;
    for (std::uint64_t uSeed = 0; uSeed < 200; ++uSeed) {
        CTableRandom random(uSeed);
        CTableBoard board;
        board.DealWithoutMove(random);
        ASSERT_FALSE(AnyLine(board.GetChess())) << uSeed;
        ASSERT_FALSE(board.HasMove()) << uSeed;
        Board b;
        std::copy(board.GetChess(), board.GetChess() + 64, b.begin());
        for (BYTE byKind : b)
            ASSERT_LT(byKind, ANIMAL_KINDS);
        if (std::find(seen.begin(), seen.end(), b) == seen.end())
            seen.push_back(b);
    }
    EXPECT_GT(seen.size(), 150u);
}

// A refill asked to leave no move does so whenever the tiles that stay hold
// none, still falling by column gravity; otherwise it is a plain refill.
TEST(TableBoardTest, ARefillWithoutAMoveLeavesNoneWhereTheTilesThatStayAllowIt) {
    int nWithoutMove = 0;
    for (std::uint64_t uSeed = 0; uSeed < 50; ++uSeed) {
        CTableRandom random(uSeed);
        CTableBoard board;
        board.DealWithoutMove(random);
        // The top row's first three cells go: what stays holds no move.
        BYTE mask[64] = {};
        mask[0] = mask[1] = mask[2] = 1;
        const Board before = [&] {
            Board b;
            std::copy(board.GetChess(), board.GetChess() + 64, b.begin());
            return b;
        }();
        BYTE taken[CTableBoard::kTakenItems];
        board.EraseAndRefill(mask, random, taken, /*bWithoutMove=*/true);
        for (int i = 3; i < 64; ++i)
            ASSERT_EQ(board.GetChess()[i], before[i]) << uSeed;
        ASSERT_FALSE(AnyLine(board.GetChess())) << uSeed;
        nWithoutMove += !board.HasMove();
    }
    EXPECT_EQ(nWithoutMove, 50);

    // Where the bottom row holds a move, the refill cannot take it away.
    int nPlanted = 0;
    for (std::uint64_t uSeed = 0; uSeed < 50; ++uSeed) {
        CTableRandom random(uSeed);
        CTableBoard board;
        board.DealWithoutMove(random);
        BYTE chess[64], items[64];
        std::copy(board.GetChess(), board.GetChess() + 64, chess);
        std::copy(board.GetItems(), board.GetItems() + 64, items);
        // X X Y X in the bottom row: the last X swapped in makes a line.
        const BYTE x = chess[At(3, 7)];
        chess[At(0, 7)] = chess[At(1, 7)] = x;
        board.Set(chess, items);
        if (AnyLine(chess) || !board.HasMove())
            continue;
        ++nPlanted;
        BYTE mask[64] = {};
        mask[0] = mask[1] = mask[2] = 1;
        BYTE taken[CTableBoard::kTakenItems];
        board.EraseAndRefill(mask, random, taken, true);
        EXPECT_TRUE(board.HasMove()) << uSeed;
    }
    EXPECT_GT(nPlanted, 10);
}

TEST(TableBoardTest, ErasedCellsFillByColumnGravityAndItemsTravelWithTheirTiles) {
    BYTE chess[64], items[64];
    for (int i = 0; i < 64; ++i) {
        chess[i] = static_cast<BYTE>((i * 3 + i / 8) % 7);
        items[i] = VALUE_NONE;
    }
    items[At(2, 1)] = 4;  // above the run: drops three rows
    items[At(2, 7)] = 8;  // below it: stays
    items[At(0, 1)] = 2;  // erased
    items[At(0, 4)] = 3;  // erased
    items[At(2, 4)] = 1;  // erased
    items[At(5, 7)] = 6;  // erased, the fourth in row order: lost
    CTableBoard board;
    board.Set(chess, items);
    BYTE mask[64] = {};
    for (const auto& [c, r] : {std::pair{2, 3}, {2, 4}, {2, 5}, {5, 7}, {0, 1}, {0, 4}})
        mask[At(c, r)] = 1;

    CTableRandom random(5);
    BYTE taken[CTableBoard::kTakenItems];
    EXPECT_EQ(board.EraseAndRefill(mask, random, taken), 6);
    EXPECT_EQ(std::vector<BYTE>(taken, taken + 3), (std::vector<BYTE>{2, 3, 1}));

    // Where each surviving tile ends, by column: {new row, old row}.
    const std::vector<std::pair<int, int>> moves[8] = {
        {{7, 7}, {6, 6}, {5, 5}, {4, 3}, {3, 2}, {2, 0}},
        {{7, 7}, {6, 6}, {5, 5}, {4, 4}, {3, 3}, {2, 2}, {1, 1}, {0, 0}},
        {{7, 7}, {6, 6}, {5, 2}, {4, 1}, {3, 0}},
        {{7, 7}, {6, 6}, {5, 5}, {4, 4}, {3, 3}, {2, 2}, {1, 1}, {0, 0}},
        {{7, 7}, {6, 6}, {5, 5}, {4, 4}, {3, 3}, {2, 2}, {1, 1}, {0, 0}},
        {{7, 6}, {6, 5}, {5, 4}, {4, 3}, {3, 2}, {2, 1}, {1, 0}},
        {{7, 7}, {6, 6}, {5, 5}, {4, 4}, {3, 3}, {2, 2}, {1, 1}, {0, 0}},
        {{7, 7}, {6, 6}, {5, 5}, {4, 4}, {3, 3}, {2, 2}, {1, 1}, {0, 0}},
    };
    for (int c = 0; c < 8; ++c) {
        for (const auto& [to, from] : moves[c]) {
            EXPECT_EQ(board.GetKind(c, to), chess[At(c, from)]) << c << "," << to;
            EXPECT_EQ(board.GetItems()[At(c, to)], items[At(c, from)]) << c << "," << to;
        }
        // The rows above the survivors are new tiles.
        for (int r = 0; r < 8 - static_cast<int>(moves[c].size()); ++r) {
            EXPECT_LT(board.GetKind(c, r), ANIMAL_KINDS);
            const BYTE byItem = board.GetItems()[At(c, r)];
            EXPECT_TRUE(byItem < ITEM_KINDS || byItem == VALUE_NONE);
        }
    }
}

TEST(TableBoardTest, ItemMasksMarkOneKindOrACross) {
    BYTE chess[64], items[64];
    for (int i = 0; i < 64; ++i) {
        chess[i] = i < 32 ? 5 : 2;
        items[i] = VALUE_NONE;
    }
    CTableBoard board;
    board.Set(chess, items);
    EXPECT_EQ(board.MostCommonKind(), 2);  // a tie goes to the lower kind
    chess[40] = 3;
    chess[41] = 3;
    board.Set(chess, items);
    EXPECT_EQ(board.MostCommonKind(), 5);

    BYTE mask[64];
    ASSERT_TRUE(board.MarkKind(3, mask));
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(mask[i], i == 40 || i == 41 ? 1 : 0) << i;
    for (int i = 0; i < 64; ++i)
        chess[i] = 2;
    board.Set(chess, items);
    EXPECT_FALSE(board.MarkKind(5, mask));

    struct Case {
        CPoint centre;
        std::vector<int> cells;
    };
    const Case crosses[] = {
        {CPoint(3, 4), {At(3, 3), At(2, 4), At(3, 4), At(4, 4), At(3, 5)}},
        {CPoint(0, 0), {At(0, 0), At(1, 0), At(0, 1)}},
        {CPoint(7, 6), {At(7, 5), At(6, 6), At(7, 6), At(7, 7)}},
    };
    for (const Case& c : crosses) {
        CTableBoard::MarkCross(c.centre, mask);
        std::vector<int> marked;
        for (int i = 0; i < 64; ++i) {
            EXPECT_LE(mask[i], 1);
            if (mask[i] != 0)
                marked.push_back(i);
        }
        EXPECT_EQ(marked, c.cells) << c.centre.x << "," << c.centre.y;
    }
}

}  // namespace
