// The message queue: posted messages in order, WM_PAINT made up when
// nothing else is waiting, then WM_TIMER of a due timer (timers.cpp), and
// the idle handler when nothing at all is.
#include <algorithm>
#include <deque>

#include "messages.h"
#include "no_throw.h"
#include "paint.h"
#include "timers.h"
#include "w16host.h"

namespace w16 {
namespace user {
namespace {

std::deque<MSG> g_queue;
W16IDLEPROC g_idle = nullptr;
void* g_idleContext = nullptr;

bool InRange(UINT msg, UINT lo, UINT hi) {
    return (lo == 0 && hi == 0) || (msg >= lo && msg <= hi);
}

// WM_QUIT, which has no window, passes any window filter.
bool Matches(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
    if (hwnd != 0 && m.hwnd != hwnd && m.message != WM_QUIT) return false;
    return InRange(m.message, lo, hi);
}

MSG Make(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return MSG{hwnd, uMsg, wParam, lParam, Now(), CursorPosition()};
}

bool Peek(LPMSG lpmsg, HWND hwnd, UINT lo, UINT hi, bool remove) {
    auto it = std::find_if(g_queue.begin(), g_queue.end(),
                           [&](const MSG& m) { return Matches(m, hwnd, lo, hi); });
    if (it != g_queue.end()) {
        *lpmsg = *it;
        if (remove) g_queue.erase(it);
    } else if (InRange(WM_PAINT, lo, hi) && FindWindowToPaint(hwnd)) {
        *lpmsg = Make(FindWindowToPaint(hwnd)->hwnd, WM_PAINT, 0, 0);
    } else if (TimerMessage t; InRange(WM_TIMER, lo, hi) && TakeDueTimer(hwnd, remove, &t)) {
        *lpmsg = Make(t.hwnd, WM_TIMER, t.id, t.proc);
    } else {
        return false;
    }
    SetMessageTime(lpmsg->time);
    return true;
}

}  // namespace

void Post(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    g_queue.push_back(Make(hwnd, uMsg, wParam, lParam));
}

void PostNext(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    g_queue.push_front(Make(hwnd, uMsg, wParam, lParam));
}

void RemoveQueuedMessages(HWND hwnd) {
    g_queue.erase(std::remove_if(g_queue.begin(), g_queue.end(),
                                 [&](const MSG& m) { return m.hwnd == hwnd; }),
                  g_queue.end());
}

}  // namespace user
}  // namespace w16

extern "C" {

BOOL WINAPI PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return w16::NoThrow<BOOL>(FALSE, [&]() -> BOOL {
        if (!w16::user::Lookup(hwnd)) return FALSE;
        w16::user::Post(hwnd, uMsg, wParam, lParam);
        return TRUE;
    });
}

void WINAPI PostQuitMessage(int nExitCode) {
    w16::NoThrow([&] { w16::user::Post(0, WM_QUIT, static_cast<WPARAM>(nExitCode), 0); });
}

BOOL WINAPI PeekMessage(LPMSG lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax,
                        UINT fuRemove) {
    if (!lpmsg || (hwnd != 0 && !w16::user::Lookup(hwnd))) return FALSE;
    return w16::user::Peek(lpmsg, hwnd, uMsgFilterMin, uMsgFilterMax, (fuRemove & PM_REMOVE) != 0);
}

// Never blocks: when nothing is waiting it asks the idle handler for more
// input, and without one (or when the handler gives up) it returns FALSE
// with a WM_QUIT message, as at the end of the program.
BOOL WINAPI GetMessage(LPMSG lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax) {
    if (!lpmsg) return FALSE;
    for (;;) {
        if (hwnd != 0 && !w16::user::Lookup(hwnd)) break;
        if (w16::user::Peek(lpmsg, hwnd, uMsgFilterMin, uMsgFilterMax, true))
            return lpmsg->message != WM_QUIT;
        W16IDLEPROC idle = w16::user::g_idle;
        if (!idle || !idle(w16::user::g_idleContext)) break;
    }
    *lpmsg = w16::user::Make(0, WM_QUIT, 0, 0);
    return FALSE;
}

LONG WINAPI DispatchMessage(const MSG* lpmsg) {
    if (!lpmsg) return 0;
    // A timer's procedure, in place of the window's.
    if (lpmsg->message == WM_TIMER && lpmsg->lParam != 0 && w16::user::CallTimerProc(*lpmsg))
        return 0;
    w16::user::Window* w = w16::user::Lookup(lpmsg->hwnd);
    if (!w) return 0;
    return w16::user::CallProcedure(w, lpmsg->message, lpmsg->wParam, lpmsg->lParam, 0);
}

void W16SetIdleHandler(W16IDLEPROC lpfnIdle, void* lpContext) {
    w16::user::g_idle = lpfnIdle;
    w16::user::g_idleContext = lpContext;
}

}  // extern "C"
