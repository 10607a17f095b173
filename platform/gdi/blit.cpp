// BitBlt and PatBlt: device rectangles, the source block with its format
// conversion, and overlapping copies within one surface.
#include <algorithm>

#include "draw.h"
#include "no_throw.h"
#include "quad.h"
#include "rop.h"
#include "scratch.h"
#include "surface.h"

namespace w16 {
namespace gdi {
namespace {

// Reads the source block from a surface, converted to the destination's
// format (see Conversion).
class SurfaceSource : public SpanSource {
public:
    explicit SurfaceSource(const BlockSource& block) : block_(block) {}

    // Copies the block first when the destination writes over it, so that
    // every result is computed from the source as it stood before the call.
    void Snapshot(const Rect& area) {
        Rect block = area.Offset(block_.dx, block_.dy);
        uint32_t* copy = copy_.Get(static_cast<std::size_t>(block.Area()));
        const int width = block.right - block.left;
        for (int y = block.top; y < block.bottom; ++y)
            std::copy_n(block_.surface.Row(y) + block.left, width,
                        copy + static_cast<std::size_t>(y - block.top) * width);
        Surface& surface = block_.surface;
        surface.pixels = copy;
        surface.width = surface.pitch = width;
        surface.height = block.bottom - block.top;
        block_.dx -= block.left;
        block_.dy -= block.top;
    }

    const BlockSource& Block() const { return block_; }

    const uint32_t* Span(int x, int y, int count, uint32_t* scratch) override {
        const uint32_t* row = block_.surface.Row(y + block_.dy) + (x + block_.dx);
        switch (block_.conversion) {
            case Conversion::None:
                return row;
            case Conversion::ToMono:
                for (int i = 0; i < count; ++i)
                    scratch[i] = row[i] == block_.sourceBk ? kWhite : kBlack;
                return scratch;
            case Conversion::ToColour:
                // Monochrome pixels are stored as black and white already:
                // with those two as the colours there is nothing to convert.
                if (block_.destBk == kWhite && block_.destText == kBlack) return row;
                for (int i = 0; i < count; ++i)
                    scratch[i] = row[i] ? block_.destBk : block_.destText;
                return scratch;
        }
        return row;
    }

private:
    BlockSource block_;
    // A button's worth of pixels without a heap allocation.
    Scratch<1024> copy_;
};

WideRect DestArea(const DeviceContext& dc, int x, int y, int width, int height) {
    long long left = DeviceX(dc, x), top = DeviceY(dc, y);
    return {left, top, left + width, top + height};
}

bool SameSurface(const Surface& a, const Surface& b) { return a.pixels == b.pixels; }

// Whether the block of width x height pixels at surface point (x, y) lies
// wholly on `surface`.
bool OnSurface(const Surface& surface, long long x, long long y, int width, int height) {
    return x >= 0 && y >= 0 && x + width <= surface.width && y + height <= surface.height;
}

// The direct road of the commonest blit, a glyph or a button copied as it
// is: SRCCOPY between two surfaces of one format, the block wholly inside a
// one-piece visible region and wholly on the source. (left, top) is the
// destination's device point, (srcX, srcY) the source's surface point.
// False, having drawn nothing, for anything else: the general road then
// gives the same pixels.
bool DirectCopy(const Device& dest, const Device& src, long long left, long long top, int width,
                int height, long long srcX, long long srcY) {
    if (dest.surface.mono != src.surface.mono || SameSurface(dest.surface, src.surface) ||
        dest.visible->Rects().size() != 1)
        return false;
    const Rect& visible = dest.bounds;
    if (left < visible.left || top < visible.top || left + width > visible.right ||
        top + height > visible.bottom)
        return false;
    const long long x = left + dest.surfaceX, y = top + dest.surfaceY;
    if (!OnSurface(dest.surface, x, y, width, height) ||
        !OnSurface(src.surface, srcX, srcY, width, height))
        return false;
    const Rect block{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x) + width,
                     static_cast<int>(y) + height};
    if (IsScreen(dest.surface)) RecordScreenDamage(block);
    CopyRows(dest.surface.Row(block.top) + block.left, dest.surface.pitch,
             src.surface.Row(static_cast<int>(srcY)) + srcX, src.surface.pitch, width, height);
    return true;
}

}  // namespace
}  // namespace gdi
}  // namespace w16

