// Caption bars of windows with WS_CAPTION.
#pragma once

#include "window.h"

namespace w16 {
namespace user {

// WS_CAPTION (WS_BORDER and WS_DLGFRAME both) is set.
bool HasCaption(const Window* w);
// Rows between the window's top and its client area: SM_CYCAPTION with a
// caption, the border's one row without, 0 without a border.
int TopInset(const Window* w);

// Draws the caption of w, if it has one, on a context whose origin is w's
// client area: its frame lines, its bar and its title.
void DrawCaption(HDC hdc, const Window* w);
// Draws the caption of a window at once, over its visible part (after a
// change of text or of the active window).
void RedrawCaption(HWND hwnd);

}  // namespace user
}  // namespace w16
