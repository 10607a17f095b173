// A set of pixels kept as an exact union of disjoint rectangles. Used for
// update regions, clip regions and visible regions.
#pragma once

#include <cstddef>

#include "rect_list.h"

namespace w16 {

// Every operation either completes or, when memory runs out
// (std::bad_alloc), leaves the region as it was.
class Region {
public:
    Region() = default;
    explicit Region(const Rect& r);

    bool Empty() const noexcept { return rects_.empty(); }
    // The rectangles, in the order the invariant states.
    const RectList& Rects() const noexcept { return rects_; }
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
    // corner). Names the first rule that the `count` rectangles at `rects`
    // break, or gives nullptr when they keep them all.
    static const char* BrokenInvariant(const Rect* rects, std::size_t count) noexcept;
    static const char* BrokenInvariant(const RectList& rects) noexcept {
        return BrokenInvariant(rects.begin(), rects.size());
    }

private:
    // Puts `rects` in the invariant's order and makes it the region's list.
    void Adopt(RectList& rects) noexcept;

    RectList rects_;
};

}  // namespace w16
