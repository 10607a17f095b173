// Clip regions of device contexts and the visibility test.
#include "objects.h"
#include "surface.h"

using w16::Region;
using w16::gdi::Device;
using w16::gdi::DeviceContext;
using w16::gdi::FindDC;

namespace {

// The type of what the context can now draw into.
int VisibleType(HDC hdc) {
    Device device;
    if (!w16::gdi::OpenDevice(hdc, &device)) return ERROR;
    return w16::gdi::RegionType(*device.visible);
}

}  // namespace

extern "C" {

// The context keeps its own copy (device coordinates); NULL removes the
// clip region. The result is the type of the area left to draw into.
int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return ERROR;
    if (hrgn == 0) {
        dc->hasClip = false;
        dc->clip.Clear();
    } else {
        w16::gdi::RegionObject* region = w16::gdi::FindRegion(hrgn);
        if (!region) return ERROR;
        dc->hasClip = true;
        dc->clip = region->region;
    }
    dc->visibleStale = true;
    return VisibleType(hdc);
}

// The rectangle is logical, as everywhere on Windows, and is kept in device
// coordinates.
int WINAPI IntersectClipRect(HDC hdc, int nLeftRect, int nTopRect, int nRightRect,
                             int nBottomRect) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return ERROR;
    w16::Rect rect = w16::gdi::DeviceRect(*dc, RECT{nLeftRect, nTopRect, nRightRect, nBottomRect});
    if (dc->hasClip) {
        dc->clip.Intersect(rect);
    } else {
        dc->hasClip = true;
        dc->clip = Region(rect);
    }
    dc->visibleStale = true;
    return VisibleType(hdc);
}

BOOL WINAPI RectVisible(HDC hdc, LPCRECT lprc) {
    Device device;
    if (!lprc || !w16::gdi::OpenDevice(hdc, &device)) return FALSE;
    w16::Rect rect = w16::gdi::DeviceRect(*device.dc, *lprc);
    return !rect.Empty() && device.visible->Intersects(rect) ? TRUE : FALSE;
}

}  // extern "C"
