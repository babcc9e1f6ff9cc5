/*
 * Stands in for the game server in tests by checking client messages against a queue of
 * expectations. The Expect methods fill the queue; OnClientMessage and OnClientReady both turn
 * what arrives into a Received record for Receive, which logs it, compares it with the front entry
 * and runs that entry's reply. Mismatches are collected as text and do not stop the script.
 */
#include "platform/framework/scriptedgamepeer.h"

namespace {
std::string Describe(bool bReady, WORD wSubCmdID, size_t size) {
    if (bReady)
        return "ready notice";
    return "sub-command " + std::to_string(wSubCmdID) + " of " + std::to_string(size) + " bytes";
}
}  // namespace

void CScriptedGamePeer::Expect(WORD wSubCmdID, Action reply) {
    m_expected.push_back({false, wSubCmdID, std::nullopt, std::move(reply)});
}

void CScriptedGamePeer::Expect(WORD wSubCmdID, std::vector<BYTE> bytes, Action reply) {
    m_expected.push_back({false, wSubCmdID, std::move(bytes), std::move(reply)});
}

// The sub-command is 0 to equal the default in Received, as Receive compares it for ready notices
// too.
void CScriptedGamePeer::ExpectReady(Action reply) {
    m_expected.push_back({true, 0, std::nullopt, std::move(reply)});
}

void CScriptedGamePeer::OnAttach(CGameChannel& channel) {
    m_pChannel = &channel;
    for (const Action& action : m_onAttach)
        action(channel);
}

void CScriptedGamePeer::OnClientMessage(WORD wSubCmdID, const void* pData, WORD wDataSize) {
    Received r;
    r.wSubCmdID = wSubCmdID;
    if (pData != nullptr && wDataSize > 0) {
        const BYTE* p = static_cast<const BYTE*>(pData);
        // Copied, so the record does not depend on the caller's buffer after the call.
        r.data.assign(p, p + wDataSize);
    }
    Receive(std::move(r));
}

void CScriptedGamePeer::OnClientReady() {
    Received r;
    r.bReady = true;
    Receive(std::move(r));
}

void CScriptedGamePeer::Receive(Received received) {
    m_received.push_back(received);
    const std::string got = Describe(received.bReady, received.wSubCmdID, received.data.size());
    if (m_expected.empty()) {
        m_failures.push_back("unexpected " + got);
        return;
    }
    // Taken off the queue before the reply runs, so a reply that triggers another client message
    // meets the next expectation. A mismatch uses up its entry as well.
    Expected next = std::move(m_expected.front());
    m_expected.pop_front();
    if (next.bReady != received.bReady || next.wSubCmdID != received.wSubCmdID) {
        m_failures.push_back(
            "expected " +
            Describe(next.bReady, next.wSubCmdID, next.bytes ? next.bytes->size() : 0) + ", got " +
            got);
        return;
    }
    // No bytes given accepts any content; an empty vector demands a message without data.
    if (next.bytes && *next.bytes != received.data) {
        m_failures.push_back("other bytes in " + got);
        return;
    }
    if (next.reply && m_pChannel != nullptr)
        next.reply(*m_pChannel);
}
