// Four pixels at a time: a 16-byte vector of the compiler (GCC and clang),
// which x86-64's baseline (SSE2) and WebAssembly's SIMD hold in one
// register, and which the compiler splits where there is none. Loads and
// stores go through memcpy, so a row may start anywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace w16 {
namespace gdi {

typedef uint32_t Quad __attribute__((vector_size(16)));

inline Quad LoadQuad(const uint32_t* p) {
    Quad q;
    std::memcpy(&q, p, sizeof q);
    return q;
}

inline void StoreQuad(uint32_t* p, Quad q) { std::memcpy(p, &q, sizeof q); }

inline Quad SplatQuad(uint32_t v) { return Quad{v, v, v, v}; }

// Rows shorter than this are written four pixels at a time; longer ones go
// to the C library, whose block moves win once a row is long enough.
constexpr int kShortRow = 64;

// CopyRows for rows of exactly kQuads * 4 pixels, unrolled by the compiler:
// a glyph's 16 pixels are four loads and four stores a row.
template <int kQuads>
inline void CopyQuadRows(uint32_t* to, std::ptrdiff_t toPitch, const uint32_t* from,
                         std::ptrdiff_t fromPitch, int rows) {
    for (; rows > 0; --rows, to += toPitch, from += fromPitch) {
        Quad q[kQuads];
        for (int k = 0; k < kQuads; ++k) q[k] = LoadQuad(from + 4 * k);
        for (int k = 0; k < kQuads; ++k) StoreQuad(to + 4 * k, q[k]);
    }
}

template <int... kQuads>
inline bool CopyWholeQuadRows(uint32_t* to, std::ptrdiff_t toPitch, const uint32_t* from,
                              std::ptrdiff_t fromPitch, int count, int rows,
                              std::integer_sequence<int, kQuads...>) {
    return ((count == (kQuads + 1) * 4 &&
             (CopyQuadRows<kQuads + 1>(to, toPitch, from, fromPitch, rows), true)) ||
            ...);
}

// A block of `rows` rows of `count` pixels from `from` to `to` (the two do
// not overlap), rows `fromPitch` and `toPitch` pixels apart. Rows of 4 to
// 32 pixels in whole quads (glyphs, buttons) take an unrolled loop.
inline void CopyRows(uint32_t* to, std::ptrdiff_t toPitch, const uint32_t* from,
                     std::ptrdiff_t fromPitch, int count, int rows) {
    if (count >= kShortRow) {
        for (; rows > 0; --rows, to += toPitch, from += fromPitch)
            std::memcpy(to, from, sizeof(uint32_t) * static_cast<std::size_t>(count));
        return;
    }
    if (CopyWholeQuadRows(to, toPitch, from, fromPitch, count, rows,
                          std::make_integer_sequence<int, 8>{}))
        return;
    const int eights = count & ~7, fours = count & ~3;
    for (; rows > 0; --rows, to += toPitch, from += fromPitch) {
        int i = 0;
        for (; i < eights; i += 8) {
            const Quad a = LoadQuad(from + i), b = LoadQuad(from + i + 4);
            StoreQuad(to + i, a);
            StoreQuad(to + i + 4, b);
        }
        if (i < fours) {
            StoreQuad(to + i, LoadQuad(from + i));
            i += 4;
        }
        for (; i < count; ++i) to[i] = from[i];
    }
}

// count pixels of `to` set to the four values of `value` (all the same).
inline void FillRow(uint32_t* to, Quad value, int count) {
    int i = 0;
    for (; i + 3 < count; i += 4) StoreQuad(to + i, value);
    for (; i < count; ++i) to[i] = value[0];
}

}  // namespace gdi
}  // namespace w16
