#include "table/localgametable.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/win/debug.h"
#include "platform/win/gbk.h"
#include "tests/platform/framework/testframe.h"
#include "tests/table/clientmodel.h"

namespace {

using namespace tabletest;
using Flow = ClientModel::Flow;

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// The chair a game message is about: the target of a flight.
int ChairOf(const PeerEvent& e) {
    switch (e.wSubCmdID) {
        case SUB_S_NEW_MAP:
            return As<CMD_S_NEW_MAP>(e).wChairID;
        case SUB_S_USE_ITEM:
            return e.data[2];
        case SUB_S_ERROR_ERASED:
        case SUB_S_ERASE_RESULT:
        case SUB_S_ITEM_EFFECT:
            return e.data[0];
        default:
            return -1;
    }
}

std::vector<PeerEvent> Messages(const std::vector<PeerEvent>& events, WORD wSubCmdID,
                                int nChair = -1) {
    std::vector<PeerEvent> out;
    for (const PeerEvent& e : events) {
        if (IsMessage(e, wSubCmdID) && (nChair < 0 || ChairOf(e) == nChair))
            out.push_back(e);
    }
    return out;
}

int CountGameMessages(const std::vector<PeerEvent>& events) {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [](const PeerEvent& e) {
        return e.eKind == EventKind::GameMessage;
    }));
}

Board BoardOf(const BYTE* p) {
    Board b;
    std::copy(p, p + 64, b.begin());
    return b;
}

struct Game {
    explicit Game(std::uint64_t uSeed, std::uint32_t uPlaySeed = 1,
                  std::string_view strName = "tester")
        : table(uSeed, strName), model(table, uPlaySeed) {}

    // Attached, ready, the game started and the local board taking input.
    void Start() {
        model.Attach();
        model.Ready();
        ASSERT_TRUE(model.RunUntil([&] { return model.InGame(); }, 5000));
        ASSERT_TRUE(UntilIdle());
    }
    bool UntilIdle(std::uint64_t uMaxMs = 20000) {
        return model.RunUntil([&] { return model.GetFlow() == Flow::Idle && !model.IsFrozen(); },
                              uMaxMs);
    }
    // Auto play until the condition holds; auto play is off again afterwards.
    template <typename Pred>
    bool PlayUntil(Pred pred, std::uint64_t uMaxMs = 200000) {
        model.SetAutoPlay(true);
        const bool bFound =
            model.RunUntil([&] { return pred() || !model.InGame(); }, uMaxMs) && model.InGame();
        model.SetAutoPlay(false);
        return bFound && UntilIdle();
    }
    void ExpectSound() const { EXPECT_TRUE(model.Failures().empty()) << Join(model.Failures()); }

    CLocalGameTable table;
    ClientModel model;
};

class LocalTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        win::ProgramClock::Reset();
        win::ResetAssertions();
    }
    void TearDown() override { EXPECT_EQ(win::AssertionCount(), 0) << win::LastAssertion(); }
};

TEST_F(LocalTableTest, AttachSeatsFourPlayersAndSendsTheWaitingScene) {
    Game game(3, 1, "小明");
    game.model.Attach();
    const auto& events = game.model.Events();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].eKind, EventKind::MeChair);
    EXPECT_EQ(events[0].wChairID, kMe);
    EXPECT_FALSE(events[0].bFlag);
    std::set<std::string> names;
    for (WORD c = 0; c < 4; ++c) {
        const PeerEvent& e = events[1 + c];
        ASSERT_EQ(e.eKind, EventKind::UserEnter);
        EXPECT_EQ(e.User.wChairID, c);
        EXPECT_EQ(e.User.byUserStatus, USER_STATUS_SIT);
        EXPECT_EQ(e.User.dwLevel, CTableSeat::LevelOfScore(e.User.lScore));
        EXPECT_LT(e.User.dwFaceID, 16u);
        const std::string strName = e.User.szName;
        EXPECT_EQ(win::GbkToUtf8(strName).find("\xEF\xBF\xBD"), std::string::npos) << c;
        names.insert(strName);
    }
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(std::string(events[1].User.szName), win::Utf8ToGbk("小明"));
    EXPECT_EQ(events[1].User.lScore, 0);
    EXPECT_EQ(events[5].eKind, EventKind::Scene);
    EXPECT_EQ(events[5].cbGameStatus, GAME_STATUS_WAIT);
    ASSERT_EQ(events[5].data.size(), sizeof(CMD_S_SCENE_WAIT));
    EXPECT_EQ(As<CMD_S_SCENE_WAIT>(events[5]).lScore, 0);

    Game nameless(3, 1, "");
    nameless.model.Attach();
    EXPECT_EQ(std::string(nameless.model.Events()[1].User.szName), win::Utf8ToGbk("玩家"));
}

