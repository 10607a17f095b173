// Helpers of the GDI tests: images with known pixels, bitmaps and memory
// contexts made from them, read-back through GetPixel, packed DIBs, and a
// fixture that checks that no GDI object is leaked.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "w16test.h"
#include "win16.h"

namespace gditest {

// Pixels as the platform stores them: COLORREF values on colour surfaces,
// 0x000000 / 0xFFFFFF on monochrome ones.
struct Image {
    int width = 0;
    int height = 0;
    bool mono = false;
    std::vector<uint32_t> pixels;

    uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A deterministic generator, so that a failing case can be replayed.
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    uint32_t Colour() { return Next() & 0xFFFFFF; }

private:
    uint32_t state_;
};

Image RandomImage(int width, int height, bool mono, uint32_t seed);
Image FilledImage(int width, int height, bool mono, uint32_t value);

// A bitmap holding `image`, made through CreateBitmap with its bits
// (monochrome rows padded to 16 bits; 32-bit COLORREF pixels).
HBITMAP MakeBitmap(const Image& image);

// The pixels of logical (0, 0) to (width, height) of `hdc`, read with
// GetPixel.
Image ReadPixels(HDC hdc, int width, int height, bool mono);

// A memory context with a bitmap of its own; gives both back when it goes.
class MemoryDC {
public:
    explicit MemoryDC(const Image& image);
    ~MemoryDC();
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    Image Read() const { return ReadPixels(dc_, width_, height_, mono_); }

private:
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HBITMAP old_ = 0;
    int width_, height_;
    bool mono_;
};

// A pattern brush made from an 8 x 8 image (the bitmap is deleted at once).
HBRUSH MakePatternBrush(const Image& pattern);

// Every failure scheduled by a test is cancelled, and every GDI object made
// during the test must be gone at its end.
class GdiTest : public ::testing::Test {
protected:
    void SetUp() override {
        W16ClearFailures();
        start_ = W16CountGdiObjects();
    }
    void TearDown() override {
        W16ClearFailures();
        EXPECT_EQ(W16CountGdiObjects(), start_) << "GDI objects leaked";
    }

private:
    int start_ = 0;
};

// A packed DIB: BITMAPINFOHEADER, colour table, rows padded to 32 bits.
struct Dib {
    std::vector<uint8_t> data;
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(data.data()); }
    const void* Bits() const;
    int bitsOffset = 0;
};

// A DIB of `bitCount` (1, 4, 8 or 24) whose pixel (x, y), y from the top,
// is palette[indexes[y * width + x]], or colours[y * width + x] for 24 bits.
Dib MakeDib(int width, int height, int bitCount, bool topDown, const std::vector<COLORREF>& palette,
            const std::vector<int>& indexes, const std::vector<COLORREF>& colours);

}  // namespace gditest
