// Window manager calls with each of their allocations refused in turn: a
// refused call gives its failure result with nothing made or changed, or,
// where the change already stands and only its repaint ran short, its
// result; the platform works on afterwards.
#include <vector>

#include "oom.h"
#include "w16host.h"

namespace {

using oom::EachAllocation;
using oom::OutOfMemory;

RECT WindowRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

COLORREF ScreenPixel(int x, int y) {
    W16SCREEN screen;
    W16GetScreen(&screen);
    return screen.pixels[y * screen.pitch + x] & 0xFFFFFF;
}

void Pump() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

TEST_F(OutOfMemory, RegisterClassGivesFalseAndRegistersNothing) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = oom::kInstance;
    wc.lpszClassName = "OomRegistered";
    wc.lpszMenuName = "OomMenu";
    const std::size_t refusals = EachAllocation([&](std::size_t nth) {
        failing::Arm(nth);
        const BOOL registered = RegisterClass(&wc);
        const bool refused = failing::Disarm();
        WNDCLASS found;
        EXPECT_EQ(registered, refused ? FALSE : TRUE) << "allocation " << nth;
        EXPECT_EQ(GetClassInfo(oom::kInstance, "OomRegistered", &found), registered);
        if (registered) {
            EXPECT_TRUE(UnregisterClass("OomRegistered", oom::kInstance));
        }
        return refused;
    });
    EXPECT_GT(refusals, 0u);
}

// A top-level window with a border and a child, both shown: each
// allocation refused once, and every allocation from one on refused.
TEST_F(OutOfMemory, CreateWindowGivesZeroAndLeavesNoWindow) {
    for (bool andAfter : {false, true}) {
        SCOPED_TRACE(andAfter ? "every allocation from one on refused" : "one allocation refused");
        std::size_t failed = 0;
        const std::size_t refusals = EachAllocation([&](std::size_t nth) {
            const oom::Counts before = oom::Counts::Now();
            failing::Arm(nth, andAfter);
            const HWND top = CreateWindow(oom::kClass, "", WS_VISIBLE | WS_BORDER, 20, 20, 120, 90,
                                          0, 0, oom::kInstance, nullptr);
            const HWND child = top ? CreateWindow(oom::kClass, "", WS_CHILD | WS_VISIBLE, 5, 5, 40,
                                                  30, top, 0, oom::kInstance, nullptr)
                                   : 0;
            const bool refused = failing::Disarm();
            // A refusal in the repaint of a window shown at its creation
            // leaves the window made: only a refusal before it fails the
            // call.
            failed += top == 0 || child == 0;
            if (!top) {
                EXPECT_EQ(oom::Counts::Now(), before) << "allocation " << nth;
            }
            if (top && !child) {
                EXPECT_EQ(W16CountWindows(), before.windows + 1);
            }
            if (!refused) {
                EXPECT_NE(child, 0);
            }
            if (top) {
                EXPECT_TRUE(DestroyWindow(top));
            }
            EXPECT_EQ(oom::Counts::Now(), before) << "allocation " << nth;
            Pump();
            return refused;
        });
        EXPECT_GT(refusals, 0u);
        EXPECT_GT(failed, 0u) << "no refusal failed the call";
    }
    // The platform works on: a window made now is painted in its colour.
    const HWND hwnd = Top(200, 150, 60, 40);
    EXPECT_EQ(ScreenPixel(230, 170), GetSysColor(COLOR_WINDOW));
    DestroyWindow(hwnd);
}

// Each window's update region grows whole or not at all. Four pieces are
// pending already, so that the fifth needs more room than a region keeps
// in itself.
TEST_F(OutOfMemory, InvalidateRectAddsTheWholeRectangleOrNothing) {
    const HWND hwnd = Top(30, 30, 100, 80);
    const RECT pending[] = {{10, 10, 15, 20}, {17, 10, 22, 20}, {24, 10, 29, 20}, {31, 10, 36, 20}};
    const RECT added = {25, 15, 60, 50};
    const std::size_t refusals = EachAllocation([&](std::size_t nth) {
        for (const RECT& piece : pending) InvalidateRect(hwnd, &piece, FALSE);
        failing::Arm(nth);
        InvalidateRect(hwnd, &added, FALSE);
        const bool refused = failing::Disarm();
        RECT box;
        GetUpdateRect(hwnd, &box, FALSE);
        const RECT one = {10, 10, 36, 20}, both = {10, 10, 60, 50};
        EXPECT_TRUE(refused ? Same(box, one) || Same(box, both) : Same(box, both))
            << "allocation " << nth << ": " << box.left << "," << box.top << "," << box.right << ","
            << box.bottom;
        ValidateRect(hwnd, nullptr);
        return refused;
    });
    EXPECT_GT(refusals, 0u);
    DestroyWindow(hwnd);
}

