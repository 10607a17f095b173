/*
 * Builds packed DIB byte images in memory: PackedDib writes the header from a DibFormat, appends
 * the colour table entry by entry, then appends the pixel rows in the order the height's sign
 * gives, each padded to DibStride bytes. GlyphStripDib lays glyph cells side by side and turns
 * each strip column into a glyph number and a column within it. MappedAndOtherColours supplies one
 * fixed table that is built once and shared by every caller.
 */
#include "packed_dib.h"

#include <cstring>

namespace testsupport {

std::size_t DibStride(int32_t width, uint16_t bitCount) {
    // Rounds the row's bit count up to whole 32-bit words, then converts to bytes: 16 pixels at 4
    // bits is (64 + 31) / 32 * 4 = 8 bytes, and 21 pixels at 24 bits is 63 bytes padded to 64.
    return (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
}

BITMAPINFOHEADER DibHeader(const DibFormat& format) {
    // Value-initialised, so every field DibFormat does not set, such as biSizeImage and the
    // resolutions, is written as zero.
    BITMAPINFOHEADER h{};
    h.biSize = format.headerSize;
    h.biWidth = format.width;
    h.biHeight = format.height;
    h.biPlanes = format.planes;
    h.biBitCount = format.bitCount;
    h.biCompression = format.compression;
    h.biClrUsed = format.clrUsed;
    return h;
}

RGBQUAD Quad(COLORREF rgb, BYTE reserved) {
    // COLORREF keeps red in its low byte, but RGBQUAD stores blue first, so each channel is taken
    // out by name rather than copied as a word.
    RGBQUAD q;
    q.rgbBlue = GetBValue(rgb);
    q.rgbGreen = GetGValue(rgb);
    q.rgbRed = GetRValue(rgb);
    q.rgbReserved = reserved;
    return q;
}

std::vector<uint8_t> PackedDib(const DibFormat& format, const std::vector<RGBQUAD>& table,
                               const std::function<uint32_t(int x, int y)>& value) {
    const BITMAPINFOHEADER h = DibHeader(format);
    // At least the 40 bytes of BITMAPINFOHEADER are always written; a larger headerSize leaves
    // zeros past them, and a smaller one only changes what biSize claims.
    std::vector<uint8_t> out(format.headerSize > sizeof h ? format.headerSize : sizeof h, 0);
    std::memcpy(out.data(), &h, sizeof h);
    for (const RGBQUAD& q : table) {
        // Pushed in RGBQUAD's own field order: blue, green, red, reserved.
        out.insert(out.end(), {q.rgbBlue, q.rgbGreen, q.rgbRed, q.rgbReserved});
    }
    const int rows = format.height < 0 ? -format.height : format.height;
    for (int r = 0; r < rows; ++r) {
        // A positive height stores the bottom row first: with height 15, stored row 0 holds y =
        // 14, so value() always sees y counted from the top.
        const int y = format.height < 0 ? r : rows - 1 - r;
        std::vector<uint8_t> row(DibStride(format.width, format.bitCount), 0);
        for (int x = 0; x < format.width; ++x) {
            const uint32_t v = value(x, y);
            switch (format.bitCount) {
                case 1:
                    // The leftmost pixel takes a byte's high bit: x = 9 goes to byte 1, bit 6.
                    row[x / 8] |= static_cast<uint8_t>((v & 1) << (7 - x % 8));
                    break;
                case 4:
                    // An even x takes the high nibble and an odd x the low one, so pixels 0 and 1
                    // share byte 0.
                    row[x / 2] |= static_cast<uint8_t>((v & 0xF) << (x % 2 ? 0 : 4));
                    break;
                case 8:
                    row[x] = static_cast<uint8_t>(v);
                    break;
                case 24:
                    // The low byte of v goes first, so 0x00RRGGBB is stored as blue, green, red.
                    row[3 * x] = static_cast<uint8_t>(v);
                    row[3 * x + 1] = static_cast<uint8_t>(v >> 8);
                    row[3 * x + 2] = static_cast<uint8_t>(v >> 16);
                    break;
            }
        }
        // Other bit counts match no case and leave the row as zero padding.
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<uint8_t> GlyphStripDib(int glyphs, const std::vector<RGBQUAD>& table,
                                   const std::function<int(int glyph, int u, int v)>& index) {
    DibFormat format;
    format.width = kGlyphWidth * glyphs;
    format.height = kGlyphHeight;
    return PackedDib(format, table, [&](int x, int y) {
        // Splits the strip's x into a glyph and a column: x = 37 is glyph 2, u = 5.
        return static_cast<uint32_t>(index(x / kGlyphWidth, x % kGlyphWidth, y));
    });
}

const std::vector<RGBQUAD>& MappedAndOtherColours() {
    // Built on the first call and returned by reference after that, so every strip made from it
    // shares the same entries.
    static const std::vector<RGBQUAD> table = {
        {0, 0, 0, 0},     {128, 128, 128, 0}, {192, 192, 192, 0}, {255, 255, 255, 0},
        {255, 0, 0, 0},   {255, 0, 255, 0},   {0, 0, 128, 0},     {0, 128, 128, 0},
        {128, 0, 0, 0},   {0, 0, 255, 0},     {0, 128, 0, 0},     {128, 0, 128, 0},
        {128, 128, 0, 0}, {0, 255, 0, 0},     {0, 255, 255, 0},   {255, 255, 0, 0},
    };
    return table;
}

}  // namespace testsupport
