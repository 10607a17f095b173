#include "draw.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "brush.h"
#include "quad.h"
#include "rop.h"
#include "scratch.h"

namespace w16 {
namespace gdi {

namespace {

bool IsSolid(const uint32_t* pattern) {
    return std::all_of(pattern + 1, pattern + 64, [&](uint32_t v) { return v == pattern[0]; });
}

// The brush of a masked selection: one value for a solid brush, the 8 x 8
// tile otherwise, pixel device (x, y) using tile[(y & 7) * 8 + (x & 7)].
// Quads(y, x, out) gives the brush for pixels taken four at a time along
// device row y from device x: pixels 4k to 4k + 3 use out[k & 1].
struct SolidPattern {
    uint32_t value;
    const uint32_t* Row(int) const { return nullptr; }
    uint32_t At(const uint32_t*, int) const { return value; }
    void Quads(int, int, Quad out[2]) const { out[0] = out[1] = SplatQuad(value); }
};

struct TiledPattern {
    const uint32_t* tile;
    const uint32_t* Row(int y) const { return tile + (y & 7) * 8; }
    uint32_t At(const uint32_t* row, int x) const { return row[x & 7]; }
    void Quads(int y, int x, Quad out[2]) const {
        const uint32_t* row = Row(y);
        uint32_t from[8];
        for (int j = 0; j < 8; ++j) from[j] = row[(x + j) & 7];
        out[0] = LoadQuad(from);
        out[1] = LoadQuad(from + 4);
    }
};

struct NoPattern {
    const uint32_t* Row(int) const { return nullptr; }
    uint32_t At(const uint32_t*, int) const { return 0; }
    void Quads(int, int, Quad out[2]) const { out[0] = out[1] = Quad{}; }
};

// Source pixel readers, one per conversion with its own loop: one pixel,
// or four.
struct AsIs {
    uint32_t operator()(uint32_t s) const { return s; }
    Quad Four(const uint32_t* s) const { return LoadQuad(s); }
};

struct MonoOf {
    uint32_t sourceBk;
    uint32_t operator()(uint32_t s) const { return s == sourceBk ? kWhite : kBlack; }
    Quad Four(const uint32_t* s) const {
        // A comparison gives all ones where it holds.
        return reinterpret_cast<Quad>(LoadQuad(s) == SplatQuad(sourceBk)) & SplatQuad(kWhite);
    }
};

// Every pixel of the block inside the visible region, combined by formula
// F (brush, source in the destination's format, destination), which is
// bitwise (one pixel or four in a Quad).
template <class F, class Read, class Pattern>
void BlockLoop(const Device& dest, const Rect& area, const BlockSource& src, Read read,
               Pattern pattern) {
    ForEachClippedRect(dest, area, [&](Rect c) {
        const int count = c.right - c.left;
        uint32_t* dRow = dest.surface.Row(c.top + dest.surfaceY) + (c.left + dest.surfaceX);
        const uint32_t* sRow = src.surface.Row(c.top + src.dy) + (c.left + src.dx);
        for (int y = c.top; y < c.bottom;
             ++y, dRow += dest.surface.pitch, sRow += src.surface.pitch) {
            uint32_t* __restrict d = dRow;
            const uint32_t* __restrict s = sRow;
            Quad brush[2];
            pattern.Quads(y, c.left, brush);
            int i = 0;
            // Eight pixels (a whole brush row) per step, then four, then one by one.
            for (; i + 7 < count; i += 8) {
                StoreQuad(d + i, F::Apply(brush[0], read.Four(s + i), LoadQuad(d + i)));
                StoreQuad(d + i + 4, F::Apply(brush[1], read.Four(s + i + 4), LoadQuad(d + i + 4)));
            }
            if (i + 3 < count) {
                StoreQuad(d + i, F::Apply(brush[0], read.Four(s + i), LoadQuad(d + i)));
                i += 4;
            }
            const uint32_t* brushRow = pattern.Row(y);
            for (; i < count; ++i)
                d[i] = F::Apply(pattern.At(brushRow, c.left + i), read(s[i]), d[i]);
        }
    });
}

// SRCCOPY of pixels as they are: the formula is the source itself, so each
// row is one block copy.
void CopyLoop(const Device& dest, const Rect& area, const BlockSource& src) {
    ForEachClippedRect(dest, area, [&](Rect c) {
        CopyRows(dest.surface.Row(c.top + dest.surfaceY) + (c.left + dest.surfaceX),
                 dest.surface.pitch, src.surface.Row(c.top + src.dy) + (c.left + src.dx),
                 src.surface.pitch, c.right - c.left, c.bottom - c.top);
    });
}

// The operations with a formula that read the source have a block loop;
// those that also read the brush draw nothing without one.
template <class Read>
bool BlockWith(const Device& dest, const Rect& area, uint8_t rop, const BlockSource& src, Read read,
               const Brush* brush) {
    return WithFormula(rop, [&](auto f) {
        using F = decltype(f);
        if constexpr (!RopUsesSource(F::kCode)) {
            return false;
        } else if constexpr (!RopUsesPattern(F::kCode)) {
            if constexpr (F::kCode == formula::SrcCopy::kCode && std::is_same_v<Read, AsIs>)
                CopyLoop(dest, area, src);
            else
                BlockLoop<F>(dest, area, src, read, NoPattern{});
            return true;
        } else {
            if (!brush || brush->style == Brush::Style::Hollow) return true;
            if (brush->style == Brush::Style::Solid) {
                BlockLoop<F>(dest, area, src, read,
                             SolidPattern{SolidBrushPixel(*brush, dest.surface.mono)});
                return true;
            }
            uint32_t tile[64];
            if (RealizeBrush(*brush, dest.surface.mono, *dest.dc, tile))
                BlockLoop<F>(dest, area, src, read, TiledPattern{tile});
            return true;
        }
    });
}

}  // namespace

bool DrawBlock(const Device& dest, const Rect& area, uint8_t rop, const BlockSource& source,
               const Brush* brush) {
    // Monochrome pixels are stored as black and white already: with those
    // two as the colours, the conversion to colour leaves them as they are.
    const bool asIs = source.conversion == Conversion::None ||
                      (source.conversion == Conversion::ToColour && source.destBk == kWhite &&
                       source.destText == kBlack);
    if (asIs) return BlockWith(dest, area, rop, source, AsIs{}, brush);
    if (source.conversion == Conversion::ToMono)
        return BlockWith(dest, area, rop, source, MonoOf{source.sourceBk}, brush);
    return false;
}

void Draw(const Device& dest, const Rect& area, uint8_t rop, SpanSource* source,
          const Brush* brush) {
    if (!RopUsesSource(rop)) source = nullptr;
    const auto fillWith = [&](const uint32_t* brushRow) {
        // One value everywhere (WHITENESS, BLACKNESS, a solid PATCOPY...).
        uint32_t value = 0;
        RopSpan one;
        one.dst = &value;
        one.pattern = brushRow;
        one.count = 1;
        CombineSpan(rop, one);
        Fill(dest, area, value);
    };
    uint32_t pattern[64];
    const uint32_t* brushPixels = nullptr;
    if (RopUsesPattern(rop)) {
        if (!brush) return;
        if (brush->style == Brush::Style::Solid && !source && !RopUsesDest(rop)) {
            uint32_t row[8];
            std::fill(row, row + 8, SolidBrushPixel(*brush, dest.surface.mono));
            fillWith(row);
            return;
        }
        if (!RealizeBrush(*brush, dest.surface.mono, *dest.dc, pattern)) return;
        brushPixels = pattern;
    }
    if (!source && !RopUsesDest(rop) && (!brushPixels || IsSolid(brushPixels))) {
        fillWith(brushPixels);
        return;
    }
    // Room for the widest piece is taken before anything is drawn, so that
    // running out of memory draws nothing rather than part.
    Scratch<256> scratch;
    uint32_t* converted = nullptr;
    if (source) {
        int widest = 0;
        ForEachVisiblePiece(dest, area,
                            [&](Rect c) { widest = std::max(widest, c.right - c.left); });
        converted = scratch.Get(static_cast<std::size_t>(widest));
    }
    ForEachClippedRect(dest, area, [&](Rect c) {
        const int count = c.right - c.left;
        for (int y = c.top; y < c.bottom; ++y) {
            RopSpan span;
            span.dst = dest.surface.Row(y + dest.surfaceY) + (c.left + dest.surfaceX);
            span.x = c.left;
            span.count = count;
            if (brushPixels) span.pattern = brushPixels + (y & 7) * 8;
            if (source) span.src = source->Span(c.left, y, count, converted);
            CombineSpan(rop, span);
        }
    });
}

void Fill(const Device& dest, const Rect& area, uint32_t value) {
    const Quad four = SplatQuad(value);
    ForEachClippedRect(dest, area, [&](Rect c) {
        const int count = c.right - c.left;
        uint32_t* row = dest.surface.Row(c.top + dest.surfaceY) + (c.left + dest.surfaceX);
        if (count < kShortRow) {
            for (int y = c.top; y < c.bottom; ++y, row += dest.surface.pitch)
                FillRow(row, four, count);
            return;
        }
        // A long row: the first one stored, the others copied from it, as
        // the library's block copy outruns a loop of stores.
        FillRow(row, four, count);
        const uint32_t* first = row;
        for (int y = c.top + 1; y < c.bottom; ++y) {
            row += dest.surface.pitch;
            std::memcpy(row, first, sizeof(uint32_t) * count);
        }
    });
}

}  // namespace gdi
}  // namespace w16
