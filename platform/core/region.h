// A set of pixels kept as an exact union of disjoint rectangles. Used for
// update regions, clip regions and visible regions.
#pragma once

#include <vector>

namespace w16 {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    Rect Intersect(const Rect& o) const;
    Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    long long Area() const { return Empty() ? 0 : 1LL * (right - left) * (bottom - top); }
    bool operator==(const Rect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

class Region {
public:
    Region() = default;
    explicit Region(const Rect& r);

    bool Empty() const { return rects_.empty(); }
    const std::vector<Rect>& Rects() const { return rects_; }
    Rect Bounds() const;
    long long Area() const;

    void Clear() { rects_.clear(); }
    void Union(const Rect& r);
    void Union(const Region& r);
    void Subtract(const Rect& r);
    void Subtract(const Region& r);
    void Intersect(const Rect& r);
    void Intersect(const Region& r);
    void Xor(const Region& r);
    void Offset(int dx, int dy);

    bool Contains(int x, int y) const;
    bool Intersects(const Rect& r) const;
    // True when both regions hold exactly the same pixels.
    bool SameAs(const Region& o) const;

private:
    std::vector<Rect> rects_;  // pairwise disjoint, none empty
};

}  // namespace w16
