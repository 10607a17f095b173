// The glyph strips generated at build time: their file format, their pixels against the text
// they are drawn in, and the glyph names the headers give to hosts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bmp_file.h"
#include "glyph_source.h"
#include "glyphs.h"
#include "glyphs_extra.h"

// Defined in the C99 file; extern "C" keeps its name unmangled so that the link finds it.
extern "C" int GlyphCountsSeenFromC(int* extraCount);

namespace {

// The six colours that the toolbar replaces by system colours when it loads a strip.
constexpr uint32_t kBlack = 0x000000, kDarkGrey = 0x808080, kLightGrey = 0xC0C0C0,
                   kWhite = 0xFFFFFF, kBlue = 0x0000FF, kMagenta = 0xFF00FF;
// The list that IsMapped searches.
const uint32_t kMapped[] = {kBlack, kDarkGrey, kLightGrey, kWhite, kBlue, kMagenta};

bool IsMapped(uint32_t rgb) {
    return std::find(std::begin(kMapped), std::end(kMapped), rgb) != std::end(kMapped);
}

// One generated strip: its test name, the bitmap in the asset folder, its text source, and the
// count its header's enum gives.
struct Strip {
    const char* name;
    const char* bitmap;
    const char* source;
    int enumCount;
};

const Strip kStrips[] = {
    {"Main", "main.bmp", "main.txt", GLYPH_COUNT},
    {"Extra", "extra.bmp", "extra.txt", GLYPH_EXTRA_COUNT},
};

void PrintTo(const Strip& strip, std::ostream* os) { *os << strip.bitmap; }

// Failures are reported with EXPECT, because ASSERT can only return from void functions; the
// caller then carries on with whatever sheet was filled in.
glyphs::GlyphSheet ReadSource(const std::string& name) {
    std::ifstream in(std::string(KEXTBAR_GLYPH_SOURCES) + "/" + name);
    glyphs::GlyphSheet sheet;
    glyphs::ParseError error;
    EXPECT_TRUE(in.good()) << name;
    EXPECT_TRUE(glyphs::ParseGlyphSource(in, &sheet, &error))
        << glyphs::FormatParseError(name, error);
    return sheet;
}

// Packs the source pixel's palette colour as 0xRRGGBB, the same form Bmp::Rgb gives, so the two
// compare directly.
uint32_t SourceRgb(const glyphs::GlyphSheet& sheet, int glyph, int x, int y) {
    uint8_t index = sheet.glyphs[glyph].pixels[static_cast<size_t>(y * 16 + x)];
    glyphs::Rgb c = sheet.palette[index].color;
    return static_cast<uint32_t>(c.red) << 16 | static_cast<uint32_t>(c.green) << 8 | c.blue;
}

class StripFile : public ::testing::TestWithParam<Strip> {
protected:
    // An ASSERT failing in SetUp stops the test before its body runs, so the bodies can index bmp_
    // and sheet_ freely.
    void SetUp() override {
        ASSERT_TRUE(
            bmptest::ReadBmp(std::string(KEXTBAR_ASSET_DIR) + "/" + GetParam().bitmap, &bmp_))
            << GetParam().bitmap;
        sheet_ = ReadSource(GetParam().source);
        ASSERT_FALSE(sheet_.glyphs.empty());
    }

    // The number of 16-pixel cells across the bitmap.
    int Glyphs() const { return bmp_.width / 16; }

    bmptest::Bmp bmp_;
    glyphs::GlyphSheet sheet_;
};

TEST_P(StripFile, IsA16ColourBitmapWithFullTableAndOneCellPerGlyph) {
    EXPECT_EQ(bmp_.infoSize, 40u);
    EXPECT_EQ(bmp_.planes, 1);
    EXPECT_EQ(bmp_.bitCount, 4);
    EXPECT_EQ(bmp_.compression, 0u);
    // A clrUsed of 0 means the full 2^4 table, and a stored 16 says the same.
    EXPECT_TRUE(bmp_.clrUsed == 0 || bmp_.clrUsed == 16) << bmp_.clrUsed;
    EXPECT_EQ(bmp_.table.size(), 16u);
    // The pixel data follows both headers and the full 16-entry table: 14 + 40 + 64 = 118.
    EXPECT_EQ(bmp_.offBits, 14u + 40u + 16u * 4u);
    EXPECT_EQ(bmp_.height, 15);
    EXPECT_EQ(bmp_.width, 16 * GetParam().enumCount);
    // The bitmap, the header's enum and the parsed source must agree on the number of glyphs.
    EXPECT_EQ(static_cast<size_t>(bmp_.width), 16 * sheet_.glyphs.size());
    EXPECT_EQ(bmp_.Stride() % 4, 0u);
    EXPECT_EQ(bmp_.fileSize, bmp_.bytes.size());
    // Exactly 15 padded rows follow the table, with nothing after them.
    EXPECT_EQ(bmp_.bytes.size(), bmp_.offBits + bmp_.Stride() * 15);
    // The top byte of each little-endian entry is the reserved byte.
    for (uint32_t entry : bmp_.table) EXPECT_EQ(entry >> 24, 0u) << "reserved byte set";
}

TEST_P(StripFile, EveryPixelShowsItsSourceCharacterInItsCell) {
    for (int g = 0; g < Glyphs(); ++g) {
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The index is checked against the palette size first. An index past the palette
                // still reads a table entry, and its colour could match the source by chance.
                ASSERT_LT(static_cast<size_t>(bmp_.Index(16 * g + x, y)), sheet_.palette.size())
                    << "glyph " << g << " pixel " << x << "," << y << " is not a palette colour";
                ASSERT_EQ(bmp_.Rgb(16 * g + x, y), SourceRgb(sheet_, g, x, y))
                    << sheet_.glyphs[g].name << " pixel " << x << "," << y;
            }
        }
    }
}

