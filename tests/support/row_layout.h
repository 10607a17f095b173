// The toolbar's measures as the tests know them: written down here once,
// apart from the library's own, so that a change on either side shows up
// as a failing picture rather than passing unnoticed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "kextbar.h"

namespace testsupport {

constexpr int kRowLeft = 4;  // the first record's left edge
constexpr int kButtonWidth = 24;
constexpr int kButtonHeight = 22;
constexpr int kButtonStep = 23;  // neighbouring buttons share a column
constexpr int kRowTop = 2;       // the row that hit testing and invalidation use
constexpr int kGlyphWidth = 16;
constexpr int kGlyphHeight = 15;

// The left edge of the record after visible record b at x. Client
// coordinates are 16-bit, so a row longer than 32767 pixels wraps.
inline int NextLeft(int x, const TBBUTTON& b) {
    return static_cast<int16_t>(x + ((b.fsStyle & TBSTYLE_SEP) ? b.iBitmap : kButtonStep));
}

// Left edge of each record in client coordinates, or nothing for a hidden
// one: from kRowLeft, a button steps kButtonStep, a separator its width.
inline std::vector<std::optional<int>> RecordLefts(const TBBUTTON* records, int count) {
    std::vector<std::optional<int>> lefts;
    int x = kRowLeft;
    for (int i = 0; i < count; ++i) {
        const TBBUTTON& b = records[i];
        if (b.fsState & TBSTATE_HIDDEN) {
            lefts.emplace_back();
            continue;
        }
        lefts.emplace_back(x);
        x = NextLeft(x, b);
    }
    return lefts;
}

// Where a record after the last one would start.
inline int RowWidth(const TBBUTTON* records, int count) {
    int x = kRowLeft;
    for (int i = 0; i < count; ++i) {
        const TBBUTTON& b = records[i];
        if (!(b.fsState & TBSTATE_HIDDEN)) x = NextLeft(x, b);
    }
    return x;
}

}  // namespace testsupport
