// WM_PAINT: which window needs it, and the paint and window device
// contexts that BeginPaint and GetDC hand out.
#include "paint.h"

#include "caption.h"
#include "no_throw.h"
#include "screen_dc.h"
#include "w16host.h"

namespace w16 {
namespace user {
namespace {

Window* FindIn(Window* w) {
    for (Window* child : w->children) {
        if (!(child->style & WS_VISIBLE)) continue;
        if (NeedsPaint(child)) return child;
        if (Window* found = FindIn(child)) return found;
    }
    return nullptr;
}

// The one-pixel WS_BORDER frame, just outside the client area; the
// context's clip keeps it to the visible part of the frame.
void DrawFrame(HDC hdc, const Window* w) {
    const int cx = ClientWidth(w), cy = ClientHeight(w);
    const RECT edges[] = {
        {-1, -1, cx + 1, 0}, {-1, cy, cx + 1, cy + 1}, {-1, 0, 0, cy}, {cx, 0, cx + 1, cy}};
    COLORREF old = SetBkColor(hdc, GetSysColor(COLOR_WINDOWFRAME));
    for (const RECT& e : edges) ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &e, nullptr, 0, nullptr);
    SetBkColor(hdc, old);
}

// The visible part of the frame, in client coordinates.
Region VisibleFrame(const Window* w) {
    Region ring = VisibleRegion(w, false);
    ring.Subtract(ClientRectOnScreen(w));
    POINT o = ClientOrigin(w);
    ring.Offset(-o.x, -o.y);
    return ring;
}

}  // namespace

bool NeedsPaint(const Window* w) { return !w->update.Empty() || w->framePending; }

Window* FindWindowToPaint(HWND hwndFilter) {
    if (hwndFilter == 0) return FindIn(&Desktop());
    Window* w = Lookup(hwndFilter);
    return w && VisibleChain(w) && NeedsPaint(w) ? w : nullptr;
}

}  // namespace user
}  // namespace w16

using w16::user::Lookup;
using w16::user::Window;

extern "C" {

// The update region is valid from here on, also when no context or no
// memory can be had: otherwise the window would be sent WM_PAINT for ever.
HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT lpps) {
    Window* w = Lookup(hwnd);
    if (!w || !lpps) return 0;
    *lpps = PAINTSTRUCT{};
    POINT o = w16::user::ClientOrigin(w);
    const bool erase = w->erase;
    const bool frame = w->framePending && w16::user::HasBorder(w);
    w16::Region paint, ring;
    const HDC hdc = w16::NoThrow<HDC>(0, [&] {
        paint = w16::user::VisibleRegion(w, true);
        paint.Offset(-o.x, -o.y);
        paint.Intersect(w->update);
        if (frame) ring = w16::user::VisibleFrame(w);
        w16::Region clip = paint;
        clip.Union(ring);
        return w16::CreateWindowDC(o.x, o.y, clip);
    });
    w->update.Clear();
    w->erase = false;
    w->framePending = false;
    if (!hdc) return 0;
    if (!ring.Empty()) {
        w16::user::DrawFrame(hdc, w);
        w16::user::DrawCaption(hdc, w);
        IntersectClipRect(hdc, 0, 0, w16::user::ClientWidth(w), w16::user::ClientHeight(w));
    }
    w16::Rect box = paint.Bounds();
    lpps->hdc = hdc;
    lpps->rcPaint = RECT{box.left, box.top, box.right, box.bottom};
    if (erase) lpps->fErase = SendMessage(hwnd, WM_ERASEBKGND, hdc, 0) == 0;
    return hdc;
}

// The context goes back even when the window has gone in the meantime.
void WINAPI EndPaint(HWND, const PAINTSTRUCT* lpps) {
    if (lpps && lpps->hdc) w16::ReleaseWindowDC(lpps->hdc);
}

void WINAPI UpdateWindow(HWND hwnd) {
    Window* w = Lookup(hwnd);
    if (w && w16::user::VisibleChain(w) && w16::user::NeedsPaint(w))
        SendMessage(hwnd, WM_PAINT, 0, 0);
}

// GetDC(NULL) draws anywhere on the screen, over every window.
HDC WINAPI GetDC(HWND hwnd) {
    return w16::NoThrow<HDC>(0, [&]() -> HDC {
        if (hwnd == 0)
            return w16::CreateWindowDC(0, 0,
                                       w16::Region({0, 0, W16_SCREEN_WIDTH, W16_SCREEN_HEIGHT}));
        Window* w = Lookup(hwnd);
        if (!w) return 0;
        POINT o = w16::user::ClientOrigin(w);
        w16::Region clip = w16::user::VisibleRegion(w, true);
        clip.Offset(-o.x, -o.y);
        return w16::CreateWindowDC(o.x, o.y, clip);
    });
}

// The window is not looked at, so that a context outliving its window is
// not lost.
int WINAPI ReleaseDC(HWND, HDC hdc) { return w16::ReleaseWindowDC(hdc) ? 1 : 0; }

}  // extern "C"
