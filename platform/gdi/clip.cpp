// Clip regions of device contexts and the visibility test.
#include <utility>

#include "no_throw.h"
#include "objects.h"
#include "surface.h"

using w16::Region;
using w16::gdi::DeviceContext;
using w16::gdi::FindDC;

namespace {

// Gives the context the clip region `clip` (nullptr: none) with its new
// visible region, both made before anything changes; the result is the
// type of the area left to draw into.
int SetClip(DeviceContext& dc, Region* clip) {
    Region visible = w16::gdi::VisibleArea(dc, clip);
    dc.hasClip = clip != nullptr;
    if (clip)
        dc.clip = std::move(*clip);
    else
        dc.clip.Clear();
    w16::gdi::SetVisible(dc, std::move(visible));
    return w16::gdi::RegionType(dc.visible);
}

}  // namespace

extern "C" {

// The context keeps its own copy (device coordinates); NULL removes the
// clip region. The result is the type of the area left to draw into.
int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn) {
    return w16::NoThrow(ERROR, [&] {
        DeviceContext* dc = FindDC(hdc);
        if (!dc) return ERROR;
        if (hrgn == 0) return SetClip(*dc, nullptr);
        w16::gdi::RegionObject* region = w16::gdi::FindRegion(hrgn);
        if (!region) return ERROR;
        Region clip = region->region;
        return SetClip(*dc, &clip);
    });
}

// The rectangle is logical, as everywhere on Windows, and is kept in device
// coordinates.
int WINAPI IntersectClipRect(HDC hdc, int nLeftRect, int nTopRect, int nRightRect,
                             int nBottomRect) {
    return w16::NoThrow(ERROR, [&] {
        DeviceContext* dc = FindDC(hdc);
        if (!dc) return ERROR;
        w16::Rect rect =
            w16::gdi::DeviceRect(*dc, RECT{nLeftRect, nTopRect, nRightRect, nBottomRect});
        Region clip = dc->hasClip ? dc->clip : Region(rect);
        if (dc->hasClip) clip.Intersect(rect);
        return SetClip(*dc, &clip);
    });
}

BOOL WINAPI RectVisible(HDC hdc, LPCRECT lprc) {
    return w16::NoThrow<BOOL>(FALSE, [&]() -> BOOL {
        // Only the visible region is asked about, not the surface.
        DeviceContext* dc = FindDC(hdc);
        if (!lprc || !dc) return FALSE;
        if (dc->visibleStale) w16::gdi::RefreshVisible(*dc);
        // Most rectangles asked about lie wholly outside the visible box or
        // wholly inside a one-piece region; only the rest walk the pieces.
        const w16::Rect rect = w16::gdi::DeviceRect(*dc, *lprc).Intersect(dc->visibleBounds);
        if (rect.Empty()) return FALSE;
        return dc->visible.Rects().size() == 1 || dc->visible.Intersects(rect) ? TRUE : FALSE;
    });
}

}  // extern "C"
