// The state messages: a button found by command id gets one bit set or
// cleared, or its whole state byte written; queries read them back.
#include "model/model.h"
#include "window/window.h"

namespace kextbar {

LRESULT SetStateBit(HWND hWnd, TBHDR* pTBHdr, UINT wMsg, int16_t idCommand, WORD fSet) {
    const int iPos = POSITIONFROMID(pTBHdr, idCommand);
    if (iPos < 0) return 0;

    TBBUTTON* ptbButton = &pTBHdr->Buttons[iPos];
    const BYTE fsOld = ptbButton->fsState;
    const BYTE mask = LOBYTE(wStateMasks[wMsg - TB_ENABLEBUTTON]);
    if (fSet) {
        ptbButton->fsState |= mask;
    } else {
        ptbButton->fsState &= static_cast<BYTE>(~mask);
    }
    if (ptbButton->fsState == fsOld) return 1;

    if (wMsg == TB_CHECKBUTTON && (ptbButton->fsStyle & TBSTYLE_GROUP)) {
        MAKEGROUPCONSISTANT(hWnd, pTBHdr, idCommand);
    }
    // Hiding or showing moves every record to the right of this one.
    if (wMsg == TB_HIDEBUTTON) {
        InvalidateRect(hWnd, NULL, TRUE);
    } else {
        InvalidateButton(hWnd, pTBHdr, ptbButton);
    }
    return 1;
}

LRESULT QueryStateBit(const TBHDR* pTBHdr, UINT wMsg, int16_t idCommand) {
    const int iPos = POSITIONFROMID(pTBHdr, idCommand);
    if (iPos < 0) return -1;
    return pTBHdr->Buttons[iPos].fsState & wStateMasks[wMsg - TB_ISBUTTONENABLED];
}

LRESULT SetState(HWND hWnd, TBHDR* pTBHdr, int16_t idCommand, BYTE fsState) {
    const int iPos = POSITIONFROMID(pTBHdr, idCommand);
    if (iPos < 0) return 0;

    TBBUTTON* ptbButton = &pTBHdr->Buttons[iPos];
    const BYTE fsChanged = ptbButton->fsState ^ fsState;
    ptbButton->fsState = fsState;
    if (fsChanged & TBSTATE_HIDDEN) {
        InvalidateRect(hWnd, NULL, TRUE);
    } else if (fsChanged) {
        InvalidateButton(hWnd, pTBHdr, ptbButton);
    }
    return 1;
}

LRESULT GetState(const TBHDR* pTBHdr, int16_t idCommand) {
    const int iPos = POSITIONFROMID(pTBHdr, idCommand);
    if (iPos < 0) return -1;
    return pTBHdr->Buttons[iPos].fsState;
}

}  // namespace kextbar
