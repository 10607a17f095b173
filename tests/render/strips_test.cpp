// SELECTBM, CREATEMASK and PATB on the shared glyph and mask surfaces.
#include "render/render.h"
#include "render_support.h"

using namespace kextbar;

namespace rendertest {
namespace {

// Each test runs between INITGLOBALOBJECTS and FREEGLOBALOBJECTS, so hdcGlyphs and hdcMono exist
// for the whole test body; a failed init stops the test in SetUp.
class StripsTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(INITGLOBALOBJECTS());
    }
    void TearDown() override {
        FREEGLOBALOBJECTS();
        RenderTest::TearDown();
    }

    // Puts the glyph surface's earlier bitmap back, as a paint does at its end.
    void Deselect(HGDIOBJ hbmOld) {
        // SELECTBM answers 0 when it selected nothing and 1 when the strip was already selected;
        // neither is a bitmap to put back, so only other handles are restored.
        if (hbmOld > 1) SelectObject(hdcGlyphs, hbmOld);
    }

    // Reads the window origin's x as a signed 16-bit value, so an origin moved left reads negative
    // rather than as a large word.
    int OriginX() const { return static_cast<int16_t>(LOWORD(GetWindowOrg(hdcGlyphs))); }

    // Every pixel of glyph g as the glyph surface shows it at x = g * 16.
    void ExpectGlyphShown(int g) {
        // Relies on SELECTBM having shifted the origin to the strip's first glyph: with strips of
        // 3 and 5 glyphs and origin 48, glyph 7 at logical x 112 lands on device x 64, the fifth
        // cell of the second strip.
        int wrong = 0;
        for (int v = 0; v < 15; v++) {
            for (int u = 0; u < 16; u++) {
                if (GetPixel(hdcGlyphs, g * 16 + u, v) != GlyphColor(g, u, v)) wrong++;
            }
        }
        EXPECT_EQ(wrong, 0) << "glyph " << g;
    }
};

TEST_F(StripsTest, FindsTheStripOfEachGlyphAndShiftsTheOrigin) {
    TestHeader header;
    header.AddStrip(3, hModule, kStrip3);
    header.AddStrip(5, hModule, kStrip5);
    struct Case {
        int glyph;
        int strip;
        int origin;
    };
    // Strip 0 holds glyphs 0 to 2 and strip 1 holds glyphs 3 to 7, so a strip-1 glyph moves the
    // origin to 3 * 16 = 48; the last case returns to strip 0 to show the origin goes back to 0.
    for (const Case& c : {Case{2, 0, 0}, Case{3, 1, 48}, Case{7, 1, 48}, Case{0, 0, 0}}) {
        SCOPED_TRACE("glyph " + std::to_string(c.glyph));
        // Clearing the record forces a real selection in each case; with the record still naming
        // the strip, SELECTBM would answer 1 and select nothing.
        nSelectedBM = -1;
        HBITMAP hbmOld = SELECTBM(hdcGlyphs, header.Get(), c.glyph);
        ASSERT_NE(hbmOld, 0);
        EXPECT_EQ(nSelectedBM, c.strip);
        EXPECT_EQ(OriginX(), c.origin);
        // The strip's handle is kept in the header once it has been loaded.
        EXPECT_NE(header.Strip(c.strip).hbm, 0);
        ExpectGlyphShown(c.glyph);
        Deselect(hbmOld);
    }

    // Beyond all strips: nothing is selected and the record stays.
    nSelectedBM = 1;
    // Glyph 8 is the first one past the 3 + 5 glyphs that exist; 2047 is far beyond them.
    EXPECT_EQ(SELECTBM(hdcGlyphs, header.Get(), 8), 0);
    EXPECT_EQ(SELECTBM(hdcGlyphs, header.Get(), 2047), 0);
    EXPECT_EQ(nSelectedBM, 1);
}

