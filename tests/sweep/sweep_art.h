// The glyph art of the fault sweep: a colour-mapped resource strip and a
// host bitmap strip, each glyph a light grey cell with one square of ink
// whose place depends on the glyph's number, so that a wrong glyph or a
// wrong strip shows.
#pragma once

#include <cstdint>
#include <vector>

#include "win16.h"

namespace sweep {

// One strip's art.
struct StripArt {
    int glyphs;
    COLORREF ink;
    // Resource strips are loaded through the colour mapping, which turns
    // the light grey background into the button face colour; a host's
    // bitmap keeps its light grey.
    bool mapped;
};

constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr int kInkSide = 4;

extern const StripArt kResourceArt;  // 4 glyphs, red ink
extern const StripArt kHostArt;      // 3 glyphs, green ink

// Pixel (i, j) of glyph `glyph` of a strip, as the toolbar sees it when
// the button face colour is `face`.
COLORREF GlyphPixel(const StripArt& art, int glyph, int i, int j, COLORREF face);

// The strip as a packed 16-colour DIB (header, table, rows bottom first).
std::vector<uint8_t> PackedDib(const StripArt& art);

// The strip as a bitmap in the screen's format, as a host would hand it in.
HBITMAP MakeHostBitmap(const StripArt& art);

}  // namespace sweep
