// Window text: the name given to CreateWindow, SetWindowText and
// GetWindowText through WM_SETTEXT and WM_GETTEXT, kept by DefWindowProc.
#include <cstring>

#include "user_fixture.h"

namespace usertest {
namespace {

using WindowTextTest = UserTest;

HWND MakeNamed(const char* name) {
    return CreateWindow(kPlainClass, name, WS_VISIBLE, 0, 0, 40, 40, 0, 0, kInstance, nullptr);
}

std::string TextOf(HWND hwnd, int cbMax = 256) {
    std::vector<char> buffer(static_cast<size_t>(cbMax) + 1, 'x');
    const int n = GetWindowText(hwnd, buffer.data(), cbMax);
    EXPECT_EQ(std::strlen(buffer.data()), static_cast<size_t>(n));
    return std::string(buffer.data());
}

TEST_F(WindowTextTest, TheWindowNameBecomesTheText) {
    HWND named = MakeNamed("Hello world");
    HWND unnamed = MakeNamed(nullptr);
    EXPECT_EQ(TextOf(named), "Hello world");
    EXPECT_EQ(GetWindowTextLength(named), 11);
    EXPECT_EQ(TextOf(unnamed), "");
    EXPECT_EQ(GetWindowTextLength(unnamed), 0);
    DestroyWindow(named);
    DestroyWindow(unnamed);
}

TEST_F(WindowTextTest, SetWindowTextReplacesItAndGetWindowTextCuts) {
    HWND h = MakeNamed("old");
    SetWindowText(h, "Notepad - README.TXT");
    struct Case {
        int cbMax;
        const char* expected;
    };
    const Case cases[] = {{1, ""},
                          {2, "N"},
                          {8, "Notepad"},
                          {21, "Notepad - README.TXT"},
                          {500, "Notepad - README.TXT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cbMax);
        EXPECT_EQ(TextOf(h, c.cbMax), c.expected);
    }
    EXPECT_EQ(GetWindowTextLength(h), 20);
    char buffer[4] = "abc";
    EXPECT_EQ(GetWindowText(h, buffer, 0), 0);
    EXPECT_STREQ(buffer, "abc");  // no room, not touched
    SetWindowText(h, nullptr);
    EXPECT_EQ(TextOf(h), "");
    // An invalid window: nothing, an empty string.
    EXPECT_EQ(TextOf(0x7777), "");
    EXPECT_EQ(GetWindowTextLength(0x7777), 0);
    SetWindowText(0x7777, "ignored");
    DestroyWindow(h);
}

TEST_F(WindowTextTest, TheWindowProcedureAnswersForItsText) {
    // A procedure keeping its own text, and one that never lets
    // DefWindowProc see WM_NCCREATE, so that the name is not kept.
    handler = [](HWND, UINT m, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
        if (m == WM_NCCREATE) return TRUE;
        if (m == WM_GETTEXTLENGTH) return 3;
        if (m == WM_GETTEXT && wp >= 4) {
            std::memcpy(reinterpret_cast<char*>(lp), "own", 4);
            return 3;
        }
        return std::nullopt;
    };
    Recorder rec;
    HWND h = MakeNamed("given");
    EXPECT_EQ(TextOf(h), "own");
    EXPECT_EQ(GetWindowTextLength(h), 3);
    handler = nullptr;
    EXPECT_EQ(TextOf(h), "");  // DefWindowProc never stored "given"
    SetWindowText(h, "set");
    EXPECT_EQ(TextOf(h), "set");
    const std::vector<Message> sets = rec.Of(WM_SETTEXT);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].hwnd, h);
    DestroyWindow(h);
}

}  // namespace
}  // namespace usertest
