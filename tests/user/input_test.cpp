// Mouse injection: targets, client coordinates, capture and double clicks.
#include "user_fixture.h"

namespace usertest {
namespace {

// Adds helpers that inject one mouse event and take back the message it queued, checking that no
// more than one was queued.
class InputTest : public UserTest {
protected:
    // The one mouse message that an injection queued, or WM_NULL.
    MSG Injected(int kind, int x, int y) {
        W16InjectMouse(kind, x, y);
        MSG msg{};
        // The filter spans WM_MOUSEMOVE through WM_LBUTTONDBLCLK, which covers every message these
        // tests inject; an empty queue becomes WM_NULL, meaning the event reached no window.
        if (!PeekMessage(&msg, 0, WM_MOUSEMOVE, WM_LBUTTONDBLCLK, PM_REMOVE)) msg.message = WM_NULL;
        EXPECT_FALSE(PeekMessage(&msg, 0, WM_MOUSEMOVE, WM_LBUTTONDBLCLK, PM_NOREMOVE));
        return msg;
    }
    // Presses and releases at one point, discarding both messages.
    void Click(int x, int y) {
        Injected(W16_MOUSE_LDOWN, x, y);
        Injected(W16_MOUSE_LUP, x, y);
    }
};

TEST_F(InputTest, PicksTheDeepestShownEnabledWindowUnderThePoint) {
    HWND top = MakeTop(100, 100, 200, 150, WS_VISIBLE | WS_BORDER);       // client at (101, 101)
    // The child's origin is in top's client coordinates, 101 + 10 = 111 on screen; its own border
    // moves its client area to 112.
    HWND child = MakeChild(top, 10, 10, 50, 40, WS_VISIBLE | WS_BORDER);  // client at (112, 112)
    HWND hidden = MakeChild(top, 100, 10, 50, 40, 0);
    HWND disabled = MakeChild(top, 100, 80, 50, 40, WS_VISIBLE | WS_DISABLED);
    (void)hidden;
    (void)disabled;
    struct Case {
        int x, y;
        HWND target;
        int cx, cy;
    };
    // The expected client coordinates are the point less the target's client origin: (205, 115) -
    // (101, 101) = (104, 14). That lies inside the hidden child's rectangle (100, 10)-(150, 50),
    // and (104, 84) lies inside the disabled child's, yet top gets both.
    const Case cases[] = {
        {101, 101, top, 0, 0},     // the top-level client's corner
        {112, 112, child, 0, 0},   // the child's client corner
        {111, 111, 0, 0, 0},       // on the child's frame
        {100, 120, 0, 0, 0},       // on the top-level frame
        {205, 115, top, 104, 14},  // where the hidden child would be
        {205, 185, top, 104, 84},  // a disabled child leaves it to its parent
        {50, 50, 0, 0, 0},         // the desktop
        {700, 100, 0, 0, 0},       // off the screen
    };
    for (const Case& c : cases) {
        MSG msg = Injected(W16_MOUSE_MOVE, c.x, c.y);
        if (!c.target) {
            EXPECT_EQ(msg.message, WM_NULL) << c.x << "," << c.y;
            continue;
        }
        EXPECT_EQ(msg.message, WM_MOUSEMOVE) << c.x << "," << c.y;
        EXPECT_EQ(msg.hwnd, c.target) << c.x << "," << c.y;
        EXPECT_EQ(msg.lParam, MAKELPARAM(c.cx, c.cy)) << c.x << "," << c.y;
        EXPECT_EQ(msg.pt.x, c.x);
        EXPECT_EQ(msg.pt.y, c.y);
        // No button is down, so no MK_ flags are set.
        EXPECT_EQ(msg.wParam, 0);
    }
}

TEST_F(InputTest, CaptureRoutesEverythingWithNegativeClientCoordinates) {
    HWND top = MakeTop(100, 100, 200, 150);
    HWND other = MakeTop(400, 100, 100, 100);
    // The expected values put the child's client origin at (120, 130), so (110, 105) becomes (-10,
    // -25), (450, 150) becomes (330, 20) and (10, 5) becomes (-110, -125).
    HWND child = MakeChild(top, 20, 30, 50, 40);
    Drain();
    EXPECT_EQ(SetCapture(child), 0);
    EXPECT_EQ(GetCapture(), child);

    MSG msg = Injected(W16_MOUSE_LDOWN, 110, 105);  // left of and above the child
    EXPECT_EQ(msg.hwnd, child);
    EXPECT_EQ(msg.message, WM_LBUTTONDOWN);
    EXPECT_EQ(msg.wParam, MK_LBUTTON);
    // The words of lParam are unsigned, and reading them as int16_t recovers the negative
    // coordinates.
    EXPECT_EQ(static_cast<int16_t>(LOWORD(msg.lParam)), -10);
    EXPECT_EQ(static_cast<int16_t>(HIWORD(msg.lParam)), -25);

    msg = Injected(W16_MOUSE_MOVE, 450, 150);  // over another window
    EXPECT_EQ(msg.hwnd, child);
    // The button is still down, so even a move carries MK_LBUTTON.
    EXPECT_EQ(msg.wParam, MK_LBUTTON);
    EXPECT_EQ(msg.lParam, MAKELPARAM(330, 20));

    msg = Injected(W16_MOUSE_LUP, 10, 5);  // over the desktop
    EXPECT_EQ(msg.hwnd, child);
    EXPECT_EQ(msg.message, WM_LBUTTONUP);
    EXPECT_EQ(msg.wParam, 0);
    EXPECT_EQ(static_cast<int16_t>(LOWORD(msg.lParam)), -110);
    EXPECT_EQ(static_cast<int16_t>(HIWORD(msg.lParam)), -125);

    // Far-away points are held to the platform's 16-bit coordinates.
    msg = Injected(W16_MOUSE_MOVE, 1 << 30, -(1 << 30));
    EXPECT_EQ(msg.hwnd, child);
    EXPECT_EQ(msg.pt.x, 32767);
    EXPECT_EQ(msg.pt.y, -32768);
    // x is clamped to 32767 first, and then the child's client origin of 120 is subtracted.
    EXPECT_EQ(static_cast<int16_t>(LOWORD(msg.lParam)), static_cast<int16_t>(32767 - 120));

    // SetCapture returns the window that held capture before it.
    EXPECT_EQ(SetCapture(top), child);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), 0);
    // With capture released, points go back to hit-testing: (450, 150) lands on other, and (10, 5)
    // on the desktop yields nothing.
    EXPECT_EQ(Injected(W16_MOUSE_MOVE, 450, 150).hwnd, other);
    EXPECT_EQ(Injected(W16_MOUSE_MOVE, 10, 5).message, WM_NULL);
}

