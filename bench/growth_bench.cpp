// How the whole WM_PAINT of a toolbar grows with its record count, at 10,
// 1000 and 10000 records in every look (bench::EveryLook: buttons in each
// state, hidden ones, a separator after every ninth button) in the
// screen-wide window. The painter walks every record: a button whose
// rectangle misses the paint's clip box is skipped by RectVisible, a
// separator is always drawn and clipped away off the screen.
//
// The reference, in the same run, is the same WM_PAINT of a toolbar holding
// only the records that show on the screen, found from the tests' own row
// measures (row_layout.h). Client x is signed 16-bit and wraps, so a row
// longer than 65536 pixels comes round onto the screen again: the records
// of each lap that lands there show too, and the reference carries them to
// their places with wide separators whose lines fall off the screen. Ten
// records are narrower than the screen: there the reference holds the same
// records as the subject.
// Before timing, both toolbars are painted and the screen pixels of the
// subject compared with those of the reference.
//
// Counters besides bench::Paired's:
//   records            the subject's record count
//   shown              the records that show on the screen
//   shown_buttons      the buttons among them (what DRAWBUTTON draws)
//   laps               the stretches of the row that reach the screen
//   reference_records  the reference's records, the shown ones and the
//                      separators between laps
//   ns_per_record      (subject - reference) per record that does not show
// The complexity report fits the subject's time to N.
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_host.h"
#include "bench/paired.h"
#include "row_layout.h"
#include "w16host.h"

namespace {

// A separator's lines are drawn at these columns past its left edge.
constexpr int kSeparatorLine = 3, kSeparatorLines = 2;
// The widest step a separator of the reference takes between laps.
constexpr int kLongestStep = 30000;

// Client columns [lo, hi) of a toolbar are on the screen.
struct Columns {
    int lo, hi;
    bool Reach(int left, int width) const { return left < hi && left + width > lo; }
};

bool SeparatorShows(int left, const Columns& screen) {
    return screen.Reach(left + kSeparatorLine, kSeparatorLines);
}

bool Shows(const TBBUTTON& b, int left, const Columns& screen) {
    if (b.fsStyle & TBSTYLE_SEP) return SeparatorShows(left, screen);
    return screen.Reach(left, testsupport::kButtonWidth);
}

struct Shown {
    std::vector<TBBUTTON> records;  // for the reference toolbar
    int shown = 0, buttons = 0, laps = 0;
};

// The records of `all` that show, each at the left edge it has in the whole
// row: where records are left out, separators step the rest of the way,
// each starting where its own lines are off the screen.
Shown ShownRecords(const std::vector<TBBUTTON>& all, const Columns& screen) {
    const std::vector<std::optional<int>> lefts =
        testsupport::RecordLefts(all.data(), static_cast<int>(all.size()));
    Shown out;
    int x = testsupport::kRowLeft;  // where the reference's next record starts
    bool inLap = false;
    for (size_t i = 0; i < all.size(); ++i) {
        const TBBUTTON& b = all[i];
        if (!lefts[i]) continue;  // hidden: takes no room
        if (!Shows(b, *lefts[i], screen)) {
            inLap = false;
            continue;
        }
        if (!inLap) ++out.laps;
        inLap = true;
        while (x != *lefts[i]) {
            int step = static_cast<uint16_t>(*lefts[i] - x);
            // A step that ends on the screen is halved: the next one starts
            // where this one ends.
            if (step > kLongestStep)
                step = SeparatorShows(static_cast<int16_t>(x + kLongestStep), screen)
                           ? kLongestStep / 2
                           : kLongestStep;
            const TBBUTTON spacer{static_cast<int16_t>(step), 0, 0, TBSTYLE_SEP};
            out.records.push_back(spacer);
            x = testsupport::NextLeft(x, spacer);
        }
        out.records.push_back(b);
        x = testsupport::NextLeft(x, b);
        ++out.shown;
        if (!(b.fsStyle & TBSTYLE_SEP)) ++out.buttons;
    }
    return out;
}

void Repaint(HWND toolbar) {
    InvalidateRect(toolbar, nullptr, TRUE);
    UpdateWindow(toolbar);
}

POINT ScreenOrigin(HWND window) {
    POINT p{0, 0};
    ClientToScreen(window, &p);
    return p;
}

// Empty when both toolbars show the same pixels in `screen`, else where
// they first differ.
std::string CompareOnScreen(HWND subject, HWND reference, const Columns& screen) {
    RECT rc;
    GetClientRect(subject, &rc);
    W16SCREEN pixels;
    W16GetScreen(&pixels);
    const POINT s = ScreenOrigin(subject), r = ScreenOrigin(reference);
    auto at = [&](POINT o, int x, int y) {
        return pixels.pixels[(o.y + y) * pixels.pitch + o.x + x] & 0xFFFFFF;
    };
    for (int y = 0; y < rc.bottom; ++y)
        for (int x = screen.lo; x < screen.hi; ++x) {
            if (at(s, x, y) == at(r, x, y)) continue;
            std::ostringstream os;
            os << "pictures differ at client (" << x << ", " << y << "): 0x" << std::hex
               << at(s, x, y) << " against 0x" << at(r, x, y);
            return os.str();
        }
    return {};
}

void BM_PaintWideToolbar_vs_VisibleOnly(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<TBBUTTON> all = bench::EveryLook(n);
    const HWND subject = bench::MakeToolbar(all);
    if (!subject || bench::Header(subject)->iNumButtons != n) {
        state.SkipWithError("the toolbar does not hold the records");
        if (subject) DestroyWindow(subject);
        return;
    }
    // The owner's client area is the part of the screen a toolbar shows on.
    RECT owner;
    GetClientRect(bench::Owner(), &owner);
    const int left = ScreenOrigin(bench::Owner()).x - ScreenOrigin(subject).x;
    const Columns screen{left, left + owner.right};

    const Shown shown = ShownRecords(all, screen);
    const HWND reference = bench::MakeToolbar(shown.records);
    if (!reference) {
        state.SkipWithError("the reference toolbar was not made");
        DestroyWindow(subject);
        return;
    }
    // Below the subject, so that neither paints over the other; moving
    // sends no WM_SIZE, which would put it back.
    RECT rc;
    GetClientRect(subject, &rc);
    SetWindowPos(reference, 0, 0, 2 * rc.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    bench::Pump();

    Repaint(subject);
    Repaint(reference);
    const std::string diff = CompareOnScreen(subject, reference, screen);
    if (!diff.empty()) state.SkipWithError(diff.c_str());

    bench::Paired(
        state, 1, [&] { Repaint(subject); }, [&] { Repaint(reference); });
    const double beyond = n - shown.shown;
    if (beyond > 0)
        state.counters["ns_per_record"] =
            (state.counters["subject_ns"] - state.counters["reference_ns"]) / beyond;
    state.counters["records"] = n;
    state.counters["shown"] = shown.shown;
    state.counters["shown_buttons"] = shown.buttons;
    state.counters["laps"] = shown.laps;
    state.counters["reference_records"] = static_cast<double>(shown.records.size());
    state.SetComplexityN(n);
    DestroyWindow(reference);
    DestroyWindow(subject);
    bench::Pump();
}
BENCHMARK(BM_PaintWideToolbar_vs_VisibleOnly)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Complexity(benchmark::oN);

}  // namespace
