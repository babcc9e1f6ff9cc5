#pragma once
// A peer that plays a script, for tests: what to send when attached, and the
// client messages it expects in order, each with what to answer.
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/gamechannel.h"
#include "platform/framework/gamepeer.h"

class CScriptedGamePeer : public IGamePeer {
public:
    using Action = std::function<void(CGameChannel& channel)>;

    struct Received {
        bool bReady = false;
        WORD wSubCmdID = 0;
        std::vector<BYTE> data;
    };

    // Run when the framework attaches the peer, in the order added.
    void OnAttachPost(Action action) { m_onAttach.push_back(std::move(action)); }

    // The next client message must be wSubCmdID (with exactly these bytes
    // when given); then the reply runs.
    void Expect(WORD wSubCmdID, Action reply = {});
    void Expect(WORD wSubCmdID, std::vector<BYTE> bytes, Action reply = {});
    template <typename Record>
    void ExpectRecord(WORD wSubCmdID, const Record& record, Action reply = {}) {
        std::vector<BYTE> bytes(sizeof(Record));
        std::memcpy(bytes.data(), static_cast<const void*>(&record), sizeof(Record));
        Expect(wSubCmdID, std::move(bytes), std::move(reply));
    }
    void ExpectReady(Action reply = {});

    // The channel while attached, null otherwise.
    CGameChannel* GetChannel() const { return m_pChannel; }
    const std::vector<Received>& GetReceived() const { return m_received; }
    // Chat lines of the client, in order; they are outside the script.
    const std::vector<std::string>& GetChats() const { return m_chats; }
    // Client messages that did not match the script, described.
    const std::vector<std::string>& GetFailures() const { return m_failures; }
    size_t GetPendingExpectations() const { return m_expected.size(); }
    int GetFrames() const { return m_nFrames; }

    // IGamePeer
    void OnAttach(CGameChannel& channel) override;
    void OnDetach() override { m_pChannel = nullptr; }
    void OnClientMessage(WORD wSubCmdID, const void* pData, WORD wDataSize) override;
    void OnClientReady() override;
    void OnClientChat(const std::string& strText) override { m_chats.push_back(strText); }
    void OnFrame() override { ++m_nFrames; }

private:
    struct Expected {
        bool bReady;
        WORD wSubCmdID;
        std::optional<std::vector<BYTE>> bytes;
        Action reply;
    };

    void Receive(Received received);

    std::vector<Action> m_onAttach;
    std::deque<Expected> m_expected;
    std::vector<Received> m_received;
    std::vector<std::string> m_failures;
    std::vector<std::string> m_chats;
    CGameChannel* m_pChannel = nullptr;
    int m_nFrames = 0;
};
