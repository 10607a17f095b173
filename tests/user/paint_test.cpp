// Update regions, erasing, BeginPaint clipping, frames, the desktop and
// window device contexts, checked on the screen's pixels.
#include "user_fixture.h"

namespace usertest {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);  // COLOR_WINDOW, the Dbl class background
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kMark = RGB(255, 0, 0);      // laid down by the tests themselves
constexpr COLORREF kFace = RGB(192, 192, 192);  // COLOR_BTNFACE and COLOR_BACKGROUND

// Adds a handler that paints the client area black through BeginPaint and can keep each
// PAINTSTRUCT.
class PaintTest : public UserTest {
protected:
    // Paints the whole client area black on WM_PAINT, through BeginPaint.
    void PaintBlack(std::vector<PAINTSTRUCT>* seen = nullptr) {
        handler = [seen](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m != WM_PAINT) return std::nullopt;
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(h, &ps);
            RECT rc;
            GetClientRect(h, &rc);
            FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            EndPaint(h, &ps);
            if (seen) seen->push_back(ps);
            return 0;
        };
    }
};

// The window has no border, so client (x, y) is screen (100 + x, 100 + y). GetUpdateRect gives
// (10, 10)-(60, 70), the bounding box of the two rectangles, but only the rectangles themselves
// are painted: (130, 130) lies inside the box, between them, and keeps kMark.
TEST_F(PaintTest, UpdateRegionIsTheExactUnionAndPaintingStaysInsideIt) {
    HWND h = MakeTop(100, 100, 100, 100);
    Pump();
    FillScreen({100, 100, 200, 200}, kMark);
    const RECT r1{10, 10, 20, 20}, r2{50, 50, 60, 70};
    InvalidateRect(h, &r1, FALSE);
    InvalidateRect(h, &r2, FALSE);
    RECT box;
    EXPECT_TRUE(GetUpdateRect(h, &box, FALSE));
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(box.right, 60);
    EXPECT_EQ(box.bottom, 70);

    std::vector<PAINTSTRUCT> seen;
    PaintBlack(&seen);
    Pump();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rcPaint.left, 10);
    EXPECT_EQ(seen[0].rcPaint.bottom, 70);
    EXPECT_FALSE(GetUpdateRect(h, &box, FALSE));
    struct Probe {
        int x, y;
        COLORREF color;
    };
    // Each rectangle stops short of its right and bottom edges: (119, 119) is black, but (120,
    // 119) and (119, 120) are not.
    const Probe probes[] = {
        {110, 110, kBlack}, {119, 119, kBlack}, {120, 119, kMark}, {119, 120, kMark},
        {150, 150, kBlack}, {159, 169, kBlack}, {160, 160, kMark}, {130, 130, kMark},
        {115, 160, kMark},  {155, 115, kMark},  {109, 110, kMark}, {150, 170, kMark},
    };
    for (const Probe& p : probes) EXPECT_EQ(Pixel(p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST_F(PaintTest, EraseCoversTheWholeUpdateRegionWithTheClassBackground) {
    HWND h = MakeTop(100, 100, 100, 100);
    Pump();
    FillScreen({100, 100, 200, 200}, kMark);
    const RECT r1{10, 10, 20, 20}, r2{50, 50, 60, 70};
    InvalidateRect(h, &r1, FALSE);
    InvalidateRect(h, &r2, TRUE);
    Recorder rec;
    BOOL fErase = TRUE;
    handler = [&](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        fErase = ps.fErase;
        EndPaint(hwnd, &ps);
        return 0;
    };
    Pump();
    // BeginPaint, inside the WM_PAINT, is what sends WM_ERASEBKGND.
    EXPECT_EQ(rec.To(h), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    EXPECT_FALSE(fErase);  // DefWindowProc erased
    // r1 was invalidated without erasing, yet it is erased too, because one erase request covers
    // the whole region.
    EXPECT_EQ(Pixel(110, 110), kWhite);
    EXPECT_EQ(Pixel(159, 169), kWhite);
    EXPECT_EQ(Pixel(130, 130), kMark);
    EXPECT_EQ(Pixel(160, 150), kMark);
}

// The handler answers WM_ERASEBKGND with 0, so nothing is erased, the screen keeps kMark, and
// fErase tells the painter to erase.
TEST_F(PaintTest, UnansweredEraseIsReportedInThePaintStruct) {
    HWND h = MakeTop(100, 100, 100, 100);
    Pump();
    FillScreen({100, 100, 200, 200}, kMark);
    InvalidateRect(h, nullptr, TRUE);
    BOOL fErase = FALSE;
    handler = [&](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_ERASEBKGND) return 0;
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        fErase = ps.fErase;
        EndPaint(hwnd, &ps);
        return 0;
    };
    Pump();
    EXPECT_TRUE(fErase);
    EXPECT_EQ(Pixel(150, 150), kMark);
}

TEST_F(PaintTest, InvalidateIsClippedToTheClientAreaAndValidateSubtracts) {
    HWND h = MakeTop(0, 0, 100, 50);
    Pump();
    const RECT outside{200, 200, 300, 300};
    // The 100 by 50 client area does not reach (200, 200), so nothing becomes invalid.
    InvalidateRect(h, &outside, TRUE);
    EXPECT_FALSE(GetUpdateRect(h, nullptr, FALSE));
    const RECT overlapping{-10, 40, 30, 90};
    // Clipped to the client area, (-10, 40)-(30, 90) becomes (0, 40)-(30, 50).
    InvalidateRect(h, &overlapping, FALSE);
    RECT box;
    ASSERT_TRUE(GetUpdateRect(h, &box, FALSE));
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 40);
    EXPECT_EQ(box.right, 30);
    EXPECT_EQ(box.bottom, 50);
    const RECT left{0, 0, 10, 100};
    // Removes the strip x < 10, which leaves (10, 40)-(30, 50).
    ValidateRect(h, &left);
    ASSERT_TRUE(GetUpdateRect(h, &box, FALSE));
    EXPECT_EQ(box.left, 10);
    ValidateRect(h, nullptr);
    EXPECT_FALSE(GetUpdateRect(h, &box, FALSE));
    EXPECT_EQ(box.right, 0);
}

// With its erase flag, GetUpdateRect sends WM_ERASEBKGND at once. Client (0, 0)-(10, 10) is screen
// (100, 100)-(110, 110), so (105, 105) turns white and (115, 105) does not.
TEST_F(PaintTest, GetUpdateRectCanEraseAtOnce) {
    HWND h = MakeTop(100, 100, 100, 100);
    Pump();
    FillScreen({100, 100, 200, 200}, kMark);
    const RECT r{0, 0, 10, 10};
    InvalidateRect(h, &r, TRUE);
    Recorder rec;
    EXPECT_TRUE(GetUpdateRect(h, nullptr, TRUE));
    EXPECT_EQ(rec.To(h), (std::vector<UINT>{WM_ERASEBKGND}));
    EXPECT_EQ(Pixel(105, 105), kWhite);
    EXPECT_EQ(Pixel(115, 105), kMark);
    // Erased already: painting does not erase again.
    Pump();
    EXPECT_EQ(rec.Of(WM_ERASEBKGND).size(), 1u);
}

// UpdateWindow does nothing for a valid window. For an invalid one it sends WM_PAINT directly, at
// depth 1, and leaves nothing queued.
TEST_F(PaintTest, UpdateWindowPaintsAtOnceOnlyWhenNeeded) {
    HWND h = MakeTop(0, 0, 50, 50);
    Pump();
    Recorder rec;
    UpdateWindow(h);
    EXPECT_TRUE(rec.Log().empty());
    InvalidateRect(h, nullptr, FALSE);
    UpdateWindow(h);
    ASSERT_EQ(rec.Of(WM_PAINT).size(), 1u);
    EXPECT_EQ(rec.Of(WM_PAINT)[0].depth, 1);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
}

// A window that was never shown takes no update region, and hiding a window drops its region.
TEST_F(PaintTest, HiddenWindowsHaveNothingToPaint) {
    HWND h = MakeTop(0, 0, 50, 50, 0);
    InvalidateRect(h, nullptr, TRUE);
    EXPECT_FALSE(GetUpdateRect(h, nullptr, FALSE));
    HWND shown = MakeTop(60, 0, 50, 50);
    InvalidateRect(shown, nullptr, TRUE);
    ShowWindow(shown, SW_HIDE);
    EXPECT_FALSE(GetUpdateRect(shown, nullptr, FALSE));
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

// The 50 by 40 window covers (100, 100)-(149, 139): its outer ring of pixels is black, the white
// client area lies inside that ring, and the desktop's kFace lies outside it.
TEST_F(PaintTest, BorderIsDrawnInTheWindowFrameColourAroundTheClientArea) {
    HWND h = MakeTop(100, 100, 50, 40, WS_VISIBLE | WS_BORDER);
    Pump();
    const struct {
        int x, y;
        COLORREF color;
    } probes[] = {
        {100, 100, kBlack}, {149, 100, kBlack}, {100, 139, kBlack}, {149, 139, kBlack},
        {120, 100, kBlack}, {100, 120, kBlack}, {101, 101, kWhite}, {148, 138, kWhite},
        {150, 120, kFace},  {99, 120, kFace},   {120, 140, kFace},
    };
    for (const auto& p : probes) EXPECT_EQ(Pixel(p.x, p.y), p.color) << p.x << "," << p.y;
    // The window's own painting stays inside its client area.
    handler = [](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        const RECT huge{-100, -100, 500, 500};
        // Fills far past the client area, but the device context from BeginPaint keeps the grey
        // inside it.
        FillRect(hdc, &huge, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        EndPaint(hwnd, &ps);
        return 0;
    };
    FillScreen({100, 100, 150, 140}, kMark);
    // Hiding and showing again makes the whole window repaint, frame included.
    ShowWindow(h, SW_HIDE);
    ShowWindow(h, SW_SHOW);
    Pump();
    EXPECT_EQ(Pixel(100, 100), kBlack);
    EXPECT_EQ(Pixel(149, 139), kBlack);
    EXPECT_EQ(Pixel(101, 101), RGB(128, 128, 128));
    EXPECT_EQ(Pixel(150, 120), kFace);
    handler = nullptr;
    // The frame is part of painting the window: uncovering it draws it again.
    FillScreen({100, 100, 150, 140}, kMark);
    // The cover spans (90, 90)-(119, 119), and destroying it uncovers the window's top-left part.
    HWND cover = MakeTop(90, 90, 30, 30);
    Pump();
    DestroyWindow(cover);
    Pump();
    EXPECT_EQ(Pixel(100, 110), kBlack);
    EXPECT_EQ(Pixel(110, 100), kBlack);
    EXPECT_EQ(Pixel(105, 105), kWhite);
    EXPECT_EQ(Pixel(95, 95), kFace);     // desktop again
    EXPECT_EQ(Pixel(130, 130), kMark);   // never covered
    EXPECT_EQ(Pixel(149, 120), kBlack);  // the frame is drawn whole
}

TEST_F(PaintTest, HidingAndMovingRepaintWhatTheyUncover) {
    // The parent has no border, so the child starts at screen (110, 110).
    HWND parent = MakeTop(100, 100, 200, 100, WS_VISIBLE, kPlainClass);  // COLOR_BTNFACE
    HWND child = MakeChild(parent, 10, 10, 30, 30);                      // white
    Pump();
    EXPECT_EQ(Pixel(115, 115), kWhite);
    // The new position is client (100, 10) of the parent, which is screen (200, 110).
    MoveWindow(child, 100, 10, 30, 30, TRUE);
    Pump();
    EXPECT_EQ(Pixel(115, 115), kFace);  // the parent's background again
    EXPECT_EQ(Pixel(205, 115), kWhite);
    // Set the desktop apart from the button face to see it come back.
    const int index = COLOR_BACKGROUND;
    const COLORREF old = GetSysColor(COLOR_BACKGROUND), teal = RGB(0, 128, 128);
    SetSysColors(1, &index, &teal);
    Pump();
    ShowWindow(parent, SW_HIDE);
    EXPECT_EQ(Pixel(150, 150), teal);  // the desktop is filled at once
    EXPECT_EQ(Pixel(205, 115), teal);
    SetSysColors(1, &index, &old);
    Pump();
    EXPECT_EQ(Pixel(150, 150), old);
}

TEST_F(PaintTest, MoveWithoutRepaintLeavesTheScreenAlone) {
    HWND parent = MakeTop(100, 100, 200, 100, WS_VISIBLE, kPlainClass);
    HWND child = MakeChild(parent, 10, 10, 30, 30);
    Pump();
    // With repaint FALSE neither window gets an update region, so the child's old pixels stay.
    MoveWindow(child, 100, 10, 30, 30, FALSE);
    EXPECT_FALSE(GetUpdateRect(parent, nullptr, FALSE));
    EXPECT_FALSE(GetUpdateRect(child, nullptr, FALSE));
    Pump();
    EXPECT_EQ(Pixel(115, 115), kWhite);  // stale, as asked
}

// Runs once without WS_CLIPCHILDREN and once with it. The parent's black covers the child's area
// at (115, 115) only without the style. Once the pending paints run with the handler gone, the
// child is white in both runs.
TEST_F(PaintTest, ClipChildrenKeepsTheParentOffItsChildren) {
    for (DWORD clip : {DWORD{0}, DWORD{WS_CLIPCHILDREN}}) {
        HWND parent = MakeTop(100, 100, 100, 100, WS_VISIBLE | clip, kPlainClass);
        HWND child = MakeChild(parent, 10, 10, 30, 30, WS_VISIBLE, 1, kDblClass);
        Pump();
        Recorder rec;
        PaintBlack();
        InvalidateRect(parent, nullptr, TRUE);
        // Without WS_CLIPCHILDREN the parent paints over the child, which is
        // therefore invalidated too and paints after it.
        EXPECT_EQ(GetUpdateRect(child, nullptr, FALSE), clip == 0);
        UpdateWindow(parent);
        // UpdateWindow painted only the parent, so without the style the child's area is still
        // black here.
        EXPECT_EQ(Pixel(115, 115), clip ? kWhite : kBlack);
        EXPECT_EQ(Pixel(150, 150), kBlack);
        handler = nullptr;
        Pump();
        EXPECT_EQ(Pixel(115, 115), kWhite);
        DestroyWindow(parent);
    }
}

// lower covers screen (100, 100)-(149, 149), and upper, created after it, covers (125, 125)-(174,
// 174). Painting lower leaves (130, 130) white only when lower has WS_CLIPSIBLINGS.
TEST_F(PaintTest, ClipSiblingsKeepsAWindowOffTheSiblingsAboveIt) {
    for (DWORD clip : {DWORD{0}, DWORD{WS_CLIPSIBLINGS}}) {
        HWND parent = MakeTop(100, 100, 100, 100, WS_VISIBLE | WS_CLIPCHILDREN, kPlainClass);
        HWND lower = MakeChild(parent, 0, 0, 50, 50, WS_VISIBLE | clip, 1, kDblClass);
        HWND upper = MakeChild(parent, 25, 25, 50, 50, WS_VISIBLE, 2, kDblClass);
        Pump();
        PaintBlack();
        InvalidateRect(lower, nullptr, FALSE);
        UpdateWindow(lower);
        EXPECT_EQ(Pixel(110, 110), kBlack);
        EXPECT_EQ(Pixel(130, 130), clip ? kWhite : kBlack);  // the upper sibling's area
        handler = nullptr;
        (void)upper;
        DestroyWindow(parent);
    }
}

// The child at client (80, 80) spans screen (180, 180)-(229, 229), but the parent ends at x = 199,
// so GetDC on the child draws only on (180, 180)-(199, 199).
TEST_F(PaintTest, TopLevelWindowsAndParentsClipTheirChildren) {
    HWND parent = MakeTop(100, 100, 100, 100, WS_VISIBLE, kPlainClass);
    HWND child = MakeChild(parent, 80, 80, 50, 50, WS_VISIBLE, 1, kDblClass);  // sticks out
    HWND cover = MakeTop(150, 100, 100, 10, WS_VISIBLE, kPlainClass);          // above
    Pump();
    FillScreen({0, 0, 640, 480}, kMark);
    HDC hdc = GetDC(child);
    RECT all{-500, -500, 500, 500};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(child, hdc);
    EXPECT_EQ(Pixel(185, 185), kBlack);  // the child's visible part
    EXPECT_EQ(Pixel(179, 185), kMark);   // left of the child
    EXPECT_EQ(Pixel(205, 185), kMark);   // outside the parent
    (void)cover;
    // A child under another top-level window is clipped by it.
    MoveWindow(child, 60, 0, 20, 20, TRUE);
    Pump();
    FillScreen({0, 0, 640, 480}, kMark);
    hdc = GetDC(child);
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(child, hdc);
    EXPECT_EQ(Pixel(165, 109), kMark);  // under the other window
    EXPECT_EQ(Pixel(165, 110), kBlack);
    EXPECT_EQ(Pixel(179, 119), kBlack);
    EXPECT_EQ(Pixel(180, 119), kMark);
    // GetDC(0) draws on the whole screen, over the top-level windows too.
    hdc = GetDC(0);  // the whole screen
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(0, hdc);
    EXPECT_EQ(Pixel(165, 105), kBlack);
    EXPECT_EQ(Pixel(300, 300), kBlack);
}

}  // namespace
}  // namespace usertest