TEST_F(LocalTableTest, AGameStartsWhenAllFourAreReadyFromOneBoard) {
    Game game(11);
    game.model.Attach();
    game.model.Run(10000);
    const auto waited = game.model.Events();
    EXPECT_TRUE(Messages(waited, SUB_S_GAME_START).empty());
    // The computer players got ready on their own, within three seconds.
    for (WORD c = 1; c < 4; ++c) {
        EXPECT_EQ(game.model.Seat(c).byStatus, USER_STATUS_READY) << c;
        EXPECT_TRUE(game.table.GetSeat(c).IsReady());
    }
    for (size_t i = 0; i < waited.size(); ++i) {
        if (waited[i].eKind == EventKind::UserEnter) {
            EXPECT_LE(game.model.EventTime(i), 3000u);
        }
    }
    EXPECT_FALSE(game.table.GetSeat(kMe).IsReady());

    game.model.Ready();
    game.model.Step();
    const auto started = game.model.EventsSince(waited.size());
    // Ready, then everyone playing, then the start.
    ASSERT_EQ(started.size(), 6u);
    EXPECT_EQ(started[0].User.wChairID, kMe);
    EXPECT_EQ(started[0].User.byUserStatus, USER_STATUS_READY);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(started[1 + c].User.byUserStatus, USER_STATUS_PLAYING);
    ASSERT_TRUE(IsMessage(started[5], SUB_S_GAME_START));
    const auto start = As<CMD_S_GAME_START>(started[5]);
    EXPECT_EQ(game.table.GetPhase(), ETablePhase::Playing);
    for (WORD c = 0; c < 4; ++c) {
        EXPECT_EQ(BoardOf(game.table.GetSeat(c).GetBoard().GetChess()), BoardOf(start.byChess));
        EXPECT_EQ(start.lScore[c], game.table.GetSeat(c).GetUser().lScore);
    }
    EXPECT_EQ(BoardOf(game.table.GetSeat(kMe).GetBoard().GetItems()), BoardOf(start.byItems));
    game.ExpectSound();
}

TEST_F(LocalTableTest, ALocalPlayerReadyFirstStartsWithTheLastComputer) {
    Game game(12);
    game.model.Attach();
    game.model.Ready();
    game.model.Step();
    EXPECT_EQ(game.table.GetPhase(), ETablePhase::Waiting);
    ASSERT_TRUE(game.model.RunUntil([&] { return game.model.InGame(); }, 3100));
    game.ExpectSound();
}

TEST_F(LocalTableTest, EverySwapIsAnsweredOnceWithTheClientsMaskOrTheBoard) {
    enum class Kind { Legal, NotNeighbours, OffBoard, NoLine, OtherChair };
    for (Kind kind :
         {Kind::Legal, Kind::NotNeighbours, Kind::OffBoard, Kind::NoLine, Kind::OtherChair}) {
        SCOPED_TRACE(static_cast<int>(kind));
        win::ProgramClock::Reset();
        Game game(21);
        game.Start();
        const Board before = BoardOf(game.table.GetSeat(kMe).GetBoard().GetChess());
        const size_t n = game.model.Events().size();
        CPoint a, b;
        BYTE byReason = 0;
        switch (kind) {
            case Kind::Legal:
                ASSERT_TRUE(game.model.PickSwap(a, b));
                game.model.Swap(a, b);
                break;
            case Kind::NotNeighbours:
                game.model.BadSwap(CPoint(1, 1), CPoint(2, 2));
                byReason = CLocalGameTable::kReasonNotNeighbours;
                break;
            case Kind::OffBoard:
                game.model.BadSwap(CPoint(7, 3), CPoint(8, 3));
                byReason = CLocalGameTable::kReasonNotNeighbours;
                break;
            case Kind::NoLine: {
                // A neighbouring pair that makes no line.
                CMatchRules rules;
                for (int c = 0; c < 7 && byReason == 0; ++c) {
                    Board chess = before;
                    rules.SwapCell(chess.data(), c, 0, c + 1, 0);
                    BYTE mask[64] = {};
                    if (!rules.CheckMatchAt(c, 0, chess.data(), mask) &&
                        !rules.CheckMatchAt(c + 1, 0, chess.data(), mask)) {
                        game.model.BadSwap(CPoint(c, 0), CPoint(c + 1, 0));
                        byReason = CLocalGameTable::kReasonNoLine;
                    }
                }
                ASSERT_NE(byReason, 0);
                break;
            }
            case Kind::OtherChair:
                ASSERT_TRUE(game.model.PickSwap(a, b));
                game.model.BadSwap(a, b, 2);
                break;
        }
        game.model.Step();
        const auto answer = game.model.EventsSince(n);
        const auto results = Messages(answer, SUB_S_ERASE_RESULT, kMe);
        const auto corrections = Messages(answer, SUB_S_ERROR_ERASED, kMe);
        if (kind == Kind::Legal) {
            EXPECT_EQ(results.size(), 1u);
            EXPECT_TRUE(corrections.empty());
        } else if (kind == Kind::OtherChair) {
            EXPECT_TRUE(results.empty());
            EXPECT_TRUE(corrections.empty());
            EXPECT_EQ(BoardOf(game.table.GetSeat(kMe).GetBoard().GetChess()), before);
        } else {
            EXPECT_TRUE(results.empty());
            ASSERT_EQ(corrections.size(), 1u);
            EXPECT_EQ(As<CMD_S_ERROR_ERASED>(corrections[0]).byReason, byReason);
            EXPECT_EQ(BoardOf(game.table.GetSeat(kMe).GetBoard().GetChess()), before);
        }
        // Whatever followed, the client's flow went on without a break.
        EXPECT_TRUE(game.UntilIdle());
        game.ExpectSound();
    }
}

