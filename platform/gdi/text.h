// Drawing lines of text: measuring them with a context's font and putting
// their cells and ink on its surface, through the clipped-rectangle loop
// of draw.h. Shared by ExtTextOut, TextOut and DrawText.
#pragma once

#include <cstdint>

#include "font.h"
#include "surface.h"

namespace w16 {
namespace gdi {

// The longest string the text calls take: a 16-bit signed count.
constexpr long long kMaxTextCount = 32767;

// One line of characters; `dx`, when given, holds each character's advance
// in place of the font's (ExtTextOut's lpDx).
struct TextLine {
    const unsigned char* chars = nullptr;
    int count = 0;
    const int* dx = nullptr;
};

// The line's extent along the baseline: the sum of its advances.
long long LineWidth(const TextFace& face, const TextLine& line);

// A device rectangle that cuts nothing a surface can hold.
Rect Unbounded();

// The pixel values of the context's text and background colours on the
// device's surface (black or white by luminance on a monochrome one).
uint32_t InkPixel(const Device& dest);
uint32_t BackgroundPixel(const Device& dest);

// Draws `line` with its cell box's top-left corner at device (left, top):
// with `opaque`, the box (width x the font's height) is first filled with
// the background colour; then the glyphs, the underline and the strike-out
// in the text colour. Nothing lands outside `area` (device coordinates) or
// the context's visible region.
void PaintLine(const Device& dest, const TextFace& face, const TextLine& line, long long left,
               long long top, long long width, const Rect& area, bool opaque);

// Ink along device row y from x0 to x1 (excluded), cut to `area`.
void InkRow(const Device& dest, long long y, long long x0, long long x1, const Rect& area);

// ExtTextOut once its context is open and its arguments checked (a string
// of 1 to kMaxTextCount characters): alignment, ETO_OPAQUE, ETO_CLIPPED,
// lpDx, the background mode.
BOOL ExtTextOutText(const Device& dest, int x, int y, UINT options, LPCRECT rect,
                    const char* string, int count, const int* dx);

}  // namespace gdi
}  // namespace w16
