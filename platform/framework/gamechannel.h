#pragma once
// Carries game messages between the dialog and one peer. Both directions are
// queued and delivered by the frame loop, so no handler ever runs inside the
// call that sent its message.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/framework/taguserdata.h"
#include "platform/win/types.h"

class CGameChannel {
public:
    enum class EventKind { GameMessage, Scene, UserEnter, UserLeave, MeChair, Chat };
    // Bytes of one chat line at most.
    static constexpr std::size_t kMaxChatBytes = 127;

    // Something the peer sent to the client.
    struct PeerEvent {
        EventKind eKind = EventKind::GameMessage;
        WORD wSubCmdID = 0;             // GameMessage
        BYTE cbGameStatus = 0;          // Scene
        bool bFlag = false;             // Scene: look-on; MeChair: look-on mode
        WORD wChairID = INVALID_CHAIR;  // UserLeave, MeChair
        tagUserData User;               // UserEnter
        std::string strName;            // Chat: the sender's name (GBK)
        std::string strText;            // Chat: the line (GBK)
        std::vector<BYTE> data;
    };

    // Something the client sent to the peer.
    struct ClientMessage {
        bool bReady = false;  // the ready notice
        bool bChat = false;   // a chat line, in strText (GBK)
        std::string strText;
        WORD wSubCmdID = 0;
        WORD wSendTag = 0;  // the last argument of SendData
        std::vector<BYTE> data;
    };

    // Peer side.
    void PostGameMessage(WORD wSubCmdID, const void* pData, WORD wDataSize);
    template <typename Record>
    void PostGameMessage(WORD wSubCmdID, const Record& record) {
        PostGameMessage(wSubCmdID, &record, static_cast<WORD>(sizeof(Record)));
    }
    void PostSceneMessage(BYTE cbGameStatus, bool bLookonOther, const void* pData, WORD wDataSize);
    // A user sits down or the user's record changes (score, status, ...).
    void PostUserEnter(const tagUserData& user);
    void PostUserLeave(WORD wChairID);
    // The local player's seat.
    void PostMeChair(WORD wChairID, bool bLookonMode);
    // A chat line of another player, shown with the sender's name; both are
    // GBK and are cleaned where they are shown.
    void PostChatMessage(const std::string& strName, const std::string& strText);

    // Client side.
    bool QueueClientMessage(WORD wSubCmdID, const void* pData, WORD wDataSize, WORD wSendTag);
    void QueueClientReady();
    // A chat line the local player sent (GBK).
    void QueueClientChat(const std::string& strText);

    // The frame loop takes what is queued now; what is queued while it
    // delivers waits for the next take.
    std::vector<ClientMessage> TakeClientMessages();
    std::vector<PeerEvent> TakePeerEvents();
    bool IsIdle() const { return m_client.empty() && m_peer.empty(); }

private:
    std::deque<ClientMessage> m_client;
    std::deque<PeerEvent> m_peer;
};
