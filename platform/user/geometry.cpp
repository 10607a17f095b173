// Window and client rectangles, and conversions between client and screen
// coordinates. The frame: one pixel on each side with WS_BORDER, and the
// caption above the client area with WS_CAPTION (caption.cpp).
#include <algorithm>

#include "caption.h"
#include "window.h"

namespace w16 {
namespace user {

bool HasBorder(const Window* w) { return (w->style & WS_BORDER) != 0; }

int ClientWidth(const Window* w) {
    int b = HasBorder(w) ? 2 : 0;
    return std::max(0, w->rect.right - w->rect.left - b);
}

int ClientHeight(const Window* w) {
    int b = TopInset(w) + (HasBorder(w) ? 1 : 0);
    return std::max(0, w->rect.bottom - w->rect.top - b);
}

Rect ClientRect(const Window* w) { return {0, 0, ClientWidth(w), ClientHeight(w)}; }

POINT ClientOrigin(const Window* w) {
    POINT p{0, 0};
    for (; w; w = w->parent) {
        int b = HasBorder(w) ? 1 : 0;
        p.x += w->rect.left + b;
        p.y += w->rect.top + TopInset(w);
    }
    return p;
}

Rect WindowRectOnScreen(const Window* w) {
    if (!w->parent) return w->rect;
    POINT o = ClientOrigin(w->parent);
    return w->rect.Offset(o.x, o.y);
}

Rect ClientRectOnScreen(const Window* w) {
    POINT o = ClientOrigin(w);
    return ClientRect(w).Offset(o.x, o.y);
}

LPARAM ClientSizeParam(const Window* w) { return MAKELPARAM(ClientWidth(w), ClientHeight(w)); }

LPARAM ClientPositionParam(const Window* w) {
    int b = HasBorder(w) ? 1 : 0;
    return MAKELPARAM(w->rect.left + b, w->rect.top + TopInset(w));
}

}  // namespace user
}  // namespace w16

using w16::user::Lookup;
using w16::user::Window;

namespace {

void Store(const w16::Rect& r, LPRECT lprc) { *lprc = RECT{r.left, r.top, r.right, r.bottom}; }

}  // namespace

extern "C" {

// An invalid window gives an empty rectangle rather than leaving the
// caller's memory as it was.
void WINAPI GetClientRect(HWND hwnd, LPRECT lprc) {
    if (!lprc) return;
    Window* w = Lookup(hwnd);
    Store(w ? w16::user::ClientRect(w) : w16::Rect{}, lprc);
}

void WINAPI GetWindowRect(HWND hwnd, LPRECT lprc) {
    if (!lprc) return;
    Window* w = Lookup(hwnd);
    Store(w ? w16::user::WindowRectOnScreen(w) : w16::Rect{}, lprc);
}

void WINAPI ClientToScreen(HWND hwnd, LPPOINT lppt) {
    Window* w = Lookup(hwnd);
    if (!w || !lppt) return;
    POINT o = w16::user::ClientOrigin(w);
    lppt->x += o.x;
    lppt->y += o.y;
}

void WINAPI ScreenToClient(HWND hwnd, LPPOINT lppt) {
    Window* w = Lookup(hwnd);
    if (!w || !lppt) return;
    POINT o = w16::user::ClientOrigin(w);
    lppt->x -= o.x;
    lppt->y -= o.y;
}

}  // extern "C"
