#include "gdi_draw.h"

#include <algorithm>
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
    const Rect surfaceArea = OnSurface(dest, area);
    std::vector<uint32_t> scratch;
    for (const Rect& piece : dest.visible->Rects()) {
        const Rect c = piece.Intersect(surfaceArea);
        if (c.Empty()) continue;
        const int count = c.right - c.left;
        if (source && scratch.size() < static_cast<std::size_t>(count)) scratch.resize(count);
        for (int y = c.top; y < c.bottom; ++y) {
            RopSpan span;
            span.dst = dest.surface.Row(y + dest.surfaceY) + (c.left + dest.surfaceX);
            span.x = c.left;
            span.count = count;
            if (brushPixels) span.pattern = brushPixels + (y & 7) * 8;
            if (source) span.src = source->Span(c.left, y, count, scratch.data());
            CombineSpan(rop, span);
        }
    }
}

void Fill(const Device& dest, const Rect& area, uint32_t value) {
    const Rect surfaceArea = OnSurface(dest, area);
    for (const Rect& piece : dest.visible->Rects()) {
        const Rect c = piece.Intersect(surfaceArea);
        for (int y = c.top; y < c.bottom; ++y) {
            uint32_t* row = dest.surface.Row(y + dest.surfaceY) + (c.left + dest.surfaceX);
            std::fill(row, row + (c.right - c.left), value);
        }
    }
}

}  // namespace gdi
}  // namespace w16
