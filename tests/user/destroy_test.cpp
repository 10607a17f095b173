// Window destruction: message order, re-entrancy and lifetime.
#include "user_fixture.h"

namespace usertest {
namespace {

using DestroyTest = UserTest;

// DestroyWindow on the root reaches the whole tree. WM_DESTROY goes out parent first and depth
// first in creation order (top, c1, g, c2), and WM_NCDESTROY goes out in exactly the reverse
// order, so every child is finished before its parent.
TEST_F(DestroyTest, ParentsHearDestroyFirstAndNcDestroyLast) {
    HWND top = MakeTop(0, 0, 100, 100);
    HWND c1 = MakeChild(top, 0, 0, 10, 10, WS_VISIBLE, 1);
    HWND c2 = MakeChild(top, 20, 0, 10, 10, WS_VISIBLE, 2);
    HWND g = MakeChild(c1, 0, 0, 5, 5, WS_VISIBLE, 3);
    Recorder rec;
    std::vector<bool> aliveDuringDestroy;
    handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_DESTROY || m == WM_NCDESTROY) {
            // For each of the eight messages this records that the handle still answers IsWindow
            // and that the window is already hidden.
            aliveDuringDestroy.push_back(IsWindow(h) && !IsWindowVisible(h));
            // Nothing new starts: the recorded order below holds despite these nested calls.
            EXPECT_FALSE(DestroyWindow(h));  // already under way
        }
        return std::nullopt;
    };
    EXPECT_TRUE(DestroyWindow(top));
    std::vector<Message> order;
    for (const Message& m : rec.Log())
        if (m.msg == WM_DESTROY || m.msg == WM_NCDESTROY) order.push_back(m);
    const std::vector<Message> expected = {
        {top, WM_DESTROY, 0, 0, 0},  {c1, WM_DESTROY, 0, 0, 0},    {g, WM_DESTROY, 0, 0, 0},
        {c2, WM_DESTROY, 0, 0, 0},   {c2, WM_NCDESTROY, 0, 0, 0},  {g, WM_NCDESTROY, 0, 0, 0},
        {c1, WM_NCDESTROY, 0, 0, 0}, {top, WM_NCDESTROY, 0, 0, 0},
    };
    EXPECT_EQ(order, expected);
    EXPECT_EQ(aliveDuringDestroy, std::vector<bool>(8, true));
    for (HWND h : {top, c1, c2, g}) EXPECT_FALSE(IsWindow(h));
    // Zero live windows shows the whole tree was freed, not just the four handles checked above.
    EXPECT_EQ(W16CountWindows(), 0);
    EXPECT_FALSE(DestroyWindow(top));
}

// The child destroys itself while handling its own mouse press. From then on every call on the
// handle fails or returns 0, its capture is gone, and the release already queued for it is
// discarded.
TEST_F(DestroyTest, WindowDestroyedInsideItsOwnMessageStaysUsableUntilTheCallReturns) {
    HWND top = MakeTop(0, 0, 100, 100);
    HWND child = MakeChild(top, 10, 10, 50, 50);
    Drain();
    bool ran = false;
    handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == child && m == WM_LBUTTONDOWN) {
            // Capture is taken first so that GetCapture below can show that destruction released
            // it.
            SetCapture(h);
            EXPECT_TRUE(DestroyWindow(h));
            // The handle is dead at once; the procedure goes on safely.
            EXPECT_FALSE(IsWindow(h));
            EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 0);
            EXPECT_EQ(GetWindowWord(h, 0), 0);
            EXPECT_EQ(GetCapture(), 0);
            EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0));
            InvalidateRect(h, nullptr, TRUE);
            ran = true;
            return 0;
        }
        return std::nullopt;
    };
    W16InjectMouse(W16_MOUSE_LDOWN, 20, 20);
    W16InjectMouse(W16_MOUSE_LUP, 20, 20);  // queued for the child, dropped with it
    Recorder rec;
    Pump();
    EXPECT_TRUE(ran);
    EXPECT_EQ(rec.Of(WM_LBUTTONUP).size(), 0u);
    EXPECT_TRUE(IsWindow(top));
}

// Top forwards WM_USER to the child and adds 1 to the answer. The child destroys top, and itself
// with it, in mid-send, yet its 5 still unwinds through top's handler, so the caller gets 6.
TEST_F(DestroyTest, ChildHandlerDestroyingItsParentMidSend) {
    HWND top = MakeTop(0, 0, 100, 100);
    HWND child = MakeChild(top, 10, 10, 50, 50);
    Recorder rec;
    handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == child && m == WM_USER) {
            DestroyWindow(top);
            // Sending to the dead parent and to itself is harmless.
            EXPECT_EQ(SendMessage(top, WM_USER + 1, 0, 0), 0);
            EXPECT_EQ(SendMessage(h, WM_USER + 1, 0, 0), 0);
            return 5;
        }
        if (h == top && m == WM_USER) return SendMessage(child, WM_USER, 0, 0) + 1;
        return std::nullopt;
    };
    EXPECT_EQ(SendMessage(top, WM_USER, 0, 0), 6);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    // No WM_USER + 1 was recorded, so neither send to a dead window reached a procedure.
    EXPECT_TRUE(rec.Of(WM_USER + 1).empty());
    EXPECT_EQ(W16CountWindows(), 0);
}

// No handler answers the posted WM_CLOSE, so default handling destroys the window.
TEST_F(DestroyTest, CloseDestroysByDefault) {
    HWND h = MakeTop(0, 0, 10, 10);
    PostMessage(h, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindow(h));
}

// MakeChild under a parent in its WM_DESTROY yields 0, and no window is left afterwards.
TEST_F(DestroyTest, NothingCanBeCreatedUnderAWindowBeingDestroyed) {
    HWND top = MakeTop(0, 0, 100, 100);
    HWND late = 0;
    handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == top && m == WM_DESTROY) late = MakeChild(h, 0, 0, 5, 5);
        return std::nullopt;
    };
    DestroyWindow(top);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(W16CountWindows(), 0);
}

}  // namespace
}  // namespace usertest
