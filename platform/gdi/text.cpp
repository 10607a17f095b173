// Lines of text on a surface, and the calls that measure and draw them.
#include "text.h"

#include <algorithm>

#include "brush.h"
#include "draw.h"
#include "objects.h"

namespace w16 {
namespace gdi {
namespace {

// __builtin_ctzll is undefined for zero; InkMask calls it only inside its loop while mask is
// non-zero.
inline int LowestBit(uint64_t v) { return __builtin_ctzll(v); }

// Sets the pixels of `row` (indexed by device x + offset) whose bits are
// set in `mask`, bit k standing for device x0 + k, within [from, to).
// Glyph rows have a few pixels each: one store per set bit beats finding
// runs.
inline void InkMask(uint32_t* row, int offset, uint64_t mask, long long x0, int from, int to,
                    uint32_t ink) {
    // Converts the clip span to bit positions: with x0 = 5, from = 10 and to = 20, lo = 5 and hi =
    // 15, so bits 5 to 14 may be drawn.
    const long long lo = from - x0, hi = to - x0;  // the bits that may be drawn
    // None of the 64 bits lands inside the span.
    if (hi <= 0 || lo >= 64) return;
    // The lo > 0 and hi < 64 guards keep both shift counts between 1 and 63, as shifts by negative
    // counts or by 64 are undefined.
    if (lo > 0) mask &= ~0ULL << lo;
    if (hi < 64) mask &= (1ULL << hi) - 1;
    const long long base = x0 + offset;
    while (mask) {
        row[base + LowestBit(mask)] = ink;
        // Clears the lowest set bit, so the loop runs once per set bit.
        mask &= mask - 1;
    }
}

}  // namespace

// The sum is a long long because a line can hold up to kMaxTextCount int advances; dx entries may
// be negative, so the width can be zero or negative.
long long LineWidth(const TextFace& face, const TextLine& line) {
    long long width = 0;
    if (line.dx) {
        for (int i = 0; i < line.count; ++i) width += line.dx[i];
    } else {
        for (int i = 0; i < line.count; ++i) width += face.Advance(line.chars[i]);
    }
    return width;
}

// Bounds of ±2^40 lie far outside any int coordinate, so intersecting with this rectangle leaves
// device rectangles unchanged.
Rect Unbounded() { return ClampedRect(-(1LL << 40), -(1LL << 40), 1LL << 40, 1LL << 40); }

uint32_t InkPixel(const Device& dest) {
    const COLORREF c = dest.dc->textColour;
    return dest.surface.mono ? MonoFromColour(c) : c & kColourBits;
}

uint32_t BackgroundPixel(const Device& dest) {
    const COLORREF c = dest.dc->bkColour;
    return dest.surface.mono ? MonoFromColour(c) : c & kColourBits;
}

// A one-pixel-tall run; a run of zero or negative length is dropped before any rectangle is built.
void InkRow(const Device& dest, long long y, long long x0, long long x1, const Rect& area) {
    if (x1 <= x0) return;
    const Rect row = ClampedRect(x0, y, x1, y + 1).Intersect(area);
    if (row.Empty()) return;
    Fill(dest, row, InkPixel(dest));
}

void PaintLine(const Device& dest, const TextFace& face, const TextLine& line, long long left,
               long long top, long long width, const Rect& area, bool opaque) {
    // Steps run in order: the cell background first, then the glyphs over it, then the underline
    // and strike-out on top.
    const int height = face.Height();
    if (opaque && width > 0)
        Fill(dest, ClampedRect(left, top, left + width, top + height).Intersect(area),
             BackgroundPixel(dest));
    const uint32_t ink = InkPixel(dest);
    const uint32_t* rows = ExpandedRows(*face.baked);
    // Bold ORs each row mask with itself shifted one bit, making glyphs one pixel wider; extra
    // adds that pixel and the overhang to the visibility test.
    const int extra = (face.bold ? 1 : 0) + face.Overhang();
    const Rect band = ClampedRect(-(1LL << 40), top, 1LL << 40, top + height).Intersect(area);
    // The glyph pass notes as damage only the columns its glyphs reach,
    // not the whole band.
    const bool screen = IsScreen(dest.surface);
    ForEachVisiblePiece(dest, band, [&](const Rect& c) {
        // The ink bounds start inverted and cross only when a glyph is placed, so an empty piece
        // records no damage.
        long long inkLeft = c.right, inkRight = c.left;
        const int firstRow = static_cast<int>(c.top - top),
                  endRow = static_cast<int>(c.bottom - top);
        // The glyphs that reach into c, a batch at a time, then row by row
        // along the destination.
        struct Placed {
            const uint32_t* rows;
            long long x;
        };
        // Placements are kept in fixed batches of 128, so stack use stays bounded for any count;
        // pen carries over from one batch to the next.
        constexpr int kBatch = 128;
        Placed placed[kBatch];
        long long pen = left;
        int i = 0;
        while (i < line.count) {
            int n = 0;
            for (; i < line.count && n < kBatch; ++i) {
                const unsigned char ch = line.chars[i];
                const int glyph = face.Glyph(ch);
                const long long x = pen;
                // The pen advances even for skipped glyphs, so later glyphs keep their positions.
                pen += line.dx ? line.dx[i] : face.Advance(ch);
                // A glyph at x = 10, width 6, extra 1 reaches x = 17; it is skipped when c.left is
                // 17 or more, or c.right is 10 or less.
                if (x + face.baked->widths[glyph] + extra <= c.left || x >= c.right) continue;
                placed[n++] = {rows + glyph * height, x};
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x + face.baked->widths[glyph] + extra);
            }
            // Rows run in the outer loop and glyphs in the inner one, so each destination row is
            // fetched once per batch.
            for (int r = firstRow; r < endRow; ++r) {
                uint32_t* row = dest.surface.Row(static_cast<int>(top + r) + dest.surfaceY);
                const int shear = face.Shear(r);
                for (int k = 0; k < n; ++k) {
                    uint64_t mask = placed[k].rows[r];
                    if (!mask) continue;
                    if (face.bold) mask |= mask << 1;
                    InkMask(row, dest.surfaceX, mask, placed[k].x + shear, c.left, c.right, ink);
                }
            }
        }
        // Only screen surfaces record damage, cut to the piece and moved into surface coordinates.
        if (screen && inkLeft < inkRight) {
            const Rect inked{static_cast<int>(std::max<long long>(inkLeft, c.left)), c.top,
                             static_cast<int>(std::min<long long>(inkRight, c.right)), c.bottom};
            RecordScreenDamage(inked.Offset(dest.surfaceX, dest.surfaceY));
        }
    });
    // Underline and strike-out cover the whole advance width, not just the inked columns.
    if (face.underline) InkRow(dest, top + face.UnderlineRow(), left, left + width, area);
    if (face.strikeOut) InkRow(dest, top + face.StrikeOutRow(), left, left + width, area);
}

BOOL ExtTextOutText(const Device& dest, int x, int y, UINT options, LPCRECT rect,
                    const char* string, int count, const int* dx) {
    const DeviceContext& dc = *dest.dc;
    const TextFace& face = SelectedFace(dc);
    const TextLine line{reinterpret_cast<const unsigned char*>(string), count, dx};
    const long long width = LineWidth(face, line);
    long long left = DeviceX(dc, x), top = DeviceY(dc, y);
    // Masking with TA_CENTER selects the horizontal alignment; a 50-pixel line centred at x = 100
    // starts at 75.
    switch (dc.textAlign & TA_CENTER) {
        case TA_RIGHT:
            left -= width;
            break;
        case TA_CENTER:
            left -= width / 2;
            break;
        default:
            break;
    }
    // TA_BASELINE likewise masks the vertical alignment bits; top alignment keeps y as the cell's
    // top.
    switch (dc.textAlign & TA_BASELINE) {
        case TA_BOTTOM:
            top -= face.Height();
            break;
        case TA_BASELINE:
            top -= face.Ascent();
            break;
        default:
            break;
    }
    Rect area = Unbounded();
    if (rect) {
        const Rect r = DeviceRect(dc, *rect);
        // The opaque rectangle is filled before any text and whether or not ETO_CLIPPED is set.
        if (options & ETO_OPAQUE) Fill(dest, r, BackgroundPixel(dest));
        if (options & ETO_CLIPPED) area = r;
    }
    // The OPAQUE background mode also fills the text's own cell box, even with no rectangle.
    PaintLine(dest, face, line, left, top, width, area, dc.bkMode == OPAQUE);
    return TRUE;
}

}  // namespace gdi
}  // namespace w16

