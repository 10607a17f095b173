// The kernel tests' bitmaps: packed DIBs whose every header field can be
// set, so that malformed ones can be made too, with tables of colours that
// are all different.
#pragma once

#include <cstdint>
#include <vector>

#include "packed_dib.h"
#include "win16.h"

namespace kerneltest {

using testsupport::DibFormat;
using testsupport::PackedDib;

// 4 x 2 pixels of 16 colours: the smallest bitmap with a full table and
// more than one row, 8 bytes of rows.
constexpr DibFormat kSmallDib{4, 2, 4};

inline uint32_t TableEntries(const DibFormat& f) {
    if (f.bitCount > 8) return f.clrUsed;
    return f.clrUsed ? f.clrUsed : 1u << f.bitCount;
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
