// The library's drawing: shared objects and colours, colour-mapped glyph
// strips, masks and fills, and the painting of a toolbar.
#pragma once

#include <cstdint>

#include "model/tbhdr.h"
#include "render/globals.h"
#include "win16.h"

namespace kextbar {

// Shared contexts and mask bitmap; one reference per call.
BOOL INITGLOBALOBJECTS(void);
void FREEGLOBALOBJECTS(void);

// Reads the button colours and follows a change of the system colours:
// rebuilds the dither brush and drops pTBHdr's stale colour-mapped strips.
void GETSYSCOLORS(TBHDR* pTBHdr);

// Deletes the toolbar's strip bitmaps that were loaded from resources and
// forgets them (hbm 0), so that SELECTBM would load them again. Strips the
// host handed in (hInst 0) are the host's and stay.
void DropMappedStrips(TBHDR* pTBHdr);

// The face/highlight checkerboard as a screen bitmap, 0 on failure.
HBITMAP CREATEDITHERBITMAP(void);
// bIgnoreCount FALSE takes a reference; TRUE rebuilds the brush in place.
BOOL CREATEDITHERBRUSH(BOOL bIgnoreCount);
BOOL FREEDITHERBRUSH(void);

// One row of the colour mapping: a colour-table entry equal to bgrfrom
// (blue in the low byte, reserved byte 0) becomes bgrto, the system colour
// sysColor in the same byte order.
typedef struct tagCOLORMAP {
    uint32_t bgrfrom;
    uint32_t bgrto;
    uint32_t sysColor;
} COLORMAP;

// Black, dark grey, light grey, white, blue and magenta, searched in order.
extern COLORMAP ColorMap[6];

// A host's 16-colour bitmap resource with its black, greys, white, blue and
// magenta replaced by the current system colours; 0 on failure.
HBITMAP CREATEMAPPEDBITMAP(HINSTANCE hInstance, int idBitmap);

// Position in the strip list of the strip selected into hdcGlyphs, or -1.
extern int16_t nSelectedBM;

// Shows on hDC the strip holding glyph nButton, at logical x = nButton * 16.
// Returns the bitmap hDC held before, 1 when the strip was already
// selected, or 0 when no strip holds the glyph or it cannot be selected.
HBITMAP SELECTBM(HDC hDC, TBHDR* pTBHdr, int nButton);
// Builds in hdcMono the mask of pTBButton's glyph: black at its ink.
void CREATEMASK(TBBUTTON* pTBButton, int xoffset, int yoffset, int dx, int dy);
// Fills dx x dy pixels at (x, y) with the solid colour rgb.
void PATB(HDC hdc, int x, int y, int dx, int dy, COLORREF rgb);

// WM_PAINT of a toolbar window.
void TOOLBARPAINT(HWND hWnd, TBHDR* pTBHdr);
void DRAWBUTTON(HDC hdc, int x, int y, int dx, int dy, TBHDR* pTBHdr, TBBUTTON* ptButton);
void DRAWBLANKBUTTON(HDC hdc, int x, int y, int dx, int dy, UINT state);

}  // namespace kextbar
