// Every one of the 256 ternary raster operations, through BitBlt and PatBlt,
// against the truth table taken from the operation code's bits.
#include "rop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "gdi_helpers.h"
#include "quad.h"

namespace {

using gditest::GdiTest;
using gditest::Image;
using gditest::MemoryDC;

// Bit b of the result is bit ((P_b << 2) | (S_b << 1) | D_b) of the
// operation's byte (bits 16-23 of the code).
uint32_t TruthTable(uint8_t rop, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t result = 0;
    for (int b = 0; b < 24; ++b) {
        int row = ((p >> b & 1) << 2) | ((s >> b & 1) << 1) | (d >> b & 1);
        result |= static_cast<uint32_t>(rop >> row & 1) << b;
    }
    return result;
}

DWORD Code(int rop) { return static_cast<DWORD>(rop) << 16; }

bool UsesSource(int rop) {
    for (int row = 0; row < 8; ++row)
        if ((rop >> row & 1) != (rop >> (row ^ 2) & 1)) return true;
    return false;
}

constexpr COLORREF kSourceBk = RGB(0x33, 0x66, 0xCC);
constexpr COLORREF kDestText = RGB(0x1E, 0x2D, 0x3C);
constexpr COLORREF kDestBk = RGB(0xC3, 0xB2, 0xA1);

// A source pixel as the destination sees it.
uint32_t SourceOnDest(uint32_t s, bool srcMono, bool destMono) {
    if (srcMono && !destMono) return s ? kDestBk : kDestText;
    if (!srcMono && destMono) return s == kSourceBk ? 0xFFFFFF : 0;
    return s;
}

// A pattern pixel as the destination sees it.
uint32_t PatternOnDest(uint32_t p, bool patMono, bool destMono) {
    if (patMono && !destMono) return p ? kDestBk : kDestText;
    if (!patMono && destMono) {
        int luminance = (30 * GetRValue(p) + 59 * GetGValue(p) + 11 * GetBValue(p)) / 100;
        return luminance >= 128 ? 0xFFFFFF : 0;
    }
    return p;
}

struct Config {
    const char* name;
    bool destMono, srcMono, patMono;
};

const Config kConfigs[] = {
    {"ColourFromColour", false, false, false}, {"ColourFromMono", false, true, false},
    {"MonoFromColour", true, false, true},     {"MonoFromMono", true, true, true},
    {"ColourMonoPattern", false, false, true}, {"MonoColourPattern", true, true, false},
};

// Destination 16 x 9; the operation covers 10 x 6 pixels from (3, 2), read
// from (1, 1) of a 14 x 8 source; the pattern is indexed by device
// coordinates.
constexpr int kDestW = 16, kDestH = 9;
constexpr int kX = 3, kY = 2, kW = 10, kH = 6, kSrcX = 1, kSrcY = 1;

Image SourceImage(const Config& c) {
    Image src = gditest::RandomImage(14, 8, c.srcMono, 7);
    if (!c.srcMono) {
        // Some pixels equal to the source background colour, for the
        // colour-to-monochrome rule.
        gditest::Random random(11);
        for (uint32_t& p : src.pixels)
            if (random.Next() % 3 == 0) p = kSourceBk;
    }
    return src;
}

Image PatternImage(const Config& c) {
    Image pattern = gditest::RandomImage(8, 8, c.patMono, 5);
    if (!c.patMono) {
        // Light and dark colours alike, for the luminance rule.
        pattern.At(0, 0) = RGB(128, 128, 128);
        pattern.At(1, 0) = RGB(127, 127, 127);
    }
    return pattern;
}

class AllRops : public GdiTest, public ::testing::WithParamInterface<Config> {};

TEST_P(AllRops, BitBltFollowsTheTruthTable) {
    const Config c = GetParam();
    const Image src = SourceImage(c);
    const Image pattern = PatternImage(c);
    HBRUSH brush = gditest::MakePatternBrush(pattern);
    ASSERT_NE(brush, 0);
    MemoryDC source(src);
    SetBkColor(source.dc(), kSourceBk);

    for (int rop = 0; rop < 256; ++rop) {
        const Image before = gditest::RandomImage(kDestW, kDestH, c.destMono, 100 + rop);
        MemoryDC dest(before);
        SetTextColor(dest.dc(), kDestText);
        SetBkColor(dest.dc(), kDestBk);
        HGDIOBJ oldBrush = SelectObject(dest.dc(), brush);
        ASSERT_TRUE(BitBlt(dest.dc(), kX, kY, kW, kH, source.dc(), kSrcX, kSrcY, Code(rop)));
        SelectObject(dest.dc(), oldBrush);
        const Image after = dest.Read();

        for (int y = 0; y < kDestH; ++y)
            for (int x = 0; x < kDestW; ++x) {
                uint32_t expected = before.At(x, y);
                if (x >= kX && x < kX + kW && y >= kY && y < kY + kH) {
                    uint32_t p = PatternOnDest(pattern.At(x % 8, y % 8), c.patMono, c.destMono);
                    uint32_t s =
                        SourceOnDest(src.At(x - kX + kSrcX, y - kY + kSrcY), c.srcMono, c.destMono);
                    expected = TruthTable(static_cast<uint8_t>(rop), p, s, before.At(x, y));
                }
                ASSERT_EQ(after.At(x, y), expected)
                    << "rop 0x" << std::hex << rop << std::dec << " at (" << x << ", " << y << ")";
            }
    }
    EXPECT_TRUE(DeleteObject(brush));
}

// With the pattern brush, and with a solid brush (whose colour is light
// enough for white on a monochrome surface).
TEST_P(AllRops, PatBltFollowsTheTruthTableOrRefusesASource) {
    const Config c = GetParam();
    const COLORREF solid = RGB(0x5A, 0xC3, 0x96);
    for (bool patterned : {true, false}) {
        const Image pattern =
            patterned ? PatternImage(c) : gditest::FilledImage(8, 8, false, solid);
        const bool patMono = patterned && c.patMono;
        HBRUSH brush = patterned ? gditest::MakePatternBrush(pattern) : CreateSolidBrush(solid);
        ASSERT_NE(brush, 0);

        for (int rop = 0; rop < 256; ++rop) {
            const Image before = gditest::RandomImage(kDestW, kDestH, c.destMono, 300 + rop);
            MemoryDC dest(before);
            SetTextColor(dest.dc(), kDestText);
            SetBkColor(dest.dc(), kDestBk);
            HGDIOBJ oldBrush = SelectObject(dest.dc(), brush);
            const BOOL ok = PatBlt(dest.dc(), kX, kY, kW, kH, Code(rop));
            SelectObject(dest.dc(), oldBrush);
            const Image after = dest.Read();
            ASSERT_EQ(ok, UsesSource(rop) ? FALSE : TRUE) << "rop 0x" << std::hex << rop;

            for (int y = 0; y < kDestH; ++y)
                for (int x = 0; x < kDestW; ++x) {
                    uint32_t expected = before.At(x, y);
                    if (ok && x >= kX && x < kX + kW && y >= kY && y < kY + kH) {
                        uint32_t p = PatternOnDest(pattern.At(x % 8, y % 8), patMono, c.destMono);
                        expected = TruthTable(static_cast<uint8_t>(rop), p, 0, before.At(x, y));
                    }
                    ASSERT_EQ(after.At(x, y), expected)
                        << "rop 0x" << std::hex << rop << std::dec << " at (" << x << ", " << y
                        << ")" << (patterned ? " pattern" : " solid");
                }
        }
        EXPECT_TRUE(DeleteObject(brush));
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, AllRops, ::testing::ValuesIn(kConfigs),
                         [](const auto& info) { return std::string(info.param.name); });

// The dedicated loops of the frequent operations give what the generic
// evaluation gives, and both give the truth table, for every operation, on
// colour and monochrome pixels and solid and patterned brushes.
TEST(RopSpans, DedicatedLoopsEqualTheGenericEvaluation) {
    constexpr int kCount = 37, kX0 = 5;
    for (bool mono : {false, true})
        for (bool solid : {false, true})
            for (int rop = 0; rop < 256; ++rop) {
                gditest::Random random(static_cast<uint32_t>(rop * 4 + mono * 2 + solid));
                auto pixel = [&] {
                    return mono ? ((random.Next() & 1) ? 0xFFFFFFu : 0u) : random.Colour();
                };
                uint32_t src[kCount], pattern[8], before[kCount], fast[kCount], generic[kCount];
                for (uint32_t& v : src) v = pixel();
                for (uint32_t& v : pattern) v = pixel();
                if (solid)
                    for (uint32_t& v : pattern) v = pattern[0];
                for (int i = 0; i < kCount; ++i) before[i] = fast[i] = generic[i] = pixel();

                w16::gdi::RopSpan span;
                span.src = src;
                span.pattern = pattern;
                span.x = kX0;
                span.count = kCount;
                span.dst = fast;
                w16::gdi::CombineSpan(static_cast<uint8_t>(rop), span);
                span.dst = generic;
                w16::gdi::CombineSpanGeneric(static_cast<uint8_t>(rop), span);
                for (int i = 0; i < kCount; ++i) {
                    const uint32_t expected = TruthTable(static_cast<uint8_t>(rop),
                                                         pattern[(kX0 + i) & 7], src[i], before[i]);
                    ASSERT_EQ(fast[i], expected) << "rop 0x" << std::hex << rop;
                    ASSERT_EQ(generic[i], expected) << "rop 0x" << std::hex << rop;
                }
            }
}

// The named codes of the header (whose low words differ from zero) select
// the operations their names say.
TEST_F(GdiTest, NamedCodesDoWhatTheirNamesSay) {
    struct Named {
        DWORD code;
        uint8_t rop;
    };
    const Named named[] = {{SRCCOPY, 0xCC},     {SRCPAINT, 0xEE},  {SRCAND, 0x88},
                           {SRCINVERT, 0x66},   {SRCERASE, 0x44},  {NOTSRCCOPY, 0x33},
                           {NOTSRCERASE, 0x11}, {MERGECOPY, 0xC0}, {MERGEPAINT, 0xBB},
                           {PATCOPY, 0xF0},     {PATPAINT, 0xFB},  {PATINVERT, 0x5A},
                           {DSTINVERT, 0x55},   {BLACKNESS, 0x00}, {WHITENESS, 0xFF}};
    const Image src = gditest::RandomImage(8, 1, false, 1);
    const Image pattern = gditest::RandomImage(8, 8, false, 2);
    HBRUSH brush = gditest::MakePatternBrush(pattern);
    MemoryDC source(src);
    for (const Named& n : named) {
        const Image before = gditest::RandomImage(8, 1, false, 3);
        MemoryDC dest(before);
        HGDIOBJ old = SelectObject(dest.dc(), brush);
        ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 8, 1, source.dc(), 0, 0, n.code));
        SelectObject(dest.dc(), old);
        const Image after = dest.Read();
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(after.At(x, 0),
                      TruthTable(n.rop, pattern.At(x, 0), src.At(x, 0), before.At(x, 0)))
                << "code 0x" << std::hex << n.code;
    }
    DeleteObject(brush);
}

}  // namespace

