// The screen's damage (W16TakeScreenDamage) as a front end sees it around
// a toolbar: a hover move reports the two buttons and nothing else, a whole
// repaint reports the window, and a copy of the screen kept up to date
// with the damage alone never differs from the screen.
#include <algorithm>
#include <cstring>
#include <vector>

#include "toolbar_fixture.h"

namespace {

constexpr int kMaxRects = 64;

std::vector<RECT> TakeDamage() {
    RECT rects[kMaxRects];
    const int n = W16TakeScreenDamage(rects, kMaxRects);
    return std::vector<RECT>(rects, rects + n);
}

bool Inside(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool Covered(const std::vector<RECT>& rects, int x, int y) {
    for (const RECT& r : rects)
        if (Inside(r, x, y)) return true;
    return false;
}

// A rectangle of the toolbar's client area on the screen.
RECT OnScreen(HWND hwnd, int left, int top, int right, int bottom) {
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    return RECT{left + origin.x, top + origin.y, right + origin.x, bottom + origin.y};
}

// Button iSlot's rectangle in client coordinates, from the row's layout.
RECT ButtonRect(HWND hwnd, int iSlot) {
    const int left = testsupport::kRowLeft + testsupport::kButtonStep * iSlot;
    return OnScreen(hwnd, left, testsupport::kRowTop, left + testsupport::kButtonWidth,
                    testsupport::kRowTop + testsupport::kButtonHeight);
}

// Every pixel of `area` lies in one of `rects`.
void ExpectCovers(const std::vector<RECT>& rects, const RECT& area) {
    int missed = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (!Covered(rects, x, y)) ++missed;
    EXPECT_EQ(missed, 0) << "pixels of (" << area.left << ", " << area.top << ", " << area.right
                         << ", " << area.bottom << ") not in the damage";
}

// Every damage rectangle lies on the screen, is not empty, and each of its
// pixels is in one of `allowed`.
void ExpectWithin(const std::vector<RECT>& rects, const std::vector<RECT>& allowed) {
    for (const RECT& r : rects) {
        EXPECT_LT(r.left, r.right);
        EXPECT_LT(r.top, r.bottom);
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, W16_SCREEN_WIDTH);
        EXPECT_LE(r.bottom, W16_SCREEN_HEIGHT);
        int outside = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (!Covered(allowed, x, y)) ++outside;
        EXPECT_EQ(outside, 0) << "damage (" << r.left << ", " << r.top << ", " << r.right << ", "
                              << r.bottom << ") reaches past what was drawn";
    }
}

// A front end's own copy of the screen, brought up to date with the
// damage rectangles only.
class Mirror {
public:
    Mirror() {
        W16SCREEN screen;
        W16GetScreen(&screen);
        pixels_.resize(static_cast<size_t>(W16_SCREEN_WIDTH) * W16_SCREEN_HEIGHT);
        for (int y = 0; y < W16_SCREEN_HEIGHT; ++y)
            std::memcpy(&pixels_[static_cast<size_t>(y) * W16_SCREEN_WIDTH],
                        screen.pixels + static_cast<ptrdiff_t>(y) * screen.pitch,
                        sizeof(uint32_t) * W16_SCREEN_WIDTH);
        TakeDamage();
    }

