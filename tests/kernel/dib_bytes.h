// Builds device-independent bitmaps byte by byte for the kernel tests, with
// every header field settable so that malformed ones can be made too.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/win16.h"

namespace kerneltest {

struct DibFields {
    int32_t width = 4;
    int32_t height = 2;
    uint16_t bitCount = 4;
    uint32_t clrUsed = 0;
    uint32_t headerSize = 40;
    uint16_t planes = 1;
    uint32_t compression = BI_RGB;
};

inline uint32_t TableEntries(const DibFields& f) {
    if (f.bitCount > 8) return f.clrUsed;
    return f.clrUsed ? f.clrUsed : 1u << f.bitCount;
}

inline std::size_t Stride(const DibFields& f) {
    return (static_cast<std::size_t>(f.width) * f.bitCount + 31) / 32 * 4;
}

// Header (padded to headerSize), colour table, then the rows, stored in the
// order the height's sign says. `value(x, y)` gives the colour index (or the
// 0x00RRGGBB colour at 24 bits) of pixel (x, y), y counted from the top.
inline std::vector<uint8_t> PackedDib(const DibFields& f, const std::vector<RGBQUAD>& table,
                                      const std::function<uint32_t(int, int)>& value) {
    BITMAPINFOHEADER h{};
    h.biSize = f.headerSize;
    h.biWidth = f.width;
    h.biHeight = f.height;
    h.biPlanes = f.planes;
    h.biBitCount = f.bitCount;
    h.biCompression = f.compression;
    h.biClrUsed = f.clrUsed;
    std::vector<uint8_t> out(f.headerSize > sizeof h ? f.headerSize : sizeof h, 0);
    std::memcpy(out.data(), &h, sizeof h);
    for (const RGBQUAD& q : table) {
        out.insert(out.end(), {q.rgbBlue, q.rgbGreen, q.rgbRed, q.rgbReserved});
    }
    const int rows = f.height < 0 ? -f.height : f.height;
    for (int r = 0; r < rows; ++r) {
        const int y = f.height < 0 ? r : rows - 1 - r;
        std::vector<uint8_t> row(Stride(f), 0);
        for (int x = 0; x < f.width; ++x) {
            const uint32_t v = value(x, y);
            switch (f.bitCount) {
                case 1:
                    row[x / 8] |= static_cast<uint8_t>((v & 1) << (7 - x % 8));
                    break;
                case 4:
                    row[x / 2] |= static_cast<uint8_t>((v & 0xF) << (x % 2 ? 0 : 4));
                    break;
                case 8:
                    row[x] = static_cast<uint8_t>(v);
                    break;
                case 24:
                    row[3 * x] = static_cast<uint8_t>(v);
                    row[3 * x + 1] = static_cast<uint8_t>(v >> 8);
                    row[3 * x + 2] = static_cast<uint8_t>(v >> 16);
                    break;
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// A table of `n` distinct colours: entry i is (red i*16, green 255-i, blue i).
inline std::vector<RGBQUAD> DistinctTable(uint32_t n) {
    std::vector<RGBQUAD> t(n);
    for (uint32_t i = 0; i < n; ++i) {
        t[i] =
            RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 16), 0};
    }
    return t;
}

inline COLORREF TableColor(const std::vector<RGBQUAD>& t, uint32_t i) {
    return RGB(t[i].rgbRed, t[i].rgbGreen, t[i].rgbBlue);
}

}  // namespace kerneltest
