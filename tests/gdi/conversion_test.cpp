// Colour and monochrome meeting in blits and brushes.
#include <gtest/gtest.h>

#include "gdi_helpers.h"

namespace {

using gditest::GdiTest;
using gditest::Image;
using gditest::MemoryDC;

constexpr uint32_t kWhite = 0xFFFFFF;

Image Row(bool mono, std::initializer_list<uint32_t> pixels) {
    Image image = gditest::FilledImage(static_cast<int>(pixels.size()), 1, mono, 0);
    image.pixels.assign(pixels.begin(), pixels.end());
    return image;
}

// Colour to monochrome: exactly the pixels equal to the SOURCE context's
// background colour become white; nothing else does, however light.
TEST_F(GdiTest, ColourToMonoWhitensOnlyTheSourceBackgroundColour) {
    const COLORREF bk = RGB(10, 20, 30);
    MemoryDC source(Row(false, {bk, RGB(10, 20, 31), RGB(255, 255, 255), RGB(11, 20, 30), bk, 0}));
    MemoryDC dest(gditest::FilledImage(6, 1, true, 0));
    SetBkColor(source.dc(), bk);
    SetBkColor(dest.dc(), RGB(255, 255, 255));  // the destination's colours play no part
    SetTextColor(dest.dc(), RGB(10, 20, 31));
    ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 6, 1, source.dc(), 0, 0, SRCCOPY));
    const Image got = dest.Read();
    const uint32_t expected[] = {kWhite, 0, 0, 0, kWhite, 0};
    for (int x = 0; x < 6; ++x) EXPECT_EQ(got.At(x, 0), expected[x]) << "x " << x;
}

// Monochrome to colour: 0 bits take the DESTINATION's text colour, 1 bits
// its background colour.
TEST_F(GdiTest, MonoToColourTakesTheDestinationColours) {
    MemoryDC source(Row(true, {0, kWhite, kWhite, 0}));
    MemoryDC dest(gditest::FilledImage(4, 1, false, RGB(1, 2, 3)));
    SetTextColor(source.dc(), RGB(200, 0, 0));  // the source's colours play no part
    SetBkColor(source.dc(), RGB(0, 200, 0));
    SetTextColor(dest.dc(), RGB(0x12, 0x34, 0x56));
    SetBkColor(dest.dc(), RGB(0xFE, 0xDC, 0xBA));
    ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 4, 1, source.dc(), 0, 0, SRCCOPY));
    const Image got = dest.Read();
    EXPECT_EQ(got.At(0, 0), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(got.At(1, 0), RGB(0xFE, 0xDC, 0xBA));
    EXPECT_EQ(got.At(2, 0), RGB(0xFE, 0xDC, 0xBA));
    EXPECT_EQ(got.At(3, 0), RGB(0x12, 0x34, 0x56));
}

TEST_F(GdiTest, SameFormatsCopyAsTheyAre) {
    for (bool mono : {false, true}) {
        const Image src = gditest::RandomImage(9, 4, mono, 21);
        MemoryDC source(src);
        MemoryDC dest(gditest::FilledImage(9, 4, mono, 0));
        SetBkColor(source.dc(), src.At(0, 0));
        SetTextColor(dest.dc(), RGB(1, 2, 3));
        ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 9, 4, source.dc(), 0, 0, SRCCOPY));
        EXPECT_EQ(dest.Read().pixels, src.pixels) << (mono ? "mono" : "colour");
    }
}

