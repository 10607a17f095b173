// GDI drawing on the screen surface against the plain memory operation
// that moves the same bytes, in the same run: a large solid fill against
// memset per row, a 16 x 15 glyph copy against memcpy per row.
#include <cstring>
#include <vector>

#include "bench/paired.h"
#include "screen_dc.h"
#include "w16host.h"
#include "win16.h"

namespace {

constexpr int kFillW = 512, kFillH = 384;
constexpr int kGlyphW = 16, kGlyphH = 15;

HDC ScreenDC() {
    return w16::CreateWindowDC(0, 0,
                               w16::Region(w16::Rect{0, 0, W16_SCREEN_WIDTH, W16_SCREEN_HEIGHT}));
}

// A framebuffer-shaped buffer for the memory baselines.
std::vector<uint32_t> ScreenSizedBuffer() {
    return std::vector<uint32_t>(static_cast<size_t>(W16_SCREEN_WIDTH) * W16_SCREEN_HEIGHT);
}

void MemsetFill(std::vector<uint32_t>& screen) {
    for (int y = 30; y < 30 + kFillH; ++y)
        std::memset(screen.data() + y * W16_SCREEN_WIDTH + 40, 0xC0, kFillW * 4);
    benchmark::ClobberMemory();
}

// The toolbar's solid fill: ExtTextOut with ETO_OPAQUE and no text.
void BM_SolidFill_ExtTextOut_vs_Memset(benchmark::State& state) {
    HDC dc = ScreenDC();
    SetBkColor(dc, RGB(192, 192, 192));
    const RECT rect = {40, 30, 40 + kFillW, 30 + kFillH};
    std::vector<uint32_t> screen = ScreenSizedBuffer();
    bench::Paired(
        state, 1,
        [&] {
            ExtTextOut(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
            benchmark::ClobberMemory();
        },
        [&] { MemsetFill(screen); });
    w16::ReleaseWindowDC(dc);
    state.SetBytesProcessed(state.iterations() * kFillW * kFillH * 4);
}
BENCHMARK(BM_SolidFill_ExtTextOut_vs_Memset)->UseManualTime();

// The same fill as a PatBlt with a solid brush.
void BM_SolidFill_PatBlt_vs_Memset(benchmark::State& state) {
    HDC dc = ScreenDC();
    HBRUSH brush = CreateSolidBrush(RGB(192, 192, 192));
    HGDIOBJ old = SelectObject(dc, brush);
    std::vector<uint32_t> screen = ScreenSizedBuffer();
    bench::Paired(
        state, 1,
        [&] {
            PatBlt(dc, 40, 30, kFillW, kFillH, PATCOPY);
            benchmark::ClobberMemory();
        },
        [&] { MemsetFill(screen); });
    SelectObject(dc, old);
    DeleteObject(brush);
    w16::ReleaseWindowDC(dc);
    state.SetBytesProcessed(state.iterations() * kFillW * kFillH * 4);
}
BENCHMARK(BM_SolidFill_PatBlt_vs_Memset)->UseManualTime();

// The toolbar's glyph copy: SRCCOPY from a glyph strip in a memory context
// onto the screen.
void BM_Copy16x15_BitBlt_vs_Memcpy(benchmark::State& state) {
    constexpr int kBatch = 100;
    HDC screen = ScreenDC();
    HDC glyphs = CreateCompatibleDC(screen);
    HBITMAP strip = CreateCompatibleBitmap(screen, 10 * kGlyphW, kGlyphH);
    HGDIOBJ old = SelectObject(glyphs, strip);
    std::vector<uint32_t> buffer = ScreenSizedBuffer();
    std::vector<uint32_t> stripBuffer(static_cast<size_t>(10 * kGlyphW) * kGlyphH, 0x808080);
    bench::Paired(
        state, kBatch,
        [&] {
            BitBlt(screen, 103, 5, kGlyphW, kGlyphH, glyphs, 3 * kGlyphW, 0, SRCCOPY);
            benchmark::ClobberMemory();
        },
        [&] {
            for (int y = 0; y < kGlyphH; ++y)
                std::memcpy(buffer.data() + (5 + y) * W16_SCREEN_WIDTH + 103,
                            stripBuffer.data() + y * 10 * kGlyphW + 3 * kGlyphW, kGlyphW * 4);
            benchmark::ClobberMemory();
        });
    SelectObject(glyphs, old);
    DeleteObject(strip);
    DeleteDC(glyphs);
    w16::ReleaseWindowDC(screen);
    state.SetBytesProcessed(state.iterations() * kBatch * kGlyphW * kGlyphH * 4);
}
BENCHMARK(BM_Copy16x15_BitBlt_vs_Memcpy)->UseManualTime();

}  // namespace
