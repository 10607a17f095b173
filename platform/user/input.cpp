// Mouse input from the front end: which window gets it (the capture
// window, else the window under the point), in which coordinates, and when
// a press counts as the second click of a double click.
#include <algorithm>
#include <cstdlib>

#include "messages.h"
#include "no_throw.h"
#include "w16host.h"

namespace w16 {
namespace user {
namespace {

constexpr DWORD kDoubleClickTime = 500;  // ms

struct Click {
    HWND hwnd = 0;
    DWORD time = 0;
    int x = 0, y = 0;
};

HWND g_capture = 0;
POINT g_cursor = {0, 0};
bool g_buttonDown = false;
Click g_lastClick;  // the press that a next press would complete

// The deepest shown window whose client area holds the point, topmost
// first among siblings. A point on a frame goes nowhere; a disabled child
// leaves the point to its parent, a disabled top-level window drops it.
Window* WindowAt(int x, int y) {
    Window* parent = &Desktop();
    for (;;) {
        Window* hit = nullptr;
        for (auto it = parent->children.rbegin(); it != parent->children.rend(); ++it) {
            Window* c = *it;
            if ((c->style & WS_VISIBLE) && WindowRectOnScreen(c).Contains(x, y)) {
                hit = c;
                break;
            }
        }
        Window* found = parent == &Desktop() ? nullptr : parent;
        if (!hit) return found;
        if (hit->style & WS_DISABLED) return found;
        if (!ClientRectOnScreen(hit).Contains(x, y)) return nullptr;
        parent = hit;
    }
}

// A press on the window of the previous press, soon enough and within the
// SM_CXDOUBLECLK x SM_CYDOUBLECLK rectangle centred on it, completes a
// double click on a CS_DBLCLKS class; a third press starts over. `next`
// is the press a next press would complete.
UINT PressMessage(const Window* target, int x, int y, Click* next) {
    const DWORD now = Now();
    const Click& last = g_lastClick;
    const bool second = last.hwnd == target->hwnd && (target->classStyle & CS_DBLCLKS) &&
                        now - last.time <= kDoubleClickTime &&
                        std::abs(x - last.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                        std::abs(y - last.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    if (second) {
        *next = Click{};
        return WM_LBUTTONDBLCLK;
    }
    *next = Click{target->hwnd, now, x, y};
    return WM_LBUTTONDOWN;
}

}  // namespace

POINT CursorPosition() { return g_cursor; }

void ForgetInputTarget(HWND hwnd) {
    if (g_capture == hwnd) g_capture = 0;
    if (g_lastClick.hwnd == hwnd) g_lastClick = Click{};
}

}  // namespace user
}  // namespace w16

using w16::user::Lookup;
using w16::user::Window;

extern "C" {

void W16InjectMouse(int nKind, int x, int y) {
    using namespace w16::user;
    if (nKind != W16_MOUSE_MOVE && nKind != W16_MOUSE_LDOWN && nKind != W16_MOUSE_LUP) return;
    // Coordinates are 16-bit on this platform.
    x = std::clamp(x, -32768, 32767);
    y = std::clamp(y, -32768, 32767);
    g_cursor = POINT{x, y};
    if (nKind == W16_MOUSE_LDOWN) g_buttonDown = true;
    if (nKind == W16_MOUSE_LUP) g_buttonDown = false;

    Window* target = g_capture ? Lookup(g_capture) : WindowAt(x, y);
    if (!target) {
        if (nKind == W16_MOUSE_LDOWN) g_lastClick = Click{};
        return;
    }
    UINT msg = WM_MOUSEMOVE;
    Click next = g_lastClick;
    if (nKind == W16_MOUSE_LDOWN) msg = PressMessage(target, x, y, &next);
    if (nKind == W16_MOUSE_LUP) msg = WM_LBUTTONUP;
    POINT origin = ClientOrigin(target);
    // A press that cannot be queued for lack of memory is lost whole: it
    // does not count towards a double click either.
    w16::NoThrow([&] {
        Post(target->hwnd, msg, g_buttonDown ? MK_LBUTTON : 0,
             MAKELPARAM(x - origin.x, y - origin.y));
        g_lastClick = next;
    });
}

HWND WINAPI SetCapture(HWND hwnd) {
    if (!Lookup(hwnd)) return 0;
    HWND previous = GetCapture();
    w16::user::g_capture = hwnd;
    return previous;
}

void WINAPI ReleaseCapture(void) { w16::user::g_capture = 0; }

HWND WINAPI GetCapture(void) { return Lookup(w16::user::g_capture) ? w16::user::g_capture : 0; }

}  // extern "C"
