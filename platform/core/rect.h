// A rectangle of pixels: left and top inside, right and bottom outside.
#pragma once

namespace w16 {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    // A rectangle with right <= left or bottom <= top holds no pixel.
    bool Empty() const noexcept { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const noexcept {
        return x >= left && x < right && y >= top && y < bottom;
    }
    // Disjoint rectangles give the zero Rect rather than an inverted one: {0,0,2,2} and {3,0,5,2}
    // give {0,0,0,0}.
    Rect Intersect(const Rect& o) const noexcept {
        const Rect r{left > o.left ? left : o.left, top > o.top ? top : o.top,
                     right < o.right ? right : o.right, bottom < o.bottom ? bottom : o.bottom};
        return r.Empty() ? Rect{} : r;
    }
    Rect Offset(int dx, int dy) const noexcept {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    // Zero for an empty rectangle, so an inverted one adds no negative area. The product is taken
    // in long long so that width times height cannot overflow int.
    long long Area() const noexcept { return Empty() ? 0 : 1LL * (right - left) * (bottom - top); }
    bool operator==(const Rect& o) const noexcept {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

}  // namespace w16
