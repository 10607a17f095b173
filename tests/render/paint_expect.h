// The pictures a paint must give, composed from the painting tables (the
// looks by state, the border lines, the layout) and the current system
// colours, never from the painter's own output.
#pragma once

#include <string>
#include <vector>

#include "render_support.h"

namespace rendertest {

enum class Border { kNone, kRaised, kSunken };
enum class GlyphLook {
    kCopied,      // the glyph as it is
    kEmbossed,    // ink in the highlight one pixel right and down, then in the shadow
    kShadowOnly,  // ink in the shadow
};

// One row of the looks-by-state table for a 24 x 22 button.
struct Look {
    const char* name;
    BYTE fsState;
    Border border;
    GlyphLook glyph;
    int glyphAt;      // the glyph (or its shadow ink) starts at (x + glyphAt, y + glyphAt)
    int ditherWidth;  // 0: no dither; 21: the 21 x 19 area; 19: the 19 x 17 area
    bool spareCopy;   // the dither spares the ink's highlight copy as well as the ink
};

const std::vector<Look>& Looks();
const Look& LookOf(BYTE fsState);

class Image {
public:
    Image(int width, int height, COLORREF fill);
    int Width() const { return width_; }
    int Height() const { return height_; }
    COLORREF At(int x, int y) const;
    // Clipped to the image.
    void Set(int x, int y, COLORREF c);
    void Fill(int x, int y, int dx, int dy, COLORREF c);

private:
    int width_, height_;
    std::vector<COLORREF> pixels_;
};

// A button of the given look with glyph g (or without a glyph, when g is
// past all strips) at (x, y); the dither is aligned to the image.
void ComposeButton(Image& image, int x, int y, const Look& look, int g, bool hasGlyph);

// The client area after a paint of the header's records with the button
// row at yButton, over the class background; `drawn` false when the paint
// draws nothing. nGlyphs is the number of glyphs the strips hold.
Image ComposeToolbar(int width, int height, int yButton, const kextbar::TBHDR* pTBHdr, int nGlyphs,
                     bool drawn = true);

// Compares every client pixel; returns a description of the mismatches.
::testing::AssertionResult ClientMatches(const PaintWindow& window, const Image& expected);

}  // namespace rendertest
