// Object rules: creation and its refusals, selection, deletion, discarding,
// invalid handles and scheduled failures.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gdi_helpers.h"

namespace {

using gditest::GdiTest;
using gditest::Image;
using gditest::MemoryDC;

// bm starts zeroed, so a failed GetObject still returns a description whose fields are all 0 after
// the expectation reports the failure.
BITMAP Describe(HBITMAP bitmap) {
    BITMAP bm{};
    EXPECT_EQ(GetObject(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    return bm;
}

TEST_F(GdiTest, BitmapFormatsAndDescriptions) {
    struct Case {
        int width, height, bits;
        int widthBytes;
    };
    // Monochrome rows are padded to 16 bits (24 and 17 pixels give 4 bytes, 16 and 1 pixels give
    // 2); 32-bit rows take 4 bytes a pixel (7 gives 28).
    const Case cases[] = {
        {24, 22, 1, 4}, {17, 5, 1, 4}, {16, 1, 1, 2}, {1, 1, 1, 2}, {7, 3, 32, 28}};
    for (const Case& c : cases) {
        HBITMAP bitmap = CreateBitmap(c.width, c.height, 1, c.bits, nullptr);
        ASSERT_NE(bitmap, 0);
        const BITMAP bm = Describe(bitmap);
        EXPECT_EQ(bm.bmType, 0);
        EXPECT_EQ(bm.bmWidth, c.width);
        EXPECT_EQ(bm.bmHeight, c.height);
        EXPECT_EQ(bm.bmWidthBytes, c.widthBytes);
        EXPECT_EQ(bm.bmPlanes, 1);
        EXPECT_EQ(bm.bmBitsPixel, c.bits);
        EXPECT_EQ(bm.bmBits, nullptr);
        EXPECT_TRUE(DeleteObject(bitmap));
    }
    HBITMAP bitmap = CreateBitmap(3, 3, 1, 1, nullptr);
    // A size of 0 and no buffer asks for the size needed.
    EXPECT_EQ(GetObject(bitmap, 0, nullptr), static_cast<int>(sizeof(BITMAP)));
    BITMAP part{};
    EXPECT_EQ(GetObject(bitmap, 4, &part), 4);  // as much as fits
    // bmWidth keeps its zero, so the copy stopped at the 4 bytes given.
    EXPECT_EQ(part.bmWidth, 0);
    DeleteObject(bitmap);
}

// Monochrome bits are rows padded to 16 bits, most significant bit first,
// 1 for white; new bitmaps without bits are black.
TEST_F(GdiTest, MonochromeBitsLayout) {
    // A 17-pixel row rounds up to two 16-bit words, 4 bytes: pixel 0 is the top bit of byte 0,
    // pixel 15 the low bit of byte 1, pixel 16 the top bit of byte 2, and byte 3 is padding.
    const uint8_t bits[] = {0x80, 0x01, 0x80, 0x00,   // row 0: pixels 0, 15, 16
                            0x40, 0x00, 0x00, 0x00};  // row 1: pixel 1
    HBITMAP bitmap = CreateBitmap(17, 2, 1, 1, bits);
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 17; ++x) {
            bool white = y == 0 ? (x == 0 || x == 15 || x == 16) : x == 1;
            EXPECT_EQ(GetPixel(dc, x, y), white ? 0xFFFFFFu : 0u) << x << "," << y;
        }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    // A 32-bit bitmap made without bits also reads black.
    bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 1, 1), 0u);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(GdiTest, BitmapRefusals) {
    const int start = W16CountGdiObjects();
    struct Case {
        int width, height;
        UINT planes, bits;
    };
    // Refused are extents of 0 or less, an extent of 40000, an 8192 x 8192 bitmap of 32 bits, two
    // planes, and 4, 8 or 24 bits per pixel.
    const Case cases[] = {{0, 5, 1, 1},     {5, 0, 1, 1},     {-1, 5, 1, 32},      {5, -3, 1, 1},
                          {40000, 1, 1, 1}, {1, 40000, 1, 1}, {8192, 8192, 1, 32}, {4, 4, 2, 1},
                          {4, 4, 1, 8},     {4, 4, 1, 24},    {4, 4, 1, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(CreateBitmap(c.width, c.height, c.planes, c.bits, nullptr), 0)
            << c.width << "x" << c.height << " " << c.planes << "/" << c.bits;
    // Zero width and negative height are refused through the compatible and discardable
    // constructors as well.
    EXPECT_EQ(CreateCompatibleBitmap(0, 0, 4), 0);
    EXPECT_EQ(CreateDiscardableBitmap(0, 4, -4), 0);
    // Unchanged count: no refused call leaves an object behind.
    EXPECT_EQ(W16CountGdiObjects(), start);
}

// Compatible bitmaps: the screen's format for no context, the selected
// bitmap's format for a memory context.
TEST_F(GdiTest, CompatibleBitmapFormats) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP fromScreen = CreateCompatibleBitmap(0, 4, 4);
    HBITMAP fromDefault = CreateCompatibleBitmap(dc, 4, 4);
    HBITMAP discardable = CreateDiscardableBitmap(0, 4, 4);
    EXPECT_EQ(Describe(fromScreen).bmBitsPixel, 32);
    // A new memory context holds the 1 x 1 monochrome default, so a bitmap compatible with it is
    // monochrome.
    EXPECT_EQ(Describe(fromDefault).bmBitsPixel, 1);
    EXPECT_EQ(Describe(discardable).bmBitsPixel, 32);
    HGDIOBJ old = SelectObject(dc, fromScreen);
    // Once a 32-bit bitmap is selected, compatible bitmaps follow its format.
    HBITMAP fromColour = CreateCompatibleBitmap(dc, 4, 4);
    EXPECT_EQ(Describe(fromColour).bmBitsPixel, 32);
    SelectObject(dc, fromDefault);
    HBITMAP fromMono = CreateDiscardableBitmap(dc, 4, 4);
    EXPECT_EQ(Describe(fromMono).bmBitsPixel, 1);
    SelectObject(dc, old);
    DeleteDC(dc);
    for (HBITMAP b : {fromScreen, fromDefault, discardable, fromColour, fromMono})
        EXPECT_TRUE(DeleteObject(b));
}

TEST_F(GdiTest, SelectingBitmaps) {
    HDC a = CreateCompatibleDC(0);
    HDC b = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
    HBITMAP other = CreateBitmap(4, 4, 1, 32, nullptr);

    // The memory context's default: a 1 x 1 monochrome stock bitmap, which
    // any number of contexts may hold and which is never deleted.
    HGDIOBJ defaultBitmap = SelectObject(a, bitmap);
    ASSERT_NE(defaultBitmap, 0);
    const BITMAP bm = Describe(defaultBitmap);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // DeleteObject reports success on the stock default, yet the next line shows it still exists.
    EXPECT_TRUE(DeleteObject(defaultBitmap));
    EXPECT_EQ(Describe(defaultBitmap).bmWidth, 1);

    EXPECT_EQ(SelectObject(b, bitmap), 0) << "a bitmap is in one context at a time";
    EXPECT_EQ(SelectObject(a, bitmap), bitmap) << "selecting it again changes nothing";
    EXPECT_FALSE(DeleteObject(bitmap)) << "selected";
    EXPECT_EQ(SelectObject(a, other), bitmap);
    // b gives back the same default handle as a, so all memory contexts share one stock bitmap.
    EXPECT_EQ(SelectObject(b, bitmap), defaultBitmap);
    EXPECT_EQ(SelectObject(b, defaultBitmap), bitmap);
    EXPECT_EQ(SelectObject(a, defaultBitmap), other);

    // Deleting a context lets go of its bitmap.
    EXPECT_EQ(SelectObject(b, bitmap), defaultBitmap);
    // Deleting b lets go of bitmap, so a can select it and it can then be deleted.
    EXPECT_TRUE(DeleteDC(b));
    EXPECT_EQ(SelectObject(a, bitmap), defaultBitmap);
    EXPECT_EQ(SelectObject(a, defaultBitmap), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(other));
    EXPECT_TRUE(DeleteDC(a));
}

TEST_F(GdiTest, SelectingAndDeletingBrushes) {
    HDC a = CreateCompatibleDC(0);
    HDC b = CreateCompatibleDC(0);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HGDIOBJ white = GetStockObject(WHITE_BRUSH);
    EXPECT_EQ(SelectObject(a, brush), white) << "contexts start with the white brush";
    EXPECT_EQ(SelectObject(b, brush), white) << "a brush may be in many contexts";
    // A brush selected into any context cannot be deleted.
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(SelectObject(a, white), brush);
    EXPECT_FALSE(DeleteObject(brush)) << "still in b";
    EXPECT_TRUE(DeleteDC(b));
    // Only after both a and b have let go of it does the deletion succeed.
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(white)) << "stock objects report success";
    EXPECT_EQ(SelectObject(a, white), white) << "and stay usable";
    EXPECT_TRUE(DeleteDC(a));
}

TEST_F(GdiTest, StockBrushes) {
    struct Case {
        int index;
        COLORREF colour;
    };
    const Case cases[] = {{WHITE_BRUSH, RGB(255, 255, 255)},
                          {LTGRAY_BRUSH, RGB(192, 192, 192)},
                          {GRAY_BRUSH, RGB(128, 128, 128)},
                          {DKGRAY_BRUSH, RGB(64, 64, 64)},
                          {BLACK_BRUSH, RGB(0, 0, 0)}};
    // RGB(1, 1, 1) is none of the stock colours, so every PATCOPY shows; only pixel 0 is painted
    // in the loop, leaving pixel 1 for the hollow-brush check.
    MemoryDC dc(gditest::FilledImage(2, 1, false, RGB(1, 1, 1)));
    for (const Case& c : cases) {
        HGDIOBJ old = SelectObject(dc.dc(), GetStockObject(c.index));
        ASSERT_TRUE(PatBlt(dc.dc(), 0, 0, 1, 1, PATCOPY));
        SelectObject(dc.dc(), old);
        EXPECT_EQ(GetPixel(dc.dc(), 0, 0), c.colour) << c.index;
    }
    // The hollow brush draws nothing.
    HGDIOBJ old = SelectObject(dc.dc(), GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(PatBlt(dc.dc(), 0, 0, 2, 1, PATCOPY));
    SelectObject(dc.dc(), old);
    // Pixel 1 still holding the first fill shows that the hollow brush wrote nothing.
    EXPECT_EQ(GetPixel(dc.dc(), 1, 0), RGB(1, 1, 1));
    // Indexes past NULL_BRUSH, and negative ones, give no object.
    EXPECT_EQ(GetStockObject(NULL_BRUSH + 1), 0);
    EXPECT_EQ(GetStockObject(-1), 0);
}

// The brush keeps the bitmap's top-left 8 x 8 pixels; the bitmap may go at
// once.
TEST_F(GdiTest, PatternBrushKeepsItsOwnCopy) {
    // An 11 x 9 bitmap: its columns 8 to 10 and row 8 must never appear in the 16 x 16 fill, which
    // repeats the top-left 8 x 8 twice each way.
    const Image big = gditest::RandomImage(11, 9, false, 1);
    HBITMAP bitmap = gditest::MakeBitmap(big);
    HBRUSH brush = CreatePatternBrush(bitmap);
    ASSERT_NE(brush, 0);
    EXPECT_TRUE(DeleteObject(bitmap));
    MemoryDC dc(gditest::FilledImage(16, 16, false, 0));
    HGDIOBJ old = SelectObject(dc.dc(), brush);
    ASSERT_TRUE(PatBlt(dc.dc(), 0, 0, 16, 16, PATCOPY));
    SelectObject(dc.dc(), old);
    DeleteObject(brush);
    const Image got = dc.Read();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(got.At(x, y), big.At(x % 8, y % 8));
}

// Discardable bitmaps that no context holds lose their pixels in
// GlobalCompact; they can then not be selected, only deleted.
TEST_F(GdiTest, GlobalCompactDiscardsUnselectedDiscardableBitmaps) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP held = CreateDiscardableBitmap(0, 4, 4);
    HBITMAP free = CreateDiscardableBitmap(0, 4, 4);
    HBITMAP plain = CreateCompatibleBitmap(0, 4, 4);
    HGDIOBJ old = SelectObject(dc, held);
    ASSERT_NE(old, 0);
    SetPixel(dc, 1, 1, RGB(9, 8, 7));
    // A positive result means something was discarded; free is the only unselected discardable
    // bitmap at this point.
    EXPECT_GT(GlobalCompact(0), 0);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(9, 8, 7)) << "a selected bitmap is kept";
    // held is now unselected but survived the compaction, so it can still be selected at the next
    // step.
    EXPECT_EQ(SelectObject(dc, plain), held);
    EXPECT_EQ(SelectObject(dc, free), 0) << "discarded";
    EXPECT_EQ(CreatePatternBrush(free), 0) << "discarded";
    EXPECT_EQ(SelectObject(dc, held), plain) << "was selected during the compaction";
    EXPECT_EQ(SelectObject(dc, old), held);
    // A discarded bitmap keeps its description; only its pixels are gone.
    EXPECT_EQ(Describe(free).bmWidth, 4);
    EXPECT_TRUE(DeleteObject(free));
    // held has been unselected since the selection above, so this compaction discards it.
    GlobalCompact(0);
    EXPECT_EQ(SelectObject(dc, held), 0) << "discarded now";
    EXPECT_NE(SelectObject(dc, plain), 0) << "never discardable";
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(held));
    EXPECT_TRUE(DeleteObject(plain));
    DeleteDC(dc);
}