TEST_F(LocalTableTest, ACascadeIsAnsweredOnlyAfterTheFallEraseReport) {
    Game game(31);
    game.Start();
    // The client takes five seconds to show each erase.
    game.model.SetShowMs(5000);
    bool bPending = false;
    for (int i = 0; i < 30 && !bPending; ++i) {
        ASSERT_TRUE(game.UntilIdle());
        CPoint a, b;
        ASSERT_TRUE(game.model.PickSwap(a, b));
        game.model.Swap(a, b);
        game.model.Step();
        bPending = game.table.GetSeat(kMe).IsCascadePending();
    }
    ASSERT_TRUE(bPending);
    const size_t n = game.model.Events().size();
    game.model.Run(4500);
    EXPECT_TRUE(Messages(game.model.EventsSince(n), SUB_S_ERASE_RESULT, kMe).empty());
    EXPECT_GT(Messages(game.model.EventsSince(n), SUB_S_ERASE_RESULT).size(), 0u)
        << "the computer players play on meanwhile";
    EXPECT_EQ(game.model.GetFlow(), Flow::Showing);
    game.model.Run(1000);
    EXPECT_EQ(Messages(game.model.EventsSince(n), SUB_S_ERASE_RESULT, kMe).size(), 1u);

    // The chain runs out; a repeated report of the last refill goes unanswered.
    ASSERT_TRUE(game.UntilIdle(60000));
    const size_t m = game.model.Events().size();
    const CMD_C_FALL_ERASE fall{static_cast<BYTE>(kMe)};
    game.model.SendRaw(SUB_C_FALL_ERASE, &fall, sizeof(fall));
    game.model.Run(1000);
    EXPECT_TRUE(Messages(game.model.EventsSince(m), SUB_S_ERASE_RESULT, kMe).empty());
    game.ExpectSound();
}

TEST_F(LocalTableTest, EveryNoMoveGetsOneNewBoard) {
    Game game(41);
    game.Start();
    for (int i = 0; i < 2; ++i) {
        const size_t n = game.model.Events().size();
        game.model.NoMove();
        game.model.Step();
        const auto maps = Messages(game.model.EventsSince(n), SUB_S_NEW_MAP, kMe);
        ASSERT_EQ(maps.size(), 1u);
        const auto map = As<CMD_S_NEW_MAP>(maps[0]);
        EXPECT_TRUE(NoLine(BoardOf(map.byChess)));
        EXPECT_TRUE(HasMove(BoardOf(map.byChess)));
        EXPECT_EQ(BoardOf(game.table.GetSeat(kMe).GetBoard().GetChess()), BoardOf(map.byChess));
        EXPECT_EQ(BoardOf(game.table.GetSeat(kMe).GetBoard().GetItems()), BoardOf(map.byItems));
        ASSERT_TRUE(game.UntilIdle());
    }
    game.ExpectSound();
}

TEST_F(LocalTableTest, AnOwnThrowComesBackToTheThrowerAndLandsOnAComputerAfterItsFlight) {
    Game game(51);
    game.Start();
    game.model.SetThrows(false);
    ASSERT_TRUE(game.PlayUntil([&] { return game.model.Seat(kMe).bag[1] != VALUE_NONE; }));
    const Bag bag = game.model.Seat(kMe).bag;
    auto tableBag = [&] { return BoardOf(game.table.GetSeat(kMe).GetBag().GetSlots()); };

    // Refused: a slot that does not hold the item, no such slot, no such chair,
    // another thrower.
    const BYTE byOther = static_cast<BYTE>((bag[0] + 1) % ITEM_KINDS);
    const size_t n = game.model.Events().size();
    for (const CMD_C_USE_ITEM& use :
         {CMD_C_USE_ITEM{byOther, 0, 0, 2}, CMD_C_USE_ITEM{bag[0], 10, 0, 2},
          CMD_C_USE_ITEM{bag[0], 0, 0, 4}, CMD_C_USE_ITEM{bag[0], 0, 3, 2}}) {
        game.model.SendRaw(SUB_C_USE_ITEM, &use, sizeof(use));
    }
    game.model.Step();
    EXPECT_TRUE(Messages(game.model.EventsSince(n), SUB_S_USE_ITEM).empty());
    EXPECT_EQ(std::vector<BYTE>(game.table.GetSeat(kMe).GetBag().GetSlots(),
                                game.table.GetSeat(kMe).GetBag().GetSlots() + 10),
              std::vector<BYTE>(bag.begin(), bag.end()));

    // The number keys throw slot 0; the second item moves up.
    const std::uint64_t uThrow = win::ProgramClock::Now() + 50;
    game.model.Throw(0, 2);
    game.model.Step();
    const auto flights = Messages(game.model.EventsSince(n), SUB_S_USE_ITEM);
    ASSERT_EQ(flights.size(), 1u);
    const auto flight = As<CMD_S_USE_ITEM>(flights[0]);
    EXPECT_EQ(flight.byItem, bag[0]);
    EXPECT_EQ(flight.bySrcChair, kMe);
    EXPECT_EQ(flight.byDstChair, 2);
    EXPECT_EQ(tableBag()[0], bag[1]);

    // The effect reaches the computer player when the flight lands.
    const size_t m = game.model.Events().size();
    game.model.Run(1000, 10);
    const auto all = game.model.Events();
    bool bFound = false;
    for (size_t i = m; i < all.size() && !bFound; ++i) {
        if (IsMessage(all[i], SUB_S_ITEM_EFFECT) && ChairOf(all[i]) == 2 &&
            all[i].data[1] == bag[0]) {
            bFound = true;
            EXPECT_GE(game.model.EventTime(i), uThrow + CLocalGameTable::kFlightMs);
            EXPECT_LE(game.model.EventTime(i), uThrow + CLocalGameTable::kFlightMs + 20);
        }
    }
    EXPECT_TRUE(bFound);
    game.ExpectSound();
}

