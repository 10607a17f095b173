// The row of records: each starts where the previous one's advance ends.
// Positions are signed 16-bit client coordinates and wrap as such, the same
// way the painting code places the records.
#include "model/model.h"

namespace kextbar {

namespace {

constexpr int16_t kFirstLeft = 4;
constexpr int16_t kButtonWidth = 24;
constexpr int16_t kButtonAdvance = 23;  // neighbouring buttons share a column
constexpr int16_t kRowTop = 2;
constexpr int16_t kRowHeight = 22;

bool IsHidden(const TBBUTTON& button) { return (button.fsState & TBSTATE_HIDDEN) != 0; }

bool IsSeparator(const TBBUTTON& button) { return (button.fsStyle & TBSTYLE_SEP) != 0; }

// Distance from a visible record's left edge to the next record's.
int16_t Advance(const TBBUTTON& button) {
    return IsSeparator(button) ? button.iBitmap : kButtonAdvance;
}

}  // namespace

int GetItemRect(const TBHDR* pTBHdr, UINT uButton, LPRECT lpRect) {
    if (uButton >= static_cast<UINT>(pTBHdr->iNumButtons)) return 0;
    const TBBUTTON& item = pTBHdr->Buttons[uButton];
    if (IsHidden(item)) return 0;

    int16_t x = kFirstLeft;
    for (UINT i = 0; i < uButton; ++i) {
        const TBBUTTON& button = pTBHdr->Buttons[i];
        if (!IsHidden(button)) x = static_cast<int16_t>(x + Advance(button));
    }
    lpRect->left = x;
    lpRect->right = static_cast<int16_t>(x + (IsSeparator(item) ? item.iBitmap : kButtonWidth));
    lpRect->top = kRowTop;
    lpRect->bottom = kRowTop + kRowHeight;
    return 1;
}

int TBHITTEST(const TBHDR* pTBHdr, int16_t xPos, int16_t yPos) {
    // Computed without 16-bit wrap-around, so that a point far to the left
    // stays left of the row.
    const int xLeft = xPos - kFirstLeft;
    if (xLeft < 0) return -1;
    const int yRow = yPos - kRowTop;
    if (yRow < 0 || yRow >= kRowHeight) return -1;

    int16_t x = static_cast<int16_t>(xLeft);
    for (int i = 0; i < pTBHdr->iNumButtons; ++i) {
        const TBBUTTON& button = pTBHdr->Buttons[i];
        if (IsHidden(button)) continue;
        x = static_cast<int16_t>(x - Advance(button));
        if (x < 0) return IsSeparator(button) ? ~i : i;
    }
    return ~static_cast<int>(pTBHdr->iNumButtons);
}

void InvalidateButton(HWND hwnd, const TBHDR* pTBHdr, const TBBUTTON* pButtonToPaint) {
    const auto nRecord = static_cast<UINT>(pButtonToPaint - pTBHdr->Buttons);
    RECT rc;
    if (GetItemRect(pTBHdr, nRecord, &rc)) InvalidateRect(hwnd, &rc, FALSE);
}

}  // namespace kextbar
