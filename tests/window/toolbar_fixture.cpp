/*
 * Gives the toolbar tests a live owner window, a glyph strip resource and the means to drive and
 * watch the toolbar. SetUp records the counts of windows, local blocks and GDI objects before
 * anything is made, and TearDown checks they are all back to those counts. Notifications reach
 * OwnerProc, which appends them to `events` and may run `onNotify`. The message hook adds a paint
 * event for each WM_PAINT the toolbar gets. Tests inject mouse input in toolbar client
 * coordinates, read what happened with TakeEvents, and read the pixels with ExpectLook.
 */
#include "toolbar_fixture.h"

#include <iomanip>

#include "packed_dib.h"

namespace {

constexpr char kOwnerClass[] = "KextbarTestOwner";
// The owner's screen position and size; the toolbar sits inside its client area.
constexpr int kOwnerX = 40, kOwnerY = 30, kOwnerWidth = 400, kOwnerHeight = 200;

// OwnerProc has no context argument, so it finds the running fixture here; it is null outside
// SetUp and TearDown, and OwnerProc then records nothing.
ToolbarTest* g_current = nullptr;

// The test strip: light grey glyphs with the red ink square.
std::vector<uint8_t> StripDib() {
    constexpr int kLightGrey = 2, kRedIndex = 6;
    const std::vector<RGBQUAD> colours = {
        {0, 0, 0, 0},     {128, 128, 128, 0}, {192, 192, 192, 0}, {255, 255, 255, 0},
        {255, 0, 0, 0},   {255, 0, 255, 0},   {0, 0, 255, 0},     {0, 0, 128, 0},
        {0, 128, 0, 0},   {0, 128, 128, 0},   {128, 0, 0, 0},     {128, 0, 128, 0},
        {128, 128, 0, 0}, {0, 255, 0, 0},     {0, 255, 255, 0},   {255, 255, 0, 0},
    };
    // The glyph index is ignored, so every glyph is the same kInk-square of kRedIndex at (kInkAt,
    // kInkAt) on kLightGrey; one set of probes in ExpectLook then fits any button.
    return testsupport::GlyphStripDib(kStripGlyphs, colours, [](int, int u, int v) {
        const bool ink = u >= kInkAt && u < kInkAt + kInk && v >= kInkAt && v < kInkAt + kInk;
        return ink ? kRedIndex : kLightGrey;
    });
}

void RegisterOwnerClass(WNDPROC proc) {
    WNDCLASS wc{};
    // The class stays registered between tests, so a later SetUp finds it here instead of failing
    // RegisterClass.
    if (GetClassInfo(0, kOwnerClass, &wc)) return;
    wc.lpfnWndProc = proc;
    wc.hbrBackground = COLOR_WINDOW + 1;
    wc.lpszClassName = kOwnerClass;
    ASSERT_TRUE(RegisterClass(&wc));
}

// Only PrintTo uses these names, to make failure output readable; anything else prints as
// "message" with its number.
const char* MessageName(UINT msg) {
    switch (msg) {
        case WM_COMMAND:
            return "WM_COMMAND";
        case WM_MENUSELECT:
            return "WM_MENUSELECT";
        case WM_DRAWITEM:
            return "WM_DRAWITEM";
        case WM_MEASUREITEM:
            return "WM_MEASUREITEM";
        case WM_VKEYTOITEM:
            return "WM_VKEYTOITEM";
        case WM_CHARTOITEM:
            return "WM_CHARTOITEM";
        case kPaintNow:
            return "paint at once";
        case kPaintLater:
            return "paint later";
        default:
            return "message";
    }
}

}  // namespace

// All three fields must match; vector comparisons in EXPECT_EQ and the trigger in OnceAt rely on
// this.
bool operator==(const Event& a, const Event& b) {
    return a.msg == b.msg && a.wParam == b.wParam && a.lParam == b.lParam;
}

void PrintTo(const Event& e, std::ostream* os) {
    *os << MessageName(e.msg) << std::hex << "(0x" << e.msg << ", 0x" << e.wParam << ", 0x"
        << e.lParam << ")" << std::dec;
}

// Toolbar notifications come as WM_COMMAND with the toolbar's id in wParam, the button id in the
// low word of lParam and the code in the high word.
Event BeginDrag(int16_t id) { return {WM_COMMAND, kToolbarId, MAKELPARAM(id, TBN_BEGINDRAG)}; }
Event EndDrag(int16_t id) { return {WM_COMMAND, kToolbarId, MAKELPARAM(id, TBN_ENDDRAG)}; }
// A click comes as a plain WM_COMMAND: the button id in wParam and lParam 0.
Event Command(int16_t id) { return {WM_COMMAND, static_cast<WPARAM>(id), 0}; }
Event MenuSelect(int16_t id) {
    return {WM_MENUSELECT, static_cast<WPARAM>(id), MAKELPARAM(MF_HILITE, 0)};
}
// Pseudo-messages that only Hook produces; they never reach a window.
Event PaintNow() { return {kPaintNow, 0, 0}; }
Event PaintLater() { return {kPaintLater, 0, 0}; }

