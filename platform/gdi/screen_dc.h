// What the window manager needs of GDI beyond the public API: device
// contexts that draw straight into the screen at a window's client area.
#pragma once

#include "region.h"
#include "win16.h"

namespace w16 {

// A device context on the screen whose device point (0, 0) is screen point
// (originX, originY) and which draws only inside `clip` (device
// coordinates). Counts as a DC for scheduled failures; 0 on failure (a
// scheduled one, no handle or no memory left).
HDC CreateWindowDC(int originX, int originY, const Region& clip);

// Deletes a context made by CreateWindowDC; false for any other handle.
bool ReleaseWindowDC(HDC hdc);

}  // namespace w16
