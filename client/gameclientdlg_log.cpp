// The protocol log: one line writer and the three dumps of the protocol's
// anomalies.
#include <string>

#include "client/gameclientdlg.h"
#include "platform/logfile/logfile.h"
#include "platform/win/ctime.h"
#include "platform/win/gbk.h"
#include "platform/win/winapi.h"

namespace {

const char* const kLogTag = "KVRClient";
const char* const kSeparator = " -------------------------------------------------";

// GBK, like every 8-bit text of the program.
CString ServerPrefix() {
    return win::GbkText("【Server】");
}
CString ClientPrefix() {
    return win::GbkText("【Client】");
}

enum class Cells { Decimal, Hex };

// The prefix, then each cell of a board row; every cell ends in " | ".
CString RowLine(const CString& strPrefix, Cells eCells, const BYTE* pbyRow) {
    CString strLine = strPrefix + "|";
    for (int c = 0; c < BOARD_COLS; ++c) {
        if (eCells == Cells::Hex)
            strLine.AppendFormat("%02x | ", pbyRow[c]);
        else
            strLine.AppendFormat("%d | ", pbyRow[c]);
    }
    return strLine;
}

}  // namespace

void CGameClientDlg::WriteClientLog(CString strText, CString strTag) {
    // One level only; the result does not matter (it is there, or the log
    // library makes what is missing).
    CreateDirectoryA("LOG\\KVRLog", nullptr);
    const CTime now = CTime::GetCurrentTime();
    CString strPath;
    strPath.Format("LOG/KVRLog/%s %02d%02d%02d.log", strTag.GetString(), now.GetYear(),
                   now.GetMonth(), now.GetDay());
    CLogFile::SetFilePath(strPath);
    CLogFile::WriteLog(strText);
}

void CGameClientDlg::WriteEraseMismatchLog() {
    WriteClientLog(" ========================CGameClientDlg::OnEventUpdate", kLogTag);
    const CString strServer = ServerPrefix();
    const CString strClient = ClientPrefix();
    BYTE byRow[BOARD_COLS];
    for (int r = 0; r < BOARD_ROWS; ++r) {
        for (int c = 0; c < BOARD_COLS; ++c)
            byRow[c] = m_byServerErase[r * BOARD_COLS + c] != 0 ? 1 : 0;
        WriteClientLog(RowLine(strServer, Cells::Decimal, byRow), kLogTag);
    }
    WriteClientLog(kSeparator, kLogTag);
    for (int r = 0; r < BOARD_ROWS; ++r) {
        for (int c = 0; c < BOARD_COLS; ++c)
            byRow[c] = m_byClientErase[r * BOARD_COLS + c] != 0 ? 1 : 0;
        WriteClientLog(RowLine(strClient, Cells::Decimal, byRow), kLogTag);
    }
    WriteClientLog(kSeparator, kLogTag);
}

void CGameClientDlg::WriteErrorErasedLog(const CMD_S_ERROR_ERASED& ErrorErased) {
    WriteClientLog(" ========================CGameClientDlg::OnGameMessage", kLogTag);
    const CString strServer = ServerPrefix();
    const CString strClient = ClientPrefix();
    CString strLine;
    strLine.Format("%sUser: %d", strServer.GetString(), ErrorErased.byChairID);
    WriteClientLog(strLine, kLogTag);
    strLine.Format("%sReason: %d", strServer.GetString(), ErrorErased.byReason);
    WriteClientLog(strLine, kLogTag);
    // Row before column, for both cells.
    strLine.Format("%sSource(%d,%d);ptTarget(%d,%d)", strServer.GetString(), ErrorErased.ptSource.y,
                   ErrorErased.ptSource.x, ErrorErased.ptTarget.y, ErrorErased.ptTarget.x);
    WriteClientLog(strLine, kLogTag);
    for (int r = 0; r < BOARD_ROWS; ++r)
        WriteClientLog(RowLine(strServer, Cells::Hex, &ErrorErased.byPacked[r * BOARD_COLS]),
                       kLogTag);
    WriteClientLog(kSeparator, kLogTag);
    BYTE byOwn[BOARD_CELLS];
    PackBoard(m_GameClientView.m_ChessBroad.m_byChess[MY_VIEW_CHAIR], m_byItems, byOwn);
    for (int r = 0; r < BOARD_ROWS; ++r)
        WriteClientLog(RowLine(strClient, Cells::Hex, &byOwn[r * BOARD_COLS]), kLogTag);
    WriteClientLog(kSeparator, kLogTag);
}

void CGameClientDlg::WriteNewMapLog(WORD wChairID) {
    CString strLine;
    strLine.Format("ON_SUB_S_NEW_MAP,PLAYER: %d", wChairID);
    WriteClientLog(strLine, kLogTag);
}
