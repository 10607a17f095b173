// The text form of a glyph strip: a palette of up to 16 colours, each named by
// one character, then one 16 x 15 character grid per glyph.
//
//   ; a comment (any line whose first character is ';')
//   palette
//   . C0C0C0  button face
//   # 000000  ink
//   glyph new
//   ................   <- 15 rows of 16 palette characters
//
// A grid ends at a blank line, at the next "glyph" line or at the end of the
// file. The order of the palette is the order of the bitmap's colour table. Since lines that
// begin with ';' are comments, ';' cannot name a colour.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "model/geometry.h"

namespace glyphs {

// The toolbar's glyph cell.
constexpr int kGlyphWidth = kextbar::kGlyphWidth;
constexpr int kGlyphHeight = kextbar::kGlyphHeight;
constexpr int kMaxColors = 16;
// Bitmap widths are read as signed 16-bit numbers, so 2047 cells of 16 is the most a strip holds.
constexpr int kMaxGlyphs = 2047;

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

inline bool operator==(const Rgb& a, const Rgb& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

struct PaletteEntry {
    char symbol = 0;
    Rgb color;
};

struct Glyph {
    std::string name;
    // Palette index of each pixel, row by row from the top: kGlyphWidth * kGlyphHeight values.
    std::vector<uint8_t> pixels;
};

struct GlyphSheet {
    std::vector<PaletteEntry> palette;
    std::vector<Glyph> glyphs;
};

struct ParseError {
    int line = 0;    // 1-based line of the source
    int column = 0;  // 1-based column, 0 when the whole line is at fault
    std::string message;
};

// Reads a glyph sheet. On the first fault returns false and describes it in *error; *sheet is
// then unspecified.
bool ParseGlyphSource(std::istream& in, GlyphSheet* sheet, ParseError* error);

// "file:line: message" or "file:line:column: message", the form compilers use.
std::string FormatParseError(const std::string& fileName, const ParseError& error);

}  // namespace glyphs
