#pragma once
#include "platform/framework/iunknownex.h"

// What the framework asks of every frame view.
class IGameFrameView : public IUnknownEx {
public:
    static constexpr DWORD kVersion = 1;

    // The whole object lies in valid, writable memory.
    virtual bool IsObjectValid() = 0;

protected:
    ~IGameFrameView() = default;

    // QueryInterface of a frame view: itself as either interface it offers.
    void* QueryFrameView(const char* pszInterface, DWORD dwQueryVer);
};
