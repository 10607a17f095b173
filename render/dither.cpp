// The dither brush: an 8 x 8 checkerboard of the button face and highlight
// colours, shared by every toolbar under a reference count.
#include "local_heap.h"
#include "render/globals.h"
#include "render/render.h"
#include "render/scopes.h"

namespace kextbar {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "patGray's words are the bitmap's little-endian pixel rows");

HBRUSH hbrDither = 0;
int16_t iDitherCount = 0;
uint32_t patGray[8] = {};

namespace {

// A BITMAPINFOHEADER and room for 16 colour entries.
constexpr UINT kDitherInfoSize = 104;

RGBQUAD QuadFromColor(COLORREF rgb) {
    RGBQUAD q;
    q.rgbBlue = GetBValue(rgb);
    q.rgbGreen = GetGValue(rgb);
    q.rgbRed = GetRValue(rgb);
    q.rgbReserved = 0;
    return q;
}

}  // namespace

HBITMAP CREATEDITHERBITMAP(void) {
    HLOCAL hInfo = LocalAlloc(LMEM_ZEROINIT, kDitherInfoSize);
    if (!hInfo) return 0;
    // A fixed block: its handle is its near address, and nothing below
    // allocates in the local heap while the pointer is in use.
    auto* pbmi = static_cast<BITMAPINFO*>(w16::NearToPtr(hInfo));

    pbmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    pbmi->bmiHeader.biWidth = 8;
    pbmi->bmiHeader.biHeight = 8;
    pbmi->bmiHeader.biPlanes = 1;
    pbmi->bmiHeader.biBitCount = 1;
    // Bit value 0 is the face colour, 1 the highlight: the colours of this
    // moment, which GETSYSCOLORS may not have read yet.
    RGBQUAD* pColors = pbmi->bmiColors;
    pColors[0] = QuadFromColor(GetSysColor(COLOR_BTNFACE));
    pColors[1] = QuadFromColor(GetSysColor(COLOR_BTNHIGHLIGHT));

    // Only the first byte of each row holds pixels: 0xAA on even rows, 0x55
    // on odd ones, so that (x + y) odd is the highlight from the top left.
    for (int i = 0; i < 8; i++) patGray[i] = (i & 1) ? 0xAAAA5555u : 0x5555AAAAu;

    HBITMAP hbm;
    {
        // Without the screen's context (0) the bitmap still takes the
        // screen's format.
        const ScreenDC screen;
        hbm =
            CreateDIBitmap(screen.Get(), &pbmi->bmiHeader, CBM_INIT, patGray, pbmi, DIB_RGB_COLORS);
    }
    LocalFree(hInfo);
    return hbm;
}

BOOL CREATEDITHERBRUSH(BOOL bIgnoreCount) {
    // Nobody holds the brush: nothing to rebuild.
    if (bIgnoreCount && iDitherCount == 0) return TRUE;
    if (iDitherCount > 0 && !bIgnoreCount) {
        iDitherCount++;
        return TRUE;
    }

    HBITMAP hbmGray = CREATEDITHERBITMAP();
    if (!hbmGray) return FALSE;
    HBRUSH hbrSave = hbrDither;
    hbrDither = CreatePatternBrush(hbmGray);
    // The brush keeps its own copy of the pattern.
    DeleteObject(hbmGray);
    if (!hbrDither) {
        hbrDither = hbrSave;
        return FALSE;
    }
    if (hbrSave) DeleteObject(hbrSave);
    // Reached with a count of 0 or below only: the first reference.
    if (!bIgnoreCount) iDitherCount = 1;
    return TRUE;
}

BOOL FREEDITHERBRUSH(void) {
    if (--iDitherCount > 0) return FALSE;
    if (hbrDither) DeleteObject(hbrDither);
    hbrDither = 0;
    return TRUE;
}

}  // namespace kextbar
