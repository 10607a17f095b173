// The library as a module, the toolbar class, CREATETOOLBAR, the fit to the
// parent, creation failures and what destruction gives back.
#include "toolbar_fixture.h"
#include "window/window.h"

using namespace kextbar;

namespace {

class LifecycleTest : public ToolbarTest {
protected:
    void SetUp() override {
        ToolbarTest::SetUp();
        hLibrary = W16LoadImplicit("KEXTBAR");
    }

    RECT WindowRect(HWND hwnd) const {
        RECT rc;
        GetWindowRect(hwnd, &rc);
        return rc;
    }
    // A window's rectangle in its parent's client coordinates.
    RECT PlaceInParent(HWND hwnd) const {
        RECT rc = WindowRect(hwnd);
        POINT origin{0, 0};
        ClientToScreen(GetParent(hwnd), &origin);
        return RECT{rc.left - origin.x, rc.top - origin.y, rc.right - origin.x,
                    rc.bottom - origin.y};
    }
    int FittedWidth() const {
        RECT rc;
        GetClientRect(owner, &rc);
        return rc.right + 2 * GetSystemMetrics(SM_CXBORDER);
    }

    HINSTANCE hLibrary = 0;
};

#define EXPECT_RECT(actual, l, t, r, b)                                                         \
    do {                                                                                        \
        const RECT rc_ = (actual);                                                              \
        EXPECT_TRUE(rc_.left == (l) && rc_.top == (t) && rc_.right == (r) && rc_.bottom == (b)) \
            << "(" << rc_.left << ", " << rc_.top << ", " << rc_.right << ", " << rc_.bottom    \
            << ")";                                                                             \
    } while (0)

TEST_F(LifecycleTest, TheClassIsRegisteredWithItsAttributes) {
    ASSERT_NE(hLibrary, 0);
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(hLibrary, "KEX16TB", &wc));
    EXPECT_EQ(wc.style, CS_GLOBALCLASS | CS_DBLCLKS);
    EXPECT_EQ(wc.lpfnWndProc, &TOOLBARWNDPROC);
    EXPECT_EQ(wc.cbClsExtra, 0);
    EXPECT_EQ(wc.cbWndExtra, 2);
    EXPECT_EQ(wc.hInstance, hLibrary);
    EXPECT_EQ(wc.hIcon, 0);
    EXPECT_EQ(wc.hCursor, LoadCursor(0, IDC_ARROW));
    EXPECT_EQ(wc.hbrBackground, COLOR_BTNFACE + 1);
    EXPECT_EQ(wc.lpszMenuName, nullptr);
    // Global: found whatever instance asks.
    EXPECT_TRUE(GetClassInfo(hModule, "KEX16TB", &wc));
    EXPECT_EQ(hInst, hLibrary);
}

TEST_F(LifecycleTest, StartUpAgainFindsTheClassAndLeavesIt) {
    EXPECT_EQ(LIBMAIN(hLibrary, 0, 4096, nullptr), 1);
    EXPECT_EQ(hInst, hLibrary);
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(hLibrary, "KEX16TB", &wc));
    EXPECT_EQ(wc.lpfnWndProc, &TOOLBARWNDPROC);
    EXPECT_EQ(_WEP(0), 1);
}

TEST_F(LifecycleTest, TheModuleExportsWepAndCreateToolbar) {
    const HINSTANCE h = LoadLibrary("KEXTBAR");
    ASSERT_GE(h, 32);
    EXPECT_EQ(h, hLibrary);
    EXPECT_EQ(GetModuleHandle("KEXTBAR"), hLibrary);

    const FARPROC wep = GetProcAddress(h, "WEP");
    const FARPROC create = GetProcAddress(h, "CREATETOOLBAR");
    EXPECT_NE(wep, nullptr);
    EXPECT_NE(create, nullptr);
    EXPECT_EQ(GetProcAddress(h, MAKEINTRESOURCE(1)), wep);
    EXPECT_EQ(GetProcAddress(h, MAKEINTRESOURCE(7)), create);
    for (int ordinal = 2; ordinal <= 6; ++ordinal) {
        EXPECT_EQ(GetProcAddress(h, MAKEINTRESOURCE(ordinal)), nullptr) << ordinal;
    }

    // The export makes a toolbar like the linked function does.
    using CreateFn = HWND (*)(HWND, DWORD, WORD, int, HINSTANCE, WORD, LPTBBUTTON, int);
    TBBUTTON buttons[] = {Button(0, 10), Button(1, 11)};
    const HWND hwnd = reinterpret_cast<CreateFn>(reinterpret_cast<void (*)(void)>(create))(
        owner, WS_VISIBLE, 9, kStripGlyphs, hModule, kStripId, buttons, 2);
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(SendMessage(hwnd, TB_BUTTONCOUNT, 0, 0), 2);
    EXPECT_EQ(GetWindowWord(hwnd, GWW_ID), 9);
    DestroyWindow(hwnd);
    FreeLibrary(h);
    // The implicit load holds the library.
    EXPECT_EQ(GetModuleHandle("KEXTBAR"), hLibrary);
}

