// The screen's damage from every kind of GDI write: each pixel a call
// changes on the screen lies in a rectangle W16TakeScreenDamage reports,
// and each reported rectangle lies in the context's area; drawing into a
// memory bitmap reports nothing.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gdi_helpers.h"
#include "screen_dc.h"
#include "w16host.h"

namespace {

using gditest::GdiTest;

// TakeDamage reads at most this many rectangles per call and keeps as many as W16TakeScreenDamage
// reports.
constexpr int kMaxRects = 64;
constexpr int kOriginX = 101, kOriginY = 63;  // the context's origin on the screen
constexpr int kWidth = 200, kHeight = 60;     // and its area from there

// Copies only the first `width` pixels of each row, leaving out any pitch padding. The copy is
// packed, and ExpectDamageOf indexes it with W16_SCREEN_WIDTH.
std::vector<uint32_t> Snapshot() {
    W16SCREEN screen;
    W16GetScreen(&screen);
    std::vector<uint32_t> copy;
    for (int y = 0; y < screen.height; ++y)
        copy.insert(copy.end(), screen.pixels + y * screen.pitch,
                    screen.pixels + y * screen.pitch + screen.width);
    return copy;
}

std::vector<RECT> TakeDamage() {
    RECT rects[kMaxRects];
    const int n = W16TakeScreenDamage(rects, kMaxRects);
    return std::vector<RECT>(rects, rects + n);
}

// Runs `draw` on a screen context and checks the damage it leaves.
void ExpectDamageOf(const char* what, const std::function<void(HDC)>& draw) {
    SCOPED_TRACE(what);
    HDC dc = w16::CreateWindowDC(kOriginX, kOriginY, w16::Region(w16::Rect{0, 0, kWidth, kHeight}));
    ASSERT_NE(dc, 0);
    // Discards damage still pending from earlier drawing, so only what `draw` reports is checked.
    TakeDamage();
    const std::vector<uint32_t> before = Snapshot();
    draw(dc);
    const std::vector<RECT> damage = TakeDamage();
    const std::vector<uint32_t> after = Snapshot();
    EXPECT_TRUE(w16::ReleaseWindowDC(dc));

    // A changed pixel counts as covered if it lies in any reported rectangle, with right and
    // bottom exclusive. For example, with {101, 63, 301, 123}, x = 300 is inside and x = 301 is
    // not.
    long changed = 0, missed = 0;
    for (int y = 0; y < W16_SCREEN_HEIGHT; ++y)
        for (int x = 0; x < W16_SCREEN_WIDTH; ++x) {
            const size_t i = static_cast<size_t>(y) * W16_SCREEN_WIDTH + x;
            if (before[i] == after[i]) continue;
            ++changed;
            bool covered = false;
            for (const RECT& r : damage)
                covered = covered || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
            if (!covered) ++missed;
        }
    // Each case must change at least one pixel, or the coverage check below would pass with
    // nothing to check.
    EXPECT_GT(changed, 0) << "the call drew nothing";
    EXPECT_EQ(missed, 0) << "changed pixels outside the damage";
    // Every rectangle must be non-empty and lie within the screen span (101, 63) to (301, 123)
    // that the context covers.
    for (const RECT& r : damage) {
        EXPECT_LT(r.left, r.right);
        EXPECT_LT(r.top, r.bottom);
        EXPECT_GE(r.left, kOriginX);
        EXPECT_GE(r.top, kOriginY);
        EXPECT_LE(r.right, kOriginX + kWidth);
        EXPECT_LE(r.bottom, kOriginY + kHeight);
    }
}

TEST_F(GdiTest, EveryScreenWriteIsDamageAndNoMemoryWriteIs) {
    ExpectDamageOf("solid fill", [](HDC dc) {
        SetBkColor(dc, RGB(10, 20, 30));
        // The rectangle reaches far past the area, so both the fill and its damage must be cut to
        // the 200 x 60 area.
        const RECT all{-50, -50, 500, 500};
        ExtTextOut(dc, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
    });
    ExpectDamageOf("bold italic underlined text", [](HDC dc) {
        HFONT font = CreateFont(16, 0, 0, 0, FW_BOLD, TRUE, TRUE, TRUE, 0, 0, 0, 0, 0, "System");
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(250, 240, 230));
        // Starting at x = 150, the wide glyphs pass column 200, so the damage must stop at the
        // area's edge.
        TextOut(dc, 150, 20, "Wide WWW text", 13);  // runs past the right edge
        // Bold and slanted ink reaches past the last letter's advance.
        SetTextAlign(dc, TA_BASELINE);
        TextOut(dc, 20, 40, "fW", 2);
        SelectObject(dc, old);
        DeleteObject(font);
    });
    ExpectDamageOf("single pixels", [](HDC dc) {
        SetPixel(dc, 3, 4, RGB(1, 2, 3));
        SetPixel(dc, kWidth - 1, kHeight - 1, RGB(4, 5, 6));
        // Column 200 is just past the last column (199), so this call must change nothing and
        // report no damage.
        SetPixel(dc, kWidth, 0, RGB(7, 8, 9));  // outside: nothing
    });
    ExpectDamageOf("pattern brush, a raster operation reading the screen", [](HDC dc) {
        HBRUSH brush = gditest::MakePatternBrush(gditest::RandomImage(8, 8, false, 3));
        HGDIOBJ old = SelectObject(dc, brush);
        // PATINVERT reads the destination. Device columns 20..60 and rows 5..35 land on screen at
        // 121..161 and 68..98.
        PatBlt(dc, 20, 5, 40, 30, PATINVERT);
        SelectObject(dc, old);
        DeleteObject(brush);
    });
    ExpectDamageOf("copy from a memory bitmap", [](HDC dc) {
        gditest::MemoryDC memory(gditest::RandomImage(30, 20, false, 4));
        BitBlt(dc, 90, 30, 30, 20, memory.dc(), 0, 0, SRCCOPY);
        BitBlt(dc, 130, 30, 30, 20, memory.dc(), 0, 0, SRCINVERT);
    });
    ExpectDamageOf("screen to screen, overlapping", [](HDC dc) {
        // Source (0, 0) and destination (5, 5) overlap, so pixels are read from a region this same
        // call writes.
        BitBlt(dc, 5, 5, 100, 40, dc, 0, 0, SRCCOPY);
        BitBlt(dc, 0, 0, 60, 30, dc, 3, 2, NOTSRCCOPY);
    });
    ExpectDamageOf("device-independent bits", [](HDC dc) {
        const gditest::Dib dib =
            gditest::MakeDib(4, 3, 24, false, {}, {}, std::vector<COLORREF>(12, RGB(9, 99, 199)));
        // Stretching 4 x 3 to 40 x 30 at (170, 40) would reach x = 210 and y = 70, past the area
        // on both axes.
        StretchDIBits(dc, 170, 40, 40, 30, 0, 0, 4, 3, dib.Bits(), dib.Info(), DIB_RGB_COLORS,
                      SRCCOPY);
    });

    // A memory bitmap is not the screen.
    TakeDamage();
    {
        gditest::MemoryDC memory(gditest::RandomImage(40, 40, false, 5));
        PatBlt(memory.dc(), 0, 0, 40, 40, WHITENESS);
        SetPixel(memory.dc(), 1, 1, RGB(1, 1, 1));
        TextOut(memory.dc(), 0, 0, "ink", 3);
    }
    // Drawing only into memory bitmaps must leave a pending damage count of zero.
    EXPECT_EQ(W16TakeScreenDamage(nullptr, 0), 0);
}

}  // namespace
