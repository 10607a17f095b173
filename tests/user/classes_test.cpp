// Window class registration and lookup.
#include "user_fixture.h"

namespace usertest {
namespace {

using ClassesTest = UserTest;

// Hands every message to DefWindowProc.
LRESULT CALLBACK Plain(HWND h, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(h, m, wp, lp); }

// Builds a complete class with 2 extra bytes; tests change one field to see a refusal.
WNDCLASS Class(const char* name, HINSTANCE inst, UINT style = 0) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = Plain;
    wc.cbWndExtra = 2;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = COLOR_BTNFACE + 1;
    wc.lpszClassName = name;
    return wc;
}

TEST_F(ClassesTest, RegistersCopiesAndFindsByNameCaseInsensitively) {
    char name[] = "CopiedName";
    // 0x0A00, 0x0B00 and 0x0C00 serve as instance handles here.
    WNDCLASS wc = Class(name, 0x0A00, CS_DBLCLKS);
    ASSERT_TRUE(RegisterClass(&wc));
    // Changing the caller's buffer after registration must not rename the class. A lookup in other
    // letter case finds it and returns the registered spelling.
    name[0] = 'X';  // the class keeps its own copy of the name
    WNDCLASS got{};
    ASSERT_TRUE(GetClassInfo(0x0A00, "copiedNAME", &got));
    EXPECT_STREQ(got.lpszClassName, "CopiedName");
    EXPECT_EQ(got.style, CS_DBLCLKS);
    EXPECT_EQ(got.lpfnWndProc, &Plain);
    EXPECT_EQ(got.cbWndExtra, 2);
    EXPECT_EQ(got.hbrBackground, COLOR_BTNFACE + 1);
    EXPECT_EQ(got.hCursor, LoadCursor(0, IDC_ARROW));
    // A class registered without CS_GLOBALCLASS is found only for its own instance.
    EXPECT_FALSE(GetClassInfo(0x0B00, "CopiedName", &got));  // a local class of another
    EXPECT_TRUE(UnregisterClass("COPIEDNAME", 0x0A00));
    EXPECT_FALSE(GetClassInfo(0x0A00, "CopiedName", &got));
}

TEST_F(ClassesTest, DuplicatesAndGlobalClasses) {
    WNDCLASS local = Class("Shared", 0x0A00);
    ASSERT_TRUE(RegisterClass(&local));
    // Names match without regard to case, per instance: the same instance is refused and another
    // may reuse the name.
    EXPECT_FALSE(RegisterClass(&local));  // same name, same instance
    WNDCLASS other = Class("shared", 0x0B00);
    EXPECT_TRUE(RegisterClass(&other));  // another instance may have its own

    WNDCLASS global = Class("Everyone", 0x0A00, CS_GLOBALCLASS);
    ASSERT_TRUE(RegisterClass(&global));
    WNDCLASS clash = Class("EVERYONE", 0x0C00);
    // A global name is taken for every instance, in any letter case.
    EXPECT_FALSE(RegisterClass(&clash));  // a global class of that name exists
    WNDCLASS got{};
    EXPECT_TRUE(GetClassInfo(0x0C00, "everyone", &got));  // any instance finds it
    EXPECT_EQ(got.hInstance, 0x0A00);
    // Another instance can create windows of a global class.
    HWND h = CreateWindow("Everyone", nullptr, 0, 0, 0, 5, 5, 0, 0, 0x0C00, nullptr);
    ASSERT_NE(h, 0);
    // A class with a live window cannot go; once that window is gone, only the registering
    // instance may unregister it.
    EXPECT_FALSE(UnregisterClass("Everyone", 0x0A00));  // in use
    DestroyWindow(h);
    EXPECT_FALSE(UnregisterClass("Everyone", 0x0C00));  // not that instance's
    EXPECT_TRUE(UnregisterClass("Everyone", 0x0A00));
    EXPECT_TRUE(UnregisterClass("Shared", 0x0A00));
    EXPECT_TRUE(UnregisterClass("Shared", 0x0B00));
}

TEST_F(ClassesTest, RefusesIncompleteClasses) {
    EXPECT_FALSE(RegisterClass(nullptr));
    WNDCLASS noProc = Class("NoProc", 0x0A00);
    noProc.lpfnWndProc = nullptr;
    EXPECT_FALSE(RegisterClass(&noProc));
    WNDCLASS noName = Class(nullptr, 0x0A00);
    EXPECT_FALSE(RegisterClass(&noName));
    WNDCLASS empty = Class("", 0x0A00);
    EXPECT_FALSE(RegisterClass(&empty));
    WNDCLASS negative = Class("Negative", 0x0A00);
    // A negative extra-byte count is refused like a missing procedure or name.
    negative.cbWndExtra = -2;
    EXPECT_FALSE(RegisterClass(&negative));
    WNDCLASS got{};
    EXPECT_FALSE(GetClassInfo(0x0A00, nullptr, &got));
    EXPECT_FALSE(GetClassInfo(0x0A00, "NoProc", &got));
    EXPECT_FALSE(UnregisterClass("NoProc", 0x0A00));
}

TEST_F(ClassesTest, IntegerClassNames) {
    // MAKEINTRESOURCE values serve as class names for register, lookup and unregister alike.
    WNDCLASS wc = Class(MAKEINTRESOURCE(0xC123), 0x0A00);
    ASSERT_TRUE(RegisterClass(&wc));
    WNDCLASS got{};
    EXPECT_TRUE(GetClassInfo(0x0A00, MAKEINTRESOURCE(0xC123), &got));
    EXPECT_TRUE(UnregisterClass(MAKEINTRESOURCE(0xC123), 0x0A00));
}

// Only LoadCursor(0, IDC_ARROW) answers, with the same handle each time. Another id or an
// instance's cursor gives 0, and the cursor is not a window.
TEST(Cursors, OnlyTheStockArrowExists) {
    HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    EXPECT_NE(arrow, 0);
    EXPECT_EQ(LoadCursor(0, IDC_ARROW), arrow);
    EXPECT_EQ(LoadCursor(0, MAKEINTRESOURCE(32513)), 0);
    EXPECT_EQ(LoadCursor(0x0A00, IDC_ARROW), 0);
    EXPECT_FALSE(IsWindow(arrow));
}

}  // namespace
}  // namespace usertest