// The update region is valid afterwards even when no context could be
// had, so that the window is not sent WM_PAINT for ever.
TEST_F(OutOfMemory, BeginPaintGivesNoContextAndValidates) {
    const HWND hwnd = Top(30, 30, 100, 80);
    std::size_t failed = 0;
    const std::size_t refusals = EachAllocation([&](std::size_t nth) {
        InvalidateRect(hwnd, nullptr, TRUE);
        const int objects = W16CountGdiObjects();
        PAINTSTRUCT ps;
        failing::Arm(nth);
        const HDC hdc = BeginPaint(hwnd, &ps);
        const bool refused = failing::Disarm();
        // The erase that follows is the window procedure's own call.
        if (!refused) {
            EXPECT_NE(hdc, 0);
        }
        failed += hdc == 0;
        EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE)) << "allocation " << nth;
        EXPECT_EQ(W16CountGdiObjects(), objects + (hdc != 0)) << "allocation " << nth;
        if (hdc) EndPaint(hwnd, &ps);
        return refused;
    });
    EXPECT_GT(refusals, 0u);
    EXPECT_GT(failed, 0u);
    DestroyWindow(hwnd);
}

TEST_F(OutOfMemory, GetDCGivesZero) {
    const HWND hwnd = Top(30, 30, 100, 80);
    const std::size_t refusals = EachAllocation([&](std::size_t nth) {
        const int objects = W16CountGdiObjects();
        failing::Arm(nth);
        const HDC hdc = GetDC(hwnd);
        const bool refused = failing::Disarm();
        EXPECT_EQ(hdc != 0, !refused) << "allocation " << nth;
        EXPECT_EQ(W16CountGdiObjects(), objects + (hdc != 0));
        if (hdc) ReleaseDC(hwnd, hdc);
        return refused;
    });
    EXPECT_GT(refusals, 0u);
    DestroyWindow(hwnd);
}

// FALSE with the window where it was, or TRUE with the window moved when
// only the repaint ran short. The area a window covers is one rectangle,
// which a region keeps in itself, so the move never runs short: only the
// repaints after it can.
TEST_F(OutOfMemory, SetWindowPosMovesWholeOrFails) {
    const HWND hwnd = Top(30, 30, 100, 80);
    std::size_t failed = 0;
    const std::size_t refusals = EachAllocation([&](std::size_t nth) {
        const RECT from = WindowRect(hwnd);
        failing::Arm(nth);
        const BOOL moved = SetWindowPos(hwnd, 0, 60, 50, 90, 70, SWP_NOZORDER);
        const bool refused = failing::Disarm();
        const RECT to = WindowRect(hwnd);
        const RECT wanted = {60, 50, 150, 120};
        EXPECT_TRUE(moved ? Same(to, wanted) : refused && Same(to, from)) << "allocation " << nth;
        failed += !moved;
        MoveWindow(hwnd, 30, 30, 100, 80, TRUE);
        Pump();
        return refused;
    });
    EXPECT_GT(refusals, 0u);
    EXPECT_EQ(failed, 0u);
    DestroyWindow(hwnd);
}

// Posting until the queue needs room that is not there: that message is
// refused and the queue keeps the others.
TEST_F(OutOfMemory, PostMessageGivesFalseAndQueuesNothing) {
    const HWND hwnd = Top(30, 30, 100, 80);
    int posted = 0;
    bool refused = false;
    while (!refused && posted < 10000) {
        failing::Arm(1);
        const BOOL ok = PostMessage(hwnd, WM_USER + 7, 0, posted);
        refused = failing::Disarm();
        EXPECT_EQ(ok, refused ? FALSE : TRUE);
        posted += ok;
    }
    EXPECT_TRUE(refused);
    MSG msg;
    int queued = 0;
    while (PeekMessage(&msg, 0, WM_USER + 7, WM_USER + 7, PM_REMOVE))
        EXPECT_EQ(msg.lParam, queued++);
    EXPECT_EQ(queued, posted);
    DestroyWindow(hwnd);
}

void CountMessage(void* count, HWND, UINT msg, WPARAM, LPARAM, int) {
    if (msg == WM_USER) ++*static_cast<int*>(count);
}

// Calls that need no memory work with none at all: message hooks and
// sent messages, and taking down a window with its child.
TEST_F(OutOfMemory, CallsThatNeedNoMemoryWorkWithNone) {
    const HWND top = Top(30, 30, 100, 80);
    const HWND child = CreateWindow(oom::kClass, "", WS_CHILD | WS_VISIBLE, 5, 5, 40, 30, top, 0,
                                    oom::kInstance, nullptr);
    ASSERT_NE(child, 0);
    const int windows = W16CountWindows();
    int count = 0;
    failing::Arm(1, true);
    const int hook = W16AddMessageHook(CountMessage, &count);
    SendMessage(child, WM_USER, 0, 0);
    W16RemoveMessageHook(hook);
    SendMessage(child, WM_USER, 0, 0);
    const BOOL destroyed = DestroyWindow(top);
    const bool refused = failing::Disarm();
    EXPECT_NE(hook, 0);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(W16CountWindows(), windows - 2);
    EXPECT_TRUE(refused) << "the repaint of what the window covered asked for memory";
}

}  // namespace