TEST_F(LocalTableTest, AnItemAimedAtTheLocalPlayerWaitsForItsLandingReport) {
    Game game(61);
    game.Start();
    game.model.SetLandings(ClientModel::Landings::Held);
    ASSERT_TRUE(game.PlayUntil([&] { return !game.model.AwaitedLandings().empty(); }));
    EXPECT_EQ(game.table.GetAwaitedLandings(),
              static_cast<int>(game.model.AwaitedLandings().size()));

    // No effect for as long as the landing is not reported.
    const size_t n = game.model.Events().size();
    game.model.Run(8000);
    EXPECT_TRUE(Messages(game.model.EventsSince(n), SUB_S_ITEM_EFFECT, kMe).empty());
    ASSERT_TRUE(game.UntilIdle());

    const size_t m = game.model.Events().size();
    const BYTE byItem = game.model.AwaitedLandings().front();
    game.model.ReportLanding();
    game.model.Step();
    const auto effects = Messages(game.model.EventsSince(m), SUB_S_ITEM_EFFECT, kMe);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].data[1], byItem);

    // A landing with no flight behind it is not answered.
    while (!game.model.AwaitedLandings().empty()) {
        ASSERT_TRUE(game.UntilIdle());
        game.model.ReportLanding();
        game.model.Step();
    }
    ASSERT_TRUE(game.UntilIdle());
    const size_t k = game.model.Events().size();
    const CMD_C_USE_ITEM landing{ITEM_ADD5, VALUE_NONE, 0, 0};
    game.model.SendRaw(SUB_C_USE_ITEM, &landing, sizeof(landing));
    game.model.Step();
    EXPECT_TRUE(Messages(game.model.EventsSince(k), SUB_S_ITEM_EFFECT, kMe).empty());
    game.ExpectSound();
}

TEST_F(LocalTableTest, SameKindAndBombOnTheLocalPlayerEraseFirstThenTakeEffect) {
    std::set<BYTE> done;
    for (std::uint64_t uSeed = 1; uSeed <= 40 && done.size() < 2; ++uSeed) {
        SCOPED_TRACE(uSeed);
        win::ProgramClock::Reset();
        Game game(uSeed, static_cast<std::uint32_t>(uSeed));
        game.Start();
        game.model.SetThrows(false);
        game.model.SetLandings(ClientModel::Landings::Held);
        auto slot = [&] {
            const Bag& bag = game.model.Seat(kMe).bag;
            for (int s = 0; s < 10; ++s) {
                if ((bag[s] == ITEM_SAME_KIND || bag[s] == ITEM_BOMB) && !done.count(bag[s]))
                    return s;
            }
            return -1;
        };
        if (!game.PlayUntil([&] { return slot() >= 0; }))
            continue;
        const int nSlot = slot();
        const BYTE byItem = game.model.Seat(kMe).bag[nSlot];
        // Aimed at oneself; the landings of the computers' throws wait.
        game.model.Throw(nSlot, kMe);
        game.model.Step();
        ASSERT_EQ(game.model.AwaitedLandings().back(), byItem);
        const size_t nBefore = game.model.AwaitedLandings().size() - 1;
        for (size_t i = 0; i < nBefore; ++i) {
            game.model.ReportLanding();
            ASSERT_TRUE(game.UntilIdle());
        }
        ASSERT_EQ(game.model.AwaitedLandings().front(), byItem);
        const size_t n = game.model.Events().size();
        game.model.ReportLanding();
        game.model.Step();
        const auto answer = game.model.EventsSince(n);
        const auto results = Messages(answer, SUB_S_ERASE_RESULT, kMe);
        const auto effects = Messages(answer, SUB_S_ITEM_EFFECT, kMe);
        ASSERT_EQ(results.size(), 1u);
        ASSERT_EQ(effects.size(), 1u);
        const auto result = As<CMD_S_ERASE_RESULT>(results[0]);
        const auto effect = As<CMD_S_ITEM_EFFECT>(effects[0]);
        EXPECT_GE(MaskCount(result.byErase), byItem == ITEM_BOMB ? 5 : 1);
        EXPECT_EQ(effect.byItem, byItem);
        EXPECT_EQ(effect.lProgress, result.lProgress);
        // The result first, then the effect.
        const auto first = std::find_if(answer.begin(), answer.end(), [](const PeerEvent& e) {
            return (IsMessage(e, SUB_S_ERASE_RESULT) || IsMessage(e, SUB_S_ITEM_EFFECT)) &&
                   ChairOf(e) == kMe;
        });
        EXPECT_TRUE(IsMessage(*first, SUB_S_ERASE_RESULT));
        // The client shows it, then its cascades, and takes input again.
        EXPECT_TRUE(game.UntilIdle(60000));
        game.ExpectSound();
        done.insert(byItem);
    }
    EXPECT_EQ(done.size(), 2u);
}

