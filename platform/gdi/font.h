// Fonts: the logical fonts behind HFONT handles, how a LOGFONT picks one of
// the baked faces and sizes, and the styles synthesised on the plain face
// as Windows did for raster fonts.
#pragma once

#include <cstdint>

#include "font_data.h"
#include "win16.h"

namespace w16 {
namespace gdi {

struct DeviceContext;

// The baked face a font draws with and the styles synthesised on it:
//   bold       every glyph ORed with itself one pixel to the right, and
//              every advance one pixel wider;
//   italic     the row `d` rows above the baseline (d >= 0) moved right by
//              d / kItalicRowsPerPixel pixels; rows below the baseline stay
//              (the string's ink then passes its extent by Overhang());
//   underline  row UnderlineRow() across the string's extent;
//   strike-out row StrikeOutRow() across the string's extent.
struct TextFace {
    static constexpr int kItalicRowsPerPixel = 3;

    const BakedFont* baked = nullptr;
    bool bold = false, italic = false, underline = false, strikeOut = false;

    int Height() const { return baked->height; }
    int Ascent() const { return baked->ascent; }
    int Glyph(unsigned char c) const { return baked->glyphOfChar[c]; }
    int Advance(unsigned char c) const { return baked->widths[Glyph(c)] + (bold ? 1 : 0); }
    // How far right row `row` of a cell (0 = top) is moved by italics.
    int Shear(int row) const {
        return italic && row < baked->ascent ? (baked->ascent - 1 - row) / kItalicRowsPerPixel : 0;
    }
    int Overhang() const { return Shear(0); }
    // One row below the baseline's first row, or the last row of a cell
    // with a single row of descent.
    int UnderlineRow() const {
        return baked->ascent + 1 < baked->height ? baked->ascent + 1 : baked->height - 1;
    }
    // A third of the ascent above the baseline.
    int StrikeOutRow() const { return baked->ascent - 1 - baked->ascent / 3; }
    int Weight() const { return bold || baked->weight >= 600 ? 700 : 400; }
};

// The record behind an HFONT.
struct Font {
    LOGFONT logFont{};  // as the caller gave it (stock fonts: a description)
    TextFace face;
    bool stock = false;
    int selections = 0;  // contexts holding it (not kept for stock fonts)
};

Font* FindFont(HANDLE h);

// The face and styles a LOGFONT asks for (see CreateFontIndirect).
TextFace MatchFont(const LOGFONT& lf);

// The stock fonts, OEM_FIXED_FONT to SYSTEM_FIXED_FONT: made on first use,
// alive for the rest of the process. 0 when the handle table was full.
HFONT StockFont(int fnObject);
// Handles the stock fonts hold (for W16CountGdiObjects).
int StockFontCount();

// The font selected into a context (SYSTEM_FONT until another is).
const TextFace& SelectedFace(const DeviceContext& dc);

// Deletes a font record (its handle already removed).
void DeleteFontRecord(void* record);

}  // namespace gdi
}  // namespace w16
