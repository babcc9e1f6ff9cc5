#pragma once
// The game's own application at a scripted table: the local player at chair
// 1 (view chair 2), two more players at chairs 0 and 3 (view chairs 1 and 0),
// chair 2 empty. Server messages go through the framework's channel and the
// headless frame loop. Every client message must be scripted on the peer, in
// order; the fixture checks at the end that the script was met exactly and
// that no debug assertion fired.
//
// Each test runs in a folder of its own (with the game data linked in), so
// the log files the dialog writes land there and go with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "client/cmd_game.h"
#include "client/gameclientapp.h"
#include "client/gameclientdlg.h"
#include "client/matchrules.h"
#include "platform/framework/gamepeer.h"
#include "platform/framework/globalunits.h"
#include "platform/framework/orxfocushandler.h"
#include "platform/framework/orxhgewindow.h"
#include "platform/framework/scriptedgamepeer.h"
#include "platform/hge/hge.h"
#include "platform/win/debug.h"
#include "platform/win/programclock.h"
#include "tests/client/workfolder.h"
#include "tests/platform/framework/testframe.h"

namespace clienttest {

using Board = std::array<BYTE, BOARD_CELLS>;

constexpr WORD kMe = 1;
constexpr WORD kLeft = 0;   // view chair 1
constexpr WORD kEmpty = 2;  // view chair 3, nobody sits there
constexpr WORD kRight = 3;  // view chair 0
constexpr std::int32_t kMeScore = 640;
constexpr std::int32_t kLeftScore = 120;
constexpr std::int32_t kRightScore = 2500;

// No line and no move anywhere: every row and column walks through the kinds.
inline Board NoMoveBoard() {
    Board b;
    for (int r = 0; r < BOARD_ROWS; ++r) {
        for (int c = 0; c < BOARD_COLS; ++c)
            b[r * BOARD_COLS + c] = static_cast<BYTE>((r + 3 * c) % ANIMAL_KINDS);
    }
    return b;
}

// No line; kind 0 moving into (2, 0) from (3, 0) or (2, 1) makes one.
inline Board OneMoveBoard() {
    Board b = NoMoveBoard();
    b[1] = 0;
    b[3] = 0;
    b[2] = 5;
    return b;
}

// A line of three in row 0 already.
inline Board LineBoard() {
    Board b = NoMoveBoard();
    b[0] = b[1] = b[2] = 4;
    return b;
}

inline std::vector<BYTE> Bytes(const BYTE* p, int n) {
    return std::vector<BYTE>(p, p + n);
}

// A bag of the items given, VALUE_NONE after them.
inline std::vector<BYTE> BagOf(std::initializer_list<BYTE> items) {
    std::vector<BYTE> bag(items);
    bag.resize(BAG_SLOTS, VALUE_NONE);
    return bag;
}

inline CMD_S_ITEM_EFFECT ItemEffect(WORD wChair, BYTE byItem, std::int32_t lProgress = 1200) {
    CMD_S_ITEM_EFFECT r{};
    r.byChairID = static_cast<BYTE>(wChair);
    r.byItem = byItem;
    r.lProgress = lProgress;
    return r;
}

inline CMD_S_GAME_START GameStart(const Board& board) {
    CMD_S_GAME_START r{};
    r.lScore[kLeft] = kLeftScore;
    r.lScore[kMe] = kMeScore;
    r.lScore[kRight] = kRightScore;
    std::memset(r.byBag, VALUE_NONE, sizeof(r.byBag));
    r.byBag[0] = ITEM_HINT;
    r.byBag[1] = ITEM_BOMB;
    std::memcpy(r.byChess, board.data(), sizeof(r.byChess));
    std::memset(r.byItems, VALUE_NONE, sizeof(r.byItems));
    r.byItems[9] = ITEM_FREEZE;
    return r;
}

class GameClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pWork = std::make_unique<WorkFolder>("kivora");
        ASSERT_TRUE(m_pWork->IsEntered());

