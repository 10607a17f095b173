#include "region.h"

#include <algorithm>

namespace w16 {
namespace {

// Appends the parts of `a` that lie outside `cut` (at most four rectangles).
void AppendDifference(const Rect& a, const Rect& cut, std::vector<Rect>& out) {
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

}  // namespace

Rect Rect::Intersect(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
           std::min(bottom, o.bottom)};
    return r.Empty() ? Rect{} : r;
}

Region::Region(const Rect& r) {
    if (!r.Empty()) rects_.push_back(r);
}

Rect Region::Bounds() const {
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

long long Region::Area() const {
    long long a = 0;
    for (const Rect& r : rects_) a += r.Area();
    return a;
}

void Region::Union(const Rect& r) {
    if (r.Empty()) return;
    std::vector<Rect> pieces{r};
    for (const Rect& have : rects_) {
        std::vector<Rect> next;
        for (const Rect& p : pieces) AppendDifference(p, have, next);
        pieces.swap(next);
        if (pieces.empty()) return;
    }
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::Union(const Region& r) {
    for (const Rect& x : r.rects_) Union(x);
}

void Region::Subtract(const Rect& r) {
    if (r.Empty()) return;
    std::vector<Rect> next;
    for (const Rect& have : rects_) AppendDifference(have, r, next);
    rects_.swap(next);
}

void Region::Subtract(const Region& r) {
    for (const Rect& x : r.rects_) Subtract(x);
}

void Region::Intersect(const Rect& r) {
    std::vector<Rect> next;
    for (const Rect& have : rects_) {
        Rect c = have.Intersect(r);
        if (!c.Empty()) next.push_back(c);
    }
    rects_.swap(next);
}

void Region::Intersect(const Region& r) {
    std::vector<Rect> next;
    for (const Rect& a : rects_)
        for (const Rect& b : r.rects_) {
            Rect c = a.Intersect(b);
            if (!c.Empty()) next.push_back(c);
        }
    rects_.swap(next);
}

void Region::Xor(const Region& r) {
    Region onlyOther = r;
    onlyOther.Subtract(*this);
    Subtract(r);
    rects_.insert(rects_.end(), onlyOther.rects_.begin(), onlyOther.rects_.end());
}

void Region::Offset(int dx, int dy) {
    for (Rect& r : rects_) r = r.Offset(dx, dy);
}

bool Region::Contains(int x, int y) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const Rect& r) { return r.Contains(x, y); });
}

bool Region::Intersects(const Rect& r) const {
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
