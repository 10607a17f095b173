#include "rop.h"

#include <algorithm>
#include <cstring>

namespace w16 {
namespace gdi {
namespace {

constexpr uint32_t kPixelBits = 0xFFFFFF;

// Bit by bit: the sum over the operation's set truth-table rows of the bits
// where P, S and D take that row's values.
inline uint32_t Ternary(uint8_t rop, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t r = 0;
    for (int row = 0; row < 8; ++row) {
        if (!(rop >> row & 1)) continue;
        r |= (row & 4 ? p : ~p) & (row & 2 ? s : ~s) & (row & 1 ? d : ~d);
    }
    return r & kPixelBits;
}

inline uint32_t Pat(const RopSpan& s, int i) { return s.pattern[(s.x + i) & 7]; }

bool PatternIsSolid(const uint32_t* pattern) {
    return std::all_of(pattern + 1, pattern + 8, [&](uint32_t v) { return v == pattern[0]; });
}

void FillSpan(const RopSpan& s, uint32_t value) { std::fill(s.dst, s.dst + s.count, value); }

void PatCopy(const RopSpan& s) {
    if (PatternIsSolid(s.pattern)) {
        FillSpan(s, s.pattern[0]);
        return;
    }
    for (int i = 0; i < s.count; ++i) s.dst[i] = Pat(s, i);
}

}  // namespace

void CombineSpanGeneric(uint8_t rop, const RopSpan& s) {
    for (int i = 0; i < s.count; ++i) {
        uint32_t p = s.pattern ? Pat(s, i) : 0;
        uint32_t src = s.src ? s.src[i] : 0;
        s.dst[i] = Ternary(rop, p, src, s.dst[i]);
    }
}

void CombineSpan(uint8_t rop, const RopSpan& s) {
    uint32_t* d = s.dst;
    const uint32_t* src = s.src;
    switch (rop) {
        case 0x00:  // BLACKNESS
            FillSpan(s, 0);
            return;
        case 0xFF:  // WHITENESS
            FillSpan(s, kPixelBits);
            return;
        case 0xCC:  // SRCCOPY: S
            if (d != src && s.count > 0) std::memmove(d, src, sizeof(uint32_t) * s.count);
            return;
        case 0x88:  // SRCAND: S & D
            for (int i = 0; i < s.count; ++i) d[i] &= src[i];
            return;
        case 0xEE:  // SRCPAINT: S | D
            for (int i = 0; i < s.count; ++i) d[i] |= src[i];
            return;
        case 0xF0:  // PATCOPY: P
            PatCopy(s);
            return;
        case 0xB8:  // ((D ^ P) & S) ^ P: D where S is 1, P where S is 0
            for (int i = 0; i < s.count; ++i) {
                uint32_t p = Pat(s, i);
                d[i] = ((d[i] ^ p) & src[i]) ^ p;
            }
            return;
        case 0xE2:  // ((P ^ D) & S) ^ D: P where S is 1, D where S is 0
            for (int i = 0; i < s.count; ++i) d[i] = ((Pat(s, i) ^ d[i]) & src[i]) ^ d[i];
            return;
        default:
            CombineSpanGeneric(rop, s);
            return;
    }
}

}  // namespace gdi
}  // namespace w16
