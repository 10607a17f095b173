// A toolbar's birth, death and size: the header and the shared drawing
// objects it holds, and the fit to the top of the parent.
#include "render/render.h"
#include "window/window.h"

namespace kextbar {

namespace {

// Window height and the border count around the parent's client width.
constexpr int kToolbarHeight = 27;
constexpr int kBordersAcross = 2;

}  // namespace

LRESULT CreateToolbarHeader(HWND hWnd, const CREATESTRUCT* lpcs) {
    if (!CREATEDITHERBRUSH(FALSE)) return -1;
    // A failed first reference still counts and may have made some of the
    // objects: give it back here. The brush reference stays held; the
    // WM_DESTROY that follows a failed creation returns it.
    if (!INITGLOBALOBJECTS()) {
        FREEGLOBALOBJECTS();
        return -1;
    }
    // Zero-filled: no strips, no records, no press, no highlight.
    const HLOCAL hHeader = LocalAlloc(LPTR, TbhdrSize(0));
    if (!hHeader) return -1;

    TBHDR* pTBHdr = static_cast<TBHDR*>(w16::NearToPtr(hHeader));
    pTBHdr->hwndCommand = lpcs->hwndParent;
    SetWindowWord(hWnd, 0, hHeader);
    return 0;
}

void DestroyToolbarHeader(HWND hWnd, TBHDR* pTBHdr) {
    if (pTBHdr) {
        DropMappedStrips(pTBHdr);
        if (pTBHdr->pBitmaps) LocalFree(pTBHdr->pBitmaps.Near());
        LocalFree(w16::PtrToNear(pTBHdr));
        SetWindowWord(hWnd, 0, 0);
    }
    // Also after a failed WM_CREATE, which gave back what it could not
    // match: the counts may go below zero then, deleting nothing.
    FREEGLOBALOBJECTS();
    FREEDITHERBRUSH();
}

void FitToParent(HWND hWnd) {
    const HWND hwndParent = GetParent(hWnd);
    if (!hwndParent) return;
    RECT rcParent;
    GetClientRect(hwndParent, &rcParent);
    SetWindowPos(hWnd, 0, 0, 0, rcParent.right + kBordersAcross * GetSystemMetrics(SM_CXBORDER),
                 kToolbarHeight, SWP_NOZORDER);
}

}  // namespace kextbar
