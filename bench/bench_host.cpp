/*
 * Builds, once per process, what the benchmarks draw on: the loaded library, an owner window as
 * wide as the screen, and a module holding a generated 16-colour glyph strip. TheHost creates all
 * of it on first use through a function-local static and aborts if any step fails, so Owner and
 * MakeToolbar work whatever order they are first called in. MakeToolbar makes a toolbar from that
 * strip and pumps its first messages. The record builders and HoverSweep give the benchmarks their
 * button rows and mouse movement.
 */
#include "bench_host.h"

#include <cstdlib>

#include "local_heap.h"
#include "packed_dib.h"
#include "row_layout.h"
#include "w16host.h"

using namespace kextbar;

namespace bench {
namespace {

// The resource id the strip is added under and that CREATETOOLBAR loads it by.
constexpr WORD kStripId = 1;

// Glyph art: a light grey cell with a framed shape whose colours depend on
// the glyph, white highlights and dark grey shading, so that masks, the
// embossing and the dither all have ink and background to tell apart.
// Indexes into testsupport::MappedAndOtherColours().
int ArtIndex(int glyph, int x, int y) {
    // Checks run from the outside in: the two outer pixels are grey, then row and column 2 are
    // white before the dark edge, so corner (13, 2) is white. Inside the black frame, glyph 0 at
    // (4, 4) gives 4 + (0 + 1 + 1) % 12 = 6.
    constexpr int kGrey = 2, kBlack = 0, kDark = 1, kWhite = 3;
    if (x < 2 || x > 13 || y < 2 || y > 12) return kGrey;
    if (x == 2 || y == 2) return kWhite;
    if (x == 13 || y == 12) return kDark;
    if (x == 3 || y == 3 || x == 12 || y == 11) return kBlack;
    return 4 + (glyph + x / 3 + y / 4) % 12;
}

std::vector<uint8_t> StripDib() {
    return testsupport::GlyphStripDib(kGlyphs, testsupport::MappedAndOtherColours(), ArtIndex);
}

struct Host {
    HWND owner = 0;
    HINSTANCE module = 0;
};

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The lambda runs only on the first call. A load result below 32 is taken as failure.
Host& TheHost() {
    static Host host = [] {
        Host h;
        if (!KextbarRegister() || W16LoadImplicit("KEXTBAR") < 32) std::abort();
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.hbrBackground = COLOR_WINDOW + 1;
        wc.lpszClassName = "KextbarBenchOwner";
        RegisterClass(&wc);
        h.owner = CreateWindow("KextbarBenchOwner", "bench", WS_VISIBLE, 0, 0, W16_SCREEN_WIDTH,
                               200, 0, 0, 0, nullptr);
        h.module = W16CreateModule("KEXTBARBENCH");
        const std::vector<uint8_t> dib = StripDib();
        if (!h.owner || !h.module ||
            W16AddBitmapResource(h.module, kStripId, dib.data(), static_cast<DWORD>(dib.size())) !=
                W16_OK)
            std::abort();
        return h;
    }();
    return host;
}

}  // namespace

HWND Owner() { return TheHost().owner; }

HWND MakeToolbar(const std::vector<TBBUTTON>& records) {
    Host& host = TheHost();
    // CREATETOOLBAR is passed a non-const pointer, so it gets a local copy rather than the
    // caller's const records.
    std::vector<TBBUTTON> copy = records;
    const HWND toolbar = CREATETOOLBAR(host.owner, WS_VISIBLE, 1, kGlyphs, host.module, kStripId,
                                       copy.data(), static_cast<int>(copy.size()));
    // Handles the messages queued by creation, paints included, before the toolbar is returned.
    Pump();
    return toolbar;
}

void Pump() {
    MSG msg;
    // At most 1000 messages per call, so the loop ends even if dispatching keeps posting more.
    for (int i = 0; i < 1000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE); ++i) DispatchMessage(&msg);
}

