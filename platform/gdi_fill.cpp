// Filling rectangles: the opaque background of text output and FillRect.
#include "gdi_brush.h"
#include "gdi_draw.h"
#include "gdi_rop.h"
#include "gdi_surface.h"

using w16::gdi::Brush;
using w16::gdi::Device;

namespace {

constexpr uint8_t kPatCopy = 0xF0;
// FillRect takes a system colour index + 1 in place of a brush, as window
// classes do for their background; real brush handles are 32 or more.
constexpr HBRUSH kLastSysColourBrush = COLOR_ENDCOLORS + 1;

}  // namespace

extern "C" {

// The platform has no fonts: a call with characters to draw fails and draws
// nothing. With ETO_OPAQUE and a rectangle, the rectangle is filled with the
// background colour as one solid colour (on a monochrome surface, the
// colour's black or white by luminance); ETO_CLIPPED only concerns text.
BOOL WINAPI ExtTextOut(HDC hdc, int nXStart, int nYStart, UINT fuOptions, LPCRECT lprc,
                       LPCSTR lpszString, UINT cbString, const int FAR* lpDx) {
    (void)nXStart;
    (void)nYStart;
    (void)lpDx;
    Device dest;
    if (!w16::gdi::OpenDevice(hdc, &dest)) return FALSE;
    if (lpszString && cbString > 0) return FALSE;
    if ((fuOptions & ETO_OPAQUE) && lprc) {
        COLORREF bk = dest.dc->bkColour;
        uint32_t value =
            dest.surface.mono ? w16::gdi::MonoFromColour(bk) : bk & w16::gdi::kColourBits;
        w16::gdi::Fill(dest, w16::gdi::DeviceRect(*dest.dc, *lprc), value);
    }
    return TRUE;
}

int WINAPI FillRect(HDC hdc, LPCRECT lprc, HBRUSH hbr) {
    Device dest;
    if (!lprc || !w16::gdi::OpenDevice(hdc, &dest)) return 0;
    Brush sysColour;
    const Brush* brush = w16::gdi::FindBrush(hbr);
    if (hbr >= 1 && hbr <= kLastSysColourBrush) {
        sysColour.colour = GetSysColor(hbr - 1);
        brush = &sysColour;
    }
    if (!brush) return 0;
    w16::gdi::Draw(dest, w16::gdi::DeviceRect(*dest.dc, *lprc), kPatCopy, nullptr, brush);
    return 1;
}

}  // extern "C"
