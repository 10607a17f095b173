/*
 * Builds the pixel images that render tests expect from a painted toolbar and compares them with a
 * window's client area. Looks maps each whole state byte to a border, a glyph treatment and a
 * dithered area. ComposeToolbar places separators and buttons at the lefts from RecordLefts, and
 * ComposeButton paints each button. Colours are read from the system colours at compose time, so a
 * scheme must be applied before composing.
 */
#include "paint_expect.h"

#include <sstream>

#include "row_layout.h"

using namespace kextbar;

namespace rendertest {
namespace {

constexpr BYTE kE = TBSTATE_ENABLED, kC = TBSTATE_CHECKED, kP = TBSTATE_PRESSED, kH = TBSTATE_HOVER,
               kI = TBSTATE_INDETERMINATE;

// A border line on a 24 x 22 button, relative to its top-left corner.
struct Line {
    int left, top, width, height;
    // Pointer to the Scheme member that gives the line's colour, read from Current() when the line
    // is drawn.
    COLORREF Scheme::*color;
};

// The sunken and raised borders, in drawing order, as pixels on 24 x 22.
const Line kSunken[] = {
    {0, 1, 1, 19, &Scheme::frame},    {0, 0, 22, 1, &Scheme::frame},
    {22, 0, 1, 20, &Scheme::hilight}, {0, 20, 22, 1, &Scheme::hilight},
    {1, 1, 1, 18, &Scheme::shadow},   {1, 1, 20, 1, &Scheme::shadow},
};
// The raised border has no frame line and no inner shadow line.
const Line kRaised[] = {
    {0, 1, 1, 19, &Scheme::hilight},
    {0, 0, 22, 1, &Scheme::hilight},
    {22, 0, 1, 20, &Scheme::shadow},
    {0, 20, 22, 1, &Scheme::shadow},
};

Scheme Current() {
    // The initialiser is positional, so its order must follow Scheme's members.
    return {"current",
            GetSysColor(COLOR_BTNFACE),
            GetSysColor(COLOR_BTNSHADOW),
            GetSysColor(COLOR_BTNHIGHLIGHT),
            GetSysColor(COLOR_WINDOWFRAME),
            GetSysColor(COLOR_BTNTEXT),
            GetSysColor(COLOR_HIGHLIGHT),
            GetSysColor(COLOR_WINDOW)};
}

// Ink: a glyph pixel of neither the face nor the highlight colour.
bool IsInk(int g, int u, int v, const Scheme& s) {
    // Offsets outside the 16 x 15 glyph are never ink, which lets the dither check probe past the
    // glyph's edges.
    if (u < 0 || u >= 16 || v < 0 || v >= 15) return false;
    const COLORREF c = GlyphColor(g, u, v);
    return c != s.face && c != s.hilight;
}

// The pattern's top-left pixel is the face colour, aligned to device
// point (0, 0): the highlight where x + y is odd.
COLORREF DitherAt(int x, int y, const Scheme& s) { return ((x + y) & 1) ? s.hilight : s.face; }

}  // namespace

const std::vector<Look>& Looks() {
    // An indeterminate look shows no border on hover and copies its glyph only when pressed.
    static const std::vector<Look> kLooks = {
        {"Enabled", kE, Border::kNone, GlyphLook::kCopied, 3, 0, false},
        {"EnabledHover", kE | kH, Border::kRaised, GlyphLook::kCopied, 3, 0, false},
        {"EnabledPressed", kE | kP, Border::kSunken, GlyphLook::kCopied, 4, 0, false},
        {"EnabledChecked", kE | kC, Border::kNone, GlyphLook::kCopied, 4, 21, false},
        {"EnabledCheckedHover", kE | kC | kH, Border::kRaised, GlyphLook::kCopied, 4, 21, false},
        {"EnabledCheckedPressed", kE | kC | kP, Border::kSunken, GlyphLook::kCopied, 4, 21, false},
        {"Disabled", 0, Border::kNone, GlyphLook::kEmbossed, 3, 0, false},
        {"DisabledHover", kH, Border::kRaised, GlyphLook::kEmbossed, 3, 0, false},
        {"DisabledChecked", kC, Border::kNone, GlyphLook::kEmbossed, 4, 21, true},
        {"DisabledPressed", kP, Border::kSunken, GlyphLook::kEmbossed, 4, 0, false},
        {"Indeterminate", kE | kI, Border::kNone, GlyphLook::kShadowOnly, 3, 19, false},
        {"IndeterminateCheckedHover", kE | kI | kC | kH, Border::kNone, GlyphLook::kShadowOnly, 3,
         19, false},
        {"IndeterminatePressed", kE | kI | kP, Border::kSunken, GlyphLook::kCopied, 4, 0, false},
        {"IndeterminateCheckedPressed", kE | kI | kC | kP, Border::kSunken, GlyphLook::kCopied, 4,
         21, false},
        {"IndeterminateDisabled", kI, Border::kNone, GlyphLook::kEmbossed, 3, 0, false},
        {"IndeterminateDisabledChecked", kI | kC, Border::kNone, GlyphLook::kEmbossed, 4, 21, true},
        {"IndeterminateDisabledPressed", kI | kP, Border::kSunken, GlyphLook::kEmbossed, 4, 0,
         false},
    };
    return kLooks;
}

const Look& LookOf(BYTE fsState) {
    for (const Look& look : Looks()) {
        // Matching is on the whole byte, so a state with any bit the table lacks finds no look.
        // The failure is recorded and the first look is returned so that composing still finishes.
        if (look.fsState == fsState) return look;
    }
    ADD_FAILURE() << "no look for state " << int{fsState};
    return Looks().front();
}

Image::Image(int width, int height, COLORREF fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

COLORREF Image::At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

void Image::Set(int x, int y, COLORREF c) {
    // Out-of-range pixels are dropped, so lines, glyphs and their shifted copies clip at the image
    // edge.
    if (x >= 0 && x < width_ && y >= 0 && y < height_) {
        pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
    }
}

void Image::Fill(int x, int y, int dx, int dy, COLORREF c) {
    for (int j = y; j < y + dy; j++) {
        for (int i = x; i < x + dx; i++) Set(i, j, c);
    }
}

void ComposeButton(Image& image, int x, int y, const Look& look, int g, bool hasGlyph) {
    const Scheme s = Current();
    // Later steps overwrite earlier ones in this order: face, border, glyph, shadow pass, dither.
    image.Fill(x, y, 24, 22, s.face);
    auto drawLines = [&](const Line* lines, int n) {
        for (int i = 0; i < n; i++) {
            image.Fill(x + lines[i].left, y + lines[i].top, lines[i].width, lines[i].height,
                       s.*lines[i].color);
        }
    };
    if (look.border == Border::kSunken) drawLines(kSunken, 6);
    if (look.border == Border::kRaised) drawLines(kRaised, 4);
    // A record whose glyph index is past the strip keeps only its face and border.
    if (!hasGlyph) return;

    const int gx = x + look.glyphAt, gy = y + look.glyphAt;
    for (int v = 0; v < 15; v++) {
        for (int u = 0; u < 16; u++) {
            // The embossed pass puts a highlight copy one pixel down and right of each ink pixel.
            // The shadow pass below then paints the ink itself and wins where the two overlap.
            if (look.glyph == GlyphLook::kCopied) image.Set(gx + u, gy + v, GlyphColor(g, u, v));
            if (look.glyph == GlyphLook::kEmbossed && IsInk(g, u, v, s)) {
                image.Set(gx + 1 + u, gy + 1 + v, s.hilight);
            }
        }
    }
    // Shadow-only looks get this pass without any highlight copy, so their non-ink glyph pixels
    // stay the face colour.
    if (look.glyph != GlyphLook::kCopied) {
        for (int v = 0; v < 15; v++) {
            for (int u = 0; u < 16; u++) {
                if (IsInk(g, u, v, s)) image.Set(gx + u, gy + v, s.shadow);
            }
        }
    }

    if (look.ditherWidth == 0) return;
    // The area starts two pixels in: a width of 21 covers 21 x 19 pixels from (x + 2, y + 2)
    // through x + 22 and y + 20.
    const int ditherHeight = look.ditherWidth - 2;
    for (int j = 0; j < ditherHeight; j++) {
        for (int i = 0; i < look.ditherWidth; i++) {
            const int px = x + 2 + i, py = y + 2 + j;
            // Ink pixels keep their colour. With spareCopy, so does each pixel one down and right
            // of ink, where the highlight copy lies.
            const bool spared = IsInk(g, px - gx, py - gy, s) ||
                                (look.spareCopy && IsInk(g, px - gx - 1, py - gy - 1, s));
            // The pattern uses device coordinates, so its phase follows the button's position in
            // the image.
            if (!spared) image.Set(px, py, DitherAt(px, py, s));
        }
    }
}

Image ComposeToolbar(int width, int height, int yButton, const TBHDR* pTBHdr, int nGlyphs,
                     bool drawn) {
    const Scheme s = Current();
    Image image(width, height, kBackground);
    // An undrawn toolbar is background everywhere.
    if (!drawn) return image;
    // Both edge lines stop one pixel short of the right edge.
    image.Fill(0, 0, width - 1, 1, s.hilight);
    image.Fill(0, height - 1, width - 1, 1, s.shadow);
    const TBBUTTON* pButtons = pTBHdr->Buttons;
    const auto lefts = testsupport::RecordLefts(pButtons, pTBHdr->iNumButtons);
    for (int i = 0; i < pTBHdr->iNumButtons; i++) {
        const TBBUTTON& b = pButtons[i];
        // Records with no left position are skipped.
        if (!lefts[i]) continue;
        const int x = *lefts[i];
        if (b.fsStyle & TBSTYLE_SEP) {
            // A separator is a shadow line at x + 3 and a highlight line at x + 4, each 20 pixels
            // tall from one pixel below the button's top.
            image.Fill(x + 3, yButton + 1, 1, 20, s.shadow);
            image.Fill(x + 4, yButton + 1, 1, 20, s.hilight);
        } else {
            ComposeButton(image, x, yButton, LookOf(b.fsState), b.iBitmap, b.iBitmap < nGlyphs);
        }
    }
    return image;
}

::testing::AssertionResult ClientMatches(const PaintWindow& window, const Image& expected) {
    std::ostringstream out;
    int wrong = 0;
    // Only the expected image's area is compared, starting from the client's top-left corner.
    for (int y = 0; y < expected.Height(); y++) {
        for (int x = 0; x < expected.Width(); x++) {
            const COLORREF got = window.ClientPixel(x, y), want = expected.At(x, y);
            if (got != want && ++wrong <= 12) {
                out << "\n  (" << x << "," << y << "): got " << std::hex << got << " want " << want
                    << std::dec;
            }
        }
    }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ:" << out.str();
}

}  // namespace rendertest
