// Brushes as a destination draws them.
#pragma once

#include <cstdint>

#include "objects.h"

namespace w16 {
namespace gdi {

// A colour on a monochrome surface: white when its luminance
// (30 R + 59 G + 11 B) / 100 is at least 128, black otherwise. Used for
// brushes, opaque fills and SetPixel on monochrome surfaces.
uint32_t MonoFromColour(COLORREF colour);

// The pixel a solid brush puts on a destination of the given format.
uint32_t SolidBrushPixel(const Brush& brush, bool monoDest);

// The 8 x 8 pixels that `brush` puts on a destination of the given format
// with the given context colours; pixel (x, y) of the device uses
// out[(y & 7) * 8 + (x & 7)]. A solid brush is its exact colour on a colour
// surface; a monochrome pattern takes the text colour for 0 bits and the
// background colour for 1 bits on a colour surface. False for the hollow
// brush, which draws nothing.
bool RealizeBrush(const Brush& brush, bool monoDest, const DeviceContext& dest, uint32_t out[64]);

}  // namespace gdi
}  // namespace w16
