// Device-independent bitmaps into device bitmaps: CreateDIBitmap and
// StretchDIBits. A DIB colour lands on a colour surface as itself and on a
// monochrome surface as a colour pixel of a blit would: white when it equals
// the context's background colour, black otherwise.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bitmap.h"
#include "dib.h"
#include "draw.h"
#include "faults.h"
#include "no_throw.h"
#include "rop.h"
#include "surface.h"
#include "w16test.h"

namespace w16 {
namespace gdi {
namespace {

// Larger extents are refused by StretchDIBits: coordinates of the platform
// are 16-bit, and this keeps the scaling arithmetic exact in 64 bits.
constexpr long long kMaxExtent = 1LL << 24;

uint32_t DeviceColour(COLORREF dibColour, bool mono, COLORREF bk) {
    dibColour &= kColourBits;
    if (!mono) return dibColour;
    return dibColour == (bk & kColourBits) ? kWhite : kBlack;
}

// One axis of a stretch: destination index i (0 = the left or top of the
// destination rectangle) takes source index Source(i), nearest neighbour
// at the centre of the destination pixel. A one-to-one copy maps i to
// srcStart + i exactly.
struct Axis {
    long long destStart, destCount;
    long long srcStart, srcCount;
    bool mirror;

    long long Source(long long i) const {
        long long k = mirror ? destCount - 1 - i : i;
        return srcStart + ((2 * k + 1) * srcCount) / (2 * destCount);
    }
};

Axis MakeAxis(long long dest, long long destExtent, long long src, long long srcExtent) {
    Axis a;
    a.destStart = std::min(dest, dest + destExtent);
    a.destCount = std::llabs(destExtent);
    a.srcStart = std::min(src, src + srcExtent);
    a.srcCount = std::llabs(srcExtent);
    a.mirror = (destExtent < 0) != (srcExtent < 0);
    return a;
}

// The source index of every destination coordinate of [from, to) whose
// source lies in [0, limit), with the sub-range of coordinates that have
// one: since the mapping is monotonic, that sub-range is contiguous.
struct AxisMap {
    long long first = 0, last = 0;  // destination coordinates [first, last)
    std::vector<int> source;        // source index of first + n
};

AxisMap MapAxis(const Axis& axis, long long from, long long to, int limit) {
    AxisMap map;
    from = std::max(from, axis.destStart);
    to = std::min(to, axis.destStart + axis.destCount);
    map.first = map.last = from;
    for (long long d = from; d < to; ++d) {
        long long s = axis.Source(d - axis.destStart);
        if (s < 0 || s >= limit) {
            if (!map.source.empty()) break;
            map.first = map.last = d + 1;
            continue;
        }
        map.source.push_back(static_cast<int>(s));
        map.last = d + 1;
    }
    return map;
}

class DibSource : public SpanSource {
public:
    DibSource(const DibView& dib, const AxisMap& columns, const AxisMap& rows, bool mono,
              COLORREF bk)
        : dib_(dib), columns_(columns), rows_(rows), mono_(mono), bk_(bk) {}

    const uint32_t* Span(int x, int y, int count, uint32_t* scratch) override {
        const int row = rows_.source[static_cast<std::size_t>(y - rows_.first)];
        const int* column = columns_.source.data() + (x - columns_.first);
        for (int i = 0; i < count; ++i)
            scratch[i] = DeviceColour(DibPixel(dib_, column[i], row), mono_, bk_);
        return scratch;
    }

private:
    const DibView& dib_;
    const AxisMap& columns_;
    const AxisMap& rows_;
    bool mono_;
    COLORREF bk_;
};

}  // namespace
}  // namespace gdi
}  // namespace w16

using namespace w16::gdi;
using w16::Rect;

