#pragma once
#include <exception>

#include "platform/win/cobject.h"

class CException : public std::exception {
public:
    const char* what() const noexcept override { return "CException"; }
    void Delete() { delete this; }
};

// Thrown for an argument out of range (growable array bounds).
class CInvalidArgException : public CException {
public:
    const char* what() const noexcept override { return "invalid argument"; }
};

[[noreturn]] inline void AfxThrowInvalidArgException() { throw CInvalidArgException(); }
