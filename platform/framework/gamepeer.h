#pragma once
// The other end of the game-message channel: a scripted peer in tests, the
// local game table in the program. The framework calls it from its frame
// loop only.
#include <string>

#include "platform/win/types.h"

class CGameChannel;

class IGamePeer {
public:
    virtual ~IGamePeer() = default;

    // The framework is ready for the table: seat the local player, report the
    // users and send the scene through the channel. Nothing posted reaches the
    // dialog before the next turn of the frame loop.
    virtual void OnAttach(CGameChannel& channel) = 0;
    // The framework lets go of the peer; the channel is gone afterwards.
    virtual void OnDetach() {}
    // A game message of the client. The data is valid for the call only.
    virtual void OnClientMessage(WORD wSubCmdID, const void* pData, WORD wDataSize) = 0;
    // The client's ready notice.
    virtual void OnClientReady() = 0;
    // A chat line the local player sent (GBK, cleaned, not empty), for the
    // other players; the local chat panel shows it already.
    virtual void OnClientChat(const std::string& /*strText*/) {}
    // Once per turn of the frame loop, after the client's messages.
    virtual void OnFrame() {}
};
