// Device-independent bitmaps: CreateDIBitmap and StretchDIBits for every
// depth and both row orders.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gdi_helpers.h"

namespace {

using gditest::Dib;
using gditest::GdiTest;
using gditest::Image;
using gditest::MemoryDC;

// An odd width, so that rows need padding at every depth.
constexpr int kW = 13, kH = 7;

struct Format {
    int bitCount;
    bool topDown;
};

std::string FormatName(const Format& f) {
    return std::to_string(f.bitCount) + (f.topDown ? "bppTopDown" : "bppBottomUp");
}

// A DIB with its expected colours, pixel (x, y) from the top.
struct TestDib {
    Dib dib;
    Image colours;
};

TestDib MakeTestDib(const Format& f, uint32_t seed) {
    gditest::Random random(seed);
    const int tableSize = f.bitCount <= 8 ? 1 << f.bitCount : 0;
    std::vector<COLORREF> palette(static_cast<size_t>(tableSize));
    for (COLORREF& c : palette) c = random.Colour();
    std::vector<int> indexes(kW * kH);
    std::vector<COLORREF> colours(kW * kH);
    TestDib t;
    t.colours = gditest::FilledImage(kW, kH, false, 0);
    for (int i = 0; i < kW * kH; ++i) {
        if (tableSize) {
            indexes[i] = static_cast<int>(random.Next() % tableSize);
            t.colours.pixels[i] = palette[indexes[i]];
        } else {
            colours[i] = t.colours.pixels[i] = random.Colour();
        }
    }
    t.dib = gditest::MakeDib(kW, kH, f.bitCount, f.topDown, palette, indexes, colours);
    return t;
}

class DibFormats : public GdiTest, public ::testing::WithParamInterface<Format> {};

TEST_P(DibFormats, CreateDIBitmapHoldsTheColours) {
    const TestDib t = MakeTestDib(GetParam(), 1);
    HBITMAP bitmap = CreateDIBitmap(0, &t.dib.Info()->bmiHeader, CBM_INIT, t.dib.Bits(),
                                    t.dib.Info(), DIB_RGB_COLORS);
    ASSERT_NE(bitmap, 0);
    BITMAP bm;
    ASSERT_EQ(GetObject(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, kW);
    EXPECT_EQ(bm.bmHeight, kH);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(gditest::ReadPixels(dc, kW, kH, false).pixels, t.colours.pixels);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST_P(DibFormats, StretchDIBitsCopiesOneToOneExactly) {
    const TestDib t = MakeTestDib(GetParam(), 2);
    MemoryDC dest(gditest::FilledImage(kW, kH, false, 0));
    EXPECT_EQ(StretchDIBits(dest.dc(), 0, 0, kW, kH, 0, 0, kW, kH, t.dib.Bits(), t.dib.Info(),
                            DIB_RGB_COLORS, SRCCOPY),
              kH);
    EXPECT_EQ(dest.Read().pixels, t.colours.pixels);
}

// Source coordinates count from the DIB's origin: the lower-left corner of
// a bottom-up DIB, the upper-left corner of a top-down one.
TEST_P(DibFormats, SourceRectangleCountsFromTheDibOrigin) {
    const Format f = GetParam();
    const TestDib t = MakeTestDib(f, 3);
    const Image before = gditest::RandomImage(8, 6, false, 4);
    MemoryDC dest(before);
    const int xSrc = 2, ySrc = 1, w = 5, h = 3;
    ASSERT_NE(StretchDIBits(dest.dc(), 1, 2, w, h, xSrc, ySrc, w, h, t.dib.Bits(), t.dib.Info(),
                            DIB_RGB_COLORS, SRCCOPY),
              0);
    const int topRow = f.topDown ? ySrc : kH - ySrc - h;  // source rows from the top
    const Image got = dest.Read();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            bool inside = x >= 1 && x < 1 + w && y >= 2 && y < 2 + h;
            uint32_t expected =
                inside ? t.colours.At(xSrc + x - 1, topRow + y - 2) : before.At(x, y);
            EXPECT_EQ(got.At(x, y), expected) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Depths, DibFormats,
                         ::testing::Values(Format{1, false}, Format{1, true}, Format{4, false},
                                           Format{4, true}, Format{8, false}, Format{8, true},
                                           Format{24, false}, Format{24, true}),
                         [](const auto& info) { return FormatName(info.param); });

// Twice the size: each source pixel becomes a 2 x 2 block; a negative
// destination width mirrors the image.
TEST_F(GdiTest, StretchDIBitsNearestNeighbourAndMirror) {
    const TestDib t = MakeTestDib({24, true}, 5);
    MemoryDC big(gditest::FilledImage(2 * kW, 2 * kH, false, 0));
    ASSERT_EQ(StretchDIBits(big.dc(), 0, 0, 2 * kW, 2 * kH, 0, 0, kW, kH, t.dib.Bits(),
                            t.dib.Info(), DIB_RGB_COLORS, SRCCOPY),
              kH);
    const Image got = big.Read();
    for (int y = 0; y < 2 * kH; ++y)
        for (int x = 0; x < 2 * kW; ++x)
            ASSERT_EQ(got.At(x, y), t.colours.At(x / 2, y / 2)) << x << "," << y;

    MemoryDC mirror(gditest::FilledImage(kW, kH, false, 0));
    ASSERT_NE(StretchDIBits(mirror.dc(), kW, 0, -kW, kH, 0, 0, kW, kH, t.dib.Bits(), t.dib.Info(),
                            DIB_RGB_COLORS, SRCCOPY),
              0);
    const Image mirrored = mirror.Read();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            ASSERT_EQ(mirrored.At(x, y), t.colours.At(kW - 1 - x, y)) << x << "," << y;
}

// Destination pixels whose source lies outside the DIB are left alone; the
// raster operation combines the DIB's colours as a source.
TEST_F(GdiTest, StretchDIBitsOutsideTheDibAndOtherOperations) {
    const TestDib t = MakeTestDib({8, false}, 6);
    const Image before = gditest::RandomImage(kW + 4, kH + 4, false, 7);
    MemoryDC dest(before);
    ASSERT_NE(StretchDIBits(dest.dc(), 0, 0, kW + 4, kH + 4, -2, -2, kW + 4, kH + 4, t.dib.Bits(),
                            t.dib.Info(), DIB_RGB_COLORS, SRCINVERT),
              0);
    const Image got = dest.Read();
    // Bottom-up: source row r from the bottom is destination row
    // (kH + 4 - 1) - (r + 2), so image row (from the top) y - 2 as well.
    for (int y = 0; y < kH + 4; ++y)
        for (int x = 0; x < kW + 4; ++x) {
            int sx = x - 2, sy = y - 2;
            bool inside = sx >= 0 && sx < kW && sy >= 0 && sy < kH;
            uint32_t expected = inside ? before.At(x, y) ^ t.colours.At(sx, sy) : before.At(x, y);
            EXPECT_EQ(got.At(x, y), expected) << x << "," << y;
        }
}

// On a monochrome surface a DIB colour equal to the context's background
// colour becomes white and every other colour black, as a colour source
// would.
TEST_F(GdiTest, DibOnMonochromeGoesByTheBackgroundColour) {
    const COLORREF bk = RGB(0x80, 0x40, 0x20);
    const std::vector<COLORREF> palette = {bk, RGB(255, 255, 255)};
    const std::vector<int> indexes = {0, 1, 1, 0, 0};
    const Dib dib = gditest::MakeDib(5, 1, 1, false, palette, indexes, {});
    const uint32_t expected[] = {0xFFFFFF, 0, 0, 0xFFFFFF, 0xFFFFFF};

    MemoryDC mono(gditest::FilledImage(5, 1, true, 0));
    SetBkColor(mono.dc(), bk);
    ASSERT_EQ(StretchDIBits(mono.dc(), 0, 0, 5, 1, 0, 0, 5, 1, dib.Bits(), dib.Info(),
                            DIB_RGB_COLORS, SRCCOPY),
              1);
    const Image got = mono.Read();
    for (int x = 0; x < 5; ++x) EXPECT_EQ(got.At(x, 0), expected[x]) << x;

    // A context holding its default 1 x 1 bitmap gives monochrome bitmaps.
    HDC dc = CreateCompatibleDC(0);
    SetBkColor(dc, bk);
    HBITMAP bitmap = CreateDIBitmap(dc, &dib.Info()->bmiHeader, CBM_INIT, dib.Bits(), dib.Info(),
                                    DIB_RGB_COLORS);
    ASSERT_NE(bitmap, 0);
    BITMAP bm;
    GetObject(bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const Image made = gditest::ReadPixels(dc, 5, 1, true);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(made.At(x, 0), expected[x]) << x;
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

// The dither bitmap the toolbar builds: an 8 x 8 bottom-up 1-bit DIB whose
// rows are the words 0x5555AAAA (even rows) and 0xAAAA5555 (odd rows), with
// face and highlight as its two colours: a checkerboard whose top-left
// pixel has the face colour.
TEST_F(GdiTest, DitherBitmapIsACheckerboard) {
    const COLORREF face = RGB(192, 192, 192), hilight = RGB(255, 255, 255);
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[16];
    } info{};
    info.header.biSize = 40;
    info.header.biWidth = 8;
    info.header.biHeight = 8;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.colours[0] = {GetBValue(face), GetGValue(face), GetRValue(face), 0};
    info.colours[1] = {GetBValue(hilight), GetGValue(hilight), GetRValue(hilight), 0};
    uint8_t bits[32];
    for (int i = 0; i < 8; ++i) {
        const uint32_t word = i % 2 ? 0xAAAA5555u : 0x5555AAAAu;
        for (int b = 0; b < 4; ++b) bits[4 * i + b] = static_cast<uint8_t>(word >> (8 * b));
    }
    const auto* bmi = reinterpret_cast<const BITMAPINFO*>(&info);
    HBITMAP bitmap = CreateDIBitmap(0, &info.header, CBM_INIT, bits, bmi, DIB_RGB_COLORS);
    ASSERT_NE(bitmap, 0);
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(GetPixel(dc, x, y), (x + y) % 2 ? hilight : face) << x << "," << y;
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

// Without CBM_INIT the bitmap has the header's size and is black; refused
// arguments make nothing.
TEST_F(GdiTest, DibRefusals) {
    const TestDib t = MakeTestDib({4, false}, 8);
    const BITMAPINFOHEADER* header = &t.dib.Info()->bmiHeader;
    HBITMAP blank = CreateDIBitmap(0, header, 0, nullptr, nullptr, DIB_RGB_COLORS);
    ASSERT_NE(blank, 0);
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, blank);
    EXPECT_EQ(gditest::ReadPixels(dc, kW, kH, false).pixels, std::vector<uint32_t>(kW * kH, 0));
    SelectObject(dc, old);
    DeleteObject(blank);

    BITMAPINFOHEADER badHeader = *header;
    badHeader.biBitCount = 3;
    std::vector<uint8_t> bad(t.dib.data);
    std::memcpy(bad.data(), &badHeader, sizeof badHeader);
    const auto* badInfo = reinterpret_cast<const BITMAPINFO*>(bad.data());
    const int before = W16CountGdiObjects();
    EXPECT_EQ(CreateDIBitmap(0, header, CBM_INIT, nullptr, t.dib.Info(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(CreateDIBitmap(0, header, CBM_INIT, t.dib.Bits(), t.dib.Info(), 1), 0);
    EXPECT_EQ(CreateDIBitmap(0, header, CBM_INIT, t.dib.Bits(), badInfo, DIB_RGB_COLORS), 0);
    EXPECT_EQ(CreateDIBitmap(0, nullptr, 0, nullptr, nullptr, DIB_RGB_COLORS), 0);
    EXPECT_EQ(W16CountGdiObjects(), before);

    MemoryDC dest(gditest::FilledImage(kW, kH, false, 0));
    const void* bits = t.dib.Bits();
    const BITMAPINFO* bmi = t.dib.Info();
    EXPECT_EQ(StretchDIBits(0, 0, 0, kW, kH, 0, 0, kW, kH, bits, bmi, DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(StretchDIBits(dest.dc(), 0, 0, kW, kH, 0, 0, kW, kH, nullptr, bmi, 0, SRCCOPY), 0);
    EXPECT_EQ(StretchDIBits(dest.dc(), 0, 0, kW, kH, 0, 0, kW, kH, bits, nullptr, 0, SRCCOPY), 0);
    EXPECT_EQ(StretchDIBits(dest.dc(), 0, 0, kW, kH, 0, 0, kW, kH, bits, bmi, 1, SRCCOPY), 0);
    EXPECT_EQ(StretchDIBits(dest.dc(), 0, 0, kW, kH, 0, 0, kW, kH, bits, badInfo, 0, SRCCOPY), 0);
    EXPECT_EQ(StretchDIBits(dest.dc(), 0, 0, 0, kH, 0, 0, kW, kH, bits, bmi, 0, SRCCOPY), 0);
    EXPECT_EQ(StretchDIBits(dest.dc(), 0, 0, kW, kH, 0, 0, kW, 0, bits, bmi, 0, SRCCOPY), 0);
    EXPECT_EQ(dest.Read().pixels, std::vector<uint32_t>(kW * kH, 0));
    DeleteDC(dc);
}

}  // namespace
