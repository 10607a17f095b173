/*
 * Paints the same toolbar pictures as the library, with pixman, so the benchmarks have a
 * pixel-exact reference. The constructor copies the glyph strip and wraps it, together with an 8 x
 * 8 repeating dither tile, two solid fills and two a8 masks over the member arrays `ink_` and
 * `dither_mask_`, as pixman images. Paint wraps the caller's buffer for one call, erases it, draws
 * the edge lines and walks the records left to right, handing each button to Button. Button draws
 * the face and border, then either copies the glyph or, through Masks, rebuilds the shared masks
 * and composites through them.
 */
#include "pixman_toolbar.h"

#include <algorithm>
#include <cstring>

#include "row_layout.h"

namespace bench {
namespace {

constexpr int kButtonW = testsupport::kButtonWidth, kButtonH = testsupport::kButtonHeight;
// Glyphs sit side by side in the strip, so glyph i starts at column i * 16.
constexpr int kGlyphW = 16, kGlyphH = 15;
// Mask rows are 24 bytes, matching the arrays' row length and the multiple of 4 that pixman
// requires of a stride.
constexpr int kMaskStride = 24;

// Widens each 8-bit channel to 16 bits by multiplying by 0x101, so 0xFF becomes 0xFFFF and 0x80
// becomes 0x8080.
pixman_color_t Colour(COLORREF c) {
    // COLORREF and x8b8g8r8 share their layout: red in the low byte.
    return pixman_color_t{static_cast<uint16_t>(GetRValue(c) * 0x101),
                          static_cast<uint16_t>(GetGValue(c) * 0x101),
                          static_cast<uint16_t>(GetBValue(c) * 0x101), 0xFFFF};
}

// An enabled, unpressed indeterminate button keeps only TBSTATE_INDETERMINATE. For example,
// ENABLED | INDETERMINATE | HOVER becomes INDETERMINATE, so Button draws no hover border and takes
// the disabled, unembossed path.
BYTE EffectiveState(BYTE s) {
    if (!(s & TBSTATE_INDETERMINATE)) return s;
    if (s & TBSTATE_PRESSED) return static_cast<BYTE>(s & ~TBSTATE_INDETERMINATE);
    if (s & TBSTATE_ENABLED) return TBSTATE_INDETERMINATE;
    return static_cast<BYTE>(s & ~TBSTATE_INDETERMINATE);
}

}  // namespace

PixmanToolbar::PixmanToolbar(const std::vector<uint32_t>& strip, int stripWidth, int stripHeight,
                             const ButtonColours& colours)
    : colours_(colours),
      face_(Colour(colours.face)),
      shadow_(Colour(colours.shadow)),
      hilite_(Colour(colours.hilite)),
      frame_(Colour(colours.frame)),
      stripPixels_(strip),
      stripWidth_(stripWidth) {
    // The image points into `stripPixels_`, the member copy, not the caller's vector, and Masks
    // reads the same pixels.
    strip_ = pixman_image_create_bits(PIXMAN_x8b8g8r8, stripWidth, stripHeight, stripPixels_.data(),
                                      stripWidth * 4);
    // The checkerboard: the top-left pixel of every 8 x 8 cell in the face
    // colour, laid from the target's origin.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ditherPixels_[y * 8 + x] = ((x + y) & 1) ? colours.hilite : colours.face;
    // Repeat lets the 8-pixel tile cover any face, and Button samples it at the destination
    // coordinates, so the pattern lines up with the target's origin.
    dither_ = pixman_image_create_bits(PIXMAN_x8b8g8r8, 8, 8, ditherPixels_, 8 * 4);
    pixman_image_set_repeat(dither_, PIXMAN_REPEAT_NORMAL);
    solidHilite_ = pixman_image_create_solid_fill(&hilite_);
    solidShadow_ = pixman_image_create_solid_fill(&shadow_);
    // Both masks wrap member arrays, so whatever Masks last wrote is what the next composite
    // reads.
    inkImage_ = pixman_image_create_bits(PIXMAN_a8, kButtonW, kButtonH,
                                         reinterpret_cast<uint32_t*>(ink_), kMaskStride);
    ditherMaskImage_ = pixman_image_create_bits(
        PIXMAN_a8, kButtonW, kButtonH, reinterpret_cast<uint32_t*>(dither_mask_), kMaskStride);
}

PixmanToolbar::~PixmanToolbar() {
    for (pixman_image_t* image :
         {strip_, dither_, solidHilite_, solidShadow_, inkImage_, ditherMaskImage_})
        pixman_image_unref(image);
}

// Clips by hand, so a rectangle at x = -3, w = 10 on a 100-wide image becomes x = 0, w = 7, and
// one wholly outside draws nothing.
void PixmanToolbar::Fill(pixman_image_t* dst, int x, int y, int w, int h, const pixman_color_t& c) {
    // Fills are not clipped to the image by pixman itself.
    const int right = std::min(x + w, pixman_image_get_width(dst));
    const int bottom = std::min(y + h, pixman_image_get_height(dst));
    x = std::max(x, 0);
    y = std::max(y, 0);
    w = right - x;
    h = bottom - y;
    if (w <= 0 || h <= 0) return;
    const pixman_rectangle16_t rect{static_cast<int16_t>(x), static_cast<int16_t>(y),
                                    static_cast<uint16_t>(w), static_cast<uint16_t>(h)};
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, dst, &c, 1, &rect);
}

