// Where blits land: window origins, clip regions, the edges of the source,
// overlapping copies.
#include <gtest/gtest.h>

#include "gdi_helpers.h"

namespace {

using gditest::GdiTest;
using gditest::Image;
using gditest::MemoryDC;

// Masks the inverted source of NOTSRCCOPY down to the 24 bits that pixels carry.
constexpr uint32_t kWhite = 0xFFFFFF;

// A half-open rectangle: right and bottom are excluded, as in a RECT or a clip region.
struct Box {
    int left, top, right, bottom;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

TEST_F(GdiTest, WindowOriginShiftsTheDestination) {
    const Image src = gditest::RandomImage(4, 3, false, 1);
    const Image before = gditest::RandomImage(10, 8, false, 2);
    MemoryDC source(src);
    MemoryDC dest(before);
    // The previous origin comes back packed as MAKELONG(x, y); a new context starts at (0, 0).
    EXPECT_EQ(SetWindowOrg(dest.dc(), 100, 50), static_cast<DWORD>(MAKELONG(0, 0)));
    EXPECT_EQ(GetWindowOrg(dest.dc()), static_cast<DWORD>(MAKELONG(100, 50)));
    // With origin (100, 50), logical (102, 53) is device (2, 3), so the 4 x 3 block covers x 2 to
    // 5 and y 3 to 5, as checked below.
    ASSERT_TRUE(BitBlt(dest.dc(), 102, 53, 4, 3, source.dc(), 0, 0, SRCCOPY));
    // The origin goes back to (0, 0) before Read, because ReadPixels reads logical (0, 0) onwards
    // through GetPixel.
    EXPECT_EQ(SetWindowOrg(dest.dc(), 0, 0), static_cast<DWORD>(MAKELONG(100, 50)));
    const Image got = dest.Read();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            bool inside = x >= 2 && x < 6 && y >= 3 && y < 6;
            EXPECT_EQ(got.At(x, y), inside ? src.At(x - 2, y - 3) : before.At(x, y))
                << "(" << x << ", " << y << ")";
        }
}

// As the glyph surface is used: after origin (X, 0), logical X + u reads
// pixel u of the selected bitmap; negative origins work alike.
TEST_F(GdiTest, WindowOriginShiftsTheSource) {
    const Image src = gditest::RandomImage(12, 5, false, 3);
    MemoryDC source(src);
    for (int originX : {48, -3}) {
        // The negative case shifts both axes; origin 48 shifts x only.
        const int originY = originX < 0 ? -2 : 0;
        MemoryDC dest(gditest::FilledImage(4, 2, false, 0));
        SetWindowOrg(source.dc(), originX, originY);
        // Logical (originX + 5, originY + 1) is bitmap pixel (5, 1) for either origin; with origin
        // 48 the logical x of 53 lies far past the 12-pixel bitmap, so only the origin makes it
        // readable.
        ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 4, 2, source.dc(), originX + 5, originY + 1, SRCCOPY));
        const Image got = dest.Read();
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(got.At(x, y), src.At(x + 5, y + 1));
    }
    SetWindowOrg(source.dc(), 0, 0);
}

// GetPixel and SetPixel take logical coordinates too.
TEST_F(GdiTest, PixelsUseLogicalCoordinates) {
    MemoryDC dc(gditest::FilledImage(4, 4, false, 0));
    SetWindowOrg(dc.dc(), 10, 20);
    EXPECT_EQ(SetPixel(dc.dc(), 11, 22, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dc.dc(), 11, 22), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dc.dc(), 1, 2), CLR_INVALID);  // device (-9, -18)
    // Logical (14, 20) is device (4, 0), one column past the 4-pixel width.
    EXPECT_EQ(GetPixel(dc.dc(), 14, 20), CLR_INVALID);
    SetWindowOrg(dc.dc(), 0, 0);
    // The pixel set through logical (11, 22) is read at device (1, 2) once the origin is back at
    // zero.
    EXPECT_EQ(GetPixel(dc.dc(), 1, 2), RGB(1, 2, 3));
}

// The brush pattern follows device coordinates, not logical ones.
TEST_F(GdiTest, PatternAlignsToDevicePixels) {
    const Image pattern = gditest::RandomImage(8, 8, false, 4);
    HBRUSH brush = gditest::MakePatternBrush(pattern);
    MemoryDC dest(gditest::FilledImage(13, 11, false, 0));
    SetWindowOrg(dest.dc(), 3, 5);
    HGDIOBJ old = SelectObject(dest.dc(), brush);
    // Logical (3, 5) is device (0, 0), so the fill covers the whole 13 x 11 bitmap.
    ASSERT_TRUE(PatBlt(dest.dc(), 3, 5, 13, 11, PATCOPY));
    SelectObject(dest.dc(), old);
    SetWindowOrg(dest.dc(), 0, 0);
    DeleteObject(brush);
    const Image got = dest.Read();
    // The pattern is indexed by device x % 8 and y % 8; following logical coordinates would shift
    // every expected pixel by (3, 5).
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x) EXPECT_EQ(got.At(x, y), pattern.At(x % 8, y % 8));
}

