/*
 * SetUp disarms the failing allocator, clears W16 failures, registers a window class and records
 * the counts of windows, GDI objects, local blocks and loaded resources. TearDown dispatches
 * pending messages, then requires the counts to match the start. Top creates a visible top-level
 * window.
 */
#include "oom.h"

#include <ostream>

namespace oom {

void PrintTo(const Counts& c, std::ostream* os) {
    *os << "{windows " << c.windows << ", GDI objects " << c.gdiObjects << ", local blocks "
        << c.localBlocks << ", loaded resources " << c.loadedResources << "}";
}

void OutOfMemory::SetUp() {
    failing::Disarm();
    W16ClearFailures();
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = kInstance;
    wc.hbrBackground = COLOR_WINDOW + 1;
    wc.lpszClassName = kClass;
    ASSERT_TRUE(RegisterClass(&wc));
    start_ = Counts::Now();
}

void OutOfMemory::TearDown() {
    failing::Disarm();
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    EXPECT_EQ(Counts::Now(), start_) << "left behind";
    EXPECT_TRUE(UnregisterClass(kClass, kInstance));
}

HWND OutOfMemory::Top(int x, int y, int cx, int cy) {
    HWND hwnd = CreateWindow(kClass, "", WS_VISIBLE, x, y, cx, cy, 0, 0, kInstance, nullptr);
    EXPECT_NE(hwnd, 0);
    UpdateWindow(hwnd);
    return hwnd;
}

}  // namespace oom
