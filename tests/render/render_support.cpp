/*
 * Builds what the render tests stand on: 16-colour glyph strips whose pixels come from GlyphIndex,
 * the colours those pixels should show after mapping, and two colour schemes applied through
 * SetSysColors. TestHeader lays out a toolbar header and its strip array in zero-filled local-heap
 * blocks. PaintWindow stores the header's near handle in its window word so its window procedure
 * can hand the header to TOOLBARPAINT. Pixels are read back from a bitmap or from the emulated
 * screen. RenderTest::SetUp resets the library's globals and records object, block and resource
 * counts before building the test module, and TearDown compares them after removing it.
 */
#include "render_support.h"

#include "local_heap.h"
#include "render/render.h"

using namespace kextbar;

namespace rendertest {

// ------------------------------------------------------------- bitmaps

COLORREF VgaColor(int index) {
    // Indexed by the Vga enum, so index must lie in 0..15.
    static const COLORREF kColors[16] = {
        RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
        RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
        RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
    };
    return kColors[index];
}

std::vector<RGBQUAD> VgaTable() {
    std::vector<RGBQUAD> table;
    for (int i = 0; i < 16; i++) table.push_back(Quad(VgaColor(i)));
    return table;
}

// Checks run in order and the first match wins. The corner and marker cells lie outside the box,
// which spans rows 2..12. The three spots lie inside the box, off its border and off the diagonal,
// so no check hides another. For g = 4 the red marker sits at u = 1 + 4 % 13 = 5 on row 14, and
// the diagonal is kDiagonal[4 % 3], blue. For g = 17 the marker is also at u = 5, but the diagonal
// is navy.
int GlyphIndex(int g, int u, int v) {
    if (u == 0 && v == 0) return kVgaBlack;
    if (u == 15 && v == 14) return kVgaDarkGrey;
    if (v == 14 && u == 1 + g % 13) return kVgaRed;
    const bool inBox = u >= 2 && u <= 13 && v >= 2 && v <= 12;
    if (inBox && (u == 2 || u == 13 || v == 2 || v == 12)) return kVgaBlack;
    if (inBox && u == v) {
        static const int kDiagonal[3] = {kVgaDarkGrey, kVgaBlue, kVgaNavy};
        return kDiagonal[g % 3];
    }
    if (u == 5 && v == 9) return kVgaWhite;
    if (u == 10 && v == 5) return kVgaMagenta;
    if (u == 6 && v == 4) return kVgaYellow;
    return kVgaLightGrey;
}

// firstGlyph turns the strip-local index into the toolbar-wide one, so StripDib(3, 5) draws glyphs
// 3..7 just as GlyphColor(3..7, u, v) describes them.
std::vector<uint8_t> StripDib(int firstGlyph, int nGlyphs) {
    return testsupport::GlyphStripDib(
        nGlyphs, VgaTable(), [&](int g, int u, int v) { return GlyphIndex(firstGlyph + g, u, v); });
}

// Only an exact match of one of the six listed colours is replaced, by the current value of its
// system colour. Under the dark scheme, white becomes the button highlight RGB(112, 112, 144),
// while red, not in the table, stays RGB(255, 0, 0).
COLORREF MappedColor(COLORREF resourceColor) {
    struct Row {
        COLORREF from;
        int sysColor;
    };
    static const Row kRows[] = {
        {RGB(0, 0, 0), COLOR_BTNTEXT},       {RGB(128, 128, 128), COLOR_BTNSHADOW},
        {RGB(192, 192, 192), COLOR_BTNFACE}, {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT},
        {RGB(0, 0, 255), COLOR_HIGHLIGHT},   {RGB(255, 0, 255), COLOR_WINDOW},
    };
    for (const Row& row : kRows) {
        if (row.from == resourceColor) return GetSysColor(row.sysColor);
    }
    return resourceColor;
}

COLORREF GlyphColor(int g, int u, int v) { return MappedColor(VgaColor(GlyphIndex(g, u, v))); }

// ------------------------------------------------------- colour schemes

const Scheme kClassicScheme = {"classic",          RGB(192, 192, 192), RGB(128, 128, 128),
                               RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),
                               RGB(0, 0, 128),     RGB(255, 255, 255)};
const Scheme kDarkScheme = {
    "dark",           RGB(48, 48, 64),    RGB(16, 16, 24), RGB(112, 112, 144),
    RGB(200, 200, 0), RGB(230, 230, 230), RGB(0, 160, 80), RGB(20, 20, 20)};

