// Solid and pattern brushes.
#include "brush.h"

#include <memory>

#include "faults.h"
#include "no_throw.h"
#include "w16test.h"

namespace w16 {
namespace gdi {

// The weights sum to 100 and the division truncates: (200, 100, 50) gives (6000 + 5900 + 550) /
// 100 = 124, so black.
uint32_t MonoFromColour(COLORREF colour) {
    int luminance =
        (30 * GetRValue(colour) + 59 * GetGValue(colour) + 11 * GetBValue(colour)) / 100;
    return luminance >= 128 ? kWhite : kBlack;
}

uint32_t SolidBrushPixel(const Brush& brush, bool monoDest) {
    // A monochrome destination gets black or white by luminance; a colour one gets the brush
    // colour cut to kColourBits.
    return monoDest ? MonoFromColour(brush.colour) : brush.colour & kColourBits;
}

bool RealizeBrush(const Brush& brush, bool monoDest, const DeviceContext& dest, uint32_t out[64]) {
    switch (brush.style) {
        case Brush::Style::Hollow:
            return false;
        case Brush::Style::Solid: {
            uint32_t v = SolidBrushPixel(brush, monoDest);
            for (int i = 0; i < 64; ++i) out[i] = v;
            return true;
        }
        case Brush::Style::Pattern:
            for (int i = 0; i < 64; ++i) {
                uint32_t p = brush.pattern[i];
                // Only a pattern whose format differs from the destination's is converted; one of
                // the same format is copied unchanged.
                if (brush.monoPattern && !monoDest) {
                    p = (p ? dest.bkColour : dest.textColour) & kColourBits;
                } else if (!brush.monoPattern && monoDest) {
                    p = MonoFromColour(p);
                }
                out[i] = p;
            }
            return true;
    }
    // Reached only for a style outside the three cases, which is then treated like the hollow
    // brush and draws nothing.
    return false;
}

}  // namespace gdi
}  // namespace w16

using w16::gdi::Brush;

extern "C" {

HBRUSH WINAPI CreateSolidBrush(COLORREF clrref) {
    if (w16::CallFails(W16_OP_BRUSH)) return 0;
    return w16::NoThrow<HBRUSH>(0, [&]() -> HBRUSH {
        auto brush = std::make_unique<Brush>();
        brush->colour = clrref & w16::gdi::kColourBits;
        return w16::gdi::Register(w16::Kind::Brush, std::move(brush));
    });
}

// The brush keeps its own copy of the bitmap's top-left 8 x 8 pixels, so the
// bitmap may be deleted at once. A bitmap smaller than 8 x 8 is repeated to
// fill the pattern.
HBRUSH WINAPI CreatePatternBrush(HBITMAP hbmp) {
    if (w16::CallFails(W16_OP_BRUSH)) return 0;
    return w16::NoThrow<HBRUSH>(0, [&]() -> HBRUSH {
        w16::gdi::Bitmap* bitmap = w16::gdi::FindBitmap(hbmp);
        // An unknown or discarded bitmap gives no brush.
        if (!bitmap || bitmap->discarded) return 0;
        auto brush = std::make_unique<Brush>();
        brush->style = Brush::Style::Pattern;
        brush->monoPattern = bitmap->mono;
        // Coordinates wrap by modulo: from a 3 x 2 bitmap, pattern pixel (4, 3) reads bitmap pixel
        // (1, 1), index 1 * 3 + 1 = 4.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                brush->pattern[y * 8 + x] =
                    bitmap->pixels[static_cast<std::size_t>(y % bitmap->height) * bitmap->width +
                                   x % bitmap->width];
        // The brush is moved into Register, which gives back the handle.
        return w16::gdi::Register(w16::Kind::Brush, std::move(brush));
    });
}

}  // extern "C"
