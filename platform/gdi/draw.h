// The drawing loop under every raster operation: clipping a device
// rectangle to the context's visible region, realizing the brush and
// combining span by span.
#pragma once

#include <algorithm>
#include <cstdint>

#include "damage.h"
#include "surface.h"

namespace w16 {
namespace gdi {

// Where the source pixels of a drawing come from.
class SpanSource {
public:
    virtual ~SpanSource() = default;
    // The source pixels for destination device row y, columns x to
    // x + count - 1, in the destination's format. May point into `scratch`,
    // which has room for `count` pixels.
    virtual const uint32_t* Span(int x, int y, int count, uint32_t* scratch) = 0;
};

// A rectangle with 64-bit edges, for arithmetic on unchecked arguments.
struct WideRect {
    long long left, top, right, bottom;

    WideRect Intersect(const WideRect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    bool Empty() const { return right <= left || bottom <= top; }
    // Within int range once intersected with anything of int range.
    Rect Narrow() const { return Empty() ? Rect{} : ClampedRect(left, top, right, bottom); }
};

inline WideRect Widen(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Calls f(c) for every piece c of the destination's visible region cut to
// the device rectangle `area` and to the surface (device coordinates, never
// empty), in the region's order. The pieces are disjoint, so no pixel is
// visited twice and the order changes no result. Records nothing: for
// loops that only measure, or that note what they write themselves.
template <class F>
void ForEachVisiblePiece(const Device& dest, const Rect& area, F&& f) {
    const Rect surfaceArea =
        dest.surface.Bounds().Offset(-dest.surfaceX, -dest.surfaceY).Intersect(area);
    for (const Rect& piece : dest.visible->Rects()) {
        const Rect c = piece.Intersect(surfaceArea);
        if (!c.Empty()) f(c);
    }
}

// ForEachVisiblePiece for a loop that writes every piece it is given: on
// the screen each piece is recorded as damage (damage.h) before f draws
// it. Every loop that draws into a context goes through here.
template <class F>
void ForEachClippedRect(const Device& dest, const Rect& area, F&& f) {
    const Rect surfaceArea =
        dest.surface.Bounds().Offset(-dest.surfaceX, -dest.surfaceY).Intersect(area);
    const bool screen = IsScreen(dest.surface);
    for (const Rect& piece : dest.visible->Rects()) {
        const Rect c = piece.Intersect(surfaceArea);
        if (c.Empty()) continue;
        if (screen) RecordScreenDamage(c.Offset(dest.surfaceX, dest.surfaceY));
        f(c);
    }
}

// Applies the raster operation `rop` to the device rectangle `area` of
// `dest`, inside its visible region. `source` must cover all of `area` when
// the operation reads it (the caller cuts `area` to the source first). An
// operation that reads the brush draws nothing with the hollow brush or no
// brush.
void Draw(const Device& dest, const Rect& area, uint8_t rop, SpanSource* source,
          const Brush* brush);

// How a block of source pixels becomes the destination's format:
// - ToMono: a pixel equal to the source context's background colour becomes
//   1 (white), every other pixel 0;
// - ToColour: 0 bits take the destination context's text colour, 1 bits its
//   background colour;
// - None: as is.
enum class Conversion { None, ToMono, ToColour };

// A source block read straight from a surface: source surface point =
// destination device point + (dx, dy).
struct BlockSource {
    Surface surface;
    int dx = 0, dy = 0;
    Conversion conversion = Conversion::None;
    uint32_t sourceBk = 0, destText = 0, destBk = 0;
};

// Draw for a surface block, through one loop over each clipped rectangle for
// the operations and conversions the toolbar's blits use. False, having
// drawn nothing, for any other pair: the caller then uses Draw. The block
// must not overlap the destination area (the caller copies it first).
bool DrawBlock(const Device& dest, const Rect& area, uint8_t rop, const BlockSource& source,
               const Brush* brush);

// Fills the device rectangle `area` of `dest`, inside its visible region,
// with one pixel value of the destination's format.
void Fill(const Device& dest, const Rect& area, uint32_t value);

}  // namespace gdi
}  // namespace w16
