// Window words: the class's extra bytes, and the id, parent and instance
// words at negative offsets.
#include "window.h"

using w16::user::Lookup;
using w16::user::Window;

namespace {

bool InExtra(const Window* w, int offset) {
    return offset >= 0 && static_cast<size_t>(offset) + 2 <= w->extra.size();
}

}  // namespace

extern "C" {

WORD WINAPI GetWindowWord(HWND hwnd, int nOffset) {
    Window* w = Lookup(hwnd);
    if (!w) return 0;
    switch (nOffset) {
        case GWW_ID:
            return w->id;
        case GWW_HWNDPARENT:
            return GetParent(hwnd);
        case GWW_HINSTANCE:
            return w->instance;
        default:
            if (!InExtra(w, nOffset)) return 0;
            return static_cast<WORD>(w->extra[nOffset] | (w->extra[nOffset + 1] << 8));
    }
}

// Returns the previous value. The parent word is read-only here: this
// platform has no re-parenting.
WORD WINAPI SetWindowWord(HWND hwnd, int nOffset, WORD nVal) {
    Window* w = Lookup(hwnd);
    if (!w) return 0;
    WORD old = GetWindowWord(hwnd, nOffset);
    switch (nOffset) {
        case GWW_ID:
            w->id = nVal;
            return old;
        case GWW_HINSTANCE:
            w->instance = nVal;
            return old;
        default:
            if (!InExtra(w, nOffset)) return 0;
            w->extra[nOffset] = LOBYTE(nVal);
            w->extra[nOffset + 1] = HIBYTE(nVal);
            return old;
    }
}

}  // extern "C"
