// Update regions: what each window has to paint again, and whether its
// background must be erased first.
#include "no_throw.h"
#include "paint.h"
#include "screen_dc.h"

namespace w16 {
namespace user {
namespace {

Rect ToRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

void AddToUpdate(Window* w, const Region& local, bool erase) {
    if (local.Empty()) return;
    w->update.Union(local);
    if (erase) w->erase = true;
}

}  // namespace

void InvalidateOnScreen(Window* w, const Region& area, bool erase) {
    if (!(w->style & WS_VISIBLE)) return;
    const Rect outer = WindowRectOnScreen(w);
    if (!area.Intersects(outer)) return;
    const Rect client = ClientRectOnScreen(w);
    if (HasBorder(w)) {
        Region ring = area;
        ring.Intersect(outer);
        ring.Subtract(client);
        if (!ring.Empty()) w->framePending = true;
    }
    Region inside = area;
    inside.Intersect(client);
    if (inside.Empty()) return;
    Region local = inside;
    local.Offset(-client.left, -client.top);
    AddToUpdate(w, local, erase);
    for (Window* child : w->children) InvalidateOnScreen(child, inside, erase);
}

void Uncover(Window* parent, const Region& area) {
    if (area.Empty() || !VisibleChain(parent)) return;
    if (parent != &Desktop()) {
        InvalidateOnScreen(parent, area, true);
        return;
    }
    PaintDesktop(area);
    for (Window* top : parent->children) InvalidateOnScreen(top, area, true);
}

void ClearPaint(Window* w) {
    w->update.Clear();
    w->erase = false;
    w->framePending = false;
    for (Window* child : w->children) ClearPaint(child);
}

}  // namespace user
}  // namespace w16

using w16::user::Lookup;
using w16::user::Window;

extern "C" {

// A hidden window has nothing to paint: showing it invalidates it whole.
// Without WS_CLIPCHILDREN the window's painting covers its children, so
// they are invalidated too. Each window's update region grows whole or not
// at all when memory runs out.
void WINAPI InvalidateRect(HWND hwnd, LPCRECT lprc, BOOL fErase) {
    w16::NoThrow([&] {
        Window* w = Lookup(hwnd);
        if (!w || !w16::user::VisibleChain(w)) return;
        w16::Rect r = w16::user::ClientRect(w);
        if (lprc) r = r.Intersect(w16::user::ToRect(*lprc));
        if (r.Empty()) return;
        w16::user::AddToUpdate(w, w16::Region(r), fErase != FALSE);
        if (w->style & WS_CLIPCHILDREN) return;
        POINT o = w16::user::ClientOrigin(w);
        w16::Region onScreen(r.Offset(o.x, o.y));
        for (Window* child : w->children) w16::user::InvalidateOnScreen(child, onScreen, fErase);
    });
}

void WINAPI ValidateRect(HWND hwnd, LPCRECT lprc) {
    w16::NoThrow([&] {
        Window* w = Lookup(hwnd);
        if (!w) return;
        if (lprc)
            w->update.Subtract(w16::user::ToRect(*lprc));
        else
            w->update.Clear();
        if (w->update.Empty()) w->erase = false;
    });
}

// With fErase, a pending erase is done now (WM_ERASEBKGND on a context
// clipped to the update region), as BeginPaint would.
BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT lprc, BOOL fErase) {
    Window* w = Lookup(hwnd);
    w16::Rect bounds = w ? w->update.Bounds() : w16::Rect{};
    if (lprc) *lprc = RECT{bounds.left, bounds.top, bounds.right, bounds.bottom};
    if (!w || w->update.Empty()) return FALSE;
    if (fErase && w->erase) {
        POINT o = w16::user::ClientOrigin(w);
        // Without memory for the clip, as without a context, the erase
        // stays pending.
        const HDC hdc = w16::NoThrow<HDC>(0, [&] {
            w16::Region clip = w16::user::VisibleRegion(w, true);
            clip.Offset(-o.x, -o.y);
            clip.Intersect(w->update);
            return w16::CreateWindowDC(o.x, o.y, clip);
        });
        if (hdc) {
            w16::user::Pin pin(w);
            w->erase = SendMessage(hwnd, WM_ERASEBKGND, hdc, 0) == 0;
            w16::ReleaseWindowDC(hdc);
        }
    }
    return TRUE;
}

}  // extern "C"
