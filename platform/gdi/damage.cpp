/*
 * Holds the one pending damage list. AddScreenDamage drops a rectangle already covered, removes
 * older ones the new one covers and merges into the last slot when full. W16TakeScreenDamage
 * copies the rectangles out and empties the list.
 */
#include "damage.h"

#include <algorithm>

#include "w16host.h"

namespace w16 {
namespace gdi {
namespace {

bool Contains(const Rect& outer, const Rect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

Rect Union(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

}  // namespace

DamageList g_damage;

void AddScreenDamage(const Rect& r) {
    if (r.Empty()) return;
    DamageList& d = g_damage;
    // Inside a rectangle already noted: newest first.
    for (int i = d.count - 1; i >= 0; --i)
        if (Contains(d.rects[i], r)) return;
    // Rectangles the new one covers are dropped.
    int kept = 0;
    for (int i = 0; i < d.count; ++i)
        if (!Contains(r, d.rects[i])) d.rects[kept++] = d.rects[i];
    d.count = kept;
    // When full, the last slot grows to the bounding box of both: (0,0,10,10) with (20,5,30,15)
    // gives (0,0,30,15).
    if (d.count < kMaxDamage)
        d.rects[d.count++] = r;
    else
        d.rects[kMaxDamage - 1] = Union(d.rects[kMaxDamage - 1], r);
}

}  // namespace gdi
}  // namespace w16

extern "C" int W16TakeScreenDamage(RECT* lprcOut, int cMax) {
    w16::gdi::DamageList& d = w16::gdi::g_damage;
    // A null buffer or cMax of zero or less only reports the count and leaves the list pending.
    if (!lprcOut || cMax <= 0) return d.count;
    const int n = std::min(cMax, d.count);
    for (int i = 0; i < n; ++i) {
        w16::Rect r = d.rects[i];
        // With fewer slots than rectangles, the last slot given holds the union of the rest.
        if (i == n - 1)
            for (int j = n; j < d.count; ++j) r = w16::gdi::Union(r, d.rects[j]);
        lprcOut[i] = RECT{r.left, r.top, r.right, r.bottom};
    }
    d.count = 0;
    return n;
}
