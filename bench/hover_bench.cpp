// The mouse moving across a 30-button toolbar, one event per button: each
// WM_MOUSEMOVE hit-tests, takes the highlight from one button and gives it
// to the next (two invalidations), tells the owner and paints at once
// (UpdateWindow). The reference is the least any painter must do per
// event: the two buttons drawn again, one flat and one raised, by pixman.
#include <string>

#include "bench/bench_host.h"
#include "bench/paired.h"
#include "bench/pixman_toolbar.h"
#include "render/globals.h"
#include "row_layout.h"
#include "w16host.h"

using namespace kextbar;

namespace {

constexpr int kButtons = 30;

void BM_HoverMove30Buttons_vs_PixmanTwoButtons(benchmark::State& state) {
    const HWND toolbar = bench::MakeToolbar(bench::PlainButtons(kButtons));
    bench::HoverSweep sweep(toolbar);
    auto move = [&] { sweep.Next(); };

    const TBHDR* hdr = bench::Header(toolbar);
    int width = 0, height = 0;
    const std::vector<uint32_t> strip = bench::ReadBitmap(hdr->pBitmaps[0].hbm, &width, &height);
    bench::PixmanToolbar reference(strip, width, height,
                                   {rgbFace, rgbShadow, rgbHilight, rgbFrame});
    std::vector<TBBUTTON> two = bench::PlainButtons(2);
    two[1].fsState |= TBSTATE_HOVER;
    std::vector<uint32_t> pixels(
        static_cast<size_t>(testsupport::kRowLeft + 2 * testsupport::kButtonStep + 1) * 27);

    move();
    if (!(hdr->Buttons[0].fsState & TBSTATE_HOVER) || GetCapture() != toolbar)
        state.SkipWithError("the first move highlights nothing");

    bench::Paired(state, 1, move, [&] { reference.Paint(pixels.data(), 51, 27, 51, two); });
    state.counters["buttons"] = kButtons;
    SendMessage(toolbar, WM_CANCELMODE, 0, 0);
    DestroyWindow(toolbar);
    bench::Pump();
}
BENCHMARK(BM_HoverMove30Buttons_vs_PixmanTwoButtons)->UseManualTime();

}  // namespace