// A glyph mask as the button painter builds it: white outside the glyph and
// at its face and highlight pixels, black at its ink.
TEST_F(GdiTest, MaskFromTwoBackgroundColours) {
    const COLORREF face = RGB(192, 192, 192), hilight = RGB(255, 255, 255);
    const COLORREF ink = RGB(0, 0, 0), shadow = RGB(128, 128, 128);
    MemoryDC glyph(Row(false, {face, ink, hilight, shadow, face}));
    MemoryDC mask(gditest::FilledImage(7, 2, true, 0));
    ASSERT_TRUE(PatBlt(mask.dc(), 0, 0, 7, 2, WHITENESS));
    SetBkColor(glyph.dc(), face);
    ASSERT_TRUE(BitBlt(mask.dc(), 1, 1, 5, 1, glyph.dc(), 0, 0, SRCCOPY));
    SetBkColor(glyph.dc(), hilight);
    ASSERT_TRUE(BitBlt(mask.dc(), 1, 1, 5, 1, glyph.dc(), 0, 0, SRCPAINT));
    const Image got = mask.Read();
    const uint32_t row1[] = {kWhite, kWhite, 0, kWhite, 0, kWhite, kWhite};
    for (int x = 0; x < 7; ++x) {
        EXPECT_EQ(got.At(x, 0), kWhite) << "x " << x;
        EXPECT_EQ(got.At(x, 1), row1[x]) << "x " << x;
    }
}

// Solid colours on a monochrome surface: white when the luminance
// (30 R + 59 G + 11 B) / 100 is at least 128.
TEST_F(GdiTest, SolidBrushOnMonoGoesByLuminance) {
    struct Case {
        COLORREF colour;
        uint32_t expected;
    };
    const Case cases[] = {
        {RGB(128, 128, 128), kWhite}, {RGB(127, 127, 127), 0},    {RGB(0, 255, 0), kWhite},
        {RGB(255, 0, 0), 0},          {RGB(0, 0, 255), 0},        {RGB(255, 255, 0), kWhite},
        {RGB(255, 0, 255), 0},        {RGB(0, 255, 255), kWhite},
    };
    MemoryDC dest(gditest::FilledImage(2, 2, true, 0));
    for (const Case& c : cases) {
        HBRUSH brush = CreateSolidBrush(c.colour);
        HGDIOBJ old = SelectObject(dest.dc(), brush);
        ASSERT_TRUE(PatBlt(dest.dc(), 0, 0, 2, 2, PATCOPY));
        SelectObject(dest.dc(), old);
        DeleteObject(brush);
        EXPECT_EQ(dest.Read().pixels, std::vector<uint32_t>(4, c.expected))
            << "colour 0x" << std::hex << c.colour;
        // SetPixel and the opaque fill follow the same rule.
        EXPECT_EQ(SetPixel(dest.dc(), 0, 0, c.colour), c.expected);
        SetBkColor(dest.dc(), c.colour);
        RECT r = {0, 0, 2, 2};
        ASSERT_TRUE(ExtTextOut(dest.dc(), 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
        EXPECT_EQ(GetPixel(dest.dc(), 1, 1), c.expected);
    }
}

// A solid brush is its exact colour on a colour surface, never dithered.
TEST_F(GdiTest, SolidBrushOnColourIsExact) {
    MemoryDC dest(gditest::FilledImage(9, 9, false, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0x81, 0x7F, 0x33));
    HGDIOBJ old = SelectObject(dest.dc(), brush);
    ASSERT_TRUE(PatBlt(dest.dc(), 0, 0, 9, 9, PATCOPY));
    SelectObject(dest.dc(), old);
    DeleteObject(brush);
    EXPECT_EQ(dest.Read().pixels, std::vector<uint32_t>(81, RGB(0x81, 0x7F, 0x33)));
}

// A monochrome pattern on a colour surface: 0 bits in the text colour, 1
// bits in the background colour of the destination, as a monochrome source.
TEST_F(GdiTest, MonoPatternTakesTheDestinationColours) {
    const Image pattern = gditest::RandomImage(8, 8, true, 3);
    HBRUSH brush = gditest::MakePatternBrush(pattern);
    MemoryDC dest(gditest::FilledImage(8, 8, false, 0));
    SetTextColor(dest.dc(), RGB(1, 2, 3));
    SetBkColor(dest.dc(), RGB(200, 100, 50));
    HGDIOBJ old = SelectObject(dest.dc(), brush);
    ASSERT_TRUE(PatBlt(dest.dc(), 0, 0, 8, 8, PATCOPY));
    SelectObject(dest.dc(), old);
    DeleteObject(brush);
    const Image got = dest.Read();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(got.At(x, y), pattern.At(x, y) ? RGB(200, 100, 50) : RGB(1, 2, 3));
}

}  // namespace