TEST_F(LifecycleTest, CreateToolbarMakesAChildAlongTheTopOfItsParent) {
    TBBUTTON buttons[] = {Button(0, 10), Separator(0), Button(1, 11)};
    const HWND first =
        CREATETOOLBAR(owner, WS_VISIBLE, 21, kStripGlyphs, hModule, kStripId, buttons, 3);
    const HWND second =
        CREATETOOLBAR(owner, WS_VISIBLE, 22, kStripGlyphs, hModule, kStripId, buttons, 0);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    for (HWND hwnd : {first, second}) {
        EXPECT_EQ(GetParent(hwnd), owner);
        EXPECT_RECT(PlaceInParent(hwnd), 0, 0, FittedWidth(), 27);
        EXPECT_EQ(GetWindowWord(hwnd, GWW_HINSTANCE), hLibrary);
        EXPECT_TRUE(IsWindowVisible(hwnd));
    }
    EXPECT_EQ(GetWindowWord(first, GWW_ID), 21);
    EXPECT_EQ(GetWindowWord(second, GWW_ID), 22);
    EXPECT_EQ(SendMessage(first, TB_BUTTONCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessage(second, TB_BUTTONCOUNT, 0, 0), 0);
    // The strip came first: a second registration finds it at glyph 0.
    EXPECT_EQ(SendMessage(first, TB_ADDBITMAP, 1, MAKELPARAM(hModule, kStripId)), 0);

    // WS_CHILD whatever the style says; no WS_VISIBLE, no showing.
    const HWND hidden =
        CREATETOOLBAR(owner, WS_POPUP, 23, kStripGlyphs, hModule, kStripId, buttons, 1);
    ASSERT_NE(hidden, 0);
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_EQ(GetParent(hidden), owner);
    EXPECT_EQ(GetWindowWord(hidden, GWW_ID), 23);
    DestroyWindow(hidden);
}

TEST_F(LifecycleTest, AnyResizeIsAnsweredByTheFit) {
    MakeToolbar({Button(0, 10)});
    ASSERT_NE(toolbar, 0);
    MoveWindow(toolbar, 10, 10, 50, 50, TRUE);
    EXPECT_RECT(PlaceInParent(toolbar), 0, 0, FittedWidth(), 27);
    SetWindowPos(toolbar, 0, 0, 0, 300, 40, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_RECT(PlaceInParent(toolbar), 0, 0, FittedWidth(), 27);

    // Without a parent there is nothing to fit to.
    const HWND alone = CreateWindow("KEX16TB", nullptr, WS_POPUP | WS_VISIBLE, 5, 6, 50, 40, 0, 0,
                                    hModule, nullptr);
    ASSERT_NE(alone, 0);
    EXPECT_RECT(WindowRect(alone), 5, 6, 55, 46);
    MoveWindow(alone, 7, 8, 60, 30, TRUE);
    EXPECT_RECT(WindowRect(alone), 7, 8, 67, 38);
    DestroyWindow(alone);
}

TEST_F(LifecycleTest, AWindowOfTheClassMadeByTheHostStartsEmpty) {
    const HWND hwnd = CreateWindow("KEX16TB", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, owner,
                                   5, hModule, nullptr);
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(SendMessage(hwnd, TB_BUTTONCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(hwnd, TB_COMMANDTOINDEX, 1, 0), -1);
    Pump();
    // Its owner is the parent it was made with.
    EXPECT_EQ(SendMessage(hwnd, WM_COMMAND, 3, 4), 0);
    EXPECT_EQ(TakeEvents(), (std::vector<Event>{{WM_COMMAND, 3, 4}}));
    DestroyWindow(hwnd);
}

// Each allocation that creation makes, failing in turn. Most are the three
// ways WM_CREATE fails (the dither brush, the shared contexts and mask, the
// header) and the window itself; the strip list and the records fail inside
// CREATETOOLBAR's messages, which leave an incomplete toolbar, and the
// screen's context costs nothing.
TEST_F(LifecycleTest, CreationFailuresLeakNothing) {
    const struct {
        int op;
        unsigned nth;
        const char* what;
        bool created;
        int records;
    } cases[] = {
        {W16_OP_WINDOW, 1, "the window", false, 0},
        {W16_OP_LOCALALLOC, 1, "the dither bitmap's description", false, 0},
        // Only names the format: the bitmap takes the screen's without it.
        {W16_OP_DC, 1, "the screen context for the dither bitmap", true, 2},
        {W16_OP_BITMAP, 1, "the dither bitmap", false, 0},
        {W16_OP_BRUSH, 1, "the dither brush", false, 0},
        {W16_OP_DC, 2, "the glyph context", false, 0},
        {W16_OP_DC, 3, "the mask context", false, 0},
        {W16_OP_BITMAP, 2, "the mask bitmap", false, 0},
        {W16_OP_LOCALALLOC, 2, "the header", false, 0},
        {W16_OP_LOCALALLOC, 3, "the strip list", true, 2},
        {W16_OP_LOCALREALLOC, 1, "the records", true, 0},
    };
    TBBUTTON buttons[] = {Button(0, 10), Button(1, 11)};
    const int gdiObjects = W16CountGdiObjects();
    const int localBlocks = W16CountLocalBlocks();
    const int windows = W16CountWindows();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        W16FailNthCall(c.op, c.nth);
        const HWND hwnd = CREATETOOLBAR(owner, WS_VISIBLE, kToolbarId, kStripGlyphs, hModule,
                                        kStripId, buttons, 2);
        W16ClearFailures();
        EXPECT_EQ(hwnd != 0, c.created);
        if (hwnd) {
            EXPECT_EQ(SendMessage(hwnd, TB_BUTTONCOUNT, 0, 0), c.records);
            Pump();
            DestroyWindow(hwnd);
        }
        EXPECT_EQ(W16CountGdiObjects(), gdiObjects);
        EXPECT_EQ(W16CountLocalBlocks(), localBlocks);
        EXPECT_EQ(W16CountWindows(), windows);

        // The next toolbar is whole and paints, and goes without a trace.
        toolbar = CREATETOOLBAR(owner, WS_VISIBLE, kToolbarId, kStripGlyphs, hModule, kStripId,
                                buttons, 2);
        ASSERT_NE(toolbar, 0);
        Pump();
        ExpectLook(ButtonX(0), Look::Flat);
        DestroyWindow(toolbar);
        toolbar = 0;
        EXPECT_EQ(W16CountGdiObjects(), gdiObjects);
        EXPECT_EQ(W16CountLocalBlocks(), localBlocks);
    }
}

TEST_F(LifecycleTest, DestructionDeletesLoadedStripsAndLeavesTheHostsBitmap) {
    // A host bitmap of two glyphs, all green.
    const HDC hdcScreen = GetDC(0);
    const HBITMAP hbmHost = CreateCompatibleBitmap(hdcScreen, 32, 15);
    ReleaseDC(0, hdcScreen);
    ASSERT_NE(hbmHost, 0);
    const HDC hdcMem = CreateCompatibleDC(0);
    const HGDIOBJ hbmOld = SelectObject(hdcMem, hbmHost);
    const HBRUSH hbrGreen = CreateSolidBrush(RGB(0, 255, 0));
    const HGDIOBJ hbrOld = SelectObject(hdcMem, hbrGreen);
    PatBlt(hdcMem, 0, 0, 32, 15, PATCOPY);
    SelectObject(hdcMem, hbrOld);
    DeleteObject(hbrGreen);
    SelectObject(hdcMem, hbmOld);
    DeleteDC(hdcMem);

    const int gdiObjects = W16CountGdiObjects();
    const int localBlocks = W16CountLocalBlocks();
    MakeToolbar({Button(0, 10), Button(kStripGlyphs + 1, 11)});
    ASSERT_EQ(SendMessage(toolbar, TB_ADDBITMAP, 2, MAKELPARAM(0, hbmHost)), kStripGlyphs);
    InvalidateRect(toolbar, nullptr, TRUE);
    Pump();
    // Both strips are in use: the resource's red ink, the host's green.
    ExpectLook(ButtonX(0), Look::Flat);
    EXPECT_EQ(Pixel(ButtonX(1) + 3, kRowY + 3), RGB(0, 255, 0));
    EXPECT_GT(W16CountGdiObjects(), gdiObjects);

    DestroyWindow(toolbar);
    toolbar = 0;
    EXPECT_EQ(W16CountGdiObjects(), gdiObjects);
    EXPECT_EQ(W16CountLocalBlocks(), localBlocks);
    BITMAP bm{};
    EXPECT_NE(GetObject(hbmHost, sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmWidth, 32);
    EXPECT_TRUE(DeleteObject(hbmHost));
}

TEST_F(LifecycleTest, WithoutItsHeaderAToolbarGivesDefaultAnswers) {
    MakeToolbar({Button(0, 10)});
    ASSERT_NE(toolbar, 0);
    const WORD header = SetWindowWord(toolbar, 0, 0);
    ASSERT_NE(header, 0);
    for (UINT msg : {UINT{TB_BUTTONCOUNT}, UINT{TB_GETSTATE}, UINT{TB_ENABLEBUTTON},
                     UINT{WM_LBUTTONDOWN}, UINT{WM_MOUSEMOVE}, UINT{WM_COMMAND}}) {
        EXPECT_EQ(SendMessage(toolbar, msg, 10, MAKELPARAM(CentreX(0), kCentreY)),
                  DefWindowProc(toolbar, msg, 10, MAKELPARAM(CentreX(0), kCentreY)))
            << msg;
    }
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(TakeEvents(), std::vector<Event>{});
    InvalidateRect(toolbar, nullptr, TRUE);
    Pump();
    EXPECT_EQ(TakeEvents(), std::vector<Event>{PaintLater()});
    SetWindowWord(toolbar, 0, header);
}

}  // namespace

namespace {

// CTest runs every test in a process of its own: there, each of these
// meets the library not loaded yet.

// A plain top-level window for toolbars to live in; 0 on failure.
HWND MakeParent() {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "LibraryTestParent";
    if (!GetClassInfo(0, wc.lpszClassName, &wc) && !RegisterClass(&wc)) return 0;
    return CreateWindow(wc.lpszClassName, "parent", WS_VISIBLE, 0, 0, 200, 100, 0, 0, 0, nullptr);
}

TEST(LibraryTest, LoadLibraryStartsTheLibrary) {
    ASSERT_TRUE(KextbarRegister());
    EXPECT_TRUE(KextbarRegister());
    const HINSTANCE h = LoadLibrary("KEXTBAR");
    ASSERT_GE(h, 32);
    EXPECT_EQ(hInst, h);
    WNDCLASS wc{};
    EXPECT_TRUE(GetClassInfo(h, "KEX16TB", &wc));
    // A host linked against the library finds the same one.
    EXPECT_EQ(W16LoadImplicit("KEXTBAR"), h);
    FreeLibrary(h);
    EXPECT_EQ(GetModuleHandle("KEXTBAR"), h);
}

TEST(LibraryTest, CreateToolbarStartsTheLibraryAsTheLoaderWould) {
    const HWND parent = MakeParent();
    ASSERT_NE(parent, 0);

    const HWND hwnd = CREATETOOLBAR(parent, WS_VISIBLE, 1, 0, 0, 0, nullptr, 0);
    ASSERT_NE(hwnd, 0);
    const HINSTANCE h = GetModuleHandle("KEXTBAR");
    ASSERT_GE(h, 32);
    EXPECT_EQ(hInst, h);
    EXPECT_EQ(GetWindowWord(hwnd, GWW_HINSTANCE), h);
    // The loader's use is never given back.
    FreeLibrary(h);
    EXPECT_EQ(GetModuleHandle("KEXTBAR"), h);
    DestroyWindow(parent);
}

// Loaded, used through its export and freed by a host, then started again
// by CREATETOOLBAR: the class registered by the first start stays, and the
// new toolbars carry its instance.
TEST(LibraryTest, AStartAfterAnUnloadKeepsTheInstanceOfTheClass) {
    ASSERT_TRUE(KextbarRegister());
    const HWND parent = MakeParent();
    ASSERT_NE(parent, 0);

    const HINSTANCE hFirst = LoadLibrary("KEXTBAR");
    ASSERT_GE(hFirst, 32);
    using CreateProc = HWND(WINAPI*)(HWND, DWORD, WORD, int, HINSTANCE, WORD, LPTBBUTTON, int);
    const auto create = reinterpret_cast<CreateProc>(
        reinterpret_cast<void (*)(void)>(GetProcAddress(hFirst, MAKEINTRESOURCE(7))));
    ASSERT_NE(GetProcAddress(hFirst, MAKEINTRESOURCE(7)), nullptr);
    const HWND first = create(parent, WS_VISIBLE, 1, 0, 0, 0, nullptr, 0);
    ASSERT_NE(first, 0);
    DestroyWindow(first);
    FreeLibrary(hFirst);

    const HWND second = CREATETOOLBAR(parent, WS_VISIBLE, 2, 0, 0, 0, nullptr, 0);
    ASSERT_NE(second, 0);
    WNDCLASS tb{};
    ASSERT_TRUE(GetClassInfo(0, "KEX16TB", &tb));
    EXPECT_EQ(tb.hInstance, hFirst);
    EXPECT_EQ(hInst, tb.hInstance);
    EXPECT_EQ(GetWindowWord(second, GWW_HINSTANCE), tb.hInstance);
    DestroyWindow(parent);
}

}  // namespace
