/*
 * Checks how packed device-independent bitmaps become a w16::DibView and are read back pixel by
 * pixel. Each test builds a block with PackedDib from a DibFormat, a table from DistinctTable and
 * a callback that gives each pixel's index or colour. It then parses the block with ParsePackedDib
 * or ParseDibHeader and compares the view's fields, its pointers and every DibPixel result with
 * what was written. Refusal cases start from a block the parser accepts, write a broken header
 * over it and cut bytes off its end.
 */
#include "dib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "dib_bytes.h"

namespace {

using kerneltest::DibFormat;
using kerneltest::DistinctTable;
using kerneltest::kSmallDib;
using kerneltest::PackedDib;
using kerneltest::TableColor;

// Pixel (x, y) gets index (x + 2y) modulo the table size; 24-bit pixels get
// a colour that encodes their position.
uint32_t IndexAt(int x, int y, uint32_t entries) { return (x + 2u * y) % entries; }
// Worked example: pixel (1, 2) gets 0x102030 + 0x10000 + 0x200 + 3 = 0x112233, so its red, green
// and blue bytes are 0x11, 0x22 and 0x33.
uint32_t TrueColorAt(int x, int y) { return 0x102030u + (x << 16) + (y << 8) + x + y; }

// One accepted layout and the row stride in bytes the parser must report for it. Each expected
// stride is the row's bits rounded up to whole 4-byte units: 9 one-bit pixels need 2 bytes and
// report 4, and 33 need 5 bytes and report 8.
struct GoodCase {
    const char* name;
    DibFormat fields;
    std::size_t stride;
};

class ParseGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(ParseGood, ReadsEveryPixel) {
    const GoodCase& c = GetParam();
    const DibFormat& f = c.fields;
    const uint32_t entries = kerneltest::TableEntries(f);
    const auto table = DistinctTable(entries);
    // The callback's value is a table index at 1, 4 and 8 bits and a 0xRRGGBB colour at 24 bits,
    // matching how the expected colours are rebuilt in the pixel loop.
    const auto bytes = PackedDib(f, table, [&](int x, int y) {
        return f.bitCount == 24 ? TrueColorAt(x, y) : IndexAt(x, y, entries);
    });

    w16::DibView v;
    ASSERT_TRUE(w16::ParsePackedDib(bytes.data(), bytes.size(), &v));
    // A negative height marks a top-down bitmap; the view keeps the magnitude in height and the
    // sign in topDown.
    const int height = f.height < 0 ? -f.height : f.height;
    EXPECT_EQ(v.width, f.width);
    EXPECT_EQ(v.height, height);
    EXPECT_EQ(v.topDown, f.height < 0);
    EXPECT_EQ(v.bitCount, f.bitCount);
    EXPECT_EQ(v.numColors, static_cast<int>(entries));
    EXPECT_EQ(v.stride, c.stride);
    // The table starts right after the header, whose size may exceed 40 as in larger_header; with
    // no entries the view has no table pointer.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(v.colors),
              entries ? bytes.data() + f.headerSize : nullptr);
    // Rows follow the table's 4-byte entries and must end exactly at the block's end, stride times
    // height bytes later.
    EXPECT_EQ(v.bits, bytes.data() + f.headerSize + 4 * entries);
    EXPECT_EQ(v.bits + v.stride * height, bytes.data() + bytes.size());

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < f.width; ++x) {
            const uint32_t rgb = TrueColorAt(x, y);
            const COLORREF expected = f.bitCount == 24
                                          ? RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF)
                                          : TableColor(table, IndexAt(x, y, entries));
            ASSERT_EQ(w16::DibPixel(v, x, y), expected) << "pixel " << x << "," << y;
        }
    }
}