TEST_F(LocalTableTest, ScoresChangeOnlyAfterTheGameEnd) {
    Game game(71, 7);
    game.Start();
    std::int32_t lBefore[4];
    for (WORD c = 0; c < 4; ++c)
        lBefore[c] = game.table.GetSeat(c).GetUser().lScore;
    game.model.SetAutoPlay(true);
    ASSERT_TRUE(game.model.RunUntil([&] { return !game.model.InGame(); }, 200000));
    const auto& events = game.model.Events();
    const auto end = std::find_if(events.begin(), events.end(),
                                  [](const PeerEvent& e) { return IsMessage(e, SUB_S_GAME_END); });
    ASSERT_NE(end, events.end());
    const auto record = As<CMD_S_GAME_END>(*end);
    ASSERT_EQ(record.lCount, 4);
    // Before the end every user record carries the old score.
    for (auto it = events.begin(); it != end; ++it) {
        if (it->eKind == EventKind::UserEnter) {
            EXPECT_EQ(it->User.lScore, lBefore[it->User.wChairID]);
        }
    }
    std::set<WORD> updated;
    for (int i = 0; i < 4; ++i) {
        const WORD c = record.Rank[i].byChairID;
        const std::int32_t lTotal = lBefore[c] + record.Rank[i].lGameScore;
        EXPECT_EQ(game.table.GetSeat(c).GetUser().lScore, lTotal);
        for (auto it = end; it != events.end(); ++it) {
            if (it->eKind == EventKind::UserEnter && it->User.wChairID == c) {
                EXPECT_EQ(it->User.lScore, lTotal);
                EXPECT_EQ(it->User.dwLevel, CTableSeat::LevelOfScore(lTotal));
                updated.insert(c);
            }
        }
    }
    EXPECT_EQ(updated.size(), 4u);
    game.ExpectSound();
}

TEST_F(LocalTableTest, NothingReachesTheLocalPlayerAfterTheGameEndAndTheNextGameStarts) {
    Game game(81, 8);
    game.Start();
    game.model.SetAutoPlay(true);
    ASSERT_TRUE(game.model.RunUntil([&] { return !game.model.InGame(); }, 200000));
    EXPECT_EQ(game.table.GetPhase(), ETablePhase::Waiting);
    EXPECT_EQ(game.table.GetGamesPlayed(), 1);

    // Late requests of every kind.
    const size_t n = game.model.Events().size();
    CPoint a, b;
    if (game.model.PickSwap(a, b)) {
        CMD_C_SWAP swap;
        swap.byChairID = static_cast<BYTE>(kMe);
        swap.ptFirst = a;
        swap.ptSecond = b;
        game.model.SendRaw(SUB_C_SWAP, &swap, sizeof(swap));
    }
    const CMD_C_FALL_ERASE fall{static_cast<BYTE>(kMe)};
    game.model.SendRaw(SUB_C_FALL_ERASE, &fall, sizeof(fall));
    game.model.SendRaw(SUB_C_NO_MOVE, nullptr, 0);
    const CMD_C_USE_ITEM landing{ITEM_BOMB, VALUE_NONE, 0, 0};
    game.model.SendRaw(SUB_C_USE_ITEM, &landing, sizeof(landing));
    const CMD_C_USE_ITEM use{game.model.Seat(kMe).bag[0], 0, 0, 1};
    game.model.SendRaw(SUB_C_USE_ITEM, &use, sizeof(use));
    game.model.SendRaw(SUB_C_TIME_UP, nullptr, 0);
    game.model.Run(5000);
    EXPECT_EQ(CountGameMessages(game.model.EventsSince(n)), 0);

    // Continue: the next game starts once the computer players are ready too.
    game.model.Ready();
    ASSERT_TRUE(game.model.RunUntil([&] { return game.model.InGame(); }, 5000));
    EXPECT_EQ(game.table.GetPhase(), ETablePhase::Playing);
    game.ExpectSound();
}

