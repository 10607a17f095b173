// Drawing surfaces (the screen framebuffer and bitmaps) and the device view
// of a context: which surface it draws into, where, and within what area.
#pragma once

#include <algorithm>
#include <cstdint>

#include "objects.h"
#include "region.h"
#include "w16host.h"

namespace w16 {
namespace gdi {

struct Surface {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;  // pixels from one row to the next
    bool mono = false;

    uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
    Rect Bounds() const { return {0, 0, width, height}; }
};

// The 640 x 480 true-colour framebuffer's pixels (surface.cpp).
extern uint32_t g_framebuffer[];

// The 640 x 480 true-colour framebuffer.
inline Surface ScreenSurface() {
    Surface s;
    s.pixels = g_framebuffer;
    s.width = s.pitch = W16_SCREEN_WIDTH;
    s.height = W16_SCREEN_HEIGHT;
    return s;
}

// True for the framebuffer's surface.
inline bool IsScreen(const Surface& surface) { return surface.pixels == g_framebuffer; }

inline Surface SurfaceOf(Bitmap& bitmap) {
    Surface s;
    s.pixels = bitmap.pixels.data();
    s.width = s.pitch = bitmap.width;
    s.height = bitmap.height;
    s.mono = bitmap.mono;
    return s;
}

// What a context draws into: device point (x, y) is surface point
// (x + surfaceX, y + surfaceY); nothing is drawn outside `visible`, whose
// bounding box is `bounds`.
struct Device {
    DeviceContext* dc = nullptr;
    Surface surface;
    int surfaceX = 0, surfaceY = 0;
    const Region* visible = nullptr;  // device coordinates, owned by dc
    Rect bounds;
};

// Makes a context's visible region again (OpenDevice, when it is stale).
void RefreshVisible(DeviceContext& dc);

// Resolves a context; false for a handle that is not a live context. Its
// visible region is made again when stale, which can run out of memory
// (std::bad_alloc) with the context as it was. Inline: every drawing call
// starts here, and the usual context is ready.
inline bool OpenDevice(HDC hdc, Device* out) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return false;
    if (dc->onScreen) {
        out->surface = ScreenSurface();
        out->surfaceX = dc->screenX;
        out->surfaceY = dc->screenY;
    } else {
        Bitmap* bitmap = FindBitmap(dc->bitmap);
        if (!bitmap) return false;
        out->surface = SurfaceOf(*bitmap);
        out->surfaceX = out->surfaceY = 0;
    }
    if (dc->visibleStale) RefreshVisible(*dc);
    out->dc = dc;
    out->visible = &dc->visible;
    out->bounds = dc->visibleBounds;
    return true;
}

// Where a context would draw with the clip region `clip` (nullptr: none):
// its surface or window area, cut to the clip.
Region VisibleArea(const DeviceContext& dc, const Region* clip);

// Device coordinates of a logical point on `dc` (64-bit, so that no
// combination of 32-bit arguments overflows).
inline long long DeviceX(const DeviceContext& dc, long long x) { return x - dc.orgX; }
inline long long DeviceY(const DeviceContext& dc, long long y) { return y - dc.orgY; }

// Far enough from the int limits that sums of two such values stay exact.
constexpr long long kCoordLimit = 1LL << 29;

// A rectangle from 64-bit edges, each clamped into a range that no later
// offset can overflow.
inline Rect ClampedRect(long long left, long long top, long long right, long long bottom) {
    // Edges within the range, as a 16-bit caller's always are, need no
    // clamping: one unsigned comparison each tells.
    const auto inRange = [](long long v) {
        return static_cast<unsigned long long>(v + kCoordLimit) <= 2 * kCoordLimit;
    };
    if (inRange(left) && inRange(top) && inRange(right) && inRange(bottom))
        return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                static_cast<int>(bottom)};
    const auto clamp = [](long long v) {
        return static_cast<int>(std::clamp(v, -kCoordLimit, kCoordLimit));
    };
    return {clamp(left), clamp(top), clamp(right), clamp(bottom)};
}

// The device rectangle of a logical one given by its corners.
inline Rect DeviceRect(const DeviceContext& dc, const RECT& logical) {
    return ClampedRect(DeviceX(dc, logical.left), DeviceY(dc, logical.top),
                       DeviceX(dc, logical.right), DeviceY(dc, logical.bottom));
}

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionType(const Region& region);

}  // namespace gdi
}  // namespace w16
