// Timers: SetTimer and KillTimer, and the WM_TIMER messages the queue makes
// of them from the platform clock (GetTickCount, W16SetTime).
//
// A timer is a due time, not a message: GetMessage and PeekMessage make a
// WM_TIMER only when no posted or input message and no WM_PAINT is waiting
// (the order is posted and input messages, then WM_PAINT, then WM_TIMER),
// and a timer whose periods passed several times over fires once. The
// timers due are taken earliest first, those due at the same time in the
// order they were set.
#include "timers.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "messages.h"
#include "no_throw.h"
#include "window.h"

namespace w16 {
namespace user {
namespace {

struct Timer {
    HWND hwnd;
    UINT id;
    UINT elapse;
    TIMERPROC proc;
    DWORD due;
};

std::vector<Timer> g_timers;  // in the order they were set

bool IsDue(const Timer& t, DWORD now) { return static_cast<int32_t>(now - t.due) >= 0; }

Timer* Find(HWND hwnd, UINT id) {
    auto it = std::find_if(g_timers.begin(), g_timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    return it == g_timers.end() ? nullptr : &*it;
}

// A timer without a window gets an id of its own: the lowest one unused.
UINT FreeId() {
    for (UINT id = 1; id != 0; ++id)
        if (!Find(0, id)) return id;
    return 0;
}

LPARAM ProcParam(TIMERPROC proc) { return reinterpret_cast<LPARAM>(proc); }

}  // namespace

bool TakeDueTimer(HWND hwndFilter, bool remove, TimerMessage* out) {
    const DWORD now = Now();
    Timer* first = nullptr;
    for (Timer& t : g_timers) {
        if ((hwndFilter != 0 && t.hwnd != hwndFilter) || !IsDue(t, now)) continue;
        if (!first || static_cast<int32_t>(t.due - first->due) < 0) first = &t;
    }
    if (!first) return false;
    *out = TimerMessage{first->hwnd, first->id, ProcParam(first->proc)};
    if (remove) first->due = now + first->elapse;
    return true;
}

bool CallTimerProc(const MSG& msg) {
    Timer* t = Find(msg.hwnd, msg.wParam);
    if (!t || !t->proc || ProcParam(t->proc) != msg.lParam) return false;
    t->proc(msg.hwnd, WM_TIMER, msg.wParam, Now());
    return true;
}

void KillWindowTimers(HWND hwnd) {
    if (hwnd == 0) return;
    g_timers.erase(std::remove_if(g_timers.begin(), g_timers.end(),
                                  [&](const Timer& t) { return t.hwnd == hwnd; }),
                   g_timers.end());
}

}  // namespace user
}  // namespace w16

extern "C" {

// The first WM_TIMER comes uTimeout milliseconds from now (at least 1).
// Setting a timer of the same window and id again replaces its timeout and
// procedure and starts it over. Returns idTimer (1 when idTimer is 0, so
// that success is never 0); without a window, idTimer is not looked at and
// a new id is returned. 0 for an invalid window or without memory.
UINT WINAPI SetTimer(HWND hwnd, UINT idTimer, UINT uTimeout, TIMERPROC tmprc) {
    return w16::NoThrow<UINT>(0, [&]() -> UINT {
        using namespace w16::user;
        if (hwnd != 0) {
            const Window* w = Lookup(hwnd);
            if (!w || w->destroying) return 0;
        } else {
            idTimer = FreeId();
            if (idTimer == 0) return 0;
        }
        const UINT elapse = std::max<UINT>(uTimeout, 1);
        const Timer timer{hwnd, idTimer, elapse, tmprc, Now() + elapse};
        if (Timer* t = Find(hwnd, idTimer))
            *t = timer;
        else
            g_timers.push_back(timer);
        return idTimer != 0 ? idTimer : 1;
    });
}

// FALSE when the window has no timer of that id.
BOOL WINAPI KillTimer(HWND hwnd, UINT idTimer) {
    using namespace w16::user;
    Timer* t = Find(hwnd, idTimer);
    if (!t) return FALSE;
    g_timers.erase(g_timers.begin() + (t - g_timers.data()));
    return TRUE;
}

}  // extern "C"