TEST_F(StripsTest, TheSelectedStripAnswersOneWithoutTouchingTheSurface) {
    TestHeader header;
    header.AddStrip(3, hModule, kStrip3);
    header.AddStrip(5, hModule, kStrip5);
    nSelectedBM = -1;
    HBITMAP hbmOld = SELECTBM(hdcGlyphs, header.Get(), 3);
    ASSERT_NE(hbmOld, 0);
    // Kept to show that reselecting after a reset hands back this very bitmap.
    const HBITMAP hbmStrip = header.Strip(1).hbm;

    // The origin is moved by hand so that a second SELECTBM that set it again would be noticed.
    SetWindowOrg(hdcGlyphs, 5, 0);
    // Glyph 6 is also in strip 1, the strip the record names, so the call answers 1 at once.
    EXPECT_EQ(SELECTBM(hdcGlyphs, header.Get(), 6), 1);
    EXPECT_EQ(OriginX(), 5) << "the origin is not set again";

    // Once the record is reset the strip is selected again: the bitmap it
    // replaces is the strip itself.
    nSelectedBM = -1;
    EXPECT_EQ(SELECTBM(hdcGlyphs, header.Get(), 6), hbmStrip);
    EXPECT_EQ(OriginX(), 48);
    Deselect(hbmOld);
}

TEST_F(StripsTest, EmptyStripsHoldNoGlyph) {
    TestHeader header;
    header.AddStrip(0, hModule, 99);  // never looked at, so never loaded
    header.AddStrip(3, hModule, kStrip3);
    header.AddStrip(0, hModule, 98);
    header.AddStrip(5, hModule, kStrip5);
    // Counted from here, so only the lookups made by the SELECTBM calls below are measured.
    const unsigned long finds = W16CallCount(W16_OP_FINDRESOURCE);

    nSelectedBM = -1;
    HBITMAP hbmOld = SELECTBM(hdcGlyphs, header.Get(), 0);
    ASSERT_NE(hbmOld, 0);
    // A strip with zero glyphs holds no index, so glyph 0 falls in the first strip that has
    // glyphs, at index 1, and the origin stays 0.
    EXPECT_EQ(nSelectedBM, 1);
    EXPECT_EQ(OriginX(), 0);
    // Glyph 3 is past strip 1's three glyphs and passes over the empty strip 2, so it lands at
    // index 3 with origin 48.
    ASSERT_NE(SELECTBM(hdcGlyphs, header.Get(), 3), 0);
    EXPECT_EQ(nSelectedBM, 3);
    EXPECT_EQ(OriginX(), 48);
    ExpectGlyphShown(3);
    EXPECT_EQ(header.Strip(0).hbm, 0);
    EXPECT_EQ(header.Strip(2).hbm, 0);
    // Only the two strips that have glyphs were looked up; the empty ones never reached
    // FindResource.
    EXPECT_EQ(W16CallCount(W16_OP_FINDRESOURCE), finds + 2);
    Deselect(hbmOld);

    TestHeader empty;
    EXPECT_EQ(SELECTBM(hdcGlyphs, empty.Get(), 0), 0) << "no strips at all";
}

TEST_F(StripsTest, AHostBitmapIsUsedAsItIsAndNeverDeleted) {
    // A 32 x 15 bitmap holds two glyph cells; the strip passes no module and this handle itself,
    // so there is nothing to load.
    HBITMAP hbmHost = CreateBitmap(32, 15, 1, 32, nullptr);
    HDC hdcHost = CreateCompatibleDC(0);
    // Counted after the host's own objects exist, so any later difference means SELECTBM created
    // or deleted something.
    const int objects = W16CountGdiObjects();

    TestHeader header;
    header.AddStrip(2, 0, hbmHost);
    nSelectedBM = -1;
    HBITMAP hbmOld = SELECTBM(hdcGlyphs, header.Get(), 1);
    ASSERT_NE(hbmOld, 0);
    // The host's handle is stored exactly as it was given.
    EXPECT_EQ(header.Strip(0).hbm, hbmHost);
    Deselect(hbmOld);

    // Held by another context, it cannot be selected: every request fails
    // and the handle stays the host's.
    HGDIOBJ hbmHostOld = SelectObject(hdcHost, hbmHost);
    ASSERT_NE(hbmHostOld, 0);
    for (int attempt = 0; attempt < 2; attempt++) {
        nSelectedBM = -1;
        EXPECT_EQ(SELECTBM(hdcGlyphs, header.Get(), 0), 0);
        EXPECT_EQ(header.Strip(0).hbm, hbmHost);
        // A failed selection leaves the record as it was.
        EXPECT_EQ(nSelectedBM, -1);
    }
    // Equal counts show that the failures deleted nothing and created no bitmap of their own.
    EXPECT_EQ(W16CountGdiObjects(), objects);
    SelectObject(hdcHost, hbmHostOld);

    // A handle that is no bitmap at all.
    TestHeader invalid;
    // A device context handle sits where a bitmap is expected; both requests fail and leave it in
    // place.
    invalid.AddStrip(2, 0, hdcHost);
    for (int attempt = 0; attempt < 2; attempt++) {
        EXPECT_EQ(SELECTBM(hdcGlyphs, invalid.Get(), 0), 0);
        EXPECT_EQ(invalid.Strip(0).hbm, hdcHost);
    }
    EXPECT_EQ(W16CountGdiObjects(), objects);

    DeleteDC(hdcHost);
    DeleteObject(hbmHost);
}

