// What a toolbar's client area shows after a full repaint, pixel by pixel,
// worked out from the painting rules: the erased face, the two edge lines,
// separators, and each button's face, border, glyph, embossing and dither.
#pragma once

#include <functional>
#include <vector>

#include "sweep_art.h"
#include "toolbar_model.h"

namespace sweep {

struct PaintColours {
    COLORREF face, shadow, hilite, frame;
    // The two colours of the dither brush and the parity of its pattern:
    // pixel (x, y) takes ditherHilite when x + y + ditherPhase is odd.
    COLORREF ditherFace, ditherHilite;
    int ditherPhase;
};

// The colours of the system now, with a dither made of them.
PaintColours CurrentColours();

// The art of a registered strip, or null when the strip shows nothing.
using ArtOf = std::function<const StripArt*(const StripModel&)>;

struct Picture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;  // row by row
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The client area of the toolbar in `model`, width x height pixels.
Picture ExpectedClient(const ToolbarModel& model, int width, int height, const PaintColours& c,
                       const ArtOf& artOf);

}  // namespace sweep
