// The shared contexts and mask bitmap, made on the first reference and
// deleted when the last one is given back.
#include "render/globals.h"

#include "model/geometry.h"
#include "render/render.h"

namespace kextbar {

HDC hdcGlyphs = 0;
HDC hdcMono = 0;
HBITMAP hbmMono = 0;
HBITMAP hbmDefault = 0;
int16_t iInitCount = 0;

BOOL INITGLOBALOBJECTS(void) {
    if (iInitCount > 0) {
        iInitCount++;
        return TRUE;
    }
    // The reference stands even if what follows fails: the caller's
    // FREEGLOBALOBJECTS gives it back and deletes whatever was made.
    iInitCount = 1;

    hdcGlyphs = CreateCompatibleDC(0);
    if (!hdcGlyphs) return FALSE;
    hdcMono = CreateCompatibleDC(0);
    if (!hdcMono) return FALSE;
    hbmMono = CreateBitmap(kButtonWidth, kButtonHeight, 1, 1, nullptr);
    if (!hbmMono) return FALSE;
    hbmDefault = SelectObject(hdcMono, hbmMono);
    return TRUE;
}

void FREEGLOBALOBJECTS(void) {
    if (--iInitCount != 0) return;

    if (hdcMono) {
        if (hbmDefault) SelectObject(hdcMono, hbmDefault);
        DeleteDC(hdcMono);
    }
    hdcMono = 0;
    if (hdcGlyphs) DeleteDC(hdcGlyphs);
    hdcGlyphs = 0;
    // Deselected above, so it can go.
    if (hbmMono) DeleteObject(hbmMono);
    hbmMono = 0;
}

}  // namespace kextbar
