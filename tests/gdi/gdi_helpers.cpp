/*
 * Builds the test images and the GDI objects made from them. RandomImage fills a FilledImage from
 * the seeded generator, MakeBitmap packs an Image into CreateBitmap's bit layout, and MemoryDC
 * selects such a bitmap into a new memory context, reading it back through ReadPixels. MakeDib
 * lays out a packed DIB through testsupport::PackedDib, with the pixel bits found past the header
 * and colour table.
 */
#include "gdi_helpers.h"

#include "packed_dib.h"

namespace gditest {

Image RandomImage(int width, int height, bool mono, uint32_t seed) {
    Random random(seed);
    Image image = FilledImage(width, height, mono, 0);
    for (uint32_t& p : image.pixels)
        p = mono ? ((random.Next() & 1) ? 0xFFFFFF : 0) : random.Colour();
    return image;
}

Image FilledImage(int width, int height, bool mono, uint32_t value) {
    Image image;
    image.width = width;
    image.height = height;
    image.mono = mono;
    image.pixels.assign(static_cast<size_t>(width) * height, value);
    return image;
}

HBITMAP MakeBitmap(const Image& image) {
    if (image.mono) {
        // Rows are padded to whole 16-bit words: width 17 gives (17 + 15) / 16 * 2 = 4 bytes,
        // width 16 gives 2.
        const int rowBytes = (image.width + 15) / 16 * 2;
        std::vector<uint8_t> bits(static_cast<size_t>(rowBytes) * image.height, 0);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.At(x, y)) bits[y * rowBytes + x / 8] |= 0x80 >> (x % 8);
        return CreateBitmap(image.width, image.height, 1, 1, bits.data());
    }
    return CreateBitmap(image.width, image.height, 1, 32, image.pixels.data());
}

Image ReadPixels(HDC hdc, int width, int height, bool mono) {
    Image image = FilledImage(width, height, mono, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.At(x, y) = GetPixel(hdc, x, y);
    return image;
}

MemoryDC::MemoryDC(const Image& image)
    : width_(image.width), height_(image.height), mono_(image.mono) {
    dc_ = CreateCompatibleDC(0);
    bitmap_ = MakeBitmap(image);
    // old_ keeps the context's default bitmap so that the destructor can select it back.
    old_ = static_cast<HBITMAP>(SelectObject(dc_, bitmap_));
    EXPECT_NE(dc_, 0);
    EXPECT_NE(bitmap_, 0);
    EXPECT_NE(old_, 0);
}

MemoryDC::~MemoryDC() {
    // Selecting old_ back first takes bitmap_ out of the context, so the DeleteObject below can
    // succeed and GdiTest sees no leak.
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
}

HBRUSH MakePatternBrush(const Image& pattern) {
    HBITMAP bitmap = MakeBitmap(pattern);
    HBRUSH brush = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
    return brush;
}

const void* Dib::Bits() const { return data.data() + bitsOffset; }

Dib MakeDib(int width, int height, int bitCount, bool topDown, const std::vector<COLORREF>& palette,
            const std::vector<int>& indexes, const std::vector<COLORREF>& colours) {
    // Only formats of 8 bits or fewer get a table, of 2^bitCount entries; palette entries past it
    // are ignored and missing ones stay black.
    const int tableSize = bitCount <= 8 ? 1 << bitCount : 0;
    std::vector<RGBQUAD> table(static_cast<size_t>(tableSize), RGBQUAD{0, 0, 0, 0});
    for (int i = 0; i < tableSize && i < static_cast<int>(palette.size()); ++i)
        table[i] = testsupport::Quad(palette[i]);
    // A negative height marks the rows as top-down.
    const testsupport::DibFormat format{width, topDown ? -height : height,
                                        static_cast<uint16_t>(bitCount)};
    Dib dib;
    dib.bitsOffset = static_cast<int>(sizeof(BITMAPINFOHEADER)) + 4 * tableSize;
    dib.data = testsupport::PackedDib(format, table, [&](int x, int y) -> uint32_t {
        const size_t i = static_cast<size_t>(y) * width + x;
        // Table formats store the colour index itself, so indexes needs width * height entries.
        if (tableSize) return static_cast<uint32_t>(indexes[i]);
        // A COLORREF holds red in its low byte; the rows want blue there.
        return RGB(GetBValue(colours[i]), GetGValue(colours[i]), GetRValue(colours[i]));
    });
    return dib;
}

}  // namespace gditest
