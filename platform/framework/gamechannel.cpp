#include "platform/framework/gamechannel.h"

#include <iterator>

namespace {
// The copy frees the caller to reuse its buffer at once. A null pointer or zero size gives an
// empty payload.
std::vector<BYTE> Copy(const void* pData, WORD wDataSize) {
    if (pData == nullptr || wDataSize == 0)
        return {};
    const BYTE* p = static_cast<const BYTE*>(pData);
    return std::vector<BYTE>(p, p + wDataSize);
}

template <typename T>
std::vector<T> Drain(std::deque<T>& queue) {
    std::vector<T> out(std::make_move_iterator(queue.begin()),
                       std::make_move_iterator(queue.end()));
    // Moving the elements out leaves hollow ones behind; without this they would be delivered
    // again.
    queue.clear();
    return out;
}
}  // namespace

void CGameChannel::PostGameMessage(WORD wSubCmdID, const void* pData, WORD wDataSize) {
    PeerEvent e;
    e.eKind = EventKind::GameMessage;
    e.wSubCmdID = wSubCmdID;
    e.data = Copy(pData, wDataSize);
    m_peer.push_back(std::move(e));
}

void CGameChannel::PostSceneMessage(BYTE cbGameStatus, bool bLookonOther, const void* pData,
                                    WORD wDataSize) {
    PeerEvent e;
    e.eKind = EventKind::Scene;
    e.cbGameStatus = cbGameStatus;
    e.bFlag = bLookonOther;
    e.data = Copy(pData, wDataSize);
    m_peer.push_back(std::move(e));
}

void CGameChannel::PostUserEnter(const tagUserData& user) {
    PeerEvent e;
    e.eKind = EventKind::UserEnter;
    e.User = user;
    // Forces termination, so a name filling the whole array loses its last character.
    e.User.szName[sizeof(e.User.szName) - 1] = '\0';
    e.wChairID = user.wChairID;
    m_peer.push_back(std::move(e));
}

void CGameChannel::PostUserLeave(WORD wChairID) {
    PeerEvent e;
    e.eKind = EventKind::UserLeave;
    e.wChairID = wChairID;
    m_peer.push_back(std::move(e));
}

void CGameChannel::PostMeChair(WORD wChairID, bool bLookonMode) {
    PeerEvent e;
    e.eKind = EventKind::MeChair;
    e.wChairID = wChairID;
    e.bFlag = bLookonMode;
    m_peer.push_back(std::move(e));
}

void CGameChannel::PostChatMessage(const std::string& strName, const std::string& strText) {
    PeerEvent e;
    e.eKind = EventKind::Chat;
    e.strName = strName;
    e.strText = strText;
    m_peer.push_back(std::move(e));
}

bool CGameChannel::QueueClientMessage(WORD wSubCmdID, const void* pData, WORD wDataSize,
                                      WORD wSendTag) {
    // Null with a non-zero size is refused here, while the peer's post methods turn it into an
    // empty payload. Null with size zero is a valid message without data.
    if (pData == nullptr && wDataSize != 0)
        return false;
    ClientMessage m;
    m.wSubCmdID = wSubCmdID;
    m.wSendTag = wSendTag;
    m.data = Copy(pData, wDataSize);
    m_client.push_back(std::move(m));
    return true;
}

void CGameChannel::QueueClientReady() {
    ClientMessage m;
    m.bReady = true;
    m_client.push_back(std::move(m));
}

void CGameChannel::QueueClientChat(const std::string& strText) {
    ClientMessage m;
    m.bChat = true;
    m.strText = strText;
    m_client.push_back(std::move(m));
}

std::vector<CGameChannel::ClientMessage> CGameChannel::TakeClientMessages() {
    return Drain(m_client);
}

std::vector<CGameChannel::PeerEvent> CGameChannel::TakePeerEvents() {
    return Drain(m_peer);
}
