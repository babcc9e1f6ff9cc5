#include "client/chessbroad.h"

#include <cstdlib>
#include <cstring>

#include "client/cmd_game.h"
#include "client/windowmessages.h"

namespace {

void PlayAni(ORXHgeAnimation* ani) {
    if (ani)
        ani->Play();
}

void StopAni(ORXHgeAnimation* ani) {
    if (ani)
        ani->Stop();
}

bool InBoard(int column, int row) {
    return column >= 0 && column < 8 && row >= 0 && row < 8;
}

}  // namespace

CChessBroad::CChessBroad()
    : m_bySwapStep(VALUE_NONE),
      m_byEraseStep(VALUE_NONE),
      m_byEraseKind(VALUE_NONE),
      m_bEraseReported(false),
      m_ptBigOrigin(392, 78),
      m_ptSmallOrigin{{26, 109}, {214, 109}, {26, 388}, {214, 388}},
      m_pAniSelect(nullptr),
      m_pAniBoom(nullptr),
      m_pAniKindFrame{},
      m_pAniKindErase{},
      m_pImgItems(nullptr),
      m_byBoardPresent{},
      m_bOperateEnable(false),
      m_ptFirstSelect(VALUE_NONE, VALUE_NONE),
      m_ptSecondSelect(VALUE_NONE, VALUE_NONE),
      m_nCellWidth(0),
      m_nCellHeight(0),
      m_nSmallCellWidth(0),
      m_nSmallCellHeight(0),
      m_pImgTiles(nullptr),
      m_pImgSmallTiles(nullptr) {
    std::memset(m_byChess, VALUE_NONE, sizeof(m_byChess));
    std::memset(m_byFallStep, VALUE_NONE, sizeof(m_byFallStep));
    // ResetBoard sets these before every game; start them as it leaves them.
    std::memset(m_byItems, VALUE_NONE, sizeof(m_byItems));
    std::memset(m_byFallRows, VALUE_NONE, sizeof(m_byFallRows));
    std::memset(m_byFallDist, VALUE_NONE, sizeof(m_byFallDist));
    std::memset(m_byEraseMask, 0, sizeof(m_byEraseMask));
}

// The animations and images live until the program ends.
CChessBroad::~CChessBroad() {}

// The fall speeds up because a sixth of the step is added on top of the fixed 2: the counter runs
// 0, 2, 4, 7, 10, 14. A one-row fall ends at 12 or more, so on the fifth call. Eight rows, the
// most StartFall can produce, end at 96 or more, and the last step still fits in a BYTE.
void CChessBroad::UpdateAnimation() {
    for (BYTE v = 0; v < 4; ++v) {
        if (m_byFallStep[v] == VALUE_NONE)
            continue;
        BYTE step = static_cast<BYTE>(m_byFallStep[v] + 2);
        step = static_cast<BYTE>(step + step / 6);
        m_byFallStep[v] = step;
        if (step >= m_byFallRows[v] * 12) {
            // Both fields are cleared before the message goes out, so a fall that the handler
            // starts for this board is not wiped afterwards.
            m_byFallStep[v] = VALUE_NONE;
            m_byFallRows[v] = VALUE_NONE;
            SendToMainWnd(WM_FALL_END, 0, v);
        }
    }
    if (m_bySwapStep != VALUE_NONE) {
        // Counted from 0, the sixth call reaches 12 and reports. This method does not stop the
        // swap: left alone, the counter runs on and reports again at 24.
        m_bySwapStep = static_cast<BYTE>(m_bySwapStep + 2);
        // The handler may end or change the step; it is not read again here.
        if (m_bySwapStep % 12 == 0)
            SendToMainWnd(WM_SWAP_END, 0, 0);
    }
}

bool CChessBroad::PointToCell(float x, float y, BYTE& column, BYTE& row) const {
    const double dx = static_cast<double>(x) - m_ptBigOrigin.x;
    const double dy = static_cast<double>(y) - m_ptBigOrigin.y;
    // Tested before the conversion, which truncates towards zero: an offset of -0.5 pixels would
    // otherwise land in column 0.
    if (dx < 0 || dy < 0)
        return false;
    // The constructor leaves the cell sizes at 0, so until they are set no point hits a cell.
    if (m_nCellWidth == 0 || m_nCellHeight == 0)
        return false;
    const double c = dx / m_nCellWidth;
    const double r = dy / m_nCellHeight;
    // Written so that NaN fails too, before any conversion to an integer.
    if (!(c < 8) || !(r < 8))
        return false;
    column = static_cast<BYTE>(c);
    row = static_cast<BYTE>(r);
    return true;
}