TEST_F(LocalTableTest, TheTableEndsAGameOnItsOwnClock) {
    Game game(91);
    game.Start();
    const std::uint64_t uStart = game.table.GetGameStart();
    // A time-up long before the clock ran out is not taken.
    game.model.Run(100000);
    game.model.TimeUp();
    game.model.Step();
    EXPECT_EQ(game.table.GetPhase(), ETablePhase::Playing);
    ASSERT_TRUE(game.model.RunUntil([&] { return !game.model.InGame(); }, 200000));
    const auto& events = game.model.Events();
    for (size_t i = 0; i < events.size(); ++i) {
        if (IsMessage(events[i], SUB_S_GAME_END)) {
            EXPECT_GE(game.model.EventTime(i), uStart + CLocalGameTable::kDeadlineMs);
            EXPECT_LE(game.model.EventTime(i), uStart + CLocalGameTable::kDeadlineMs + 50);
        }
    }
    game.ExpectSound();
}

// The computer players play as other people at a server would: a board
// without a move gets a new map, which every client hears of, and their
// progress items fly at any other player, the computer players included.
TEST_F(LocalTableTest, ComputerPlayersGetNewMapsAndThrowProgressItemsAtAnyOtherPlayer) {
    Seen total;
    for (std::uint64_t uSeed = 1; uSeed <= 4; ++uSeed) {
        SCOPED_TRACE(uSeed);
        win::ProgramClock::Reset();
        Game game(uSeed * 104729, static_cast<std::uint32_t>(uSeed));
        game.Start();
        game.model.SetThrows(false);
        game.model.SetAutoPlay(true);
        ASSERT_TRUE(game.model.RunUntil([&] { return !game.model.InGame(); }, 200000));
        for (const PeerEvent& e : game.model.Events()) {
            // No computer's board goes out as an erase of every cell any more.
            if (IsMessage(e, SUB_S_ERASE_RESULT)) {
                EXPECT_LT(MaskCount(As<CMD_S_ERASE_RESULT>(e).byErase), 64);
            }
        }
        total += game.model.GetSeen();
        game.ExpectSound();
    }
    // Every road was taken: the model checks each new map and throw.
    EXPECT_GT(total.nComputerNewBoards, 0);
    EXPECT_GT(total.nComputerProgressThrowsAtMe, 0);
    EXPECT_GT(total.nComputerProgressThrowsAtComputers, 0);
}

// Dealing without moves: every start board has none, and so do new boards
// and refills now and then; the local player asks for a new board each time
// and the computer players get theirs.
TEST_F(LocalTableTest, BoardsDealtWithoutAMoveAreAnsweredWithNewBoards) {
    Seen total;
    for (std::uint64_t uSeed = 1; uSeed <= 3; ++uSeed) {
        SCOPED_TRACE(uSeed);
        win::ProgramClock::Reset();
        Game game(uSeed * 7723, static_cast<std::uint32_t>(uSeed));
        game.table.SetDealsWithoutMove(true);
        game.model.SetDealsWithoutMove(true);
        game.Start();
        game.model.SetAutoPlay(true);
        ASSERT_TRUE(game.model.RunUntil([&] { return !game.model.InGame(); }, 200000));
        total += game.model.GetSeen();
        game.ExpectSound();
    }
    // The start boards alone make three.
    EXPECT_GT(total.nBoardsWithoutMove, 3);
    EXPECT_GT(total.nRefillsWithoutMove, 0);
    EXPECT_GT(total.nNewMaps, 3);
    EXPECT_GT(total.nComputerNewBoards, 9);
}

TEST_F(LocalTableTest, ComputerPlayersAnswerChatNowAndThenWithoutEchoingIt) {
    const std::set<std::string> phrases = [] {
        std::set<std::string> out;
        for (const char* p : CLocalGameTable::kChatPhrases)
            out.insert(win::Utf8ToGbk(p));
        return out;
    }();
    auto talk = [&](std::uint64_t uSeed) {
        win::ProgramClock::Reset();
        Game game(uSeed);
        game.model.Attach();
        std::set<std::string> names;
        for (WORD c = 1; c < 4; ++c)
            names.insert(game.table.GetSeat(c).GetUser().szName);
        std::vector<std::string> answers;
        const std::string strLine = win::Utf8ToGbk("大家好");
        int nLines = 0;
        for (; nLines < 24; ++nLines) {
            const size_t n = game.model.Events().size();
            game.model.Chat(strLine);
            const std::uint64_t uSent = win::ProgramClock::Now() + 50;  // delivered next turn
            game.model.Run(4000);
            int nAnswers = 0;
            for (size_t i = n; i < game.model.Events().size(); ++i) {
                const PeerEvent& e = game.model.Events()[i];
                if (e.eKind != EventKind::Chat)
                    continue;
                ++nAnswers;
                EXPECT_NE(e.strText, strLine);
                EXPECT_TRUE(phrases.count(e.strText)) << win::GbkToUtf8(e.strText);
                EXPECT_TRUE(names.count(e.strName)) << win::GbkToUtf8(e.strName);
                EXPECT_GE(game.model.EventTime(i), uSent + CLocalGameTable::kChatAnswerMinMs);
                EXPECT_LE(game.model.EventTime(i), uSent + CLocalGameTable::kChatAnswerMaxMs + 50);
                answers.push_back(e.strName + ":" + e.strText);
            }
            EXPECT_LE(nAnswers, 1);
        }
        // Lines in a burst get one answer at most.
        const size_t n = game.model.Events().size();
        for (int i = 0; i < 10; ++i)
            game.model.Chat(strLine);
        game.model.Run(4000);
        const auto burst = game.model.EventsSince(n);
        EXPECT_LE(std::count_if(burst.begin(), burst.end(),
                                [](const PeerEvent& e) { return e.eKind == EventKind::Chat; }),
                  1);
        // Now and then: some lines are answered, not all.
        EXPECT_GT(answers.size(), 3u);
        EXPECT_LT(answers.size(), static_cast<size_t>(nLines) - 3);
        game.ExpectSound();
        return answers;
    };
    const auto first = talk(7);
    EXPECT_EQ(talk(7), first);
    EXPECT_NE(talk(8), first);
}

