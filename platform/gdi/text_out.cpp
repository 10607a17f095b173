// Text output without text: the opaque background as a solid fill.
#include "brush.h"
#include "draw.h"
#include "no_throw.h"
#include "surface.h"

using w16::gdi::Device;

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
    return w16::NoThrow<BOOL>(FALSE, [&]() -> BOOL {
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
    });
}

}  // extern "C"
