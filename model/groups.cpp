// Lookup by command id and the one-checked-member rule of check groups.
#include "model/model.h"

namespace kextbar {

int POSITIONFROMID(const TBHDR* pTBHdr, int16_t id) {
    for (int i = 0; i < pTBHdr->iNumButtons; ++i) {
        if (pTBHdr->Buttons[i].idCommand == id) return i;
    }
    return -1;
}

void MAKEGROUPCONSISTANT(HWND hWnd, TBHDR* pTBHdr, int16_t idCommand) {
    const int iButton = POSITIONFROMID(pTBHdr, idCommand);
    if (iButton < 0) return;
    if (!(pTBHdr->Buttons[iButton].fsState & TBSTATE_CHECKED)) return;

    auto inGroup = [pTBHdr](int i) { return (pTBHdr->Buttons[i].fsStyle & TBSTYLE_GROUP) != 0; };

    // The run of group records around iButton; empty when iButton is not
    // a group member itself.
    int iFirst = iButton;
    while (iFirst > 0 && inGroup(iFirst)) --iFirst;
    if (!inGroup(iFirst)) ++iFirst;
    int iLast = iButton;
    while (iLast < pTBHdr->iNumButtons - 1 && inGroup(iLast)) ++iLast;
    if (!inGroup(iLast)) --iLast;

    for (int i = iFirst; i <= iLast; ++i) {
        TBBUTTON& member = pTBHdr->Buttons[i];
        if (i != iButton && (member.fsState & TBSTATE_CHECKED)) {
            member.fsState &= static_cast<BYTE>(~TBSTATE_CHECKED);
            InvalidateButton(hWnd, pTBHdr, &member);
            return;
        }
    }
}

}  // namespace kextbar