// More strides: 5 four-bit pixels are 20 bits, so 3 bytes and stride 4; 3 true-colour pixels are 9
// bytes, stride 12; 5 are 15 bytes, stride 16. A table count given with 24 bits still places the
// rows after that many entries, 3 in true_colour_with_palette_hint.
INSTANTIATE_TEST_SUITE_P(
    Dib, ParseGood,
    ::testing::Values(
        GoodCase{"mono_bottom_up", {9, 3, 1}, 4}, GoodCase{"mono_wide", {33, 2, 1}, 8},
        GoodCase{"sixteen_bottom_up", {5, 3, 4}, 4}, GoodCase{"sixteen_top_down", {9, -4, 4}, 8},
        GoodCase{"sixteen_short_table", {6, 2, 4, 5}, 4}, GoodCase{"byte_full_table", {3, 3, 8}, 4},
        GoodCase{"byte_short_table", {7, -2, 8, 20}, 8}, GoodCase{"true_colour", {3, 2, 24}, 12},
        GoodCase{"true_colour_top_down", {5, -3, 24}, 16},
        GoodCase{"true_colour_with_palette_hint", {2, 2, 24, 3}, 8},
        GoodCase{"larger_header", {4, 2, 4, 0, 124}, 4}, GoodCase{"one_pixel", {1, 1, 1}, 4}),
    [](const ::testing::TestParamInfo<GoodCase>& i) { return std::string(i.param.name); });

// Index 9 is a lawful 4-bit value but lies past the 2-entry table; the block still parses, and
// DibPixel answers black instead of reading past the table.
TEST(Dib, IndexPastShortTableReadsBlack) {
    DibFormat f{2, 1, 4, 2};
    const auto table = DistinctTable(2);
    const auto bytes = PackedDib(f, table, [](int x, int) { return x == 0 ? 1u : 9u; });
    w16::DibView v;
    ASSERT_TRUE(w16::ParsePackedDib(bytes.data(), bytes.size(), &v));
    EXPECT_EQ(w16::DibPixel(v, 0, 0), TableColor(table, 1));
    EXPECT_EQ(w16::DibPixel(v, 1, 0), RGB(0, 0, 0));
}

TEST(Dib, PixelOutsideTheBitmapIsInvalid) {
    DibFormat f{3, 2, 8};
    const auto bytes = PackedDib(f, DistinctTable(256), [](int, int) { return 1u; });
    w16::DibView v;
    ASSERT_TRUE(w16::ParsePackedDib(bytes.data(), bytes.size(), &v));
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}}) {
        EXPECT_EQ(w16::DibPixel(v, x, y), CLR_INVALID) << x << "," << y;
    }
}

// RGBQUAD holds blue, green, red and then a reserved byte, so entry {1, 2, 3, 0x77} reads as
// RGB(3, 2, 1) whatever the fourth byte is.
TEST(Dib, ReservedByteOfTableIsIgnoredForColour) {
    DibFormat f{1, 1, 1};
    std::vector<RGBQUAD> table = {{1, 2, 3, 0x77}, {4, 5, 6, 0}};
    const auto bytes = PackedDib(f, table, [](int, int) { return 0u; });
    w16::DibView v;
    ASSERT_TRUE(w16::ParsePackedDib(bytes.data(), bytes.size(), &v));
    EXPECT_EQ(w16::DibPixel(v, 0, 0), RGB(3, 2, 1));
}

// Malformed inputs: each names the field it breaks. `cut` bytes are removed
// from the end of an otherwise well-formed block.
struct BadCase {
    const char* name;
    DibFormat fields;
    // Bytes dropped from the end after the header is overwritten; 0 keeps the full length.
    std::size_t cut = 0;
};

class ParseBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(ParseBad, IsRefused) {
    const BadCase& c = GetParam();
    const DibFormat& f = c.fields;
    // A well-formed 4 x 2 block with the case's depth (where it is valid) and
    // as many table entries as the case claims, up to 256; then the case's
    // fields are written over its header.
    const bool validDepth =
        f.bitCount == 1 || f.bitCount == 4 || f.bitCount == 8 || f.bitCount == 24;
    // Depths such as 0, 2, 16 or 32 build the base at 8 bits, so the base always parses and only
    // the overwritten header can make the case fail.
    const DibFormat base{4, 2, static_cast<uint16_t>(validDepth ? f.bitCount : 8)};
    DibFormat claimed = base;
    claimed.clrUsed = f.clrUsed;
    // The table is sized from the case's claimed count, so a lawful but large claim finds its
    // entries present; the cap of 256 keeps table_huge and palette_hint_huge from building
    // billions of entries.
    std::vector<uint8_t> bytes =
        PackedDib(base, DistinctTable(std::min<uint32_t>(kerneltest::TableEntries(claimed), 256)),
                  [](int, int) { return 0u; });
    w16::DibView v;
    ASSERT_TRUE(w16::ParsePackedDib(bytes.data(), bytes.size(), &v)) << "the base must be valid";
    const BITMAPINFOHEADER h = testsupport::DibHeader(f);
    // Only the header is replaced; the table and rows stay laid out for the base, so a changed
    // width, depth or count claims more or fewer bytes than actually follow.
    std::memcpy(bytes.data(), &h, sizeof h);
    ASSERT_LE(c.cut, bytes.size());
    bytes.resize(bytes.size() - c.cut);
    // An exact-size copy, so that reading past the end is caught.
    std::vector<uint8_t> exact(bytes.begin(), bytes.end());
    EXPECT_FALSE(w16::ParsePackedDib(exact.data(), exact.size(), &v));
}

