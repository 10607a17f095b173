// Bitmap creation shared by the bitmap and DIB entry points.
#pragma once

#include <memory>

#include "objects.h"

namespace w16 {
namespace gdi {

// Largest bitmap side and pixel count accepted: 16-bit coordinates, and
// 64 MiB of pixels.
constexpr int kMaxBitmapSide = 32767;
constexpr long long kMaxBitmapPixels = 16LL * 1024 * 1024;

// A zero-filled (black) bitmap record; nullptr for a size out of range.
std::unique_ptr<Bitmap> NewBitmap(long long width, long long height, bool mono);

// The format a bitmap compatible with `hdc` has: the screen's for 0 or a
// screen context, the selected bitmap's for a memory context (so a context
// still holding its 1 x 1 default gives monochrome). False for a handle that
// is neither 0 nor a live context.
bool CompatibleIsMono(HDC hdc, bool* mono);

}  // namespace gdi
}  // namespace w16