TBBUTTON Button(int16_t iBitmap, int16_t idCommand, BYTE fsState, BYTE fsStyle) {
    return TBBUTTON{iBitmap, idCommand, fsState, fsStyle};
}
TBBUTTON Separator(int16_t iWidth) { return TBBUTTON{iWidth, 0, 0, TBSTYLE_SEP}; }

void ToolbarTest::SetUp() {
    ASSERT_TRUE(KextbarRegister());
    ASSERT_GE(W16LoadImplicit("KEXTBAR"), 32);
    RegisterOwnerClass(OwnerProc);
    W16SetTime(clock_);
    // Taken before the module, owner or toolbar exists, so TearDown's equality checks cover
    // everything the test made.
    gdiObjects_ = W16CountGdiObjects();
    localBlocks_ = W16CountLocalBlocks();
    windows_ = W16CountWindows();

    // Set before the owner is created, so notifications sent during creation already find the
    // fixture.
    g_current = this;
    hookId_ = W16AddMessageHook(Hook, this);
    ASSERT_NE(hookId_, 0);
    hModule = W16CreateModule("KEXTBARTEST");
    ASSERT_NE(hModule, 0);
    const std::vector<uint8_t> dib = StripDib();
    ASSERT_EQ(W16AddBitmapResource(hModule, kStripId, dib.data(), static_cast<DWORD>(dib.size())),
              W16_OK);
    owner = CreateWindow(kOwnerClass, "owner", WS_VISIBLE, kOwnerX, kOwnerY, kOwnerWidth,
                         kOwnerHeight, 0, 0, 0, nullptr);
    ASSERT_NE(owner, 0);
    // Lets the owner's first paint run now, so no startup message is still waiting when a test
    // begins.
    Pump();
}

void ToolbarTest::TearDown() {
    W16ClearFailures();
    onNotify = nullptr;
    // Destroying the owner takes its child toolbar with it; the pump then lets the destruction
    // messages run while the hook is still installed.
    if (IsWindow(owner)) DestroyWindow(owner);
    Pump();
    W16RemoveMessageHook(hookId_);
    g_current = nullptr;
    W16DestroyModule(hModule);
    // Every toolbar gone: its header, strips and the shared objects too.
    EXPECT_EQ(W16CountWindows(), windows_);
    EXPECT_EQ(W16CountLocalBlocks(), localBlocks_);
    EXPECT_EQ(W16CountGdiObjects(), gdiObjects_);
    EXPECT_EQ(GetCapture(), 0);
}

HWND ToolbarTest::MakeToolbar(const std::vector<TBBUTTON>& buttons) {
    // An empty list is passed as nullptr with count 0 rather than the data pointer of an empty
    // vector.
    std::vector<TBBUTTON> copy = buttons;
    toolbar = CREATETOOLBAR(owner, WS_VISIBLE, kToolbarId, kStripGlyphs, hModule, kStripId,
                            copy.empty() ? nullptr : copy.data(), static_cast<int>(copy.size()));
    Pump();
    // Whatever creation sent or painted is dropped, so a test's first TakeEvents shows only its
    // own steps.
    events.clear();
    return toolbar;
}

void ToolbarTest::Pump() {
    MSG msg;
    // A window that never validates would keep this going: stop well after
    // any test's needs.
    for (int i = 0; i < 1000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE); ++i) DispatchMessage(&msg);
}

void ToolbarTest::Inject(int kind, int x, int y) {
    POINT pt{x, y};
    // Injection takes screen coordinates; the pump then delivers the input and everything it
    // causes.
    ClientToScreen(toolbar, &pt);
    W16InjectMouse(kind, pt.x, pt.y);
    Pump();
}

void ToolbarTest::AdvanceClock(DWORD dwMilliseconds) {
    clock_ += dwMilliseconds;
    W16SetTime(clock_);
}

void ToolbarTest::Move(int x, int y) { Inject(W16_MOUSE_MOVE, x, y); }
void ToolbarTest::Down(int x, int y) {
    // A full second before each press keeps any two Down calls from forming a double click. A test
    // that wants one injects the second press itself after a short AdvanceClock.
    AdvanceClock(1000);
    Inject(W16_MOUSE_LDOWN, x, y);
}
void ToolbarTest::Up(int x, int y) { Inject(W16_MOUSE_LUP, x, y); }
void ToolbarTest::Click(int x, int y) {
    Down(x, y);
    Up(x, y);
}

COLORREF ToolbarTest::Pixel(int x, int y) const {
    POINT pt{x, y};
    ClientToScreen(toolbar, &pt);
    W16SCREEN screen;
    W16GetScreen(&screen);
    // The pixel buffer is indexed with `pitch` as its row stride; the top byte is masked off so
    // the value compares with a COLORREF.
    return screen.pixels[pt.y * screen.pitch + pt.x] & 0xFFFFFF;
}

