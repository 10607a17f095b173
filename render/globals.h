// The drawing objects and colours that every toolbar of the library shares:
// two memory contexts, the mask bitmap, the dither brush and the button
// colours read from the system. Only globals.cpp, dither.cpp and
// syscolors.cpp write them; painting only reads them.
#pragma once

#include <cstdint>

#include "win16.h"

namespace kextbar {

// Memory context into which glyph strips are selected while painting.
extern HDC hdcGlyphs;
// Memory context that holds hbmMono for as long as it exists.
extern HDC hdcMono;
// 24 x 22 monochrome bitmap: the mask of the button being drawn.
extern HBITMAP hbmMono;
// What hdcMono held when it was made; put back before it is deleted.
extern HBITMAP hbmDefault;
// References to hdcGlyphs, hdcMono and hbmMono.
extern int16_t iInitCount;

// 8 x 8 face/highlight checkerboard laid over checked and indeterminate buttons.
extern HBRUSH hbrDither;
// References to hbrDither.
extern int16_t iDitherCount;

// The button colours as the last GETSYSCOLORS read them.
extern COLORREF rgbFace;
extern COLORREF rgbShadow;
extern COLORREF rgbHilight;
extern COLORREF rgbFrame;

// The colours as they stood at the last change GETSYSCOLORS noticed;
// 0xFFFFFFFF (no system colour) until then. The first four decide whether
// the dither brush is rebuilt; all seven decide whether colour-mapped glyph
// strips are stale, since the strips show the three others as well.
extern COLORREF rgbSaveFace;
extern COLORREF rgbSaveShadow;
extern COLORREF rgbSaveHilight;
extern COLORREF rgbSaveFrame;
extern COLORREF rgbSaveBtnText;
extern COLORREF rgbSaveSelection;
extern COLORREF rgbSaveWindow;

// Bumped whenever GETSYSCOLORS notices a change of a colour that mapped
// strips show. A toolbar header's nSysColorChanges holds the value its
// strips were mapped at; a header that lags behind drops its strips.
extern int16_t iSysColorGeneration;

// Pixel rows of the dither bitmap, bottom row first.
extern uint32_t patGray[8];

}  // namespace kextbar
