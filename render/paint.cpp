// Painting a toolbar: edge lines, separators, and each button in the look
// its state asks for.
#include "render/globals.h"
#include "render/render.h"

namespace kextbar {

namespace {

constexpr int kGlyphWidth = 16;
constexpr int kGlyphHeight = 15;
constexpr int kFirstButtonX = 4;
constexpr int kButtonWidth = 24;
constexpr int kButtonHeight = 22;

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
    HBRUSH hbr = CreateSolidBrush(rgb);
    if (!hbr) return;
    HGDIOBJ hbrOld = SelectObject(hdc, hbr);
    if (hbrOld) {
        BitBlt(hdc, x, y, dxFace, dyFace, hdcMono, 0, 0, kRopBrushWhereBlack);
        SelectObject(hdc, hbrOld);
    }
    DeleteObject(hbr);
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

    if (state & (TBSTATE_CHECKED | TBSTATE_INDETERMINATE)) {
        HGDIOBJ hbrOld = SelectObject(hdc, hbrDither);
        if (hbrOld) {
            if (!bMaskCreated) CREATEMASK(ptButton, xCenterOffset, yOffset, dxFace, dyFace);
            SetTextColor(hdc, kBlack);
            SetBkColor(hdc, kWhite);
            BitBlt(hdc, x + 2, y + 2, dxFace, dyFace, hdcMono, 0, 0, kRopDitherWhereWhite);
            SelectObject(hdc, hbrOld);
        }
    }
}

void TOOLBARPAINT(HWND hWnd, TBHDR* pTBHdr) {
    const int cButtons = pTBHdr->iNumButtons;
    GETSYSCOLORS(pTBHdr);

    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    RECT rc;
    GetClientRect(hWnd, &rc);
    if (hdc && rc.right != 0) {
        const int dx = kButtonWidth;
        const int dy = kButtonHeight;
        nSelectedBM = -1;
        const HBITMAP hbmOldGlyphs = SELECTBM(hdcGlyphs, pTBHdr, 0);
        // Without glyph 0 nothing at all is drawn.
        if (hbmOldGlyphs) {
            // Edge lines first: a button row that reaches them paints over.
            PATB(hdc, 0, 0, rc.right - 1, 1, rgbHilight);
            PATB(hdc, 0, rc.bottom - 1, rc.right - 1, 1, rgbShadow);

            const int yButton = (rc.bottom - rc.top - dy) / 2;
            rc.top = yButton;
            rc.bottom = yButton + dy;

            // Painting allocates nothing in the local heap: the records
            // stay where they are for the whole walk.
            TBBUTTON* pAllButtons = pTBHdr->Buttons;
            int xButton = kFirstButtonX;
            for (int iButton = 0; iButton < cButtons; iButton++) {
                TBBUTTON* ptbButton = &pAllButtons[iButton];
                if (ptbButton->fsState & TBSTATE_HIDDEN) continue;
                if (ptbButton->fsStyle & TBSTYLE_SEP) {
                    PATB(hdc, xButton + 3, yButton + 1, 1, dy - 2, rgbShadow);
                    PATB(hdc, xButton + 4, yButton + 1, 1, dy - 2, rgbHilight);
                    xButton += ptbButton->iBitmap;
                } else {
                    rc.left = xButton;
                    rc.right = xButton + dx;
                    if (RectVisible(hdc, &rc)) {
                        DRAWBUTTON(hdc, xButton, yButton, dx, dy, pTBHdr, ptbButton);
                    }
                    xButton += dx - 1;
                }
            }
            // No strip stays selected between paints.
            SelectObject(hdcGlyphs, hbmOldGlyphs);
        }
    }
    EndPaint(hWnd, &ps);
}

}  // namespace kextbar
