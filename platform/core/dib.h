// Reading device-independent bitmaps: validation of packed DIBs (header,
// colour table, pixel rows in one block) and of a header with separate
// bits, and pixel access.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win16.h"

namespace w16 {

struct DibView {
    int width = 0;
    int height = 0;        // always positive
    bool topDown = false;  // rows stored top row first
    int bitCount = 0;      // 1, 4, 8 or 24
    const RGBQUAD* colors = nullptr;
    int numColors = 0;  // entries the table really holds
    const uint8_t* bits = nullptr;
    std::size_t stride = 0;  // bytes per stored row (32-bit aligned)
};

// Validates a packed DIB of `size` bytes: BITMAPINFOHEADER (biSize 40 or
// more, within the block), uncompressed, 1/4/8/24 bits per pixel, one plane,
// a colour table of biClrUsed entries (or 2^bitCount when 0) for up to 8 bits,
// pixel rows within the block, no size that overflows. False on any fault.
bool ParsePackedDib(const void* data, std::size_t size, DibView* out);

// Validates a header with its colour table, with the pixel rows at `bits`
// (whose length the caller vouches for, as the real API does).
bool ParseDibHeader(const BITMAPINFO* info, const void* bits, DibView* out);

// The colour of pixel (x, y), y counted from the top row. An index past the
// table reads as black; a point outside the bitmap gives CLR_INVALID.
COLORREF DibPixel(const DibView& dib, int x, int y);

}  // namespace w16