// A clip region of several rectangles: exactly its pixels change.
TEST_F(GdiTest, ClipRegionOfSeveralRectangles) {
    const Box boxes[] = {{1, 1, 5, 4}, {7, 2, 12, 8}, {3, 6, 6, 10}};
    HRGN region = CreateRectRgn(1, 1, 5, 4);
    HRGN part = CreateRectRgn(7, 2, 12, 8);
    // The three rectangles are disjoint, so their union needs more than one rectangle and is
    // COMPLEXREGION.
    EXPECT_EQ(CombineRgn(region, region, part, RGN_OR), COMPLEXREGION);
    DeleteObject(part);
    part = CreateRectRgn(3, 6, 6, 10);
    EXPECT_EQ(CombineRgn(region, region, part, RGN_OR), COMPLEXREGION);
    DeleteObject(part);

    const Image src = gditest::RandomImage(14, 10, false, 5);
    const Image before = gditest::RandomImage(14, 10, false, 6);
    MemoryDC source(src);
    MemoryDC dest(before);
    EXPECT_EQ(SelectClipRgn(dest.dc(), region), COMPLEXREGION);
    DeleteObject(region);            // the context keeps its own copy
    SetWindowOrg(dest.dc(), -2, 0);  // the clip stays in device coordinates
    // Logical x -2 is device x 0, so the 14 x 10 block covers the bitmap and source pixel (x, y)
    // lands unshifted on device (x, y).
    ASSERT_TRUE(BitBlt(dest.dc(), -2, 0, 14, 10, source.dc(), 0, 0, SRCCOPY));
    SetWindowOrg(dest.dc(), 0, 0);
    Image got = dest.Read();  // GetPixel outside the clip reads CLR_INVALID
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 14; ++x) {
            bool inside = false;
            for (const Box& b : boxes) inside = inside || b.Contains(x, y);
            EXPECT_EQ(got.At(x, y), inside ? src.At(x, y) : CLR_INVALID) << x << "," << y;
        }

    // IntersectClipRect narrows it further; then removing the clip shows
    // that nothing outside the region was touched.
    EXPECT_EQ(IntersectClipRect(dest.dc(), 0, 0, 9, 10), COMPLEXREGION);
    // The clip is now the region cut to x < 9: of the second box (x 7 to 11) only columns 7 and 8
    // go black.
    ASSERT_TRUE(PatBlt(dest.dc(), 0, 0, 14, 10, BLACKNESS));
    // With no clip left, the whole bitmap is visible again, so Read reaches pixels outside the old
    // region.
    EXPECT_EQ(SelectClipRgn(dest.dc(), 0), SIMPLEREGION);
    got = dest.Read();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 14; ++x) {
            bool inside = false;
            for (const Box& b : boxes) inside = inside || b.Contains(x, y);
            // Outside the region the first blit never wrote; inside it, x < 9 went black and the
            // rest keeps the source from the first blit.
            uint32_t expected = !inside ? before.At(x, y) : x < 9 ? 0 : src.At(x, y);
            EXPECT_EQ(got.At(x, y), expected) << x << "," << y;
        }
}

TEST_F(GdiTest, RectVisibleFollowsTheClip) {
    MemoryDC dc(gditest::FilledImage(20, 20, false, 0));
    IntersectClipRect(dc.dc(), 5, 5, 10, 10);
    struct Case {
        RECT rect;
        BOOL visible;
    };
    // The clip spans device (5, 5) to (10, 10): a rectangle ending at 5 misses it, one ending at 6
    // overlaps pixel (5, 5), one from (9, 9) overlaps pixel (9, 9), one starting at x 10 begins at
    // the excluded edge, and one of zero width is empty.
    const Case cases[] = {{{0, 0, 5, 5}, FALSE},
                          {{0, 0, 6, 6}, TRUE},
                          {{9, 9, 30, 30}, TRUE},
                          {{10, 0, 20, 20}, FALSE},
                          {{6, 6, 6, 8}, FALSE}};
    for (const Case& c : cases)
        EXPECT_EQ(RectVisible(dc.dc(), &c.rect), c.visible)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
    SetWindowOrg(dc.dc(), -5, -5);  // logical (0, 0) is now device (5, 5)
    const RECT logical = {0, 0, 1, 1};
    EXPECT_TRUE(RectVisible(dc.dc(), &logical));
    // With no clip, only the 20 x 20 bitmap bounds what is visible.
    EXPECT_EQ(SelectClipRgn(dc.dc(), 0), SIMPLEREGION);
    const RECT inBitmap = {10, 10, 20, 20};    // device (15, 15) to (25, 25)
    const RECT pastBitmap = {15, 15, 20, 20};  // device (20, 20) onwards
    EXPECT_TRUE(RectVisible(dc.dc(), &inBitmap));
    EXPECT_FALSE(RectVisible(dc.dc(), &pastBitmap));
}