namespace {

// A formula of the table against the truth table of its code, on single
// pixels and on four in a Quad, as the block loops take them.
template <class F>
void ExpectTruthTable(F) {
    gditest::Random random(F::kCode);
    for (int i = 0; i < 500; ++i) {
        uint32_t p[4], s[4], d[4], want[4];
        for (int k = 0; k < 4; ++k) {
            p[k] = random.Colour(), s[k] = random.Colour(), d[k] = random.Colour();
            want[k] = TruthTable(F::kCode, p[k], s[k], d[k]);
            ASSERT_EQ(F::Apply(p[k], s[k], d[k]), want[k])
                << "code 0x" << std::hex << int{F::kCode};
        }
        using w16::gdi::LoadQuad;
        const w16::gdi::Quad got = F::Apply(LoadQuad(p), LoadQuad(s), LoadQuad(d));
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(got[k], want[k]) << "code 0x" << std::hex << int{F::kCode} << " pixel " << k;
    }
}

TEST(RopFormulas, EachGivesTheTruthTableOfItsCode) {
    std::apply([](auto... f) { (ExpectTruthTable(f), ...); }, w16::gdi::formula::All{});
}

// WithFormula hands over the formula of exactly the codes the table holds.
TEST(RopFormulas, LookUpFindsExactlyTheTablesCodes) {
    std::vector<int> inTable;
    std::apply([&](auto... f) { (inTable.push_back(f.kCode), ...); }, w16::gdi::formula::All{});
    for (int rop = 0; rop < 256; ++rop) {
        int handed = -1;
        const bool found = w16::gdi::WithFormula(static_cast<uint8_t>(rop), [&](auto f) {
            handed = f.kCode;
            return true;
        });
        const bool listed = std::find(inTable.begin(), inTable.end(), rop) != inTable.end();
        EXPECT_EQ(found, listed) << "rop 0x" << std::hex << rop;
        EXPECT_EQ(handed, found ? rop : -1) << "rop 0x" << std::hex << rop;
    }
}

// BitBlt's block loops (whole rows, pixel pairs and a single last pixel,
// solid and tiled brushes, sources as they are and converted to
// monochrome) give the truth table of every formula that reads the source.
// A brush-reading operation with the hollow brush draws nothing.
class BlockLoops : public GdiTest {
protected:
    template <class F>
    void Check(F) {
        if constexpr (w16::gdi::RopUsesSource(F::kCode)) {
            struct Kind {
                const char* name;
                bool destMono, srcMono;
            };
            // The colour destination of a monochrome source keeps black text
            // and a white background, which need no conversion.
            const Kind kinds[] = {{"colour", false, false},
                                  {"colour to mono", true, false},
                                  {"mono to colour", false, true},
                                  {"mono", true, true}};
            const COLORREF solidColour = RGB(0x5A, 0xC3, 0x96);
            for (const Kind& k : kinds)
                for (int brushKind = 0; brushKind < 3; ++brushKind)
                    Blit(F::kCode, k.destMono, k.srcMono, brushKind, solidColour, k.name);
        }
    }

