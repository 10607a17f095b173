// Caption bars: the client area below them, their pixels against the
// rules (frame lines, bar colour, the title as DrawText draws it), the
// active window's colours, and repaints on text and colour changes.
#include <algorithm>
#include <cstdlib>

#include "user_fixture.h"

namespace usertest {
namespace {

// Places one captioned window at a fixed screen spot, so its bar and frame can be read at fixed
// screen pixels.
class CaptionTest : public UserTest {
protected:
    static constexpr int kX = 40, kY = 30, kWidth = 200, kHeight = 100;
    static constexpr int kCaption = 20;  // SM_CYCAPTION at 640 x 480
    // The bar lies inside the top and bottom frame lines and the two side lines, so it is 18 by
    // 198 pixels.
    static constexpr int kBarHeight = kCaption - 2, kBarWidth = kWidth - 2;

    HWND MakeCaptioned(const char* title) {
        HWND h = CreateWindow(kDblClass, title, WS_CAPTION | WS_VISIBLE, kX, kY, kWidth, kHeight, 0,
                              0, kInstance, nullptr);
        made_.push_back(h);
        return h;
    }

    void TearDown() override {
        // The handler is cleared first because its captures may refer to locals of a finished
        // test; the focus is dropped before the windows go.
        handler = nullptr;  // its captures are gone by now
        SetFocus(0);
        for (HWND h : made_)
            if (IsWindow(h)) DestroyWindow(h);
        UserTest::TearDown();
    }

    // The bar as the platform draws `title` with DrawText on a memory
    // bitmap of the bar's size: the expected pixels, row by row.
    static std::vector<COLORREF> ExpectedBar(const char* title, COLORREF bar, COLORREF text) {
        HDC screen = GetDC(0);
        // The bitmap gets the screen's format, so GetPixel answers in the same colours as Pixel on
        // the screen.
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP bmp = CreateCompatibleBitmap(screen, kBarWidth, kBarHeight);
        HGDIOBJ oldBmp = SelectObject(mem, bmp);
        RECT r{0, 0, kBarWidth, kBarHeight};
        SetBkColor(mem, bar);
        // ETO_OPAQUE with no text only fills r with the background colour: the bare bar.
        ExtTextOut(mem, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
        HGDIOBJ oldFont = SelectObject(mem, GetStockObject(SYSTEM_FONT));
        SetBkMode(mem, TRANSPARENT);
        SetTextColor(mem, text);
        DrawText(mem, title, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        std::vector<COLORREF> out;
        for (int y = 0; y < kBarHeight; ++y)
            for (int x = 0; x < kBarWidth; ++x) out.push_back(GetPixel(mem, x, y));
        // The font and bitmap are selected out before the bitmap and DC are deleted.
        SelectObject(mem, oldFont);
        SelectObject(mem, oldBmp);
        DeleteObject(bmp);
        DeleteDC(mem);
        ReleaseDC(0, screen);
        return out;
    }

    // The bar on the screen, inside the frame lines.
    static std::vector<COLORREF> ScreenBar() {
        std::vector<COLORREF> out;
        for (int y = 0; y < kBarHeight; ++y)
            for (int x = 0; x < kBarWidth; ++x) out.push_back(Pixel(kX + 1 + x, kY + 1 + y));
        return out;
    }

    // Every pixel of the frame lines around the caption.
    static void ExpectCaptionFrame() {
        // The lines are rows kY and kY + 19, and columns kX and kX + 199 across the caption's
        // height.
        const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
        for (int x = kX; x < kX + kWidth; ++x) {
            EXPECT_EQ(Pixel(x, kY), frame) << "top line, x " << x;
            EXPECT_EQ(Pixel(x, kY + kCaption - 1), frame) << "line under the bar, x " << x;
        }
        for (int y = kY; y < kY + kCaption; ++y) {
            EXPECT_EQ(Pixel(kX, y), frame) << "left side, y " << y;
            EXPECT_EQ(Pixel(kX + kWidth - 1, y), frame) << "right side, y " << y;
        }
    }

    std::vector<HWND> made_;
};

TEST_F(CaptionTest, TheClientAreaStartsBelowTheCaption) {
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), kCaption);
    struct Case {
        const char* name;
        DWORD style;
        POINT origin;  // of the client area, on the screen
        RECT client;
    };
    // With WS_CAPTION the client area starts below the line under the bar (kY + 20) and inside the
    // side lines. Its height is 100 - 20 - 1 = 79, which leaves one bottom line. WS_DLGFRAME alone
    // takes no room.
    const Case cases[] = {
        {"no frame", 0, {kX, kY}, {0, 0, kWidth, kHeight}},
        {"WS_BORDER", WS_BORDER, {kX + 1, kY + 1}, {0, 0, kWidth - 2, kHeight - 2}},
        {"WS_DLGFRAME alone", WS_DLGFRAME, {kX, kY}, {0, 0, kWidth, kHeight}},
        {"WS_CAPTION",
         WS_CAPTION,
         {kX + 1, kY + kCaption},
         {0, 0, kWidth - 2, kHeight - kCaption - 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder rec;
        HWND h = MakeTop(kX, kY, kWidth, kHeight, WS_VISIBLE | c.style);
        RECT r;
        GetClientRect(h, &r);
        EXPECT_EQ(r.right, c.client.right);
        EXPECT_EQ(r.bottom, c.client.bottom);
        POINT p{0, 0};
        ClientToScreen(h, &p);
        EXPECT_EQ(p.x, c.origin.x);
        EXPECT_EQ(p.y, c.origin.y);
        ASSERT_EQ(rec.Of(WM_MOVE).size(), 1u);
        // A top-level window's WM_MOVE carries its client origin in screen coordinates.
        EXPECT_EQ(rec.Of(WM_MOVE)[0].lParam, MAKELPARAM(c.origin.x, c.origin.y));
        ASSERT_EQ(rec.Of(WM_SIZE).size(), 1u);
        EXPECT_EQ(rec.Of(WM_SIZE)[0].lParam, MAKELPARAM(c.client.right, c.client.bottom));
        DestroyWindow(h);
    }
}

TEST_F(CaptionTest, MouseOnTheCaptionGoesNowhereAndTheClientHasItsCoordinates) {
    HWND h = MakeCaptioned("Mouse");
    HWND child = MakeChild(h, 0, 0, 10, 10);
    Pump();
    Recorder rec;
    // A move over the bar sends no WM_MOUSEMOVE, which is why only two moves are expected.
    W16InjectMouse(W16_MOUSE_MOVE, kX + 50, kY + 5);             // on the bar
    W16InjectMouse(W16_MOUSE_MOVE, kX + 1, kY + kCaption);       // the child's corner
    W16InjectMouse(W16_MOUSE_MOVE, kX + 30, kY + kCaption + 5);  // the client area
    Pump();
    const std::vector<Message> moves = rec.Of(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].hwnd, child);
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(0, 0));
    EXPECT_EQ(moves[1].hwnd, h);
    // (kX + 30, kY + 25) minus the client origin (kX + 1, kY + 20) gives (29, 5).
    EXPECT_EQ(moves[1].lParam, MAKELPARAM(29, 5));
}

TEST_F(CaptionTest, BarFrameAndTitleInTheActiveAndInactiveColours) {
    const char* title = "Toolbar Demo";
    HWND h = MakeCaptioned(title);
    Pump();
    ExpectCaptionFrame();
    // A new window without the focus is drawn in the inactive colours.
    EXPECT_EQ(ScreenBar(), ExpectedBar(title, GetSysColor(COLOR_INACTIVECAPTION),
                                       GetSysColor(COLOR_INACTIVECAPTIONTEXT)));
    // The client area starts with the window's background under the line.
    EXPECT_EQ(Pixel(kX + 5, kY + kCaption), GetSysColor(COLOR_WINDOW));

    // The focus makes it active: drawn again at once.
    SetFocus(h);
    // SetFocus on a top-level window also activates it, and the bar is repainted before SetFocus
    // returns.
    EXPECT_EQ(GetActiveWindow(), h);
    ExpectCaptionFrame();
    const std::vector<COLORREF> active =
        ExpectedBar(title, GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_CAPTIONTEXT));
    EXPECT_EQ(ScreenBar(), active);
    // The title has ink, centred in the bar.
    int minX = kBarWidth, maxX = -1;
    for (int i = 0; i < kBarWidth * kBarHeight; ++i) {
        if (active[i] != GetSysColor(COLOR_CAPTIONTEXT)) continue;
        minX = std::min(minX, i % kBarWidth);
        maxX = std::max(maxX, i % kBarWidth);
    }
    ASSERT_GE(maxX, minX);
    // The gap on the left and the gap on the right may differ by at most 2. For example, minX 80
    // and maxX 117 leave 80 and 80.
    EXPECT_LE(std::abs(minX - (kBarWidth - 1 - maxX)), 2);

