// Window lookup, lifetime and the shape of the tree.
#include <algorithm>

#include "focus.h"
#include "handles.h"
#include "timers.h"
#include "w16host.h"
#include "w16test.h"
#include "window.h"

namespace w16 {
namespace user {

// The desktop is built once, on the first call, as a function-local static: visible, covering the
// whole screen, with handle 0 and no parent.
Window& Desktop() {
    static Window desktop = [] {
        Window d;
        d.style = WS_VISIBLE;
        d.rect = {0, 0, W16_SCREEN_WIDTH, W16_SCREEN_HEIGHT};
        return d;
    }();
    return desktop;
}

Window* Lookup(HWND hwnd) { return Handles().As<Window>(hwnd, Kind::Window); }

Pin::Pin(Window* w) : w_(w) { ++w_->busy; }

// Pin and Retire share busy and dead, and whichever runs last frees the window, so a procedure
// call pinned by CallProcedure can finish after its window was retired.
Pin::~Pin() {
    if (--w_->busy == 0 && w_->dead) delete w_;
}

// Only the link to the parent is cut; the window's own children list is left as it is.
void Retire(Window* w) {
    ForgetFocus(w->hwnd);
    KillWindowTimers(w->hwnd);
    Handles().Remove(w->hwnd);
    if (w->parent) {
        auto& siblings = w->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
    }
    w->parent = nullptr;
    w->dead = true;
    if (w->busy == 0) delete w;
}

// Each window comes before its children, for example w with children A (child A1) and then B gives
// w, A, A1, B.
void CollectTree(Window* w, std::vector<Window*>& out) {
    out.push_back(w);
    for (Window* child : w->children) CollectTree(child, out);
}

bool IsTopLevel(const Window* w) { return w->parent == &Desktop(); }

// The loop stops past the desktop, whose style has WS_VISIBLE, so a retired window, whose parent
// is nullptr, is judged by its own flag alone.
bool VisibleChain(const Window* w) {
    for (; w; w = w->parent)
        if (!(w->style & WS_VISIBLE)) return false;
    return true;
}

}  // namespace user
}  // namespace w16

using w16::user::Lookup;
using w16::user::Window;

extern "C" {

BOOL WINAPI IsWindow(HWND hwnd) { return Lookup(hwnd) != nullptr; }

BOOL WINAPI IsWindowVisible(HWND hwnd) {
    Window* w = Lookup(hwnd);
    return w && w16::user::VisibleChain(w);
}

// A child's parent; for a top-level window its owner, while that lives.
HWND WINAPI GetParent(HWND hwnd) {
    Window* w = Lookup(hwnd);
    if (!w) return 0;
    if (!w16::user::IsTopLevel(w)) return w->parent->hwnd;
    return Lookup(w->owner) ? w->owner : 0;
}

int W16CountWindows(void) { return w16::Handles().Count(w16::Kind::Window); }

}  // extern "C"
