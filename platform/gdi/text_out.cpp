// ExtTextOut: the opaque background as a solid fill, and text (text.cpp).
#include "brush.h"
#include "draw.h"
#include "no_throw.h"
#include "surface.h"
#include "text.h"

using w16::gdi::Device;

extern "C" {

// Without characters, and with ETO_OPAQUE and a rectangle, the rectangle is
// filled with the background colour as one solid colour (on a monochrome
// surface, the colour's black or white by luminance); ETO_CLIPPED only
// concerns text. Characters are drawn by ExtTextOutText; a count without a
// string, or past 32767 (the largest 16-bit int), fails and draws nothing.
BOOL WINAPI ExtTextOut(HDC hdc, int nXStart, int nYStart, UINT fuOptions, LPCRECT lprc,
                       LPCSTR lpszString, UINT cbString, const int FAR* lpDx) {
    return w16::NoThrow<BOOL>(FALSE, [&]() -> BOOL {
        Device dest;
        if (!w16::gdi::OpenDevice(hdc, &dest)) return FALSE;
        if (cbString > 0) {
            if (!lpszString || cbString > w16::gdi::kMaxTextCount) return FALSE;
            return w16::gdi::ExtTextOutText(dest, nXStart, nYStart, fuOptions, lprc, lpszString,
                                            cbString, lpDx);
        }
        if ((fuOptions & ETO_OPAQUE) && lprc) {
            // A rectangle outside the visible box (a line of a separator far
            // off the screen) is done with here.
            const w16::Rect area = w16::gdi::DeviceRect(*dest.dc, *lprc).Intersect(dest.bounds);
            if (area.Empty()) return TRUE;
            COLORREF bk = dest.dc->bkColour;
            uint32_t value =
                dest.surface.mono ? w16::gdi::MonoFromColour(bk) : bk & w16::gdi::kColourBits;
            w16::gdi::Fill(dest, area, value);
        }
        return TRUE;
    });
}

}  // extern "C"
