// The desktop: the screen behind all top-level windows, filled with the
// system colour COLOR_BACKGROUND wherever no window covers it.
#include "no_throw.h"
#include "paint.h"
#include "screen_dc.h"
#include "w16host.h"

namespace w16 {
namespace user {

bool PaintDesktop(const Region& area) {
    return NoThrow(false, [&] {
        Region show(Desktop().rect);
        for (const Window* top : Desktop().children)
            if (top->style & WS_VISIBLE) show.Subtract(WindowRectOnScreen(top));
        show.Intersect(area);
        if (show.Empty()) return true;
        HDC hdc = CreateWindowDC(0, 0, show);
        if (!hdc) return false;
        const RECT screen{0, 0, W16_SCREEN_WIDTH, W16_SCREEN_HEIGHT};
        SetBkColor(hdc, GetSysColor(COLOR_BACKGROUND));
        ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &screen, nullptr, 0, nullptr);
        ReleaseWindowDC(hdc);
        return true;
    });
}

void PaintDesktopOnce() {
    static bool painted = false;
    if (!painted) painted = PaintDesktop(Region(Desktop().rect));
}

}  // namespace user
}  // namespace w16
