// The screen's damage: the rectangles of the framebuffer written since the
// front end last took them (W16TakeScreenDamage). A fixed list, so that
// recording never allocates; when it is full the new rectangle is merged
// into the last one, so nothing written is ever missing.
#pragma once

#include "surface.h"

namespace w16 {
namespace gdi {

constexpr int kMaxDamage = 64;

struct DamageList {
    Rect rects[kMaxDamage];
    int count = 0;
};

// What is pending (damage.cpp).
extern DamageList g_damage;

// RecordScreenDamage for a rectangle the newest one does not hold.
void AddScreenDamage(const Rect& r);

// Notes that the screen rectangle r (surface coordinates, already cut to
// the screen) may have changed. Empty rectangles are ignored. Most writes
// fall inside the rectangle noted last (a button's face, then its border
// and glyph), which is checked here without a call.
inline void RecordScreenDamage(const Rect& r) {
    if (g_damage.count > 0) {
        const Rect& last = g_damage.rects[g_damage.count - 1];
        if (last.left <= r.left && last.top <= r.top && last.right >= r.right &&
            last.bottom >= r.bottom)
            return;
    }
    AddScreenDamage(r);
}

}  // namespace gdi
}  // namespace w16
