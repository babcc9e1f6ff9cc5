// The dialog as the server's receiver: each game message, the two scenes and
// the game timers, seen on the play view, the board display, the score panel,
// the sounds and the client's messages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/orxhgeanimation.h"
#include "platform/framework/orxhgebutton.h"
#include "tests/client/boardreference.h"
#include "tests/client/gameclient_testutil.h"

namespace {

using clienttest::BagOf;
using clienttest::Board;
using clienttest::Bytes;
using clienttest::GameClientTest;
using clienttest::GameStart;
using clienttest::ItemEffect;
using clienttest::kEmpty;
using clienttest::kLeft;
using clienttest::kLeftScore;
using clienttest::kMe;
using clienttest::kMeScore;
using clienttest::kRight;
using clienttest::kRightScore;
using clienttest::LineBoard;
using clienttest::NoMoveBoard;
using clienttest::OneMoveBoard;

constexpr BYTE N = VALUE_NONE;
// View chairs of the seats.
constexpr BYTE kRightView = 0;
constexpr BYTE kLeftView = 1;
constexpr BYTE kMeView = MY_VIEW_CHAIR;
constexpr BYTE kEmptyView = 3;

std::vector<BYTE> Ones() {
    return std::vector<BYTE>(BOARD_CELLS, 1);
}

CMD_S_GAME_END GameEnd(std::initializer_list<std::pair<WORD, std::int32_t>> ranks) {
    CMD_S_GAME_END r{};
    for (const auto& [wChair, lPoints] : ranks) {
        r.Rank[r.lCount].byChairID = static_cast<BYTE>(wChair);
        r.Rank[r.lCount].lGameScore = lPoints;
        ++r.lCount;
    }
    return r;
}

CMD_S_ERASE_RESULT EraseResult(WORD wChair, std::int32_t lProgress, const Board& kinds,
                               BYTE byItemNibble) {
    CMD_S_ERASE_RESULT r{};
    r.byChairID = static_cast<BYTE>(wChair);
    r.lProgress = lProgress;
    std::memset(r.byBag, VALUE_NONE, sizeof(r.byBag));
    r.byBag[0] = ITEM_ADD5;
    for (int i = 0; i < BOARD_CELLS; ++i)
        r.byPacked[i] = static_cast<BYTE>(byItemNibble << 4 | kinds[i]);
    r.byPacked[10] = static_cast<BYTE>(ITEM_BOMB << 4 | kinds[10]);
    r.byErase[16] = r.byErase[17] = r.byErase[18] = 1;  // row 2, columns 0 to 2
    return r;
}

CMD_S_USE_ITEM UseItem(BYTE byItem, WORD wFrom, WORD wTo) {
    return CMD_S_USE_ITEM{byItem, static_cast<BYTE>(wFrom), static_cast<BYTE>(wTo)};
}

CMD_S_SCENE_PLAY ScenePlay(DWORD dwTimeLeft, const Board& board) {
    CMD_S_SCENE_PLAY r{};
    r.dwTimeLeft = dwTimeLeft;
    r.lScore = 777;
    r.byInGame[kLeft] = 1;
    r.byInGame[kMe] = 1;
    r.byInGame[kRight] = 0;  // seated, but out of this game
    std::memset(r.byBag, VALUE_NONE, sizeof(r.byBag));
    r.byBag[0] = ITEM_SUB2;
    std::memcpy(r.byChess, board.data(), sizeof(r.byChess));
    return r;
}

Board RandomBoard(unsigned uSeed) {
    std::mt19937 rng(uSeed);
    return boardref::RandomLineFreeBoard(rng);
}

// --- Game start ---

TEST_F(GameClientTest, AGameStartPlacesEveryPresentPlayerOnTheSameBoard) {
    Open();
    const Board board = OneMoveBoard();
    const CMD_S_GAME_START start = GameStart(board);
    Post(SUB_S_GAME_START, start);

    EXPECT_EQ(pDlg->m_wMeChairID, kMe);
    EXPECT_EQ(std::vector<WORD>(pDlg->m_wViewChairID, pDlg->m_wViewChairID + 4),
              (std::vector<WORD>{1, 2, 3, 0}));
    EXPECT_EQ(Bytes(pDlg->m_byUserPresent, 4), (std::vector<BYTE>{1, 1, 0, 1}));
    EXPECT_EQ(Bytes(View().m_byUserPresent, 4), (std::vector<BYTE>{1, 1, 1, 0}));
    EXPECT_EQ(Bytes(Broad().m_byBoardPresent, 4), (std::vector<BYTE>{1, 1, 1, 0}));
    EXPECT_EQ(View().m_lScore[kRightView], kRightScore);
    EXPECT_EQ(View().m_lScore[kLeftView], kLeftScore);
    EXPECT_EQ(View().m_lScore[kMeView], kMeScore);
    EXPECT_EQ(View().m_lScore[kEmptyView], 0);
    EXPECT_EQ(View().m_nLevel[kRightView], 9);
    EXPECT_EQ(View().m_nLevel[kMeView], 6);
    for (BYTE v : {kRightView, kLeftView, kMeView})
        EXPECT_EQ(Bytes(Broad().m_byChess[v], BOARD_CELLS), Bytes(board.data(), BOARD_CELLS));
    EXPECT_EQ(Bytes(Broad().m_byChess[kEmptyView], BOARD_CELLS), std::vector<BYTE>(BOARD_CELLS, N));
    EXPECT_EQ(Bytes(pDlg->m_byChess, BOARD_CELLS), Bytes(board.data(), BOARD_CELLS));
    // The item layer goes to the board display only.
    EXPECT_EQ(Bytes(Broad().m_byItems, BOARD_CELLS), Bytes(start.byItems, BOARD_CELLS));
    EXPECT_EQ(Bytes(pDlg->m_byItems, BOARD_CELLS), std::vector<BYTE>(BOARD_CELLS, N));
    EXPECT_EQ(Bytes(pDlg->m_byBag, BAG_SLOTS), BagOf({ITEM_HINT, ITEM_BOMB}));
    EXPECT_EQ(Bytes(View().m_byBag, BAG_SLOTS), BagOf({ITEM_HINT, ITEM_BOMB}));
    EXPECT_TRUE(View().m_btItem[ITEM_HINT][0]->isVisible());
    EXPECT_EQ(View().m_btItem[ITEM_BOMB][0]->getX(), 552);
    EXPECT_EQ(GameSounds(), std::vector<std::string>{"Kivora/Sounds/start.mp3"});
    EXPECT_TRUE(View().m_pAniStart->IsPlaying());
    EXPECT_TRUE(View().m_bStartAnim);
    EXPECT_FALSE(View().IsWaitStart());
    EXPECT_EQ(Score().m_byMeChair, kMe);
    EXPECT_TRUE(pDlg->GetGameTimers().IsRunning(TIMER_BOARD_DROP));

    // The drop timer's first tick: every present board drops in, all 64
    // cells by 8 rows, and the timer goes.
    Deliver();
    EXPECT_FALSE(pDlg->GetGameTimers().IsRunning(TIMER_BOARD_DROP));
    EXPECT_EQ(Bytes(pDlg->m_byServerErase, BOARD_CELLS), Ones());
    for (BYTE v : {kRightView, kLeftView, kMeView}) {
        EXPECT_EQ(Broad().m_byFallRows[v], 8) << int(v);
        EXPECT_EQ(Bytes(Broad().m_byFallDist[v], BOARD_CELLS), std::vector<BYTE>(BOARD_CELLS, 8));
    }
    EXPECT_EQ(Broad().m_byFallStep[kEmptyView], N);
    EXPECT_EQ(Rejected(), 0u);
}

TEST_F(GameClientTest, AStartBoardWithoutAMoveAsksForANewOneAndOneWithALineAsksNothing) {
    Open();
    CMatchRules rules;
    struct Case {
        Board board;
        bool bAskNew;
    };
    for (const Case& c :
         {Case{NoMoveBoard(), true}, Case{LineBoard(), false}, Case{OneMoveBoard(), false}}) {
        BYTE mask[BOARD_CELLS] = {};
        CPoint start(0, 0), partner(0, 0);
        ASSERT_EQ(rules.FindAllMatches(c.board.data(), mask) ||
                      rules.SearchHint(c.board.data(), start, partner),
                  !c.bAskNew);
        if (c.bAskNew)
            peer.Expect(SUB_C_NO_MOVE, std::vector<BYTE>{});
        StartGame(c.board);
        EXPECT_EQ(peer.GetPendingExpectations(), 0u);
        EXPECT_FALSE(pDlg->GetGameTimers().IsRunning(TIMER_BOARD_DROP));
    }
    EXPECT_EQ(peer.GetReceived().size(), 1u);
}

TEST_F(GameClientTest, AGameStartForASeatWithoutAUserRecordOnlyPlaysTheStart) {
    Open(false, /*bMeSeated=*/false);
    Post(SUB_S_GAME_START, GameStart(NoMoveBoard()));  // would ask for a board
    EXPECT_TRUE(View().m_pAniStart->IsPlaying());
    EXPECT_FALSE(View().m_bStartAnim);
    EXPECT_FALSE(pDlg->GetGameTimers().IsRunning(TIMER_BOARD_DROP));
    EXPECT_EQ(pDlg->m_byUserPresent[kMe], 0);
    EXPECT_EQ(View().m_byUserPresent[kMeView], 0);
    EXPECT_EQ(View().m_byUserPresent[kLeftView], 1);
    Deliver();
    for (BYTE v = 0; v < GAME_PLAYERS; ++v)
        EXPECT_EQ(Broad().m_byFallStep[v], N);
    EXPECT_EQ(Rejected(), 0u);
}

TEST_F(GameClientTest, AGameStartBeforeTheLocalPlayerHasAChairShowsNobody) {
    Open(false, false, /*bMeChair=*/false);
    Post(SUB_S_GAME_START, GameStart(NoMoveBoard()));
    EXPECT_EQ(pDlg->m_wMeChairID, CHAIR_NONE);
    for (WORD c = 0; c < GAME_PLAYERS; ++c) {
        EXPECT_EQ(pDlg->m_wViewChairID[c], CHAIR_NONE);
        EXPECT_EQ(View().m_byUserPresent[c], 0);
    }
    // Seated players take part, though nobody shows them.
    EXPECT_EQ(Bytes(pDlg->m_byUserPresent, 4), (std::vector<BYTE>{1, 0, 0, 1}));
    EXPECT_FALSE(pDlg->GetGameTimers().IsRunning(TIMER_BOARD_DROP));
    EXPECT_EQ(Rejected(), 0u);
}

// --- Messages that index by view chair arrive before any game ---

TEST_F(GameClientTest, MessagesAboutViewChairsBeforeTheFirstGameAreRejectedChangingNothing) {
    Open();
    const CMD_S_NEW_MAP newMap = [] {
        CMD_S_NEW_MAP r{};
        r.wChairID = kRight;
        return r;
    }();
    const CMD_S_USER_OUT userOut{kRight};
    const CMD_S_GAME_END gameEnd = GameEnd({{kRight, 10}});
    const CMD_S_ERASE_RESULT erase = EraseResult(kLeft, 900, NoMoveBoard(), PACKED_NO_ITEM);
    const CMD_S_USE_ITEM useItem = UseItem(ITEM_SUB1, kLeft, kRight);
    const CMD_S_ITEM_EFFECT effect = ItemEffect(kRight, ITEM_ADD2);
    Post(SUB_S_USER_OUT, userOut);
    Post(SUB_S_GAME_END, gameEnd);
    Post(SUB_S_NEW_MAP, newMap);
    Post(SUB_S_ERASE_RESULT, erase);
    Post(SUB_S_USE_ITEM, useItem);
    Post(SUB_S_ITEM_EFFECT, effect);
    EXPECT_EQ(Rejected(), 6u);
    EXPECT_TRUE(View().m_FlyArray.IsEmpty());
    EXPECT_FALSE(Score().m_bVisible);
    EXPECT_FALSE(Broad().IsOperateEnable());
    EXPECT_EQ(Bytes(pDlg->m_byClientErase, BOARD_CELLS), std::vector<BYTE>(BOARD_CELLS, 0));
    for (BYTE v = 0; v < GAME_PLAYERS; ++v) {
        EXPECT_EQ(View().m_lProgress[v], 0);
        EXPECT_EQ(Broad().m_byFallStep[v], N);
    }
    EXPECT_FALSE(pDlg->GetGameTimers().IsRunning(TIMER_READY));
    EXPECT_EQ(GameSounds(), std::vector<std::string>{});

    // The local player's own records need no view chair.
    Post(SUB_S_ERASE_RESULT, EraseResult(kMe, 900, NoMoveBoard(), PACKED_NO_ITEM));
    EXPECT_EQ(Rejected(), 6u);
    EXPECT_TRUE(pDlg->m_bEraseArrived);
}

// --- Players leaving ---

TEST_F(GameClientTest, APlayerLeavingIsShownAbsentAndTheLocalPlayerLeavingLosesInput) {
    Open();
    StartGame();
    struct Case {
        WORD wChair;
        BYTE byView;
        bool bInputAfter;
    };
    for (const Case& c : {Case{kRight, kRightView, true}, Case{kMe, kMeView, false}}) {
        Broad().SetOperateEnable(true);
        Post(SUB_S_USER_OUT, CMD_S_USER_OUT{c.wChair});
        EXPECT_EQ(View().m_byUserPresent[c.byView], 0);
        EXPECT_EQ(Broad().IsBoardPresent(c.byView), 0);
        EXPECT_EQ(Broad().IsOperateEnable(), c.bInputAfter);
        EXPECT_EQ(pDlg->m_byUserPresent[c.wChair], 1);  // the dialog keeps it
    }
    EXPECT_EQ(Rejected(), 0u);
}

// --- Game end ---

TEST_F(GameClientTest, AGameEndRanksThePlayersOnTheScorePanelWithTheRightSound) {
    Open();
    struct Case {
        CMD_S_GAME_END end;
        bool bSound;
        WORD wMeRank;  // expected afterwards
        std::vector<std::string> sounds;
    };
    const std::vector<Case> cases = {
        {GameEnd({}), true, 0xFFFF, {}},
        {GameEnd({{kRight, 30}, {kMe, -10}}), true, 2, {"Kivora//Sounds//lose.mp3"}},
        {GameEnd({{kMe, 50}, {kLeft, 0}, {kEmpty, -5}, {kRight, -20}}),
         true,
         1,
         {"Kivora//Sounds//win.mp3"}},
        {GameEnd({{kRight, 30}, {kMe, -10}}), false, 2, {}},
        {GameEnd({{kMe, 50}, {kLeft, 0}, {kEmpty, -5}, {kRight, -20}}), false, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lCount " + std::to_string(c.end.lCount) + (c.bSound ? " on" : " off"));
        pDlg->EnableGameSound(true);
        StartGame();
        pDlg->EnableGameSound(c.bSound);
        CGlobalUnits::ClearPlayedSounds();
        // Mid-game state the end clears: a flight, an awaited erase result, the clock.
        Post(SUB_S_USE_ITEM, UseItem(ITEM_SUB5, kLeft, kMe));
        ASSERT_TRUE(View().m_pAniFlyRed->IsPlaying());
        pDlg->m_bEraseReady = true;
        pDlg->m_bEraseArrived = true;
        pDlg->SetGameTimer(kMe, TIMER_GAME_TIME, 100);

        Post(SUB_S_GAME_END, c.end);

        EXPECT_EQ(Bytes(pDlg->m_byBag, BAG_SLOTS), std::vector<BYTE>(BAG_SLOTS, N));
        EXPECT_EQ(Bytes(View().m_byBag, BAG_SLOTS), std::vector<BYTE>(BAG_SLOTS, N));
        EXPECT_FALSE(View().m_btItem[ITEM_HINT][0]->isVisible());
        EXPECT_FALSE(View().m_pAniFlyRed->IsPlaying());
        EXPECT_TRUE(View().m_FlyArray.IsEmpty());
        EXPECT_EQ(Bytes(View().m_byUserPresent, 4), std::vector<BYTE>(4, 0));
        EXPECT_FALSE(pDlg->m_bEraseReady);
        EXPECT_FALSE(pDlg->m_bEraseArrived);
        EXPECT_FALSE(pDlg->GetGameTimers().IsRunning(TIMER_GAME_TIME));
        EXPECT_TRUE(pDlg->GetGameTimers().IsRunning(TIMER_READY));
        EXPECT_EQ(pDlg->GetGameTimers().GetSecondsLeft(TIMER_READY), 15u);
        EXPECT_TRUE(View().IsWaitStart());
        EXPECT_TRUE(Score().m_bVisible);
        EXPECT_TRUE(Score().m_pBtnContinue->isVisible());
        EXPECT_EQ(std::memcmp(&Score().m_GameEnd, &c.end, sizeof(c.end)), 0);
        EXPECT_EQ(Score().m_wMeRank, c.wMeRank);
        EXPECT_EQ(GameSounds(), c.sounds);
        // Each ranked player with a user record: name on the row, points on
        // the score (the level follows); the empty seat is skipped.
        for (int i = 0; i < c.end.lCount; ++i) {
            const WORD wChair = c.end.Rank[i].byChairID;
            if (wChair == kEmpty)
                continue;
            EXPECT_STREQ(Score().m_szUserName[i], pDlg->GetUserData(wChair)->szName);
        }
        const std::int32_t lMePoints = c.end.lCount == 0 ? 0 : (c.wMeRank == 1 ? 50 : -10);
        EXPECT_EQ(View().m_lScore[kMeView], kMeScore + lMePoints);
        EXPECT_EQ(View().m_lScore[kEmptyView], 0);
    }
    EXPECT_EQ(Rejected(), 0u);
}

// --- New boards, corrections, erase results ---

TEST_F(GameClientTest, ANewMapForTheLocalPlayerIsStoredAndAnotherPlayersDropsInAtOnce) {
    Open();
    StartGame();
    Broad().m_byFallStep[kMeView] = N;  // the local board at rest, its drop-in over
    // Another player's board drops in whole, at once. The local board's
    // mask of an erase being compared stays as it is.
    std::vector<BYTE> clientMask(BOARD_CELLS, 0);
    clientMask[5] = clientMask[6] = clientMask[7] = 1;
    std::memcpy(pDlg->m_byClientErase, clientMask.data(), BOARD_CELLS);
    const std::vector<BYTE> dialogBoard = Bytes(pDlg->m_byChess, BOARD_CELLS);
    CMD_S_NEW_MAP theirs{};
    theirs.wChairID = kLeft;
    std::memcpy(theirs.byChess, NoMoveBoard().data(), BOARD_CELLS);
    std::memset(theirs.byItems, VALUE_NONE, BOARD_CELLS);
    Post(SUB_S_NEW_MAP, theirs);
    EXPECT_EQ(Bytes(Broad().m_byChess[kLeftView], BOARD_CELLS),
              Bytes(NoMoveBoard().data(), BOARD_CELLS));
    EXPECT_EQ(Broad().m_byFallRows[kLeftView], 8);
    EXPECT_EQ(Bytes(Broad().m_byFallDist[kLeftView], BOARD_CELLS),
              std::vector<BYTE>(BOARD_CELLS, 8));
    EXPECT_EQ(Bytes(pDlg->m_byClientErase, BOARD_CELLS), clientMask);
    EXPECT_EQ(Bytes(pDlg->m_byChess, BOARD_CELLS), dialogBoard);
    EXPECT_FALSE(pDlg->m_bEraseArrived || pDlg->m_bEraseReady);
    // Input of the local board comes on, though the board was another's.
    EXPECT_TRUE(Broad().IsOperateEnable());

    Broad().SetOperateEnable(false);
    const Board fresh = RandomBoard(3);
    CMD_S_NEW_MAP mine{};
    mine.wChairID = kMe;
    std::memcpy(mine.byChess, fresh.data(), BOARD_CELLS);
    std::memset(mine.byItems, VALUE_NONE, BOARD_CELLS);
    mine.byItems[63] = ITEM_ADD2;
    const std::vector<BYTE> shown = Bytes(Broad().m_byChess[kMeView], BOARD_CELLS);
    Post(SUB_S_NEW_MAP, mine);
    EXPECT_TRUE(pDlg->m_bEraseArrived);
    EXPECT_TRUE(pDlg->m_bEraseReady);
    EXPECT_EQ(Bytes(pDlg->m_byChess, BOARD_CELLS), Bytes(fresh.data(), BOARD_CELLS));
    EXPECT_EQ(Bytes(pDlg->m_byItems, BOARD_CELLS), Bytes(mine.byItems, BOARD_CELLS));
    EXPECT_EQ(Bytes(pDlg->m_byServerErase, BOARD_CELLS), Ones());
    EXPECT_EQ(Bytes(pDlg->m_byClientErase, BOARD_CELLS), Ones());
    // Tip 0 for 90 drawn frames; the turn that brought the map drew one.
    EXPECT_EQ(View().m_byTipCounter, 253 - 90 + 1);
    EXPECT_EQ(View().m_nTipIndex, 0);
    EXPECT_EQ(Bytes(Broad().m_byChess[kMeView], BOARD_CELLS), shown);  // not shown yet
    EXPECT_FALSE(Broad().IsOperateEnable());
}

TEST_F(GameClientTest, AnEraseCorrectionReplacesTheLocalBoardAndAnotherChairsIsIgnored) {
    Open();
    StartGame();
    CMD_S_ERROR_ERASED correction{};
    correction.byChairID = kLeft;
    const Board board = RandomBoard(11);
    for (int i = 0; i < BOARD_CELLS; ++i)
        correction.byPacked[i] = static_cast<BYTE>(0xF0 | board[i]);
    correction.byPacked[20] = static_cast<BYTE>(ITEM_HINT << 4 | board[20]);
    const std::vector<BYTE> before = Bytes(pDlg->m_byChess, BOARD_CELLS);
    Post(SUB_S_ERROR_ERASED, correction);
    EXPECT_EQ(Bytes(pDlg->m_byChess, BOARD_CELLS), before);
    EXPECT_FALSE(pDlg->m_bEraseArrived);
    EXPECT_FALSE(std::filesystem::exists("LOG/KVRLog"));

    correction.byChairID = kMe;
    Post(SUB_S_ERROR_ERASED, correction);
    EXPECT_EQ(Bytes(pDlg->m_byChess, BOARD_CELLS), Bytes(board.data(), BOARD_CELLS));
    std::vector<BYTE> items(BOARD_CELLS, N);
    items[20] = ITEM_HINT;
    EXPECT_EQ(Bytes(pDlg->m_byItems, BOARD_CELLS), items);
    EXPECT_EQ(Bytes(pDlg->m_byServerErase, BOARD_CELLS), Ones());
    EXPECT_EQ(Bytes(pDlg->m_byClientErase, BOARD_CELLS), Ones());
    EXPECT_TRUE(pDlg->m_bEraseReady && pDlg->m_bEraseArrived);
    EXPECT_EQ(View().m_byTipCounter, 253 - 80 + 1);  // one frame drawn since
    EXPECT_EQ(View().m_nTipIndex, 0);
    EXPECT_EQ(Rejected(), 0u);
}

TEST_F(GameClientTest, TheLocalEraseResultIsOnlyStoredAndAnotherPlayersFallsAtOnce) {
    Open();
    StartGame();
    Broad().m_byFallStep[kMeView] = N;
    const Board after = RandomBoard(5);
    const CMD_S_ERASE_RESULT mine = EraseResult(kMe, 2100, after, PACKED_NO_ITEM);
    Post(SUB_S_ERASE_RESULT, mine);
    EXPECT_TRUE(pDlg->m_bEraseArrived);
    EXPECT_FALSE(pDlg->m_bEraseReady);
    EXPECT_EQ(pDlg->m_lMeProgress, 2100);
    EXPECT_EQ(Bytes(pDlg->m_byBag, BAG_SLOTS), BagOf({ITEM_ADD5}));
    EXPECT_EQ(Bytes(pDlg->m_byChess, BOARD_CELLS), Bytes(after.data(), BOARD_CELLS));
    EXPECT_EQ(pDlg->m_byItems[10], ITEM_BOMB);
    EXPECT_EQ(pDlg->m_byItems[11], N);
    EXPECT_EQ(Bytes(pDlg->m_byServerErase, BOARD_CELLS), Bytes(mine.byErase, BOARD_CELLS));
    // Nothing of it is shown yet.
    EXPECT_EQ(View().m_lProgress[kMeView], 0);
    EXPECT_EQ(Bytes(View().m_byBag, BAG_SLOTS), BagOf({ITEM_HINT, ITEM_BOMB}));
    EXPECT_EQ(Broad().m_byFallStep[kMeView], N);

    // Another player's items are not kept, so their nibbles are not checked.
    const CMD_S_ERASE_RESULT theirs = EraseResult(kRight, 3300, NoMoveBoard(), 0xC);
    const std::vector<BYTE> dialogBag = Bytes(pDlg->m_byBag, BAG_SLOTS);
    Post(SUB_S_ERASE_RESULT, theirs);
    EXPECT_EQ(View().m_lProgress[kRightView], 3300);
    EXPECT_EQ(Bytes(Broad().m_byChess[kRightView], BOARD_CELLS),
              Bytes(NoMoveBoard().data(), BOARD_CELLS));
    EXPECT_EQ(Broad().m_byFallRows[kRightView], 1);
    EXPECT_EQ(Broad().m_byFallDist[kRightView][8], 1);   // above the erased cells
    EXPECT_EQ(Broad().m_byFallDist[kRightView][24], N);  // below them
    EXPECT_EQ(Bytes(pDlg->m_byBag, BAG_SLOTS), dialogBag);
    EXPECT_EQ(pDlg->m_lMeProgress, 2100);
    EXPECT_EQ(Rejected(), 0u);
}

// --- Items ---

TEST_F(GameClientTest, AnItemNoticeAddsAFlightAndPlaysTheRedOrBlueEffect) {
    Open();
    StartGame();
    struct Case {
        BYTE byItem;
        bool bRed;
    };
    for (const Case& c :
         {Case{ITEM_SUB5, true}, Case{ITEM_SUB1, true}, Case{ITEM_ADD1, false},
          Case{ITEM_HINT, false}, Case{ITEM_FREEZE, true}, Case{ITEM_BOMB, false}}) {
        View().m_pAniFlyRed->Stop();
        View().m_pAniFlyBlue->Stop();
        View().m_FlyArray.RemoveAll();
        Post(SUB_S_USE_ITEM, UseItem(c.byItem, kLeft, kRight));
        ASSERT_EQ(View().m_FlyArray.GetCount(), 1);
        const Flash_Fly& fly = View().m_FlyArray[0];
        EXPECT_EQ(fly.byItem, c.byItem);
        EXPECT_EQ(fly.byBagSlot, N);
        EXPECT_EQ(fly.byFrame, 1);
        EXPECT_EQ(fly.byFromView, kLeftView);
        EXPECT_EQ(fly.byToView, kRightView);
        EXPECT_EQ(View().m_pAniFlyRed->IsPlaying(), c.bRed) << int(c.byItem);
        EXPECT_EQ(View().m_pAniFlyBlue->IsPlaying(), !c.bRed) << int(c.byItem);
    }
}

TEST_F(GameClientTest, AProgressItemOrAFreezeTakesEffectOnTheChairItHit) {
    Open();
    StartGame();
    Broad().m_byFallStep[kMeView] = N;  // the local board at rest
    // A progress item on any player switches the local input on.
    Post(SUB_S_ITEM_EFFECT, ItemEffect(kLeft, ITEM_SUB5, 4100));
    EXPECT_EQ(View().m_lProgress[kLeftView], 4100);
    EXPECT_TRUE(Broad().IsOperateEnable());

    Broad().SetOperateEnable(false);
    Post(SUB_S_ITEM_EFFECT, ItemEffect(kRight, ITEM_FREEZE, 800));
    EXPECT_EQ(View().m_lProgress[kRightView], 800);
    EXPECT_EQ(View().m_byFrozen[kRightView], 1);
    EXPECT_TRUE(View().HasTimer(TIMER_FREEZE + kRightView));
    EXPECT_FALSE(Broad().IsOperateEnable());

    // A hint or an item erase on another player does nothing more.
    for (BYTE byItem : {ITEM_HINT, ITEM_SAME_KIND, ITEM_BOMB}) {
        Post(SUB_S_ITEM_EFFECT, ItemEffect(kLeft, byItem, 1500));
        EXPECT_EQ(View().m_lProgress[kLeftView], 1500);
        EXPECT_FALSE(Broad().IsOperateEnable());
        EXPECT_FALSE(pDlg->m_bHintShown || pDlg->m_bEraseReady);
        EXPECT_EQ(View().m_byItemErase, N);
    }
    EXPECT_EQ(Rejected(), 0u);
}

TEST_F(GameClientTest, AnItemEraseOnTheLocalPlayerMakesTheServerMaskTheOneToShow) {
    Open();
    StartGame();
    struct Case {
        BYTE byItem;
        BYTE byItemErase;
    };
    for (const Case& c : {Case{ITEM_SAME_KIND, 1}, Case{ITEM_BOMB, 0}}) {
        pDlg->m_bEraseReady = false;
        std::memset(pDlg->m_byClientErase, 0, BOARD_CELLS);
        Post(SUB_S_ERASE_RESULT, EraseResult(kMe, 1000, RandomBoard(7), PACKED_NO_ITEM));
        Post(SUB_S_ITEM_EFFECT, ItemEffect(kMe, c.byItem, 1000));
        EXPECT_TRUE(pDlg->m_bEraseReady);
        EXPECT_EQ(Bytes(pDlg->m_byClientErase, BOARD_CELLS),
                  Bytes(pDlg->m_byServerErase, BOARD_CELLS));
        EXPECT_EQ(View().m_byItemErase, c.byItemErase);
        EXPECT_EQ(View().m_lProgress[kMeView], 1000);
    }
}

TEST_F(GameClientTest, AHintOnTheLocalBoardSelectsAPairFromARandomRowThenColumn) {
    Open();
    const Board board = RandomBoard(21);
    StartGame(board);
    Broad().m_byFallStep[kMeView] = N;  // the drop-in over
    // What the search finds from the random start, the row drawn first.
    const unsigned uSeed = 1234;
    std::srand(uSeed);
    const int nRow = std::rand() % 8;
    const int nColumn = std::rand() % 8;
    CMatchRules rules;
    CPoint start(nColumn, nRow), partner(0, 0);
    ASSERT_TRUE(rules.SearchHint(board.data(), start, partner));
    CPoint swappedStart(nRow, nColumn), swappedPartner(0, 0);
    rules.SearchHint(board.data(), swappedStart, swappedPartner);
    ASSERT_NE(start, swappedStart);  // the order of the draws shows

    std::srand(uSeed);
    Post(SUB_S_ITEM_EFFECT, ItemEffect(kMe, ITEM_HINT, 600));
    EXPECT_TRUE(pDlg->m_bHintShown);
    // The dialog's pair is the board display's, mirrored.
    EXPECT_EQ(Broad().m_ptFirstSelect, start);
    EXPECT_EQ(Broad().m_ptSecondSelect, partner);
    EXPECT_EQ(pDlg->m_ptFirstSelect, partner);
    EXPECT_EQ(pDlg->m_ptSecondSelect, start);
    EXPECT_TRUE(Broad().IsOperateEnable());
    EXPECT_EQ(View().m_lProgress[kMeView], 600);
    const BYTE byKindA = board[start.y * 8 + start.x];
    const BYTE byKindB = board[partner.y * 8 + partner.x];
    for (int k = 0; k < ANIMAL_KINDS; ++k)
        EXPECT_EQ(Broad().m_pAniKindFrame[k]->IsPlaying(), k == byKindA || k == byKindB) << k;
}

// The new board asked for gives the input back; a second request waits for
// the first one's board.
TEST_F(GameClientTest, AHintOnALocalBoardWithoutAMoveAsksForANewBoardOnceAndLeavesInputOff) {
    for (bool bAskedAtStart : {false, true}) {
        SCOPED_TRACE(bAskedAtStart ? "a start board without a move" : "a board without a move");
        if (pDlg != nullptr)
            Reopen();
        else
            Open();
        peer.Expect(SUB_C_NO_MOVE, std::vector<BYTE>{});
        if (bAskedAtStart) {
            StartGame(NoMoveBoard());
        } else {
            StartGame(OneMoveBoard());
            Broad().SetBoard(kMeView, NoMoveBoard().data());
        }
        Broad().m_byFallStep[kMeView] = N;
        Post(SUB_S_ITEM_EFFECT, ItemEffect(kMe, ITEM_HINT));
        Deliver();
        EXPECT_EQ(peer.GetReceived().size(), 1u);
        EXPECT_FALSE(pDlg->m_bHintShown);
        EXPECT_EQ(pDlg->m_ptFirstSelect, CPoint(N, N));
        EXPECT_FALSE(Broad().IsOperateEnable());
        for (int k = 0; k < ANIMAL_KINDS; ++k)
            EXPECT_FALSE(Broad().m_pAniKindFrame[k]->IsPlaying());
    }
}

TEST_F(GameClientTest, AHintAfterAPlayingSceneTakesTheKindsFromTheBoardDisplay) {
    Open();
    const Board board = OneMoveBoard();
    PostScene(GAME_STATUS_PLAY, ScenePlay(60, board));
    ASSERT_EQ(pDlg->m_byChess[0], N);  // the scene leaves the dialog's copy alone
    Post(SUB_S_ITEM_EFFECT, ItemEffect(kMe, ITEM_HINT));
    ASSERT_TRUE(pDlg->m_bHintShown);
    // The only moves bring kind 0 into (2, 0), where kind 5 stands.
    for (int k = 0; k < ANIMAL_KINDS; ++k)
        EXPECT_EQ(Broad().m_pAniKindFrame[k]->IsPlaying(), k == 0 || k == 5) << k;
}

// --- Scenes ---

TEST_F(GameClientTest, TheWaitingSceneSetsTheScoreAndForAPlayerStartsTheReadyStage) {
    for (bool bLookon : {false, true}) {
        SCOPED_TRACE(bLookon ? "watching" : "playing");
        Reopen(bLookon);
        View().SetWaitStart(false);
        PostScene(GAME_STATUS_WAIT, CMD_S_SCENE_WAIT{5000});
        EXPECT_EQ(View().m_lScore[kMeView], 5000);
        EXPECT_EQ(View().m_nLevel[kMeView], 10);
        EXPECT_EQ(pDlg->GetGameTimers().IsRunning(TIMER_READY), !bLookon);
        EXPECT_EQ(View().IsWaitStart(), !bLookon);
        EXPECT_EQ(View().m_btStart->isVisible(), !bLookon);
        if (!bLookon) {
            EXPECT_EQ(pDlg->GetGameTimers().GetSecondsLeft(TIMER_READY), 15u);
        }
    }
}

TEST_F(GameClientTest, ThePlayingSceneShowsTheRunningGameAndStartsTheClock) {
    for (bool bLookon : {false, true}) {
        SCOPED_TRACE(bLookon ? "watching" : "playing");
        Reopen(bLookon);
        pDlg->m_bEraseArrived = true;  // reset by the scene
        View().m_btStart->setVisible(true);
        const Board board = RandomBoard(9);
        PostScene(GAME_STATUS_PLAY, ScenePlay(42, board));
        EXPECT_FALSE(pDlg->m_bEraseArrived);
        EXPECT_EQ(pDlg->m_wMeChairID, kMe);
        EXPECT_EQ(pDlg->m_wViewChairID[kRight], kRightView);
        EXPECT_EQ(Score().m_byMeChair, kMe);
        // Seated chairs take part in the dialog; out of the game, the view
        // shows them absent.
        EXPECT_EQ(Bytes(pDlg->m_byUserPresent, 4), (std::vector<BYTE>{1, 1, 0, 1}));
        EXPECT_EQ(Bytes(View().m_byUserPresent, 4), (std::vector<BYTE>{0, 1, 1, 0}));
        for (BYTE v : {kRightView, kLeftView, kMeView}) {
            EXPECT_EQ(Bytes(Broad().m_byChess[v], BOARD_CELLS), Bytes(board.data(), BOARD_CELLS));
            EXPECT_EQ(View().m_lScore[v], 777);
        }
        EXPECT_EQ(View().m_lScore[kEmptyView], 0);
        EXPECT_EQ(Bytes(pDlg->m_byBag, BAG_SLOTS), BagOf({ITEM_SUB2}));
        EXPECT_TRUE(View().m_btItem[ITEM_SUB2][0]->isVisible());
        EXPECT_FALSE(View().IsWaitStart());
        EXPECT_TRUE(pDlg->GetGameTimers().IsRunning(TIMER_GAME_TIME));
        EXPECT_EQ(pDlg->GetGameTimers().GetSecondsLeft(TIMER_GAME_TIME), 42u);
        EXPECT_FALSE(View().m_btStart->isVisible());
        EXPECT_FALSE(Broad().IsOperateEnable());
        EXPECT_EQ(Bytes(pDlg->m_byChess, BOARD_CELLS), std::vector<BYTE>(BOARD_CELLS, N));
        EXPECT_EQ(Bytes(Broad().m_byItems, BOARD_CELLS), std::vector<BYTE>(BOARD_CELLS, N));
    }
}

TEST_F(GameClientTest, ScenesOfAnUnknownStateOrTheWrongSizeAreRejected) {
    Open();
    PostScene(1, CMD_S_SCENE_WAIT{10});
    EXPECT_EQ(Rejected(), 1u);
    EXPECT_EQ(win::AssertionCount(), 0);
    peer.GetChannel()->PostSceneMessage(GAME_STATUS_WAIT, false, "abc", 3);
    Deliver();
    EXPECT_EQ(Rejected(), 2u);
    EXPECT_EQ(win::AssertionCount(), 1);
    EXPECT_EQ(View().m_lScore[kMeView], 0);
    EXPECT_FALSE(pDlg->GetGameTimers().IsRunning(TIMER_READY));
    win::ResetAssertions();
}

// --- Game timers ---

TEST_F(GameClientTest, TheReadyAndGameClocksActOnlyAtZeroForThePlayersOwnChair) {
    Open();
    StartGame();
    struct Case {
        UINT nTimerID;
        WORD wChair;
        UINT nLeft;
        bool bActs;
    };
    peer.Expect(SUB_C_TIME_UP, std::vector<BYTE>{});  // the one case that sends
    for (const Case& c :
         {Case{TIMER_READY, kMe, 3, false}, Case{TIMER_GAME_TIME, kMe, 3, false},
          Case{TIMER_READY, kLeft, 0, false}, Case{TIMER_GAME_TIME, kLeft, 0, false},
          Case{TIMER_GAME_TIME, kMe, 0, true}, Case{TIMER_READY, kMe, 0, true}}) {
        pDlg->SetGameTimer(kMe, c.nTimerID, 30);
        EXPECT_TRUE(pDlg->OnGameTimer(c.wChair, c.nLeft, c.nTimerID));
        EXPECT_EQ(pDlg->GetGameTimers().IsRunning(c.nTimerID), !c.bActs)
            << c.nTimerID << " " << c.wChair << " " << c.nLeft;
        pDlg->KillGameTimer(c.nTimerID);
    }
    // The ready clock's close is posted: the window goes in the next turn.
    EXPECT_TRUE(g_GameClientApp.IsMainWindowOpen());
    Deliver();
    EXPECT_FALSE(g_GameClientApp.IsMainWindowOpen());
}

TEST_F(GameClientTest, AWatchersClocksAtZeroDoNothing) {
    Open(/*bLookon=*/true);
    for (UINT nTimerID : {TIMER_READY, TIMER_GAME_TIME}) {
        pDlg->SetGameTimer(kMe, nTimerID, 30);
        EXPECT_TRUE(pDlg->OnGameTimer(kMe, 0, nTimerID));
        EXPECT_TRUE(pDlg->GetGameTimers().IsRunning(nTimerID));
    }
    Deliver();
    EXPECT_TRUE(g_GameClientApp.IsMainWindowOpen());
}

TEST_F(GameClientTest, OnlyTheGamesTimerIdsAreAnswered) {
    Open();
    for (UINT nTimerID : {TIMER_READY, TIMER_GAME_TIME, TIMER_BOARD_DROP, TIMER_UPDATE})
        EXPECT_TRUE(pDlg->OnGameTimer(kLeft, 5, nTimerID)) << nTimerID;
    for (UINT nTimerID : {0u, 202u, 205u, TIMER_FREEZE})
        EXPECT_FALSE(pDlg->OnGameTimer(kMe, 0, nTimerID)) << nTimerID;
}

TEST_F(GameClientTest, TheReadyCountdownRunningOutClosesTheTable) {
    Open();
    PostScene(GAME_STATUS_WAIT, CMD_S_SCENE_WAIT{0});
    EXPECT_EQ(g_GameClientApp.RunFrames(140, 100), 140);  // 14 s
    EXPECT_TRUE(g_GameClientApp.IsMainWindowOpen());
    EXPECT_LT(g_GameClientApp.RunFrames(20, 100), 20);
    EXPECT_FALSE(g_GameClientApp.IsMainWindowOpen());
}

TEST_F(GameClientTest, TheGameClockRunningOutReportsTheTimeUpOnce) {
    Open();
    PostScene(GAME_STATUS_PLAY, ScenePlay(2, OneMoveBoard()));
    peer.Expect(SUB_C_TIME_UP, std::vector<BYTE>{});
    g_GameClientApp.RunFrames(40, 100);
    EXPECT_EQ(peer.GetReceived().size(), 1u);
    EXPECT_FALSE(pDlg->GetGameTimers().IsRunning(TIMER_GAME_TIME));
}

// --- Records that fail their checks ---

TEST_F(GameClientTest, RecordsOfTheWrongSizeOrAnUnknownSubCommandAreRejected) {
    Open();
    struct Case {
        WORD wSubCmdID;
        WORD wSize;
        int nAssertions;
    };
    for (const Case& c : {Case{SUB_S_GAME_START, 155, 0}, Case{SUB_S_USER_OUT, 3, 1},
                          Case{SUB_S_ITEM_EFFECT, 7, 1}, Case{100, 0, 1}, Case{109, 4, 1}}) {
        win::ResetAssertions();
        const DWORD dwBefore = Rejected();
        PostRaw(c.wSubCmdID, std::vector<BYTE>(c.wSize, 0));
        EXPECT_EQ(Rejected(), dwBefore + 1) << c.wSubCmdID;
        EXPECT_EQ(win::AssertionCount(), c.nAssertions) << c.wSubCmdID;
    }
    EXPECT_FALSE(View().m_pAniStart->IsPlaying());
    win::ResetAssertions();
}

}  // namespace
