#pragma once
// The seed corpus of the game dialog's fuzz target (tests/fuzz/corpus/):
// short inputs that reach a game start, erase results, items, a game end,
// the playing scene, chat, and records the client must refuse. The files are
// written from here (write_fuzz_seeds), and a test checks that they match.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "client/cmd_game.h"
#include "platform/hge/hge.h"
#include "tests/fuzz/fuzzscript.h"

namespace fuzz {

// The local player at chair 1, two more at chairs 0 and 3, chair 2 empty.
constexpr WORD kSeedMe = 1;
constexpr WORD kSeedLeft = 0;
constexpr WORD kSeedRight = 3;
// Window positions of what the seeds click.
constexpr int kStartX = 650, kStartY = 443;
constexpr int kContinueX = 820, kContinueY = 450;
constexpr int kFirstBagX = 523, kFirstBagY = 599;
constexpr int kChatLineX = 850, kChatLineY = 684;
constexpr int kOwnBoardX = 500, kOwnBoardY = 200;

using SeedBoard = std::array<BYTE, BOARD_CELLS>;

// No line; kind 0 moving into (2, 0) from (3, 0) makes one.
inline SeedBoard SeedStartBoard() {
    SeedBoard b;
    for (int r = 0; r < BOARD_ROWS; ++r) {
        for (int c = 0; c < BOARD_COLS; ++c)
            b[r * BOARD_COLS + c] = static_cast<BYTE>((r + 3 * c) % ANIMAL_KINDS);
    }
    b[1] = 0;
    b[3] = 0;
    b[2] = 5;
    return b;
}

inline void Pack(const SeedBoard& chess, BYTE byItem, BYTE byPacked[BOARD_CELLS]) {
    for (int i = 0; i < BOARD_CELLS; ++i)
        byPacked[i] = static_cast<BYTE>((i % 9 == 0 ? byItem : 0x0F) << 4 | chess[i]);
}

inline FuzzScript SeatedAtAFreeTable() {
    FuzzScript s;
    s.MeChair(kSeedMe)
        .User(kSeedLeft, "left", 120, 3, 3, 3)
        .User(kSeedMe, "me", 640, 2, 0, 6)
        .User(kSeedRight, "right", 2500, 3, 7, 10);
    CMD_S_SCENE_WAIT wait{};
    wait.lScore = 640;
    s.Scene(GAME_STATUS_WAIT, wait).Wait(2, 2);
    return s;
}

inline CMD_S_GAME_START GameStartRecord() {
    CMD_S_GAME_START start{};
    start.lScore[kSeedLeft] = 120;
    start.lScore[kSeedMe] = 640;
    start.lScore[kSeedRight] = 2500;
    std::memset(start.byBag, VALUE_NONE, sizeof(start.byBag));
    start.byBag[0] = ITEM_FREEZE;
    start.byBag[1] = ITEM_ADD2;
    const SeedBoard board = SeedStartBoard();
    std::memcpy(start.byChess, board.data(), BOARD_CELLS);
    std::memset(start.byItems, VALUE_NONE, sizeof(start.byItems));
    start.byItems[9] = ITEM_BOMB;
    return start;
}

inline FuzzScript AGameStarted() {
    FuzzScript s = SeatedAtAFreeTable();
    s.Click(kStartX, kStartY);
    // The start animation, the drop at the first second, input.
    s.Message(SUB_S_GAME_START, GameStartRecord()).Wait(2, 6).Wait(8, 4);
    return s;
}

inline CMD_S_ERASE_RESULT EraseResult(WORD wChair, std::int32_t lProgress, int nRow) {
    CMD_S_ERASE_RESULT r{};
    r.byChairID = static_cast<BYTE>(wChair);
    r.lProgress = lProgress;
    std::memset(r.byBag, VALUE_NONE, sizeof(r.byBag));
    r.byBag[0] = ITEM_HINT;
    for (int c = 2; c < 5; ++c)
        r.byErase[nRow * BOARD_COLS + c] = 1;
    Pack(SeedStartBoard(), ITEM_SUB2, r.byPacked);
    return r;
}

inline std::vector<std::pair<std::string, std::vector<std::uint8_t>>> BuildSeeds() {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> seeds;
    auto add = [&](const char* pszName, const FuzzScript& s) {
        seeds.emplace_back(pszName, s.Bytes());
    };

    add("game-start", AGameStarted());

    {
        FuzzScript s = AGameStarted();
        s.Message(SUB_S_ERASE_RESULT, EraseResult(kSeedLeft, 36, 0)).Wait(8, 2);
        s.Message(SUB_S_ERASE_RESULT, EraseResult(kSeedRight, 48, 3)).Wait(8, 2);
        s.Message(SUB_S_ERASE_RESULT, EraseResult(kSeedMe, 60, 0)).Wait(8, 4);
        CMD_S_NEW_MAP map{};
        map.wChairID = kSeedRight;
        const SeedBoard board = SeedStartBoard();
        std::memcpy(map.byChess, board.data(), BOARD_CELLS);
        std::memset(map.byItems, VALUE_NONE, sizeof(map.byItems));
        s.Message(SUB_S_NEW_MAP, map).Wait(8, 2);
        CMD_S_ERROR_ERASED error{};
        error.byChairID = kSeedMe;
        error.byReason = 2;
        error.ptSource = CPoint(1, 0);
        error.ptTarget = CPoint(2, 0);
        Pack(board, 0x0F, error.byPacked);
        s.Message(SUB_S_ERROR_ERASED, error).Wait(8, 4);
        s.Message(SUB_S_USER_OUT, CMD_S_USER_OUT{kSeedLeft}).Wait(2, 2);
        add("erase-results", s);
    }

    {
        FuzzScript s = AGameStarted();
        s.Message(SUB_S_USE_ITEM, CMD_S_USE_ITEM{ITEM_FREEZE, static_cast<BYTE>(kSeedLeft),
                                                 static_cast<BYTE>(kSeedMe)})
            .Wait(8, 2);
        s.Message(SUB_S_USE_ITEM, CMD_S_USE_ITEM{ITEM_ADD5, static_cast<BYTE>(kSeedMe),
                                                 static_cast<BYTE>(kSeedRight)})
            .Wait(16, 2);
        CMD_S_ITEM_EFFECT effect{};
        effect.byChairID = kSeedRight;
        effect.byItem = ITEM_ADD5;
        effect.lProgress = 250;
        s.Message(SUB_S_ITEM_EFFECT, effect).Wait(2, 2);
        effect.byChairID = kSeedMe;
        effect.byItem = ITEM_HINT;
        effect.lProgress = 0;
        s.Message(SUB_S_ITEM_EFFECT, effect).Wait(2, 2);
        effect.byItem = ITEM_FREEZE;
        s.Message(SUB_S_ITEM_EFFECT, effect).Wait(4, 4);
        // An item into the hand, onto the own board; a number key.
        s.Click(kFirstBagX, kFirstBagY).Move(kOwnBoardX, kOwnBoardY).Click(kOwnBoardX, kOwnBoardY);
        s.Press(HGEK_2).Press(HGEK_NUMPAD4).Click(kFirstBagX, kFirstBagY, 2);
        add("items", s);
    }

    {
        FuzzScript s = AGameStarted();
        CMD_S_GAME_END end{};
        end.lCount = 3;
        const WORD wOrder[3] = {kSeedMe, kSeedRight, kSeedLeft};
        for (int i = 0; i < 3; ++i) {
            end.Rank[i].byChairID = static_cast<BYTE>(wOrder[i]);
            end.Rank[i].lGameScore = 30 - 10 * i;
        }
        s.Message(SUB_S_GAME_END, end).Wait(8, 4);
        s.User(kSeedMe, "me", 670, 2, 0, 7).Wait(2, 2);
        s.Click(kContinueX, kContinueY).Wait(4, 4);
        add("game-end", s);
    }

    {
        FuzzScript s;
        s.MeChair(kSeedMe)
            .User(kSeedLeft, "left", 120, 5)
            .User(kSeedMe, "me", 640, 5)
            .User(kSeedRight, "right", 2500, 5);
        CMD_S_SCENE_PLAY play{};
        play.dwTimeLeft = 42;
        play.lScore = 300;
        play.byInGame[kSeedLeft] = 1;
        play.byInGame[kSeedRight] = 1;
        std::memset(play.byBag, VALUE_NONE, sizeof(play.byBag));
        const SeedBoard board = SeedStartBoard();
        std::memcpy(play.byChess, board.data(), BOARD_CELLS);
        s.Scene(GAME_STATUS_PLAY, play).Wait(8, 6);
        add("playing-scene", s);
    }

    {
        FuzzScript s = SeatedAtAFreeTable();
        s.Click(kChatLineX, kChatLineY).Text("hello kivora").Press(HGEK_ENTER);
        s.PeerChat("right", "ni hao").Wait(4, 4).GameSound(false).Click(kStartX, kStartY);
        add("chat", s);
    }

    {
        FuzzScript s = SeatedAtAFreeTable();
        s.RawMessage(SUB_S_GAME_START, std::vector<BYTE>(155, 0));
        s.RawMessage(100, {1, 2, 3}).RawMessage(109, {});
        s.RawMessage(SUB_S_USER_OUT, {0, 0, 0}).Wait(1, 2);
        CMD_S_SCENE_WAIT wait{};
        s.Scene(1, wait).Wait(1, 2).Leave(kSeedRight).MeChair(0xFFFF).Wait(1, 2);
        add("refused", s);
    }
    return seeds;
}

}  // namespace fuzz
