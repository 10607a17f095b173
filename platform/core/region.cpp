// Each operation builds its new rectangle list aside and takes it over only
// when complete, so that running out of memory half way changes nothing;
// the list is then sorted into the invariant's order (the operations
// themselves produce pieces in no particular order).
#include "region.h"

#include <algorithm>

#include "invariant.h"

namespace w16 {
namespace {

// Appends the parts of `a` that lie outside `cut` (at most four rectangles).
void AppendDifference(const Rect& a, const Rect& cut, RectList& out) {
    Rect c = a.Intersect(cut);
    if (c.Empty()) {
        out.push_back(a);
        return;
    }
    if (a.top < c.top) out.push_back({a.left, a.top, a.right, c.top});
    if (c.bottom < a.bottom) out.push_back({a.left, c.bottom, a.right, a.bottom});
    if (a.left < c.left) out.push_back({a.left, c.top, c.left, c.bottom});
    if (c.right < a.right) out.push_back({c.right, c.top, a.right, c.bottom});
}

// Appends to `rects` the parts of `r` that none of its rectangles covers.
void AppendUncovered(const Rect& r, RectList& rects) {
    if (r.Empty()) return;
    // The usual cases need no pieces: `r` inside one rectangle, or clear of
    // them all.
    const auto touching = std::find_if(
        rects.begin(), rects.end(), [&](const Rect& have) { return !have.Intersect(r).Empty(); });
    if (touching == rects.end()) {
        rects.push_back(r);
        return;
    }
    if (touching->Intersect(r) == r) return;
    RectList pieces;
    pieces.push_back(r);
    RectList next;
    for (const Rect& have : rects) {
        next.clear();
        for (const Rect& p : pieces) AppendDifference(p, have, next);
        pieces.swap(next);
        if (pieces.empty()) return;
    }
    rects.Append(pieces.begin(), pieces.end());
}

// `rects` less every rectangle of `cuts`.
RectList Without(RectList rects, const RectList& cuts) {
    RectList next;
    for (const Rect& cut : cuts) {
        next.clear();
        for (const Rect& have : rects) AppendDifference(have, cut, next);
        rects.swap(next);
    }
    return rects;
}

bool Before(const Rect& a, const Rect& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
}

// Into the invariant's order. Most lists come out of an operation in that
// order already, which takes one pass to see.
void Sort(RectList& rects) noexcept {
    if (!std::is_sorted(rects.begin(), rects.end(), Before))
        std::sort(rects.begin(), rects.end(), Before);
}

}  // namespace

const char* Region::BrokenInvariant(const Rect* rects, std::size_t count) noexcept {
    for (std::size_t i = 0; i < count; ++i) {
        if (rects[i].Empty()) return "no rectangle is empty";
        if (i > 0 && !Before(rects[i - 1], rects[i]))
            return "rectangles are sorted by top, then by left";
    }
    // Sorted by top: only the rectangles that start above the bottom of
    // rects[i] can reach into it.
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = i + 1; j < count && rects[j].top < rects[i].bottom; ++j)
            if (!rects[i].Intersect(rects[j]).Empty()) return "rectangles are pairwise disjoint";
    return nullptr;
}

void Region::Adopt(RectList& rects) noexcept {
    Sort(rects);
    rects_.swap(rects);
}

Region::Region(const Rect& r) {
    if (!r.Empty()) rects_.push_back(r);
    W16_CHECK_INVARIANT("Region", BrokenInvariant(rects_));
}

Rect Region::Bounds() const noexcept {
    if (rects_.empty()) return {};
    Rect b = rects_.front();
    for (const Rect& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

long long Region::Area() const noexcept {
    long long a = 0;
    for (const Rect& r : rects_) a += r.Area();
    return a;
}

void Region::Clear() noexcept {
    rects_.clear();
    W16_CHECK_INVARIANT("Region", BrokenInvariant(rects_));
}

// In place: the rectangles already there stay, and the insertion of the
// new pieces at the end either happens whole or not at all.
void Region::Union(const Rect& r) {
    AppendUncovered(r, rects_);
    Sort(rects_);
    W16_CHECK_INVARIANT("Region", BrokenInvariant(rects_));
}

// The shortcuts copy a rectangle out first: `r` may be this region.
void Region::Union(const Region& r) {
    if (r.rects_.empty()) return;
    if (r.rects_.size() == 1) {
        const Rect only = r.rects_.front();
        Union(only);
        return;
    }
    RectList next = rects_;
    for (const Rect& x : r.rects_) AppendUncovered(x, next);
    Adopt(next);
    W16_CHECK_INVARIANT("Region", BrokenInvariant(rects_));
}

void Region::Subtract(const Rect& r) {
    if (!Intersects(r)) return;
    RectList next;
    next.reserve(rects_.size() + 3);  // a rectangle cut by r leaves four at most
    for (const Rect& have : rects_) AppendDifference(have, r, next);
    Adopt(next);
    W16_CHECK_INVARIANT("Region", BrokenInvariant(rects_));
}

void Region::Subtract(const Region& r) {
    if (r.rects_.empty()) return;
    if (r.rects_.size() == 1) {
        const Rect only = r.rects_.front();
        Subtract(only);
        return;
    }
    RectList next = Without(rects_, r.rects_);
    Adopt(next);
    W16_CHECK_INVARIANT("Region", BrokenInvariant(rects_));
}

void Region::Intersect(const Rect& r) {
    // Nothing to cut when `r` holds the whole region (a clip to the screen,
    // a window inside its parent).
    const Rect bounds = Bounds();
    if (bounds.Intersect(r) == bounds) return;
    RectList next;
    next.reserve(rects_.size());
    for (const Rect& have : rects_) {
        Rect c = have.Intersect(r);
        if (!c.Empty()) next.push_back(c);
    }
    Adopt(next);
    W16_CHECK_INVARIANT("Region", BrokenInvariant(rects_));
}

void Region::Intersect(const Region& r) {
    if (r.rects_.size() == 1) {
        const Rect only = r.rects_.front();
        Intersect(only);
        return;
    }
    RectList next;
    for (const Rect& a : rects_)
        for (const Rect& b : r.rects_) {
            Rect c = a.Intersect(b);
            if (!c.Empty()) next.push_back(c);
        }
    Adopt(next);
    W16_CHECK_INVARIANT("Region", BrokenInvariant(rects_));
}

void Region::Xor(const Region& r) {
    RectList next = Without(rects_, r.rects_);
    const RectList onlyOther = Without(r.rects_, rects_);
    next.Append(onlyOther.begin(), onlyOther.end());
    Adopt(next);
    W16_CHECK_INVARIANT("Region", BrokenInvariant(rects_));
}

// Moving every rectangle by the same amount keeps them disjoint and in
// order.
void Region::Offset(int dx, int dy) noexcept {
    for (Rect& r : rects_) r = r.Offset(dx, dy);
    W16_CHECK_INVARIANT("Region", BrokenInvariant(rects_));
}

bool Region::Contains(int x, int y) const noexcept {
    return std::any_of(rects_.begin(), rects_.end(),
                       [&](const Rect& r) { return r.Contains(x, y); });
}

bool Region::Intersects(const Rect& r) const noexcept {
    return std::any_of(rects_.begin(), rects_.end(),
                       [&](const Rect& have) { return !have.Intersect(r).Empty(); });
}

bool Region::SameAs(const Region& o) const {
    if (Area() != o.Area()) return false;
    Region rest = *this;
    rest.Subtract(o);
    return rest.Empty();
}

}  // namespace w16
