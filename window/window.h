// The toolbar window inside the library: start-up and exit, the window
// class, the creation function's shared part and the window procedure with
// the handlers it hands its messages to.
#pragma once

#include <cstdint>

#include "kextbar.h"
#include "model/tbhdr.h"

namespace kextbar {

// --- start-up, exit, class -------------------------------------------------

// The library's instance: the instance of the class and of every toolbar
// window. 0 until LIBMAIN runs.
extern HINSTANCE hInst;
// "KEX16TB".
extern const char szToolbarClass[8];

// Stores the instance and registers the class unless it exists. Always 1.
int LIBMAIN(HINSTANCE hModule, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine);
// The exported exit procedure (ordinal 1): runs _WEP when start-up got as
// far as LIBMAIN, and returns its result; 1 otherwise.
int WEP(int bSystemExit);
// The library's own exit routine: nothing to undo. Always 1.
int _WEP(int bSystemExit);

// CREATETOOLBAR without the implicit load: the body of the exported entry
// (ordinal 7), which a caller can reach only once the library is loaded.
HWND CreateToolbarWindow(HWND hwnd, DWORD ws, WORD wID, int nBitmaps, HINSTANCE hBMInst, WORD wBMID,
                         LPTBBUTTON lpButtons, int iNumButtons);

// --- the window procedure --------------------------------------------------

LRESULT CALLBACK TOOLBARWNDPROC(HWND hWnd, UINT wMsg, WPARAM wParam, LPARAM lParam);

// The toolbar's header as window word 0 holds it now, or null.
inline TBHDR* ToolbarHeader(HWND hWnd) {
    return static_cast<TBHDR*>(w16::NearToPtr(GetWindowWord(hWnd, 0)));
}

// WM_CREATE, WM_DESTROY and WM_SIZE.
LRESULT CreateToolbarHeader(HWND hWnd, const CREATESTRUCT* lpcs);
void DestroyToolbarHeader(HWND hWnd, TBHDR* pTBHdr);
void FitToParent(HWND hWnd);

// The state messages: set or clear one bit, query one bit, and the whole
// state byte.
LRESULT SetStateBit(HWND hWnd, TBHDR* pTBHdr, UINT wMsg, int16_t idCommand, WORD fSet);
LRESULT QueryStateBit(const TBHDR* pTBHdr, UINT wMsg, int16_t idCommand);
LRESULT SetState(HWND hWnd, TBHDR* pTBHdr, int16_t idCommand, BYTE fsState);
LRESULT GetState(const TBHDR* pTBHdr, int16_t idCommand);

// The list messages that need more than a model call.
LRESULT DeleteRecord(HWND hWnd, TBHDR* pTBHdr, UINT uIndex);
LRESULT CopyRecord(const TBHDR* pTBHdr, UINT uIndex, LPTBBUTTON lpButton);

// Mouse tracking: client coordinates come from the message's lParam.
void MouseDown(HWND hWnd, TBHDR* pTBHdr, int16_t x, int16_t y);
void MouseMove(HWND hWnd, TBHDR* pTBHdr, int16_t x, int16_t y);
void MouseUp(HWND hWnd, TBHDR* pTBHdr, int16_t x, int16_t y);
void CancelMode(HWND hWnd, TBHDR* pTBHdr);

}  // namespace kextbar
