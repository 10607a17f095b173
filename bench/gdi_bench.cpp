// GDI drawing on the screen surface next to the plain memory operation that
// moves the same bytes, in the same run: a large solid fill against memset
// per row, a 16 x 15 glyph copy against memcpy per row.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/gdi_internal.h"
#include "platform/w16host.h"
#include "platform/win16.h"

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

void SetBytes(benchmark::State& state, int width, int height) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * width * height * 4);
}

// The toolbar's solid fill: ExtTextOut with ETO_OPAQUE and no text.
void BM_SolidFill_Gdi(benchmark::State& state) {
    HDC dc = ScreenDC();
    SetBkColor(dc, RGB(192, 192, 192));
    const RECT rect = {40, 30, 40 + kFillW, 30 + kFillH};
    for (auto _ : state) {
        ExtTextOut(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
        benchmark::ClobberMemory();
    }
    w16::ReleaseWindowDC(dc);
    SetBytes(state, kFillW, kFillH);
}
BENCHMARK(BM_SolidFill_Gdi);

// The same fill as a PatBlt with a solid brush.
void BM_SolidFill_PatBlt(benchmark::State& state) {
    HDC dc = ScreenDC();
    HBRUSH brush = CreateSolidBrush(RGB(192, 192, 192));
    HGDIOBJ old = SelectObject(dc, brush);
    for (auto _ : state) {
        PatBlt(dc, 40, 30, kFillW, kFillH, PATCOPY);
        benchmark::ClobberMemory();
    }
    SelectObject(dc, old);
    DeleteObject(brush);
    w16::ReleaseWindowDC(dc);
    SetBytes(state, kFillW, kFillH);
}
BENCHMARK(BM_SolidFill_PatBlt);

void BM_SolidFill_Memset(benchmark::State& state) {
    std::vector<uint32_t> screen = ScreenSizedBuffer();
    for (auto _ : state) {
        for (int y = 30; y < 30 + kFillH; ++y)
            std::memset(screen.data() + y * W16_SCREEN_WIDTH + 40, 0xC0, kFillW * 4);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(screen.data());
    SetBytes(state, kFillW, kFillH);
}
BENCHMARK(BM_SolidFill_Memset);

// The toolbar's glyph copy: SRCCOPY from a glyph strip in a memory context
// onto the screen.
void BM_Copy16x15_Gdi(benchmark::State& state) {
    HDC screen = ScreenDC();
    HDC glyphs = CreateCompatibleDC(screen);
    HBITMAP strip = CreateCompatibleBitmap(screen, 10 * kGlyphW, kGlyphH);
    HGDIOBJ old = SelectObject(glyphs, strip);
    for (auto _ : state) {
        BitBlt(screen, 103, 5, kGlyphW, kGlyphH, glyphs, 3 * kGlyphW, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    SelectObject(glyphs, old);
    DeleteObject(strip);
    DeleteDC(glyphs);
    w16::ReleaseWindowDC(screen);
    SetBytes(state, kGlyphW, kGlyphH);
}
BENCHMARK(BM_Copy16x15_Gdi);

void BM_Copy16x15_Memcpy(benchmark::State& state) {
    std::vector<uint32_t> screen = ScreenSizedBuffer();
    std::vector<uint32_t> strip(static_cast<size_t>(10 * kGlyphW) * kGlyphH, 0x808080);
    for (auto _ : state) {
        for (int y = 0; y < kGlyphH; ++y)
            std::memcpy(screen.data() + (5 + y) * W16_SCREEN_WIDTH + 103,
                        strip.data() + y * 10 * kGlyphW + 3 * kGlyphW, kGlyphW * 4);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(screen.data());
    SetBytes(state, kGlyphW, kGlyphH);
}
BENCHMARK(BM_Copy16x15_Memcpy);

}  // namespace
