// A reader of uncompressed 4-bit .bmp files for the tests, written apart from the generator so
// that the strips are checked against the file format rather than against the writer.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bmptest {

struct Bmp {
    std::vector<uint8_t> bytes;
    uint32_t fileSize = 0;  // bfSize
    uint32_t offBits = 0;   // bfOffBits
    uint32_t infoSize = 0;  // biSize
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t clrUsed = 0;
    // Colour table entries as stored: blue, green, red, reserved.
    std::vector<uint32_t> table;

    uint32_t Stride() const { return (static_cast<uint32_t>(width) * bitCount + 31) / 32 * 4; }

    // Palette index of pixel (x, y), y counted from the top row; rows are stored bottom-up.
    int Index(int x, int y) const {
        size_t row = offBits + static_cast<size_t>(height - 1 - y) * Stride();
        uint8_t byte = bytes.at(row + static_cast<size_t>(x) / 2);
        return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
    }

    // 0xRRGGBB of pixel (x, y).
    uint32_t Rgb(int x, int y) const {
        uint32_t entry = table.at(static_cast<size_t>(Index(x, y)));
        return ((entry >> 16) & 0xFF) << 16 | ((entry >> 8) & 0xFF) << 8 | (entry & 0xFF);
    }
};

inline uint32_t Le(const std::vector<uint8_t>& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | b.at(at + static_cast<size_t>(i));
    return v;
}

// Reads the headers and the colour table; false when the file is missing or too short to hold
// them. The caller checks the values.
inline bool ReadBmp(const std::string& path, Bmp* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const std::vector<uint8_t>& b = out->bytes;
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
    out->fileSize = Le(b, 2, 4);
    out->offBits = Le(b, 10, 4);
    out->infoSize = Le(b, 14, 4);
    out->width = static_cast<int32_t>(Le(b, 18, 4));
    out->height = static_cast<int32_t>(Le(b, 22, 4));
    out->planes = static_cast<uint16_t>(Le(b, 26, 2));
    out->bitCount = static_cast<uint16_t>(Le(b, 28, 2));
    out->compression = Le(b, 30, 4);
    out->clrUsed = Le(b, 46, 4);
    size_t entries = out->clrUsed != 0 ? out->clrUsed : (1u << out->bitCount);
    size_t tableAt = 14 + out->infoSize;
    if (out->bitCount > 8 || tableAt + 4 * entries > b.size()) return false;
    out->table.clear();
    for (size_t i = 0; i < entries; ++i) out->table.push_back(Le(b, tableAt + 4 * i, 4));
    return true;
}

}  // namespace bmptest
