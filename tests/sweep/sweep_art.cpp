/*
 * Defines the art of the two strips and turns it into bitmaps. Every glyph is grey with one ink
 * square, placed further right and down for each later glyph. GlyphPixel gives the colour a glyph
 * pixel should show on screen. PackedDib builds the DIB used for the module resource, and
 * MakeHostBitmap turns that DIB into a device bitmap for the host.
 */
#include "sweep_art.h"

#include "packed_dib.h"

namespace sweep {
namespace {

// Indexes into testsupport::MappedAndOtherColours().
constexpr int kGreyIndex = 2, kRedIndex = 9, kGreenIndex = 10;

// Top-left of the ink square of glyph k.
int InkX(int k) { return 2 + 3 * k; }
// Glyph 0's square starts at (2, 3), glyph 1's at (5, 5), glyph 3's at (11, 9).
int InkY(int k) { return 3 + 2 * k; }

bool IsInk(int glyph, int i, int j) {
    return i >= InkX(glyph) && i < InkX(glyph) + kInkSide && j >= InkY(glyph) &&
           j < InkY(glyph) + kInkSide;
}

}  // namespace

// Four red glyphs with mapped grey, and three green ones whose grey stays light grey.
const StripArt kResourceArt = {4, RGB(255, 0, 0), true};
const StripArt kHostArt = {3, RGB(0, 128, 0), false};

COLORREF GlyphPixel(const StripArt& art, int glyph, int i, int j, COLORREF face) {
    if (IsInk(glyph, i, j)) return art.ink;
    // Off the ink, a mapped strip shows the button face and an unmapped one light grey.
    return art.mapped ? face : kLightGrey;
}

std::vector<uint8_t> PackedDib(const StripArt& art) {
    // Only red is told apart; any other ink takes the green index.
    const int inkIndex = art.ink == RGB(255, 0, 0) ? kRedIndex : kGreenIndex;
    return testsupport::GlyphStripDib(
        art.glyphs, testsupport::MappedAndOtherColours(),
        [&](int glyph, int u, int v) { return IsInk(glyph, u, v) ? inkIndex : kGreyIndex; });
}

HBITMAP MakeHostBitmap(const StripArt& art) {
    const std::vector<uint8_t> dib = PackedDib(art);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    HDC screen = GetDC(0);
    if (!screen) return 0;
    // The bits start after the header and a 16-entry colour table; 0 comes back when no screen DC
    // is available.
    const HBITMAP hbm = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT,
                                       dib.data() + sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD),
                                       info, DIB_RGB_COLORS);
    ReleaseDC(0, screen);
    return hbm;
}

}  // namespace sweep
