// Calling window procedures: SendMessage and the message hooks that see
// every message a procedure receives.
#include "messages.h"
#include "w16test.h"

namespace w16 {
namespace user {
namespace {

struct Hook {
    W16MSGHOOK fn = nullptr;
    void* context = nullptr;
};

constexpr int kMaxHooks = 16;
Hook g_hooks[kMaxHooks];
int g_sendDepth = 0;

}  // namespace

LRESULT CallProcedure(Window* w, UINT uMsg, WPARAM wParam, LPARAM lParam, int nDepth) {
    Pin pin(w);
    const HWND hwnd = w->hwnd;
    // By index, so that a hook may add or remove hooks.
    for (int i = 0; i < kMaxHooks; ++i) {
        Hook h = g_hooks[i];
        if (h.fn) h.fn(h.context, hwnd, uMsg, wParam, lParam, nDepth);
    }
    if (w->dead) return 0;
    return w->proc(hwnd, uMsg, wParam, lParam);
}

}  // namespace user
}  // namespace w16

extern "C" {

LRESULT WINAPI SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    w16::user::Window* w = w16::user::Lookup(hwnd);
    if (!w) return 0;
    int& depth = w16::user::g_sendDepth;
    ++depth;
    LRESULT result = w16::user::CallProcedure(w, uMsg, wParam, lParam, depth);
    --depth;
    return result;
}

int W16AddMessageHook(W16MSGHOOK lpfn, void* lpContext) {
    if (!lpfn) return 0;
    for (int i = 0; i < w16::user::kMaxHooks; ++i) {
        w16::user::Hook& h = w16::user::g_hooks[i];
        if (!h.fn) {
            h = {lpfn, lpContext};
            return i + 1;
        }
    }
    return 0;
}

void W16RemoveMessageHook(int nId) {
    if (nId >= 1 && nId <= w16::user::kMaxHooks) w16::user::g_hooks[nId - 1] = {};
}

}  // extern "C"
