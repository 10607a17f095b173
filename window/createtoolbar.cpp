// CREATETOOLBAR: a toolbar window with its first strip and first records.
#include "w16host.h"
#include "window/window.h"

namespace kextbar {

HWND CreateToolbarWindow(HWND hwnd, DWORD ws, WORD wID, int nBitmaps, HINSTANCE hBMInst, WORD wBMID,
                         LPTBBUTTON lpButtons, int iNumButtons) {
    // The size is a placeholder: WM_SIZE fits the toolbar to its parent.
    const HWND hwndToolbar = CreateWindowEx(0, szToolbarClass, NULL, ws | WS_CHILD, 0, 0, 10, 10,
                                            hwnd, static_cast<HMENU>(wID), hInst, NULL);
    if (!hwndToolbar) return 0;
    // Failures leave a toolbar without the strip or the records; the host
    // can see that from the toolbar itself.
    SendMessage(hwndToolbar, TB_ADDBITMAP, static_cast<WPARAM>(nBitmaps),
                MAKELPARAM(hBMInst, wBMID));
    SendMessage(hwndToolbar, TB_ADDBUTTONS, static_cast<WPARAM>(iNumButtons),
                reinterpret_cast<LPARAM>(lpButtons));
    return hwndToolbar;
}

}  // namespace kextbar

// A host linked against the library reaches this without loading it: load
// it the way the loader would have, once and for good, so that start-up
// has run and the class exists before the first window is made.
HWND WINAPI CREATETOOLBAR(HWND hwnd, DWORD ws, WORD wID, int nBitmaps, HINSTANCE hBMInst,
                          WORD wBMID, LPTBBUTTON lpButtons, int iNumButtons) {
    // Load errors are the values below 32, as for LoadLibrary.
    if (!KextbarRegister() || W16LoadImplicit("KEXTBAR") < 32) return 0;
    return kextbar::CreateToolbarWindow(hwnd, ws, wID, nBitmaps, hBMInst, wBMID, lpButtons,
                                        iNumButtons);
}
