/*
 * Checks the message channel between the game dialog and a scripted peer that stands in for the
 * other side. Posts from the peer and sends from the dialog both wait in the channel until the
 * application's frame loop runs, so the tests first queue messages, then run frames, then look at
 * the dialog's log and the peer's received list. InitInstance has to come first, since it creates
 * the dialog and attaches the peer, whose attach callback posts the opening messages.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/platform/framework/testframe.h"

namespace {

using testframe::App;
using testframe::Log;
using testframe::User;

// Sent as raw bytes. The three reserved bytes bring the integers to offset 4, so the compiler adds
// no padding of its own.
struct Swap {
    BYTE byChairID;
    BYTE byReserved[3];
    std::int32_t x1, y1, x2, y2;
};

class GameChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        win::ProgramClock::Reset();
        app.SetGamePeer(&peer);
    }

    // Declared before app so that it is destroyed after it; app holds a pointer to it.
    CScriptedGamePeer peer;
    App app;
};

TEST_F(GameChannelTest, PeerMessagesArriveInOrderFromTheLoop) {
    const BYTE byUserOut[2] = {3, 0};
    const BYTE byItem[3] = {6, 1, 3};
    const BYTE byScene[4] = {};
    peer.OnAttachPost([&](CGameChannel& channel) {
        channel.PostMeChair(1, false);
        channel.PostUserEnter(User(1, "me", 5));
        channel.PostSceneMessage(0, false, byScene, sizeof(byScene));
        channel.PostGameMessage(102, byUserOut, sizeof(byUserOut));
        channel.PostUserEnter(User(3, "east", 7));
        channel.PostGameMessage(107, byItem, sizeof(byItem));
    });
    ASSERT_TRUE(app.InitInstance());
    // Drops the lines logged by the set-up hooks, leaving only what the loop delivers.
    app.m_log.clear();
    app.RunFrames(1, 16);
    // Six posts give five lines, as the local chair is set without one. All of them arrive in a
    // single turn.
    EXPECT_EQ(app.m_log,
              (Log{"user 1 me 5", "scene 0/4", "message 102/2", "user 3 east 7", "message 107/3"}));
    EXPECT_EQ(app.Dlg().GetGameStatus(), 0);
    app.RunFrames(5, 16);
    // Five more turns add nothing, so each message was delivered once.
    EXPECT_EQ(app.m_log.size(), 5u);
}

TEST_F(GameChannelTest, NothingIsDeliveredInsideTheSendersCall) {
    Swap swap{1, {}, 2, 3, 2, 4};
    // A start value that cannot be mistaken for a real count: finding 0 later proves that the
    // handler ran and saw an empty list.
    size_t nSeenInside = 99;
    peer.OnAttachPost([](CGameChannel& channel) { channel.PostGameMessage(101, nullptr, 0); });
    // The peer answers the swap with an erase result.
    peer.ExpectRecord(202, swap, [](CGameChannel& channel) {
        const BYTE byResult[148] = {1};
        channel.PostGameMessage(106, byResult, sizeof(byResult));
    });
    ASSERT_TRUE(app.InitInstance());
    auto& dlg = app.Dlg();
    dlg.onMessage = [&](WORD wSubCmdID, const void*, WORD) {
        if (wSubCmdID == 101) {
            EXPECT_TRUE(dlg.SendData(202, &swap, sizeof(swap), CGameFrameDlg::kSendTag));
            nSeenInside = peer.GetReceived().size();
            swap.x1 = 7;  // the channel keeps its own copy
        }
        return true;
    };
    app.m_log.clear();
    app.RunFrames(1, 16);
    EXPECT_EQ(nSeenInside, 0u);
    EXPECT_EQ(app.m_log, (Log{"message 101/0"}));
    EXPECT_TRUE(peer.GetReceived().empty());

    // Next turn: the swap reaches the peer, and its answer the dialog.
    app.RunFrames(1, 16);
    ASSERT_EQ(peer.GetReceived().size(), 1u);
    // The script expects x1 = 2, so the 7 written after the send did not travel with the message.
    EXPECT_TRUE(peer.GetFailures().empty()) << peer.GetFailures().front();
    EXPECT_EQ(peer.GetPendingExpectations(), 0u);
    EXPECT_EQ(app.m_log, (Log{"message 101/0", "message 106/148"}));
}

TEST_F(GameChannelTest, ClientMessagesKeepTheirOrderWithTheReadyNotice) {
    peer.Expect(204);
    peer.ExpectReady();
    peer.Expect(203, std::vector<BYTE>{2});
    ASSERT_TRUE(app.InitInstance());
    auto& dlg = app.Dlg();
    const BYTE byChair = 1;
    dlg.SendData(204, nullptr, 0, 100);
    dlg.SendUserReady(nullptr, 0);
    dlg.SendData(203, &byChair, 1, 100);
    // Refused at once and never queued, which is why the peer receives three messages and not
    // four.
    EXPECT_FALSE(dlg.SendData(205, nullptr, 4, 100));  // no data behind a size
    app.RunFrames(1, 16);
    ASSERT_EQ(peer.GetReceived().size(), 3u);
    EXPECT_EQ(peer.GetReceived()[0].wSubCmdID, 204);
    EXPECT_TRUE(peer.GetReceived()[0].data.empty());
    EXPECT_TRUE(peer.GetReceived()[1].bReady);
    EXPECT_EQ(peer.GetReceived()[2].data, std::vector<BYTE>{1});
    // The script wanted chair 2: the mismatch is reported, not hidden.
    ASSERT_EQ(peer.GetFailures().size(), 1u);
    EXPECT_EQ(peer.GetFailures()[0], "other bytes in sub-command 203 of 1 bytes");
    EXPECT_EQ(peer.GetFrames(), 1);

    // The script is used up by now, so any further message is unexpected.
    dlg.SendData(201, nullptr, 0, 100);
    app.RunFrames(1, 16);
    EXPECT_EQ(peer.GetFailures().back(), "unexpected sub-command 201 of 0 bytes");
}

TEST_F(GameChannelTest, RejectedMessagesAreCounted) {
    peer.OnAttachPost([](CGameChannel& channel) {
        channel.PostGameMessage(108, nullptr, 0);
        channel.PostGameMessage(109, nullptr, 0);
    });
    ASSERT_TRUE(app.InitInstance());
    // Setting the handler after InitInstance is early enough, because the posted messages wait for
    // the first turn.
    app.Dlg().onMessage = [](WORD wSubCmdID, const void*, WORD) { return wSubCmdID != 109; };
    app.RunFrames(1, 16);
    EXPECT_EQ(app.Dlg().GetRejectedMessages(), 1u);
}

TEST_F(GameChannelTest, WithoutAPeerMessagesAreDropped) {
    App lonely;
    ASSERT_TRUE(lonely.InitInstance());
    // True only means that the message was queued, not that someone received it.
    EXPECT_TRUE(lonely.Dlg().SendData(204, nullptr, 0, 100));
    lonely.RunFrames(1, 16);
    EXPECT_TRUE(lonely.Dlg().GetChannel().IsIdle());
    // A peer attached later starts from its own attach.
    lonely.SetGamePeer(&peer);
    // The dialog already exists, so setting the peer attaches it right away, and the dropped 204
    // is not sent again.
    EXPECT_EQ(peer.GetChannel(), &lonely.Dlg().GetChannel());
    EXPECT_TRUE(peer.GetReceived().empty());
}

}  // namespace