TEST_F(StripsTest, ADiscardedHostBitmapIsNotDeleted) {
    HBITMAP hbmHost = CreateDiscardableBitmap(0, 16, 15);
    TestHeader header;
    header.AddStrip(1, 0, hbmHost);
    // Discards the host bitmap before the first request ever sees it.
    GlobalCompact(0xFFFFFFFFu);
    const int objects = W16CountGdiObjects();
    // The first request stores the handle, the second finds it unusable.
    for (int attempt = 0; attempt < 2; attempt++) {
        nSelectedBM = -1;
        EXPECT_EQ(SELECTBM(hdcGlyphs, header.Get(), 0), 0);
        EXPECT_EQ(header.Strip(0).hbm, hbmHost);
    }
    EXPECT_EQ(W16CountGdiObjects(), objects) << "the host's bitmap is still there";
    // DeleteObject succeeding shows the handle was still valid, so SELECTBM never deleted it.
    EXPECT_TRUE(DeleteObject(hbmHost));
}

TEST_F(StripsTest, AMissingResourceIsTriedAgainOnTheNextRequest) {
    TestHeader header;
    // No resource 40 has been added to hModule yet, so every lookup for it fails.
    header.AddStrip(3, hModule, 40);
    nSelectedBM = -1;
    const unsigned long finds = W16CallCount(W16_OP_FINDRESOURCE);
    EXPECT_EQ(SELECTBM(hdcGlyphs, header.Get(), 0), 0);
    EXPECT_EQ(SELECTBM(hdcGlyphs, header.Get(), 0), 0);
    // Each failed request looked the resource up again; nothing remembers the miss.
    EXPECT_EQ(W16CallCount(W16_OP_FINDRESOURCE), finds + 2);
    EXPECT_EQ(header.Strip(0).hbm, 0);
    EXPECT_EQ(nSelectedBM, -1);

    const std::vector<uint8_t> strip = StripDib(0, 3);
    // Once the resource is added, the very next request loads it, with no reset of the header.
    ASSERT_EQ(W16AddBitmapResource(hModule, 40, strip.data(), strip.size()), W16_OK);
    HBITMAP hbmOld = SELECTBM(hdcGlyphs, header.Get(), 0);
    EXPECT_NE(hbmOld, 0);
    EXPECT_NE(header.Strip(0).hbm, 0);
    // Glyph 2 is the third cell of strip 0, shown at x 32 with the origin left at 0.
    ExpectGlyphShown(2);
    Deselect(hbmOld);
}

TEST_F(StripsTest, AFailedLoadLeavesTheStripEmptyAndIsRetried) {
    TestHeader header;
    header.AddStrip(3, hModule, kStrip3);
    nSelectedBM = -1;
    // Makes the next bitmap creation fail, so only the first load of the strip fails.
    W16FailNthCall(W16_OP_BITMAP, 1);
    EXPECT_EQ(SELECTBM(hdcGlyphs, header.Get(), 0), 0);
    EXPECT_EQ(header.Strip(0).hbm, 0);
    EXPECT_EQ(nSelectedBM, -1);
    // The earlier failure left no mark, so this request loads the strip as usual.
    HBITMAP hbmOld = SELECTBM(hdcGlyphs, header.Get(), 0);
    EXPECT_NE(hbmOld, 0);
    Deselect(hbmOld);
}

