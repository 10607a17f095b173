// The reference painter: the same toolbar pictures made with pixman, from
// the same layout and look rules: solid fills for faces, borders, edge
// lines and separators, glyph copies from the strip, and masked fills for
// the embossed ink and the dither. The masks are worked out per button and
// per paint, as the toolbar does.
#pragma once

#include <pixman.h>

#include <cstdint>
#include <vector>

#include "kextbar.h"

namespace bench {

struct ButtonColours {
    COLORREF face, shadow, hilite, frame;
};

class PixmanToolbar {
public:
    // `strip` holds the strip's pixels as the toolbar loaded them (COLORREF,
    // row by row).
    PixmanToolbar(const std::vector<uint32_t>& strip, int stripWidth, int stripHeight,
                  const ButtonColours& colours);
    ~PixmanToolbar();
    PixmanToolbar(const PixmanToolbar&) = delete;
    PixmanToolbar& operator=(const PixmanToolbar&) = delete;

    // Paints the client area of a toolbar with `records` into `target`
    // (COLORREF pixels, `width` x `height`, `stride` pixels per row): the
    // erase, the edge lines and every record that lies in the target.
    void Paint(uint32_t* target, int width, int height, int stride,
               const std::vector<TBBUTTON>& records);

private:
    void Fill(pixman_image_t* dst, int x, int y, int w, int h, const pixman_color_t& c);
    void Button(pixman_image_t* dst, int x, int y, const TBBUTTON& b);
    // Builds the masks of glyph `glyph` over a faceW x faceH glyph area with
    // the glyph at (gx, gy): ink (255 at the ink) and, when `widen`, the ink
    // with its copy one pixel right and down.
    void Masks(int glyph, int faceW, int faceH, int gx, int gy, bool widen);

    ButtonColours colours_;
    pixman_color_t face_, shadow_, hilite_, frame_;
    std::vector<uint32_t> stripPixels_;
    int stripWidth_;
    pixman_image_t* strip_;
    pixman_image_t* dither_;
    uint32_t ditherPixels_[64];
    pixman_image_t* solidHilite_;
    pixman_image_t* solidShadow_;
    // 24 x 22 a8 masks, rows of 24 bytes: where the ink is, and where the
    // dither goes.
    uint8_t ink_[24 * 22];
    uint8_t dither_mask_[24 * 22];
    pixman_image_t* inkImage_;
    pixman_image_t* ditherMaskImage_;
};

}  // namespace bench