TEST_F(GdiTest, ColoursAndOriginsOfContexts) {
    HDC dc = CreateCompatibleDC(0);
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(SetBkColor(dc, RGB(1, 2, 3)), RGB(255, 255, 255));
    EXPECT_EQ(SetBkColor(dc, RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(SetTextColor(dc, RGB(7, 8, 9)), RGB(0, 0, 0));
    EXPECT_EQ(GetTextColor(dc), RGB(7, 8, 9));
    // A new context's origin is (0, 0); MAKELONG(-1, 2) shows x is packed in the low word.
    EXPECT_EQ(SetWindowOrg(dc, -1, 2), 0u);
    EXPECT_EQ(SetWindowOrg(dc, 0, 0), static_cast<DWORD>(MAKELONG(-1, 2)));
    DeleteDC(dc);
}

// ExtTextOut fills its opaque rectangle with the background colour, and
// refuses a count without a string, drawing nothing.
TEST_F(GdiTest, ExtTextOutOpaqueFill) {
    const Image before = gditest::RandomImage(6, 5, false, 2);
    MemoryDC dc(before);
    SetBkColor(dc.dc(), RGB(10, 20, 30));
    const RECT rect = {1, 1, 4, 3};
    ASSERT_TRUE(ExtTextOut(dc.dc(), 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr));
    // A count of 1 with no string is refused.
    EXPECT_FALSE(ExtTextOut(dc.dc(), 0, 0, ETO_OPAQUE, &rect, nullptr, 1, nullptr));
    const RECT other = {0, 0, 6, 5};
    // Without ETO_OPAQUE nothing is filled, which the comparison below confirms over the whole
    // image.
    EXPECT_TRUE(ExtTextOut(dc.dc(), 0, 0, 0, &other, nullptr, 0, nullptr)) << "no ETO_OPAQUE";
    const RECT inverted = {4, 3, 1, 1};
    EXPECT_TRUE(ExtTextOut(dc.dc(), 0, 0, ETO_OPAQUE, &inverted, nullptr, 0, nullptr));
    const Image got = dc.Read();
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
            EXPECT_EQ(got.At(x, y), inside ? RGB(10, 20, 30) : before.At(x, y)) << x << "," << y;
        }
}

// FillRect takes a brush, or a system colour index + 1.
TEST_F(GdiTest, FillRectWithBrushOrSystemColour) {
    MemoryDC dc(gditest::FilledImage(4, 2, false, 0));
    HBRUSH brush = CreateSolidBrush(RGB(50, 60, 70));
    const RECT left = {0, 0, 2, 2}, right = {2, 0, 4, 2};
    EXPECT_NE(FillRect(dc.dc(), &left, brush), 0);
    // The system colour form is the index plus 1, so that 0 stays an invalid brush, as the check
    // below shows.
    EXPECT_NE(FillRect(dc.dc(), &right, static_cast<HBRUSH>(COLOR_BTNFACE + 1)), 0);
    EXPECT_EQ(GetPixel(dc.dc(), 1, 1), RGB(50, 60, 70));
    EXPECT_EQ(GetPixel(dc.dc(), 2, 1), GetSysColor(COLOR_BTNFACE));
    // A null brush or a null rectangle makes FillRect return 0.
    EXPECT_EQ(FillRect(dc.dc(), &left, 0), 0);
    EXPECT_EQ(FillRect(dc.dc(), nullptr, brush), 0);
    DeleteObject(brush);
}

TEST_F(GdiTest, RegionOperations) {
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(15, 12, 5, 5);  // corners in either order
    HRGN r = CreateRectRgn(0, 0, 0, 0);
    RECT box;
    EXPECT_EQ(GetRgnBox(b, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.right, 15);
    EXPECT_EQ(box.bottom, 12);
    // An empty region reports NULLREGION and a zeroed box.
    EXPECT_EQ(GetRgnBox(r, &box), NULLREGION);
    EXPECT_EQ(box.right, 0);

    struct Case {
        int mode, type;
        POINT in, out;
    };
    // a is (0, 0)-(10, 10) and b is (5, 5)-(15, 12); for example AND keeps (5, 5)-(10, 10), which
    // excludes (4, 5), XOR excludes (7, 7) as it lies in both, and DIFF keeps (9, 4) above b but
    // not (9, 5) inside it.
    const Case cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5}, {4, 5}},   {RGN_OR, COMPLEXREGION, {14, 11}, {12, 3}},
        {RGN_XOR, COMPLEXREGION, {2, 2}, {7, 7}},  {RGN_DIFF, COMPLEXREGION, {9, 4}, {9, 5}},
        {RGN_COPY, SIMPLEREGION, {0, 0}, {10, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CombineRgn(r, a, b, c.mode), c.type) << "mode " << c.mode;
        EXPECT_TRUE(PtInRegion(r, c.in.x, c.in.y)) << "mode " << c.mode;
        EXPECT_FALSE(PtInRegion(r, c.out.x, c.out.y)) << "mode " << c.mode;
    }
    // RGN_COPY needs only the first source, but RGN_OR with a null second source is an ERROR.
    EXPECT_EQ(CombineRgn(r, a, 0, RGN_COPY), SIMPLEREGION);
    EXPECT_EQ(CombineRgn(a, a, a, RGN_DIFF), NULLREGION) << "destination as a source";
    EXPECT_EQ(CombineRgn(r, a, b, 99), ERROR);
    EXPECT_EQ(CombineRgn(r, a, 0, RGN_OR), ERROR);

    // A region selected into a context is its clip region.
    MemoryDC dc(gditest::FilledImage(20, 20, false, 0));
    // Selecting a region returns the region's type, not a previously selected object.
    EXPECT_EQ(static_cast<int>(SelectObject(dc.dc(), b)), SIMPLEREGION);
    // b's box starts at (5, 5), so (4, 4) is outside the clip.
    EXPECT_EQ(GetPixel(dc.dc(), 4, 4), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc.dc(), 5, 5), 0u);
    EXPECT_TRUE(DeleteObject(b)) << "the context holds a copy";
    for (HRGN h : {a, r}) EXPECT_TRUE(DeleteObject(h));
}

