// TOOLBARPAINT on a window: every look of the state table pixel by pixel,
// the row's place for several client heights, what is not drawn, and the
// pictures under a second colour scheme.
#include "model/model.h"
#include "paint_expect.h"
#include "render/render.h"
#include "render_support.h"

using namespace kextbar;

namespace rendertest {
namespace {

// The window's client origin is put where screen and client coordinates
// differ in parity, so a dither aligned to the screen would show.
constexpr int kWindowX = 101;
constexpr int kWindowY = 54;
// Glyphs held by the two test strips.
constexpr int kGlyphs = 8;

class PaintTest : public RenderTest {
protected:
    void AddStrips(TestHeader& header) {
        header.AddStrip(3, hModule, kStrip3);
        header.AddStrip(5, hModule, kStrip5);
    }
};

struct LookCase {
    Look look;
    Scheme scheme;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.look.name << " " << c.scheme.name; }

class LooksTest : public PaintTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LooksTest, ButtonShowsItsLookPixelByPixel) {
    const Look& look = GetParam().look;
    ApplyScheme(GetParam().scheme);
    SharedObjects shared;
    TestHeader header;
    AddStrips(header);
    header.AddButton(4, look.fsState);

    PaintWindow window(header, kWindowX, kWindowY, 40, 27);
    EXPECT_TRUE(ClientMatches(window, ComposeToolbar(40, 27, 2, header.Get(), kGlyphs)));

