// What the rendering tests share: test glyph strips built as 16-colour
// bitmaps, the colours the mapping should give them, colour schemes,
// toolbar headers made by hand in the local heap, a window that paints a
// header, pixel readers, and a fixture that checks nothing leaks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "model/tbhdr.h"
#include "packed_dib.h"
#include "w16host.h"
#include "w16test.h"
#include "win16.h"

namespace rendertest {

// ------------------------------------------------------------- bitmaps

// The 16 colours of the test strips' colour table, in the usual VGA order.
enum Vga {
    kVgaBlack,
    kVgaMaroon,
    kVgaGreen,
    kVgaOlive,
    kVgaNavy,
    kVgaPurple,
    kVgaTeal,
    kVgaLightGrey,
    kVgaDarkGrey,
    kVgaRed,
    kVgaLime,
    kVgaYellow,
    kVgaBlue,
    kVgaMagenta,
    kVgaCyan,
    kVgaWhite,
};
COLORREF VgaColor(int index);
std::vector<RGBQUAD> VgaTable();

using testsupport::DibFormat;
using testsupport::PackedDib;
using testsupport::Quad;

// Glyph art of the tests: glyph g (toolbar-wide index) as VGA indexes over
// its 16 x 15 cell. Light grey ground, a black box, a diagonal whose colour
// depends on g, white, magenta and dark grey spots, black ink in the cell's
// top-left corner, and a red marker whose column tells glyphs apart.
int GlyphIndex(int g, int u, int v);
// A strip holding glyphs firstGlyph .. firstGlyph + nGlyphs - 1.
std::vector<uint8_t> StripDib(int firstGlyph, int nGlyphs);

// The colour a resource colour shows after mapping, by the mapping table
// (black, dark grey, light grey, white, blue, magenta to button text,
// shadow, face, highlight, selection highlight, window) and the current
// system colours; other colours stay.
COLORREF MappedColor(COLORREF resourceColor);
// Glyph g's pixel (u, v) as a mapped strip shows it.
COLORREF GlyphColor(int g, int u, int v);

// ------------------------------------------------------- colour schemes

struct Scheme {
    const char* name;
    COLORREF face, shadow, hilight, frame, btnText, selection, window;
};
inline void PrintTo(const Scheme& s, std::ostream* os) { *os << s.name; }
extern const Scheme kClassicScheme;  // the platform's start-up colours
extern const Scheme kDarkScheme;
void ApplyScheme(const Scheme& s);

// ------------------------------------------------------------- pixels

// Pixel of a bitmap that no context holds.
COLORREF BitmapPixel(HBITMAP hbm, int x, int y);
COLORREF ScreenPixel(int x, int y);

// --------------------------------------------------------- the library

// Puts the rendering globals back as the library has them at load.
void ResetRenderGlobals();

// The references a toolbar window takes at creation and gives back at
// destruction: the dither brush and the shared contexts.
class SharedObjects {
public:
    SharedObjects();
    ~SharedObjects();
    SharedObjects(const SharedObjects&) = delete;
    SharedObjects& operator=(const SharedObjects&) = delete;
};

// A toolbar header made by hand in the local heap, with room for its records
// and strips so that it never moves. Deletes the strip bitmaps it loaded and
// frees its blocks at the end, as a toolbar's destruction does.
class TestHeader {
public:
    explicit TestHeader(int maxButtons = 16, int maxStrips = 8);
    ~TestHeader();
    TestHeader(const TestHeader&) = delete;
    TestHeader& operator=(const TestHeader&) = delete;

    kextbar::TBHDR* Get() const;
    WORD Near() const { return hHeader_; }
    void AddStrip(int16_t nButtons, HINSTANCE hInst, WORD wID);
    kextbar::TBBMINFO& Strip(int i) const;
    TBBUTTON& AddButton(int16_t iBitmap, BYTE fsState, BYTE fsStyle = TBSTYLE_BUTTON);

private:
    HLOCAL hHeader_ = 0;
    HLOCAL hStrips_ = 0;
    int maxButtons_;
    int maxStrips_;
};

// A borderless top-level window whose client area paints a TestHeader with
// TOOLBARPAINT, over a dark grey class background.
class PaintWindow {
public:
    PaintWindow(const TestHeader& header, int x, int y, int cx, int cy);
    ~PaintWindow();
    PaintWindow(const PaintWindow&) = delete;
    PaintWindow& operator=(const PaintWindow&) = delete;

    HWND Hwnd() const { return hwnd_; }
    // Invalidates everything, with erasing, and paints at once.
    void Repaint() const;
    COLORREF ClientPixel(int x, int y) const;

private:
    HWND hwnd_ = 0;
};
// The class background of PaintWindow.
constexpr COLORREF kBackground = RGB(64, 64, 64);

// Saves the system colours and the live object counts, starts from the
// library's load state, and at the end checks that every GDI object, heap
// block and loaded resource made during the test is gone.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A module holding the test strips: resource 1 with glyphs 0-2,
    // resource 2 with glyphs 3-7.
    HINSTANCE hModule = 0;
    static constexpr WORD kStrip3 = 1;
    static constexpr WORD kStrip5 = 2;

private:
    COLORREF savedColors_[COLOR_ENDCOLORS + 1] = {};
    int gdiObjects_ = 0;
    int localBlocks_ = 0;
    int loadedResources_ = 0;
};

}  // namespace rendertest