using w16::gdi::Device;

namespace {

// A string argument the text calls accept: no more than 32767 characters,
// and a pointer whenever there are any.
bool ValidString(const char* string, long long count) {
    // Fails for a negative or oversized count and for a null string with a non-zero count.
    return count >= 0 && count <= w16::gdi::kMaxTextCount && (string || count == 0);
}

}  // namespace

extern "C" {

BOOL WINAPI TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpszString, int cbString) {
    Device dest;
    if (!w16::gdi::OpenDevice(hdc, &dest) || !ValidString(lpszString, cbString)) return FALSE;
    // An empty string succeeds once the device has opened, without drawing.
    if (cbString == 0) return TRUE;
    return w16::gdi::ExtTextOutText(dest, nXStart, nYStart, 0, nullptr, lpszString, cbString,
                                    nullptr);
}

BOOL WINAPI GetTextExtentPoint(HDC hdc, LPCSTR lpszString, int cbString, LPSIZE lpSize) {
    w16::gdi::DeviceContext* dc = w16::gdi::FindDC(hdc);
    // Measuring needs only the context, not an open device.
    if (!dc || !lpSize || !ValidString(lpszString, cbString)) return FALSE;
    const w16::gdi::TextFace& face = w16::gdi::SelectedFace(*dc);
    const w16::gdi::TextLine line{reinterpret_cast<const unsigned char*>(lpszString), cbString,
                                  nullptr};
    lpSize->cx = static_cast<int>(w16::gdi::LineWidth(face, line));
    lpSize->cy = face.Height();
    return TRUE;
}

// The extent in 16 bits each: MAKELONG(width, height); 0 on failure.
DWORD WINAPI GetTextExtent(HDC hdc, LPCSTR lpszString, int cbString) {
    SIZE size;
    if (!GetTextExtentPoint(hdc, lpszString, cbString, &size)) return 0;
    // MAKELONG keeps the low 16 bits of each part: a width of 300 and a height of 16 give
    // 0x0010012C.
    return static_cast<DWORD>(MAKELONG(size.cx, size.cy));
}

}  // extern "C"
