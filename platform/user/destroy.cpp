// Window destruction: the window is hidden, hears WM_DESTROY (then its
// children, parents first) and WM_NCDESTROY (children first), and goes
// with all its descendants. A window whose procedure is still running
// keeps its memory until that call returns; its handle is dead at once.
#include <array>
#include <cstddef>
#include <vector>

#include "focus.h"
#include "messages.h"
#include "no_throw.h"
#include "paint.h"
#include "window.h"

namespace w16 {
namespace user {
namespace {

std::size_t TreeSize(const Window* w) {
    std::size_t n = 1;
    for (const Window* child : w->children) n += TreeSize(child);
    return n;
}

// The handles of a tree being destroyed: on the stack for trees of up to
// kInline windows (a refused creation's, nearly always), so that taking
// them down needs no memory; larger trees take theirs first.
class TreeHandles {
public:
    explicit TreeHandles(std::size_t n) : size_(n) {
        if (n > kInline) heap_.resize(n);
    }
    HWND* begin() { return heap_.empty() ? inline_.data() : heap_.data(); }
    HWND* end() { return begin() + size_; }

private:
    static constexpr std::size_t kInline = 64;
    std::array<HWND, kInline> inline_;
    std::vector<HWND> heap_;
    std::size_t size_;
};

// Marks w and its descendants, parents before children and each level
// bottom of the z-order first, writing their handles from `out`.
HWND* Mark(Window* w, HWND* out) {
    w->destroying = true;
    *out++ = w->hwnd;
    ForgetInputTarget(w->hwnd);
    for (Window* child : w->children) out = Mark(child, out);
    return out;
}

// Running out of memory can stop it only at the start, with nothing
// changed; the repaint of what the window covered is then done as far as
// memory allows.
void Destroy(Window* w, bool sendDestroy) {
    TreeHandles handles(TreeSize(w));
    if (w->style & WS_VISIBLE) {
        NoThrow([&] {
            Region area = CoveredArea(w);
            w->style &= ~WS_VISIBLE;
            Uncover(w->parent, area);
        });
        w->style &= ~WS_VISIBLE;
    }
    // Marked first, so that no handler can destroy a part of the tree
    // twice or give it new children while it is being taken down.
    Mark(w, handles.begin());
    MoveFocusOutOf(w->hwnd);
    if (sendDestroy) {
        for (HWND h : handles) SendMessage(h, WM_DESTROY, 0, 0);
    }
    for (HWND* h = handles.end(); h != handles.begin();) SendMessage(*--h, WM_NCDESTROY, 0, 0);
    for (HWND* h = handles.end(); h != handles.begin();) {
        --h;
        Window* t = Lookup(*h);
        if (!t) continue;
        RemoveQueuedMessages(*h);
        ForgetInputTarget(*h);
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

// FALSE for a window already being destroyed, e.g. from its WM_DESTROY, and
// for a tree too large to take down without memory when none is left.
BOOL WINAPI DestroyWindow(HWND hwnd) {
    return w16::NoThrow<BOOL>(FALSE, [&] {
        w16::user::Window* w = w16::user::Lookup(hwnd);
        if (!w || w->destroying) return FALSE;
        w16::user::Destroy(w, true);
        return TRUE;
    });
}

}  // extern "C"