const TBHDR* Header(HWND toolbar) {
    // Window word 0 holds a near pointer to the toolbar's TBHDR, turned here into a host pointer.
    return static_cast<const TBHDR*>(w16::NearToPtr(GetWindowWord(toolbar, 0)));
}

std::vector<TBBUTTON> EveryLook(int n) {
    static const BYTE kStates[] = {
        TBSTATE_ENABLED,
        TBSTATE_ENABLED | TBSTATE_HOVER,
        TBSTATE_ENABLED | TBSTATE_PRESSED,
        TBSTATE_ENABLED | TBSTATE_CHECKED,
        TBSTATE_ENABLED | TBSTATE_CHECKED | TBSTATE_HOVER,
        TBSTATE_ENABLED | TBSTATE_CHECKED | TBSTATE_PRESSED,
        0,
        TBSTATE_CHECKED,
        TBSTATE_PRESSED,
        TBSTATE_ENABLED | TBSTATE_INDETERMINATE,
        TBSTATE_ENABLED | TBSTATE_INDETERMINATE | TBSTATE_PRESSED,
        TBSTATE_INDETERMINATE,
        TBSTATE_ENABLED | TBSTATE_HIDDEN,
    };
    constexpr int kLooks = sizeof kStates / sizeof kStates[0];
    std::vector<TBBUTTON> records;
    // The loop counts records, so separators are part of n. With n = 12, records 0 to 8 are
    // buttons 0 to 8, record 9 is a separator, and records 10 and 11 are buttons 9 and 10 with
    // states kStates[9] and kStates[10].
    for (int i = 0, button = 0; static_cast<int>(records.size()) < n; ++i) {
        if (i % 10 == 9) {
            records.push_back(TBBUTTON{8, 0, 0, TBSTYLE_SEP});
            continue;
        }
        records.push_back(TBBUTTON{static_cast<int16_t>(button % kGlyphs),
                                   static_cast<int16_t>(100 + button), kStates[button % kLooks],
                                   TBSTYLE_CHECK});
        ++button;
    }
    return records;
}

std::vector<TBBUTTON> PlainButtons(int n) {
    std::vector<TBBUTTON> records;
    for (int i = 0; i < n; ++i)
        records.push_back(TBBUTTON{static_cast<int16_t>(i % kGlyphs), static_cast<int16_t>(100 + i),
                                   TBSTATE_ENABLED, TBSTYLE_BUTTON});
    return records;
}

std::vector<uint32_t> ReadBitmap(HBITMAP hbm, int* width, int* height) {
    BITMAP bm{};
    GetObject(hbm, sizeof bm, &bm);
    *width = bm.bmWidth;
    *height = bm.bmHeight;
    std::vector<uint32_t> pixels(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, hbm);
    for (int y = 0; y < bm.bmHeight; ++y)
        for (int x = 0; x < bm.bmWidth; ++x)
            pixels[static_cast<size_t>(y) * bm.bmWidth + x] = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return pixels;
}

HoverSweep::HoverSweep(HWND toolbar) : toolbar_(toolbar) {
    RECT owner;
    GetClientRect(Owner(), &owner);
    // The button slots counted from the row's left offset across the owner's client width, divided
    // by the button step.
    visible_ = (owner.right - testsupport::kRowLeft - 1) / testsupport::kButtonStep;
}

void HoverSweep::Next() {
    constexpr int kRowY = 12;
    SendMessage(toolbar_, WM_MOUSEMOVE, 0,
                MAKELPARAM(testsupport::kRowLeft + testsupport::kButtonStep * slot_ + 11, kRowY));
    // Reverses at either end, so with visible_ 3 the slots run 0, 1, 2, 1, 0, 1 and so on.
    if (slot_ + step_ < 0 || slot_ + step_ >= visible_) step_ = -step_;
    slot_ += step_;
}

}  // namespace bench