// Cuts for the 4 x 2 four-bit base: 40 header bytes, 64 table bytes and two 4-byte rows make 112.
// header_only keeps exactly 40, header_cut keeps 39, table_cut keeps 7 of 16 entries, and
// header_size_just_past_block claims 113. palette_hint_past_block drops both 12-byte rows and 100
// of its 200 entries.
INSTANTIATE_TEST_SUITE_P(
    Dib, ParseBad,
    ::testing::Values(
        BadCase{"last_row_byte_missing", {4, 2, 4}, 1}, BadCase{"whole_rows_missing", {4, 2, 4}, 8},
        BadCase{"table_cut", {4, 2, 4}, 8 + 4 * 9}, BadCase{"header_only", {4, 2, 4}, 8 + 64},
        BadCase{"header_cut", {4, 2, 4}, 8 + 64 + 1},
        BadCase{"header_size_small", {4, 2, 4, 0, 39}},
        BadCase{"header_size_zero", {4, 2, 4, 0, 0}},
        BadCase{"header_size_past_block", {4, 2, 4, 0, 0x7FFFFFFF}},
        BadCase{"header_size_just_past_block", {4, 2, 4, 0, 40 + 64 + 8 + 1}},
        BadCase{"width_zero", {0, 2, 4}}, BadCase{"width_negative", {-4, 2, 4}},
        BadCase{"width_too_large", {32768, 1, 1}}, BadCase{"width_max_int", {INT32_MAX, 1, 24}},
        BadCase{"height_zero", {4, 0, 4}}, BadCase{"height_too_large", {4, 32768, 1}},
        BadCase{"height_too_large_top_down", {4, -32768, 1}},
        BadCase{"height_min_int", {4, INT32_MIN, 1}},
        BadCase{"huge_area_no_data", {32767, 32767, 24}},
        BadCase{"huge_rows_claimed", {4, 32767, 4}}, BadCase{"planes_zero", {4, 2, 4, 0, 40, 0}},
        BadCase{"planes_two", {4, 2, 4, 0, 40, 2}}, BadCase{"run_length_8", {4, 2, 8, 0, 40, 1, 1}},
        BadCase{"run_length_4", {4, 2, 4, 0, 40, 1, 2}},
        BadCase{"bit_fields", {4, 2, 24, 0, 40, 1, 3}}, BadCase{"bits_0", {4, 2, 0}},
        BadCase{"bits_2", {4, 2, 2}}, BadCase{"bits_16", {4, 2, 16}},
        BadCase{"bits_32", {4, 2, 32}}, BadCase{"table_larger_than_depth_1", {4, 2, 1, 3}},
        BadCase{"table_larger_than_depth_4", {4, 2, 4, 17}},
        BadCase{"table_larger_than_depth_8", {4, 2, 8, 257}},
        BadCase{"table_huge", {4, 2, 8, 0xFFFFFFFF}},
        BadCase{"palette_hint_huge", {4, 2, 24, 0x40000000}},
        BadCase{"palette_hint_past_block", {4, 2, 24, 200}, 2 * 12 + 4 * 100}),
    [](const ::testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

// Blocks shorter than the 40-byte header are refused at 0, 1 and 39 bytes, while the same block at
// full size still parses.
TEST(Dib, RefusesNullAndTinyBlocks) {
    w16::DibView v;
    const auto bytes = PackedDib(kSmallDib, DistinctTable(16), [](int, int) { return 0u; });
    EXPECT_FALSE(w16::ParsePackedDib(nullptr, bytes.size(), &v));
    EXPECT_FALSE(w16::ParsePackedDib(bytes.data(), bytes.size(), nullptr));
    for (std::size_t size : {0, 1, 39}) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + size);
        EXPECT_FALSE(w16::ParsePackedDib(cut.data(), cut.size(), &v)) << size;
    }
    EXPECT_TRUE(w16::ParsePackedDib(bytes.data(), bytes.size(), &v));
}

