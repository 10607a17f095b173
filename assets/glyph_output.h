// What the generator makes of a glyph sheet: the 16-colour strip bitmap and a C header that
// names the glyph indexes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "glyph_source.h"

namespace glyphs {

// A .bmp file: BITMAPFILEHEADER, 40-byte BITMAPINFOHEADER, a full table of 16 colours (the
// palette in its order, unused entries black), 4 bits per pixel, rows bottom-up and padded to
// 4 bytes. Glyph k fills columns 16k to 16k + 15 and the 15 rows.
std::vector<uint8_t> EncodeStripBmp(const GlyphSheet& sheet);

// A header compiling as C99 and C++: `enum { <prefix>NAME = 0, ..., <prefix>COUNT = n };`
// guarded by `guard`. `sourceName` only goes into the leading comment.
std::string GlyphEnumHeader(const GlyphSheet& sheet, const std::string& prefix,
                            const std::string& guard, const std::string& sourceName);

}  // namespace glyphs
