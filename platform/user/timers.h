// Timers, as the queue and window destruction see them.
#pragma once

#include "win16.h"

namespace w16 {
namespace user {

// The WM_TIMER message a due timer makes: hwnd, wParam the timer's id,
// lParam its TIMERPROC (0 for none).
struct TimerMessage {
    HWND hwnd;
    WPARAM id;
    LPARAM proc;
};

// The earliest due timer of window hwndFilter (any timer when 0). With
// `remove` it starts its next period from now, so it fires once however
// many periods have passed.
bool TakeDueTimer(HWND hwndFilter, bool remove, TimerMessage* out);

// Runs the TIMERPROC of a WM_TIMER message when it is the procedure of a
// live timer of that window and id; false otherwise.
bool CallTimerProc(const MSG& msg);

// Kills the timers of a window that is going away.
void KillWindowTimers(HWND hwnd);

}  // namespace user
}  // namespace w16
