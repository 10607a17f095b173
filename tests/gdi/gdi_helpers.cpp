#include "gdi_helpers.h"

#include <cstring>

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
    old_ = static_cast<HBITMAP>(SelectObject(dc_, bitmap_));
    EXPECT_NE(dc_, 0);
    EXPECT_NE(bitmap_, 0);
    EXPECT_NE(old_, 0);
}

MemoryDC::~MemoryDC() {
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
    const int tableSize = bitCount <= 8 ? 1 << bitCount : 0;
    const int stride = (width * bitCount + 31) / 32 * 4;
    Dib dib;
    dib.bitsOffset = static_cast<int>(sizeof(BITMAPINFOHEADER)) + 4 * tableSize;
    dib.data.assign(static_cast<size_t>(dib.bitsOffset) + static_cast<size_t>(stride) * height, 0);

    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = topDown ? -height : height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitCount);
    std::memcpy(dib.data.data(), &header, sizeof header);
    for (int i = 0; i < tableSize && i < static_cast<int>(palette.size()); ++i) {
        uint8_t* entry = dib.data.data() + sizeof header + 4 * i;
        entry[0] = GetBValue(palette[i]);
        entry[1] = GetGValue(palette[i]);
        entry[2] = GetRValue(palette[i]);
    }
    for (int y = 0; y < height; ++y) {
        const int storedRow = topDown ? y : height - 1 - y;
        uint8_t* row = dib.data.data() + dib.bitsOffset + static_cast<size_t>(stride) * storedRow;
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            switch (bitCount) {
                case 1:
                    row[x / 8] |= static_cast<uint8_t>(indexes[i] << (7 - x % 8));
                    break;
                case 4:
                    row[x / 2] |= static_cast<uint8_t>(indexes[i] << (x % 2 ? 0 : 4));
                    break;
                case 8:
                    row[x] = static_cast<uint8_t>(indexes[i]);
                    break;
                default:
                    row[3 * x] = GetBValue(colours[i]);
                    row[3 * x + 1] = GetGValue(colours[i]);
                    row[3 * x + 2] = GetRValue(colours[i]);
                    break;
            }
        }
    }
    return dib;
}

}  // namespace gditest
