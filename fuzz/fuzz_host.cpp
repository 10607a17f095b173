#include "fuzz_host.h"

#include <cstdio>
#include <cstdlib>

#include "model/tbhdr.h"
#include "local_heap.h"
#include "render/globals.h"

using namespace kextbar;

namespace fuzz {

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

std::vector<uint8_t> Reader::Bytes(size_t n) {
    if (n > Left()) n = Left();
    std::vector<uint8_t> bytes(p_, p_ + n);
    p_ += n;
    return bytes;
}

void Pump() {
    MSG msg;
    for (int i = 0; i < 1000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE); ++i) DispatchMessage(&msg);
}

namespace {

constexpr char kOwnerClass[] = "KextbarFuzzOwner";

LRESULT CALLBACK DefaultOwner(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

WNDPROC g_ownerProc = DefaultOwner;

constexpr int kColourCount = COLOR_BTNHIGHLIGHT + 1;
COLORREF g_startColours[kColourCount];

// One class for every owner: the procedure of the owner being made is
// chosen through this one.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return g_ownerProc(hwnd, msg, wParam, lParam);
}

// A tracking pointer is null or on one of the n records.
bool OnRecord(const TBHDR* hdr, w16::NearPtr<TBBUTTON> p, int n) {
    if (!p) return true;
    const long offset = static_cast<long>(p.Near()) - w16::PtrToNear(hdr->Buttons);
    return offset >= 0 && offset % static_cast<long>(sizeof(TBBUTTON)) == 0 &&
           offset / static_cast<long>(sizeof(TBBUTTON)) < n;
}

}  // namespace

void StartHost() {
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
    for (COLORREF* saved : {&rgbSaveFace, &rgbSaveShadow, &rgbSaveHilight, &rgbSaveFrame,
                            &rgbSaveBtnText, &rgbSaveSelection, &rgbSaveWindow})
        *saved = 0xFFFFFFFFu;
}

HWND MakeOwner(WNDPROC proc) {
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
    const WORD word0 = GetWindowWord(toolbar, 0);
    Check(word0 != 0, "a live toolbar has its header in window word 0");
    const auto* hdr = static_cast<const TBHDR*>(w16::NearToPtr(word0));
    Check(LocalSize(word0) >= TbhdrSize(0), "window word 0 names a live block");
    const int n = hdr->iNumButtons;
    Check(n >= 0 && n <= kMaxButtons, "0 <= iNumButtons <= 10919");
    Check(LocalSize(word0) >= TbhdrSize(static_cast<unsigned long>(n)),
          "the header block holds its records");
    Check(OnRecord(hdr, hdr->pCaptureButton, n), "pCaptureButton is null or on a record");
    Check(OnRecord(hdr, hdr->pHoverButton, n), "pHoverButton is null or on a record");
    Check(hdr->nBitmaps >= 0, "nBitmaps >= 0");
    if (hdr->nBitmaps > 0) {
        Check(hdr->pBitmaps && LocalSize(hdr->pBitmaps.Near()) >=
                                   static_cast<unsigned>(hdr->nBitmaps) * sizeof(TBBMINFO),
              "the strip list is a live block of nBitmaps records");
    } else {
        Check(!hdr->pBitmaps, "no strip list without strips");
    }
    Check(hdr->hwndCommand == owner, "the owner stays the owner");
    if (GetCapture() == toolbar)
        Check(hdr->pCaptureButton || hdr->pHoverButton,
              "a toolbar holds the mouse only for a press or a highlight");
}

}  // namespace fuzz
