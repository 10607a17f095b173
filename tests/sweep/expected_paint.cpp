/*
 * Builds, pixel by pixel, the client area a toolbar should show, from its model and a set of
 * colours. ExpectedClient erases to the face colour and draws the top and bottom edge lines. It
 * then asks testsupport::RecordLefts where each record sits, paints separators itself and hands
 * buttons to DrawButton. DrawButton maps the record's state through EffectiveState and paints face
 * and border. It then paints the glyph found by FindGlyph, plain or embossed, and last the dither
 * where the state asks for it. All drawing goes through Canvas, which drops pixels outside the
 * picture.
 */
#include "expected_paint.h"

#include "row_layout.h"

namespace sweep {
namespace {

constexpr int kButtonW = testsupport::kButtonWidth, kButtonH = testsupport::kButtonHeight;
constexpr int kGlyphW = 16, kGlyphH = 15;

// Draws into a borrowed Picture, which must outlive it. Set drops any point outside the picture,
// so Fill can be handed rectangles that run off an edge, and a width or height of zero or less
// fills nothing.
class Canvas {
public:
    explicit Canvas(Picture& p) : p_(p) {}
    void Set(int x, int y, COLORREF c) {
        if (x >= 0 && y >= 0 && x < p_.width && y < p_.height)
            p_.pixels[static_cast<size_t>(y) * p_.width + x] = c;
    }
    void Fill(int x, int y, int w, int h, COLORREF c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Set(i, j, c);
    }

private:
    Picture& p_;
};

// The glyph a button shows: its strip's art and its number on that strip.
struct Glyph {
    const StripArt* art = nullptr;
    int index = 0;
};

// Glyphs are numbered across the strips in registration order.
Glyph FindGlyph(const ToolbarModel& model, int iBitmap, const ArtOf& artOf) {
    // `first` is the overall number of the current strip's first glyph. With strips of 4 and 3
    // buttons, iBitmap 5 falls in the second strip (first = 4) as its glyph 1. iBitmap 7, or a
    // negative one, matches no strip and gives a Glyph with null art, which DrawButton paints as a
    // bare button.
    int first = 0;
    for (const StripModel& s : model.strips) {
        if (iBitmap >= first && iBitmap < first + s.nButtons) return {artOf(s), iBitmap - first};
        first += s.nButtons;
    }
    return {};
}

// An indeterminate button is drawn pressed when pressed, greyed over the
// dither when enabled, and plainly disabled otherwise.
BYTE EffectiveState(BYTE s) {
    if (!(s & TBSTATE_INDETERMINATE)) return s;
    if (s & TBSTATE_PRESSED) return static_cast<BYTE>(s & ~TBSTATE_INDETERMINATE);
    // Only the indeterminate bit survives, so checked, hover and enabled are dropped: DrawButton
    // then takes the disabled path without the highlight copy and lays the dither over the face.
    if (s & TBSTATE_ENABLED) return TBSTATE_INDETERMINATE;
    return static_cast<BYTE>(s & ~TBSTATE_INDETERMINATE);
}

// Only pressed and hovering buttons get a border, one pixel wide, around a (kButtonW - 2) by
// (kButtonH - 2) box. Pressed is dark at top-left and light at bottom-right, hovering light then
// shadow, and pressed adds a shadow line just inside the top-left edge. The corner pixel at (x +
// w, y + h) keeps the face colour.
void DrawBorder(Canvas& c, int x, int y, BYTE state, const PaintColours& k) {
    const int w = kButtonW - 2, h = kButtonH - 2;
    COLORREF topLeft, bottomRight;
    if (state & TBSTATE_PRESSED) {
        topLeft = k.frame;
        bottomRight = k.hilite;
    } else if (state & TBSTATE_HOVER) {
        topLeft = k.hilite;
        bottomRight = k.shadow;
    } else {
        return;
    }
    c.Fill(x, y + 1, 1, h - 1, topLeft);
    c.Fill(x, y, w, 1, topLeft);
    c.Fill(x + w, y, 1, h, bottomRight);
    c.Fill(x, y + h, w, 1, bottomRight);
    if (state & TBSTATE_PRESSED) {
        c.Fill(x + 1, y + 1, 1, h - 2, k.shadow);
        c.Fill(x + 1, y + 1, w - 2, 1, k.shadow);
    }
}

void DrawButton(Canvas& c, int x, int y, const TBBUTTON& b, const Glyph& glyph,
                const PaintColours& k) {
    const BYTE state = EffectiveState(b.fsState);
    const bool down = (state & (TBSTATE_CHECKED | TBSTATE_PRESSED)) != 0;
    // A down button has a face two pixels larger each way, and its glyph sits one row lower (gy 2
    // rather than 1); gx centres the kGlyphW-wide glyph across the face width.
    const int faceW = down ? kButtonW - 3 : kButtonW - 5;
    const int faceH = down ? kButtonH - 3 : kButtonH - 5;
    const int gx = (faceW - kGlyphW) / 2, gy = down ? 2 : 1;

    c.Fill(x, y, kButtonW, kButtonH, k.face);
    DrawBorder(c, x, y, state, k);
    // A button whose glyph cannot be found shows only its face and border.
    if (!glyph.art) return;
    auto pixel = [&](int i, int j) { return GlyphPixel(*glyph.art, glyph.index, i, j, k.face); };

    // The mask over the glyph area: true (white) where the dither may go.
    std::vector<bool> white(static_cast<size_t>(faceW) * faceH, true);
    auto maskAt = [&](int i, int j) { return white[static_cast<size_t>(j) * faceW + i]; };
    // The mask spans the whole face area, with the glyph placed at (gx, gy). Only glyph pixels of
    // the face or highlight colour stay white, so every other glyph colour marks where ink is
    // drawn or embossed.
    for (int j = 0; j < kGlyphH; ++j)
        for (int i = 0; i < kGlyphW; ++i) {
            const COLORREF p = pixel(i, j);
            white[static_cast<size_t>(gy + j) * faceW + gx + i] = p == k.face || p == k.hilite;
        }

    // Enabled buttons copy the glyph unchanged, offset by 2 + (gx, gy) from the button corner.
    if (state & TBSTATE_ENABLED) {
        for (int j = 0; j < kGlyphH; ++j)
            for (int i = 0; i < kGlyphW; ++i) c.Set(x + 2 + gx + i, y + 2 + gy + j, pixel(i, j));
    } else {
        // Other buttons draw each dark mask pixel first as a highlight shifted one pixel right and
        // down, then in shadow at its own place, so the highlight shows only along the lower-right
        // side; an indeterminate button skips the highlight.
        for (int j = 0; j < faceH; ++j)
            for (int i = 0; i < faceW; ++i) {
                if (maskAt(i, j)) continue;
                if (!(state & TBSTATE_INDETERMINATE)) c.Set(x + 3 + i, y + 3 + j, k.hilite);
            }
        for (int j = 0; j < faceH; ++j)
            for (int i = 0; i < faceW; ++i)
                if (!maskAt(i, j)) c.Set(x + 2 + i, y + 2 + j, k.shadow);
        // For a disabled checked button, a pixel stays white only if it and its upper-left
        // neighbour are both white, which keeps the dither off the shifted highlight. Row 0 and
        // column 0 keep their mask.
        if (state & TBSTATE_CHECKED) {
            // The dither spares the ink's highlight copy too.
            std::vector<bool> widened = white;
            for (int j = 1; j < faceH; ++j)
                for (int i = 1; i < faceW; ++i)
                    widened[static_cast<size_t>(j) * faceW + i] =
                        maskAt(i, j) && maskAt(i - 1, j - 1);
            white = widened;
        }
    }

    // The dither covers every white mask pixel of the face and is keyed to picture coordinates, so
    // the pattern lines up across buttons: with phase 0, an odd px + py takes ditherHilite.
    if (state & (TBSTATE_CHECKED | TBSTATE_INDETERMINATE)) {
        for (int j = 0; j < faceH; ++j)
            for (int i = 0; i < faceW; ++i) {
                if (!maskAt(i, j)) continue;
                const int px = x + 2 + i, py = y + 2 + j;
                c.Set(px, py, ((px + py + k.ditherPhase) & 1) ? k.ditherHilite : k.ditherFace);
            }
    }
}

}  // namespace

// CheckPicture later varies the phase and, after a lost brush rebuild, the dither colours.
PaintColours CurrentColours() {
    PaintColours k;
    k.face = GetSysColor(COLOR_BTNFACE);
    k.shadow = GetSysColor(COLOR_BTNSHADOW);
    k.hilite = GetSysColor(COLOR_BTNHIGHLIGHT);
    k.frame = GetSysColor(COLOR_WINDOWFRAME);
    k.ditherFace = k.face;
    k.ditherHilite = k.hilite;
    k.ditherPhase = 0;
    return k;
}

// A toolbar with no glyph 0 to show (no strip, or a first strip with no art) stays fully erased.
// Otherwise the buttons are centred vertically: a height of 30 and a button height of 22 give y =
// 4.
Picture ExpectedClient(const ToolbarModel& model, int width, int height, const PaintColours& k,
                       const ArtOf& artOf) {
    Picture p;
    p.width = width;
    p.height = height;
    // Erased with the class background, the face colour.
    p.pixels.assign(static_cast<size_t>(width) * height, k.face);
    Canvas c(p);
    // Nothing more unless glyph 0 can be shown.
    if (!FindGlyph(model, 0, artOf).art) return p;

    // Both edge lines stop one pixel short of the right edge.
    c.Fill(0, 0, width - 1, 1, k.hilite);
    c.Fill(0, height - 1, width - 1, 1, k.shadow);
    const int y = (height - kButtonH) / 2;
    const auto lefts =
        testsupport::RecordLefts(model.records.data(), static_cast<int>(model.records.size()));
    for (size_t i = 0; i < model.records.size(); ++i) {
        const TBBUTTON& b = model.records[i];
        // Records without a left from RecordLefts are not drawn.
        if (!lefts[i]) continue;
        const int x = *lefts[i];
        if (b.fsStyle & TBSTYLE_SEP) {
            // A separator is a shadow line at x + 3 beside a highlight line at x + 4, one pixel
            // shorter than a button at each end.
            c.Fill(x + 3, y + 1, 1, kButtonH - 2, k.shadow);
            c.Fill(x + 4, y + 1, 1, kButtonH - 2, k.hilite);
            continue;
        }
        DrawButton(c, x, y, b, FindGlyph(model, b.iBitmap, artOf), k);
    }
    return p;
}

}  // namespace sweep
