/*
 * Computes the size, hit test and moves of a rectangle straight from its four edges, which are
 * stored as given and never reordered.
 */
#pragma once
#include "platform/win/point.h"
#include "platform/win/types.h"

// A rectangle by its edges; right and bottom lie just outside it.
class CRect {
public:
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;

    CRect() = default;
    CRect(LONG l, LONG t, LONG r, LONG b) : left(l), top(t), right(r), bottom(b) {}

    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
    // Edges given in reverse count as empty: left 5 and right 3 make a width of -2.
    bool IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    bool PtInRect(const CPoint& pt) const {
        // With left 0 and right 10, x 9 is inside and x 10 is not.
        return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom;
    }
    void SetRect(LONG l, LONG t, LONG r, LONG b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void OffsetRect(LONG dx, LONG dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(const CPoint& pt) { OffsetRect(pt.x, pt.y); }
    bool operator==(const CRect& other) const = default;
};
