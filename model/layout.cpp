// Rectangles, hit testing and invalidation of single records, all placed by
// the one walk over the row (model/row.h).
#include "model/model.h"
#include "model/row.h"

namespace kextbar {

int GetItemRect(const TBHDR* pTBHdr, UINT uButton, LPRECT lpRect) {
    if (uButton >= static_cast<UINT>(pTBHdr->iNumButtons)) return 0;
    const TBBUTTON& item = pTBHdr->Buttons[uButton];
    if (IsHidden(item)) return 0;

    // The last visible record of the walk up to uButton is uButton itself.
    int16_t x = kFirstLeft;
    WalkRow(pTBHdr->Buttons, static_cast<int>(uButton) + 1, [&](const RowItem& it) {
        x = it.xLeft;
        return true;
    });
    lpRect->left = x;
    lpRect->right = static_cast<int16_t>(x + Width(item));
    lpRect->top = kRowTop;
    lpRect->bottom = kRowTop + kButtonHeight;
    return 1;
}

int TBHITTEST(const TBHDR* pTBHdr, int16_t xPos, int16_t yPos) {
    // Computed without 16-bit wrap-around, so that a point far to the left
    // stays left of the row.
    if (xPos - kFirstLeft < 0) return -1;
    const int yRow = yPos - kRowTop;
    if (yRow < 0 || yRow >= kButtonHeight) return -1;

    int iHit = ~static_cast<int>(pTBHdr->iNumButtons);
    WalkRow(pTBHdr->Buttons, pTBHdr->iNumButtons, [&](const RowItem& it) {
        // The point lies in the first record whose advance takes the row
        // past it: its distance from the record's right end, in 16 bits,
        // turns negative there.
        const auto xRest = static_cast<int16_t>(xPos - it.xLeft - Advance(*it.pButton));
        if (xRest >= 0) return true;
        iHit = IsSeparator(*it.pButton) ? ~it.iRecord : it.iRecord;
        return false;
    });
    return iHit;
}

void InvalidateButton(HWND hwnd, const TBHDR* pTBHdr, const TBBUTTON* pButtonToPaint) {
    const auto nRecord = static_cast<UINT>(pButtonToPaint - pTBHdr->Buttons);
    RECT rc;
    if (GetItemRect(pTBHdr, nRecord, &rc)) InvalidateRect(hwnd, &rc, FALSE);
}

}  // namespace kextbar
