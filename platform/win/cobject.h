#pragma once

// Root of the MFC class hierarchy.
class CObject {
public:
    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    virtual ~CObject() = default;

    virtual void AssertValid() const {}
};
