// BitBlt and PatBlt: device rectangles, the source block with its format
// conversion, and overlapping copies within one surface.
#include <vector>

#include "gdi_draw.h"
#include "gdi_rop.h"
#include "gdi_surface.h"

namespace w16 {
namespace gdi {
namespace {

// Reads the source block from a surface, converted to the destination's
// format:
// - colour to monochrome: a pixel equal to the source context's background
//   colour becomes 1 (white), every other pixel 0;
// - monochrome to colour: 0 bits take the destination context's text
//   colour, 1 bits its background colour;
// - same format: as is.
class SurfaceSource : public SpanSource {
public:
    enum class Conversion { None, ToMono, ToColour };

    // Source surface point = destination device point + (dx, dy).
    SurfaceSource(const Surface& surface, int dx, int dy, Conversion conversion, uint32_t sourceBk,
                  uint32_t destText, uint32_t destBk)
        : surface_(surface),
          dx_(dx),
          dy_(dy),
          conversion_(conversion),
          sourceBk_(sourceBk),
          destText_(destText),
          destBk_(destBk) {}

    // Copies the block first when the destination writes over it, so that
    // every result is computed from the source as it stood before the call.
    void Snapshot(const Rect& area) {
        Rect block = area.Offset(dx_, dy_);
        copy_.resize(static_cast<std::size_t>(block.Area()));
        const int width = block.right - block.left;
        for (int y = block.top; y < block.bottom; ++y) {
            const uint32_t* row = surface_.Row(y) + block.left;
            std::copy(row, row + width,
                      copy_.data() + static_cast<std::size_t>(y - block.top) * width);
        }
        surface_.pixels = copy_.data();
        surface_.width = surface_.pitch = width;
        surface_.height = block.bottom - block.top;
        dx_ -= block.left;
        dy_ -= block.top;
    }

    const uint32_t* Span(int x, int y, int count, uint32_t* scratch) override {
        const uint32_t* row = surface_.Row(y + dy_) + (x + dx_);
        switch (conversion_) {
            case Conversion::None:
                return row;
            case Conversion::ToMono:
                for (int i = 0; i < count; ++i) scratch[i] = row[i] == sourceBk_ ? kWhite : kBlack;
                return scratch;
            case Conversion::ToColour:
                // Monochrome pixels are stored as black and white already:
                // with those two as the colours there is nothing to convert.
                if (destBk_ == kWhite && destText_ == kBlack) return row;
                for (int i = 0; i < count; ++i) scratch[i] = row[i] ? destBk_ : destText_;
                return scratch;
        }
        return row;
    }

private:
    Surface surface_;
    int dx_, dy_;
    Conversion conversion_;
    uint32_t sourceBk_, destText_, destBk_;
    std::vector<uint32_t> copy_;
};

WideRect DestArea(const DeviceContext& dc, int x, int y, int width, int height) {
    long long left = DeviceX(dc, x), top = DeviceY(dc, y);
    return {left, top, left + width, top + height};
}

bool SameSurface(const Surface& a, const Surface& b) { return a.pixels == b.pixels; }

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
    Device dest;
    if (!OpenDevice(hdcDest, &dest)) return FALSE;
    const uint8_t rop = RopIndex(dwRop);
    Device src;
    const bool readsSource = RopUsesSource(rop);
    if (readsSource && !OpenDevice(hdcSrc, &src)) return FALSE;
    if (nWidth <= 0 || nHeight <= 0) return TRUE;

    WideRect area = DestArea(*dest.dc, nXDest, nYDest, nWidth, nHeight)
                        .Intersect(Widen(dest.visible->Bounds()));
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

    auto conversion = SurfaceSource::Conversion::None;
    if (src.surface.mono && !dest.surface.mono) conversion = SurfaceSource::Conversion::ToColour;
    if (!src.surface.mono && dest.surface.mono) conversion = SurfaceSource::Conversion::ToMono;
    SurfaceSource source(src.surface, static_cast<int>(dx), static_cast<int>(dy), conversion,
                         src.dc->bkColour & kColourBits, dest.dc->textColour & kColourBits,
                         dest.dc->bkColour & kColourBits);
    if (SameSurface(src.surface, dest.surface) &&
        !block.Offset(static_cast<int>(dx), static_cast<int>(dy))
             .Intersect(block.Offset(dest.surfaceX, dest.surfaceY))
             .Empty())
        source.Snapshot(block);
    Draw(dest, block, rop, &source, FindBrush(dest.dc->brush));
    return TRUE;
}

BOOL WINAPI PatBlt(HDC hdc, int nLeftRect, int nTopRect, int nWidth, int nHeight, DWORD fdwRop) {
    Device dest;
    if (!OpenDevice(hdc, &dest)) return FALSE;
    const uint8_t rop = RopIndex(fdwRop);
    if (RopUsesSource(rop)) return FALSE;
    if (nWidth <= 0 || nHeight <= 0) return TRUE;
    WideRect area = DestArea(*dest.dc, nLeftRect, nTopRect, nWidth, nHeight)
                        .Intersect(Widen(dest.visible->Bounds()));
    if (!area.Empty()) Draw(dest, area.Narrow(), rop, nullptr, FindBrush(dest.dc->brush));
    return TRUE;
}

}  // extern "C"
