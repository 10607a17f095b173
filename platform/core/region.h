// A set of pixels kept as an exact union of disjoint rectangles. Used for
// update regions, clip regions and visible regions.
#pragma once

#include <vector>

namespace w16 {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    bool Empty() const noexcept { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const noexcept {
        return x >= left && x < right && y >= top && y < bottom;
    }
    Rect Intersect(const Rect& o) const noexcept {
        const Rect r{left > o.left ? left : o.left, top > o.top ? top : o.top,
                     right < o.right ? right : o.right, bottom < o.bottom ? bottom : o.bottom};
        return r.Empty() ? Rect{} : r;
    }
    Rect Offset(int dx, int dy) const noexcept {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    long long Area() const noexcept { return Empty() ? 0 : 1LL * (right - left) * (bottom - top); }
    bool operator==(const Rect& o) const noexcept {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// Every operation either completes or, when memory runs out
// (std::bad_alloc), leaves the region as it was.
class Region {
public:
    Region() = default;
    explicit Region(const Rect& r);

    bool Empty() const noexcept { return rects_.empty(); }
    // The rectangles, in the order the invariant states.
    const std::vector<Rect>& Rects() const noexcept { return rects_; }
    Rect Bounds() const noexcept;
    long long Area() const noexcept;

    void Clear() noexcept;
    void Union(const Rect& r);
    void Union(const Region& r);
    void Subtract(const Rect& r);
    void Subtract(const Region& r);
    void Intersect(const Rect& r);
    void Intersect(const Region& r);
    void Xor(const Region& r);
    void Offset(int dx, int dy) noexcept;

    bool Contains(int x, int y) const noexcept;
    bool Intersects(const Rect& r) const noexcept;
    // True when both regions hold exactly the same pixels.
    bool SameAs(const Region& o) const;

    // The invariant of a region's rectangle list: none is empty, they are
    // pairwise disjoint, and they are sorted by top, then by left (a strict
    // order, since two disjoint rectangles cannot share their top-left
    // corner). Names the first rule that `rects` breaks, or gives nullptr
    // when it keeps them all.
    static const char* BrokenInvariant(const std::vector<Rect>& rects) noexcept;

private:
    // Puts `rects` in the invariant's order and makes it the region's list.
    void Adopt(std::vector<Rect>& rects) noexcept;

    std::vector<Rect> rects_;
};

}  // namespace w16