void CChessBroad::OnBoardClick(float x, float y) {
    if (!m_bOperateEnable)
        return;
    BYTE column = 0;
    BYTE row = 0;
    if (!PointToCell(x, y, column, row))
        return;
    if (m_byChess[MY_VIEW_CHAIR][row * 8 + column] == VALUE_NONE)
        return;
    SendToMainWnd(WM_CHESS_CLICK, column, row);
}

// Every run of n erased cells adds n to the distance of its own cells and of all cells above it.
// With rows 7, 6 and 4 of a column erased, the first run gives rows 7 to 0 a 2, and the second
// raises rows 4 to 0 to 3. Columns without an erased cell keep VALUE_NONE.
void CChessBroad::StartFall(BYTE viewChair, const BYTE mask[64]) {
    if (viewChair >= 4)
        return;
    BYTE* dist = m_byFallDist[viewChair];
    m_byFallStep[viewChair] = 0;
    m_byFallRows[viewChair] = 0;
    std::memset(dist, VALUE_NONE, 64);

    for (int c = 0; c < 8; ++c) {
        int r = 7;
        while (r >= 0) {
            if (mask[r * 8 + c] == 0) {
                --r;
                continue;
            }
            int n = 1;
            while (r - n >= 0 && mask[(r - n) * 8 + c] != 0)
                ++n;
            for (int k = r; k >= 0; --k) {
                // VALUE_NONE is 253, so it has to count as 0 before the run length is added.
                const BYTE d = dist[k * 8 + c] == VALUE_NONE ? 0 : dist[k * 8 + c];
                dist[k * 8 + c] = static_cast<BYTE>(d + n);
            }
            // Distances grow upwards, so the run's top cell holds the column's largest so far; the
            // longest column sets the length of the fall.
            const BYTE top = dist[(r - n + 1) * 8 + c];
            if (top > m_byFallRows[viewChair])
                m_byFallRows[viewChair] = top;
            r -= n;
        }
    }
    // An empty mask must not leave the fall running: with 0 rows the next UpdateAnimation would
    // find the step past the end and send WM_FALL_END.
    if (m_byFallRows[viewChair] == 0)
        m_byFallStep[viewChair] = VALUE_NONE;
}

void CChessBroad::StartErase(const BYTE mask[64]) {
    std::memcpy(m_byEraseMask, mask, 64);
    int first = 0;
    while (first < 64 && mask[first] == 0)
        ++first;
    // An empty mask starts no effect, although the stored mask has already been replaced.
    if (first == 64)
        return;

    m_byEraseStep = 0;
    // The first marked cell in row order gives the kind for the whole effect. It is read from the
    // board as it stands, so call this before SetBoard replaces the erased kinds.
    m_byEraseKind = m_byChess[MY_VIEW_CHAIR][first];
    m_bEraseReported = false;
    SetFirstSelect(VALUE_NONE, VALUE_NONE);
    SetSecondSelect(VALUE_NONE, VALUE_NONE);
    if (m_pAniSelect && m_pAniSelect->IsPlaying())
        m_pAniSelect->Stop();
}

// Both selections share one animation, so the latest call decides whether it plays: clearing one
// stops it even if the other is still set. During a swap the cell is stored but the animation
// stays off.
void CChessBroad::ShowSelect(CPoint& select, BYTE column, BYTE row) {
    if (column != VALUE_NONE && row != VALUE_NONE && m_bySwapStep == VALUE_NONE) {
        PlayAni(m_pAniSelect);
    } else {
        StopAni(m_pAniSelect);
    }
    select = CPoint(column, row);
}

void CChessBroad::SetFirstSelect(BYTE column, BYTE row) {
    ShowSelect(m_ptFirstSelect, column, row);
}

void CChessBroad::SetSecondSelect(BYTE column, BYTE row) {
    ShowSelect(m_ptSecondSelect, column, row);
}

