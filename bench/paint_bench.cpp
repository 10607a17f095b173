// A whole toolbar painted by the library against the same picture made
// with pixman, in the same run; before timing, both pictures are compared
// pixel for pixel.
//
// The screen is 640 pixels wide, so a toolbar window shows 27 buttons at
// most. The 100-button paint therefore runs the painter's walk (colours,
// strip selection, edge lines, separators, DRAWBUTTON for every button)
// into a memory bitmap as wide as the toolbar; the window paint runs the
// whole WM_PAINT of a screen-wide toolbar, erase and clipping included.
#include <cstring>
#include <sstream>
#include <string>

#include "bench/bench_host.h"
#include "bench/paired.h"
#include "bench/pixman_toolbar.h"
#include "model/row.h"
#include "render/globals.h"
#include "render/render.h"
#include "row_layout.h"
#include "w16host.h"

using namespace kextbar;

namespace {

constexpr int kRowHeight = 27;

// What TOOLBARPAINT does between BeginPaint and EndPaint, onto any context,
// with the erase that BeginPaint would do first.
void PaintInto(HDC hdc, TBHDR* pTBHdr, int width, int height) {
    GETSYSCOLORS(pTBHdr);
    PATB(hdc, 0, 0, width, height, rgbFace);
    nSelectedBM = -1;
    const HBITMAP hbmOld = SELECTBM(hdcGlyphs, pTBHdr, 0);
    if (!hbmOld) return;
    PATB(hdc, 0, 0, width - 1, 1, rgbHilight);
    PATB(hdc, 0, height - 1, width - 1, 1, rgbShadow);
    const int y = (height - kButtonHeight) / 2;
    WalkRow(pTBHdr->Buttons, pTBHdr->iNumButtons, [&](const RowItem& it) {
        const int x = it.xLeft;
        if (IsSeparator(*it.pButton)) {
            PATB(hdc, x + 3, y + 1, 1, kButtonHeight - 2, rgbShadow);
            PATB(hdc, x + 4, y + 1, 1, kButtonHeight - 2, rgbHilight);
            return true;
        }
        const RECT rc{x, y, x + kButtonWidth, y + kButtonHeight};
        if (RectVisible(hdc, &rc))
            DRAWBUTTON(hdc, x, y, kButtonWidth, kButtonHeight, pTBHdr,
                       &pTBHdr->Buttons[it.iRecord]);
        return true;
    });
    SelectObject(hdcGlyphs, hbmOld);
}

// The strip as the toolbar loaded it, for the reference painter.
bench::PixmanToolbar MakeReference(HWND toolbar) {
    const TBHDR* hdr = bench::Header(toolbar);
    int width = 0, height = 0;
    const std::vector<uint32_t> strip = bench::ReadBitmap(hdr->pBitmaps[0].hbm, &width, &height);
    return bench::PixmanToolbar(strip, width, height, {rgbFace, rgbShadow, rgbHilight, rgbFrame});
}

std::vector<TBBUTTON> Records(HWND toolbar) {
    const TBHDR* hdr = bench::Header(toolbar);
    return std::vector<TBBUTTON>(hdr->Buttons, hdr->Buttons + hdr->iNumButtons);
}

// Empty when the two pictures agree, else where they first differ.
template <class Got>
std::string Compare(Got got, const std::vector<uint32_t>& want, int width, int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t g = got(x, y) & 0xFFFFFF, w = want[y * width + x] & 0xFFFFFF;
            if (g == w) continue;
            std::ostringstream os;
            os << "pictures differ at (" << x << ", " << y << "): 0x" << std::hex << g
               << " against 0x" << w;
            return os.str();
        }
    return {};
}

// The 100-record toolbar and a memory bitmap as wide as its row (one
// column past the last button's rectangle), painted once.
class HundredButtons {
public:
    HundredButtons()
        : toolbar_(bench::MakeToolbar(bench::EveryLook(100))),
          records_(Records(toolbar_)),
          width_(testsupport::RowWidth(records_.data(), static_cast<int>(records_.size())) + 1) {
        HDC screen = GetDC(0);
        hdc_ = CreateCompatibleDC(screen);
        hbm_ = CreateCompatibleBitmap(screen, width_, kRowHeight);
        ReleaseDC(0, screen);
        hbmOld_ = SelectObject(hdc_, hbm_);
        Paint();
    }
    ~HundredButtons() {
        SelectObject(hdc_, hbmOld_);
        DeleteObject(hbm_);
        DeleteDC(hdc_);
        DestroyWindow(toolbar_);
    }
    HundredButtons(const HundredButtons&) = delete;
    HundredButtons& operator=(const HundredButtons&) = delete;