TEST_F(LocalTableTest, TalkingChangesNothingOfTheGame) {
    auto play = [](bool bTalk) {
        win::ProgramClock::Reset();
        Game game(33, 3);
        game.Start();
        game.model.SetAutoPlay(true);
        for (int i = 0; i < 40 && game.model.InGame(); ++i) {
            if (bTalk)
                game.model.Chat(win::Utf8ToGbk("加油"));
            game.model.Run(2000);
        }
        game.ExpectSound();
        std::vector<PeerEvent> games;
        for (const PeerEvent& e : game.model.Events()) {
            if (e.eKind == EventKind::GameMessage)
                games.push_back(e);
        }
        return games;
    };
    const auto quiet = play(false);
    const auto talked = play(true);
    ASSERT_EQ(talked.size(), quiet.size());
    for (size_t i = 0; i < quiet.size(); ++i) {
        EXPECT_EQ(talked[i].wSubCmdID, quiet[i].wSubCmdID) << i;
        EXPECT_EQ(talked[i].data, quiet[i].data) << i;
    }
}

TEST_F(LocalTableTest, AFrozenComputerPlayerSitsTheFreezeOut) {
    bool bSeen = false;
    for (std::uint64_t uSeed = 1; uSeed <= 20 && !bSeen; ++uSeed) {
        win::ProgramClock::Reset();
        Game game(uSeed, static_cast<std::uint32_t>(uSeed));
        game.Start();
        game.model.SetAutoPlay(true);
        // Until a freeze takes effect on a computer player.
        int nFrozen = -1;
        size_t nSeen = game.model.Events().size();
        while (nFrozen < 0 && game.model.InGame()) {
            game.model.Step();
            const auto& events = game.model.Events();
            for (; nSeen < events.size(); ++nSeen) {
                const PeerEvent& e = events[nSeen];
                if (IsMessage(e, SUB_S_ITEM_EFFECT) && e.data[1] == ITEM_FREEZE && e.data[0] != kMe)
                    nFrozen = e.data[0];
            }
        }
        if (nFrozen < 0)
            continue;
        bSeen = true;
        // For five seconds it throws nothing and swaps nothing; what it
        // erases are the lines its board already held.
        CMatchRules rules;
        for (int t = 0; t < 98 && game.model.InGame(); ++t) {
            BYTE runs[64] = {};
            rules.FindAllMatches(game.model.Seat(static_cast<WORD>(nFrozen)).chess.data(), runs);
            const size_t n = game.model.Events().size();
            game.model.Step();
            for (const PeerEvent& e : game.model.EventsSince(n)) {
                if (IsMessage(e, SUB_S_USE_ITEM)) {
                    EXPECT_NE(e.data[1], nFrozen);
                }
                if (IsMessage(e, SUB_S_NEW_MAP)) {
                    EXPECT_NE(ChairOf(e), nFrozen);
                }
                if (IsMessage(e, SUB_S_ERASE_RESULT) && ChairOf(e) == nFrozen) {
                    EXPECT_TRUE(std::equal(runs, runs + 64, As<CMD_S_ERASE_RESULT>(e).byErase));
                }
            }
        }
        game.ExpectSound();
    }
    EXPECT_TRUE(bSeen);
}

TEST_F(LocalTableTest, LettingGoAbandonsTheGameAndAnAttachFindsAFreeTable) {
    Game game(101);
    game.Start();
    game.table.OnDetach();
    EXPECT_EQ(game.table.GetPhase(), ETablePhase::Waiting);
    for (WORD c = 0; c < 4; ++c)
        EXPECT_FALSE(game.table.GetSeat(c).IsInGame());
    // Detached, it sends nothing and answers nothing.
    game.table.OnClientReady();
    game.table.OnFrame();
    EXPECT_TRUE(game.model.Channel().IsIdle());

    CGameChannel channel;
    game.table.OnAttach(channel);
    const auto events = channel.TakePeerEvents();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[5].cbGameStatus, GAME_STATUS_WAIT);
    EXPECT_FALSE(game.table.GetSeat(kMe).IsReady());
}

