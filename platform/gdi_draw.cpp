#include "gdi_draw.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi_brush.h"
#include "gdi_rop.h"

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

// The part of `area` inside the destination surface, in device
// coordinates: a screen context's window area is already inside the screen,
// but any origin stays safe.
Rect OnSurface(const Device& dest, const Rect& area) {
    return dest.surface.Bounds().Offset(-dest.surfaceX, -dest.surfaceY).Intersect(area);
}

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

}  // namespace

void Draw(const Device& dest, const Rect& area, uint8_t rop, SpanSource* source,
          const Brush* brush) {
    uint32_t pattern[64];
    const uint32_t* brushPixels = nullptr;
    if (RopUsesPattern(rop)) {
        if (!brush || !RealizeBrush(*brush, dest.surface.mono, *dest.dc, pattern)) return;
        brushPixels = pattern;
    }
    if (!RopUsesSource(rop)) source = nullptr;
    if (!source && !RopUsesDest(rop) && (!brushPixels || IsSolid(brushPixels))) {
        // One value everywhere (WHITENESS, BLACKNESS, a solid PATCOPY...).
        uint32_t value = 0;
        RopSpan one;
        one.dst = &value;
        one.pattern = brushPixels;
        one.count = 1;
        CombineSpan(rop, one);
        Fill(dest, area, value);
        return;
    }
    const Rect surfaceArea = OnSurface(dest, area);
    Scratch scratch;
    for (const Rect& piece : dest.visible->Rects()) {
        const Rect c = piece.Intersect(surfaceArea);
        if (c.Empty()) continue;
        const int count = c.right - c.left;
        uint32_t* converted = source ? scratch.Get(count) : nullptr;
        for (int y = c.top; y < c.bottom; ++y) {
            RopSpan span;
            span.dst = dest.surface.Row(y + dest.surfaceY) + (c.left + dest.surfaceX);
            span.x = c.left;
            span.count = count;
            if (brushPixels) span.pattern = brushPixels + (y & 7) * 8;
            if (source) span.src = source->Span(c.left, y, count, converted);
            CombineSpan(rop, span);
        }
    }
}

void Fill(const Device& dest, const Rect& area, uint32_t value) {
    const Rect surfaceArea = OnSurface(dest, area);
    for (const Rect& piece : dest.visible->Rects()) {
        const Rect c = piece.Intersect(surfaceArea);
        if (c.Empty()) continue;
        // The first row pixel by pixel, the others copied from it: the
        // library's block copy is much faster than a loop of 32-bit stores.
        const int count = c.right - c.left;
        uint32_t* first = dest.surface.Row(c.top + dest.surfaceY) + (c.left + dest.surfaceX);
        std::fill(first, first + count, value);
        for (int y = c.top + 1; y < c.bottom; ++y) {
            uint32_t* row = dest.surface.Row(y + dest.surfaceY) + (c.left + dest.surfaceX);
            std::memcpy(row, first, sizeof(uint32_t) * count);
        }
    }
}

}  // namespace gdi
}  // namespace w16
