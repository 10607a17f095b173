// Selecting objects into contexts, deleting objects, reading bitmap and
// font descriptions and the stock objects.
#include <algorithm>
#include <cstring>

#include "font.h"
#include "no_throw.h"
#include "objects.h"

using namespace w16::gdi;

namespace {

// Bitmaps go into memory contexts only. A bitmap can be in one context at a
// time (the stock default bitmap in any number), and a discarded one in
// none.
HGDIOBJ SelectBitmap(HDC hdc, DeviceContext& dc, HBITMAP hbm, Bitmap& bitmap) {
    if (dc.onScreen || bitmap.discarded) return 0;
    if (dc.bitmap == hbm) return hbm;
    if (!bitmap.stock && bitmap.selectedInto != 0) return 0;
    if (Bitmap* old = FindBitmap(dc.bitmap); old && !old->stock) old->selectedInto = 0;
    if (!bitmap.stock) bitmap.selectedInto = hdc;
    HBITMAP previous = dc.bitmap;
    dc.bitmap = hbm;
    dc.visibleStale = true;
    return previous;
}

// A brush may be in any number of contexts; each holds it from deletion.
HGDIOBJ SelectBrush(DeviceContext& dc, HBRUSH hbr, Brush& brush) {
    if (Brush* old = FindBrush(dc.brush); old && !old->stock) --old->selections;
    if (!brush.stock) ++brush.selections;
    HBRUSH previous = dc.brush;
    dc.brush = hbr;
    return previous;
}

// A font too; a context that was never given one holds SYSTEM_FONT.
HGDIOBJ SelectFont(DeviceContext& dc, HFONT hfont, Font& font) {
    if (Font* old = FindFont(dc.font); old && !old->stock) --old->selections;
    if (!font.stock) ++font.selections;
    HFONT previous = dc.font ? dc.font : StockFont(SYSTEM_FONT);
    dc.font = hfont;
    return previous;
}

}  // namespace

extern "C" {

// A region selected into a context becomes its clip region, as with
// SelectClipRgn; the result is then the region type, as on Windows.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ hgdiobj) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return 0;
    if (Bitmap* bitmap = FindBitmap(hgdiobj)) return SelectBitmap(hdc, *dc, hgdiobj, *bitmap);
    if (Brush* brush = FindBrush(hgdiobj)) return SelectBrush(*dc, hgdiobj, *brush);
    if (Font* font = FindFont(hgdiobj)) return SelectFont(*dc, hgdiobj, *font);
    if (FindRegion(hgdiobj)) return static_cast<HGDIOBJ>(SelectClipRgn(hdc, hgdiobj));
    return 0;
}

// Objects held by a context are refused; stock objects are kept and the
// call reports success. Contexts go through DeleteDC.
BOOL WINAPI DeleteObject(HGDIOBJ hgdiobj) {
    if (Bitmap* bitmap = FindBitmap(hgdiobj)) {
        if (bitmap->stock) return TRUE;
        if (bitmap->selectedInto != 0) return FALSE;
    } else if (Brush* brush = FindBrush(hgdiobj)) {
        if (brush->stock) return TRUE;
        if (brush->selections > 0) return FALSE;
    } else if (Font* font = FindFont(hgdiobj)) {
        if (font->stock) return TRUE;
        if (font->selections > 0) return FALSE;
    } else if (!FindRegion(hgdiobj)) {
        return FALSE;
    }
    Destroy(hgdiobj);
    return TRUE;
}

// Describes bitmaps (BITMAP) and fonts (the LOGFONT they were made from).
// With no buffer it gives the size needed; otherwise it copies as much of
// the description as fits and gives the count.
int WINAPI GetObject(HGDIOBJ hgdiobj, int cbBuffer, void FAR* lpvObject) {
    if (Font* font = FindFont(hgdiobj)) {
        if (!lpvObject) return static_cast<int>(sizeof(LOGFONT));
        if (cbBuffer <= 0) return 0;
        const int n = std::min(cbBuffer, static_cast<int>(sizeof(LOGFONT)));
        std::memcpy(lpvObject, &font->logFont, static_cast<std::size_t>(n));
        return n;
    }
    Bitmap* bitmap = FindBitmap(hgdiobj);
    if (!bitmap) return 0;
    if (!lpvObject) return static_cast<int>(sizeof(BITMAP));
    if (cbBuffer <= 0) return 0;
    BITMAP bm{};
    bm.bmType = 0;
    bm.bmWidth = bitmap->width;
    bm.bmHeight = bitmap->height;
    bm.bmWidthBytes = bitmap->mono ? (bitmap->width + 15) / 16 * 2 : bitmap->width * 4;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = bitmap->mono ? 1 : 32;
    bm.bmBits = nullptr;
    int n = std::min(cbBuffer, static_cast<int>(sizeof(BITMAP)));
    std::memcpy(lpvObject, &bm, static_cast<std::size_t>(n));
    return n;
}

HGDIOBJ WINAPI GetStockObject(int fnObject) {
    if (fnObject >= OEM_FIXED_FONT && fnObject <= SYSTEM_FIXED_FONT) return StockFont(fnObject);
    if (fnObject < WHITE_BRUSH || fnObject > NULL_BRUSH) return 0;
    return w16::NoThrow<HGDIOBJ>(0, [&]() -> HGDIOBJ { return Stock().brushes[fnObject]; });
}

}  // extern "C"
