#pragma once
#include "platform/win/types.h"

// Base of the framework's interfaces.
class IUnknownEx {
public:
    // The owner destroys the object; Release only tells it is no longer used.
    virtual void Release() = 0;
    // This object as the named interface ("IUnknownEx", "IGameFrameView"), or
    // null when it offers no such interface or a newer version is asked for.
    virtual void* QueryInterface(const char* pszInterface, DWORD dwQueryVer) = 0;

protected:
    ~IUnknownEx() = default;
};
