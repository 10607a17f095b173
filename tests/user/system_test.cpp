// System colours, their change broadcast, and system metrics.
#include "user_fixture.h"

namespace usertest {
namespace {

using SystemTest = UserTest;

// This is a plain TEST, so it sees whatever colours earlier tests left, and it relies on them
// restoring any change.
TEST(SystemColors, StartAtTheWindows31Defaults) {
    const struct {
        int index;
        COLORREF color;
    } cases[] = {
        {COLOR_SCROLLBAR, RGB(192, 192, 192)},
        {COLOR_BACKGROUND, RGB(192, 192, 192)},
        {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
        {COLOR_INACTIVECAPTION, RGB(255, 255, 255)},
        {COLOR_MENU, RGB(255, 255, 255)},
        {COLOR_WINDOW, RGB(255, 255, 255)},
        {COLOR_WINDOWFRAME, RGB(0, 0, 0)},
        {COLOR_MENUTEXT, RGB(0, 0, 0)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
        {COLOR_ACTIVEBORDER, RGB(192, 192, 192)},
        {COLOR_INACTIVEBORDER, RGB(192, 192, 192)},
        {COLOR_APPWORKSPACE, RGB(255, 255, 255)},
        {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
        {COLOR_BTNFACE, RGB(192, 192, 192)},
        {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_GRAYTEXT, RGB(128, 128, 128)},
        {COLOR_BTNTEXT, RGB(0, 0, 0)},
        {COLOR_INACTIVECAPTIONTEXT, RGB(0, 0, 0)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
    };
    for (const auto& c : cases) EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
    // Indexes outside the table, below zero or past COLOR_ENDCOLORS, read as 0.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(COLOR_ENDCOLORS + 1), 0u);
}

TEST(SystemMetrics, KnownAndUnknownIndexes) {
    const struct {
        int index, value;
    } cases[] = {{SM_CXSCREEN, 640},  {SM_CYSCREEN, 480},  {SM_CXBORDER, 1}, {SM_CYBORDER, 1},
                 {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4}, {2, 0},           {-1, 0}};
    // Indexes with no value, such as 2 and -1, give 0.
    for (const auto& c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
}

TEST_F(SystemTest, ColourChangeGoesToTopLevelWindowsThenRepaintsEverything) {
    HWND a = MakeTop(100, 100, 100, 100, WS_VISIBLE, kPlainClass);  // COLOR_BTNFACE
    HWND child = MakeChild(a, 10, 10, 20, 20, WS_VISIBLE, 1, kPlainClass);
    HWND b = MakeTop(300, 100, 50, 50, 0);  // hidden, still told
    Pump();
    Recorder rec;
    // Only COLOR_BTNFACE is valid here; 99 and -3 are skipped while the valid entry still takes
    // effect.
    const int indexes[] = {COLOR_BTNFACE, 99, -3};
    const COLORREF colors[] = {RGB(10, 20, 30), RGB(1, 1, 1), RGB(2, 2, 2)};
    const COLORREF old = GetSysColor(COLOR_BTNFACE);
    bool paintedBeforeBroadcast = false;
    handler = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // A WM_PAINT already logged when the broadcast arrives would mean repainting started
        // first.
        if (m == WM_SYSCOLORCHANGE && !rec.Of(WM_PAINT).empty()) paintedBeforeBroadcast = true;
        return std::nullopt;
    };
    SetSysColors(3, indexes, colors);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(10, 20, 30));
    std::vector<Message> told = rec.Of(WM_SYSCOLORCHANGE);
    // Only top-level windows are told, in creation order, a then b, and child is not.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].hwnd, a);
    EXPECT_EQ(told[1].hwnd, b);
    // The change invalidates windows, children included, instead of painting at once; the painting
    // happens in the next Pump.
    EXPECT_TRUE(GetUpdateRect(a, nullptr, FALSE));
    EXPECT_TRUE(GetUpdateRect(child, nullptr, FALSE));
    Pump();
    EXPECT_FALSE(paintedBeforeBroadcast);
    // Backgrounds given as system colour indexes follow the new colour.
    EXPECT_EQ(Pixel(150, 150), RGB(10, 20, 30));
    // Point (115, 115) lies in child: a's origin 100 plus child's offset 10 spans 110 to 130.
    EXPECT_EQ(Pixel(115, 115), RGB(10, 20, 30));
    const int face = COLOR_BTNFACE;
    // The old colour is restored so later tests start from the default.
    SetSysColors(1, &face, &old);
    Pump();
    EXPECT_EQ(Pixel(150, 150), old);
    // Nothing valid to change: nothing is sent.
    rec.Clear();
    SetSysColors(1, &indexes[1], &colors[1]);
    SetSysColors(0, indexes, colors);
    SetSysColors(1, nullptr, colors);
    EXPECT_TRUE(rec.Log().empty());
}

}  // namespace
}  // namespace usertest
