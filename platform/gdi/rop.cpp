#include "rop.h"

#include <algorithm>
#include <cstring>

namespace w16 {
namespace gdi {
namespace {

// Bit by bit: the sum over the operation's set truth-table rows of the bits
// where P, S and D take that row's values.
inline uint32_t Ternary(uint8_t rop, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t r = 0;
    for (int row = 0; row < 8; ++row) {
        if (!(rop >> row & 1)) continue;
        r |= (row & 4 ? p : ~p) & (row & 2 ? s : ~s) & (row & 1 ? d : ~d);
    }
    return r & PixelBits<uint32_t>();
}

inline uint32_t Pat(const RopSpan& s, int i) { return s.pattern[(s.x + i) & 7]; }

bool PatternIsSolid(const uint32_t* pattern) {
    return std::all_of(pattern + 1, pattern + 8, [&](uint32_t v) { return v == pattern[0]; });
}

void FillSpan(const RopSpan& s, uint32_t value) { std::fill(s.dst, s.dst + s.count, value); }

// One span through formula F. What F reads decides the loop: an operation
// of the brush alone fills with one value when the brush row is solid, and
// SRCCOPY, whose formula is the source as it is, moves the pixels as a block
// (the source may be the destination itself).
template <class F>
void SpanWith(const RopSpan& s) {
    constexpr uint8_t code = F::kCode;
    constexpr bool readsP = RopUsesPattern(code), readsS = RopUsesSource(code);
    if constexpr (!readsS && !RopUsesDest(code)) {
        if (!readsP) {
            FillSpan(s, F::Apply(0u, 0u, 0u));
            return;
        }
        if (PatternIsSolid(s.pattern)) {
            FillSpan(s, F::Apply(s.pattern[0], 0u, 0u));
            return;
        }
    }
    if constexpr (code == formula::SrcCopy::kCode) {
        if (s.dst != s.src && s.count > 0) std::memmove(s.dst, s.src, sizeof(uint32_t) * s.count);
    } else {
        uint32_t* d = s.dst;
        for (int i = 0; i < s.count; ++i) {
            const uint32_t p = readsP ? Pat(s, i) : 0;
            const uint32_t src = readsS ? s.src[i] : 0;
            d[i] = F::Apply(p, src, d[i]);
        }
    }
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
    const bool done = WithFormula(rop, [&](auto f) {
        SpanWith<decltype(f)>(s);
        return true;
    });
    if (!done) CombineSpanGeneric(rop, s);
}

}  // namespace gdi
}  // namespace w16
