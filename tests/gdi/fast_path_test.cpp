// The fast paths of the drawing loops against the general path on the same
// pixels. The block loops (eight pixels per step, then four, then one by
// one; whole rows handed to the C library past the short-row limit) must
// leave exactly what Draw leaves when it combines the same block span by
// span; fills must set exactly their rectangle. The widths cross every step
// of the loops and every unrolled row copy, and the odd start puts the
// brush's columns out of phase.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "draw.h"
#include "gdi_helpers.h"
#include "quad.h"
#include "rop.h"
#include "surface.h"

namespace {

using gditest::GdiTest;
using gditest::Image;
using gditest::MemoryDC;
using w16::Rect;
using w16::gdi::BlockSource;
using w16::gdi::Conversion;
using w16::gdi::Device;

constexpr int kWidths[] = {1,  2,  3,  4,  5,  7,  8,  9,  12, 13, 15, 16, 17,
                           20, 23, 24, 28, 31, 32, 33, 63, 64, 65, 71, 100};
constexpr int kStarts[] = {0, 3};
constexpr int kRows = 3;
constexpr int kSurfaceWidth = 110;
constexpr COLORREF kSourceBk = RGB(0x33, 0x66, 0xCC);

// The source block as the general path reads it: each span converted here,
// pixel by pixel, by the rule of its conversion.
class SpanOfBlock : public w16::gdi::SpanSource {
public:
    explicit SpanOfBlock(const BlockSource& block) : block_(block) {}
    const uint32_t* Span(int x, int y, int count, uint32_t* scratch) override {
        const uint32_t* row = block_.surface.Row(y + block_.dy) + (x + block_.dx);
        for (int i = 0; i < count; ++i) {
            const uint32_t s = row[i];
            switch (block_.conversion) {
                case Conversion::None:
                    scratch[i] = s;
                    break;
                case Conversion::ToMono:
                    scratch[i] = s == block_.sourceBk ? 0xFFFFFF : 0;
                    break;
                case Conversion::ToColour:
                    scratch[i] = s ? block_.destBk : block_.destText;
                    break;
            }
        }
        return scratch;
    }

private:
    BlockSource block_;
};

Device Open(HDC hdc) {
    Device device;
    EXPECT_TRUE(w16::gdi::OpenDevice(hdc, &device));
    return device;
}

class FastPaths : public GdiTest {
protected:
    template <class F>
    void Check(F) {
        if constexpr (w16::gdi::RopUsesSource(F::kCode)) {
            // Colour to colour, colour to monochrome (converted), monochrome
            // to colour in black and white (taken as it is), monochrome.
            const std::tuple<bool, bool> formats[] = {
                {false, false}, {true, false}, {false, true}, {true, true}};
            for (auto [destMono, srcMono] : formats)
                for (int brushKind = 0; brushKind < 2; ++brushKind)
                    for (int width : kWidths)
                        for (int start : kStarts)
                            Blit(F::kCode, destMono, srcMono, brushKind, width, start);
        }
    }

    void Blit(uint8_t rop, bool destMono, bool srcMono, int brushKind, int width, int start) {
        const std::string where =
            "rop " + std::to_string(rop) + " dest mono " + std::to_string(destMono) + " src mono " +
            std::to_string(srcMono) + " brush " + std::to_string(brushKind) + " width " +
            std::to_string(width) + " start " + std::to_string(start);
        const Image before = gditest::RandomImage(kSurfaceWidth, kRows + 2, destMono, 7 + width);
        const Image src = gditest::RandomImage(kSurfaceWidth, kRows, srcMono, 11 + width);
        MemoryDC fast(before), general(before), source(src);
        SetBkColor(source.dc(), kSourceBk);
        HBRUSH brush = brushKind == 0
                           ? CreateSolidBrush(RGB(0x5A, 0xC3, 0x96))
                           : gditest::MakePatternBrush(gditest::RandomImage(8, 8, destMono, 5));
        HGDIOBJ oldFast = SelectObject(fast.dc(), brush);
        HGDIOBJ oldGeneral = SelectObject(general.dc(), brush);

        const Device f = Open(fast.dc()), g = Open(general.dc()), s = Open(source.dc());
        BlockSource block;
        block.surface = s.surface;
        block.dx = -start;
        block.dy = -1;
        if (!srcMono && destMono) block.conversion = Conversion::ToMono;
        if (srcMono && !destMono) block.conversion = Conversion::ToColour;
        block.sourceBk = kSourceBk;
        block.destText = 0x000000;
        block.destBk = 0xFFFFFF;
        const Rect area{start, 1, start + width, 1 + kRows};
        const w16::gdi::Brush* b = w16::gdi::FindBrush(brush);
        ASSERT_TRUE(w16::gdi::DrawBlock(f, area, rop, block, b)) << where;
        SpanOfBlock spans(block);
        w16::gdi::Draw(g, area, rop, &spans, b);

        const Image got = fast.Read(), want = general.Read();
        for (int y = 0; y < got.height; ++y)
            for (int x = 0; x < got.width; ++x)
                ASSERT_EQ(got.At(x, y), want.At(x, y)) << where << " at (" << x << ", " << y << ")";
        SelectObject(fast.dc(), oldFast);
        SelectObject(general.dc(), oldGeneral);
        DeleteObject(brush);
    }
};

TEST_F(FastPaths, BlockLoopsLeaveWhatTheGeneralPathLeaves) {
    std::apply([&](auto... f) { (Check(f), ...); }, w16::gdi::formula::All{});
}

// Fills (the opaque ExtTextOut) set exactly their rectangle, short rows four
// pixels at a time and long rows copied from the first.
TEST_F(GdiTest, FillsSetExactlyTheirRectangleAtEveryWidth) {
    constexpr COLORREF kFill = RGB(0x12, 0x9A, 0xE4);
    for (int width : kWidths)
        for (int start : kStarts) {
            const Image before = gditest::RandomImage(kSurfaceWidth, kRows + 2, false, width);
            MemoryDC dest(before);
            SetBkColor(dest.dc(), kFill);
            const RECT rc{start, 1, start + width, 1 + kRows};
            ASSERT_TRUE(ExtTextOut(dest.dc(), 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr));
            const Image after = dest.Read();
            for (int y = 0; y < after.height; ++y)
                for (int x = 0; x < after.width; ++x) {
                    const bool inside =
                        x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
                    ASSERT_EQ(after.At(x, y), inside ? kFill : before.At(x, y))
                        << "width " << width << " start " << start << " at (" << x << ", " << y
                        << ")";
                }
        }
}

// A copy within one bitmap onto an overlapping place reads the block as it
// stood before the call, for blocks that fit the stack's room and larger.
TEST_F(GdiTest, OverlappingCopiesReadTheBlockAsItWas) {
    for (int width : {5, 16, 100}) {
        const Image before = gditest::RandomImage(kSurfaceWidth + 3, 40, false, 90 + width);
        MemoryDC dc(before);
        ASSERT_TRUE(BitBlt(dc.dc(), 3, 2, width, 30, dc.dc(), 0, 0, SRCCOPY));
        const Image after = dc.Read();
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x) {
                const bool inside = x >= 3 && x < 3 + width && y >= 2 && y < 32;
                ASSERT_EQ(after.At(x, y), inside ? before.At(x - 3, y - 2) : before.At(x, y))
                    << "width " << width << " at (" << x << ", " << y << ")";
            }
    }
}

}  // namespace

