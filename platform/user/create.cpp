// Window creation: the new window joins the tree on top of its siblings,
// hears WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE, and is then shown if
// its style asks for it.
#include <algorithm>
#include <memory>

#include "classes.h"
#include "faults.h"
#include "handles.h"
#include "no_throw.h"
#include "paint.h"
#include "w16test.h"
#include "window.h"

namespace w16 {
namespace user {

namespace {

// CW_USEDEFAULT: children start at their parent's corner, top-level
// windows a little inside the screen; either is three quarters of the
// parent's client area in size.
// Coordinates are clamped to 16 bits, as the platform's coordinates are.
Rect Placement(const Window* parent, int x, int y, int cx, int cy) {
    if (x == CW_USEDEFAULT) x = y = parent == &Desktop() ? 32 : 0;
    if (cx == CW_USEDEFAULT) {
        cx = ClientWidth(parent) * 3 / 4;
        cy = ClientHeight(parent) * 3 / 4;
    }
    auto coord = [](int v) { return std::clamp(v, -32768, 32767); };
    x = coord(x);
    y = coord(y);
    return {x, y, x + std::max(coord(cx), 0), y + std::max(coord(cy), 0)};
}

// Complete, and its place among its siblings taken, before it gets a
// handle: running out of memory leaves no trace.
Window* NewWindow(const WindowClass& c, Window* parent, DWORD style, DWORD exStyle,
                  const Rect& rect, HWND owner, HMENU hMenu, HINSTANCE hInstance) {
    auto w = std::make_unique<Window>();
    w->extra.assign(static_cast<size_t>(c.wc.cbWndExtra), 0);
    parent->children.reserve(parent->children.size() + 1);
    w->hwnd = Handles().Add(Kind::Window, w.get());
    if (w->hwnd == 0) return nullptr;
    w->parent = parent;
    w->owner = owner;
    w->windowClass = &c;
    w->proc = c.wc.lpfnWndProc;
    w->classStyle = c.wc.style;
    w->background = c.wc.hbrBackground;
    w->style = style & ~WS_VISIBLE;  // shown once WM_CREATE has succeeded
    w->exStyle = exStyle;
    w->rect = rect;
    w->id = (style & WS_CHILD) ? hMenu : 0;
    w->instance = hInstance;
    parent->children.push_back(w.get());
    return w.release();
}

}  // namespace
}  // namespace user
}  // namespace w16

using w16::user::Lookup;
using w16::user::Window;

extern "C" {

HWND WINAPI CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName,
                           DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hwndParent,
                           HMENU hMenu, HINSTANCE hInstance, LPVOID lpCreateParams) {
    using namespace w16::user;
    if (w16::CallFails(W16_OP_WINDOW)) return 0;
    return w16::NoThrow<HWND>(0, [&]() -> HWND {
        const WindowClass* c = FindClass(hInstance, lpszClassName);
        if (!c) return 0;
        Window* parent = &Desktop();
        HWND owner = 0;
        if (dwStyle & WS_CHILD) {
            parent = Lookup(hwndParent);
            if (!parent || parent->destroying) return 0;
        } else if (hwndParent != 0) {
            if (!Lookup(hwndParent)) return 0;
            owner = hwndParent;
        }
        w16::Rect rect = Placement(parent, x, y, nWidth, nHeight);
        PaintDesktopOnce();
        Window* w = NewWindow(*c, parent, dwStyle, dwExStyle, rect, owner, hMenu, hInstance);
        if (!w) return 0;
        const HWND hwnd = w->hwnd;

        CREATESTRUCT cs{lpCreateParams,
                        hInstance,
                        hMenu,
                        hwndParent,
                        rect.bottom - rect.top,
                        rect.right - rect.left,
                        rect.top,
                        rect.left,
                        static_cast<LONG>(dwStyle),
                        lpszWindowName,
                        lpszClassName,
                        dwExStyle};
        const LPARAM lpcs = reinterpret_cast<LPARAM>(&cs);
        if (!SendMessage(hwnd, WM_NCCREATE, 0, lpcs)) {
            DestroyFailedCreation(hwnd, false);
            return 0;
        }
        if (!Lookup(hwnd)) return 0;
        if (SendMessage(hwnd, WM_CREATE, 0, lpcs) == -1) {
            DestroyFailedCreation(hwnd, true);
            return 0;
        }
        // The procedure may have destroyed or moved the window meanwhile: every
        // step looks it up afresh.
        if (!(w = Lookup(hwnd))) return 0;
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, ClientSizeParam(w));
        if (!(w = Lookup(hwnd))) return 0;
        SendMessage(hwnd, WM_MOVE, 0, ClientPositionParam(w));
        if (!Lookup(hwnd)) return 0;
        if (dwStyle & WS_VISIBLE) ShowNewWindow(hwnd);
        return Lookup(hwnd) ? hwnd : 0;
    });
}

HWND WINAPI CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                         int nWidth, int nHeight, HWND hwndParent, HMENU hMenu, HINSTANCE hInstance,
                         LPVOID lpCreateParams) {
    return CreateWindowEx(0, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight,
                          hwndParent, hMenu, hInstance, lpCreateParams);
}

}  // extern "C"
