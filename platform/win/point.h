#pragma once
#include "platform/win/types.h"

// A pixel or cell position, x to the right and y downwards.
class CPoint {
public:
    LONG x = 0;
    LONG y = 0;

    CPoint() = default;
    CPoint(LONG initX, LONG initY) : x(initX), y(initY) {}

    void SetPoint(LONG newX, LONG newY) {
        x = newX;
        y = newY;
    }
    void Offset(LONG dx, LONG dy) {
        x += dx;
        y += dy;
    }
    bool operator==(const CPoint& other) const = default;
};
