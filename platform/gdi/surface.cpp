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

void RefreshVisible(DeviceContext& dc) {
    SetVisible(dc, VisibleArea(dc, dc.hasClip ? &dc.clip : nullptr));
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
