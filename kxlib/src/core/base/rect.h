#pragma once
// Integer rectangles and points of window coordinates (signed: windows may
// lie partly off screen) and the renderer's unsigned rectangle, all as (left,
// top, right, bottom). Nothing here keeps a rectangle normalised, so an empty
// or inverted result is the caller's to see.

struct TPoint {
    int x = 0, y = 0;

    TPoint() = default;
    TPoint(int x, int y) : x(x), y(y) {}
};

inline bool operator==(const TPoint& a, const TPoint& b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const TPoint& a, const TPoint& b) { return !(a == b); }

struct TRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    TRect() = default;
    TRect(int left, int top, int right, int bottom)
        : left(left), top(top), right(right), bottom(bottom) {}

    // Both treat an empty rectangle like any other: the union of an empty
    // rectangle with another still reaches out to the empty one's corners.
    void Union(const TRect& a, const TRect& b);
    // May leave right < left or bottom < top when a and b do not overlap.
    void Intersect(const TRect& a, const TRect& b);
    // Right and bottom are exclusive.
    bool Contains(const TPoint& p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
};

inline bool operator==(const TRect& a, const TRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator!=(const TRect& a, const TRect& b) { return !(a == b); }

struct TURect {
    unsigned left = 0, top = 0, right = 0, bottom = 0;

    TURect() = default;
    TURect(unsigned left, unsigned top, unsigned right, unsigned bottom)
        : left(left), top(top), right(right), bottom(bottom) {}

    // Kept for the renderer's call sites; an unsigned rectangle has nothing
    // that could be checked cheaply.
    void Check() {}
};
