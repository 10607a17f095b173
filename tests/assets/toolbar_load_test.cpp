// The strips as a toolbar loads them: registered from their files as bitmap resources of a host
// module and colour-mapped, every pixel shows the system colour that replaces its colour, or
// its own colour when that is not one of the six replaced ones.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "glyph_source.h"
#include "render/render.h"
#include "w16host.h"
#include "w16test.h"
#include "win16.h"

using namespace kextbar;

namespace {

// The six colours a strip is drawn in to follow the user's colours, as 0xRRGGBB, and the
// system colour each turns into.
struct Replacement {
    // The six entries are in the order that saved_ and SetColours use.
    uint32_t rgb;
    int sysColor;
};
const Replacement kReplacements[] = {
    {0x000000, COLOR_BTNTEXT},      {0x808080, COLOR_BTNSHADOW}, {0xC0C0C0, COLOR_BTNFACE},
    {0xFFFFFF, COLOR_BTNHIGHLIGHT}, {0x0000FF, COLOR_HIGHLIGHT}, {0xFF00FF, COLOR_WINDOW},
};

// The colour is packed as 0xRRGGBB so that it can be matched. A replaced colour is read from the
// current system colours at the time of the call, so it follows a scheme the test has set.
COLORREF Expected(const glyphs::Rgb& c) {
    uint32_t rgb =
        static_cast<uint32_t>(c.red) << 16 | static_cast<uint32_t>(c.green) << 8 | c.blue;
    for (const Replacement& r : kReplacements) {
        if (r.rgb == rgb) return GetSysColor(r.sysColor);
    }
    return RGB(c.red, c.green, c.blue);
}

struct Case {
    const char* name;
    const char* strip;
    bool ownColours;  // a scheme whose six colours appear in no strip
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ToolbarLoad : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // Saving the six system colours lets TearDown restore them even after a test changes them.
        // The GDI-object and resource counts show that loading leaks nothing.
        for (int i = 0; i < 6; ++i) saved_[i] = GetSysColor(kReplacements[i].sysColor);
        gdiObjects_ = W16CountGdiObjects();
        resources_ = W16CountLoadedResources();
        // A fresh module for each test holds the strip as a bitmap resource.
        module_ = W16CreateModule("GLYPHS");
        ASSERT_NE(module_, 0);
    }
    void TearDown() override {
        // The module is destroyed before the counts are compared, so the resources it holds are
        // released first.
        if (module_) W16DestroyModule(module_);
        SetColours(saved_);
        EXPECT_EQ(W16CountGdiObjects(), gdiObjects_);
        EXPECT_EQ(W16CountLoadedResources(), resources_);
    }
    static void SetColours(const COLORREF* colours) {
        int indexes[6];
        for (int i = 0; i < 6; ++i) indexes[i] = kReplacements[i].sysColor;
        SetSysColors(6, indexes, colours);
    }

    HINSTANCE module_ = 0;
    COLORREF saved_[6] = {};
    int gdiObjects_ = 0;
    int resources_ = 0;
};

TEST_P(ToolbarLoad, ShowsEachGlyphInTheCurrentColours) {
    if (GetParam().ownColours) {
        // Six distinct colours set as the scheme, so that a pixel left in its drawn colour, rather
        // than its replacement, shows as wrong.
        const COLORREF scheme[6] = {RGB(1, 2, 3),    RGB(10, 20, 30),    RGB(40, 50, 60),
                                    RGB(70, 80, 90), RGB(100, 110, 120), RGB(130, 140, 150)};
        SetColours(scheme);
    }
    const std::string name = GetParam().strip;
    std::ifstream in(std::string(KEXTBAR_GLYPH_SOURCES) + "/" + name + ".txt");
    glyphs::GlyphSheet sheet;
    glyphs::ParseError error;
    ASSERT_TRUE(glyphs::ParseGlyphSource(in, &sheet, &error)) << error.message;

    const std::string bmp = std::string(KEXTBAR_ASSET_DIR) + "/" + name + ".bmp";
    // The bitmap file becomes resource 7 of the module, and CREATEMAPPEDBITMAP loads it by that
    // number.
    ASSERT_EQ(W16AddBitmapResourceFile(module_, 7, bmp.c_str()), W16_OK) << bmp;
    HBITMAP hbm = CREATEMAPPEDBITMAP(module_, 7);
    ASSERT_NE(hbm, 0);
    HDC hdc = CreateCompatibleDC(0);
    // GetPixel reads through a DC, so the bitmap is selected into a memory DC; the old object is
    // kept to be selected back later.
    HGDIOBJ old = SelectObject(hdc, hbm);
    ASSERT_NE(old, 0);
    int wrong = 0;
    for (size_t g = 0; g < sheet.glyphs.size(); ++g) {
        for (int y = 0; y < glyphs::kGlyphHeight; ++y) {
            for (int x = 0; x < glyphs::kGlyphWidth; ++x) {
                uint8_t index = sheet.glyphs[g].pixels[static_cast<size_t>(y * 16 + x)];
                COLORREF want = Expected(sheet.palette[index].color);
                COLORREF got = GetPixel(hdc, static_cast<int>(g) * 16 + x, y);
                // Only the first five mismatches are reported, to keep the output short; the total
                // is checked afterwards.
                if (got != want && ++wrong <= 5) {
                    ADD_FAILURE() << sheet.glyphs[g].name << " pixel " << x << "," << y << ": got "
                                  << std::hex << got << " want " << want;
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // Selecting the old object back releases hbm from the DC before it is deleted. A leaked object
    // would change the GDI count that TearDown compares.
    SelectObject(hdc, old);
    DeleteDC(hdc);
    DeleteObject(hbm);
}

// The start-up case checks the default scheme, and the own-colours cases check that the mapping
// follows a changed one.
const Case kCases[] = {
    {"MainStartUpColours", "main", false},
    {"MainOwnColours", "main", true},
    {"ExtraOwnColours", "extra", true},
};

INSTANTIATE_TEST_SUITE_P(Strips, ToolbarLoad, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
