// What the window manager's files share about messages, input and time.
#pragma once

#include "win16.h"
#include "window.h"

namespace w16 {
namespace user {

// Runs a window's procedure (message hooks first). nDepth is the SendMessage
// nesting reported to the hooks, 0 for a dispatched message.
LRESULT CallProcedure(Window* w, UINT uMsg, WPARAM wParam, LPARAM lParam, int nDepth);

// Appends a message to the queue, stamped with the time and cursor position.
void Post(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Puts a message first in the queue (TranslateMessage's characters).
void PostNext(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Drops the queued messages of a window that is going away.
void RemoveQueuedMessages(HWND hwnd);

// The platform clock (GetTickCount).
DWORD Now();
// Remembers the time of the message last taken from the queue.
void SetMessageTime(DWORD time);

// The last injected mouse position, in screen coordinates.
POINT CursorPosition();
// Forgets a window that is going away: capture, double-click tracking.
void ForgetInputTarget(HWND hwnd);

}  // namespace user
}  // namespace w16
