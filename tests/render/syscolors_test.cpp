// GETSYSCOLORS: the four button colours, the change path that rebuilds the
// dither brush, and the colour-mapped strips that every toolbar drops once
// after a change of a colour they show.
#include <vector>

#include "render/render.h"
#include "render_support.h"

using namespace kextbar;

namespace rendertest {
namespace {

class SysColorsTest : public RenderTest {
protected:
    // A header with a loaded resource strip, a host strip and a resource
    // strip not loaded yet.
    void Fill(TestHeader& header) {
        header.AddStrip(3, hModule, kStrip3);
        header.AddStrip(1, 0, hbmHost_);
        header.AddStrip(5, hModule, kStrip5);
        header.Strip(0).hbm = CREATEMAPPEDBITMAP(hModule, kStrip3);
        header.Strip(1).hbm = hbmHost_;
        // An ASSERT inside a void helper returns only from Fill; the calling test carries on.
        ASSERT_NE(header.Strip(0).hbm, 0);
    }

    void SetUp() override {
        RenderTest::SetUp();
        hbmHost_ = CreateBitmap(16, 15, 1, 32, nullptr);
        // The brush exists before each test, so a rebuild shows up as a new hbrDither handle.
        ASSERT_TRUE(CREATEDITHERBRUSH(FALSE));
    }
    void TearDown() override {
        FREEDITHERBRUSH();
        DeleteObject(hbmHost_);
        RenderTest::TearDown();
    }

