// Painting a toolbar: edge lines, separators, and each button in the look
// its state asks for.
#include "model/row.h"
#include "render/globals.h"
#include "render/render.h"
#include "render/scopes.h"

namespace kextbar {

namespace {

// P where the source is 1, D where it is 0 ...
constexpr DWORD kRopDitherWhereWhite = 0x00E20746;
// ... and D where the source is 1, P where it is 0.
constexpr DWORD kRopBrushWhereBlack = 0x00B8074A;

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;

// The state a button is drawn by. An enabled indeterminate button that is
// not pressed is drawn by its indeterminate bit alone: no border, no down
// look, the glyph greyed.
BYTE EffectiveState(BYTE fsState) {
    if (!(fsState & TBSTATE_INDETERMINATE)) return fsState;
    if (!(fsState & TBSTATE_PRESSED) && (fsState & TBSTATE_ENABLED)) return TBSTATE_INDETERMINATE;
    return static_cast<BYTE>(fsState & ~TBSTATE_INDETERMINATE);
}

// Paints the mask's ink onto hdc at (x, y) in a solid brush of colour rgb.
// A brush that cannot be made or selected skips the copy.
void PaintInk(HDC hdc, int x, int y, int dxFace, int dyFace, COLORREF rgb) {
    const OwnedObject brush(CreateSolidBrush(rgb));
    if (!brush.Get()) return;
    const RestoreSelection selected(hdc, SelectObject(hdc, brush.Get()));
    if (!selected) return;
    BitBlt(hdc, x, y, dxFace, dyFace, hdcMono, 0, 0, kRopBrushWhereBlack);
}

}  // namespace

void DRAWBLANKBUTTON(HDC hdc, int x, int y, int dx, int dy, UINT state) {
    PATB(hdc, x, y, dx, dy, rgbFace);

    const int w = dx - 2;
    const int h = dy - 2;
    COLORREF rgbTopLeft;
    COLORREF rgbBottomRight;
    if (state & TBSTATE_PRESSED) {
        rgbTopLeft = rgbFrame;
        rgbBottomRight = rgbHilight;
    } else if (state & TBSTATE_HOVER) {
        rgbTopLeft = rgbHilight;
        rgbBottomRight = rgbShadow;
    } else {
        return;
    }
    PATB(hdc, x, y + 1, 1, h - 1, rgbTopLeft);
    PATB(hdc, x, y, w, 1, rgbTopLeft);
    PATB(hdc, x + w, y, 1, h, rgbBottomRight);
    PATB(hdc, x, y + h, w, 1, rgbBottomRight);
    if (state & TBSTATE_PRESSED) {
        // Sunken: a second, inner line of shadow at the top and left.
        PATB(hdc, x + 1, y + 1, 1, h - 2, rgbShadow);
        PATB(hdc, x + 1, y + 1, w - 2, 1, rgbShadow);
    }
}

void DRAWBUTTON(HDC hdc, int x, int y, int dx, int dy, TBHDR* pTBHdr, TBBUTTON* ptButton) {
    const BYTE state = EffectiveState(ptButton->fsState);
    const bool bDown = (state & (TBSTATE_CHECKED | TBSTATE_PRESSED)) != 0;
    bool bMaskCreated = false;
    // The glyph area starts at (x + 2, y + 2); the down look widens it and
    // moves the glyph one pixel right and down.
    const int dxFace = bDown ? dx - 3 : dx - 5;
    const int dyFace = bDown ? dy - 3 : dy - 5;
    const int xCenterOffset = (dxFace - kGlyphWidth) / 2;
    const int yOffset = bDown ? 2 : 1;

    DRAWBLANKBUTTON(hdc, x, y, dx, dy, state);
    if (!SELECTBM(hdcGlyphs, pTBHdr, ptButton->iBitmap)) return;

    if (state & TBSTATE_ENABLED) {
        BitBlt(hdc, x + 2 + xCenterOffset, y + 2 + yOffset, kGlyphWidth, kGlyphHeight, hdcGlyphs,
               ptButton->iBitmap * kGlyphWidth, 0, SRCCOPY);
    } else {
        CREATEMASK(ptButton, xCenterOffset, yOffset, dxFace, dyFace);
        bMaskCreated = true;
        // Monochrome to colour: mask 0 takes the text colour, 1 the
        // background, so the copies below select purely by the mask.
        SetTextColor(hdc, kBlack);
        SetBkColor(hdc, kWhite);
        if (!(state & TBSTATE_INDETERMINATE)) {
            PaintInk(hdc, x + 3, y + 3, dxFace, dyFace, rgbHilight);
        }
        PaintInk(hdc, x + 2, y + 2, dxFace, dyFace, rgbShadow);
        if (state & TBSTATE_CHECKED) {
            // Widen the ink by its highlight copy, so the dither spares both.
            BitBlt(hdcMono, 1, 1, dxFace - 1, dyFace - 1, hdcMono, 0, 0, SRCAND);
        }
    }

    if (!(state & (TBSTATE_CHECKED | TBSTATE_INDETERMINATE))) return;
    const RestoreSelection dither(hdc, SelectObject(hdc, hbrDither));
    if (!dither) return;
    if (!bMaskCreated) CREATEMASK(ptButton, xCenterOffset, yOffset, dxFace, dyFace);
    SetTextColor(hdc, kBlack);
    SetBkColor(hdc, kWhite);
    BitBlt(hdc, x + 2, y + 2, dxFace, dyFace, hdcMono, 0, 0, kRopDitherWhereWhite);
}

void TOOLBARPAINT(HWND hWnd, TBHDR* pTBHdr) {
    const int cButtons = pTBHdr->iNumButtons;
    GETSYSCOLORS(pTBHdr);

    const PaintScope paint(hWnd);
    const HDC hdc = paint.Dc();
    RECT rc;
    GetClientRect(hWnd, &rc);
    if (!hdc || rc.right == 0) return;

    const int dx = kButtonWidth;
    const int dy = kButtonHeight;
    nSelectedBM = -1;
    // Without glyph 0 nothing at all is drawn. No strip stays selected
    // between paints.
    const RestoreSelection glyphs(hdcGlyphs, SELECTBM(hdcGlyphs, pTBHdr, 0));
    if (!glyphs) return;

    // Edge lines first: a button row that reaches them paints over.
    PATB(hdc, 0, 0, rc.right - 1, 1, rgbHilight);
    PATB(hdc, 0, rc.bottom - 1, rc.right - 1, 1, rgbShadow);

    const int yButton = (rc.bottom - rc.top - dy) / 2;
    rc.top = yButton;
    rc.bottom = yButton + dy;

    // Painting allocates nothing in the local heap: the records stay where
    // they are for the whole walk.
    TBBUTTON* pAllButtons = pTBHdr->Buttons;
    WalkRow(pAllButtons, cButtons, [&](const RowItem& it) {
        const int xButton = it.xLeft;
        if (IsSeparator(*it.pButton)) {
            PATB(hdc, xButton + 3, yButton + 1, 1, dy - 2, rgbShadow);
            PATB(hdc, xButton + 4, yButton + 1, 1, dy - 2, rgbHilight);
            return true;
        }
        rc.left = xButton;
        rc.right = xButton + dx;
        if (RectVisible(hdc, &rc)) {
            DRAWBUTTON(hdc, xButton, yButton, dx, dy, pTBHdr, &pAllButtons[it.iRecord]);
        }
        return true;
    });
}

}  // namespace kextbar
