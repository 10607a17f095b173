// Ternary raster operations on spans of pixels. The operation is the byte in
// bits 16-23 of a raster-operation code: result bit = bit
// ((P ? 4 : 0) | (S ? 2 : 0) | (D ? 1 : 0)) of that byte, for every bit of a
// pixel, with P the brush, S the source and D the destination.
#pragma once

#include <cstdint>

namespace w16 {
namespace gdi {

inline uint8_t RopIndex(uint32_t code) { return static_cast<uint8_t>(code >> 16); }

// Whether the result depends on the source / the brush / the destination.
inline bool RopUsesSource(uint8_t rop) { return ((rop >> 2) ^ rop) & 0x33; }
inline bool RopUsesPattern(uint8_t rop) { return ((rop >> 4) ^ rop) & 0x0F; }
inline bool RopUsesDest(uint8_t rop) { return ((rop >> 1) ^ rop) & 0x55; }

// One row of a raster operation. `src` holds `count` pixels already in the
// destination's format (unused, and may be null, when the operation does not
// read the source); `pattern` is the brush row of this device line, pixel
// device x using pattern[x & 7] (may be null when the brush is not read).
struct RopSpan {
    uint32_t* dst = nullptr;
    const uint32_t* src = nullptr;
    const uint32_t* pattern = nullptr;
    int x = 0;  // device x of dst[0]
    int count = 0;
};

// Applies `rop`, through a dedicated loop for the operations the toolbar
// uses and the generic evaluation for the others.
void CombineSpan(uint8_t rop, const RopSpan& span);

// The generic evaluation alone, for every operation.
void CombineSpanGeneric(uint8_t rop, const RopSpan& span);

}  // namespace gdi
}  // namespace w16
