/*
 * Implements the fuzz host that the targets share. Check turns any broken rule into an abort,
 * Reader::Bytes copies input while clamping to what is left, and Pump drains the queue with a
 * bound. StartHost must run before anything else: it loads the library once, registers the single
 * owner class, and snapshots the system colours that ResetColours later restores. All owners share
 * OwnerProc, which forwards to whichever procedure MakeOwner last set. CountLive and
 * CheckNothingLeft compare platform counts from before and after one input, and CheckToolbar reads
 * the toolbar header through window word 0.
 */
#include "fuzz_host.h"

#include <cstdio>
#include <cstdlib>

#include "local_heap.h"
#include "model/invariants.h"
#include "model/tbhdr.h"
#include "render/globals.h"

using namespace kextbar;

namespace fuzz {

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

std::vector<uint8_t> Reader::Bytes(size_t n) {
    // Asking for more than remains yields only the remainder: Bytes(10) with 4 bytes left copies 4
    // and leaves the reader empty.
    if (n > Left()) n = Left();
    std::vector<uint8_t> bytes(p_, p_ + n);
    p_ += n;
    return bytes;
}

void Pump() {
    MSG msg;
    // The bound of 1000 stops the pump even if handling messages keeps posting new ones.
    for (int i = 0; i < 1000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE); ++i) DispatchMessage(&msg);
}

namespace {

constexpr char kOwnerClass[] = "KextbarFuzzOwner";

LRESULT CALLBACK DefaultOwner(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// OwnerProc reads this on every message to every owner, so a later MakeOwner also changes the
// procedure of any owner still alive.
WNDPROC g_ownerProc = DefaultOwner;

constexpr int kColourCount = COLOR_BTNHIGHLIGHT + 1;
COLORREF g_startColours[kColourCount];

// One class for every owner: the procedure of the owner being made is
// chosen through this one.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return g_ownerProc(hwnd, msg, wParam, lParam);
}

}  // namespace

void StartHost() {
    // Every input calls this, but only the first call registers and loads anything.
    static bool started = false;
    if (started) return;
    started = true;
    Check(KextbarRegister(), "the library registers");
    Check(W16LoadImplicit("KEXTBAR") >= 32, "the library loads");
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hbrBackground = COLOR_WINDOW + 1;
    wc.lpszClassName = kOwnerClass;
    Check(RegisterClass(&wc), "the owner class registers");
    for (int i = 0; i < kColourCount; ++i) g_startColours[i] = GetSysColor(i);
}

void ResetColours() {
    int indexes[kColourCount];
    for (int i = 0; i < kColourCount; ++i) indexes[i] = i;
    SetSysColors(kColourCount, indexes, g_startColours);
    // 0xFFFFFFFF is a value RGB() never produces, so no saved colour can equal a current one.
    for (COLORREF* saved : {&rgbSaveFace, &rgbSaveShadow, &rgbSaveHilight, &rgbSaveFrame,
                            &rgbSaveBtnText, &rgbSaveSelection, &rgbSaveWindow})
        *saved = 0xFFFFFFFFu;
}

HWND MakeOwner(WNDPROC proc) {
    // This must be set before CreateWindow, because the creation messages already pass through
    // OwnerProc.
    g_ownerProc = proc ? proc : DefaultOwner;
    return CreateWindow(kOwnerClass, "owner", WS_VISIBLE, 40, 30, 400, 200, 0, 0, 0, nullptr);
}

LiveCounts CountLive() {
    return {W16CountGdiObjects(), W16CountLocalBlocks(), W16CountWindows(),
            W16CountLoadedResources()};
}

void CheckNothingLeft(const LiveCounts& before) {
    const LiveCounts now = CountLive();
    Check(now.gdiObjects == before.gdiObjects, "no GDI object left behind");
    Check(now.localBlocks == before.localBlocks, "no local block left behind");
    Check(now.windows == before.windows, "no window left behind");
    Check(now.loadedResources == before.loadedResources, "no resource left loaded");
    Check(GetCapture() == 0, "nobody holds the mouse");
    Check(iInitCount <= 0 && iDitherCount <= 0, "no reference to the shared objects left");
    Check(!hdcGlyphs && !hdcMono && !hbmMono && !hbrDither, "the shared objects are deleted");
}

void CheckToolbar(HWND toolbar, HWND owner) {
    Check(GetWindowWord(toolbar, 0) != 0, "a live toolbar has its header in window word 0");
    if (const char* rule = BrokenHeaderRule(toolbar)) Check(false, rule);
    // This runs only after BrokenHeaderRule found nothing wrong, since Check aborts otherwise.
    const auto* hdr = static_cast<const TBHDR*>(w16::NearToPtr(GetWindowWord(toolbar, 0)));
    Check(hdr->hwndCommand == owner, "the owner stays the owner");
    if (GetCapture() == toolbar)
        Check(hdr->pCaptureButton || hdr->pHoverButton,
              "a toolbar holds the mouse only for a press or a highlight");
}

}  // namespace fuzz