    void Blit(uint8_t rop, bool destMono, bool srcMono, int brushKind, COLORREF solidColour,
              const char* kind) {
        const Image src = SourceImage({"", destMono, srcMono, false});
        const Image pattern = gditest::RandomImage(8, 8, destMono, 21);
        HBRUSH brush = brushKind == 0   ? CreateSolidBrush(solidColour)
                       : brushKind == 1 ? gditest::MakePatternBrush(pattern)
                                        : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        const Image before = gditest::RandomImage(kDestW, kDestH, destMono, 300 + rop);
        MemoryDC source(src);
        SetBkColor(source.dc(), kSourceBk);
        MemoryDC dest(before);
        HGDIOBJ old = SelectObject(dest.dc(), brush);
        // An odd start and width: pairs start off the brush's columns and
        // every row ends with a single pixel.
        ASSERT_TRUE(BitBlt(dest.dc(), 1, 2, 13, 6, source.dc(), 0, 1, Code(rop)));
        SelectObject(dest.dc(), old);
        const Image after = dest.Read();
        const uint32_t solid = destMono ? PatternOnDest(solidColour, false, true) : solidColour;
        const bool drawn = brushKind != 2 || !w16::gdi::RopUsesPattern(rop);
        for (int y = 0; y < kDestH; ++y)
            for (int x = 0; x < kDestW; ++x) {
                uint32_t expected = before.At(x, y);
                if (drawn && x >= 1 && x < 14 && y >= 2 && y < 8) {
                    const uint32_t p = brushKind == 0 ? solid : pattern.At(x % 8, y % 8);
                    // Black and white are a monochrome source's pixels on
                    // colour as they are.
                    uint32_t s = src.At(x - 1, y - 1);
                    if (!srcMono && destMono) s = s == kSourceBk ? 0xFFFFFF : 0;
                    expected = TruthTable(rop, p, s, before.At(x, y));
                }
                ASSERT_EQ(after.At(x, y), expected)
                    << "rop 0x" << std::hex << int{rop} << std::dec << " " << kind << " brush "
                    << brushKind << " at (" << x << ", " << y << ")";
            }
        if (brushKind != 2) {
            EXPECT_TRUE(DeleteObject(brush));
        }
    }
};

TEST_F(BlockLoops, FollowTheTruthTable) {
    std::apply([&](auto... f) { (Check(f), ...); }, w16::gdi::formula::All{});
}

}  // namespace
