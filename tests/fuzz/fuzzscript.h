#pragma once
// The language of the game dialog's fuzz inputs: a sequence of operations,
// each an operation byte followed by its operands. FuzzScript writes inputs
// (the seeds), FuzzReader reads them for the harness; both live here so they
// cannot drift apart. Any bytes are an input: the operation byte is taken
// modulo the number of operations, and operands read past the end are zero.
//
// Operands, in order:
//   GameMessage  sub-command selector, size selector, the record's bytes
//   Scene        status selector, look-on byte, size selector, bytes
//   UserEnter    chair selector, face, status, level, score (4 bytes LE),
//                name length (mod 32), name bytes (GBK or anything)
//   UserLeave    chair selector
//   MeChair      chair selector, look-on byte
//   MouseMove    x (2 bytes LE), y (2 bytes LE)
//   MouseButton  x, y, button (mod 4: 1 left, 2 right, 3 middle), down byte
//   Key          virtual-key code, down byte
//   Text         length, UTF-8 bytes (typed into the focused input line)
//   PeerChat     name length, name, text length, text (GBK or anything)
//   Time         turns (1 to 16), step selector (index into kStepMs)
//   GameSound    on byte (the framework's sound switch)
//   NewTable     none: the input so far ends as an input does, and the
//                table is emptied as at the start of an input, so that
//                inputs joined with it replay as they ran one after another
// Selectors: a sub-command selector below 0xF0 picks 101 + selector mod 8,
// else a raw sub-command (2 bytes LE) follows. A size selector below 0xC0
// means the record's own size (0 for a sub-command without a record), else a
// raw size (2 bytes LE, mod 512) follows. A status selector below 0xC0 picks
// the waiting (even) or the playing scene (odd), else a raw status byte
// follows. A chair selector below 0xF0 picks chair selector mod 4, else a raw
// chair (2 bytes LE) follows. Mouse positions are x mod 1100 - 38 and
// y mod 820 - 26, so a little outside the window too.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "client/cmd_game.h"
#include "platform/win/types.h"

namespace fuzz {

enum Op : std::uint8_t {
    kGameMessage,
    kScene,
    kUserEnter,
    kUserLeave,
    kMeChair,
    kMouseMove,
    kMouseButton,
    kKey,
    kText,
    kPeerChat,
    kTime,
    kGameSound,
    kNewTable,
    kOpCount
};

constexpr std::uint8_t kRawSubCommand = 0xF0;
constexpr std::uint8_t kRawSize = 0xC0;
constexpr std::uint8_t kRawStatus = 0xC0;
constexpr std::uint8_t kRawChair = 0xF0;
constexpr std::uint32_t kStepMs[] = {0, 1, 16, 33, 100, 250, 1000, 5000};
constexpr int kMaxTurnsPerOp = 16;
constexpr int kMouseWidth = 1100, kMouseLeft = 38;
constexpr int kMouseHeight = 820, kMouseTop = 26;

// The size of a server record, 0 for one without a record or unknown.
inline WORD RecordSize(WORD wSubCmdID) {
    switch (wSubCmdID) {
        case SUB_S_GAME_START:
            return sizeof(CMD_S_GAME_START);
        case SUB_S_USER_OUT:
            return sizeof(CMD_S_USER_OUT);
        case SUB_S_GAME_END:
            return sizeof(CMD_S_GAME_END);
        case SUB_S_NEW_MAP:
            return sizeof(CMD_S_NEW_MAP);
        case SUB_S_ERROR_ERASED:
            return sizeof(CMD_S_ERROR_ERASED);
        case SUB_S_ERASE_RESULT:
            return sizeof(CMD_S_ERASE_RESULT);
        case SUB_S_USE_ITEM:
            return sizeof(CMD_S_USE_ITEM);
        case SUB_S_ITEM_EFFECT:
            return sizeof(CMD_S_ITEM_EFFECT);
        default:
            return 0;
    }
}

inline WORD SceneSize(BYTE cbStatus) {
    if (cbStatus == GAME_STATUS_WAIT)
        return sizeof(CMD_S_SCENE_WAIT);
    if (cbStatus == GAME_STATUS_PLAY)
        return sizeof(CMD_S_SCENE_PLAY);
    return 0;
}

class FuzzReader {
public:
    FuzzReader(const std::uint8_t* pData, size_t nSize) : m_pData(pData), m_nSize(nSize) {}

