// The row of records, walked once by everything that places them:
// GetItemRect, TBHITTEST, InvalidateButton, TOOLBARPAINT and hosts that
// need a button's place. Records lie left to right in array order from
// kFirstLeft; a button advances kButtonAdvance, a separator its width
// (iBitmap), a hidden record nothing. Positions are signed 16-bit and wrap
// as such, so a row longer than 32767 pixels places a record at the same
// x wherever it is computed.
#pragma once

#include <cstdint>

#include "kextbar.h"
#include "model/geometry.h"

namespace kextbar {

inline bool IsHidden(const TBBUTTON& button) { return (button.fsState & TBSTATE_HIDDEN) != 0; }

inline bool IsSeparator(const TBBUTTON& button) { return (button.fsStyle & TBSTYLE_SEP) != 0; }

// Distance from a visible record's left edge to the next record's.
inline int16_t Advance(const TBBUTTON& button) {
    return IsSeparator(button) ? button.iBitmap : kButtonAdvance;
}

// Width of a visible record's rectangle.
inline int16_t Width(const TBBUTTON& button) {
    return IsSeparator(button) ? button.iBitmap : kButtonWidth;
}

// One visible record as the walk meets it.
struct RowItem {
    int iRecord;  // position in the array, hidden records counted
    const TBBUTTON* pButton;
    int16_t xLeft;  // left edge, client x
};

// Calls visit(const RowItem&) for each visible record of the cButtons at
// pButtons, from the left, until visit returns false.
template <class Visit>
void WalkRow(const TBBUTTON* pButtons, int cButtons, Visit&& visit) {
    int16_t x = kFirstLeft;
    for (int i = 0; i < cButtons; ++i) {
        const TBBUTTON& button = pButtons[i];
        if (IsHidden(button)) continue;
        if (!visit(RowItem{i, &button, x})) return;
        x = static_cast<int16_t>(x + Advance(button));
    }
}

}  // namespace kextbar
