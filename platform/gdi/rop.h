// Ternary raster operations on spans of pixels. The operation is the byte in
// bits 16-23 of a raster-operation code: result bit = bit
// ((P ? 4 : 0) | (S ? 2 : 0) | (D ? 1 : 0)) of that byte, for every bit of a
// pixel, with P the brush, S the source and D the destination.
#pragma once

#include <cstdint>
#include <tuple>

namespace w16 {
namespace gdi {

inline uint8_t RopIndex(uint32_t code) { return static_cast<uint8_t>(code >> 16); }

// Whether the result depends on the source / the brush / the destination.
constexpr bool RopUsesSource(uint8_t rop) { return ((rop >> 2) ^ rop) & 0x33; }
constexpr bool RopUsesPattern(uint8_t rop) { return ((rop >> 4) ^ rop) & 0x0F; }
constexpr bool RopUsesDest(uint8_t rop) { return ((rop >> 1) ^ rop) & 0x55; }

// Every bit of a pixel: of one pixel in 32 bits, or of each of the four
// pixels of a Quad (quad.h), as the block loops take them.
template <class T>
constexpr T PixelBits() {
    return T{} | 0xFFFFFFu;
}

// The operations with a formula of their own: the ones the toolbar uses.
// Every loop that has a faster path for one of them computes it with the
// formula here, bitwise on one pixel or on four in a Quad, so that no path
// can disagree with another; each formula is checked against its code below.
namespace formula {

struct Blackness {
    static constexpr uint8_t kCode = 0x00;
    template <class T>
    static constexpr T Apply(T, T, T) {
        return T{};
    }
};
struct Whiteness {
    static constexpr uint8_t kCode = 0xFF;
    template <class T>
    static constexpr T Apply(T, T, T) {
        return PixelBits<T>();
    }
};
struct SrcCopy {
    static constexpr uint8_t kCode = 0xCC;
    template <class T>
    static constexpr T Apply(T, T s, T) {
        return s;
    }
};
struct SrcPaint {
    static constexpr uint8_t kCode = 0xEE;
    template <class T>
    static constexpr T Apply(T, T s, T d) {
        return s | d;
    }
};
struct SrcAnd {
    static constexpr uint8_t kCode = 0x88;
    template <class T>
    static constexpr T Apply(T, T s, T d) {
        return s & d;
    }
};
struct PatCopy {
    static constexpr uint8_t kCode = 0xF0;
    template <class T>
    static constexpr T Apply(T p, T, T) {
        return p;
    }
};
// D where S is 1, P where S is 0.
struct BrushWhereBlack {
    static constexpr uint8_t kCode = 0xB8;
    template <class T>
    static constexpr T Apply(T p, T s, T d) {
        return ((d ^ p) & s) ^ p;
    }
};
// P where S is 1, D where S is 0.
struct BrushWhereWhite {
    static constexpr uint8_t kCode = 0xE2;
    template <class T>
    static constexpr T Apply(T p, T s, T d) {
        return ((p ^ d) & s) ^ d;
    }
};

using All = std::tuple<Blackness, Whiteness, SrcCopy, SrcPaint, SrcAnd, PatCopy, BrushWhereBlack,
                       BrushWhereWhite>;

// A formula gives its code's truth table: with P, S and D holding the bit
// patterns of the table's three columns (0xF0, 0xCC, 0xAA) in every byte of
// a pixel, each byte of the result is the code.
template <class F>
constexpr bool MatchesCode() {
    const uint32_t one = F::Apply(uint32_t{0xF0F0F0}, uint32_t{0xCCCCCC}, uint32_t{0xAAAAAA});
    return one == F::kCode * 0x010101u;
}

template <class... F>
constexpr bool AllMatchTheirCodes(std::tuple<F...>*) {
    return (MatchesCode<F>() && ...);
}
static_assert(AllMatchTheirCodes(static_cast<All*>(nullptr)),
              "a raster operation's formula differs from its code");

template <class Visit, class... F>
bool Find(uint8_t rop, Visit& visit, std::tuple<F...>*) {
    bool result = false;
    (void)((rop == F::kCode && (result = visit(F{}), true)) || ...);
    return result;
}

}  // namespace formula

// Calls visit(F{}) with the formula F of `rop` and gives what it returns
// (a bool: whether the caller's path took the operation); false when `rop`
// has no formula of its own.
template <class Visit>
bool WithFormula(uint8_t rop, Visit&& visit) {
    return formula::Find(rop, visit, static_cast<formula::All*>(nullptr));
}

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

// Applies `rop`: through its formula when it has one, otherwise through the
// generic evaluation.
void CombineSpan(uint8_t rop, const RopSpan& span);

// The generic evaluation of the truth table, bit by bit, for every
// operation: the reference the formulas are tested against.
void CombineSpanGeneric(uint8_t rop, const RopSpan& span);

}  // namespace gdi
}  // namespace w16
