// The keyboard focus and the active window, as the rest of the window
// manager sees them.
#pragma once

#include "window.h"

namespace w16 {
namespace user {

// The focus window and the active window; 0 for none.
HWND FocusWindow();
HWND ActiveWindow();

// Called when w is about to be hidden or destroyed: a focus inside it moves
// to w's parent when w is a child (WM_KILLFOCUS, WM_SETFOCUS), else goes
// (WM_KILLFOCUS with wParam 0); w stops being the active window.
void MoveFocusOutOf(HWND hwnd);

// Forgets a window whose handle is going, without a message.
void ForgetFocus(HWND hwnd);

}  // namespace user
}  // namespace w16
