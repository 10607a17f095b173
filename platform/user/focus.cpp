// The keyboard focus and the active window.
//
// SetFocus sends WM_KILLFOCUS to the old focus window (wParam the new one),
// then WM_SETFOCUS to the new one (wParam the old one). GetFocus already
// answers the new window while the old one hears WM_KILLFOCUS; when that
// handler moves the focus again, the window it left gets no WM_SETFOCUS.
//
// The active window is the top-level window that last received the focus
// or SetActiveWindow; SetFocus(0) leaves it as it is, so that key input
// still reaches it (as WM_SYSKEYDOWN, see keyboard.cpp). Nothing activates
// a window by itself: creating, showing or clicking a window does not, so
// programs that never ask for the focus see no focus message at all.
// Hiding or destroying the active window leaves no window active.
#include "focus.h"

#include "caption.h"

namespace w16 {
namespace user {
namespace {

HWND g_focus = 0;
HWND g_active = 0;

Window* TopLevelOf(Window* w) {
    while (w->parent && !IsTopLevel(w)) w = w->parent;
    return w;
}

bool Within(const Window* w, const Window* root) {
    for (; w; w = w->parent)
        if (w == root) return true;
    return false;
}

// The captions of the windows that lose and gain the activation show it.
void Activate(HWND top) {
    const HWND old = g_active;
    if (old == top) return;
    g_active = top;
    RedrawCaption(old);
    RedrawCaption(top);
}

}  // namespace

HWND FocusWindow() { return Lookup(g_focus) ? g_focus : 0; }

HWND ActiveWindow() { return Lookup(g_active) ? g_active : 0; }

void MoveFocusOutOf(HWND hwnd) {
    Window* w = Lookup(hwnd);
    if (!w) return;
    if (Window* focus = Lookup(g_focus); focus && Within(focus, w)) {
        Window* parent = w->parent;
        const bool toParent = parent && !IsTopLevel(w) && !parent->destroying;
        SetFocus(toParent ? parent->hwnd : 0);
    }
    if (g_active == hwnd) Activate(0);
}

void ForgetFocus(HWND hwnd) {
    if (g_focus == hwnd) g_focus = 0;
    if (g_active == hwnd) g_active = 0;
}

}  // namespace user
}  // namespace w16

extern "C" {

// Returns the window that had the focus; 0 (and nothing changes) for an
// invalid window or one being destroyed.
HWND WINAPI SetFocus(HWND hwnd) {
    using namespace w16::user;
    const HWND old = FocusWindow();
    Window* w = nullptr;
    if (hwnd != 0) {
        w = Lookup(hwnd);
        if (!w || w->destroying) return 0;
    }
    if (hwnd == old) return old;
    g_focus = hwnd;
    if (w) Activate(TopLevelOf(w)->hwnd);
    if (old) SendMessage(old, WM_KILLFOCUS, hwnd, 0);
    if (hwnd && g_focus == hwnd && Lookup(hwnd)) SendMessage(hwnd, WM_SETFOCUS, old, 0);
    return old;
}

HWND WINAPI GetFocus(void) { return w16::user::FocusWindow(); }

// Makes a top-level window active and gives it the focus, unless the focus
// is already inside it. Returns the window that was active; 0 for a child
// window, an invalid window or one being destroyed.
HWND WINAPI SetActiveWindow(HWND hwnd) {
    using namespace w16::user;
    Window* w = Lookup(hwnd);
    if (!w || !IsTopLevel(w) || w->destroying) return 0;
    const HWND old = ActiveWindow();
    Window* focus = Lookup(FocusWindow());
    if (focus && Within(focus, w))
        Activate(hwnd);
    else
        SetFocus(hwnd);
    return old;
}

HWND WINAPI GetActiveWindow(void) { return w16::user::ActiveWindow(); }

}  // extern "C"
