#include "surface.h"

#include <algorithm>
#include <vector>

#include "w16host.h"

namespace w16 {
namespace gdi {
// Zero-initialised storage (black, as kBlack is 0) that exists before any
// code runs, so that reaching it costs no guard.
uint32_t g_framebuffer[W16_SCREEN_WIDTH * W16_SCREEN_HEIGHT];
static_assert(kBlack == 0, "the framebuffer starts black");

namespace {

// Far enough from the int limits that sums of two such values stay exact.
constexpr long long kCoordLimit = 1LL << 29;

int Clamp(long long v) { return static_cast<int>(std::clamp(v, -kCoordLimit, kCoordLimit)); }

}  // namespace

Region VisibleArea(const DeviceContext& dc, const Region* clip) {
    Region visible;
    if (dc.onScreen) {
        visible = dc.windowArea;
    } else if (Bitmap* bitmap = FindBitmap(dc.bitmap)) {
        visible = Region(Rect{0, 0, bitmap->width, bitmap->height});
    }
    if (clip) visible.Intersect(*clip);
    return visible;
}

Surface ScreenSurface() {
    Surface s;
    s.pixels = g_framebuffer;
    s.width = s.pitch = W16_SCREEN_WIDTH;
    s.height = W16_SCREEN_HEIGHT;
    return s;
}

Surface SurfaceOf(Bitmap& bitmap) {
    Surface s;
    s.pixels = bitmap.pixels.data();
    s.width = s.pitch = bitmap.width;
    s.height = bitmap.height;
    s.mono = bitmap.mono;
    return s;
}

bool OpenDevice(HDC hdc, Device* out) {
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
    if (dc->visibleStale) {
        dc->visible = VisibleArea(*dc, dc->hasClip ? &dc->clip : nullptr);
        dc->visibleStale = false;
    }
    out->dc = dc;
    out->visible = &dc->visible;
    return true;
}

Rect ClampedRect(long long left, long long top, long long right, long long bottom) {
    return {Clamp(left), Clamp(top), Clamp(right), Clamp(bottom)};
}

Rect DeviceRect(const DeviceContext& dc, const RECT& logical) {
    return ClampedRect(DeviceX(dc, logical.left), DeviceY(dc, logical.top),
                       DeviceX(dc, logical.right), DeviceY(dc, logical.bottom));
}

int RegionType(const Region& region) {
    if (region.Empty()) return NULLREGION;
    return region.Area() == region.Bounds().Area() ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace gdi
}  // namespace w16

extern "C" void W16GetScreen(W16SCREEN* lpScreen) {
    if (!lpScreen) return;
    w16::gdi::Surface s = w16::gdi::ScreenSurface();
    lpScreen->pixels = s.pixels;
    lpScreen->width = s.width;
    lpScreen->height = s.height;
    lpScreen->pitch = s.pitch;
}