    // Copies the damage; gives the number of pixels that still differ.
    long Present() {
        W16SCREEN screen;
        W16GetScreen(&screen);
        for (const RECT& r : TakeDamage())
            for (int y = r.top; y < r.bottom; ++y)
                std::memcpy(&pixels_[static_cast<size_t>(y) * W16_SCREEN_WIDTH + r.left],
                            screen.pixels + static_cast<ptrdiff_t>(y) * screen.pitch + r.left,
                            sizeof(uint32_t) * (r.right - r.left));
        long differ = 0;
        for (int y = 0; y < W16_SCREEN_HEIGHT; ++y)
            for (int x = 0; x < W16_SCREEN_WIDTH; ++x)
                if (pixels_[static_cast<size_t>(y) * W16_SCREEN_WIDTH + x] !=
                    screen.pixels[static_cast<ptrdiff_t>(y) * screen.pitch + x])
                    ++differ;
        return differ;
    }

private:
    std::vector<uint32_t> pixels_;
};

using ScreenDamageTest = ToolbarTest;

TEST_F(ScreenDamageTest, HoverMoveReportsTheTwoButtonsAndNothingElse) {
    MakeToolbar({Button(0, 1), Button(1, 2), Button(2, 3)});
    Move(CentreX(0), kCentreY);
    ASSERT_TRUE(State(1) & TBSTATE_HOVER);
    TakeDamage();

    Move(CentreX(1), kCentreY);
    ASSERT_FALSE(State(1) & TBSTATE_HOVER);
    ASSERT_TRUE(State(2) & TBSTATE_HOVER);
    const std::vector<RECT> damage = TakeDamage();
    ASSERT_FALSE(damage.empty());
    const RECT first = ButtonRect(toolbar, 0), second = ButtonRect(toolbar, 1);
    ExpectCovers(damage, first);
    ExpectCovers(damage, second);
    ExpectWithin(damage, {first, second});

    // Taken once: nothing is left for a second look.
    EXPECT_TRUE(TakeDamage().empty());
    RECT none;
    EXPECT_EQ(W16TakeScreenDamage(&none, 1), 0);
}

TEST_F(ScreenDamageTest, WholeRepaintReportsTheWindow) {
    MakeToolbar({Button(0, 1), Button(1, 2)});
    TakeDamage();
    InvalidateRect(toolbar, nullptr, TRUE);
    UpdateWindow(toolbar);
    const std::vector<RECT> damage = TakeDamage();
    // The client area, all of which is erased and painted where the
    // owner's client area does not cut it (the toolbar is a little wider).
    RECT client, ownerClient;
    GetClientRect(toolbar, &client);
    GetClientRect(owner, &ownerClient);
    RECT window = OnScreen(toolbar, 0, 0, client.right, client.bottom);
    const RECT shown = OnScreen(owner, 0, 0, ownerClient.right, ownerClient.bottom);
    window.left = std::max(window.left, shown.left);
    window.top = std::max(window.top, shown.top);
    window.right = std::min(window.right, shown.right);
    window.bottom = std::min(window.bottom, shown.bottom);
    ASSERT_LT(window.left, window.right);
    ExpectCovers(damage, window);
    ExpectWithin(damage, {window});
    EXPECT_TRUE(TakeDamage().empty());
}

TEST_F(ScreenDamageTest, MoreRectanglesThanAskedForAreMergedIntoTheLast) {
    MakeToolbar({Button(0, 1), Button(1, 2), Button(2, 3), Button(3, 4)});
    TakeDamage();
    // Two buttons far apart, drawn one after the other (each move paints
    // at once).
    SendMessage(toolbar, WM_MOUSEMOVE, 0, MAKELPARAM(CentreX(0), kCentreY));
    SendMessage(toolbar, WM_MOUSEMOVE, 0, MAKELPARAM(CentreX(3), kCentreY));
    Pump();
    ASSERT_GE(W16TakeScreenDamage(nullptr, 0), 1);
    RECT one;
    ASSERT_EQ(W16TakeScreenDamage(&one, 1), 1);
    ExpectCovers({one}, ButtonRect(toolbar, 0));
    ExpectCovers({one}, ButtonRect(toolbar, 3));
    EXPECT_EQ(W16TakeScreenDamage(nullptr, 0), 0);
    SendMessage(toolbar, WM_CANCELMODE, 0, 0);
    Pump();
}

TEST_F(ScreenDamageTest, AFrontEndCopyingOnlyTheDamageShowsTheScreen) {
    Mirror mirror;
    MakeToolbar(
        {Button(0, 1), Button(1, 2), Separator(8), Button(2, 3, TBSTATE_ENABLED, TBSTYLE_CHECK)});
    EXPECT_EQ(mirror.Present(), 0) << "after creation";

    Move(CentreX(0), kCentreY);
    EXPECT_EQ(mirror.Present(), 0) << "hover";
    Move(CentreX(1), kCentreY);
    EXPECT_EQ(mirror.Present(), 0) << "hover moved";

    const int checkX = testsupport::kRowLeft + 2 * testsupport::kButtonStep + 8 + 11;
    Down(checkX, kCentreY);
    EXPECT_EQ(mirror.Present(), 0) << "press";
    Up(checkX, kCentreY);
    EXPECT_EQ(mirror.Present(), 0) << "click";
    ASSERT_TRUE(State(3) & TBSTATE_CHECKED);

    const int element = COLOR_BTNFACE;
    const COLORREF before = GetSysColor(COLOR_BTNFACE);
    const COLORREF face = RGB(200, 180, 160);
    SetSysColors(1, &element, &face);
    Pump();
    EXPECT_EQ(mirror.Present(), 0) << "SetSysColors";
    SetSysColors(1, &element, &before);
    Pump();
    EXPECT_EQ(mirror.Present(), 0) << "SetSysColors back";

    RECT window;
    GetWindowRect(toolbar, &window);
    MoveWindow(toolbar, 0, 0, (window.right - window.left) / 2, window.bottom - window.top, TRUE);
    Pump();
    EXPECT_EQ(mirror.Present(), 0) << "resize";

    SendMessage(toolbar, WM_CANCELMODE, 0, 0);
    DestroyWindow(toolbar);
    Pump();
    EXPECT_EQ(mirror.Present(), 0) << "destroy";
}

}  // namespace