// Every message of a run as bytes, for comparing two runs.
std::vector<BYTE> Serialise(const ClientModel& model) {
    std::vector<BYTE> out;
    for (size_t i = 0; i < model.Events().size(); ++i) {
        const PeerEvent& e = model.Events()[i];
        const std::uint64_t uAt = model.EventTime(i);
        const BYTE* pAt = reinterpret_cast<const BYTE*>(&uAt);
        out.insert(out.end(), pAt, pAt + sizeof(uAt));
        out.push_back(static_cast<BYTE>(e.eKind));
        out.push_back(static_cast<BYTE>(e.wSubCmdID));
        out.insert(out.end(), e.data.begin(), e.data.end());
        if (e.eKind == EventKind::UserEnter) {
            const BYTE* pUser = reinterpret_cast<const BYTE*>(e.User.szName);
            out.insert(out.end(), pUser, pUser + sizeof(e.User.szName));
            out.push_back(e.User.byUserStatus);
        }
    }
    return out;
}

std::vector<BYTE> PlayOneGame(std::uint64_t uSeed) {
    win::ProgramClock::Reset();
    Game game(uSeed, 5);
    game.Start();
    game.model.SetAutoPlay(true);
    game.model.RunUntil([&] { return !game.model.InGame(); }, 200000);
    game.ExpectSound();
    return Serialise(game.model);
}

TEST_F(LocalTableTest, ASeedReplaysTheWholeTable) {
    const auto first = PlayOneGame(2024);
    EXPECT_EQ(PlayOneGame(2024), first);
    EXPECT_NE(PlayOneGame(2025), first);
}

// Seeded games of random legal play: throws, late landings, cascades, new
// boards, freezes; the client never sees a mismatch and never waits.
TEST_F(LocalTableTest, SeededGamesNeverBreakTheClient) {
    Seen total;
    for (std::uint64_t uSeed = 1; uSeed <= 6; ++uSeed) {
        SCOPED_TRACE(uSeed);
        win::ProgramClock::Reset();
        Game game(uSeed * 7919, static_cast<std::uint32_t>(uSeed));
        game.model.Attach();
        game.model.SetAutoPlay(true);
        for (int nGame = 0; nGame < 2; ++nGame) {
            game.model.Ready();
            ASSERT_TRUE(game.model.RunUntil([&] { return game.model.InGame(); }, 5000));
            ASSERT_TRUE(game.model.RunUntil([&] { return !game.model.InGame(); }, 200000));
            game.model.Run(3000);
        }
        game.ExpectSound();
        total += game.model.GetSeen();
    }
    // The runs went down every road the checks are about.
    EXPECT_EQ(total.nGames, 12);
    EXPECT_GT(total.nSwaps, 0);
    EXPECT_GT(total.nCascades, 0);
    EXPECT_GT(total.nOwnThrows, 0);
    EXPECT_GT(total.nLandings, 0);
    EXPECT_GT(total.nItemErasesOnMe, 0);
    EXPECT_GT(total.nThrowsAtMe, 0);
    EXPECT_GT(total.nComputerResults, 0);
    EXPECT_GT(total.nComputerThrows, 0);
    EXPECT_GT(total.nComputerNewBoards, 0) << total.nComputerResults;
}

// The table plugged into the framework: the seats and the scene reach the
// dialog in the first turn, and the ready notice leads to the game start.
TEST_F(LocalTableTest, TheFrameworkDeliversTheTableToTheDialog) {
    CLocalGameTable table(5, "tester");
    testframe::App app;
    app.SetGamePeer(&table);
    ASSERT_TRUE(app.InitInstance());
    app.m_log.clear();
    app.RunFrames(1, 16);
    EXPECT_EQ(app.m_log,
              (testframe::Log{"user 0 tester 0", "user 1 " + win::Utf8ToGbk("电脑小蓝") + " 120",
                              "user 2 " + win::Utf8ToGbk("电脑小红") + " 640",
                              "user 3 " + win::Utf8ToGbk("电脑小绿") + " 2500", "scene 0/4"}));
    CGameFrameDlg& dlg = app.Dlg();
    EXPECT_EQ(dlg.GetMeChairID(), kMe);
    EXPECT_FALSE(dlg.IsLookonMode());
    ASSERT_NE(dlg.GetUserData(3), nullptr);
    EXPECT_EQ(dlg.SwitchViewChairID(kMe), MY_VIEW_CHAIR);

    dlg.SendUserReady(nullptr, 0);
    app.RunFrames(200, 16);
    EXPECT_EQ(std::count(app.m_log.begin(), app.m_log.end(), "message 101/156"), 1);
    for (WORD c = 0; c < 4; ++c)
        EXPECT_EQ(dlg.GetUserData(c)->byUserStatus, USER_STATUS_PLAYING);
    EXPECT_EQ(dlg.GetRejectedMessages(), 0u);
    app.ExitInstance();
}

}  // namespace