        win::ProgramClock::Reset();
        win::ResetAssertions();
        CGlobalUnits::ClearPlayedSounds();
        HGE* hge = hgeCreate(HGE_VERSION);
        hge->Input_GetState().feedMouseOver(false);
        hge->Release();
    }

    void TearDown() override {
        Close();
        g_GameClientApp.SetGamePeer(nullptr);
        EXPECT_EQ(win::AssertionCount(), 0) << win::LastAssertion();
        m_pWork.reset();
    }

    // Seats everybody (the local player watching when bLookon), sends the
    // scene when one is given and runs the first turn.
    // Without bMeSeated the local player has a chair but no user record;
    // without bMeChair not even a chair.
    void Open(bool bLookon = false, bool bMeSeated = true, bool bMeChair = true) {
        peer.OnAttachPost([=](CGameChannel& channel) {
            if (bMeChair)
                channel.PostMeChair(kMe, bLookon);
            channel.PostUserEnter(testframe::User(kLeft, "left", kLeftScore));
            if (bMeSeated)
                channel.PostUserEnter(testframe::User(kMe, "me", kMeScore));
            channel.PostUserEnter(testframe::User(kRight, "right", kRightScore));
        });
        g_GameClientApp.SetGamePeer(&peer);
        ASSERT_TRUE(g_GameClientApp.InitInstance());
        pDlg = dynamic_cast<CGameClientDlg*>(g_GameClientApp.GetGameFrameDlg());
        ASSERT_NE(pDlg, nullptr);
        Deliver();
    }

    // The application at another peer than the scripted one (a table of
    // its own, say), which seats the players and sends the scene itself.
    void OpenAt(IGamePeer& gamePeer) {
        g_GameClientApp.SetGamePeer(&gamePeer);
        ASSERT_TRUE(g_GameClientApp.InitInstance());
        pDlg = dynamic_cast<CGameClientDlg*>(g_GameClientApp.GetGameFrameDlg());
        ASSERT_NE(pDlg, nullptr);
    }

    // Every line the dialog has logged in the test's folder.
    static std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        if (!std::filesystem::exists("LOG/KVRLog"))
            return lines;
        for (const auto& entry : std::filesystem::directory_iterator("LOG/KVRLog")) {
            std::ifstream in(entry.path(), std::ios::binary);
            for (std::string line; std::getline(in, line);)
                lines.push_back(line);
        }
        return lines;
    }

    // Ends the application's run, if one is open, and checks that the peer
    // got exactly what was scripted.
    void Close() {
        if (pDlg != nullptr) {
            // Client messages of the last turn reach the peer in the next one.
            Deliver();
            ORXHgeWindow::GetFrameFocusHandler().focusNone();
            g_GameClientApp.ExitInstance();
            pDlg = nullptr;
        }
        EXPECT_EQ(peer.GetFailures(), std::vector<std::string>{});
        EXPECT_EQ(peer.GetPendingExpectations(), 0u);
    }

    // A run of its own with a fresh peer, after the last one ended.
    void Reopen(bool bLookon = false) {
        Close();
        peer = CScriptedGamePeer();
        Open(bLookon);
    }

    // One turn of the frame loop with no time passing: the peer's messages
    // reach the dialog and due timers tick, but no logic step runs.
    void Deliver() { g_GameClientApp.RunFrames(1, 0); }

    template <typename Record>
    void Post(WORD wSubCmdID, const Record& record) {
        peer.GetChannel()->PostGameMessage(wSubCmdID, record);
        Deliver();
    }
    void PostRaw(WORD wSubCmdID, const std::vector<BYTE>& bytes) {
        peer.GetChannel()->PostGameMessage(wSubCmdID, bytes.data(),
                                           static_cast<WORD>(bytes.size()));
        Deliver();
    }
    template <typename Record>
    void PostScene(BYTE cbStatus, const Record& record) {
        peer.GetChannel()->PostSceneMessage(cbStatus, false, &record,
                                            static_cast<WORD>(sizeof(Record)));
        Deliver();
    }

    // A game start with the board given, and the turn in which the boards
    // drop in.
    void StartGame(const Board& board = OneMoveBoard()) {
        Post(SUB_S_GAME_START, GameStart(board));
        Deliver();
    }

    // Game sounds played, in order.
    static std::vector<std::string> GameSounds() {
        std::vector<std::string> out;
        for (const CGlobalUnits::PlayedSound& s : CGlobalUnits::GetPlayedSounds()) {
            if (s.bGameSound)
                out.push_back(s.strPath);
        }
        return out;
    }

    DWORD Rejected() const { return pDlg->GetRejectedMessages(); }
    CORXGameClientView& View() { return pDlg->m_GameClientView; }
    CChessBroad& Broad() { return pDlg->m_GameClientView.m_ChessBroad; }
    CScoreView& Score() { return pDlg->m_GameClientView.m_ScoreView; }

    CScriptedGamePeer peer;
    CGameClientDlg* pDlg = nullptr;
    std::unique_ptr<WorkFolder> m_pWork;
};

}  // namespace clienttest
