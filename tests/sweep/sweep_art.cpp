#include "sweep_art.h"

#include <cstring>

namespace sweep {
namespace {

constexpr int kGlyphW = 16, kGlyphH = 15;
constexpr uint8_t kGreyIndex = 2, kRedIndex = 9, kGreenIndex = 10;

// Colour table entries are blue, green, red, reserved.
constexpr RGBQUAD kColours[16] = {
    {0, 0, 0, 0},     {128, 128, 128, 0}, {192, 192, 192, 0}, {255, 255, 255, 0},
    {255, 0, 0, 0},   {255, 0, 255, 0},   {0, 0, 128, 0},     {0, 128, 128, 0},
    {128, 0, 0, 0},   {0, 0, 255, 0},     {0, 128, 0, 0},     {128, 0, 128, 0},
    {128, 128, 0, 0}, {0, 255, 0, 0},     {0, 255, 255, 0},   {255, 255, 0, 0},
};

// Top-left of the ink square of glyph k.
int InkX(int k) { return 2 + 3 * k; }
int InkY(int k) { return 3 + 2 * k; }

bool IsInk(int glyph, int i, int j) {
    return i >= InkX(glyph) && i < InkX(glyph) + kInkSide && j >= InkY(glyph) &&
           j < InkY(glyph) + kInkSide;
}

}  // namespace

const StripArt kResourceArt = {4, RGB(255, 0, 0), true};
const StripArt kHostArt = {3, RGB(0, 128, 0), false};

COLORREF GlyphPixel(const StripArt& art, int glyph, int i, int j, COLORREF face) {
    if (IsInk(glyph, i, j)) return art.ink;
    return art.mapped ? face : kLightGrey;
}

std::vector<uint8_t> PackedDib(const StripArt& art) {
    const int width = kGlyphW * art.glyphs;
    const int rowBytes = (width / 2 + 3) & ~3;
    BITMAPINFOHEADER bih{};
    bih.biSize = sizeof bih;
    bih.biWidth = width;
    bih.biHeight = kGlyphH;
    bih.biPlanes = 1;
    bih.biBitCount = 4;
    std::vector<uint8_t> dib(sizeof bih + sizeof kColours +
                             static_cast<size_t>(rowBytes) * kGlyphH);
    std::memcpy(dib.data(), &bih, sizeof bih);
    std::memcpy(dib.data() + sizeof bih, kColours, sizeof kColours);
    const uint8_t inkIndex = art.ink == RGB(255, 0, 0) ? kRedIndex : kGreenIndex;
    uint8_t* rows = dib.data() + sizeof bih + sizeof kColours;
    for (int y = 0; y < kGlyphH; ++y) {
        uint8_t* row = rows + (kGlyphH - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const uint8_t index = IsInk(x / kGlyphW, x % kGlyphW, y) ? inkIndex : kGreyIndex;
            row[x / 2] |= (x % 2) ? index : static_cast<uint8_t>(index << 4);
        }
    }
    return dib;
}

HBITMAP MakeHostBitmap(const StripArt& art) {
    const std::vector<uint8_t> dib = PackedDib(art);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    HDC screen = GetDC(0);
    if (!screen) return 0;
    const HBITMAP hbm = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT,
                                       dib.data() + sizeof(BITMAPINFOHEADER) + sizeof kColours,
                                       info, DIB_RGB_COLORS);
    ReleaseDC(0, screen);
    return hbm;
}

}  // namespace sweep
