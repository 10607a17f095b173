// CREATEMAPPEDBITMAP: the colour mapping table on 16-colour resources,
// resources of other layouts, what it refuses, and its failure paths.
#include <cstring>
#include <string>

#include "render/render.h"
#include "render_support.h"

using namespace kextbar;

namespace rendertest {
namespace {

class MappedBitmapTest : public RenderTest {
protected:
    void AddResource(WORD wId, const std::vector<uint8_t>& dib) {
        ASSERT_EQ(W16AddBitmapResource(hModule, wId, dib.data(), dib.size()), W16_OK);
    }
};

void ExpectSize(HBITMAP hbm, int width, int height) {
    BITMAP bm{};
    ASSERT_NE(GetObject(hbm, sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmWidth, width);
    EXPECT_EQ(bm.bmHeight, height);
    EXPECT_GT(bm.bmBitsPixel, 1) << "the screen's format, not monochrome";
}

// Every pixel of the bitmap against expected(x, y).
void ExpectPixels(HBITMAP hbm, int width, int height,
                  const std::function<COLORREF(int, int)>& expected) {
    HDC hdc = CreateCompatibleDC(0);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    ASSERT_NE(hOld, 0);
    int wrong = 0;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const COLORREF got = GetPixel(hdc, x, y), want = expected(x, y);
            if (got != want && ++wrong <= 10) {
                ADD_FAILURE() << "pixel " << x << "," << y << ": got " << std::hex << got
                              << " want " << want;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
}

class SixColoursTest : public MappedBitmapTest, public ::testing::WithParamInterface<Scheme> {};

TEST_P(SixColoursTest, BecomeTheSystemColoursAndOthersStay) {
    ApplyScheme(GetParam());
    // Each of the 16 colours in row 0, and reversed in row 1.
    DibFormat f;
    f.width = 16;
    f.height = 2;
    auto index = [](int x, int y) { return y == 0 ? x : 15 - x; };
    AddResource(10, PackedDib(f, VgaTable(), index));

    HBITMAP hbm = CREATEMAPPEDBITMAP(hModule, 10);
    ASSERT_NE(hbm, 0);
    ExpectSize(hbm, 16, 2);
    const Scheme& s = GetParam();
    const COLORREF mapped[16] = {
        s.btnText,      RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
        RGB(0, 0, 128), RGB(128, 0, 128), RGB(0, 128, 128), s.face,
        s.shadow,       RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
        s.selection,    s.window,         RGB(0, 255, 255), s.hilight,
    };
    ExpectPixels(hbm, 16, 2, [&](int x, int y) { return mapped[index(x, y)]; });
    DeleteObject(hbm);
}

INSTANTIATE_TEST_SUITE_P(Schemes, SixColoursTest, ::testing::Values(kClassicScheme, kDarkScheme),
                         [](const ::testing::TestParamInfo<Scheme>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MappedBitmapTest, StripHoldsItsGlyphsSideBySide) {
    HBITMAP hbm = CREATEMAPPEDBITMAP(hModule, kStrip5);
    ASSERT_NE(hbm, 0);
    ExpectSize(hbm, 80, 15);
    ExpectPixels(hbm, 80, 15, [](int x, int y) { return GlyphColor(3 + x / 16, x % 16, y); });
    DeleteObject(hbm);
}

// The screen's context only names the format; without it (0) the memory
// context and the bitmap take the screen's format all the same, so a lost
// GetDC costs no strip.
TEST_F(MappedBitmapTest, WithoutTheScreenContextTheStripIsStillMappedInTheScreensFormat) {
    const int objects = W16CountGdiObjects();
    W16FailNthCall(W16_OP_DC, 1);
    HBITMAP hbm = CREATEMAPPEDBITMAP(hModule, kStrip5);
    W16ClearFailures();
    ASSERT_NE(hbm, 0);
    ExpectSize(hbm, 80, 15);
    ExpectPixels(hbm, 80, 15, [](int x, int y) { return GlyphColor(3 + x / 16, x % 16, y); });
    DeleteObject(hbm);
    EXPECT_EQ(W16CountGdiObjects(), objects);
}

TEST_F(MappedBitmapTest, EachEntryIsReplacedAtMostOnceAndTheReservedByteBlocksAMatch) {
    // Colours that the table's later rows look for.
    const int indexes[] = {COLOR_BTNFACE, COLOR_BTNHIGHLIGHT, COLOR_BTNTEXT, COLOR_BTNSHADOW};
    const COLORREF colors[] = {RGB(255, 255, 255), RGB(10, 20, 30), RGB(128, 128, 128),
                               RGB(1, 1, 1)};
    SetSysColors(4, indexes, colors);

    std::vector<RGBQUAD> table = VgaTable();
    table[0] = Quad(RGB(192, 192, 192));  // face: white, not then the highlight
    table[1] = Quad(RGB(255, 255, 255));  // highlight
    table[2] = Quad(RGB(0, 0, 0));        // button text: dark grey, not then the shadow
    table[3] = Quad(RGB(0, 0, 0));        // the same colour twice: both replaced
    table[4] = Quad(RGB(0, 0, 0), 1);     // reserved byte set: matches nothing
    table[5] = Quad(RGB(128, 128, 128));  // shadow
    table[6] = Quad(RGB(255, 255, 255), 0xFF);
    DibFormat f;
    f.width = 7;
    f.height = 1;
    AddResource(11, PackedDib(f, table, [](int x, int) { return x; }));

    HBITMAP hbm = CREATEMAPPEDBITMAP(hModule, 11);
    ASSERT_NE(hbm, 0);
    const COLORREF expected[7] = {RGB(255, 255, 255), RGB(10, 20, 30), RGB(128, 128, 128),
                                  RGB(128, 128, 128), RGB(0, 0, 0),    RGB(1, 1, 1),
                                  RGB(255, 255, 255)};
    ExpectPixels(hbm, 7, 1, [&](int x, int) { return expected[x]; });
    DeleteObject(hbm);
}

TEST_F(MappedBitmapTest, EveryLoadMapsFromTheColoursStoredInTheResource) {
    // A host keeps the resource loaded meanwhile, so every load shares its
    // bytes. Under the dark scheme light grey becomes a colour no row looks
    // for: a mapping that compounded would leave it under the classic one.
    const std::vector<uint8_t> stored = StripDib(0, 3);
    HRSRC hrsrc = FindResource(hModule, MAKEINTRESOURCE(kStrip3), RT_BITMAP);
    HGLOBAL hRes = LoadResource(hModule, hrsrc);
    const void* p = LockResource(hRes);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(SizeofResource(hModule, hrsrc), stored.size());

    ApplyScheme(kDarkScheme);
    HBITMAP hbmDark = CREATEMAPPEDBITMAP(hModule, kStrip3);
    ASSERT_NE(hbmDark, 0);
    ExpectPixels(hbmDark, 48, 15, [](int x, int y) { return GlyphColor(x / 16, x % 16, y); });

    ApplyScheme(kClassicScheme);
    HBITMAP hbmClassic = CREATEMAPPEDBITMAP(hModule, kStrip3);
    ASSERT_NE(hbmClassic, 0);
    ExpectPixels(hbmClassic, 48, 15, [](int x, int y) { return GlyphColor(x / 16, x % 16, y); });
    EXPECT_EQ(BitmapPixel(hbmClassic, 1, 1), RGB(192, 192, 192));

    // The host's view of the resource is left as it was.
    EXPECT_EQ(std::memcmp(p, stored.data(), stored.size()), 0);
    GlobalUnlock(hRes);
    FreeResource(hRes);
    DeleteObject(hbmDark);
    DeleteObject(hbmClassic);
}

// Resources other than 16-colour bitmaps with a full table after a 40-byte
// header: only the entries the table really has are mapped, and the pixel
// rows are found after the real header and table.
struct Layout {
    const char* name;
    DibFormat format;
    std::vector<RGBQUAD> table;
    std::function<int(int, int)> index;
    // The colour of each entry after mapping, under the classic scheme.
    std::function<COLORREF(int)> entryColor;
};

std::vector<RGBQUAD> Table8() {
    std::vector<RGBQUAD> table = VgaTable();
    for (int i = 16; i < 256; i++) table.push_back(Quad(i == 200 ? RGB(0, 0, 255) : RGB(i, 7, 9)));
    return table;
}

COLORREF ClassicVga(int i) {
    const COLORREF kMapped[16] = {0,
                                  RGB(128, 0, 0),
                                  RGB(0, 128, 0),
                                  RGB(128, 128, 0),
                                  RGB(0, 0, 128),
                                  RGB(128, 0, 128),
                                  RGB(0, 128, 128),
                                  RGB(192, 192, 192),
                                  RGB(128, 128, 128),
                                  RGB(255, 0, 0),
                                  RGB(0, 255, 0),
                                  RGB(255, 255, 0),
                                  RGB(0, 0, 128),
                                  RGB(255, 255, 255),
                                  RGB(0, 255, 255),
                                  RGB(255, 255, 255)};
    return kMapped[i];
}

std::vector<Layout> Layouts() {
    auto stripes = [](int x, int y) { return (x + 3 * y) % 16; };
    std::vector<Layout> layouts;
    {
        Layout l{
            "TwoColours", {}, {Quad(RGB(0, 0, 0)), Quad(RGB(255, 255, 255))}, nullptr, nullptr};
        l.format.width = 13;
        l.format.height = 5;
        l.format.bitCount = 1;
        l.index = [](int x, int y) { return (x * y + x) % 2; };
        // Black is button text (black), white the highlight (white).
        l.entryColor = [](int i) { return i ? RGB(255, 255, 255) : RGB(0, 0, 0); };
        layouts.push_back(l);
    }
    {
        // A shortened table: six entries, pixel rows right after them.
        Layout l{"ShortTable",
                 {},
                 {Quad(RGB(255, 0, 0)), Quad(RGB(0, 0, 255)), Quad(RGB(192, 192, 192)),
                  Quad(RGB(255, 0, 255)), Quad(RGB(0, 200, 0)), Quad(RGB(128, 128, 128))},
                 nullptr,
                 nullptr};
        l.format.width = 9;
        l.format.height = 4;
        l.format.clrUsed = 6;
        l.index = [](int x, int y) { return (x + y) % 6; };
        const COLORREF mapped[6] = {RGB(255, 0, 0),     RGB(0, 0, 128), RGB(192, 192, 192),
                                    RGB(255, 255, 255), RGB(0, 200, 0), RGB(128, 128, 128)};
        l.entryColor = [mapped](int i) { return mapped[i]; };
        layouts.push_back(l);
    }
    {
        // A larger header: the table follows its real size.
        Layout l{"LongHeader", {}, VgaTable(), stripes, ClassicVga};
        l.format.width = 16;
        l.format.height = 3;
        l.format.headerSize = 108;
        layouts.push_back(l);
    }
    {
        Layout l{"TopDown", {}, VgaTable(), stripes, ClassicVga};
        l.format.width = 16;
        l.format.height = -6;
        layouts.push_back(l);
    }
    {
        // 256 entries: the first 16 are mapped, entry 200 (blue) is not.
        Layout l{"EightBits", {}, Table8(), [](int x, int y) { return y == 0 ? x : 200; }, nullptr};
        l.format.width = 16;
        l.format.height = 2;
        l.format.bitCount = 8;
        l.entryColor = [](int i) { return i < 16 ? ClassicVga(i) : RGB(0, 0, 255); };
        layouts.push_back(l);
    }
    return layouts;
}

void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }

class LayoutTest : public MappedBitmapTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(LayoutTest, MapsTheRealTableAndFindsTheRows) {
    const Layout& l = GetParam();
    AddResource(20, PackedDib(l.format, l.table, l.index));
    HBITMAP hbm = CREATEMAPPEDBITMAP(hModule, 20);
    ASSERT_NE(hbm, 0);
    const int height = l.format.height < 0 ? -l.format.height : l.format.height;
    ExpectSize(hbm, l.format.width, height);
    ExpectPixels(hbm, l.format.width, height,
                 [&](int x, int y) { return l.entryColor(l.index(x, y)); });
    DeleteObject(hbm);
}

INSTANTIATE_TEST_SUITE_P(Resources, LayoutTest, ::testing::ValuesIn(Layouts()),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MappedBitmapTest, RefusesBitmapsWithoutAColourTable) {
    for (uint32_t clrUsed : {0u, 16u}) {
        DibFormat f;
        f.width = 4;
        f.height = 2;
        f.bitCount = 24;
        f.clrUsed = clrUsed;
        std::vector<RGBQUAD> hint(clrUsed, Quad(RGB(0, 0, 0)));
        const WORD wId = static_cast<WORD>(30 + clrUsed);
        AddResource(wId, PackedDib(f, hint, [](int x, int) { return x ? 0xC0C0C0 : 0; }));
        const int objects = W16CountGdiObjects();
        EXPECT_EQ(CREATEMAPPEDBITMAP(hModule, wId), 0) << clrUsed << " hint entries";
        EXPECT_EQ(W16CountGdiObjects(), objects);
    }
}

TEST_F(MappedBitmapTest, AMissingResourceYieldsZeroWithoutAnyOtherCall) {
    const unsigned long loads = W16CallCount(W16_OP_LOADRESOURCE);
    const unsigned long dcs = W16CallCount(W16_OP_DC);
    EXPECT_EQ(CREATEMAPPEDBITMAP(hModule, 77), 0);
    EXPECT_EQ(CREATEMAPPEDBITMAP(0, kStrip3), 0);
    EXPECT_EQ(W16CallCount(W16_OP_LOADRESOURCE), loads);
    EXPECT_EQ(W16CallCount(W16_OP_DC), dcs);
}

struct LoadFailure {
    const char* name;
    int op;
    unsigned nCall;
};

void PrintTo(const LoadFailure& c, std::ostream* os) { *os << c.name; }

class LoadFailureTest : public MappedBitmapTest,
                        public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(LoadFailureTest, YieldsZeroAndLeavesNothingAllocated) {
    const int objects = W16CountGdiObjects();
    const int resources = W16CountLoadedResources();
    W16FailNthCall(GetParam().op, GetParam().nCall);
    EXPECT_EQ(CREATEMAPPEDBITMAP(hModule, kStrip3), 0);
    W16ClearFailures();
    EXPECT_EQ(W16CountGdiObjects(), objects);
    EXPECT_EQ(W16CountLoadedResources(), resources);

    // Nothing is left behind that keeps the next load from working.
    HBITMAP hbm = CREATEMAPPEDBITMAP(hModule, kStrip3);
    EXPECT_NE(hbm, 0);
    DeleteObject(hbm);
}

INSTANTIATE_TEST_SUITE_P(Failures, LoadFailureTest,
                         ::testing::Values(LoadFailure{"FindResource", W16_OP_FINDRESOURCE, 1},
                                           LoadFailure{"LoadResource", W16_OP_LOADRESOURCE, 1},
                                           LoadFailure{"LockResource", W16_OP_LOCKRESOURCE, 1},
                                           LoadFailure{"MemoryContext", W16_OP_DC, 2},
                                           LoadFailure{"Bitmap", W16_OP_BITMAP, 1}),
                         [](const ::testing::TestParamInfo<LoadFailure>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace rendertest
