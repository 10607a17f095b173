// Window destruction: the window is hidden, hears WM_DESTROY (then its
// children, parents first) and WM_NCDESTROY (children first), and goes
// with all its descendants. A window whose procedure is still running
// keeps its memory until that call returns; its handle is dead at once.
#include <vector>

#include "messages.h"
#include "paint.h"
#include "window.h"

namespace w16 {
namespace user {
namespace {

void Destroy(Window* w, bool sendDestroy) {
    if (w->style & WS_VISIBLE) {
        Region area = CoveredArea(w);
        w->style &= ~WS_VISIBLE;
        Uncover(w->parent, area);
    }
    // Marked first, so that no handler can destroy a part of the tree
    // twice or give it new children while it is being taken down.
    std::vector<Window*> tree;
    CollectTree(w, tree);
    std::vector<HWND> handles;
    for (Window* t : tree) {
        t->destroying = true;
        handles.push_back(t->hwnd);
        ForgetInputTarget(t->hwnd);
    }
    if (sendDestroy) {
        for (HWND h : handles) SendMessage(h, WM_DESTROY, 0, 0);
    }
    for (auto it = handles.rbegin(); it != handles.rend(); ++it)
        SendMessage(*it, WM_NCDESTROY, 0, 0);
    for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
        Window* t = Lookup(*it);
        if (!t) continue;
        RemoveQueuedMessages(*it);
        ForgetInputTarget(*it);
        Retire(t);
    }
}

}  // namespace

void DestroyFailedCreation(HWND hwnd, bool afterCreate) {
    Window* w = Lookup(hwnd);
    if (w && !w->destroying) Destroy(w, afterCreate);
}

}  // namespace user
}  // namespace w16

extern "C" {

// FALSE for a window already being destroyed, e.g. from its WM_DESTROY.
BOOL WINAPI DestroyWindow(HWND hwnd) {
    w16::user::Window* w = w16::user::Lookup(hwnd);
    if (!w || w->destroying) return FALSE;
    w16::user::Destroy(w, true);
    return TRUE;
}

}  // extern "C"
