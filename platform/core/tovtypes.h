#pragma once

struct TOVPoint {
    int x, y;
    TOVPoint() : x(0), y(0) {}
    TOVPoint(int x_, int y_) : x(x_), y(y_) {}
    explicit TOVPoint(int v) : x(v), y(v) {}
};

// The module's rectangles are inclusive: right = left + width - 1.
struct TOVRect {
    int left, top, right, bottom;
    TOVRect() : left(0), top(0), right(0), bottom(0) {}
    TOVRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

    // The part inside both, as clipping takes it; IsEmpty when they do not meet.
    TOVRect Intersect(const TOVRect& o) const {
        return TOVRect(left > o.left ? left : o.left, top > o.top ? top : o.top,
                       right < o.right ? right : o.right, bottom < o.bottom ? bottom : o.bottom);
    }
    int IsEmpty() const { return left > right || top > bottom; }
};

// The key of TOVEngine::Query.
struct HostTypeId {
    int group, id;
    constexpr HostTypeId(int g, int i) : group(g), id(i) {}
};
