#include "dib.h"

#include <cstring>

namespace w16 {
namespace {

// Sizes are computed in 64 bits from values bounded here, so no product can
// wrap: 32767 x 24 bits gives rows under 100 KB, 32767 rows of them under 4 GB.
constexpr int64_t kMaxDimension = 32767;
constexpr std::size_t kInfoHeaderSize = sizeof(BITMAPINFOHEADER);
// A header larger than this is not any header version but garbage; without
// a block size to check it against, it could send the colour table anywhere.
constexpr uint32_t kMaxHeaderSize = 0x10000;
// Tables of 24-bit DIBs are only a palette hint; more than 256 entries is
// not a hint but garbage.
constexpr uint32_t kMaxHintColors = 256;

// What the header alone says about the layout, offsets relative to the
// start of the header.
struct Layout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    uint32_t numColors = 0;
    uint64_t tableStart = 0;  // the colour table follows the header
    uint64_t tableEnd = 0;
    uint64_t stride = 0;
    uint64_t rowsSize = 0;
};

bool ReadLayout(const BITMAPINFOHEADER& h, Layout* out) {
    if (h.biSize < kInfoHeaderSize || h.biSize > kMaxHeaderSize) return false;
    if (h.biPlanes != 1 || h.biCompression != BI_RGB) return false;
    const int bits = h.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;

    const int64_t width = h.biWidth;
    const int64_t signedHeight = h.biHeight;
    const int64_t height = signedHeight < 0 ? -signedHeight : signedHeight;
    if (width <= 0 || width > kMaxDimension || height == 0 || height > kMaxDimension) {
        return false;
    }

    uint32_t numColors = 0;
    if (bits <= 8) {
        const uint32_t full = 1u << bits;
        if (h.biClrUsed > full) return false;
        numColors = h.biClrUsed != 0 ? h.biClrUsed : full;
    } else {
        if (h.biClrUsed > kMaxHintColors) return false;
        numColors = h.biClrUsed;
    }

    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->topDown = signedHeight < 0;
    out->bitCount = bits;
    out->numColors = numColors;
    out->tableStart = h.biSize;
    out->tableEnd = out->tableStart + uint64_t{numColors} * sizeof(RGBQUAD);
    out->stride = (static_cast<uint64_t>(width) * static_cast<uint64_t>(bits) + 31) / 32 * 4;
    out->rowsSize = out->stride * static_cast<uint64_t>(height);
    return true;
}

void Fill(const Layout& l, const uint8_t* base, const uint8_t* bits, DibView* out) {
    out->width = l.width;
    out->height = l.height;
    out->topDown = l.topDown;
    out->bitCount = l.bitCount;
    out->colors = l.numColors ? reinterpret_cast<const RGBQUAD*>(base + l.tableStart) : nullptr;
    out->numColors = static_cast<int>(l.numColors);
    out->bits = bits;
    out->stride = static_cast<std::size_t>(l.stride);
}

}  // namespace

bool ParsePackedDib(const void* data, std::size_t size, DibView* out) {
    if (!data || !out || size < kInfoHeaderSize) return false;
    BITMAPINFOHEADER h;
    std::memcpy(&h, data, sizeof h);
    Layout l;
    if (!ReadLayout(h, &l)) return false;
    if (l.tableEnd > size || l.rowsSize > size - l.tableEnd) return false;
    const auto* base = static_cast<const uint8_t*>(data);
    Fill(l, base, base + l.tableEnd, out);
    return true;
}

bool ParseDibHeader(const BITMAPINFO* info, const void* bits, DibView* out) {
    if (!info || !bits || !out) return false;
    BITMAPINFOHEADER h;
    std::memcpy(&h, info, sizeof h);
    Layout l;
    if (!ReadLayout(h, &l)) return false;
    Fill(l, reinterpret_cast<const uint8_t*>(info), static_cast<const uint8_t*>(bits), out);
    return true;
}

COLORREF DibPixel(const DibView& dib, int x, int y) {
    if (x < 0 || y < 0 || x >= dib.width || y >= dib.height) return CLR_INVALID;
    const int row = dib.topDown ? y : dib.height - 1 - y;
    const uint8_t* p = dib.bits + static_cast<std::size_t>(row) * dib.stride;
    unsigned index = 0;
    switch (dib.bitCount) {
        case 1:
            index = (p[x / 8] >> (7 - x % 8)) & 1u;
            break;
        case 4:
            index = (p[x / 2] >> (x % 2 ? 0 : 4)) & 0xFu;
            break;
        case 8:
            index = p[x];
            break;
        case 24: {
            const uint8_t* px = p + static_cast<std::size_t>(x) * 3;
            return RGB(px[2], px[1], px[0]);
        }
        default:
            return CLR_INVALID;
    }
    if (index >= static_cast<unsigned>(dib.numColors)) return RGB(0, 0, 0);
    const RGBQUAD& q = dib.colors[index];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

}  // namespace w16