void PixmanToolbar::Masks(int glyph, int faceW, int faceH, int gx, int gy, bool widen) {
    std::memset(ink_, 0, sizeof ink_);
    // The glyph cell starts at column glyph * 16 of the strip's top row.
    const uint32_t* cell = stripPixels_.data() + glyph * kGlyphW;
    for (int j = 0; j < kGlyphH; ++j)
        for (int i = 0; i < kGlyphW; ++i) {
            const uint32_t p = cell[j * stripWidth_ + i];
            // Any pixel that is neither the face nor the highlight colour counts as ink, compared
            // as raw COLORREF values.
            const bool ink = p != colours_.face && p != colours_.hilite;
            ink_[(gy + j) * kMaskStride + gx + i] = ink ? 0xFF : 0;
        }
    for (int j = 0; j < faceH; ++j)
        for (int i = 0; i < faceW; ++i) {
            // With `widen`, a pixel is also ink when its up-left neighbour is, so ink shifted one
            // pixel right and down is left out of the dither.
            bool ink = ink_[j * kMaskStride + i] != 0;
            if (widen && i > 0 && j > 0) ink = ink || ink_[(j - 1) * kMaskStride + i - 1] != 0;
            dither_mask_[j * kMaskStride + i] = ink ? 0 : 0xFF;
        }
}

void PixmanToolbar::Button(pixman_image_t* dst, int x, int y, const TBBUTTON& b) {
    const BYTE state = EffectiveState(b.fsState);
    const bool down = (state & (TBSTATE_CHECKED | TBSTATE_PRESSED)) != 0;
    // A checked or pressed button has a face two pixels larger and its glyph one pixel lower.
    const int faceW = down ? kButtonW - 3 : kButtonW - 5;
    const int faceH = down ? kButtonH - 3 : kButtonH - 5;
    const int gx = (faceW - kGlyphW) / 2, gy = down ? 2 : 1;

    Fill(dst, x, y, kButtonW, kButtonH, face_);
    const int w = kButtonW - 2, h = kButtonH - 2;
    // Pressed looks sunken, with frame and shadow at the top and left and the highlight at the
    // right and bottom; hover looks raised; checked alone gets no border.
    if (state & TBSTATE_PRESSED) {
        Fill(dst, x, y + 1, 1, h - 1, frame_);
        Fill(dst, x, y, w, 1, frame_);
        Fill(dst, x + w, y, 1, h, hilite_);
        Fill(dst, x, y + h, w, 1, hilite_);
        Fill(dst, x + 1, y + 1, 1, h - 2, shadow_);
        Fill(dst, x + 1, y + 1, w - 2, 1, shadow_);
    } else if (state & TBSTATE_HOVER) {
        Fill(dst, x, y + 1, 1, h - 1, hilite_);
        Fill(dst, x, y, w, 1, hilite_);
        Fill(dst, x + w, y, 1, h, shadow_);
        Fill(dst, x, y + h, w, 1, shadow_);
    }
    const int glyphs = stripWidth_ / kGlyphW;
    // A glyph index outside the strip leaves only the face and border.
    if (b.iBitmap < 0 || b.iBitmap >= glyphs) return;

    const bool dither = (state & (TBSTATE_CHECKED | TBSTATE_INDETERMINATE)) != 0;
    if (state & TBSTATE_ENABLED) {
        pixman_image_composite32(PIXMAN_OP_SRC, strip_, nullptr, dst, b.iBitmap * kGlyphW, 0, 0, 0,
                                 x + 2 + gx, y + 2 + gy, kGlyphW, kGlyphH);
        if (dither) Masks(b.iBitmap, faceW, faceH, gx, gy, false);
    } else {
        // The disabled glyph is embossed: highlight ink offset one pixel right and down, then
        // shadow ink over it; indeterminate drops the highlight.
        Masks(b.iBitmap, faceW, faceH, gx, gy, (state & TBSTATE_CHECKED) != 0);
        if (!(state & TBSTATE_INDETERMINATE))
            pixman_image_composite32(PIXMAN_OP_OVER, solidHilite_, inkImage_, dst, 0, 0, 0, 0,
                                     x + 3, y + 3, faceW, faceH);
        pixman_image_composite32(PIXMAN_OP_OVER, solidShadow_, inkImage_, dst, 0, 0, 0, 0, x + 2,
                                 y + 2, faceW, faceH);
    }
    // The dither covers the face everywhere except the ink.
    if (dither)
        pixman_image_composite32(PIXMAN_OP_OVER, dither_, ditherMaskImage_, dst, x + 2, y + 2, 0, 0,
                                 x + 2, y + 2, faceW, faceH);
}

void PixmanToolbar::Paint(uint32_t* target, int width, int height, int stride,
                          const std::vector<TBBUTTON>& records) {
    pixman_image_t* dst =
        pixman_image_create_bits(PIXMAN_x8b8g8r8, width, height, target, stride * 4);
    Fill(dst, 0, 0, width, height, face_);
    // The edge lines stop one pixel short of the right edge.
    Fill(dst, 0, 0, width - 1, 1, hilite_);
    Fill(dst, 0, height - 1, width - 1, 1, shadow_);
    const int y = (height - kButtonH) / 2;
    int x = testsupport::kRowLeft;
    for (const TBBUTTON& b : records) {
        // Buttons that start inside the target but run past it are clipped by Fill and by pixman's
        // own composite clipping. Hidden records do not advance x.
        if (x >= width) break;
        if (b.fsState & TBSTATE_HIDDEN) continue;
        if (b.fsStyle & TBSTYLE_SEP) {
            Fill(dst, x + 3, y + 1, 1, kButtonH - 2, shadow_);
            Fill(dst, x + 4, y + 1, 1, kButtonH - 2, hilite_);
            x += b.iBitmap;
            continue;
        }
        Button(dst, x, y, b);
        x += testsupport::kButtonStep;
    }
    pixman_image_unref(dst);
}

}  // namespace bench