TEST_F(StripsTest, ADiscardedStripIsDeletedAndLoadedAgain) {
    TestHeader header;
    header.AddStrip(3, hModule, kStrip3);
    nSelectedBM = -1;
    HBITMAP hbmOld = SELECTBM(hdcGlyphs, header.Get(), 1);
    ASSERT_NE(hbmOld, 0);
    const HBITMAP hbmFirst = header.Strip(0).hbm;
    Deselect(hbmOld);

    // Discards the loaded strip while it is not selected, leaving its stale handle in the header.
    GlobalCompact(0xFFFFFFFFu);
    // Counted after the discard, so equal counts mean the new strip took the old handle's place
    // one for one.
    const int objects = W16CountGdiObjects();
    nSelectedBM = -1;
    hbmOld = SELECTBM(hdcGlyphs, header.Get(), 1);
    ASSERT_NE(hbmOld, 0);
    // The header now holds a freshly loaded handle, not the discarded one.
    EXPECT_NE(header.Strip(0).hbm, hbmFirst);
    BITMAP bm;
    EXPECT_EQ(GetObject(hbmFirst, sizeof bm, &bm), 0) << "the discarded bitmap is deleted";
    EXPECT_EQ(W16CountGdiObjects(), objects);
    ExpectGlyphShown(1);
    Deselect(hbmOld);
}

// ------------------------------------------------------------- masks

class MaskTest : public StripsTest {
protected:
    // Reads the two system colours that the mask treats as background, the same ones ExpectMask
    // compares each glyph pixel with.
    void SetUp() override {
        StripsTest::SetUp();
        rgbFace = GetSysColor(COLOR_BTNFACE);
        rgbHilight = GetSysColor(COLOR_BTNHIGHLIGHT);
    }