// Every call given a handle that is 0, deleted, or of another kind fails
// cleanly.
TEST_F(GdiTest, InvalidHandlesFailCleanly) {
    // The deleted handles are made before the count is taken, so they play no part in it.
    HDC deletedDC = CreateCompatibleDC(0);
    DeleteDC(deletedDC);
    HBITMAP deletedBitmap = CreateBitmap(2, 2, 1, 1, nullptr);
    DeleteObject(deletedBitmap);
    HBRUSH deletedBrush = CreateSolidBrush(0);
    DeleteObject(deletedBrush);
    HRGN deletedRegion = CreateRectRgn(0, 0, 1, 1);
    DeleteObject(deletedRegion);

    MemoryDC good(gditest::FilledImage(4, 4, false, 0));
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 1, nullptr);
    HBRUSH brush = CreateSolidBrush(0);
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    const RECT rect = {0, 0, 1, 1};
    // Taken after all setup, so that every call below must end with this count: a failing call
    // creates nothing.
    const int before = W16CountGdiObjects();

    struct Call {
        const char* name;
        std::function<bool(HANDLE)> fails;
        bool nullIsTheScreen = false;  // 0 is a valid argument
    };
    // Each call is given the bad handle in place of a good one.
    const Call dcCalls[] = {
        {"CreateCompatibleDC", [](HANDLE h) { return CreateCompatibleDC(h) == 0; }, true},
        {"DeleteDC", [](HANDLE h) { return !DeleteDC(h); }},
        {"SelectObject", [&](HANDLE h) { return SelectObject(h, brush) == 0; }},
        {"CreateCompatibleBitmap", [](HANDLE h) { return CreateCompatibleBitmap(h, 2, 2) == 0; },
         true},
        {"CreateDiscardableBitmap", [](HANDLE h) { return CreateDiscardableBitmap(h, 2, 2) == 0; },
         true},
        {"BitBltDest", [&](HANDLE h) { return !BitBlt(h, 0, 0, 1, 1, good.dc(), 0, 0, SRCCOPY); }},
        {"BitBltSource",
         [&](HANDLE h) { return !BitBlt(good.dc(), 0, 0, 1, 1, h, 0, 0, SRCCOPY); }},
        {"PatBlt", [](HANDLE h) { return !PatBlt(h, 0, 0, 1, 1, WHITENESS); }},
        {"FillRect", [&](HANDLE h) { return FillRect(h, &rect, brush) == 0; }},
        {"ExtTextOut",
         [&](HANDLE h) { return !ExtTextOut(h, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr); }},
        {"SetBkColor", [](HANDLE h) { return SetBkColor(h, 0) == CLR_INVALID; }},
        {"GetBkColor", [](HANDLE h) { return GetBkColor(h) == CLR_INVALID; }},
        {"SetTextColor", [](HANDLE h) { return SetTextColor(h, 0) == CLR_INVALID; }},
        {"GetTextColor", [](HANDLE h) { return GetTextColor(h) == CLR_INVALID; }},
        {"SetWindowOrg", [](HANDLE h) { return SetWindowOrg(h, 1, 1) == 0; }},
        {"RectVisible", [&](HANDLE h) { return !RectVisible(h, &rect); }},
        {"GetPixel", [](HANDLE h) { return GetPixel(h, 0, 0) == CLR_INVALID; }},
        {"SetPixel", [](HANDLE h) { return SetPixel(h, 0, 0, 0) == CLR_INVALID; }},
        {"SelectClipRgn", [&](HANDLE h) { return SelectClipRgn(h, region) == ERROR; }},
        {"IntersectClipRect", [](HANDLE h) { return IntersectClipRect(h, 0, 0, 1, 1) == ERROR; }},
        {"StretchDIBits",
         [&](HANDLE h) {
             // The DIB itself is valid; only the context handle is bad.
             const gditest::Dib dib = gditest::MakeDib(1, 1, 24, false, {}, {}, {0});
             return StretchDIBits(h, 0, 0, 1, 1, 0, 0, 1, 1, dib.Bits(), dib.Info(), DIB_RGB_COLORS,
                                  SRCCOPY) == 0;
         }},
    };
    const Call objectCalls[] = {
        {"SelectObject", [&](HANDLE h) { return SelectObject(good.dc(), h) == 0; }},
        {"GetObject",
         [](HANDLE h) {
             BITMAP bm;
             return GetObject(h, sizeof bm, &bm) == 0;
         }},
        {"CreatePatternBrush", [](HANDLE h) { return CreatePatternBrush(h) == 0; }},
        {"FillRect", [&](HANDLE h) { return FillRect(good.dc(), &rect, h) == 0; }},
        {"CombineRgn", [&](HANDLE h) { return CombineRgn(region, h, region, RGN_OR) == ERROR; }},
        {"PtInRegion", [](HANDLE h) { return !PtInRegion(h, 0, 0); }},
        {"GetRgnBox",
         [](HANDLE h) {
             RECT r;
             return GetRgnBox(h, &r) == ERROR;
         }},
    };
    // Handles that are no context: 0, a deleted context, other kinds.
    for (const Call& call : dcCalls)
        for (HANDLE h : {HANDLE(0), deletedDC, bitmap, brush, region}) {
            // Calls for which 0 means the screen are skipped for that handle, since they would
            // succeed.
            if (h == 0 && call.nullIsTheScreen) continue;
            EXPECT_TRUE(call.fails(h)) << call.name << " with handle " << h;
        }
    // Handles that are no bitmap, brush or region as the call needs.
    for (const Call& call : objectCalls)
        for (HANDLE h : {HANDLE(0), deletedBitmap, deletedBrush, deletedRegion, good.dc()})
            EXPECT_TRUE(call.fails(h)) << call.name << " with handle " << h;
    // DeleteObject refuses 0, deleted handles and a context.
    for (HANDLE h : {HANDLE(0), deletedBitmap, deletedBrush, deletedRegion, good.dc()})
        EXPECT_FALSE(DeleteObject(h)) << h;
    // A brush is no bitmap for CreatePatternBrush.
    EXPECT_EQ(CreatePatternBrush(brush), 0);
    EXPECT_EQ(W16CountGdiObjects(), before);
    for (HANDLE h : {bitmap, brush, region}) EXPECT_TRUE(DeleteObject(h));
}