// Copies as they are (SRCCOPY between surfaces of one format) take a direct
// road when the block lies wholly inside a one-piece visible region and on
// the source, and the general road otherwise. Across the edges of the
// destination, of its clip (one piece and two) and of the source, with a
// window origin, the picture is the source where all of them allow it and
// the destination as it was elsewhere.
TEST_F(GdiTest, CopiesAsTheyAreLandExactlyWhereEveryEdgeAllows) {
    constexpr int kW = 40, kH = 30, kBlockW = 16, kBlockH = 15;
    struct Clip {
        const char* name;
        std::vector<RECT> pieces;  // empty: no clip region
    };
    const Clip clips[] = {{"none", {}},
                          {"one piece", {{5, 4, 33, 25}}},
                          {"two pieces", {{0, 0, 20, 30}, {24, 0, 40, 30}}}};
    struct Place {
        int x, y, srcX, srcY;
    };
    // Inside; on each edge of the destination; past each edge; reading past
    // the source's edges.
    const Place places[] = {{10, 8, 0, 0},  {0, 0, 2, 1},   {24, 15, 0, 0}, {-3, 5, 0, 0},
                            {30, 20, 0, 0}, {10, -4, 0, 0}, {10, 8, -5, 0}, {10, 8, 10, 3},
                            {4, 2, 0, 0},   {18, 8, 0, 0},  {26, 10, 0, 0}};
    for (bool mono : {false, true})
        for (const Clip& clip : clips)
            for (const Place& p : places)
                for (int origin : {0, 3}) {
                    const Image before = gditest::RandomImage(kW, kH, mono, 41);
                    const Image src = gditest::RandomImage(20, 17, mono, 43);
                    MemoryDC dest(before), source(src);
                    HRGN region = 0;
                    for (const RECT& piece : clip.pieces) {
                        HRGN part = CreateRectRgn(piece.left, piece.top, piece.right, piece.bottom);
                        if (!region) {
                            region = part;
                        } else {
                            CombineRgn(region, region, part, RGN_OR);
                            DeleteObject(part);
                        }
                    }
                    if (region) SelectClipRgn(dest.dc(), region);
                    SetWindowOrg(dest.dc(), origin, origin);
                    ASSERT_TRUE(BitBlt(dest.dc(), p.x + origin, p.y + origin, kBlockW, kBlockH,
                                       source.dc(), p.srcX, p.srcY, SRCCOPY));
                    SetWindowOrg(dest.dc(), 0, 0);
                    if (region) {
                        SelectClipRgn(dest.dc(), 0);
                        DeleteObject(region);
                    }
                    const Image after = dest.Read();
                    for (int y = 0; y < kH; ++y)
                        for (int x = 0; x < kW; ++x) {
                            const int sx = x - p.x + p.srcX, sy = y - p.y + p.srcY;
                            bool copied = x >= p.x && x < p.x + kBlockW && y >= p.y &&
                                          y < p.y + kBlockH && sx >= 0 && sx < src.width &&
                                          sy >= 0 && sy < src.height;
                            if (!clip.pieces.empty()) {
                                bool inClip = false;
                                for (const RECT& r : clip.pieces)
                                    inClip |=
                                        x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                                copied = copied && inClip;
                            }
                            ASSERT_EQ(after.At(x, y), copied ? src.At(sx, sy) : before.At(x, y))
                                << (mono ? "mono " : "colour ") << clip.name << " block at (" << p.x
                                << ", " << p.y << ") from (" << p.srcX << ", " << p.srcY
                                << ") origin " << origin << ": pixel (" << x << ", " << y << ")";
                        }
                }
}
