// The host of the benchmarks: the library loaded, a screen-wide owner
// window, a module with a 16-colour glyph strip, toolbars made with
// CREATETOOLBAR, and the records of every look.
#pragma once

#include <cstdint>
#include <vector>

#include "kextbar.h"
#include "model/tbhdr.h"

namespace bench {

constexpr int kGlyphs = 8;
constexpr int kGlyphW = 16, kGlyphH = 15;

// The owner: at the screen's top-left, as wide as the screen.
HWND Owner();

// A visible toolbar of the owner showing the bench strip, with `records`.
HWND MakeToolbar(const std::vector<TBBUTTON>& records);

// Dispatches what is queued, paints included.
void Pump();

const kextbar::TBHDR* Header(HWND toolbar);

// n records cycling through every look: flat, hover, pressed, checked
// (alone, hovered, pressed), disabled (alone, checked, pressed),
// indeterminate (enabled, pressed, disabled), hidden, with a separator
// after every ninth button; glyphs cycle through the strip.
std::vector<TBBUTTON> EveryLook(int n);

// n enabled plain buttons.
std::vector<TBBUTTON> PlainButtons(int n);

// The pixels (COLORREF) of a bitmap, row by row.
std::vector<uint32_t> ReadBitmap(HBITMAP hbm, int* width, int* height);

// WM_MOUSEMOVE from one button to the next along a toolbar of plain
// buttons, back and forth over the buttons that lie wholly on the owner.
class HoverSweep {
public:
    explicit HoverSweep(HWND toolbar);
    void Next();

private:
    HWND toolbar_;
    int visible_;
    int slot_ = 0;
    int step_ = 1;
};

}  // namespace bench