// `x` is the client x of the button's left edge and the row is fixed at kRowY. Each probe is an
// offset from there with the colour it must have. For example, Raised expects the highlight colour
// at (0, 10) and the shadow colour at (22, 10).
void ToolbarTest::ExpectLook(int x, Look look) const {
    const int y = kRowY;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF hilite = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    struct Probe {
        int dx, dy;
        COLORREF rgb;
        const char* what;
    };
    std::vector<Probe> probes;
    // The last row of a button never changes colour. (Its last column is
    // also the first column of the next button, which paints over it.)
    probes.push_back({10, 21, face, "last row"});
    // Border: left and top edge, right and bottom edge, inner lines. The
    // dither of a checked button reaches the right and bottom edges.
    constexpr COLORREF kAny = 0xFFFFFFFFu;
    // The defaults, with face colour on every edge, are what Flat and Disabled expect.
    COLORREF outerLeft = face, outerRight = face, innerLeft = face;
    if (look == Look::Checked) {
        outerRight = kAny;
    } else if (look == Look::Raised) {
        outerLeft = hilite;
        outerRight = shadow;
    } else if (look == Look::Sunken) {
        outerLeft = frame;
        outerRight = hilite;
        innerLeft = shadow;
    }
    probes.push_back({0, 10, outerLeft, "left edge"});
    probes.push_back({10, 0, outerLeft, "top edge"});
    probes.push_back({22, 20, look == Look::Checked ? kAny : face, "corner of the border"});
    probes.push_back({22, 10, outerRight, "right edge"});
    probes.push_back({10, 20, outerRight, "bottom edge"});
    probes.push_back({1, 10, innerLeft, "inner left line"});
    probes.push_back({10, 1, innerLeft, "inner top line"});

    // The glyph's ink square and the face pixel left of it.
    const int shift = (look == Look::Sunken || look == Look::Checked) ? 4 : 3;
    const int ink = shift + kInkAt;
    if (look == Look::Disabled) {
        // Embossed: the ink in shadow at its place, in highlight one pixel
        // right and down, no red anywhere.
        probes.push_back({ink, ink, shadow, "embossed ink"});
        probes.push_back({ink + kInk, ink + kInk, hilite, "embossed ink's highlight"});
        probes.push_back({ink - 1, ink, face, "left of the ink"});
    } else {
        probes.push_back({ink, ink, kRed, "ink, top left"});
        probes.push_back({ink + kInk - 1, ink + kInk - 1, kRed, "ink, bottom right"});
        probes.push_back({ink + kInk, ink + kInk, (look == Look::Checked) ? kAny : face,
                          "right of and below the ink"});
    }
    for (const Probe& p : probes) {
        // kAny marks a pixel that the checked dither may cover, so it is not checked.
        if (p.rgb == kAny) continue;
        EXPECT_EQ(Pixel(x + p.dx, y + p.dy), p.rgb)
            << p.what << " at (" << x + p.dx << ", " << y + p.dy << ")";
    }
    if (look == Look::Checked) {
        // The face/highlight checkerboard over the glyph area, sparing the
        // ink: two neighbours differ and each is one of the two colours.
        for (auto [dx, dy] : {std::pair{2, 2}, std::pair{ink - 2, ink}, std::pair{20, 18}}) {
            const COLORREF a = Pixel(x + dx, y + dy), b = Pixel(x + dx + 1, y + dy);
            EXPECT_TRUE((a == face && b == hilite) || (a == hilite && b == face))
                << "dither at (" << x + dx << ", " << y + dy << "): " << std::hex << a << ", " << b;
        }
    }
}

BYTE ToolbarTest::State(int16_t idCommand) const {
    // TB_GETSTATE's result is cut to its low byte, where the TBSTATE_ flags lie.
    return static_cast<BYTE>(SendMessage(toolbar, TB_GETSTATE, static_cast<WPARAM>(idCommand), 0));
}

std::vector<Event> ToolbarTest::TakeEvents() {
    std::vector<Event> taken;
    // Swapping leaves `events` empty, so each call returns only what came since the previous one.
    taken.swap(events);
    return taken;
}

LRESULT CALLBACK ToolbarTest::OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ToolbarTest* self = g_current;
    switch (msg) {
        case WM_COMMAND:
        case WM_MENUSELECT:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
            // Other windows of the owner class, and messages arriving when no fixture is running,
            // fall through to DefWindowProc.
            if (!self || hwnd != self->owner) break;
            self->events.push_back({msg, wParam, lParam});
            // The event is recorded before `onNotify` runs, so it still shows even if the callback
            // changes or destroys the toolbar.
            if (self->onNotify) self->onNotify(self->events.back());
            // The toolbar gets `ownerResult` as the owner's answer to every recorded notification.
            return self->ownerResult;
        default:
            break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void ToolbarTest::Hook(void* context, HWND hwnd, UINT msg, WPARAM, LPARAM, int depth) {
    auto* self = static_cast<ToolbarTest*>(context);
    if (hwnd == 0 || hwnd != self->toolbar) return;
    // A WM_PAINT at a depth above zero is counted as painted at once; one at depth zero came
    // through the message loop and counts as later.
    if (msg == WM_PAINT) self->events.push_back(depth > 0 ? PaintNow() : PaintLater());
    // Erases are only counted, never added to `events`, so they do not appear in the event lists
    // the tests compare.
    if (msg == WM_ERASEBKGND) ++self->erases;
}