    // Mask pixel (i, j) of a dx x dy mask with glyph g's cell at (xo, yo):
    // black exactly at glyph pixels of neither the face nor the highlight
    // colour.
    void ExpectMask(int g, int xo, int yo, int dx, int dy) {
        int wrong = 0;
        for (int j = 0; j < dy; j++) {
            for (int i = 0; i < dx; i++) {
                // (u, v) is the glyph pixel under mask pixel (i, j); outside the 16 x 15 cell the
                // mask must stay white, so the margin around the glyph is checked too.
                const int u = i - xo, v = j - yo;
                bool white = true;
                if (u >= 0 && u < 16 && v >= 0 && v < 15) {
                    const COLORREF c = GlyphColor(g, u, v);
                    white = c == rgbFace || c == rgbHilight;
                }
                if (GetPixel(hdcMono, i, j) != (white ? RGB(255, 255, 255) : RGB(0, 0, 0))) {
                    // Only the first five wrong pixels are reported, so a wholly wrong mask does
                    // not flood the output; the full total is still checked below.
                    if (++wrong <= 5) ADD_FAILURE() << "mask pixel " << i << "," << j;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
};

TEST_F(MaskTest, IsBlackExactlyAtTheGlyphsInk) {
    TestHeader header;
    header.AddStrip(3, hModule, kStrip3);
    header.AddStrip(5, hModule, kStrip5);
    struct Case {
        int glyph, xo, yo, dx, dy;
    };
    // Each case places the glyph cell at (xo, yo) inside a dx x dy mask; glyph 6 comes from strip
    // 1, so the shifted origin is exercised as well.
    for (const Case& c : {Case{0, 1, 1, 19, 17}, Case{2, 2, 2, 21, 19}, Case{6, 1, 1, 19, 17}}) {
        SCOPED_TRACE("glyph " + std::to_string(c.glyph));
        // A mask left by an earlier glyph must not show through.
        PatBlt(hdcMono, 0, 0, 24, 22, BLACKNESS);
        nSelectedBM = -1;
        HBITMAP hbmOld = SELECTBM(hdcGlyphs, header.Get(), c.glyph);
        ASSERT_NE(hbmOld, 0);
        // iBitmap carries the glyph number that CREATEMASK builds the mask from.
        TBBUTTON button{static_cast<int16_t>(c.glyph), 0, 0, 0};
        CREATEMASK(&button, c.xo, c.yo, c.dx, c.dy);
        ExpectMask(c.glyph, c.xo, c.yo, c.dx, c.dy);
        // CREATEMASK leaves the glyph surface's background colour set to the highlight colour.
        EXPECT_EQ(GetBkColor(hdcGlyphs), rgbHilight);
        Deselect(hbmOld);
    }
}

TEST_F(MaskTest, AGlyphOfFaceAndHighlightOnlyGivesAWhiteMask) {
    DibFormat f;
    f.width = 16;
    f.height = 15;
    const std::vector<uint8_t> dib = PackedDib(
        f, VgaTable(), [](int x, int y) { return (x * y) % 3 ? kVgaLightGrey : kVgaWhite; });
    ASSERT_EQ(W16AddBitmapResource(hModule, 50, dib.data(), dib.size()), W16_OK);
    TestHeader header;
    header.AddStrip(1, hModule, 50);
    nSelectedBM = -1;
    HBITMAP hbmOld = SELECTBM(hdcGlyphs, header.Get(), 0);
    ASSERT_NE(hbmOld, 0);
    // Blackened first, so any white in the mask must have been written by CREATEMASK.
    PatBlt(hdcMono, 0, 0, 24, 22, BLACKNESS);
    TBBUTTON button{0, 0, 0, 0};
    CREATEMASK(&button, 2, 2, 21, 19);
    for (int j = 0; j < 19; j++) {
        // Every pixel of the 21 x 19 mask, margin included, must be white, since no pixel of this
        // glyph counts as ink.
        for (int i = 0; i < 21; i++) ASSERT_EQ(GetPixel(hdcMono, i, j), RGB(255, 255, 255));
    }
    Deselect(hbmOld);
}

// ------------------------------------------------------------- fills

TEST_F(StripsTest, PatbFillsExactlyItsRectangleAndLeavesTheBackgroundColourSet) {
    HDC hdc = CreateCompatibleDC(0);
    HBITMAP hbm = CreateBitmap(20, 10, 1, 32, nullptr);
    HGDIOBJ hbmOld = SelectObject(hdc, hbm);
    struct Case {
        int x, y, dx, dy;
    };
    const COLORREF kGround = RGB(9, 9, 9), kFill = RGB(200, 100, 50);
    // Covers a rectangle clipped at the left and bottom, zero width, zero height and negative
    // width; (-2, 8, 4, 5) fills only x 0 to 1, y 8 to 9, and the last three cases change nothing.
    for (const Case& c : {Case{3, 2, 5, 4}, Case{0, 0, 1, 1}, Case{-2, 8, 4, 5}, Case{4, 4, 0, 3},
                          Case{4, 4, 3, 0}, Case{6, 6, -2, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " " << c.dx << "x" << c.dy);
        SetBkColor(hdc, kGround);
        RECT all{0, 0, 20, 10};
        // Paints the whole 20 x 10 bitmap in the ground colour, so every case starts from a single
        // colour.
        ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
        PATB(hdc, c.x, c.y, c.dx, c.dy, kFill);
        // PATB leaves the fill colour set as the background colour.
        EXPECT_EQ(GetBkColor(hdc), kFill);
        for (int y = 0; y < 10; y++) {
            for (int x = 0; x < 20; x++) {
                // Half-open bounds: x runs from c.x up to but not including c.x + c.dx, so a
                // negative dx matches no pixel.
                const bool inside = x >= c.x && x < c.x + c.dx && y >= c.y && y < c.y + c.dy;
                ASSERT_EQ(GetPixel(hdc, x, y), inside ? kFill : kGround) << "at " << x << "," << y;
            }
        }
    }
    SelectObject(hdc, hbmOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
}

}  // namespace
}  // namespace rendertest
