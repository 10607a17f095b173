// Mouse tracking: the highlight of the enabled button under the mouse and
// the press of a button, from the left button going down to its release.
//
// The owner's handler runs inside ours for every notification, and may add,
// delete or change records or destroy the toolbar. After each one the
// header is fetched afresh from window word 0, and the pressed or
// highlighted record is taken from the header's tracking pointers, which
// the list operations keep on the same record (or clear when it is gone).
#include "model/model.h"
#include "window/window.h"

namespace kextbar {

namespace {

// The header after the owner has handled a notification, or null when the
// toolbar was destroyed meanwhile.
TBHDR* HeaderAfterNotify(HWND hWnd) { return IsWindow(hWnd) ? ToolbarHeader(hWnd) : nullptr; }

// TBN_BEGINDRAG or TBN_ENDDRAG for the button carrying idCommand.
void NotifyDrag(HWND hWnd, const TBHDR* pTBHdr, int16_t idCommand, WORD wCode) {
    SendMessage(pTBHdr->hwndCommand, WM_COMMAND, GetWindowWord(hWnd, GWW_ID),
                MAKELPARAM(idCommand, wCode));
}

// Takes the highlight from the highlighted button, if any.
void DropHover(HWND hWnd, TBHDR* pTBHdr) {
    TBBUTTON* pHover = pTBHdr->pHoverButton.Get();
    if (!pHover) return;
    pHover->fsState &= static_cast<BYTE>(~TBSTATE_HOVER);
    InvalidateButton(hWnd, pTBHdr, pHover);
}

// The button record at a hit-test result, or null for no button.
TBBUTTON* ButtonAt(TBHDR* pTBHdr, int iPos) { return iPos >= 0 ? &pTBHdr->Buttons[iPos] : nullptr; }

}  // namespace

void MouseDown(HWND hWnd, TBHDR* pTBHdr, int16_t x, int16_t y) {
    TBBUTTON* ptbButton = ButtonAt(pTBHdr, TBHITTEST(pTBHdr, x, y));
    if (!ptbButton) return;

    // The highlight ends without a repaint of its own: the mouse is on the
    // highlighted button, and the press repaints that one.
    if (pTBHdr->pHoverButton) {
        pTBHdr->pHoverButton->fsState &= static_cast<BYTE>(~TBSTATE_HOVER);
        pTBHdr->pHoverButton = nullptr;
    }
    pTBHdr->pCaptureButton = ptbButton;
    SetCapture(hWnd);

    const int16_t idCommand = ptbButton->idCommand;
    if (ptbButton->fsState & TBSTATE_ENABLED) {
        ptbButton->fsState |= TBSTATE_PRESSED;
        InvalidateButton(hWnd, pTBHdr, ptbButton);
        // The owner hears of the press only once the button shows it.
        UpdateWindow(hWnd);
    }
    NotifyDrag(hWnd, pTBHdr, idCommand, TBN_BEGINDRAG);
}

void MouseMove(HWND hWnd, TBHDR* pTBHdr, int16_t x, int16_t y) {
    TBBUTTON* pCapture = pTBHdr->pCaptureButton.Get();
    if (pCapture) {
        // A press: the button shows pressed exactly while the mouse is on
        // it. A button that is not enabled shows nothing.
        if (!(pCapture->fsState & TBSTATE_ENABLED)) return;
        const bool fSameButton = ButtonAt(pTBHdr, TBHITTEST(pTBHdr, x, y)) == pCapture;
        const bool fPressed = (pCapture->fsState & TBSTATE_PRESSED) != 0;
        if (fSameButton != fPressed) {
            pCapture->fsState ^= TBSTATE_PRESSED;
            InvalidateButton(hWnd, pTBHdr, pCapture);
        }
        return;
    }

    TBBUTTON* ptbButton = ButtonAt(pTBHdr, TBHITTEST(pTBHdr, x, y));
    if (pTBHdr->pHoverButton == ptbButton) return;

    DropHover(hWnd, pTBHdr);
    pTBHdr->pHoverButton = ptbButton;
    if (ptbButton && (ptbButton->fsState & TBSTATE_ENABLED)) {
        ptbButton->fsState |= TBSTATE_HOVER;
        InvalidateButton(hWnd, pTBHdr, ptbButton);
        // Held while highlighted, so that leaving the window is seen too.
        SetCapture(hWnd);
        SendMessage(pTBHdr->hwndCommand, WM_MENUSELECT, static_cast<WPARAM>(ptbButton->idCommand),
                    MAKELPARAM(MF_HILITE, 0));
        if (!HeaderAfterNotify(hWnd)) return;
    } else {
        ReleaseCapture();
    }
    UpdateWindow(hWnd);
}

void MouseUp(HWND hWnd, TBHDR* pTBHdr, int16_t x, int16_t y) {
    if (!pTBHdr->pCaptureButton) return;

    ReleaseCapture();
    NotifyDrag(hWnd, pTBHdr, pTBHdr->pCaptureButton->idCommand, TBN_ENDDRAG);
    pTBHdr = HeaderAfterNotify(hWnd);
    if (!pTBHdr) return;
    // Still the same record, wherever it is now; null when it was deleted,
    // and then there is nothing left to click.
    TBBUTTON* pCapture = pTBHdr->pCaptureButton.Get();
    if (!pCapture) return;

    // A click is a release over the pressed button, wherever the mouse went
    // in between.
    const bool fClick = (pCapture->fsState & TBSTATE_ENABLED) &&
                        ButtonAt(pTBHdr, TBHITTEST(pTBHdr, x, y)) == pCapture;
    if (!fClick) {
        pTBHdr->pCaptureButton = nullptr;
        return;
    }

    const int16_t idCommand = pCapture->idCommand;
    pCapture->fsState &= static_cast<BYTE>(~TBSTATE_PRESSED);
    if (pCapture->fsStyle & TBSTYLE_CHECK) {
        if (!(pCapture->fsStyle & TBSTYLE_GROUP)) {
            pCapture->fsState ^= TBSTATE_CHECKED;
        } else if (pCapture->fsState & TBSTATE_CHECKED) {
            // The checked member of a group stays checked and commands nothing.
            InvalidateButton(hWnd, pTBHdr, pCapture);
            pTBHdr->pCaptureButton = nullptr;
            return;
        } else {
            pCapture->fsState |= TBSTATE_CHECKED;
            MAKEGROUPCONSISTANT(hWnd, pTBHdr, idCommand);
        }
    }
    InvalidateButton(hWnd, pTBHdr, pCapture);
    pTBHdr->pCaptureButton = nullptr;
    // Last: the owner may change or destroy the toolbar in answer.
    SendMessage(pTBHdr->hwndCommand, WM_COMMAND, static_cast<WPARAM>(idCommand), 0);
}

void CancelMode(HWND hWnd, TBHDR* pTBHdr) {
    ReleaseCapture();
    // A press in progress keeps its button and its look.
    if (!pTBHdr->pHoverButton) return;
    DropHover(hWnd, pTBHdr);
    pTBHdr->pHoverButton = nullptr;
    UpdateWindow(hWnd);
}

}  // namespace kextbar
