/*
 * Implements the shared fixture: both test classes use TestProc, which reaches the running test's
 * handler through g_handler and otherwise falls back to DefWindowProc. Recorder hooks every
 * message, with its nesting depth, from construction to destruction. SetUp resets host state,
 * records the GDI object count and registers the classes. TearDown destroys the windows made
 * through MakeTop and MakeChild, then checks that no window or GDI object is left.
 */
#include "user_fixture.h"

namespace usertest {
namespace {

Handler* g_handler = nullptr;

LRESULT CALLBACK TestProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Calling an empty std::function throws, so a cleared handler also falls through to
    // DefWindowProc.
    if (g_handler && *g_handler) {
        // A copy: the handler may replace itself while it runs.
        Handler h = *g_handler;
        if (std::optional<LRESULT> r = h(hwnd, msg, wp, lp)) return *r;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

void Register(const char* name, UINT style, HBRUSH background) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = TestProc;
    wc.cbWndExtra = kExtraBytes;
    wc.hInstance = kInstance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    // Callers pass a system colour index plus one, so the background follows SetSysColors.
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    // A failed ASSERT returns only from Register, not from SetUp.
    ASSERT_TRUE(RegisterClass(&wc));
}

}  // namespace

// The hook keeps this pointer, which is why copying is deleted; id_ is what the destructor
// removes.
Recorder::Recorder() { id_ = W16AddMessageHook(&Recorder::Hook, this); }
Recorder::~Recorder() { W16RemoveMessageHook(id_); }

void Recorder::Hook(void* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, int depth) {
    static_cast<Recorder*>(self)->log_.push_back(Message{hwnd, msg, wp, lp, depth});
}

std::vector<UINT> Recorder::To(HWND hwnd) const {
    std::vector<UINT> out;
    for (const Message& m : log_)
        if (m.hwnd == hwnd) out.push_back(m.msg);
    return out;
}

std::vector<Message> Recorder::Of(UINT msg) const {
    std::vector<Message> out;
    for (const Message& m : log_)
        if (m.msg == msg) out.push_back(m);
    return out;
}

void UserTest::SetUp() {
    // This must be set before any window exists, so creation messages already reach the handler.
    g_handler = &handler;
    W16ClearFailures();
    W16SetIdleHandler(nullptr, nullptr);
    ReleaseCapture();
    Drain();
    // TearDown compares against this count, so GDI objects left over by earlier tests are not
    // blamed on this one.
    gdiBefore_ = W16CountGdiObjects();
    ASSERT_EQ(W16CountWindows(), 0);
    // Setting the desktop colour to itself repaints the whole desktop over
    // whatever an earlier test left on the screen.
    const int desktop = COLOR_BACKGROUND;
    const COLORREF color = GetSysColor(desktop);
    SetSysColors(1, &desktop, &color);
    Register(kDblClass, CS_DBLCLKS, COLOR_WINDOW + 1);
    Register(kPlainClass, 0, COLOR_BTNFACE + 1);
}

void UserTest::TearDown() {
    // The handler is cleared first, so destruction messages don't run lambdas that capture the
    // finished test's locals.
    handler = nullptr;
    // Windows are destroyed newest first, so children go before their parents; IsWindow skips any
    // already destroyed by a parent or by the test.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it)
        if (IsWindow(*it)) DestroyWindow(*it);
    Drain();
    EXPECT_EQ(W16CountWindows(), 0);
    EXPECT_EQ(W16CountGdiObjects(), gdiBefore_);
    EXPECT_TRUE(UnregisterClass(kDblClass, kInstance));
    EXPECT_TRUE(UnregisterClass(kPlainClass, kInstance));
    W16ClearFailures();
    g_handler = nullptr;
}

HWND UserTest::MakeTop(int x, int y, int cx, int cy, DWORD style, const char* cls) {
    HWND h = CreateWindow(cls, nullptr, style, x, y, cx, cy, 0, 0, kInstance, nullptr);
    if (h) made_.push_back(h);
    return h;
}

HWND UserTest::MakeChild(HWND parent, int x, int y, int cx, int cy, DWORD style, WORD id,
                         const char* cls) {
    HWND h =
        CreateWindow(cls, nullptr, style | WS_CHILD, x, y, cx, cy, parent, id, kInstance, nullptr);
    if (h) made_.push_back(h);
    return h;
}

void UserTest::Pump() {
    MSG msg;
    for (int guard = 0; guard < 10000 && GetMessage(&msg, 0, 0, 0); ++guard) DispatchMessage(&msg);
}

void UserTest::Drain() {
    MSG msg;
    // WM_PAINT stays pending until the window is validated, so peeking on would return it forever;
    // the loop stops there.
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE) && msg.message != WM_PAINT) {
    }
}

COLORREF UserTest::Pixel(int x, int y) {
    W16SCREEN s;
    W16GetScreen(&s);
    // Pixels are stored row by row, pitch entries per row; with a pitch of 640, (150, 150) is
    // entry 96150.
    return s.pixels[y * s.pitch + x];
}

void UserTest::FillScreen(const RECT& r, COLORREF color) {
    HDC hdc = GetDC(0);
    COLORREF old = SetBkColor(hdc, color);
    // ETO_OPAQUE with no text just fills r with the background colour.
    ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    SetBkColor(hdc, old);
    ReleaseDC(0, hdc);
}

}  // namespace usertest
