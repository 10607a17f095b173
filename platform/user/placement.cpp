// Moving, sizing, showing, hiding and raising windows, with the repaints
// and the WM_MOVE and WM_SIZE messages that follow.
#include <algorithm>

#include "focus.h"
#include "no_throw.h"
#include "paint.h"
#include "window.h"

namespace w16 {
namespace user {
namespace {

// Window coordinates are 16-bit on this platform; clamping keeps every
// sum of them exact.
int Coord(int v) { return std::clamp(v, -32768, 32767); }

bool OnTop(const Window* w) { return w->parent->children.back() == w; }

void Raise(Window* w) {
    auto& siblings = w->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    siblings.push_back(w);
}

}  // namespace

void ShowNewWindow(HWND hwnd) {
    SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
}

}  // namespace user
}  // namespace w16

using w16::user::Lookup;
using w16::user::Window;

extern "C" {

// hwndInsertAfter is not looked at: without SWP_NOZORDER the window goes
// to the top of its siblings, as for HWND_TOP. A call that changes nothing
// sends nothing, so a WM_SIZE handler may safely ask for the size it has.
BOOL WINAPI SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT fuFlags) {
    return w16::NoThrow<BOOL>(FALSE, [&]() -> BOOL {
        using namespace w16::user;
        Window* w = Lookup(hwnd);
        if (!w) return FALSE;
        const w16::Rect old = w->rect;
        w16::Rect next = old;
        if (!(fuFlags & SWP_NOMOVE)) next = old.Offset(Coord(x) - old.left, Coord(y) - old.top);
        if (!(fuFlags & SWP_NOSIZE)) {
            next.right = next.left + std::max(Coord(cx), 0);
            next.bottom = next.top + std::max(Coord(cy), 0);
        }
        const bool wasVisible = (w->style & WS_VISIBLE) != 0;
        bool visible = wasVisible;
        if (fuFlags & SWP_SHOWWINDOW) visible = true;
        if (fuFlags & SWP_HIDEWINDOW) visible = false;
        const bool raise = !(fuFlags & SWP_NOZORDER) && !OnTop(w);
        if (next == old && !raise && visible == wasVisible) return TRUE;

        const int oldWidth = ClientWidth(w), oldHeight = ClientHeight(w);
        // Without memory for this the call fails with nothing changed; once the
        // window has moved, the repaints are done as far as memory allows.
        const w16::Region before = CoveredArea(w);
        w->rect = next;
        if (raise) Raise(w);
        if (visible)
            w->style |= WS_VISIBLE;
        else
            w->style &= ~WS_VISIBLE;
        if (!visible) ClearPaint(w);
        if (!(fuFlags & SWP_NOREDRAW)) {
            w16::NoThrow([&] {
                const w16::Region after = CoveredArea(w);
                w16::Region uncovered = before;
                uncovered.Subtract(after);
                Uncover(w->parent, uncovered);
                if (!after.Empty()) InvalidateOnScreen(w, w16::Region(WindowRectOnScreen(w)), true);
            });
        }

        const bool moved = next.left != old.left || next.top != old.top;
        const bool sized = ClientWidth(w) != oldWidth || ClientHeight(w) != oldHeight;
        if (moved) SendMessage(hwnd, WM_MOVE, 0, ClientPositionParam(w));
        if (sized && (w = Lookup(hwnd)))
            SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, ClientSizeParam(w));
        if (wasVisible && !visible) MoveFocusOutOf(hwnd);
        return TRUE;
    });
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int nWidth, int nHeight, BOOL fRepaint) {
    return SetWindowPos(hwnd, 0, x, y, nWidth, nHeight,
                        SWP_NOZORDER | (fRepaint ? 0 : SWP_NOREDRAW));
}

// Returns whether the window was visible before.
BOOL WINAPI ShowWindow(HWND hwnd, int nCmdShow) {
    Window* w = Lookup(hwnd);
    if (!w) return FALSE;
    const bool was = (w->style & WS_VISIBLE) != 0;
    const bool show = nCmdShow != SW_HIDE;
    if (show == was) return was;
    SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
    SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    return was;
}

}  // extern "C"
