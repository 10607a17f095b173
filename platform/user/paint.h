// What the window manager's files share about visibility, update regions
// and painting.
#pragma once

#include "region.h"
#include "window.h"

namespace w16 {
namespace user {

// Screen pixels where a window may draw: its client area (or the whole
// window with its frame), within every ancestor's client area and the
// screen, less the siblings above it or above an ancestor that clip them
// (top-level windows always do), less its visible children when it has
// WS_CLIPCHILDREN. Empty when the window or an ancestor is hidden.
Region VisibleRegion(const Window* w, bool clientOnly);

// Screen pixels that a window occupies in its parent (no sibling taken
// into account); empty when it is not shown.
Region CoveredArea(const Window* w);

// Adds the screen area `area` to the update regions of a shown window and
// of its shown descendants that it touches; marks frames it touches.
void InvalidateOnScreen(Window* w, const Region& area, bool erase);

// Repaints what a window left behind in its parent: the desktop is filled
// at once, a parent window and its children get update regions with erase.
void Uncover(Window* parent, const Region& area);

// Empties the update regions of a window and its descendants.
void ClearPaint(Window* w);

bool NeedsPaint(const Window* w);
// A shown window that needs WM_PAINT (that one window when hwndFilter is
// not 0), parents before children; nullptr when none.
Window* FindWindowToPaint(HWND hwndFilter);

// Fills the part of `area` (screen coordinates) where the desktop shows
// with COLOR_BACKGROUND; false when no context or no memory could be had.
bool PaintDesktop(const Region& area);
// Fills the whole desktop once, when the first window appears: the screen
// starts out in the desktop colour. Tried again while it fails.
void PaintDesktopOnce();

}  // namespace user
}  // namespace w16
