// The toolbar's fixed measures, in client pixels. Everything that places a
// record, a glyph or a mask takes its numbers from here.
#pragma once

#include <cstdint>

namespace kextbar {

// The row: the first record's left edge, a button's rectangle and the room
// it takes (neighbouring buttons share one column).
constexpr int16_t kFirstLeft = 4;
constexpr int16_t kButtonWidth = 24;
constexpr int16_t kButtonHeight = 22;
constexpr int16_t kButtonAdvance = kButtonWidth - 1;
// Top of the row that GetItemRect and TBHITTEST use, whatever the client
// height; painting centres the row instead.
constexpr int16_t kRowTop = 2;

// One glyph of a strip: glyph n lies at columns 16n to 16n + 15.
constexpr int kGlyphWidth = 16;
constexpr int kGlyphHeight = 15;

}  // namespace kextbar
