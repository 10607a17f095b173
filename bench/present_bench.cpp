// What a front end spends per hover move presenting the screen: after one
// WM_MOUSEMOVE from a button to the next along a 30-button toolbar, its
// own copy of the screen is brought up to date either by copying the
// whole framebuffer (as the SDL front end did) or by copying only the
// damage rectangles (W16TakeScreenDamage). Only the copies are timed; the
// move itself is not. Subject: the damage copy; reference: the whole copy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "bench/bench_host.h"
#include "w16host.h"

namespace {

constexpr int kButtons = 30;
constexpr int kMaxDamage = 32;

// A front end's texture: a copy of the screen.
std::vector<uint32_t> g_copy(static_cast<size_t>(W16_SCREEN_WIDTH) * W16_SCREEN_HEIGHT);

size_t CopyWhole(const W16SCREEN& screen) {
    for (int y = 0; y < screen.height; ++y)
        std::memcpy(&g_copy[static_cast<size_t>(y) * W16_SCREEN_WIDTH],
                    screen.pixels + static_cast<ptrdiff_t>(y) * screen.pitch,
                    sizeof(uint32_t) * screen.width);
    return sizeof(uint32_t) * screen.width * screen.height;
}

size_t CopyDamage(const W16SCREEN& screen) {
    RECT damage[kMaxDamage];
    const int n = W16TakeScreenDamage(damage, kMaxDamage);
    size_t bytes = 0;
    for (int i = 0; i < n; ++i) {
        const RECT& r = damage[i];
        const size_t row = sizeof(uint32_t) * (r.right - r.left);
        for (int y = r.top; y < r.bottom; ++y)
            std::memcpy(&g_copy[static_cast<size_t>(y) * W16_SCREEN_WIDTH + r.left],
                        screen.pixels + static_cast<ptrdiff_t>(y) * screen.pitch + r.left, row);
        bytes += row * (r.bottom - r.top);
    }
    return bytes;
}

void BM_PresentHoverMove_Damage_vs_WholeScreen(benchmark::State& state) {
    const HWND toolbar = bench::MakeToolbar(bench::PlainButtons(kButtons));
    bench::HoverSweep sweep(toolbar);
    auto move = [&] { sweep.Next(); };
    W16SCREEN screen;
    W16GetScreen(&screen);
    move();
    CopyWhole(screen);
    RECT drop[kMaxDamage];
    W16TakeScreenDamage(drop, kMaxDamage);

    using Clock = std::chrono::steady_clock;
    double subjectSeconds = 0, referenceSeconds = 0;
    double subjectBytes = 0, referenceBytes = 0;
    for (auto _ : state) {
        move();
        const Clock::time_point t0 = Clock::now();
        subjectBytes += static_cast<double>(CopyDamage(screen));
        const Clock::time_point t1 = Clock::now();
        move();
        const Clock::time_point t2 = Clock::now();
        referenceBytes += static_cast<double>(CopyWhole(screen));
        const Clock::time_point t3 = Clock::now();
        W16TakeScreenDamage(drop, kMaxDamage);  // a whole copy needs none
        benchmark::ClobberMemory();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        subjectSeconds += s;
        referenceSeconds += std::chrono::duration<double>(t3 - t2).count();
    }
    const double moves = static_cast<double>(state.iterations());
    state.counters["subject_ns"] = subjectSeconds * 1e9 / moves;
    state.counters["reference_ns"] = referenceSeconds * 1e9 / moves;
    state.counters["ratio"] = referenceSeconds > 0 ? subjectSeconds / referenceSeconds : 0;
    state.counters["subject_bytes"] = subjectBytes / moves;
    state.counters["reference_bytes"] = referenceBytes / moves;
    state.SetItemsProcessed(state.iterations());
    SendMessage(toolbar, WM_CANCELMODE, 0, 0);
    DestroyWindow(toolbar);
    bench::Pump();
}
BENCHMARK(BM_PresentHoverMove_Damage_vs_WholeScreen)->UseManualTime();

}  // namespace
