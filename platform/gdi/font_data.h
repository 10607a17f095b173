// The bitmap fonts compiled into the platform. Their tables are generated
// at build time by platform/fonts/fontbake.cpp, which rasterises free
// outline fonts with FreeType (monochrome, hinted), and are read only
// through this header.
//
// A baked font is a raster font of the period: every glyph is a cell as
// wide as its advance (no overhang to either side) and as tall as the
// font; row `ascent` is the first row below the baseline. Every character
// code 0-255 has a glyph: codes the face lacks (the control codes, the
// holes of Windows-1252) share the default glyph, the one of
// `defaultChar`.
#pragma once

#include <cstdint>

namespace w16 {
namespace gdi {

struct BakedFont {
    const char* face;  // "System", "MS Sans Serif", "Fixedsys"
    bool fixedPitch;
    int weight;  // 400 or 700
    int height;  // tmHeight: rows of every cell
    int ascent;  // rows above the baseline
    int internalLeading;
    int aveCharWidth;  // the advance of 'x'
    int maxCharWidth;
    uint8_t firstChar, lastChar, defaultChar, breakChar;
    int glyphCount;
    const uint8_t* glyphOfChar;  // [256]: the glyph of each character code
    const uint8_t* widths;       // [glyphCount]: cell width = advance, 0 to 32
    const uint32_t* offsets;     // [glyphCount]: first byte of the glyph in `bits`
    // Per glyph, `height` rows of (width + 7) / 8 bytes, the leftmost
    // pixel in the most significant bit of the first byte; 1 is ink.
    const uint8_t* bits;
    // [glyphCount * height] zeroes until ExpandedRows fills them: row r of
    // glyph g is rows[g * height + r], pixel x of the cell in bit x.
    uint32_t* rows;
    bool* expanded;
};

extern const BakedFont kBakedFonts[];
extern const int kBakedFontCount;

// The rows of `font` as 32-bit masks (see BakedFont::rows), unpacked from
// the compact bits on first use, into storage that exists before any code
// runs: no allocation, ever.
inline const uint32_t* ExpandedRows(const BakedFont& font) {
    if (!*font.expanded) {
        for (int g = 0; g < font.glyphCount; ++g) {
            const int rowBytes = (font.widths[g] + 7) / 8;
            const uint8_t* src = font.bits + font.offsets[g];
            for (int r = 0; r < font.height; ++r, src += rowBytes) {
                uint32_t mask = 0;
                for (int x = 0; x < font.widths[g]; ++x)
                    if (src[x / 8] & (0x80u >> (x % 8))) mask |= 1u << x;
                font.rows[g * font.height + r] = mask;
            }
        }
        *font.expanded = true;
    }
    return font.rows;
}

}  // namespace gdi
}  // namespace w16