// The n-th call of each allocating operation can be made to fail; nothing
// is made by a failed call, and the next call works.
TEST_F(GdiTest, ScheduledFailures) {
    // The DIB is a byte vector, not a GDI object, so making it outside the loop leaves the counts
    // unchanged.
    const gditest::Dib dib = gditest::MakeDib(1, 1, 24, false, {}, {}, {0});
    struct Case {
        const char* name;
        int op;
        std::function<HANDLE()> make;
    };
    const Case cases[] = {
        {"CreateCompatibleDC", W16_OP_DC, [] { return CreateCompatibleDC(0); }},
        {"CreateBitmap", W16_OP_BITMAP, [] { return CreateBitmap(2, 2, 1, 1, nullptr); }},
        {"CreateCompatibleBitmap", W16_OP_BITMAP, [] { return CreateCompatibleBitmap(0, 2, 2); }},
        {"CreateDiscardableBitmap", W16_OP_BITMAP, [] { return CreateDiscardableBitmap(0, 2, 2); }},
        {"CreateDIBitmap", W16_OP_BITMAP,
         [&] {
             return CreateDIBitmap(0, &dib.Info()->bmiHeader, CBM_INIT, dib.Bits(), dib.Info(),
                                   DIB_RGB_COLORS);
         }},
        {"CreateSolidBrush", W16_OP_BRUSH, [] { return CreateSolidBrush(0); }},
        {"CreatePatternBrush", W16_OP_BRUSH,
         [] {
             // The bitmap is deleted once the brush is made, so a successful call leaves exactly
             // one object; W16_OP_BRUSH fails only the brush, not CreateBitmap.
             HBITMAP b = CreateBitmap(8, 8, 1, 1, nullptr);
             HBRUSH brush = CreatePatternBrush(b);
             DeleteObject(b);
             return brush;
         }},
        {"CreateRectRgn", W16_OP_REGION, [] { return CreateRectRgn(0, 0, 1, 1); }},
    };
    for (const Case& c : cases) {
        const int before = W16CountGdiObjects();
        const unsigned long calls = W16CallCount(c.op);
        // Fails the next call of this operation only; the second make below must succeed.
        W16FailNthCall(c.op, 1);
        EXPECT_EQ(c.make(), 0) << c.name;
        // A failed call still counts as a call.
        EXPECT_EQ(W16CallCount(c.op), calls + 1) << c.name;
        EXPECT_EQ(W16CountGdiObjects(), before) << c.name;
        HANDLE made = c.make();
        EXPECT_NE(made, 0) << c.name;
        EXPECT_EQ(W16CountGdiObjects(), before + 1) << c.name;
        // made is a context in one case; DeleteObject refuses a context, so DeleteDC takes it
        // then.
        if (!DeleteObject(made)) DeleteDC(made);
        EXPECT_EQ(W16CountGdiObjects(), before) << c.name;
    }
}

}  // namespace