extern "C" {

// The bitmap has the size of lpbmih and the format compatible with hdc. With
// CBM_INIT it holds the DIB's pixels from its top-left corner (only
// DIB_RGB_COLORS colour tables); otherwise it is black.
HBITMAP WINAPI CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER FAR* lpbmih, DWORD dwInit,
                              const void FAR* lpvBits, const BITMAPINFO FAR* lpbmi,
                              UINT fnColorUse) {
    if (w16::CallFails(W16_OP_BITMAP)) return 0;
    return w16::NoThrow<HBITMAP>(0, [&]() -> HBITMAP {
        bool mono = false;
        if (!lpbmih || !CompatibleIsMono(hdc, &mono)) return 0;
        auto bitmap =
            NewBitmap(lpbmih->biWidth, std::llabs(static_cast<long long>(lpbmih->biHeight)), mono);
        if (!bitmap) return 0;
        if (dwInit & CBM_INIT) {
            w16::DibView dib;
            if (!lpvBits || !lpbmi || fnColorUse != DIB_RGB_COLORS ||
                !w16::ParseDibHeader(lpbmi, lpvBits, &dib))
                return 0;
            const DeviceContext* dc = FindDC(hdc);
            const COLORREF bk = dc ? dc->bkColour : kWhite;
            const int width = std::min(bitmap->width, dib.width);
            const int height = std::min(bitmap->height, dib.height);
            for (int y = 0; y < height; ++y) {
                uint32_t* row = bitmap->pixels.data() + static_cast<std::size_t>(y) * bitmap->width;
                for (int x = 0; x < width; ++x)
                    row[x] = DeviceColour(w16::DibPixel(dib, x, y), mono, bk);
            }
        }
        return Register(w16::Kind::Bitmap, std::move(bitmap));
    });
}

// Source coordinates count from the DIB's origin, which is its lower-left
// corner when the rows are stored bottom-up and its upper-left corner when
// they are stored top-down. Extents of opposite signs mirror the image.
// Destination pixels whose source lies outside the DIB are left unchanged.
// Gives the number of source scan lines, 0 on failure.
int WINAPI StretchDIBits(HDC hdc, int XDest, int YDest, int cxDest, int cyDest, int XSrc, int YSrc,
                         int cxSrc, int cySrc, const void FAR* lpvBits, const BITMAPINFO FAR* lpbmi,
                         UINT fuColorUse, DWORD fdwRop) {
    return w16::NoThrow<int>(0, [&]() -> int {
        Device dest;
        if (!OpenDevice(hdc, &dest) || !lpvBits || !lpbmi || fuColorUse != DIB_RGB_COLORS) return 0;
        w16::DibView dib;
        if (!w16::ParseDibHeader(lpbmi, lpvBits, &dib)) return 0;
        for (long long extent : {cxDest, cyDest, cxSrc, cySrc})
            if (extent == 0 || std::llabs(extent) > kMaxExtent) return 0;

        Axis across = MakeAxis(DeviceX(*dest.dc, XDest), cxDest, XSrc, cxSrc);
        Axis down = MakeAxis(DeviceY(*dest.dc, YDest), cyDest, YSrc, cySrc);
        if (!dib.topDown) {
            // From rows counted upward from the bottom to rows counted from the
            // top: the rectangle's top row is its last row from the bottom.
            down.srcStart = dib.height - (down.srcStart + down.srcCount);
        }
        const Rect bounds = dest.bounds;
        AxisMap columns = MapAxis(across, bounds.left, bounds.right, dib.width);
        AxisMap rows = MapAxis(down, bounds.top, bounds.bottom, dib.height);
        const Rect area = WideRect{columns.first, rows.first, columns.last, rows.last}.Narrow();
        if (!area.Empty()) {
            DibSource source(dib, columns, rows, dest.surface.mono, dest.dc->bkColour);
            Draw(dest, area, RopIndex(fdwRop), &source, FindBrush(dest.dc->brush));
        }
        return static_cast<int>(std::llabs(static_cast<long long>(cySrc)));
    });
}

}  // extern "C"
