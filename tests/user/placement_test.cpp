// Moving, sizing, showing and raising windows, and the messages that follow.
#include "user_fixture.h"

namespace usertest {
namespace {

using PlacementTest = UserTest;

// A child that fits itself to the top of its parent on every WM_SIZE, the
// parent's client width plus two border widths and 27 pixels high, with
// SetWindowPos: the resize brings a nested WM_SIZE that asks again.
std::optional<LRESULT> FitToParent(HWND h, UINT m) {
    if (m != WM_SIZE) return std::nullopt;
    HWND parent = GetParent(h);
    if (!parent) return 0;
    RECT rc;
    GetClientRect(parent, &rc);
    SetWindowPos(h, 0, 0, 0, rc.right + 2 * GetSystemMetrics(SM_CXBORDER), 27, SWP_NOZORDER);
    return 0;
}

TEST_F(PlacementTest, ChildFittingItselfOnSizeSettlesAfterOneNestedSize) {
    HWND parent = MakeTop(0, 0, 402, 300, WS_VISIBLE | WS_BORDER);  // client 400 wide
    HWND fitting = 0;
    handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h != parent) return FitToParent(h, m);
        return std::nullopt;
    };
    Recorder rec;
    fitting = MakeChild(parent, 0, 0, 10, 10);
    ASSERT_NE(fitting, 0);
    std::vector<Message> sizes = rec.Of(WM_SIZE);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].lParam, MAKELPARAM(10, 10));
    EXPECT_EQ(sizes[1].lParam, MAKELPARAM(402, 27));
    EXPECT_GT(sizes[1].depth, sizes[0].depth);  // sent from within the first
    RECT rc;
    GetWindowRect(fitting, &rc);
    EXPECT_EQ(rc.left, 1);  // the parent's client origin
    EXPECT_EQ(rc.top, 1);
    EXPECT_EQ(rc.right - rc.left, 402);
    EXPECT_EQ(rc.bottom - rc.top, 27);

    // A host that gives it another size gets it back to the fit.
    rec.Clear();
    MoveWindow(fitting, 30, 40, 100, 100, TRUE);
    GetWindowRect(fitting, &rc);
    EXPECT_EQ(rc.left, 1);
    EXPECT_EQ(rc.right - rc.left, 402);
    EXPECT_EQ(rc.bottom - rc.top, 27);
    EXPECT_EQ(rec.Of(WM_SIZE).size(), 2u);
    // Moved to (30, 40) and back to (0, 0).
    std::vector<Message> moves = rec.Of(WM_MOVE);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(30, 40));
    EXPECT_EQ(moves[1].lParam, MAKELPARAM(0, 0));
}

TEST_F(PlacementTest, SizeAndMoveOnlyWhenTheyChange) {
    HWND h = MakeTop(10, 10, 50, 50, WS_VISIBLE | WS_BORDER);
    Recorder rec;
    struct Case {
        int x, y, cx, cy;
        UINT flags;
        std::vector<UINT> expected;
    };
    const Case cases[] = {
        {10, 10, 50, 50, SWP_NOZORDER, {}},
        {20, 10, 50, 50, SWP_NOZORDER, {WM_MOVE}},
        {20, 10, 60, 50, SWP_NOZORDER, {WM_SIZE}},
        {0, 0, 70, 70, SWP_NOZORDER | SWP_NOMOVE, {WM_SIZE}},
        {5, 5, 0, 0, SWP_NOZORDER | SWP_NOSIZE, {WM_MOVE}},
        {6, 6, 80, 80, SWP_NOZORDER, {WM_MOVE, WM_SIZE}},
        {6, 6, 80, 80, SWP_NOZORDER | SWP_HIDEWINDOW | SWP_NOREDRAW, {}},
        {6, 6, 80, 80, SWP_NOZORDER | SWP_SHOWWINDOW, {}},
    };
    for (const Case& c : cases) {
        rec.Clear();
        EXPECT_TRUE(SetWindowPos(h, 0, c.x, c.y, c.cx, c.cy, c.flags));
        EXPECT_EQ(rec.To(h), c.expected) << c.x << "," << c.y << " " << c.cx << "x" << c.cy;
    }
    EXPECT_TRUE(IsWindowVisible(h));
    RECT rc;
    GetClientRect(h, &rc);
    EXPECT_EQ(rc.right, 78);
}

TEST_F(PlacementTest, ShowWindowReportsPreviousStateAndFollowsAncestors) {
    HWND top = MakeTop(0, 0, 100, 100, 0);
    HWND child = MakeChild(top, 0, 0, 10, 10);
    EXPECT_FALSE(IsWindowVisible(child));  // its parent is hidden
    Recorder rec;
    EXPECT_FALSE(ShowWindow(top, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(ShowWindow(top, SW_SHOWNORMAL));
    EXPECT_EQ(rec.Of(WM_SHOWWINDOW).size(), 1u);
    EXPECT_TRUE(ShowWindow(top, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(top));
    EXPECT_FALSE(IsWindowVisible(child));
}

TEST_F(PlacementTest, RaisingPutsTheWindowOnTopOfItsSiblingsUnlessNoZOrder) {
    HWND top = MakeTop(0, 0, 100, 100);
    HWND first = MakeChild(top, 10, 10, 30, 30, WS_VISIBLE, 1);
    HWND second = MakeChild(top, 20, 20, 30, 30, WS_VISIBLE, 2);
    Drain();
    // Later siblings are on top: the overlap belongs to the second one.
    W16InjectMouse(W16_MOUSE_MOVE, 25, 25);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, second);
    SetWindowPos(first, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    W16InjectMouse(W16_MOUSE_MOVE, 25, 25);
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, second);
    SetWindowPos(first, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    W16InjectMouse(W16_MOUSE_MOVE, 25, 25);
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, first);
}

}  // namespace
}  // namespace usertest
