// Which pixels of the screen a window may draw into.
#include "paint.h"

namespace w16 {
namespace user {
namespace {

// Later siblings lie above w, so with children A, w, B only B is subtracted, and only while it is
// visible, by its whole window rectangle.
void SubtractSiblingsAbove(const Window* w, Region& vis) {
    const auto& siblings = w->parent->children;
    bool above = false;
    for (const Window* s : siblings) {
        if (above && (s->style & WS_VISIBLE)) vis.Subtract(WindowRectOnScreen(s));
        if (s == w) above = true;
    }
}

}  // namespace

Region VisibleRegion(const Window* w, bool clientOnly) {
    if (!VisibleChain(w)) return {};
    Region vis(clientOnly ? ClientRectOnScreen(w) : WindowRectOnScreen(w));
    // Each ancestor below the desktop clips to its parent's client area; a top-level ancestor, or
    // one with WS_CLIPSIBLINGS, also loses the siblings above it.
    for (const Window* a = w; a->parent; a = a->parent) {
        vis.Intersect(ClientRectOnScreen(a->parent));
        if (IsTopLevel(a) || (a->style & WS_CLIPSIBLINGS)) SubtractSiblingsAbove(a, vis);
    }
    if (clientOnly && (w->style & WS_CLIPCHILDREN)) {
        for (const Window* child : w->children)
            if (child->style & WS_VISIBLE) vis.Subtract(WindowRectOnScreen(child));
    }
    return vis;
}

Region CoveredArea(const Window* w) {
    if (!VisibleChain(w)) return {};
    Region area(WindowRectOnScreen(w));
    // The loop includes the desktop, so the area never leaves the screen.
    for (const Window* a = w->parent; a; a = a->parent) area.Intersect(ClientRectOnScreen(a));
    return area;
}

}  // namespace user
}  // namespace w16
