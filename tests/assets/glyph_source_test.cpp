// The text form of glyph strips: what it accepts, and where it says a faulty file goes wrong.
#include "glyph_source.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <sstream>
#include <string>

#include "glyph_output.h"

namespace {

const std::string kPalette =
    "palette\n"
    ". C0C0C0 face\n"
    "# 000000 ink\n"
    "r ff0000 red\n";

// Gives `count` copies of `row`, each ending in a newline; the default is a 16-wide row in the
// face colour.
std::string Rows(int count, const std::string& row = "................") {
    std::string out;
    for (int i = 0; i < count; ++i) out += row + "\n";
    return out;
}

// A complete glyph by default. Passing fewer or more than 15 rows builds the row-count errors.
std::string Glyph(const std::string& name, int rows = 15) {
    return "glyph " + name + "\n" + Rows(rows);
}

// Wraps the text in a stream, because ParseGlyphSource reads from an istream.
bool Parse(const std::string& text, glyphs::GlyphSheet* sheet, glyphs::ParseError* error) {
    std::istringstream in(text);
    return glyphs::ParseGlyphSource(in, sheet, error);
}

// The parser must skip ';' comments (before the palette and between grid rows), blank lines, CRLF
// endings and trailing spaces. It must do so without shifting rows or columns, so 'first' still
// has 1 + 13 + 1 = 15 rows.
TEST(GlyphSource, ReadsPaletteAndGridsWithCommentsCrLfAndTrailingBlanks) {
    std::string text =
        "; leading comment\r\n"
        "\n" +
        kPalette +
        "glyph first\n"
        "#...............\r\n"
        "; a note inside the grid\n" +
        Rows(13) +
        "...............r   \n"
        "\n"
        "glyph second_2\n" +
        Rows(15, ".#..............");
    glyphs::GlyphSheet sheet;
    glyphs::ParseError error;
    ASSERT_TRUE(Parse(text, &sheet, &error)) << glyphs::FormatParseError("t", error);
    ASSERT_EQ(sheet.palette.size(), 3u);
    EXPECT_EQ(sheet.palette[2].symbol, 'r');
    EXPECT_EQ(sheet.palette[2].color.red, 0xFF);
    EXPECT_EQ(sheet.palette[2].color.green, 0);
    EXPECT_EQ(sheet.palette[1].color.red, 0);
    ASSERT_EQ(sheet.glyphs.size(), 2u);
    EXPECT_EQ(sheet.glyphs[0].name, "first");
    EXPECT_EQ(sheet.glyphs[1].name, "second_2");
    ASSERT_EQ(sheet.glyphs[0].pixels.size(), 16u * 15u);
    // Pixels are stored row by row, 16 per row, so pixel (x, y) is at index y * 16 + x.
    EXPECT_EQ(sheet.glyphs[0].pixels[0], 1);  // '#' at the top left
    EXPECT_EQ(sheet.glyphs[0].pixels[1], 0);
    // 14 * 16 + 15 = 239, the last of 240 pixels; the trailing spaces on that row did not count
    // toward its width.
    EXPECT_EQ(sheet.glyphs[0].pixels[14 * 16 + 15], 2);  // 'r' at the bottom right
    // Every row of second_2 is ".#...", so row 7 has '#' at x 1.
    EXPECT_EQ(sheet.glyphs[1].pixels[16 * 7 + 1], 1);
}

// One source that must be rejected. A column of 0 means the error names no column.
struct BadSource {
    const char* what;
    std::string text;
    int line;
    int column;
    const char* message;  // a part of the message
};

std::string SeventeenColours() {
    std::string text = "palette\n";
    const char symbols[] = "abcdefghijklmnopq";
    for (int i = 0; i < 17; ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%06X", i * 0x0F0F0F);
        text += std::string(1, symbols[i]) + " " + hex + "\n";
    }
    return text + "glyph a\n" + Rows(15, "aaaaaaaaaaaaaaaa");
}

// Line numbers: the palette takes lines 1 to 4, so the first glyph line is 5 and its rows are
// lines 6 to 20.
const BadSource kBadSources[] = {
    {"unknown colour character", kPalette + "glyph a\n" + Rows(2) + "....Z...........\n" + Rows(12),
     8, 5, "character 'Z' in glyph 'a' is not in the palette"},
    {"row too short", kPalette + "glyph a\n" + Rows(3) + "...............\n" + Rows(11), 9, 0,
     "row 4 of glyph 'a' is 15 characters wide, not 16"},
    {"row too long", kPalette + "glyph a\n" + Rows(14) + ".................\n", 20, 0,
     "row 15 of glyph 'a' is 17 characters wide"},
    {"a row short before the next glyph", kPalette + Glyph("a", 14) + Glyph("b"), 5, 0,
     "glyph 'a' has 14 rows, not 15"},
    {"a row short at the end", kPalette + Glyph("a") + Glyph("b", 14), 21, 0,
     "glyph 'b' has 14 rows, not 15"},
    {"a blank line inside a grid", kPalette + "glyph a\n" + Rows(7) + "\n" + Rows(8), 5, 0,
     "glyph 'a' has 7 rows, not 15"},
    {"a row too many", kPalette + Glyph("a", 16), 21, 0, "glyph 'a' has more than 15 rows"},
    {"seventeen colours", SeventeenColours(), 18, 0, "more than 16 colours"},
    {"duplicate glyph name", kPalette + Glyph("a") + Glyph("b") + Glyph("a"), 37, 0,
     "glyph name 'a' is already used at line 5"},
    {"duplicate palette character", kPalette + "r 00FF00\n" + Glyph("a"), 5, 1,
     "character 'r' already names a colour at line 4"},
    {"duplicate palette colour", kPalette + "g c0c0c0\n" + Glyph("a"), 5, 0,
     "colour c0c0c0 is already in the palette as '.'"},
    {"colour not hex", kPalette + "g 80808G\n" + Glyph("a"), 5, 0, "is not six hex digits"},
    {"colour too short", kPalette + "g 80808\n" + Glyph("a"), 5, 0, "is not six hex digits"},
    {"colour missing", kPalette + "g\n" + Glyph("a"), 5, 0, "a palette line is"},
    {"palette symbol indented", kPalette + " g 808080\n" + Glyph("a"), 5, 0, "a palette line is"},
    {"grid before palette", Glyph("a"), 1, 0, "expected 'palette'"},
    {"text before palette", "hello\n" + kPalette + Glyph("a"), 1, 0, "expected 'palette'"},
    {"empty palette", "palette\n" + Glyph("a"), 2, 0, "the palette has no colours"},
    {"no glyphs", kPalette, 4, 0, "no glyphs"},
    {"empty file", "", 1, 0, "no 'palette' section"},
    {"upper-case name", kPalette + Glyph("Save"), 5, 0, "glyph name 'Save' must be"},
    {"name starting with a digit", kPalette + Glyph("2up"), 5, 0, "glyph name '2up' must be"},
    {"name kept for the count", kPalette + Glyph("count"), 5, 0, "'count' is kept"},
    {"glyph without a name", kPalette + "glyph\n" + Rows(15), 5, 0, "expected 'glyph NAME'"},
    {"glyph with two names", kPalette + "glyph a b\n" + Rows(15), 5, 0, "expected 'glyph NAME'"},
    {"palette line among glyphs", kPalette + Glyph("a") + "\nx 123456\n", 22, 0,
     "expected 'glyph NAME'"},
};

// Makes gtest print a failing case by its description rather than as the raw bytes of the struct.
void PrintTo(const BadSource& c, std::ostream* os) { *os << c.what; }

class BadGlyphSource : public ::testing::TestWithParam<BadSource> {};

TEST_P(BadGlyphSource, IsRejectedAtItsLine) {
    const BadSource& c = GetParam();
    glyphs::GlyphSheet sheet;
    glyphs::ParseError error;
    // The sheet's contents after a failure are not checked; only the error's line, column and
    // message are.
    ASSERT_FALSE(Parse(c.text, &sheet, &error)) << c.what;
    EXPECT_EQ(error.line, c.line) << c.what << ": " << error.message;
    EXPECT_EQ(error.column, c.column) << c.what << ": " << error.message;
    // Only a fragment of the message is matched, so wording around the quoted part can change
    // without breaking the case.
    EXPECT_NE(error.message.find(c.message), std::string::npos)
        << c.what << ": got \"" << error.message << "\"";
}

INSTANTIATE_TEST_SUITE_P(Cases, BadGlyphSource, ::testing::ValuesIn(kBadSources),
                         [](const ::testing::TestParamInfo<BadSource>& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so every
                             // other character becomes '_': "a row too many" gives
                             // "a_row_too_many".
                             for (const char* p = info.param.what; *p; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// The test expects kMaxGlyphs to be 2047. 2047 * 16 = 32752 pixels fits a signed 16-bit width,
// while 2048 * 16 = 32768 does not.
TEST(GlyphSource, AcceptsAsManyGlyphsAsA16BitWidthHoldsAndNoMore) {
    std::string text = kPalette;
    for (int i = 0; i < glyphs::kMaxGlyphs; ++i) text += Glyph("g" + std::to_string(i));
    glyphs::GlyphSheet sheet;
    glyphs::ParseError error;
    EXPECT_TRUE(Parse(text, &sheet, &error)) << error.message;
    EXPECT_EQ(sheet.glyphs.size(), 2047u);

    text += Glyph("one_more");
    ASSERT_FALSE(Parse(text, &sheet, &error));
    EXPECT_EQ(error.line, 5 + 2047 * 16);
    EXPECT_NE(error.message.find("more than 2047 glyphs"), std::string::npos) << error.message;
}

TEST(GlyphSource, FormatsErrorsAsCompilersDo) {
    // With a column the form is path:line:column: message; a column of 0 drops that field.
    EXPECT_EQ(glyphs::FormatParseError("a/main.txt", {12, 5, "bad"}), "a/main.txt:12:5: bad");
    EXPECT_EQ(glyphs::FormatParseError("main.txt", {3, 0, "bad"}), "main.txt:3: bad");
}

// Two glyphs of a three-colour palette with a few marked pixels, checked byte by byte against
// the .bmp layout: 4 bits per pixel, left pixel in the high nibble, bottom row stored first.
TEST(StripBmp, PlacesEachPixelInItsNibble) {
    // Glyph a has '#' at its top left and 'r' at its bottom right; glyph b has 'r' at x 1 of its
    // top row.
    std::string a = "#...............\n" + Rows(13) + "...............r\n";
    std::string b = ".r..............\n" + Rows(14);
    glyphs::GlyphSheet sheet;
    glyphs::ParseError error;
    ASSERT_TRUE(Parse(kPalette + "glyph a\n" + a + "glyph b\n" + b, &sheet, &error));
    std::vector<uint8_t> bmp = glyphs::EncodeStripBmp(sheet);

    // The pixel data starts after both headers and 16 table entries of 4 bytes: 14 + 40 + 64 =
    // 118. Two glyphs make 32 pixels, and at 4 bits each a row is 16 bytes, already a multiple of
    // 4.
    const size_t offBits = 14 + 40 + 64, stride = 16;  // 32 pixels of 4 bits
    ASSERT_EQ(bmp.size(), offBits + stride * 15);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    // bfSize is little-endian. The file is 118 + 240 = 358 bytes, so its two low bytes hold the
    // whole value.
    EXPECT_EQ(bmp[2] | bmp[3] << 8, static_cast<int>(bmp.size()));
    // offBits (118), the width (32) and the height (15) all fit in their field's low byte, so only
    // that byte is compared.
    EXPECT_EQ(bmp[10], offBits);
    EXPECT_EQ(bmp[18], 32);  // biWidth
    EXPECT_EQ(bmp[22], 15);  // biHeight, positive: bottom-up
    EXPECT_EQ(bmp[28], 4);   // biBitCount
    // Colour table, blue green red reserved: the palette, then black.
    const uint8_t table[] = {0xC0, 0xC0, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0};
    for (size_t i = 0; i < sizeof table; ++i) EXPECT_EQ(bmp[54 + i], table[i]) << i;
    for (size_t i = sizeof table; i < 64; ++i) EXPECT_EQ(bmp[54 + i], 0) << i;

    std::vector<uint8_t> expected(stride * 15, 0);
    // The top image row is stored last (row 14). Even x takes the high nibble of byte x / 2.
    expected[14 * stride + 0] = 0x10;  // top row of a, x 0: '#' = 1, high nibble
    // x 15 falls in byte 15 / 2 = 7; odd x takes the low nibble.
    expected[0 * stride + 7] = 0x02;   // bottom row of a, x 15: 'r' = 2, low nibble
    // Glyph b starts at strip pixel 16, so its x 1 is pixel 17: byte 8, low nibble.
    expected[14 * stride + 8] = 0x02;  // top row of b, x 1
    EXPECT_EQ(std::vector<uint8_t>(bmp.begin() + offBits, bmp.end()), expected);
}

TEST(GlyphHeader, NamesEachGlyphByItsIndex) {
    glyphs::GlyphSheet sheet;
    glyphs::ParseError error;
    ASSERT_TRUE(Parse(kPalette + Glyph("new") + Glyph("zoom_in"), &sheet, &error));
    // Each enum name is the prefix plus the glyph name upper-cased, numbered in source order. The
    // count comes last, with no trailing comma.
    std::string header = glyphs::GlyphEnumHeader(sheet, "TB_", "GUARD_H", "x.txt");
    EXPECT_NE(header.find("#ifndef GUARD_H\n#define GUARD_H\n"), std::string::npos);
    EXPECT_NE(header.find("    TB_NEW = 0,\n    TB_ZOOM_IN = 1,\n    TB_COUNT = 2\n};"),
              std::string::npos)
        << header;
}

}  // namespace