// A disabled button shows only the pixels that are neither face nor highlight, so a glyph
// without them would vanish; one made only of them would be a solid block.
TEST_P(StripFile, EveryGlyphHasInkAndBackground) {
    for (int g = 0; g < Glyphs(); ++g) {
        int ink = 0, face = 0;
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 16; ++x) {
                uint32_t rgb = bmp_.Rgb(16 * g + x, y);
                // Light grey is the face and white the highlight; every other colour counts as
                // ink. Each glyph needs at least 16 ink pixels and one face pixel.
                ink += rgb != kLightGrey && rgb != kWhite;
                face += rgb == kLightGrey;
            }
        }
        EXPECT_GE(ink, 16) << sheet_.glyphs[g].name;
        EXPECT_GE(face, 1) << sheet_.glyphs[g].name;
    }
}

TEST_P(StripFile, NoTwoGlyphsAreAlike) {
    // Each cell's 240 colours form the key, and insert returns false on a repeat.
    std::set<std::vector<uint32_t>> seen;
    for (int g = 0; g < Glyphs(); ++g) {
        std::vector<uint32_t> cell;
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 16; ++x) cell.push_back(bmp_.Rgb(16 * g + x, y));
        }
        EXPECT_TRUE(seen.insert(cell).second) << sheet_.glyphs[g].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Strips, StripFile, ::testing::ValuesIn(kStrips),
                         [](const ::testing::TestParamInfo<Strip>& info) {
                             return std::string(info.param.name);
                         });

TEST(MainStrip, HoldsTheCommonCommands) {
    glyphs::GlyphSheet sheet = ReadSource("main.txt");
    std::set<std::string> names;
    for (const glyphs::Glyph& glyph : sheet.glyphs) names.insert(glyph.name);
    // A set holds each name at most once, so a count of 1 checks that the name is present.
    for (const char* name :
         {"new",    "open",        "save",    "print",   "cut",      "copy",      "paste",
          "undo",   "redo",        "find",    "bold",    "italic",   "underline", "align_left",
          "centre", "align_right", "bullets", "zoom_in", "zoom_out", "help"}) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
    // At least 24 glyphs, which is more than the 20 names listed.
    EXPECT_GE(sheet.glyphs.size(), 24u);
    // The header numbers glyphs in source order, so each enum value indexes its own glyph in the
    // sheet.
    EXPECT_EQ(sheet.glyphs[GLYPH_NEW].name, "new");
    EXPECT_EQ(sheet.glyphs[GLYPH_ZOOM_OUT].name, "zoom_out");
}

TEST(MainStrip, UsesEveryMappedColourAndSomeThatStay) {
    bmptest::Bmp bmp;
    ASSERT_TRUE(bmptest::ReadBmp(std::string(KEXTBAR_ASSET_DIR) + "/main.bmp", &bmp));
    std::set<uint32_t> used;
    for (int y = 0; y < bmp.height; ++y) {
        for (int x = 0; x < bmp.width; ++x) used.insert(bmp.Rgb(x, y));
    }
    // Each mapped colour must appear in some pixel, and at least three other colours must appear
    // too.
    for (uint32_t rgb : kMapped) EXPECT_EQ(used.count(rgb), 1u) << std::hex << rgb;
    EXPECT_GE(std::count_if(used.begin(), used.end(), [](uint32_t rgb) { return !IsMapped(rgb); }),
              3);
}

TEST(GlyphHeaders, CountsAgreeInCAndCxx) {
    // -1 is set first so that an output the C function never wrote would show as a mismatch.
    int extra = -1;
    EXPECT_EQ(GlyphCountsSeenFromC(&extra), GLYPH_COUNT);
    EXPECT_EQ(extra, GLYPH_EXTRA_COUNT);
    // The extra strip holds four glyphs, with heart last at index 3.
    EXPECT_EQ(GLYPH_EXTRA_COUNT, 4);
    EXPECT_EQ(GLYPH_EXTRA_HEART, 3);
}

}  // namespace
