// What a toolbar's header keeps between messages, stated once: checked at
// the end of every toolbar message in the sanitizer build, and by the fuzz
// targets and the fault sweep after every step.
#pragma once

#include "win16.h"

namespace kextbar {

// The first rule that the header named by hWnd's window word 0 breaks, in
// words, or nullptr when it keeps them all:
//   - window word 0 names a live block of the local heap of at least
//     16 + 6 * iNumButtons bytes, 0 <= iNumButtons <= 10919;
//   - pCaptureButton and pHoverButton are null or on one of the records;
//   - nBitmaps >= 0, with a live strip list of nBitmaps records when there
//     are strips and none when there are not.
// A window that is gone, or has no header (before WM_CREATE, after
// WM_DESTROY), breaks nothing.
const char* BrokenHeaderRule(HWND hWnd);

}  // namespace kextbar
