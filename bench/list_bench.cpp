// The list operations at 10, 1000 and 10919 records (the most a header
// holds; where the local heap gives less, the most it gives, shown in the
// records counter), each against the same walk over a std::vector, in the
// same run.
// Each lookup is made to walk every record: the hit test aims at the last
// button, past narrow separators, and the id looked for is the last one's.
// Insertion puts one record at the front (moving all of them) and the
// last record is then deleted, so that the count stays put. Complexity
// reports give the fit of the time against the record count.
#include <algorithm>
#include <vector>

#include "bench/bench_host.h"
#include "bench/paired.h"
#include "model/model.h"
#include "row_layout.h"

using namespace kextbar;

namespace {

constexpr int kSeparatorWidth = 2;
constexpr int kRowY = 12;

// n - 1 separators of width 2 and a button at the end; ids run from 1.
std::vector<TBBUTTON> Row(int n) {
    std::vector<TBBUTTON> records;
    for (int i = 0; i < n - 1; ++i)
        records.push_back(TBBUTTON{kSeparatorWidth, static_cast<int16_t>(i + 1), 0, TBSTYLE_SEP});
    records.push_back(TBBUTTON{0, static_cast<int16_t>(n), TBSTATE_ENABLED, TBSTYLE_BUTTON});
    return records;
}

bool Holds(int n) {
    const HWND toolbar = bench::MakeToolbar(Row(n));
    const bool holds = toolbar && bench::Header(toolbar)->iNumButtons == n;
    if (toolbar) DestroyWindow(toolbar);
    return holds;
}

// n, or the most records up to n that the local heap gives one header: the
// segment also holds the heap's own bookkeeping and the other blocks of
// the library, so 10919 records (a 65530-byte block) do not fit.
int Fitting(int n) {
    if (Holds(n)) return n;
    int lo = 1, hi = n;  // lo fits, hi does not
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (Holds(mid) ? lo : hi) = mid;
    }
    return lo;
}

// A toolbar holding exactly n records.
HWND RowToolbar(benchmark::State& state, int n) {
    const HWND toolbar = bench::MakeToolbar(Row(n));
    if (!toolbar || bench::Header(toolbar)->iNumButtons != n) {
        state.SkipWithError("the local heap does not hold the records");
        if (toolbar) DestroyWindow(toolbar);
        return 0;
    }
    state.counters["records"] = n;
    return toolbar;
}

int PlainHitTest(const std::vector<TBBUTTON>& records, int x, int y) {
    x -= testsupport::kRowLeft;
    y -= testsupport::kRowTop;
    if (x < 0 || y < 0 || y >= testsupport::kButtonHeight) return -1;
    for (size_t i = 0; i < records.size(); ++i) {
        const TBBUTTON& b = records[i];
        if (b.fsState & TBSTATE_HIDDEN) continue;
        const bool sep = (b.fsStyle & TBSTYLE_SEP) != 0;
        x -= sep ? b.iBitmap : testsupport::kButtonStep;
        if (x < 0) return sep ? -1 - static_cast<int>(i) : static_cast<int>(i);
    }
    return -1 - static_cast<int>(records.size());
}

void BM_TBHITTEST_vs_Vector(benchmark::State& state) {
    const int n = Fitting(static_cast<int>(state.range(0)));
    const HWND toolbar = RowToolbar(state, n);
    if (!toolbar) return;
    const TBHDR* hdr = bench::Header(toolbar);
    const std::vector<TBBUTTON> records = Row(n);
    const int16_t x = static_cast<int16_t>(4 + kSeparatorWidth * (n - 1) + 11);
    if (TBHITTEST(hdr, x, kRowY) != n - 1 || PlainHitTest(records, x, kRowY) != n - 1)
        state.SkipWithError("the point is not on the last button");
    bench::Paired(
        state, 16, [&] { benchmark::DoNotOptimize(TBHITTEST(hdr, x, kRowY)); },
        [&] { benchmark::DoNotOptimize(PlainHitTest(records, x, kRowY)); });
    state.SetComplexityN(n);
    DestroyWindow(toolbar);
}

void BM_POSITIONFROMID_vs_Vector(benchmark::State& state) {
    const int n = Fitting(static_cast<int>(state.range(0)));
    const HWND toolbar = RowToolbar(state, n);
    if (!toolbar) return;
    const TBHDR* hdr = bench::Header(toolbar);
    const std::vector<TBBUTTON> records = Row(n);
    const int16_t id = static_cast<int16_t>(n);
    auto plain = [&] {
        return std::find_if(records.begin(), records.end(),
                            [&](const TBBUTTON& b) { return b.idCommand == id; }) -
               records.begin();
    };
    if (POSITIONFROMID(hdr, id) != n - 1 || plain() != n - 1)
        state.SkipWithError("the id is not the last record's");
    bench::Paired(
        state, 16, [&] { benchmark::DoNotOptimize(POSITIONFROMID(hdr, id)); },
        [&] { benchmark::DoNotOptimize(plain()); });
    state.SetComplexityN(n);
    DestroyWindow(toolbar);
}

void BM_InsertButtons_vs_Vector(benchmark::State& state) {
    // The record inserted is one more than the toolbar holds between calls.
    const int n = Fitting(static_cast<int>(state.range(0)));
    const HWND toolbar = RowToolbar(state, n - 1);
    if (!toolbar) return;
    std::vector<TBBUTTON> records = Row(n - 1);
    const TBBUTTON added{3, 9999, TBSTATE_ENABLED, TBSTYLE_BUTTON};
    bool ok = true;
    bench::Paired(
        state, 1,
        [&] {
            // Insertion may move the header: read it afresh each time.
            ok &= InsertButtons(toolbar, const_cast<TBHDR*>(bench::Header(toolbar)), 0, 1,
                                &added) == 1;
            TBHDR* hdr = const_cast<TBHDR*>(bench::Header(toolbar));
            DeleteButton(toolbar, hdr, static_cast<UINT>(hdr->iNumButtons - 1));
        },
        [&] {
            records.insert(records.begin(), added);
            records.pop_back();
            benchmark::ClobberMemory();
        });
    if (!ok) state.SkipWithError("an insertion was refused");
    state.counters["records"] = n;
    state.SetComplexityN(n);
    DestroyWindow(toolbar);
    bench::Pump();
}

constexpr int kMost = kMaxButtons;

BENCHMARK(BM_TBHITTEST_vs_Vector)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(kMost)
    ->UseManualTime()
    ->Complexity(benchmark::oN);
BENCHMARK(BM_POSITIONFROMID_vs_Vector)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(kMost)
    ->UseManualTime()
    ->Complexity(benchmark::oN);
BENCHMARK(BM_InsertButtons_vs_Vector)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(kMost)
    ->UseManualTime()
    ->Complexity(benchmark::oN);

}  // namespace