// Source pixels outside the source bitmap leave their destination pixels
// alone; the destination is cut to its bitmap.
TEST_F(GdiTest, EdgesOfSourceAndDestination) {
    const Image src = gditest::RandomImage(4, 3, false, 7);
    const Image before = gditest::RandomImage(8, 6, false, 8);
    MemoryDC source(src);
    MemoryDC dest(before);
    // Source (-2, -1) puts the first two columns and the first row of the block outside the
    // source, so those destination pixels keep their values; source (0, 0) lands on destination
    // (3, 2).
    ASSERT_TRUE(BitBlt(dest.dc(), 1, 1, 7, 5, source.dc(), -2, -1, SRCCOPY));
    // The block overruns the right edge (x 6 to 9 on a width of 8) and the top (y -1); only
    // destination x 6 to 7, y 0 to 1 are written, from source rows 1 and 2.
    ASSERT_TRUE(BitBlt(dest.dc(), 6, -1, 4, 3, source.dc(), 0, 0, SRCCOPY));
    const Image got = dest.Read();
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            uint32_t expected = before.At(x, y);
            int sx = x - 1 - 2, sy = y - 1 - 1;  // first blit
            if (sx >= 0 && sx < 4 && sy >= 0 && sy < 3) expected = src.At(sx, sy);
            // Destination row 0 reads source row 1, because source row 0 would land on row -1.
            sx = x - 6, sy = y + 1;  // second blit
            if (sx >= 0 && sx < 4 && sy >= 0 && sy < 3) expected = src.At(sx, sy);
            EXPECT_EQ(got.At(x, y), expected) << x << "," << y;
        }
}

// Extents of 0 or less draw nothing.
TEST_F(GdiTest, EmptyExtentsDrawNothing) {
    const Image before = gditest::RandomImage(4, 4, false, 9);
    MemoryDC dc(before);
    // Zero width, negative height and negative width each return TRUE; NOTSRCCOPY would change any
    // pixel it touched, so a single drawn pixel would show in the comparison.
    EXPECT_TRUE(PatBlt(dc.dc(), 0, 0, 0, 4, WHITENESS));
    EXPECT_TRUE(PatBlt(dc.dc(), 0, 0, 4, -1, WHITENESS));
    EXPECT_TRUE(BitBlt(dc.dc(), 0, 0, -4, 4, dc.dc(), 0, 0, NOTSRCCOPY));
    EXPECT_EQ(dc.Read().pixels, before.pixels);
}

// Source and destination overlapping in one bitmap: every result pixel is
// computed from the source as it was before the call, in all directions.
TEST_F(GdiTest, OverlappingBlitReadsTheSourceFirst) {
    struct Case {
        int dx, dy, sx, sy;
        DWORD rop;
    };
    // The block moves down-right, up-left, right only, down only, and up two with a right shift of
    // one; the SRCINVERT and SRCAND cases also read the destination, which must likewise be its
    // value before the call.
    const Case cases[] = {{2, 1, 0, 0, SRCCOPY},
                          {0, 0, 2, 1, SRCCOPY},
                          {3, 0, 0, 0, SRCINVERT},
                          {0, 2, 0, 0, SRCCOPY},
                          {1, 0, 0, 2, SRCAND}};
    for (const Case& c : cases) {
        const Image before = gditest::RandomImage(12, 8, false, 10);
        MemoryDC dc(before);
        ASSERT_TRUE(BitBlt(dc.dc(), c.dx, c.dy, 8, 6, dc.dc(), c.sx, c.sy, c.rop));
        const Image got = dc.Read();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x) {
                uint32_t expected = before.At(x, y);
                if (x >= c.dx && x < c.dx + 8 && y >= c.dy && y < c.dy + 6) {
                    // Expected values come from before only; a copy that reads pixels it has
                    // already written would repeat them and fail here.
                    uint32_t s = before.At(x - c.dx + c.sx, y - c.dy + c.sy);
                    if (c.rop == SRCCOPY) expected = s;
                    if (c.rop == SRCINVERT) expected = s ^ before.At(x, y);
                    if (c.rop == SRCAND) expected = s & before.At(x, y);
                }
                ASSERT_EQ(got.At(x, y), expected) << x << "," << y << " case " << c.dx << c.dy;
            }
    }
}