    void Paint() {
        PaintInto(hdc_, const_cast<TBHDR*>(bench::Header(toolbar_)), width_, kRowHeight);
    }
    HWND toolbar() const { return toolbar_; }
    HDC hdc() const { return hdc_; }
    const std::vector<TBBUTTON>& records() const { return records_; }
    int width() const { return width_; }
    std::size_t Bytes() const { return sizeof(uint32_t) * width_ * kRowHeight; }

private:
    HWND toolbar_;
    std::vector<TBBUTTON> records_;
    int width_;
    HDC hdc_;
    HBITMAP hbm_;
    HGDIOBJ hbmOld_;
};

void BM_Paint100Buttons_Gdi_vs_Pixman(benchmark::State& state) {
    HundredButtons row;
    const int width = row.width();
    bench::PixmanToolbar reference = MakeReference(row.toolbar());
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * kRowHeight);
    reference.Paint(pixels.data(), width, kRowHeight, width, row.records());
    const std::string diff =
        Compare([&](int x, int y) { return GetPixel(row.hdc(), x, y); }, pixels, width, kRowHeight);
    if (!diff.empty()) state.SkipWithError(diff.c_str());

    bench::Paired(
        state, 1, [&] { row.Paint(); },
        [&] { reference.Paint(pixels.data(), width, kRowHeight, width, row.records()); });
    state.counters["buttons"] = 100;
    state.counters["width"] = width;
}
BENCHMARK(BM_Paint100Buttons_Gdi_vs_Pixman)->UseManualTime();

// The same paint against memset writing as many bytes as the bitmap holds:
// how far the paint is from the memory's own speed.
void BM_Paint100Buttons_vs_MemsetSameBytes(benchmark::State& state) {
    HundredButtons row;
    std::vector<uint32_t> buffer(row.Bytes() / sizeof(uint32_t));
    int value = 0;
    bench::Paired(
        state, 1, [&] { row.Paint(); },
        [&] {
            std::memset(buffer.data(), ++value & 0x7F, row.Bytes());
            benchmark::ClobberMemory();
        });
    state.counters["bytes"] = static_cast<double>(row.Bytes());
}
BENCHMARK(BM_Paint100Buttons_vs_MemsetSameBytes)->UseManualTime();

void BM_PaintWindow_Gdi_vs_Pixman(benchmark::State& state) {
    const HWND toolbar = bench::MakeToolbar(bench::EveryLook(100));
    const std::vector<TBBUTTON> records = Records(toolbar);
    RECT rc;
    GetClientRect(toolbar, &rc);
    RECT owner;
    GetClientRect(bench::Owner(), &owner);
    const int width = owner.right;  // the part of the toolbar on the screen
    const int height = rc.bottom;

    InvalidateRect(toolbar, nullptr, TRUE);
    UpdateWindow(toolbar);
    bench::PixmanToolbar reference = MakeReference(toolbar);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    // The painter's edge lines run to the client's right edge, past the
    // screen: paint as wide, keep what the screen shows.
    std::vector<uint32_t> wide(static_cast<size_t>(rc.right) * height);
    reference.Paint(wide.data(), rc.right, height, rc.right, records);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[y * width + x] = wide[y * rc.right + x];
    W16SCREEN screen;
    W16GetScreen(&screen);
    POINT origin{0, 0};
    ClientToScreen(toolbar, &origin);
    const std::string diff = Compare(
        [&](int x, int y) { return screen.pixels[(origin.y + y) * screen.pitch + origin.x + x]; },
        pixels, width, height);
    if (!diff.empty()) state.SkipWithError(diff.c_str());

    bench::Paired(
        state, 1,
        [&] {
            InvalidateRect(toolbar, nullptr, TRUE);
            UpdateWindow(toolbar);
        },
        [&] { reference.Paint(wide.data(), width, height, rc.right, records); });
    state.counters["buttons"] = 100;
    state.counters["width"] = width;
    DestroyWindow(toolbar);
}
BENCHMARK(BM_PaintWindow_Gdi_vs_Pixman)->UseManualTime();

}  // namespace
