// TOOLBARWNDPROC: one switch from message numbers to the handlers, and
// the header's rules checked after each message in the sanitizer build.
#include "invariant.h"
#include "model/invariants.h"
#include "model/model.h"
#include "render/render.h"
#include "window/window.h"

namespace kextbar {

namespace {

// A 16-bit result travels sign-extended, so that -1 arrives as 0xFFFFFFFF.
LRESULT Signed16(int n) { return static_cast<int16_t>(n); }

LRESULT HandleMessage(HWND hWnd, UINT wMsg, WPARAM wParam, LPARAM lParam) {
    TBHDR* pTBHdr = ToolbarHeader(hWnd);
    const int16_t x = static_cast<int16_t>(LOWORD(lParam));
    const int16_t y = static_cast<int16_t>(HIWORD(lParam));
    const int16_t id = static_cast<int16_t>(wParam);

    // Only creation, destruction and sizing can meet a window without its
    // header (before WM_CREATE, after WM_DESTROY). Any other message then
    // gets the default answer rather than a dereference of nothing.
    if (!pTBHdr && wMsg != WM_CREATE && wMsg != WM_DESTROY && wMsg != WM_SIZE) {
        return DefWindowProc(hWnd, wMsg, wParam, lParam);
    }

    switch (wMsg) {
        case WM_CREATE:
            return CreateToolbarHeader(hWnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
        case WM_DESTROY:
            DestroyToolbarHeader(hWnd, pTBHdr);
            return 0;
        case WM_SIZE:
            FitToParent(hWnd);
            return 0;
        case WM_PAINT:
            TOOLBARPAINT(hWnd, pTBHdr);
            return 0;
        case WM_CANCELMODE:
            CancelMode(hWnd, pTBHdr);
            return 0;

        // Child controls report to their parent; the owner is the one that
        // wants to hear. Its answer is not passed back.
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_COMMAND:
            SendMessage(pTBHdr->hwndCommand, wMsg, wParam, lParam);
            return 0;

        case WM_MOUSEMOVE:
            MouseMove(hWnd, pTBHdr, x, y);
            return 0;
        case WM_LBUTTONDOWN:
            MouseDown(hWnd, pTBHdr, x, y);
            return 0;
        case WM_LBUTTONUP:
            MouseUp(hWnd, pTBHdr, x, y);
            return 0;

        case TB_ENABLEBUTTON:
        case TB_CHECKBUTTON:
        case TB_PRESSBUTTON:
        case TB_HIDEBUTTON:
        case TB_INDETERMINATE:
            return SetStateBit(hWnd, pTBHdr, wMsg, id, LOWORD(lParam));
        case TB_ISBUTTONENABLED:
        case TB_ISBUTTONCHECKED:
        case TB_ISBUTTONPRESSED:
        case TB_ISBUTTONHIDDEN:
        case TB_ISBUTTONINDETERMINATE:
            return QueryStateBit(pTBHdr, wMsg, id);
        case TB_SETSTATE:
            return SetState(hWnd, pTBHdr, id, LOBYTE(lParam));
        case TB_GETSTATE:
            return GetState(pTBHdr, id);

        case TB_ADDBITMAP:
            return Signed16(AddBitmap(pTBHdr, id, LOWORD(lParam), HIWORD(lParam)));
        case TB_ADDBUTTONS:
            return Signed16(
                InsertButtons(hWnd, pTBHdr, 0xFFFF, wParam, reinterpret_cast<LPCTBBUTTON>(lParam)));
        case TB_INSERTBUTTON:
            return Signed16(
                InsertButtons(hWnd, pTBHdr, wParam, 1, reinterpret_cast<LPCTBBUTTON>(lParam)));
        case TB_DELETEBUTTON:
            return DeleteRecord(hWnd, pTBHdr, wParam);
        case TB_GETBUTTON:
            return CopyRecord(pTBHdr, wParam, reinterpret_cast<LPTBBUTTON>(lParam));
        case TB_BUTTONCOUNT:
            return Signed16(pTBHdr->iNumButtons);
        case TB_COMMANDTOINDEX:
            return Signed16(POSITIONFROMID(pTBHdr, id));

        default:
            return DefWindowProc(hWnd, wMsg, wParam, lParam);
    }
}

}  // namespace

LRESULT CALLBACK TOOLBARWNDPROC(HWND hWnd, UINT wMsg, WPARAM wParam, LPARAM lParam) {
    const LRESULT lResult = HandleMessage(hWnd, wMsg, wParam, lParam);
    W16_CHECK_INVARIANT("toolbar header", BrokenHeaderRule(hWnd));
    return lResult;
}

}  // namespace kextbar
