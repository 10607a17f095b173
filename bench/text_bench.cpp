// Text: TextOut of an 80-character line in the System font on the screen,
// against the same glyphs drawn through FreeType at run time (the face the
// System font is baked from, at the pixel size it is baked at, rendered
// monochrome once and cached), blitted pixel by pixel by a plain loop with
// the same cell placement. Before timing, the two pictures must be equal
// pixel for pixel.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bench/paired.h"
#include "font_data.h"
#include "screen_dc.h"
#include "w16host.h"
#include "win16.h"

namespace {

constexpr int kX = 8, kY = 100;
// 595 pixels wide in the System font: the plain loop of the reference does
// not clip, so the line must fit on the screen's row.
const char kLine[] =
    "The quick brown fox jumps over the lazy dog, then it naps in the sun until dusk.";
static_assert(sizeof kLine - 1 == 80, "an 80-character line");

// One glyph as FreeType renders it, kept in its cell: ink columns from
// `inkX`, rows from `inkY` below the cell's top.
struct CachedGlyph {
    int advance = 0, inkX = 0, inkY = 0, width = 0, rows = 0, pitch = 0;
    std::vector<unsigned char> bits;  // FreeType's monochrome rows
};

class FreeTypeText {
public:
    FreeTypeText(const char* file, int pixelSize, int ascent) : ascent_(ascent) {
        ok_ = !FT_Init_FreeType(&library_) && !FT_New_Face(library_, file, 0, &face_) &&
              !FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
    }
    ~FreeTypeText() {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    bool ok() const { return ok_; }

    // The cell rule of the baked fonts: a cell is as wide as the advance,
    // widened to hold ink that passes either side.
    const CachedGlyph& Glyph(unsigned char c) {
        CachedGlyph& g = cache_[c];
        if (!loaded_[c]) {
            loaded_[c] = true;
            if (FT_Load_Char(face_, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) return g;
            const FT_GlyphSlot slot = face_->glyph;
            const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
            const int left = std::min(0, slot->bitmap_left);
            g.advance =
                std::max(advance, slot->bitmap_left + static_cast<int>(slot->bitmap.width)) - left;
            g.inkX = slot->bitmap_left - left;
            g.inkY = ascent_ - slot->bitmap_top;
            g.width = static_cast<int>(slot->bitmap.width);
            g.rows = static_cast<int>(slot->bitmap.rows);
            g.pitch = slot->bitmap.pitch;
            g.bits.assign(slot->bitmap.buffer, slot->bitmap.buffer + g.rows * g.pitch);
        }
        return g;
    }

    void Draw(uint32_t* pixels, int pitch, int x, int y, const char* text, uint32_t ink) {
        for (const char* p = text; *p; ++p) {
            const CachedGlyph& g = Glyph(static_cast<unsigned char>(*p));
            for (int r = 0; r < g.rows; ++r) {
                uint32_t* row = pixels + (y + g.inkY + r) * pitch + x + g.inkX;
                const unsigned char* bits = g.bits.data() + r * g.pitch;
                for (int i = 0; i < g.width; ++i)
                    if (bits[i >> 3] & (0x80 >> (i & 7))) row[i] = ink;
            }
            x += g.advance;
        }
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    bool ok_ = false;
    int ascent_;
    CachedGlyph cache_[256];
    bool loaded_[256] = {};
};

HDC ScreenDC() {
    return w16::CreateWindowDC(0, 0,
                               w16::Region(w16::Rect{0, 0, W16_SCREEN_WIDTH, W16_SCREEN_HEIGHT}));
}

void BM_TextOut80_Baked_vs_FreeType(benchmark::State& state) {
    HDC dc = ScreenDC();
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    FreeTypeText reference(KEXTBAR_BENCH_SYSTEM_FONT, tm.tmHeight - tm.tmInternalLeading,
                           tm.tmAscent);
    if (!reference.ok()) {
        state.SkipWithError("FreeType cannot open the System font's face");
        w16::ReleaseWindowDC(dc);
        return;
    }
    std::vector<uint32_t> buffer(static_cast<size_t>(W16_SCREEN_WIDTH) * W16_SCREEN_HEIGHT);
    W16SCREEN screen;
    W16GetScreen(&screen);
    const uint32_t paper = RGB(255, 255, 255), ink = RGB(0, 0, 128);
    const RECT band = {0, kY, W16_SCREEN_WIDTH, kY + tm.tmHeight};
    SetBkColor(dc, paper);
    SetTextColor(dc, ink);
    SetBkMode(dc, TRANSPARENT);
    const int n = static_cast<int>(sizeof kLine - 1);
    if (kX + LOWORD(GetTextExtent(dc, kLine, n)) > W16_SCREEN_WIDTH) {
        state.SkipWithError("the line does not fit on the screen");
        w16::ReleaseWindowDC(dc);
        return;
    }

    // The same picture both ways first.
    ExtTextOut(dc, 0, 0, ETO_OPAQUE, &band, nullptr, 0, nullptr);
    TextOut(dc, kX, kY, kLine, n);
    std::fill(buffer.begin(), buffer.end(), paper);
    reference.Draw(buffer.data(), W16_SCREEN_WIDTH, kX, kY, kLine, ink);
    for (int y = kY; y < kY + tm.tmHeight; ++y)
        if (std::memcmp(screen.pixels + y * screen.pitch, buffer.data() + y * W16_SCREEN_WIDTH,
                        sizeof(uint32_t) * W16_SCREEN_WIDTH) != 0) {
            state.SkipWithError(("the pictures differ on row " + std::to_string(y)).c_str());
            w16::ReleaseWindowDC(dc);
            return;
        }

    bench::Paired(
        state, 20,
        [&] {
            TextOut(dc, kX, kY, kLine, n);
            benchmark::ClobberMemory();
        },
        [&] {
            reference.Draw(buffer.data(), W16_SCREEN_WIDTH, kX, kY, kLine, ink);
            benchmark::ClobberMemory();
        });
    w16::ReleaseWindowDC(dc);
}
BENCHMARK(BM_TextOut80_Baked_vs_FreeType)->UseManualTime();

}  // namespace