// The checked-button mask step: mask(i, j) AND mask(i - 1, j - 1).
TEST_F(GdiTest, OverlappingMaskWidening) {
    // On a monochrome mask every pixel is 0 or 0xFFFFFF, so AND stays within those two values.
    const Image before = gditest::RandomImage(21, 19, true, 11);
    MemoryDC mask(before);
    // The destination lies one pixel down-right of the source and overlaps almost all of it; row 0
    // and column 0 are outside the block and keep their values.
    ASSERT_TRUE(BitBlt(mask.dc(), 1, 1, 20, 18, mask.dc(), 0, 0, SRCAND));
    const Image got = mask.Read();
    for (int j = 0; j < 19; ++j)
        for (int i = 0; i < 21; ++i) {
            uint32_t expected =
                i >= 1 && j >= 1 ? before.At(i, j) & before.At(i - 1, j - 1) : before.At(i, j);
            ASSERT_EQ(got.At(i, j), expected) << i << "," << j;
        }
}

}  // namespace

// Overlapping source and destination under a clip region of several
// rectangles: whatever order the clip's pieces are drawn in, every result
// pixel comes from the bitmap as it was before the call, through the loop
// of whole blocks (copy, and) and through the span-by-span one (invert,
// not-copy).
TEST_F(GdiTest, OverlappingBlitUnderAClipOfSeveralPieces) {
    // The boxes overlap each other (the first and second on x 4 to 8, y 3 to 4), and pixels in the
    // overlaps must be drawn only once.
    const Box boxes[] = {{0, 0, 9, 5}, {4, 3, 15, 8}, {2, 7, 6, 12}};
    struct Case {
        int dx, dy, sx, sy;
        DWORD rop;
    };
    // Each rop is tried with the destination after the source and then before it.
    const Case cases[] = {{3, 2, 0, 0, SRCCOPY},    {0, 0, 3, 2, SRCCOPY},
                          {0, 3, 2, 0, SRCAND},     {2, 0, 0, 3, SRCAND},
                          {1, 1, 0, 0, SRCINVERT},  {0, 0, 1, 1, SRCINVERT},
                          {3, 0, 0, 2, NOTSRCCOPY}, {0, 2, 3, 0, NOTSRCCOPY}};
    for (const Case& c : cases) {
        const Image before = gditest::RandomImage(16, 12, false, 12);
        MemoryDC dc(before);
        HRGN clip = CreateRectRgn(boxes[0].left, boxes[0].top, boxes[0].right, boxes[0].bottom);
        for (const Box& b : {boxes[1], boxes[2]}) {
            HRGN part = CreateRectRgn(b.left, b.top, b.right, b.bottom);
            ASSERT_EQ(CombineRgn(clip, clip, part, RGN_OR), COMPLEXREGION);
            DeleteObject(part);
        }
        ASSERT_EQ(SelectClipRgn(dc.dc(), clip), COMPLEXREGION);
        DeleteObject(clip);
        // The largest offset is 3, and 3 + 12 ≤ 16 and 3 + 9 ≤ 12, so source and destination both
        // stay inside the bitmap and no pixel is cut by an edge.
        ASSERT_TRUE(BitBlt(dc.dc(), c.dx, c.dy, 12, 9, dc.dc(), c.sx, c.sy, c.rop));
        // The clip is removed before Read, otherwise GetPixel gives CLR_INVALID outside the
        // region.
        SelectClipRgn(dc.dc(), 0);
        const Image got = dc.Read();
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                bool clipped = false;
                for (const Box& b : boxes) clipped = clipped || b.Contains(x, y);
                const uint32_t d = before.At(x, y);
                uint32_t expected = d;
                if (clipped && x >= c.dx && x < c.dx + 12 && y >= c.dy && y < c.dy + 9) {
                    const uint32_t s = before.At(x - c.dx + c.sx, y - c.dy + c.sy);
                    if (c.rop == SRCCOPY) expected = s;
                    if (c.rop == SRCAND) expected = s & d;
                    if (c.rop == SRCINVERT) expected = s ^ d;
                    // The inverted source has its high byte set by ~, so it is masked to 24 bits.
                    if (c.rop == NOTSRCCOPY) expected = ~s & kWhite;
                }
                ASSERT_EQ(got.At(x, y), expected)
                    << x << "," << y << " rop 0x" << std::hex << c.rop << std::dec << " to " << c.dx
                    << "," << c.dy << " from " << c.sx << "," << c.sy;
            }
    }
}