// The two arrays pair by position with the Scheme fields, and the count 7 must match both.
void ApplyScheme(const Scheme& s) {
    const int kIndexes[] = {COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_WINDOWFRAME,
                            COLOR_BTNTEXT, COLOR_HIGHLIGHT, COLOR_WINDOW};
    const COLORREF colors[] = {s.face,    s.shadow,    s.hilight, s.frame,
                               s.btnText, s.selection, s.window};
    SetSysColors(7, kIndexes, colors);
}

// ------------------------------------------------------------- pixels

COLORREF BitmapPixel(HBITMAP hbm, int x, int y) {
    HDC hdc = CreateCompatibleDC(0);
    // hbm must not be held by another context. If the selection fails, the failure is reported and
    // the pixel comes from whatever the new context holds.
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    EXPECT_NE(hOld, 0) << "bitmap " << hbm << " cannot be selected";
    const COLORREF c = GetPixel(hdc, x, y);
    if (hOld) SelectObject(hdc, hOld);
    DeleteDC(hdc);
    return c;
}

COLORREF ScreenPixel(int x, int y) {
    W16SCREEN screen;
    W16GetScreen(&screen);
    if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) return CLR_INVALID;
    // y is widened before the multiply so the offset is computed in size_t; the buffer is indexed
    // by pixel.
    return screen.pixels[static_cast<std::size_t>(y) * screen.pitch + x];
}

// --------------------------------------------------------- the library

void ResetRenderGlobals() {
    // Zero handles and zero counts mean no shared object exists. The first INITGLOBALOBJECTS or
    // CREATEDITHERBRUSH of a test therefore creates its objects whatever an earlier test left
    // behind.
    hdcGlyphs = 0;
    hdcMono = 0;
    hbmMono = 0;
    hbmDefault = 0;
    iInitCount = 0;
    hbrDither = 0;
    iDitherCount = 0;
    rgbFace = rgbShadow = rgbHilight = rgbFrame = 0;
    // No RGB() value equals 0xFFFFFFFF, since RGB leaves the top byte zero.
    rgbSaveFace = rgbSaveShadow = rgbSaveHilight = rgbSaveFrame = 0xFFFFFFFFu;
    rgbSaveBtnText = rgbSaveSelection = rgbSaveWindow = 0xFFFFFFFFu;
    iSysColorGeneration = 0;
    for (uint32_t& row : patGray) row = 0;
    nSelectedBM = -1;
    // Each colour-map row is made to map its colour to itself.
    for (COLORMAP& row : ColorMap) row.bgrto = row.bgrfrom;
}

SharedObjects::SharedObjects() {
    EXPECT_TRUE(CREATEDITHERBRUSH(FALSE));
    EXPECT_TRUE(INITGLOBALOBJECTS());
}

SharedObjects::~SharedObjects() {
    FREEGLOBALOBJECTS();
    FREEDITHERBRUSH();
}

TestHeader::TestHeader(int maxButtons, int maxStrips)
    : maxButtons_(maxButtons), maxStrips_(maxStrips) {
    // LPTR zero-fills both blocks, so the header starts with no strips, no buttons and a null
    // strip pointer. Sizing the blocks for the maxima up front means adding records never moves
    // them.
    hHeader_ = LocalAlloc(LPTR, static_cast<UINT>(TbhdrSize(maxButtons)));
    hStrips_ = LocalAlloc(LPTR, static_cast<UINT>(sizeof(TBBMINFO) * maxStrips));
    EXPECT_NE(hHeader_, 0);
    EXPECT_NE(hStrips_, 0);
}

TestHeader::~TestHeader() {
    TBHDR* p = Get();
    // Only a strip with both a module and a loaded bitmap owns one to delete; a strip the paint
    // never loaded keeps hbm 0.
    for (int i = 0; p && i < p->nBitmaps; i++) {
        TBBMINFO& bm = p->pBitmaps[i];
        if (bm.hInst && bm.hbm) DeleteObject(bm.hbm);
    }
    if (hStrips_) LocalFree(hStrips_);
    if (hHeader_) LocalFree(hHeader_);
}

TBHDR* TestHeader::Get() const { return static_cast<TBHDR*>(w16::NearToPtr(hHeader_)); }

void TestHeader::AddStrip(int16_t nButtons, HINSTANCE hInst, WORD wID) {
    TBHDR* p = Get();
    if (p->nBitmaps >= maxStrips_) {
        ADD_FAILURE() << "no room for another strip";
        return;
    }
    // The pointer is set on each add, always to the same block, so a header with no strips keeps
    // it null.
    p->pBitmaps = w16::NearPtr<TBBMINFO>::FromNear(hStrips_);
    TBBMINFO& bm = p->pBitmaps[p->nBitmaps++];
    bm.nButtons = nButtons;
    bm.hInst = hInst;
    bm.wID = wID;
    bm.hbm = 0;
}