    // The corner of a border keeps the face colour unless the dither covers it.
    if (look.border != Border::kNone && look.ditherWidth != 21) {
        EXPECT_EQ(window.ClientPixel(4 + 22, 2 + 20), GetParam().scheme.face);
    }
    // The button's last column and row are face, the next button's ground.
    EXPECT_EQ(window.ClientPixel(4 + 23, 2 + 10), GetParam().scheme.face);
    EXPECT_EQ(window.ClientPixel(4 + 10, 2 + 21), GetParam().scheme.face);
}

std::vector<LookCase> LookCases() {
    std::vector<LookCase> cases;
    for (const Scheme& scheme : {kClassicScheme, kDarkScheme}) {
        for (const Look& look : Looks()) cases.push_back({look, scheme});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(States, LooksTest, ::testing::ValuesIn(LookCases()),
                         [](const ::testing::TestParamInfo<LookCase>& info) {
                             return std::string(info.param.look.name) + "_" +
                                    info.param.scheme.name;
                         });

struct HeightCase {
    int clientHeight;
    int yButton;
    Scheme scheme;
};

void PrintTo(const HeightCase& c, std::ostream* os) {
    *os << "height " << c.clientHeight << " " << c.scheme.name;
}

class RowTest : public PaintTest, public ::testing::WithParamInterface<HeightCase> {};

// Every look in one row, with a separator, a hidden record, glyphs of both
// strips and a glyph past them; the row is centred in the client height.
TEST_P(RowTest, PlacesTheRowAndItsRecords) {
    const HeightCase& c = GetParam();
    ApplyScheme(c.scheme);
    SharedObjects shared;
    TestHeader header(32);
    AddStrips(header);
    int i = 0;
    for (const Look& look : Looks()) {
        header.AddButton(static_cast<int16_t>(i % kGlyphs), look.fsState);
        if (i == 2) header.AddButton(8, 0, TBSTYLE_SEP);
        if (i == 5) header.AddButton(1, TBSTATE_ENABLED | TBSTATE_HIDDEN);
        i++;
    }
    header.AddButton(kGlyphs, TBSTATE_ENABLED | TBSTATE_HOVER);  // face and border only

    const int width = 4 + 23 * (i + 1) + 8 + 10;
    PaintWindow window(header, 20, kWindowY, width, c.clientHeight);
    EXPECT_TRUE(ClientMatches(
        window, ComposeToolbar(width, c.clientHeight, c.yButton, header.Get(), kGlyphs)));
}

// A row longer than 32767 pixels wraps in 16 bits when painted as when
// invalidated: the last button comes back at x = 25, where its rectangle is,
// and is painted there (drawn over the first separator's lines).
TEST_F(PaintTest, ARowPastThe16BitRangeIsPaintedWhereItsRectanglesAre) {
    SharedObjects shared;
    TestHeader header(32);
    AddStrips(header);
    header.AddButton(32767, 0, TBSTYLE_SEP);
    header.AddButton(0, TBSTATE_ENABLED);
    header.AddButton(32767, 0, TBSTYLE_SEP);
    header.AddButton(1, TBSTATE_ENABLED | TBSTATE_HOVER);
    RECT rc;
    ASSERT_EQ(GetItemRect(header.Get(), 3, &rc), 1);
    ASSERT_EQ(rc.left, 25);

    PaintWindow window(header, 20, kWindowY, 80, 27);
    const Image expected = ComposeToolbar(80, 27, 2, header.Get(), kGlyphs);
    EXPECT_TRUE(ClientMatches(window, expected));
    // The raised border's top-left corner, where the rectangle begins.
    EXPECT_EQ(expected.At(25, 2), kClassicScheme.hilight);
}

std::vector<HeightCase> HeightCases() {
    std::vector<HeightCase> cases;
    for (const Scheme& scheme : {kClassicScheme, kDarkScheme}) {
        for (auto [h, y] : {std::pair{27, 2}, {25, 1}, {22, 0}, {21, 0}, {20, -1}}) {
            cases.push_back({h, y, scheme});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Heights, RowTest, ::testing::ValuesIn(HeightCases()),
                         [](const ::testing::TestParamInfo<HeightCase>& info) {
                             return "Height" + std::to_string(info.param.clientHeight) + "_" +
                                    info.param.scheme.name;
                         });

TEST_F(PaintTest, NothingIsDrawnWithoutGlyphZeroButTheColoursAreRead) {
    SharedObjects shared;
    struct Case {
        const char* name;
        int16_t nButtons;  // of the only strip; -1 for no strip
        WORD wID;
    };
    for (const Case& c :
         {Case{"NoStrip", -1, 0}, Case{"EmptyStrip", 0, kStrip3}, Case{"MissingResource", 3, 77}}) {
        SCOPED_TRACE(c.name);
        TestHeader header;
        if (c.nButtons >= 0) header.AddStrip(c.nButtons, hModule, c.wID);
        header.AddButton(0, TBSTATE_ENABLED);
        header.AddButton(8, 0, TBSTYLE_SEP);
        rgbFace = 0;
        PaintWindow window(header, kWindowX, kWindowY, 60, 27);
        EXPECT_EQ(rgbFace, kClassicScheme.face);
        EXPECT_TRUE(ClientMatches(window, ComposeToolbar(60, 27, 2, header.Get(), 0, false)));
    }
}

TEST_F(PaintTest, AClientAreaOfWidthZeroLoadsNoStrip) {
    SharedObjects shared;
    TestHeader header;
    AddStrips(header);
    header.AddButton(0, TBSTATE_ENABLED);
    PaintWindow window(header, kWindowX, kWindowY, 0, 27);
    // An empty client area has nothing to update, so the paint is called
    // directly rather than through WM_PAINT.
    rgbFace = 0;
    TOOLBARPAINT(window.Hwnd(), header.Get());
    EXPECT_EQ(rgbFace, kClassicScheme.face);
    EXPECT_EQ(header.Strip(0).hbm, 0);
}

TEST_F(PaintTest, APaintWithoutAContextDrawsNothing) {
    SharedObjects shared;
    TestHeader header;
    AddStrips(header);
    TBBUTTON& button = header.AddButton(3, TBSTATE_ENABLED);
    PaintWindow window(header, kWindowX, kWindowY, 40, 27);
    const Image before = ComposeToolbar(40, 27, 2, header.Get(), kGlyphs);

    button.fsState = TBSTATE_ENABLED | TBSTATE_PRESSED;
    W16FailNthCall(W16_OP_DC, 1);  // BeginPaint
    window.Repaint();
    W16ClearFailures();
    EXPECT_TRUE(ClientMatches(window, before));

    window.Repaint();
    EXPECT_TRUE(ClientMatches(window, ComposeToolbar(40, 27, 2, header.Get(), kGlyphs)));
}

TEST_F(PaintTest, ThePaintLeavesNoStripSelected) {
    SharedObjects shared;
    TestHeader header;
    AddStrips(header);
    header.AddButton(0, TBSTATE_ENABLED | TBSTATE_CHECKED);
    header.AddButton(5, TBSTATE_INDETERMINATE);
    PaintWindow window(header, kWindowX, kWindowY, 80, 27);
    // Both strips and the brush can be selected elsewhere, so no context
    // holds them.
    HDC hdc = CreateCompatibleDC(0);
    for (int i = 0; i < 2; i++) {
        HGDIOBJ hOld = SelectObject(hdc, header.Strip(i).hbm);
        EXPECT_NE(hOld, 0) << "strip " << i;
        SelectObject(hdc, hOld);
    }
    DeleteDC(hdc);
    EXPECT_EQ(nSelectedBM, 1);
}

TEST_F(PaintTest, ABrushThatCannotBeMadeSkipsOnlyItsCopy) {
    SharedObjects shared;
    TestHeader header;
    AddStrips(header);
    header.AddButton(2, 0);  // disabled: highlight copy, then shadow copy
    PaintWindow window(header, kWindowX, kWindowY, 40, 27);

    // The first emboss brush (the highlight) fails: only the shadow ink is
    // drawn, as for the indeterminate look.
    W16FailNthCall(W16_OP_BRUSH, 1);
    window.Repaint();
    W16ClearFailures();
    Image expected(40, 27, kBackground);
    expected.Fill(0, 0, 39, 1, kClassicScheme.hilight);
    expected.Fill(0, 26, 39, 1, kClassicScheme.shadow);
    Look shadowOnly = LookOf(0);
    shadowOnly.glyph = GlyphLook::kShadowOnly;
    ComposeButton(expected, 4, 2, shadowOnly, 2, true);
    EXPECT_TRUE(ClientMatches(window, expected));
}

TEST_F(PaintTest, WithoutADitherBrushCheckedButtonsShowNoDither) {
    SharedObjects shared;
    TestHeader header;
    AddStrips(header);
    header.AddButton(1, TBSTATE_ENABLED | TBSTATE_CHECKED);
    PaintWindow window(header, kWindowX, kWindowY, 40, 27);

    const HBRUSH hbrSaved = hbrDither;
    hbrDither = 0;
    window.Repaint();
    hbrDither = hbrSaved;
    Image expected(40, 27, kBackground);
    expected.Fill(0, 0, 39, 1, kClassicScheme.hilight);
    expected.Fill(0, 26, 39, 1, kClassicScheme.shadow);
    Look noDither = LookOf(TBSTATE_ENABLED | TBSTATE_CHECKED);
    noDither.ditherWidth = 0;
    ComposeButton(expected, 4, 2, noDither, 1, true);
    EXPECT_TRUE(ClientMatches(window, expected));
}

TEST_F(PaintTest, EveryToolbarFollowsAChangeOfColours) {
    SharedObjects first;
    SharedObjects second;
    EXPECT_EQ(iInitCount, 2);
    EXPECT_EQ(iDitherCount, 2);
    TestHeader headerA, headerB;
    for (TestHeader* header : {&headerA, &headerB}) {
        AddStrips(*header);
        header->AddButton(0, TBSTATE_ENABLED);
        header->AddButton(4, TBSTATE_ENABLED | TBSTATE_CHECKED);
        header->AddButton(7, 0);
    }
    PaintWindow windowA(headerA, kWindowX, kWindowY, 80, 27);
    PaintWindow windowB(headerB, kWindowX, kWindowY + 40, 80, 27);
    const HBITMAP hbmA = headerA.Strip(0).hbm, hbmB = headerB.Strip(0).hbm;

    for (const Scheme& scheme : {kDarkScheme, kClassicScheme}) {
        SCOPED_TRACE(scheme.name);
        ApplyScheme(scheme);
        windowA.Repaint();
        windowB.Repaint();
        EXPECT_TRUE(ClientMatches(windowA, ComposeToolbar(80, 27, 2, headerA.Get(), kGlyphs)));
        EXPECT_TRUE(ClientMatches(windowB, ComposeToolbar(80, 27, 2, headerB.Get(), kGlyphs)));
    }
    EXPECT_NE(headerA.Strip(0).hbm, hbmA);
    EXPECT_NE(headerB.Strip(0).hbm, hbmB);
}

}  // namespace
}  // namespace rendertest