    // Another window taking the focus makes this one inactive again.
    HWND other = MakeTop(300, 300, 50, 50);
    // No Pump here: the deactivation must repaint the bar at once.
    SetFocus(other);
    EXPECT_EQ(ScreenBar(), ExpectedBar(title, GetSysColor(COLOR_INACTIVECAPTION),
                                       GetSysColor(COLOR_INACTIVECAPTIONTEXT)));
}

TEST_F(CaptionTest, NewTextIsDrawnAtOnce) {
    HWND h = MakeCaptioned("First");
    Pump();
    SetWindowText(h, "A longer second title");
    EXPECT_EQ(ScreenBar(), ExpectedBar("A longer second title", GetSysColor(COLOR_INACTIVECAPTION),
                                       GetSysColor(COLOR_INACTIVECAPTIONTEXT)));
    // An empty title leaves the whole bar in the bar colour.
    SetWindowText(h, "");
    EXPECT_EQ(ScreenBar(),
              std::vector<COLORREF>(kBarWidth * kBarHeight, GetSysColor(COLOR_INACTIVECAPTION)));
    ExpectCaptionFrame();
}

TEST_F(CaptionTest, FollowsSetSysColors) {
    const int indexes[] = {COLOR_ACTIVECAPTION, COLOR_CAPTIONTEXT, COLOR_WINDOWFRAME};
    // The three colours are put back at the end so later tests see the originals.
    const COLORREF saved[] = {GetSysColor(indexes[0]), GetSysColor(indexes[1]),
                              GetSysColor(indexes[2])};
    const COLORREF changed[] = {RGB(0, 128, 0), RGB(255, 255, 0), RGB(128, 0, 0)};
    HWND h = MakeCaptioned("Colours");
    SetFocus(h);
    Pump();
    // Changing system colours repaints the frame and bar in the new colours after a pump.
    SetSysColors(3, indexes, changed);
    Pump();
    ExpectCaptionFrame();
    EXPECT_EQ(ScreenBar(), ExpectedBar("Colours", changed[0], changed[1]));
    SetSysColors(3, indexes, saved);
    Pump();
    ExpectCaptionFrame();
    EXPECT_EQ(ScreenBar(), ExpectedBar("Colours", saved[0], saved[1]));
}

}  // namespace
}  // namespace usertest