TBBMINFO& TestHeader::Strip(int i) const { return Get()->pBitmaps[i]; }

TBBUTTON& TestHeader::AddButton(int16_t iBitmap, BYTE fsState, BYTE fsStyle) {
    TBHDR* p = Get();
    EXPECT_LT(p->iNumButtons, maxButtons_);
    TBBUTTON* pButtons = p->Buttons;
    TBBUTTON& b = pButtons[p->iNumButtons++];
    b.iBitmap = iBitmap;
    b.idCommand = static_cast<int16_t>(100 + p->iNumButtons);
    b.fsState = fsState;
    b.fsStyle = fsStyle;
    return b;
}

namespace {

constexpr char kPaintClass[] = "RenderTestPaint";

LRESULT CALLBACK PaintProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // A paint that arrives before the constructor stores the header's handle finds word 0 still
    // zero and goes to DefWindowProc.
    if (uMsg == WM_PAINT && GetWindowWord(hwnd, 0) != 0) {
        TOOLBARPAINT(hwnd, static_cast<TBHDR*>(w16::NearToPtr(GetWindowWord(hwnd, 0))));
        return 0;
    }
    return DefWindowProc(hwnd, uMsg, wParam, lParam);
}

void RegisterPaintClass() {
    WNDCLASS wc{};
    if (GetClassInfo(0, kPaintClass, &wc)) return;
    wc.lpfnWndProc = PaintProc;
    wc.cbWndExtra = 2;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
    wc.lpszClassName = kPaintClass;
    EXPECT_TRUE(RegisterClass(&wc));
}

}  // namespace

PaintWindow::PaintWindow(const TestHeader& header, int x, int y, int cx, int cy) {
    RegisterPaintClass();
    hwnd_ = CreateWindow(kPaintClass, "", WS_POPUP | WS_VISIBLE, x, y, cx, cy, 0, 0, 0, nullptr);
    EXPECT_NE(hwnd_, 0);
    SetWindowWord(hwnd_, 0, header.Near());
    Repaint();
}

PaintWindow::~PaintWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

void PaintWindow::Repaint() const {
    // Erasing fills the client with the class background first; UpdateWindow then sends WM_PAINT
    // at once rather than waiting for the message loop.
    InvalidateRect(hwnd_, nullptr, TRUE);
    UpdateWindow(hwnd_);
}

COLORREF PaintWindow::ClientPixel(int x, int y) const {
    POINT pt{x, y};
    ClientToScreen(hwnd_, &pt);
    return ScreenPixel(pt.x, pt.y);
}

void RenderTest::SetUp() {
    for (int i = 0; i <= COLOR_ENDCOLORS; i++) savedColors_[i] = GetSysColor(i);
    ApplyScheme(kClassicScheme);
    W16ClearFailures();
    // Globals are reset and counts taken before the module exists. TearDown destroys the module
    // before comparing, so only what the test body left behind can differ.
    ResetRenderGlobals();
    gdiObjects_ = W16CountGdiObjects();
    localBlocks_ = W16CountLocalBlocks();
    loadedResources_ = W16CountLoadedResources();

    hModule = W16CreateModule("RENDERTEST");
    ASSERT_NE(hModule, 0);
    const std::vector<uint8_t> strip3 = StripDib(0, 3);
    const std::vector<uint8_t> strip5 = StripDib(3, 5);
    ASSERT_EQ(W16AddBitmapResource(hModule, kStrip3, strip3.data(), strip3.size()), W16_OK);
    ASSERT_EQ(W16AddBitmapResource(hModule, kStrip5, strip5.data(), strip5.size()), W16_OK);
}

void RenderTest::TearDown() {
    W16ClearFailures();
    if (hModule) W16DestroyModule(hModule);
    int indexes[COLOR_ENDCOLORS + 1];
    for (int i = 0; i <= COLOR_ENDCOLORS; i++) indexes[i] = i;
    SetSysColors(COLOR_ENDCOLORS + 1, indexes, savedColors_);

    EXPECT_EQ(W16CountGdiObjects(), gdiObjects_) << "GDI objects leaked";
    EXPECT_EQ(W16CountLocalBlocks(), localBlocks_) << "local heap blocks leaked";
    EXPECT_EQ(W16CountLoadedResources(), loadedResources_) << "resources left loaded";
}

}  // namespace rendertest