TEST(Dib, TrailingBytesAfterRowsAreAllowed) {
    auto bytes = PackedDib(kSmallDib, DistinctTable(16), [](int, int) { return 0u; });
    bytes.resize(bytes.size() + 3, 0xEE);
    w16::DibView v;
    EXPECT_TRUE(w16::ParsePackedDib(bytes.data(), bytes.size(), &v));
}

// A 3 x 2 four-bit row is 12 bits padded to 4 bytes, so the last 8 bytes are the rows. Copying
// them elsewhere shows that ParseDibHeader uses the bits pointer it is given and reads the table
// from right after the header.
TEST(Dib, HeaderWithSeparateBits) {
    DibFormat f{3, -2, 4, 4};
    const auto table = DistinctTable(4);
    const auto bytes = PackedDib(f, table, [](int x, int y) { return (x + y) % 4u; });
    const std::vector<uint8_t> bits(bytes.end() - 8, bytes.end());
    const auto* info = reinterpret_cast<const BITMAPINFO*>(bytes.data());

    w16::DibView v;
    ASSERT_TRUE(w16::ParseDibHeader(info, bits.data(), &v));
    EXPECT_EQ(v.bits, bits.data());
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(v.colors), bytes.data() + 40);
    EXPECT_EQ(v.numColors, 4);
    EXPECT_TRUE(v.topDown);
    // Top-down, so y = 1 is the second stored row; (2 + 1) % 4 = 3 and (1 + 0) % 4 = 1 pick the
    // table entries.
    EXPECT_EQ(w16::DibPixel(v, 2, 1), TableColor(table, 3));
    EXPECT_EQ(w16::DibPixel(v, 1, 0), TableColor(table, 1));

    EXPECT_FALSE(w16::ParseDibHeader(nullptr, bits.data(), &v));
    EXPECT_FALSE(w16::ParseDibHeader(info, nullptr, &v));
    EXPECT_FALSE(w16::ParseDibHeader(info, bits.data(), nullptr));
}

TEST(Dib, HeaderWithSeparateBitsRefusesBadFields) {
    const auto good = PackedDib(kSmallDib, DistinctTable(16), [](int, int) { return 0u; });
    const uint8_t bits[8] = {};
    struct Patch {
        const char* name;
        void (*apply)(BITMAPINFOHEADER&);
    } patches[] = {
        {"header size", [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
        {"garbage header size", [](BITMAPINFOHEADER& h) { h.biSize = 0x80000000u; }},
        {"planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 3; }},
        {"compression", [](BITMAPINFOHEADER& h) { h.biCompression = 2; }},
        {"bit count", [](BITMAPINFOHEADER& h) { h.biBitCount = 16; }},
        {"width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
        {"height", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }},
        {"table", [](BITMAPINFOHEADER& h) { h.biClrUsed = 17; }},
        {"huge width", [](BITMAPINFOHEADER& h) { h.biWidth = 0x7FFFFFFF; }},
    };
    // Each patch changes one field of a fresh copy of the good header, so each refusal belongs to
    // the field the patch names.
    for (const Patch& p : patches) {
        std::vector<uint8_t> bytes = good;
        BITMAPINFOHEADER h;
        std::memcpy(&h, bytes.data(), sizeof h);
        p.apply(h);
        std::memcpy(bytes.data(), &h, sizeof h);
        w16::DibView v;
        EXPECT_FALSE(
            w16::ParseDibHeader(reinterpret_cast<const BITMAPINFO*>(bytes.data()), bits, &v))
            << p.name;
    }
}

}  // namespace
