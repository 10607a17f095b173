// Screen contexts: the framebuffer, window origins and window clip areas.
#include <gtest/gtest.h>

#include "gdi_helpers.h"
#include "screen_dc.h"
#include "w16host.h"

namespace {

using gditest::GdiTest;
using gditest::Image;
using gditest::MemoryDC;

uint32_t ScreenPixel(int x, int y) {
    W16SCREEN screen;
    W16GetScreen(&screen);
    return screen.pixels[y * screen.pitch + x];
}

w16::Region WholeScreen() { return w16::Region(w16::Rect{0, 0, 640, 480}); }

// Paints the whole screen one colour through a context like GetDC(NULL).
void ClearScreen(COLORREF colour) {
    HDC screen = w16::CreateWindowDC(0, 0, WholeScreen());
    ASSERT_NE(screen, 0);
    SetBkColor(screen, colour);
    RECT all = {0, 0, 640, 480};
    ASSERT_TRUE(ExtTextOut(screen, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr));
    EXPECT_TRUE(w16::ReleaseWindowDC(screen));
}

TEST_F(GdiTest, ScreenIsA640By480TrueColourFramebuffer) {
    W16SCREEN screen;
    W16GetScreen(&screen);
    EXPECT_NE(screen.pixels, nullptr);
    EXPECT_EQ(screen.width, 640);
    EXPECT_EQ(screen.height, 480);
    EXPECT_EQ(screen.pitch, 640);
    ClearScreen(RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(ScreenPixel(0, 0), 0x563412u);
    EXPECT_EQ(ScreenPixel(639, 479), 0x563412u);
}

// Device (0, 0) is the window's origin on the screen; drawing stays inside
// the window's clip area, and the brush pattern is aligned to the window.
TEST_F(GdiTest, WindowContextDrawsAtItsOriginInsideItsArea) {
    ClearScreen(RGB(0, 0, 0));
    w16::Region area(w16::Rect{0, 0, 30, 10});
    area.Union(w16::Rect{5, 10, 12, 25});
    const Image pattern = gditest::RandomImage(8, 8, false, 1);
    HBRUSH brush = gditest::MakePatternBrush(pattern);
    HDC dc = w16::CreateWindowDC(101, 63, area);
    ASSERT_NE(dc, 0);
    HGDIOBJ old = SelectObject(dc, brush);
    ASSERT_TRUE(PatBlt(dc, -5, -5, 60, 60, PATCOPY));
    SelectObject(dc, old);
    EXPECT_TRUE(w16::ReleaseWindowDC(dc));
    DeleteObject(brush);
    for (int y = -3; y < 30; ++y)
        for (int x = -3; x < 35; ++x) {
            bool inside = area.Contains(x, y);
            EXPECT_EQ(ScreenPixel(101 + x, 63 + y), inside ? pattern.At(x & 7, y & 7) : 0u)
                << x << "," << y;
        }
}

// A window reaching past the screen's edge draws only on the screen.
TEST_F(GdiTest, WindowContextStopsAtTheScreenEdge) {
    ClearScreen(RGB(0, 0, 0));
    HDC dc = w16::CreateWindowDC(630, 470, w16::Region(w16::Rect{0, 0, 40, 40}));
    ASSERT_NE(dc, 0);
    EXPECT_TRUE(PatBlt(dc, 0, 0, 40, 40, WHITENESS));
    EXPECT_EQ(GetPixel(dc, 9, 9), 0xFFFFFFu);
    EXPECT_EQ(GetPixel(dc, 10, 9), CLR_INVALID);
    RECT offScreen = {10, 0, 40, 40};
    EXPECT_FALSE(RectVisible(dc, &offScreen));
    EXPECT_TRUE(w16::ReleaseWindowDC(dc));
    EXPECT_EQ(ScreenPixel(639, 479), 0xFFFFFFu);
    EXPECT_EQ(ScreenPixel(629, 479), 0u);
}

// Blits between windows of the one screen, overlapping included.
TEST_F(GdiTest, ScreenToScreenCopyReadsTheSourceFirst) {
    ClearScreen(RGB(0, 0, 0));
    const Image glyph = gditest::RandomImage(16, 15, false, 2);
    MemoryDC memory(glyph);
    HDC a = w16::CreateWindowDC(200, 100, WholeScreen());
    HDC b = w16::CreateWindowDC(205, 103, WholeScreen());
    ASSERT_TRUE(BitBlt(a, 0, 0, 16, 15, memory.dc(), 0, 0, SRCCOPY));
    ASSERT_TRUE(BitBlt(b, 0, 0, 16, 15, a, 0, 0, SRCCOPY));  // 5, 3 further on
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 21; ++x) {
            uint32_t expected = 0;
            if (x < 16 && y < 15) expected = glyph.At(x, y);
            if (x >= 5 && y >= 3) expected = glyph.At(x - 5, y - 3);
            ASSERT_EQ(ScreenPixel(200 + x, 100 + y), expected) << x << "," << y;
        }
    // And back into memory, from the screen.
    MemoryDC copy(gditest::FilledImage(16, 15, false, 0));
    ASSERT_TRUE(BitBlt(copy.dc(), 0, 0, 16, 15, b, 0, 0, SRCCOPY));
    EXPECT_EQ(copy.Read().pixels, glyph.pixels);
    EXPECT_TRUE(w16::ReleaseWindowDC(a));
    EXPECT_TRUE(w16::ReleaseWindowDC(b));
}

// Screen contexts count as objects while alive, hold no bitmap, are made
// and released only through the window manager's calls, and give colour
// bitmaps.
TEST_F(GdiTest, WindowContextRules) {
    const int start = W16CountGdiObjects();
    HDC dc = w16::CreateWindowDC(0, 0, WholeScreen());
    ASSERT_NE(dc, 0);
    EXPECT_EQ(W16CountGdiObjects(), start + 1);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    BITMAP bm;
    ASSERT_EQ(GetObject(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(SelectObject(dc, bitmap), 0);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteDC(dc));
    HDC memory = CreateCompatibleDC(dc);
    ASSERT_NE(memory, 0);
    EXPECT_FALSE(w16::ReleaseWindowDC(memory));
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_TRUE(w16::ReleaseWindowDC(dc));
    EXPECT_FALSE(w16::ReleaseWindowDC(dc));
    EXPECT_EQ(W16CountGdiObjects(), start);

    W16FailNthCall(W16_OP_DC, 1);
    EXPECT_EQ(w16::CreateWindowDC(0, 0, WholeScreen()), 0);
    EXPECT_EQ(W16CountGdiObjects(), start);
}

}  // namespace
