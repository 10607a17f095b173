// The screen's damage: the rectangles of the framebuffer written since the
// front end last took them (W16TakeScreenDamage). A fixed list, so that
// recording never allocates; when it is full the new rectangle is merged
// into the last one, so nothing written is ever missing.
#pragma once

#include "surface.h"

namespace w16 {
namespace gdi {

// True for the framebuffer's surface.
bool IsScreen(const Surface& surface);

// Notes that the screen rectangle r (surface coordinates, already cut to
// the screen) may have changed. Empty rectangles are ignored.
void RecordScreenDamage(const Rect& r);

}  // namespace gdi
}  // namespace w16
