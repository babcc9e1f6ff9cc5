/*
 * Answers interface queries for frame views by exact name, giving null for a null name, an unknown
 * one or a newer version.
 */
#include "platform/framework/igameframeview.h"

#include <cstring>

void* IGameFrameView::QueryFrameView(const char* pszInterface, DWORD dwQueryVer) {
    if (pszInterface == nullptr || dwQueryVer > kVersion)
        return nullptr;
    if (std::strcmp(pszInterface, "IGameFrameView") == 0)
        return this;
    if (std::strcmp(pszInterface, "IUnknownEx") == 0)
        return static_cast<IUnknownEx*>(this);
    return nullptr;
}