using namespace w16::gdi;
using w16::Rect;

extern "C" {

// Extents of 0 or less draw nothing. A source context is needed only by
// operations that read the source (others ignore hdcSrc, as on Windows).
// Source pixels outside the source surface leave their destination pixels
// unchanged; a screen context as the source reads the framebuffer wherever
// the block lies on the screen, whatever that window's clip area.
BOOL WINAPI BitBlt(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight, HDC hdcSrc,
                   int nXSrc, int nYSrc, DWORD dwRop) {
    return w16::NoThrow<BOOL>(FALSE, [&]() -> BOOL {
        Device dest;
        if (!OpenDevice(hdcDest, &dest)) return FALSE;
        const uint8_t rop = RopIndex(dwRop);
        Device src;
        const bool readsSource = RopUsesSource(rop);
        if (readsSource && !OpenDevice(hdcSrc, &src)) return FALSE;
        if (nWidth <= 0 || nHeight <= 0) return TRUE;
        if (rop == formula::SrcCopy::kCode &&
            DirectCopy(dest, src, DeviceX(*dest.dc, nXDest), DeviceY(*dest.dc, nYDest), nWidth,
                       nHeight, DeviceX(*src.dc, nXSrc) + src.surfaceX,
                       DeviceY(*src.dc, nYSrc) + src.surfaceY))
            return TRUE;

        WideRect area =
            DestArea(*dest.dc, nXDest, nYDest, nWidth, nHeight).Intersect(Widen(dest.bounds));
        if (!readsSource) {
            if (!area.Empty()) Draw(dest, area.Narrow(), rop, nullptr, FindBrush(dest.dc->brush));
            return TRUE;
        }
        // Source surface point = destination device point + (dx, dy).
        const long long dx = DeviceX(*src.dc, nXSrc) + src.surfaceX - DeviceX(*dest.dc, nXDest);
        const long long dy = DeviceY(*src.dc, nYSrc) + src.surfaceY - DeviceY(*dest.dc, nYDest);
        area = area.Intersect({-dx, -dy, src.surface.width - dx, src.surface.height - dy});
        if (area.Empty()) return TRUE;
        const Rect block = area.Narrow();

        BlockSource from;
        from.surface = src.surface;
        from.dx = static_cast<int>(dx);
        from.dy = static_cast<int>(dy);
        if (src.surface.mono && !dest.surface.mono) from.conversion = Conversion::ToColour;
        if (!src.surface.mono && dest.surface.mono) from.conversion = Conversion::ToMono;
        from.sourceBk = src.dc->bkColour & kColourBits;
        from.destText = dest.dc->textColour & kColourBits;
        from.destBk = dest.dc->bkColour & kColourBits;
        const Brush* brush = FindBrush(dest.dc->brush);
        const bool overlaps = SameSurface(src.surface, dest.surface) &&
                              !block.Offset(from.dx, from.dy)
                                   .Intersect(block.Offset(dest.surfaceX, dest.surfaceY))
                                   .Empty();
        // The usual blit: straight from the source surface by a block loop.
        if (!overlaps && DrawBlock(dest, block, rop, from, brush)) return TRUE;
        SurfaceSource source(from);
        if (overlaps) {
            source.Snapshot(block);
            if (DrawBlock(dest, block, rop, source.Block(), brush)) return TRUE;
        }
        Draw(dest, block, rop, &source, brush);
        return TRUE;
    });
}

BOOL WINAPI PatBlt(HDC hdc, int nLeftRect, int nTopRect, int nWidth, int nHeight, DWORD fdwRop) {
    return w16::NoThrow<BOOL>(FALSE, [&]() -> BOOL {
        Device dest;
        if (!OpenDevice(hdc, &dest)) return FALSE;
        const uint8_t rop = RopIndex(fdwRop);
        if (RopUsesSource(rop)) return FALSE;
        if (nWidth <= 0 || nHeight <= 0) return TRUE;
        WideRect area =
            DestArea(*dest.dc, nLeftRect, nTopRect, nWidth, nHeight).Intersect(Widen(dest.bounds));
        if (!area.Empty()) Draw(dest, area.Narrow(), rop, nullptr, FindBrush(dest.dc->brush));
        return TRUE;
    });
}

}  // extern "C"