    bool AtEnd() const { return m_nAt >= m_nSize; }
    std::uint8_t Byte() {
        if (m_nAt < m_nSize)
            return m_pData[m_nAt++];
        ++m_nPastEnd;
        return 0;
    }
    // The zero bytes read past the end.
    size_t PastEnd() const { return m_nPastEnd; }
    WORD Word() {
        const WORD lo = Byte();
        return static_cast<WORD>(lo | Byte() << 8);
    }
    std::uint32_t Dword() {
        const std::uint32_t lo = Word();
        return lo | static_cast<std::uint32_t>(Word()) << 16;
    }
    std::vector<BYTE> Bytes(size_t n) {
        std::vector<BYTE> out(n, 0);
        for (BYTE& b : out)
            b = Byte();
        return out;
    }
    WORD SubCommand() {
        const std::uint8_t by = Byte();
        return by < kRawSubCommand ? static_cast<WORD>(SUB_S_GAME_START + by % 8) : Word();
    }
    WORD Size(WORD wOwnSize) {
        const std::uint8_t by = Byte();
        return by < kRawSize ? wOwnSize : static_cast<WORD>(Word() % 512);
    }
    BYTE Status() {
        const std::uint8_t by = Byte();
        if (by >= kRawStatus)
            return Byte();
        return (by & 1) != 0 ? GAME_STATUS_PLAY : GAME_STATUS_WAIT;
    }
    WORD Chair() {
        const std::uint8_t by = Byte();
        return by < kRawChair ? static_cast<WORD>(by % GAME_PLAYERS) : Word();
    }
    int MouseX() { return Word() % kMouseWidth - kMouseLeft; }
    int MouseY() { return Word() % kMouseHeight - kMouseTop; }

private:
    const std::uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nAt = 0;
    size_t m_nPastEnd = 0;
};

// Writes inputs; every operation writes exactly what FuzzReader reads.
class FuzzScript {
public:
    template <typename Record>
    FuzzScript& Message(WORD wSubCmdID, const Record& record) {
        SubCommand(wSubCmdID);
        if (RecordSize(wSubCmdID) == sizeof(Record)) {
            Put(0);
        } else {
            Put(kRawSize);
            PutWord(sizeof(Record));
        }
        PutBytes(&record, sizeof(Record));
        return *this;
    }
    // Any sub-command with any bytes.
    FuzzScript& RawMessage(WORD wSubCmdID, const std::vector<BYTE>& bytes) {
        Put(kGameMessage);
        Put(kRawSubCommand);
        PutWord(wSubCmdID);
        Put(kRawSize);
        PutWord(static_cast<WORD>(bytes.size()));
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    template <typename Record>
    FuzzScript& Scene(BYTE cbStatus, const Record& record, bool bLookon = false) {
        Put(kScene);
        if (cbStatus == GAME_STATUS_WAIT || cbStatus == GAME_STATUS_PLAY) {
            Put(cbStatus == GAME_STATUS_PLAY ? 1 : 0);
        } else {
            Put(kRawStatus);
            Put(cbStatus);
        }
        Put(bLookon ? 1 : 0);
        Put(SceneSize(cbStatus) == sizeof(Record) ? 0 : kRawSize);
        if (SceneSize(cbStatus) != sizeof(Record))
            PutWord(sizeof(Record));
        PutBytes(&record, sizeof(Record));
        return *this;
    }
    FuzzScript& User(WORD wChair, const std::string& strGbkName, std::int32_t lScore,
                     BYTE byStatus = 2, BYTE byFace = 0, BYTE byLevel = 1) {
        Put(kUserEnter);
        Chair(wChair);
        Put(byFace);
        Put(byStatus);
        Put(byLevel);
        PutBytes(&lScore, sizeof(lScore));
        Put(static_cast<std::uint8_t>(strGbkName.size()));
        PutBytes(strGbkName.data(), strGbkName.size());
        return *this;
    }
    FuzzScript& Leave(WORD wChair) {
        Put(kUserLeave);
        Chair(wChair);
        return *this;
    }
    FuzzScript& MeChair(WORD wChair, bool bLookon = false) {
        Put(kMeChair);
        Chair(wChair);
        Put(bLookon ? 1 : 0);
        return *this;
    }
    FuzzScript& Move(int x, int y) {
        Put(kMouseMove);
        Position(x, y);
        return *this;
    }
    FuzzScript& Button(int x, int y, int nButton, bool bDown) {
        Put(kMouseButton);
        Position(x, y);
        Put(static_cast<std::uint8_t>(nButton));
        Put(bDown ? 1 : 0);
        return *this;
    }
    // Press and release, a turn apart, so the game's logic sees both.
    FuzzScript& Click(int x, int y, int nButton = 1) {
        Move(x, y).Wait(1, 2);
        Button(x, y, nButton, true).Wait(1, 2);
        return Button(x, y, nButton, false).Wait(1, 2);
    }
    FuzzScript& Key(int nVirtualKey, bool bDown) {
        Put(kKey);
        Put(static_cast<std::uint8_t>(nVirtualKey));
        Put(bDown ? 1 : 0);
        return *this;
    }
    FuzzScript& Press(int nVirtualKey) {
        Key(nVirtualKey, true).Wait(1, 2);
        return Key(nVirtualKey, false).Wait(1, 2);
    }
    FuzzScript& Text(const std::string& strUtf8) {
        Put(kText);
        Put(static_cast<std::uint8_t>(strUtf8.size()));
        PutBytes(strUtf8.data(), strUtf8.size());
        return *this;
    }
    FuzzScript& PeerChat(const std::string& strGbkName, const std::string& strGbkText) {
        Put(kPeerChat);
        Put(static_cast<std::uint8_t>(strGbkName.size()));
        PutBytes(strGbkName.data(), strGbkName.size());
        Put(static_cast<std::uint8_t>(strGbkText.size()));
        PutBytes(strGbkText.data(), strGbkText.size());
        return *this;
    }
    // nTurns turns of the frame loop, each kStepMs[nStep] later.
    FuzzScript& Wait(int nTurns, int nStep) {
        Put(kTime);
        Put(static_cast<std::uint8_t>(nTurns - 1));
        Put(static_cast<std::uint8_t>(nStep));
        return *this;
    }
    FuzzScript& GameSound(bool bOn) {
        Put(kGameSound);
        Put(bOn ? 1 : 0);
        return *this;
    }
    FuzzScript& NewTable() {
        Put(kNewTable);
        return *this;
    }

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    void Put(std::uint8_t by) { m_bytes.push_back(by); }
    void PutWord(WORD w) {
        Put(static_cast<std::uint8_t>(w));
        Put(static_cast<std::uint8_t>(w >> 8));
    }
    void PutBytes(const void* p, size_t n) {
        const auto* pBytes = static_cast<const std::uint8_t*>(p);
        m_bytes.insert(m_bytes.end(), pBytes, pBytes + n);
    }
    void SubCommand(WORD wSubCmdID) {
        Put(kGameMessage);
        if (wSubCmdID >= SUB_S_GAME_START && wSubCmdID < SUB_S_GAME_START + 8) {
            Put(static_cast<std::uint8_t>(wSubCmdID - SUB_S_GAME_START));
        } else {
            Put(kRawSubCommand);
            PutWord(wSubCmdID);
        }
    }
    void Chair(WORD wChair) {
        if (wChair < GAME_PLAYERS) {
            Put(static_cast<std::uint8_t>(wChair));
        } else {
            Put(kRawChair);
            PutWord(wChair);
        }
    }
    void Position(int x, int y) {
        PutWord(static_cast<WORD>(x + kMouseLeft));
        PutWord(static_cast<WORD>(y + kMouseTop));
    }

    std::vector<std::uint8_t> m_bytes;
};

}  // namespace fuzz