// Default handling of WM_CANCELMODE releases capture only when the receiving window is the one
// that holds it.
TEST_F(InputTest, DefWindowProcCancelModeReleasesOnlyItsOwnCapture) {
    HWND a = MakeTop(0, 0, 10, 10);
    HWND b = MakeTop(20, 0, 10, 10);
    SetCapture(a);
    SendMessage(b, WM_CANCELMODE, 0, 0);
    EXPECT_EQ(GetCapture(), a);
    SendMessage(a, WM_CANCELMODE, 0, 0);
    EXPECT_EQ(GetCapture(), 0);
}

// The cases fix the limits. A 500 ms gap still pairs and 501 does not; a shift of 2 pixels in x or
// y still pairs and 3 does not. Only the kDblClass window gets WM_LBUTTONDBLCLK, and presses on
// two different windows never pair.
TEST_F(InputTest, SecondPressBecomesDoubleClickWithinTimeAndDistance) {
    HWND dbl = MakeTop(0, 0, 200, 200, WS_VISIBLE, kDblClass);
    HWND plain = MakeTop(300, 0, 200, 200, WS_VISIBLE, kPlainClass);
    Drain();
    struct Case {
        const char* what;
        int x0, y0;
        DWORD delay;
        int x1, y1;
        UINT second;
    };
    const Case cases[] = {
        {"same place at once", 50, 50, 0, 50, 50, WM_LBUTTONDBLCLK},
        {"at the time limit", 50, 50, 500, 50, 50, WM_LBUTTONDBLCLK},
        {"too late", 50, 50, 501, 50, 50, WM_LBUTTONDOWN},
        {"within the rectangle", 50, 50, 100, 52, 48, WM_LBUTTONDBLCLK},
        {"too far right", 50, 50, 100, 53, 50, WM_LBUTTONDOWN},
        {"too far up", 50, 50, 100, 50, 47, WM_LBUTTONDOWN},
        {"class without CS_DBLCLKS", 350, 50, 0, 350, 50, WM_LBUTTONDOWN},
        {"another window", 198, 50, 0, 301, 50, WM_LBUTTONDOWN},
    };
    DWORD now = 100000;
    for (const Case& c : cases) {
        now += 10000;  // far from the previous case
        W16SetTime(now);
        MSG first = Injected(W16_MOUSE_LDOWN, c.x0, c.y0);
        EXPECT_EQ(first.message, WM_LBUTTONDOWN) << c.what;
        Injected(W16_MOUSE_LUP, c.x0, c.y0);
        W16SetTime(now + c.delay);
        MSG second = Injected(W16_MOUSE_LDOWN, c.x1, c.y1);
        EXPECT_EQ(second.message, c.second) << c.what;
        // dbl spans x 0 to 199, and plain starts at 300.
        EXPECT_EQ(second.hwnd, c.x1 < 300 ? dbl : plain) << c.what;
        Injected(W16_MOUSE_LUP, c.x1, c.y1);
    }
    // A third press starts over; the fourth completes a new double click.
    W16SetTime(now + 100000);
    const UINT expected[] = {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK};
    for (UINT want : expected) {
        EXPECT_EQ(Injected(W16_MOUSE_LDOWN, 10, 10).message, want);
        Injected(W16_MOUSE_LUP, 10, 10);
    }
}

// Destroying the capture holder clears capture and drops the move queued for it, which leaves
// top's posted WM_USER first in the queue.
TEST_F(InputTest, DestroyedWindowLosesCaptureAndQueuedInput) {
    HWND top = MakeTop(0, 0, 100, 100);
    HWND child = MakeChild(top, 0, 0, 50, 50);
    Drain();
    SetCapture(child);
    W16InjectMouse(W16_MOUSE_MOVE, 10, 10);
    PostMessage(top, WM_USER, 0, 0);
    DestroyWindow(child);
    EXPECT_EQ(GetCapture(), 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, top);
    EXPECT_EQ(msg.message, WM_USER);
}

}  // namespace
}  // namespace usertest
