// Every window call given 0, a destroyed window or a handle of another kind
// fails cleanly.
#include "user_fixture.h"

namespace usertest {
namespace {

class BadHandlesTest : public UserTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Makes a fresh bad handle of the kind named by the test parameter on each run.
    HWND Bad() {
        const std::string kind = GetParam();
        if (kind == "zero") return 0;
        // A cursor and a stock brush are live handles of other kinds, which no window call may
        // take for a window.
        if (kind == "cursor") return LoadCursor(0, IDC_ARROW);
        if (kind == "brush") return GetStockObject(BLACK_BRUSH);
        // "destroyed"
        HWND gone = MakeTop(0, 0, 10, 10);
        DestroyWindow(gone);
        return gone;
    }
};

TEST_P(BadHandlesTest, FailsCleanly) {
    HWND good = MakeTop(0, 0, 10, 10);
    Pump();
    HWND bad = Bad();
    // Started after Bad, so the empty log at the end covers only the calls made on the bad handle.
    Recorder rec;
    EXPECT_FALSE(IsWindow(bad));
    EXPECT_FALSE(IsWindowVisible(bad));
    EXPECT_FALSE(DestroyWindow(bad));
    EXPECT_FALSE(ShowWindow(bad, SW_SHOW));
    EXPECT_FALSE(MoveWindow(bad, 0, 0, 5, 5, TRUE));
    EXPECT_FALSE(SetWindowPos(bad, 0, 0, 0, 5, 5, 0));
    EXPECT_EQ(GetParent(bad), 0);
    EXPECT_EQ(GetWindowWord(bad, 0), 0);
    EXPECT_EQ(GetWindowWord(bad, GWW_ID), 0);
    EXPECT_EQ(SetWindowWord(bad, 0, 1), 0);
    EXPECT_EQ(SendMessage(bad, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessage(bad, WM_USER, 0, 0));
    EXPECT_EQ(DefWindowProc(bad, WM_NCCREATE, 0, 0), 0);
    MSG msg{bad, WM_USER, 0, 0, 0, {0, 0}};
    EXPECT_EQ(DispatchMessage(&msg), 0);
    // Peek and Get treat window 0 as any window, so they are only checked with a nonzero bad
    // handle.
    if (bad != 0) {
        EXPECT_FALSE(PeekMessage(&msg, bad, 0, 0, PM_REMOVE));
        EXPECT_FALSE(GetMessage(&msg, bad, 0, 0));
    }
    EXPECT_EQ(SetCapture(bad), 0);
    EXPECT_EQ(GetCapture(), 0);
    // Preset to nonzero values so the checks below show the call cleared the rectangle.
    RECT rc{1, 2, 3, 4};
    GetClientRect(bad, &rc);
    EXPECT_EQ(rc.right, 0);
    rc = RECT{1, 2, 3, 4};
    GetWindowRect(bad, &rc);
    EXPECT_EQ(rc.left, 0);
    POINT pt{7, 8};
    ClientToScreen(bad, &pt);
    ScreenToClient(bad, &pt);
    // Neither conversion may move the point.
    EXPECT_EQ(pt.x, 7);
    InvalidateRect(bad, nullptr, TRUE);
    ValidateRect(bad, nullptr);
    UpdateWindow(bad);
    EXPECT_FALSE(GetUpdateRect(bad, &rc, TRUE));
    PAINTSTRUCT ps{};
    EXPECT_EQ(BeginPaint(bad, &ps), 0);
    EndPaint(bad, &ps);
    if (bad != 0) {
        // Skipped for 0, since GetDC(0) returns the screen's DC.
        EXPECT_EQ(GetDC(bad), 0);  // GetDC(0) is the screen
    }
    EXPECT_EQ(ReleaseDC(bad, 0), 0);
    EXPECT_TRUE(rec.Log().empty());
    EXPECT_TRUE(IsWindow(good));
    // Only good is left, because the destroyed window was already gone.
    EXPECT_EQ(W16CountWindows(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadHandlesTest,
                         ::testing::Values("zero", "destroyed", "cursor", "brush"));

using NullPointersTest = UserTest;

TEST_F(NullPointersTest, AreRefusedOrSkipped) {
    HWND h = MakeTop(0, 0, 10, 10);
    GetClientRect(h, nullptr);
    GetWindowRect(h, nullptr);
    ClientToScreen(h, nullptr);
    ScreenToClient(h, nullptr);
    EXPECT_EQ(BeginPaint(h, nullptr), 0);
    EndPaint(h, nullptr);
    EXPECT_FALSE(PeekMessage(nullptr, 0, 0, 0, PM_REMOVE));
    EXPECT_FALSE(GetMessage(nullptr, 0, 0, 0));
    // A null rectangle still answers whether there is anything to repaint.
    EXPECT_TRUE(GetUpdateRect(h, nullptr, FALSE));  // just shown: all of it
    EXPECT_FALSE(GetClassInfo(kInstance, kDblClass, nullptr));
    W16InjectMouse(99, 1, 1);  // unknown kind: ignored
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, 0, WM_MOUSEMOVE, WM_LBUTTONDBLCLK, PM_REMOVE));
}

}  // namespace
}  // namespace usertest