    HBITMAP hbmHost_ = 0;
};

// GetObject returns 0 for a handle that no longer names a bitmap, which shows whether a dropped
// strip was also deleted.
bool IsLiveBitmap(HBITMAP hbm) {
    BITMAP bm;
    return GetObject(hbm, sizeof bm, &bm) != 0;
}

TEST_F(SysColorsTest, FirstCallAfterLoadTakesTheChangePath) {
    TestHeader header;
    Fill(header);
    const HBRUSH hbrMade = hbrDither;
    const HBITMAP hbmLoaded = header.Strip(0).hbm;

    // The first call after loading takes the change path: it reads and saves the colours, rebuilds
    // the brush and drops the resource strips.
    GETSYSCOLORS(header.Get());
    EXPECT_EQ(rgbFace, kClassicScheme.face);
    EXPECT_EQ(rgbShadow, kClassicScheme.shadow);
    EXPECT_EQ(rgbHilight, kClassicScheme.hilight);
    EXPECT_EQ(rgbFrame, kClassicScheme.frame);
    EXPECT_EQ(rgbSaveFace, kClassicScheme.face);
    EXPECT_EQ(rgbSaveFrame, kClassicScheme.frame);
    EXPECT_NE(hbrDither, hbrMade) << "the brush is rebuilt";
    EXPECT_EQ(header.Strip(0).hbm, 0) << "the resource strip is dropped";
    // Dropping a strip deletes its bitmap as well as clearing the slot.
    EXPECT_FALSE(IsLiveBitmap(hbmLoaded));
    EXPECT_EQ(header.Strip(1).hbm, hbmHost_) << "the host's strip stays";
    EXPECT_TRUE(IsLiveBitmap(hbmHost_));
    EXPECT_EQ(header.Strip(2).hbm, 0);
}

TEST_F(SysColorsTest, UnchangedColoursRebuildAndDropNothing) {
    TestHeader header;
    header.AddStrip(3, hModule, kStrip3);
    // This first call takes the change path; only the strip loaded after it is checked below.
    GETSYSCOLORS(header.Get());
    header.Strip(0).hbm = CREATEMAPPEDBITMAP(hModule, kStrip3);
    const HBRUSH hbrBefore = hbrDither;
    const HBITMAP hbmBefore = header.Strip(0).hbm;

    rgbFace = 0;  // rewritten on every call
    GETSYSCOLORS(header.Get());
    EXPECT_EQ(rgbFace, kClassicScheme.face);
    // With no colour changed, both the brush and the strip are kept.
    EXPECT_EQ(hbrDither, hbrBefore);
    EXPECT_EQ(header.Strip(0).hbm, hbmBefore);
}

// One case: the system colours to change together and whether the brush and the mapped strip must
// be redone as a result.
struct ColorChange {
    const char* name;
    std::vector<int> indexes;  // changed together, by one SetSysColors
    bool rebuildsBrush;
    bool dropsStrips;
};

// Makes gtest print a case by its name rather than by its bytes.
void PrintTo(const ColorChange& c, std::ostream* os) { *os << c.name; }

class ColorChangeTest : public SysColorsTest, public ::testing::WithParamInterface<ColorChange> {};

TEST_P(ColorChangeTest, FollowsTheColourThatChanged) {
    const ColorChange& c = GetParam();
    TestHeader header;
    header.AddStrip(3, hModule, kStrip3);
    // Settles the saved colours first, so the second call sees only this case's change.
    GETSYSCOLORS(header.Get());
    header.Strip(0).hbm = CREATEMAPPEDBITMAP(hModule, kStrip3);
    const HBRUSH hbrBefore = hbrDither;
    const HBITMAP hbmBefore = header.Strip(0).hbm;

    // Every listed index gets the same new colour.
    const std::vector<COLORREF> rgbs(c.indexes.size(), RGB(10, 200, 30));
    SetSysColors(static_cast<int>(c.indexes.size()), c.indexes.data(), rgbs.data());
    GETSYSCOLORS(header.Get());
    EXPECT_EQ(hbrDither != hbrBefore, c.rebuildsBrush);
    EXPECT_EQ(header.Strip(0).hbm == 0, c.dropsStrips);
    // A dropped strip is also deleted, while a kept one stays live.
    EXPECT_EQ(IsLiveBitmap(hbmBefore), !c.dropsStrips);
}

// The four button colours feed both the brush and the strips; text, selection and window colours
// feed only the strips; menu and caption feed neither. Each instance is named by its case's name.
INSTANTIATE_TEST_SUITE_P(
    Colours, ColorChangeTest,
    ::testing::Values(ColorChange{"Face", {COLOR_BTNFACE}, true, true},
                      ColorChange{"Shadow", {COLOR_BTNSHADOW}, true, true},
                      ColorChange{"Highlight", {COLOR_BTNHIGHLIGHT}, true, true},
                      ColorChange{"Frame", {COLOR_WINDOWFRAME}, true, true},
                      // Shown by mapped strips, not by the brush.
                      ColorChange{"ButtonText", {COLOR_BTNTEXT}, false, true},
                      ColorChange{"Selection", {COLOR_HIGHLIGHT}, false, true},
                      ColorChange{"Window", {COLOR_WINDOW}, false, true},
                      // Two changes at once: the second must not undo what the
                      // first one noticed.
                      ColorChange{"FaceAndShadow", {COLOR_BTNFACE, COLOR_BTNSHADOW}, true, true},
                      ColorChange{
                          "ButtonTextAndSelection", {COLOR_BTNTEXT, COLOR_HIGHLIGHT}, false, true},
                      // Shown by nothing of the toolbar.
                      ColorChange{"Menu", {COLOR_MENU}, false, false},
                      ColorChange{"Caption", {COLOR_ACTIVECAPTION}, false, false}),
    [](const ::testing::TestParamInfo<ColorChange>& info) { return info.param.name; });

TEST_F(SysColorsTest, EveryToolbarDropsItsStripsOnceAfterAChange) {
    TestHeader first, second;
    Fill(first);
    Fill(second);
    // Both toolbars settle their colours and reload strip 0 before the change.
    GETSYSCOLORS(first.Get());
    GETSYSCOLORS(second.Get());
    first.Strip(0).hbm = CREATEMAPPEDBITMAP(hModule, kStrip3);
    second.Strip(0).hbm = CREATEMAPPEDBITMAP(hModule, kStrip3);

    ApplyScheme(kDarkScheme);
    // The first toolbar to call after the change saves the new colours and rebuilds the brush.
    GETSYSCOLORS(first.Get());
    EXPECT_EQ(first.Strip(0).hbm, 0);
    const HBRUSH hbrAfterChange = hbrDither;
    // The second toolbar finds the saved colours current, yet its strips
    // were mapped before the change.
    GETSYSCOLORS(second.Get());
    EXPECT_EQ(second.Strip(0).hbm, 0);
    EXPECT_EQ(hbrDither, hbrAfterChange) << "one rebuild per change";
    // Host strips are kept on this path too.
    EXPECT_EQ(second.Strip(1).hbm, hbmHost_);

    // Reloaded strips are kept by the next paints.
    first.Strip(0).hbm = CREATEMAPPEDBITMAP(hModule, kStrip3);
    second.Strip(0).hbm = CREATEMAPPEDBITMAP(hModule, kStrip3);
    const HBITMAP hbmFirst = first.Strip(0).hbm, hbmSecond = second.Strip(0).hbm;
    // With no further change, neither toolbar drops its reloaded strip.
    GETSYSCOLORS(first.Get());
    GETSYSCOLORS(second.Get());
    EXPECT_EQ(first.Strip(0).hbm, hbmFirst);
    EXPECT_EQ(second.Strip(0).hbm, hbmSecond);
}

TEST_F(SysColorsTest, AFailedRebuildIsNotRetriedUntilTheNextChange) {
    TestHeader header;
    // Settles the saved colours to the current scheme before the change.
    GETSYSCOLORS(header.Get());
    const HBRUSH hbrBefore = hbrDither;

    ApplyScheme(kDarkScheme);
    // Makes brush creation fail on the next call only.
    W16FailNthCall(W16_OP_BRUSH, 1);
    GETSYSCOLORS(header.Get());
    W16ClearFailures();
    EXPECT_EQ(hbrDither, hbrBefore) << "the old brush stays";
    // The new colours are saved even though the rebuild failed.
    EXPECT_EQ(rgbSaveFace, kDarkScheme.face);
    EXPECT_EQ(rgbFace, kDarkScheme.face);

    // Nothing has changed since the failed call, so no rebuild is attempted and the old brush
    // stays.
    GETSYSCOLORS(header.Get());
    EXPECT_EQ(hbrDither, hbrBefore);

    ApplyScheme(kClassicScheme);
    GETSYSCOLORS(header.Get());
    // A new scheme change rebuilds the brush at last.
    EXPECT_NE(hbrDither, hbrBefore);
}

}  // namespace
}  // namespace rendertest
