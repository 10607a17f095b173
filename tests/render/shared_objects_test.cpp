// The shared contexts, the mask bitmap and the dither brush: reference
// counts, failure paths, and the dither pattern read back pixel by pixel.
#include "render/render.h"
#include "render_support.h"

using namespace kextbar;

namespace rendertest {
namespace {

using SharedObjectsTest = RenderTest;

// The first reference makes three GDI objects: the two shared contexts and the mask bitmap.
// hbmDefault is set too but adds nothing to the count. Later references and releases only move
// iInitCount, and the last release deletes the three.
TEST_F(SharedObjectsTest, TwoReferencesShareOneSetDeletedByTheLastRelease) {
    const int before = W16CountGdiObjects();
    ASSERT_TRUE(INITGLOBALOBJECTS());
    EXPECT_EQ(iInitCount, 1);
    EXPECT_NE(hdcGlyphs, 0);
    EXPECT_NE(hdcMono, 0);
    EXPECT_NE(hbmMono, 0);
    EXPECT_NE(hbmDefault, 0);
    EXPECT_EQ(W16CountGdiObjects(), before + 3);

    BITMAP bm{};
    // The mask is one-bit and 24 x 22, the size of one button.
    ASSERT_NE(GetObject(hbmMono, sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmWidth, 24);
    EXPECT_EQ(bm.bmHeight, 22);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmPlanes, 1);
    // hbmMono is held by hdcMono, so no other context can take it.
    HDC hdcOther = CreateCompatibleDC(0);
    // A zero from SelectObject shows hdcMono still holds the bitmap.
    EXPECT_EQ(SelectObject(hdcOther, hbmMono), 0);
    DeleteDC(hdcOther);

    const HDC hdcGlyphsFirst = hdcGlyphs, hdcMonoFirst = hdcMono;
    const HBITMAP hbmMonoFirst = hbmMono, hbmDefaultFirst = hbmDefault;
    ASSERT_TRUE(INITGLOBALOBJECTS());
    EXPECT_EQ(iInitCount, 2);
    EXPECT_EQ(hdcGlyphs, hdcGlyphsFirst);
    EXPECT_EQ(hdcMono, hdcMonoFirst);
    EXPECT_EQ(hbmMono, hbmMonoFirst);
    EXPECT_EQ(W16CountGdiObjects(), before + 3);

    FREEGLOBALOBJECTS();
    EXPECT_EQ(iInitCount, 1);
    EXPECT_EQ(hdcGlyphs, hdcGlyphsFirst);
    EXPECT_EQ(W16CountGdiObjects(), before + 3);

    FREEGLOBALOBJECTS();
    EXPECT_EQ(iInitCount, 0);
    EXPECT_EQ(hdcGlyphs, 0);
    EXPECT_EQ(hdcMono, 0);
    EXPECT_EQ(hbmMono, 0);
    EXPECT_EQ(hbmDefault, hbmDefaultFirst) << "hbmDefault is never cleared";
    EXPECT_EQ(W16CountGdiObjects(), before);
}

// op and nCall pick which creation call fails; glyphsMade and monoMade say which contexts exist
// afterwards.
struct InitFailure {
    const char* name;
    int op;
    unsigned nCall;
    bool glyphsMade, monoMade;
};

void PrintTo(const InitFailure& c, std::ostream* os) { *os << c.name; }

class InitFailureTest : public RenderTest, public ::testing::WithParamInterface<InitFailure> {};

TEST_P(InitFailureTest, KeepsTheReferenceAndTheReleaseDeletesWhatWasMade) {
    const InitFailure& c = GetParam();
    const int before = W16CountGdiObjects();
    W16FailNthCall(c.op, c.nCall);
    EXPECT_FALSE(INITGLOBALOBJECTS());
    // The failed call still counts as a reference, so the caller owes a release even on failure.
    EXPECT_EQ(iInitCount, 1);
    EXPECT_EQ(hdcGlyphs != 0, c.glyphsMade);
    EXPECT_EQ(hdcMono != 0, c.monoMade);
    EXPECT_EQ(hbmMono, 0);
    // Each context made adds one object; the bools add as 0 or 1.
    EXPECT_EQ(W16CountGdiObjects(), before + c.glyphsMade + c.monoMade);

    FREEGLOBALOBJECTS();
    EXPECT_EQ(iInitCount, 0);
    EXPECT_EQ(hdcGlyphs, 0);
    EXPECT_EQ(hdcMono, 0);
    EXPECT_EQ(hbmMono, 0);
    EXPECT_EQ(W16CountGdiObjects(), before);

    // A later first reference starts afresh.
    EXPECT_TRUE(INITGLOBALOBJECTS());
    EXPECT_NE(hbmMono, 0);
    FREEGLOBALOBJECTS();
}

// Failing the first DC call stops before anything exists. Failing the second leaves the glyph
// context, and failing the first bitmap call leaves both contexts. This fixes the creation order:
// glyph context, mono context, mask bitmap.
INSTANTIATE_TEST_SUITE_P(Failures, InitFailureTest,
                         ::testing::Values(InitFailure{"GlyphContext", W16_OP_DC, 1, false, false},
                                           InitFailure{"MonoContext", W16_OP_DC, 2, true, false},
                                           InitFailure{"MonoBitmap", W16_OP_BITMAP, 1, true, true}),
                         [](const ::testing::TestParamInfo<InitFailure>& info) {
                             return info.param.name;
                         });

TEST_F(SharedObjectsTest, SurplusReleasesDeleteNothingAndTheNextReferenceCreatesAfresh) {
    FREEGLOBALOBJECTS();
    FREEGLOBALOBJECTS();
    // The count is signed and goes below zero, as the library's reference
    // counting is defined; nothing is deleted twice.
    EXPECT_EQ(iInitCount, -2);
    // From below zero, a new reference sets the count to 1, not to -1, and builds the objects
    // again.
    EXPECT_TRUE(INITGLOBALOBJECTS());
    EXPECT_EQ(iInitCount, 1);
    EXPECT_NE(hdcGlyphs, 0);
    FREEGLOBALOBJECTS();
    EXPECT_EQ(hdcGlyphs, 0);
}

// ----------------------------------------------------------- dither

class DitherBitmapTest : public RenderTest, public ::testing::WithParamInterface<Scheme> {};

TEST_P(DitherBitmapTest, IsACheckerboardOfTheFaceAndHighlightColoursOfTheMoment) {
    ApplyScheme(GetParam());
    // Stale globals must not matter: the colours are read when it is made.
    rgbFace = RGB(1, 2, 3);
    rgbHilight = RGB(4, 5, 6);
    HBITMAP hbm = CREATEDITHERBITMAP();
    ASSERT_NE(hbm, 0);

    BITMAP bm{};
    ASSERT_NE(GetObject(hbm, sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmWidth, 8);
    EXPECT_EQ(bm.bmHeight, 8);
    // An odd (x + y) gives the highlight: (1, 0) and (0, 1) are highlight, while (0, 0) and (1, 1)
    // are face.
    for (int y = 0; y < 8; y++) {
        for (int x = 0; x < 8; x++) {
            const COLORREF expected = (x + y) % 2 ? GetParam().hilight : GetParam().face;
            EXPECT_EQ(BitmapPixel(hbm, x, y), expected) << "at " << x << "," << y;
        }
    }
    // The global pattern rows alternate between two values by row parity.
    for (int i = 0; i < 8; i++) EXPECT_EQ(patGray[i], i % 2 ? 0xAAAA5555u : 0x5555AAAAu);
    DeleteObject(hbm);
}

INSTANTIATE_TEST_SUITE_P(Schemes, DitherBitmapTest, ::testing::Values(kClassicScheme, kDarkScheme),
                         [](const ::testing::TestParamInfo<Scheme>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SharedObjectsTest, DitherBitmapFailuresReturnZeroAndReleaseEverything) {
    // Each op fails on its first call in turn. Clearing after each turn keeps the next one
    // unaffected, and the counts show nothing half-made is left.
    for (int op : {W16_OP_LOCALALLOC, W16_OP_BITMAP}) {
        const int blocks = W16CountLocalBlocks();
        const int objects = W16CountGdiObjects();
        W16FailNthCall(op, 1);
        EXPECT_EQ(CREATEDITHERBITMAP(), 0) << W16OpName(op);
        EXPECT_EQ(W16CountLocalBlocks(), blocks) << W16OpName(op);
        EXPECT_EQ(W16CountGdiObjects(), objects) << W16OpName(op);
        W16ClearFailures();
    }
}

// The face/highlight checkerboard in side x side pixels of hdc from the top
// left, where (x + y) odd is the highlight.
void ExpectCheckerboard(HDC hdc, int side) {
    for (int y = 0; y < side; y++) {
        for (int x = 0; x < side; x++) {
            EXPECT_EQ(GetPixel(hdc, x, y),
                      (x + y) % 2 ? kClassicScheme.hilight : kClassicScheme.face)
                << "at " << x << "," << y;
        }
    }
}

// Without the screen's context (0) the bitmap still takes the screen's
// format: the two colours, not black and white.
TEST_F(SharedObjectsTest, DitherBitmapWithoutTheScreenContextIsStillInTwoColours) {
    const int blocks = W16CountLocalBlocks();
    // Failing the first DC call leaves the maker without the screen's context.
    W16FailNthCall(W16_OP_DC, 1);
    HBITMAP hbm = CREATEDITHERBITMAP();
    W16ClearFailures();
    ASSERT_NE(hbm, 0);
    // The local block used while making the bitmap is freed on this path too.
    EXPECT_EQ(W16CountLocalBlocks(), blocks);
    HDC hdc = CreateCompatibleDC(0);
    HGDIOBJ hbmOld = SelectObject(hdc, hbm);
    ASSERT_NE(hbmOld, 0);
    ExpectCheckerboard(hdc, 8);
    SelectObject(hdc, hbmOld);
    DeleteDC(hdc);
    DeleteObject(hbm);
}

TEST_F(SharedObjectsTest, DitherBrushPaintsTheCheckerboard) {
    ASSERT_TRUE(CREATEDITHERBRUSH(FALSE));
    HDC hdc = CreateCompatibleDC(0);
    // The 16 x 16 target holds the 8 x 8 pattern twice each way; since 8 is even, the
    // checkerboard's parity carries across the seam.
    HBITMAP hbm = CreateBitmap(16, 16, 1, 32, nullptr);
    HGDIOBJ hbmOld = SelectObject(hdc, hbm);
    HGDIOBJ hbrOld = SelectObject(hdc, hbrDither);
    ASSERT_NE(hbrOld, 0);
    PatBlt(hdc, 0, 0, 16, 16, PATCOPY);
    ExpectCheckerboard(hdc, 16);
    SelectObject(hdc, hbrOld);
    SelectObject(hdc, hbmOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
    // TRUE here means the last reference was released and the brush deleted.
    EXPECT_TRUE(FREEDITHERBRUSH());
}

TEST_F(SharedObjectsTest, DitherBrushReferenceCounts) {
    const int before = W16CountGdiObjects();

    // Nobody holds it: nothing to rebuild.
    EXPECT_TRUE(CREATEDITHERBRUSH(TRUE));
    EXPECT_EQ(hbrDither, 0);
    EXPECT_EQ(W16CountGdiObjects(), before);

    EXPECT_TRUE(CREATEDITHERBRUSH(FALSE));
    const HBRUSH hbrFirst = hbrDither;
    EXPECT_NE(hbrFirst, 0);
    EXPECT_EQ(iDitherCount, 1);
    EXPECT_EQ(W16CountGdiObjects(), before + 1) << "the pattern bitmap is deleted at once";

    // Shared: no new brush.
    iDitherCount = 3;
    EXPECT_TRUE(CREATEDITHERBRUSH(FALSE));
    EXPECT_EQ(iDitherCount, 4);
    EXPECT_EQ(hbrDither, hbrFirst);

    // A rebuild replaces the brush in place and keeps the count.
    EXPECT_TRUE(CREATEDITHERBRUSH(TRUE));
    EXPECT_NE(hbrDither, hbrFirst);
    EXPECT_EQ(iDitherCount, 4);
    EXPECT_EQ(W16CountGdiObjects(), before + 1) << "the old brush is deleted";

    // With two holders, the first release returns FALSE and keeps the brush; the second deletes it
    // and clears the handle.
    iDitherCount = 2;
    const HBRUSH hbrSecond = hbrDither;
    EXPECT_FALSE(FREEDITHERBRUSH());
    EXPECT_EQ(iDitherCount, 1);
    EXPECT_EQ(hbrDither, hbrSecond);
    EXPECT_TRUE(FREEDITHERBRUSH());
    EXPECT_EQ(iDitherCount, 0);
    EXPECT_EQ(hbrDither, 0);
    EXPECT_EQ(W16CountGdiObjects(), before);

    // More releases than references: the count goes to -1, as defined, and
    // the next reference builds a brush and sets the count to 1.
    EXPECT_TRUE(FREEDITHERBRUSH());
    EXPECT_EQ(iDitherCount, -1);
    EXPECT_TRUE(CREATEDITHERBRUSH(FALSE));
    EXPECT_EQ(iDitherCount, 1);
    EXPECT_NE(hbrDither, 0);
    EXPECT_TRUE(FREEDITHERBRUSH());
    EXPECT_EQ(W16CountGdiObjects(), before);
}

TEST_F(SharedObjectsTest, FailedDitherBrushLeavesBrushAndCountAsTheyWere) {
    struct Case {
        int op;
        bool bIgnoreCount;
    };
    // Each creation step fails in turn, both for a first reference and for a rebuild of an
    // existing brush.
    for (const Case& c :
         {Case{W16_OP_LOCALALLOC, false}, Case{W16_OP_BITMAP, false}, Case{W16_OP_BRUSH, false},
          Case{W16_OP_LOCALALLOC, true}, Case{W16_OP_BITMAP, true}, Case{W16_OP_BRUSH, true}}) {
        SCOPED_TRACE(std::string(W16OpName(c.op)) + (c.bIgnoreCount ? " rebuild" : " first"));
        HBRUSH hbrBefore = 0;
        // For a rebuild a brush is made first, so the failure must leave that brush and its count
        // in place.
        if (c.bIgnoreCount) {
            ASSERT_TRUE(CREATEDITHERBRUSH(FALSE));
            hbrBefore = hbrDither;
        }
        const int16_t countBefore = iDitherCount;
        const int objects = W16CountGdiObjects();
        const int blocks = W16CountLocalBlocks();

        W16FailNthCall(c.op, 1);
        EXPECT_FALSE(CREATEDITHERBRUSH(c.bIgnoreCount));
        W16ClearFailures();
        // A failed first reference leaves the handle 0 and the count unchanged, so no release is
        // owed.
        EXPECT_EQ(hbrDither, hbrBefore);
        EXPECT_EQ(iDitherCount, countBefore);
        EXPECT_EQ(W16CountGdiObjects(), objects);
        EXPECT_EQ(W16CountLocalBlocks(), blocks);
        if (c.bIgnoreCount) {
            // Gives back the reference taken for the rebuild case, so each turn starts with no
            // brush.
            EXPECT_TRUE(FREEDITHERBRUSH());
        }
    }
}

}  // namespace
}  // namespace rendertest
