#include "client/oldgameframeview.h"

#include "platform/win/winapi.h"

COldGameFrameView::COldGameFrameView() : CGameFrameView(true, 24) {}

COldGameFrameView::~COldGameFrameView() {}

void COldGameFrameView::ResetGameView() {}

void COldGameFrameView::RectifyGameView(int, int) {}

void COldGameFrameView::DrawGameView(void*, int, int) {}

bool COldGameFrameView::IsObjectValid() {
    return AfxIsValidAddress(this, sizeof(*this), TRUE) != FALSE;
}
