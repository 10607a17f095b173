#include "draw.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "brush.h"
#include "rop.h"

namespace w16 {
namespace gdi {

WideRect WideRect::Intersect(const WideRect& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
}

Rect WideRect::Narrow() const {
    if (Empty()) return {};
    return ClampedRect(left, top, right, bottom);
}

WideRect Widen(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

namespace {

bool IsSolid(const uint32_t* pattern) {
    return std::all_of(pattern + 1, pattern + 64, [&](uint32_t v) { return v == pattern[0]; });
}

// Source pixels converted for one span: on the stack for the usual short
// spans, on the heap for longer ones.
class Scratch {
public:
    uint32_t* Get(int count) {
        if (count <= kLocal) return local_;
        if (heap_.size() < static_cast<std::size_t>(count)) heap_.resize(count);
        return heap_.data();
    }

private:
    static constexpr int kLocal = 256;
    uint32_t local_[kLocal];
    std::vector<uint32_t> heap_;
};

// The brush of a masked selection: one value for a solid brush, the 8 x 8
// tile otherwise, pixel device (x, y) using tile[(y & 7) * 8 + (x & 7)].
// Pairs(y, x, out) gives the brush for pixels taken two at a time along
// device row y from device x: pixels 2k and 2k + 1 use out[k & 3].
inline uint64_t LoadPair(const uint32_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void StorePair(uint32_t* p, uint64_t v) { std::memcpy(p, &v, sizeof v); }

struct SolidPattern {
    uint32_t value;
    const uint32_t* Row(int) const { return nullptr; }
    uint32_t At(const uint32_t*, int) const { return value; }
    void Pairs(int, int, uint64_t out[4]) const {
        const uint32_t two[2] = {value, value};
        std::fill(out, out + 4, LoadPair(two));
    }
};

struct TiledPattern {
    const uint32_t* tile;
    const uint32_t* Row(int y) const { return tile + (y & 7) * 8; }
    uint32_t At(const uint32_t* row, int x) const { return row[x & 7]; }
    void Pairs(int y, int x, uint64_t out[4]) const {
        const uint32_t* row = Row(y);
        uint32_t from[8];
        for (int j = 0; j < 8; ++j) from[j] = row[(x + j) & 7];
        for (int k = 0; k < 4; ++k) out[k] = LoadPair(from + 2 * k);
    }
};

struct NoPattern {
    const uint32_t* Row(int) const { return nullptr; }
    uint32_t At(const uint32_t*, int) const { return 0; }
    void Pairs(int, int, uint64_t out[4]) const { std::fill(out, out + 4, 0); }
};

// Source pixel readers, one per conversion with its own loop: one pixel,
// or two packed as LoadPair packs them.
struct AsIs {
    uint32_t operator()(uint32_t s) const { return s; }
    uint64_t Pair(const uint32_t* s) const { return LoadPair(s); }
};

struct MonoOf {
    uint32_t sourceBk;
    uint32_t operator()(uint32_t s) const { return s == sourceBk ? kWhite : kBlack; }
    uint64_t Pair(const uint32_t* s) const {
        const uint32_t two[2] = {(*this)(s[0]), (*this)(s[1])};
        return LoadPair(two);
    }
};

// Every pixel of the block inside the visible region, combined by formula
// F (brush, source in the destination's format, destination), which is
// bitwise (one pixel or two packed in 64 bits).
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
            uint64_t pairs[4];
            pattern.Pairs(y, c.left, pairs);
            int i = 0;
            // Eight pixels (a whole brush row) per step, then pairs.
            for (; i + 7 < count; i += 8) {
                StorePair(d + i, F::Apply(pairs[0], read.Pair(s + i), LoadPair(d + i)));
                StorePair(d + i + 2, F::Apply(pairs[1], read.Pair(s + i + 2), LoadPair(d + i + 2)));
                StorePair(d + i + 4, F::Apply(pairs[2], read.Pair(s + i + 4), LoadPair(d + i + 4)));
                StorePair(d + i + 6, F::Apply(pairs[3], read.Pair(s + i + 6), LoadPair(d + i + 6)));
            }
            for (; i + 1 < count; i += 2)
                StorePair(d + i, F::Apply(pairs[(i >> 1) & 3], read.Pair(s + i), LoadPair(d + i)));
            if (i < count)
                d[i] = F::Apply(pattern.At(pattern.Row(y), c.left + i), read(s[i]), d[i]);
        }
    });
}

// SRCCOPY of pixels as they are: the formula is the source itself, so each
// row is one block copy.
void CopyLoop(const Device& dest, const Rect& area, const BlockSource& src) {
    ForEachClippedRect(dest, area, [&](Rect c) {
        const std::size_t bytes = sizeof(uint32_t) * (c.right - c.left);
        for (int y = c.top; y < c.bottom; ++y)
            std::memcpy(dest.surface.Row(y + dest.surfaceY) + (c.left + dest.surfaceX),
                        src.surface.Row(y + src.dy) + (c.left + src.dx), bytes);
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
    Scratch scratch;
    uint32_t* converted = nullptr;
    if (source) {
        int widest = 0;
        ForEachVisiblePiece(dest, area,
                            [&](Rect c) { widest = std::max(widest, c.right - c.left); });
        converted = scratch.Get(widest);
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
    ForEachClippedRect(dest, area, [&](Rect c) {
        // The first row pixel by pixel, the others copied from it: the
        // library's block copy is much faster than a loop of 32-bit stores.
        const int count = c.right - c.left;
        uint32_t* first = dest.surface.Row(c.top + dest.surfaceY) + (c.left + dest.surfaceX);
        std::fill(first, first + count, value);
        uint32_t* row = first;
        for (int y = c.top + 1; y < c.bottom; ++y) {
            row += dest.surface.pitch;
            std::memcpy(row, first, sizeof(uint32_t) * count);
        }
    });
}

}  // namespace gdi
}  // namespace w16
