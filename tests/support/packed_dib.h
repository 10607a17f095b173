// Packed device-independent bitmaps (header, colour table, pixel rows) built
// pixel by pixel, for tests that hand bitmaps to the platform: as resources,
// to the DIB calls, or cut and patched into malformed ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "row_layout.h"
#include "win16.h"

namespace testsupport {

// The header fields a test chooses; the others are zero. The defaults are
// one 16-colour glyph cell.
struct DibFormat {
    int32_t width = 16;
    int32_t height = 15;    // negative: the top row is stored first
    uint16_t bitCount = 4;  // pixels are written at 1, 4, 8 and 24 bits
    uint32_t clrUsed = 0;
    // biSize. The header takes max(headerSize, 40) bytes, zero past the
    // 40 that BITMAPINFOHEADER has, so that a smaller claim can be made.
    uint32_t headerSize = 40;
    uint16_t planes = 1;
    uint32_t compression = BI_RGB;
};

// Bytes a row takes: rows are padded to whole 32-bit words.
std::size_t DibStride(int32_t width, uint16_t bitCount);

BITMAPINFOHEADER DibHeader(const DibFormat& format);

// A colour table entry for `rgb`.
RGBQUAD Quad(COLORREF rgb, BYTE reserved = 0);

// The header, `table` as given (its size need not agree with the header, so
// that short or missing tables can be made), then the rows in the order the
// height's sign says. value(x, y), y counted from the top, is the colour
// index of pixel (x, y), or at 24 bits its colour as 0x00RRGGBB (the order
// the bytes are stored in, blue first).
std::vector<uint8_t> PackedDib(const DibFormat& format, const std::vector<RGBQUAD>& table,
                               const std::function<uint32_t(int x, int y)>& value);

// A glyph strip as toolbars load them: 16 colours, `glyphs` cells of
// kGlyphWidth x kGlyphHeight side by side, bottom row stored first.
// index(glyph, u, v) is the colour index of pixel (u, v) of a glyph,
// counted from the strip's left.
std::vector<uint8_t> GlyphStripDib(int glyphs, const std::vector<RGBQUAD>& table,
                                   const std::function<int(int glyph, int u, int v)>& index);

// A 16-colour table for test strips: the six colours that the toolbar's
// mapping replaces (black, dark grey, light grey, white, blue, magenta)
// at indexes 0 to 5, then ten that it leaves as they are.
const std::vector<RGBQUAD>& MappedAndOtherColours();

}  // namespace testsupport