// Neither adjacency nor kinds are checked. A second call with the same cells undoes the first.
void CChessBroad::SwapCell(int column1, int row1, int column2, int row2) {
    // A cell off the board would write outside it.
    if (!InBoard(column1, row1) || !InBoard(column2, row2))
        return;
    const int a = row1 * 8 + column1;
    const int b = row2 * 8 + column2;
    BYTE* chess = m_byChess[MY_VIEW_CHAIR];
    BYTE tmp = chess[a];
    chess[a] = chess[b];
    chess[b] = tmp;
    tmp = m_byItems[a];
    m_byItems[a] = m_byItems[b];
    m_byItems[b] = tmp;
}

// Returns boards and effects to idle and turns input off until SetOperateEnable(true). The flags
// in m_byBoardPresent are kept.
void CChessBroad::ResetBoard() {
    std::memset(m_byChess, VALUE_NONE, sizeof(m_byChess));
    std::memset(m_byFallDist, VALUE_NONE, sizeof(m_byFallDist));
    std::memset(m_byItems, VALUE_NONE, sizeof(m_byItems));
    std::memset(m_byEraseMask, 0, sizeof(m_byEraseMask));
    m_bySwapStep = VALUE_NONE;
    m_byEraseStep = VALUE_NONE;
    std::memset(m_byFallStep, VALUE_NONE, sizeof(m_byFallStep));
    std::memset(m_byFallRows, VALUE_NONE, sizeof(m_byFallRows));
    for (int k = 0; k < 7; ++k) {
        StopAni(m_pAniKindFrame[k]);
        StopAni(m_pAniKindErase[k]);
    }
    m_bOperateEnable = false;
    SetFirstSelect(VALUE_NONE, VALUE_NONE);
    SetSecondSelect(VALUE_NONE, VALUE_NONE);
}

void CChessBroad::Reset() {
    ResetBoard();
}

void CChessBroad::SetBoard(BYTE viewChair, const BYTE kinds[64]) {
    if (viewChair >= 4)
        return;
    std::memcpy(m_byChess[viewChair], kinds, 64);
}

void CChessBroad::SetItems(const BYTE items[64]) {
    std::memcpy(m_byItems, items, 64);
}

// CHAIR_NONE, 0xFFFF, fails the range test as well, so it writes nothing and reads back as 0 in
// IsBoardPresent.
void CChessBroad::SetBoardPresent(WORD viewChair, BYTE flag) {
    if (viewChair < 4)
        m_byBoardPresent[viewChair] = flag;
}

BYTE CChessBroad::IsBoardPresent(WORD viewChair) const {
    return viewChair < 4 ? m_byBoardPresent[viewChair] : 0;
}

BYTE CChessBroad::GetMeViewID() const {
    return MY_VIEW_CHAIR;
}

void CChessBroad::FallItems() {
    const BYTE* dist = m_byFallDist[MY_VIEW_CHAIR];
    for (int c = 0; c < 8; ++c) {
        // Bottom-up: each row reads the rows above it before they change.
        for (int r = 7; r >= 0; --r) {
            const BYTE d = dist[r * 8 + c];
            if (d == VALUE_NONE || d == 0)
                continue;
            // The source row would lie above the board: with a distance of 2, this holds for rows
            // 1 and 0.
            if (d > r) {
                m_byItems[r * 8 + c] =
                    std::rand() % 30 == 0 ? static_cast<BYTE>(std::rand() % 10) : VALUE_NONE;
            } else {
                m_byItems[r * 8 + c] = m_byItems[(r - d) * 8 + c];
            }
        }
    }
}

// Unused slots of out stay VALUE_NONE, and items beyond the third remain on the layer. The mask
// refers to positions before the fall, so this has to run before FallItems.
void CChessBroad::TakeErasedItems(BYTE out[10], const BYTE mask[64]) {
    std::memset(out, VALUE_NONE, 10);
    int taken = 0;
    for (int i = 0; i < 64 && taken < 3; ++i) {
        if (mask[i] != 0 && m_byItems[i] != VALUE_NONE) {
            out[taken++] = m_byItems[i];
            m_byItems[i] = VALUE_NONE;
        }
    }
}
