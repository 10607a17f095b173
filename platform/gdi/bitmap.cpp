// Device bitmaps: creation in the two formats (monochrome and the screen's
// 32-bit colour), and discarding of discardable ones.
#include "bitmap.h"

#include <cstring>

#include "faults.h"
#include "no_throw.h"
#include "w16test.h"

namespace w16 {
namespace gdi {
namespace {

HBITMAP MakeCompatible(HDC hdc, int nWidth, int nHeight, bool discardable) {
    if (CallFails(W16_OP_BITMAP)) return 0;
    return w16::NoThrow<HBITMAP>(0, [&]() -> HBITMAP {
        bool mono = false;
        if (!CompatibleIsMono(hdc, &mono)) return 0;
        auto bitmap = NewBitmap(nWidth, nHeight, mono);
        if (!bitmap) return 0;
        bitmap->discardable = discardable;
        return Register(Kind::Bitmap, std::move(bitmap));
    });
}

// Monochrome rows as Windows lays them out: padded to 16 bits, most
// significant bit leftmost, 1 for white.
void LoadMonoBits(Bitmap& bitmap, const uint8_t* bits) {
    const int rowBytes = (bitmap.width + 15) / 16 * 2;
    for (int y = 0; y < bitmap.height; ++y) {
        const uint8_t* row = bits + static_cast<std::size_t>(y) * rowBytes;
        uint32_t* out = bitmap.pixels.data() + static_cast<std::size_t>(y) * bitmap.width;
        for (int x = 0; x < bitmap.width; ++x)
            out[x] = (row[x >> 3] >> (7 - (x & 7)) & 1) ? kWhite : kBlack;
    }
}

// 32-bit rows hold the screen's own pixels: COLORREF values, little-endian.
void LoadColourBits(Bitmap& bitmap, const uint8_t* bits) {
    for (std::size_t i = 0; i < bitmap.pixels.size(); ++i) {
        uint32_t v;
        std::memcpy(&v, bits + i * 4, 4);
        bitmap.pixels[i] = v & kColourBits;
    }
}

}  // namespace

std::unique_ptr<Bitmap> NewBitmap(long long width, long long height, bool mono) {
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
        width * height > kMaxBitmapPixels)
        return nullptr;
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->width = static_cast<int>(width);
    bitmap->height = static_cast<int>(height);
    bitmap->mono = mono;
    bitmap->pixels.assign(static_cast<std::size_t>(width * height), kBlack);
    return bitmap;
}

bool CompatibleIsMono(HDC hdc, bool* mono) {
    *mono = false;
    if (hdc == 0) return true;
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return false;
    if (!dc->onScreen) {
        Bitmap* selected = FindBitmap(dc->bitmap);
        *mono = selected && selected->mono;
    }
    return true;
}

}  // namespace gdi
}  // namespace w16

using w16::gdi::Bitmap;

extern "C" {

HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT cbPlanes, UINT cbBits,
                            const void FAR* lpvBits) {
    if (w16::CallFails(W16_OP_BITMAP)) return 0;
    return w16::NoThrow<HBITMAP>(0, [&]() -> HBITMAP {
        if (cbPlanes != 1 || (cbBits != 1 && cbBits != 32)) return 0;
        auto bitmap = w16::gdi::NewBitmap(nWidth, nHeight, cbBits == 1);
        if (!bitmap) return 0;
        if (lpvBits) {
            const auto* bits = static_cast<const uint8_t*>(lpvBits);
            if (bitmap->mono) {
                w16::gdi::LoadMonoBits(*bitmap, bits);
            } else {
                w16::gdi::LoadColourBits(*bitmap, bits);
            }
        }
        return w16::gdi::Register(w16::Kind::Bitmap, std::move(bitmap));
    });
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight) {
    return w16::gdi::MakeCompatible(hdc, nWidth, nHeight, false);
}

HBITMAP WINAPI CreateDiscardableBitmap(HDC hdc, int nWidth, int nHeight) {
    return w16::gdi::MakeCompatible(hdc, nWidth, nHeight, true);
}

// Discards every discardable bitmap that no context holds: its pixels are
// given back and it can no longer be selected, only deleted. The result is
// the free memory in bytes as a 16-bit figure: host memory is never short,
// so it is always the largest such figure.
UINT WINAPI GlobalCompact(DWORD dwMinFree) {
    (void)dwMinFree;
    for (uint32_t h = 1; h <= 0xFFFF; ++h) {
        Bitmap* bitmap = w16::gdi::FindBitmap(static_cast<HANDLE>(h));
        if (!bitmap || !bitmap->discardable || bitmap->discarded || bitmap->selectedInto != 0)
            continue;
        bitmap->discarded = true;
        std::vector<uint32_t>().swap(bitmap->pixels);
    }
    return 0xFFFF;
}

}  // extern "C"
