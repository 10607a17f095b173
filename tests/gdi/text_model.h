// What text should look like, worked out from the baked glyph bits
// themselves (font_data.h: compact rows, most significant bit first) and
// the documented placement rules, independently of the platform's drawing
// code: cells side by side from the pen position, ink where a glyph bit is
// set, and the synthesised styles as font.h states them.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "font_data.h"
#include "gdi_helpers.h"

namespace texttest {

// The baked font of a face at a cell height; fails the test when missing.
inline const w16::gdi::BakedFont* Baked(const char* face, int height) {
    for (int i = 0; i < w16::gdi::kBakedFontCount; ++i) {
        const w16::gdi::BakedFont& f = w16::gdi::kBakedFonts[i];
        if (std::strcmp(f.face, face) == 0 && f.height == height) return &f;
    }
    ADD_FAILURE() << "no baked " << face << " of height " << height;
    return &w16::gdi::kBakedFonts[0];
}

struct Style {
    bool bold = false, italic = false, underline = false, strikeOut = false;
};

inline int GlyphOf(const w16::gdi::BakedFont& f, unsigned char c) { return f.glyphOfChar[c]; }

// Bit (x, row) of glyph g's cell, read from the compact bits.
inline bool GlyphBit(const w16::gdi::BakedFont& f, int g, int x, int row) {
    const int w = f.widths[g];
    if (x < 0 || x >= w || row < 0 || row >= f.height) return false;
    const int rowBytes = (w + 7) / 8;
    return (f.bits[f.offsets[g] + row * rowBytes + x / 8] & (0x80 >> (x % 8))) != 0;
}

inline int Advance(const w16::gdi::BakedFont& f, const Style& s, unsigned char c) {
    return f.widths[GlyphOf(f, c)] + (s.bold ? 1 : 0);
}

inline int Width(const w16::gdi::BakedFont& f, const Style& s, const std::string& text) {
    int w = 0;
    for (unsigned char c : text) w += Advance(f, s, c);
    return w;
}

// The pixels a string's ink covers, its cell box's top-left at (left,
// top): a list of points.
inline std::vector<POINT> InkPoints(const w16::gdi::BakedFont& f, const Style& s,
                                    const std::string& text, int left, int top,
                                    const std::vector<int>& dx = {}) {
    std::vector<POINT> points;
    int pen = left;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int g = GlyphOf(f, c);
        for (int row = 0; row < f.height; ++row) {
            const int shear = s.italic && row < f.ascent ? (f.ascent - 1 - row) / 3 : 0;
            for (int x = 0; x < f.widths[g] + 1; ++x) {
                const bool ink = GlyphBit(f, g, x, row) || (s.bold && GlyphBit(f, g, x - 1, row));
                if (ink) points.push_back(POINT{pen + x + shear, top + row});
            }
        }
        pen += dx.empty() ? Advance(f, s, c) : dx[i];
    }
    const int width = pen - left;
    const int underline = f.ascent + 1 < f.height ? f.ascent + 1 : f.height - 1;
    const int strike = f.ascent - 1 - f.ascent / 3;
    for (int x = left; x < left + width; ++x) {
        if (s.underline) points.push_back(POINT{x, top + underline});
        if (s.strikeOut) points.push_back(POINT{x, top + strike});
    }
    return points;
}

// `image` with the given points (those inside it) set to `value`.
inline gditest::Image WithPoints(gditest::Image image, const std::vector<POINT>& points,
                                 uint32_t value) {
    for (const POINT& p : points)
        if (p.x >= 0 && p.y >= 0 && p.x < image.width && p.y < image.height)
            image.At(p.x, p.y) = value;
    return image;
}

// `image` with the rectangle (cut to the image) filled with `value`.
inline gditest::Image WithRect(gditest::Image image, RECT r, uint32_t value) {
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, image.height); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, image.width); ++x)
            image.At(x, y) = value;
    return image;
}

// The first pixel where two images differ, as text ("" when equal).
inline std::string FirstDifference(const gditest::Image& got, const gditest::Image& want) {
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x)
            if (got.At(x, y) != want.At(x, y))
                return "(" + std::to_string(x) + ", " + std::to_string(y) + "): got " +
                       std::to_string(got.At(x, y)) + ", want " + std::to_string(want.At(x, y));
    return "";
}

}  // namespace texttest
