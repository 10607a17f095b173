// The glyph surface, glyph masks and solid fills under the button painter.
#include "model/geometry.h"
#include "render/globals.h"
#include "render/render.h"

namespace kextbar {

int16_t nSelectedBM = -1;

HBITMAP SELECTBM(HDC hDC, TBHDR* pTBHdr, int nButton) {
    int nBitmap = 0;
    int nTot = 0;
    for (;; nBitmap++) {
        if (nBitmap >= pTBHdr->nBitmaps) return 0;
        const int nButtons = pTBHdr->pBitmaps[nBitmap].nButtons;
        if (nTot + nButtons > nButton) break;
        nTot += nButtons;
    }
    // The strip and its origin are still in place from the earlier call.
    if (nBitmap == nSelectedBM) return 1;

    TBBMINFO* pbm = &pTBHdr->pBitmaps[nBitmap];
    HGDIOBJ hbmOld = 0;
    if (pbm->hbm) hbmOld = SelectObject(hDC, pbm->hbm);
    if (!hbmOld) {
        // A cached bitmap that cannot be selected has been discarded by
        // the system; one the toolbar loaded is loaded again, the host's
        // own handle is only tried once more and never deleted.
        if (pbm->hbm && pbm->hInst) DeleteObject(pbm->hbm);
        HBITMAP hbm =
            pbm->hInst ? CREATEMAPPEDBITMAP(pbm->hInst, static_cast<int16_t>(pbm->wID)) : pbm->wID;
        // Loading allocates nothing in the local heap, yet the record is
        // found afresh rather than trusted across the call.
        pbm = &pTBHdr->pBitmaps[nBitmap];
        pbm->hbm = hbm;
        if (!hbm) return 0;
        hbmOld = SelectObject(hDC, hbm);
        if (!hbmOld) return 0;
    }

    nSelectedBM = static_cast<int16_t>(nBitmap);
    SetWindowOrg(hDC, nTot * kGlyphWidth, 0);
    return hbmOld;
}

void CREATEMASK(TBBUTTON* pTBButton, int xoffset, int yoffset, int dx, int dy) {
    const int xGlyph = pTBButton->iBitmap * kGlyphWidth;
    PatBlt(hdcMono, 0, 0, dx, dy, WHITENESS);
    // Colour to monochrome: source pixels of the background colour become
    // white, all others black.
    SetBkColor(hdcGlyphs, rgbFace);
    BitBlt(hdcMono, xoffset, yoffset, kGlyphWidth, kGlyphHeight, hdcGlyphs, xGlyph, 0, SRCCOPY);
    SetBkColor(hdcGlyphs, rgbHilight);
    BitBlt(hdcMono, xoffset, yoffset, kGlyphWidth, kGlyphHeight, hdcGlyphs, xGlyph, 0, SRCPAINT);
}

void PATB(HDC hdc, int x, int y, int dx, int dy, COLORREF rgb) {
    RECT rc;
    rc.left = x;
    rc.top = y;
    rc.right = x + dx;
    rc.bottom = y + dy;
    // An opaque text output without text is a solid fill that needs no brush.
    SetBkColor(hdc, rgb);
    ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
}

}  // namespace kextbar
