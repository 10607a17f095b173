// Window creation: message order, CREATESTRUCT, failure paths, window words.
#include "user_fixture.h"

namespace usertest {
namespace {

using CreationTest = UserTest;

TEST_F(CreationTest, SendsCreationMessagesInOrderWithCreateStruct) {
    HWND parent = MakeTop(50, 40, 300, 200, WS_VISIBLE | WS_BORDER);
    ASSERT_NE(parent, 0);
    Recorder rec;
    CREATESTRUCT seen{};
    HWND inCreate = 0;
    // Copies the CREATESTRUCT during WM_CREATE so its fields can be checked after CreateWindow
    // returns.
    handler = [&](HWND h, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (m == WM_CREATE) {
            seen = *reinterpret_cast<const CREATESTRUCT*>(lp);
            inCreate = h;
            EXPECT_FALSE(IsWindowVisible(h));  // shown only after creation
            EXPECT_EQ(GetParent(h), parent);
        }
        return std::nullopt;
    };
    int param = 7;
    HWND child = CreateWindow(kDblClass, "x", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 6, 40, 30,
                              parent, 77, kInstance, &param);
    ASSERT_NE(child, 0);
    EXPECT_EQ(inCreate, child);
    // WM_SIZE and WM_MOVE follow WM_CREATE, and the window becomes visible only after these.
    EXPECT_EQ(rec.To(child), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
    EXPECT_EQ(seen.lpCreateParams, &param);
    EXPECT_EQ(seen.hwndParent, parent);
    EXPECT_EQ(seen.hMenu, 77);
    EXPECT_EQ(seen.hInstance, kInstance);
    EXPECT_EQ(seen.x, 5);
    EXPECT_EQ(seen.y, 6);
    EXPECT_EQ(seen.cx, 40);
    EXPECT_EQ(seen.cy, 30);
    EXPECT_TRUE(seen.style & WS_VISIBLE);
    // The border takes one pixel on each side of the client area.
    std::vector<Message> size = rec.Of(WM_SIZE);
    ASSERT_EQ(size.size(), 1u);
    EXPECT_EQ(size[0].wParam, SIZE_RESTORED);
    // 40 by 30 minus one border pixel on each side gives 38 by 28.
    EXPECT_EQ(size[0].lParam, MAKELPARAM(38, 28));
    // A child's WM_MOVE gives its client origin in the parent's client coordinates: (5 + 1, 6 +
    // 1).
    EXPECT_EQ(rec.Of(WM_MOVE)[0].lParam, MAKELPARAM(6, 7));
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_EQ(GetWindowWord(child, GWW_ID), 77);
    EXPECT_EQ(GetWindowWord(child, GWW_HWNDPARENT), parent);
    EXPECT_EQ(GetWindowWord(child, GWW_HINSTANCE), kInstance);

    RECT rc;
    GetClientRect(child, &rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 38);
    EXPECT_EQ(rc.bottom, 28);
    // Parent client origin (51, 41) plus the child's place (5, 6).
    GetWindowRect(child, &rc);
    EXPECT_EQ(rc.left, 56);
    EXPECT_EQ(rc.top, 47);
    EXPECT_EQ(rc.right, 96);
    EXPECT_EQ(rc.bottom, 77);
    POINT pt{0, 0};
    ClientToScreen(child, &pt);
    // The window's left edge 56 plus its border pixel gives 57.
    EXPECT_EQ(pt.x, 57);
    EXPECT_EQ(pt.y, 48);
    ScreenToClient(child, &pt);
    EXPECT_EQ(pt.x, 0);
    EXPECT_EQ(pt.y, 0);
}

TEST_F(CreationTest, CreateAnswerOfMinusOneDestroysTheWindowAndReturnsZero) {
    HWND parent = MakeTop(0, 0, 100, 100);
    const int before = W16CountWindows();
    Recorder rec;
    HWND created = 0;
    HWND grandChild = 0;
    handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // h != grandChild lets the grandchild's own creation through, and created == 0 refuses
        // only the first window.
        if (m == WM_CREATE && h != grandChild && created == 0) {
            created = h;
            // A child made during WM_CREATE goes down with it.
            grandChild =
                CreateWindow(kDblClass, nullptr, WS_CHILD, 0, 0, 5, 5, h, 2, kInstance, nullptr);
            EXPECT_NE(grandChild, 0);
            return -1;
        }
        return std::nullopt;
    };
    HWND h = MakeChild(parent, 0, 0, 10, 10);
    EXPECT_EQ(h, 0);
    ASSERT_NE(created, 0);
    EXPECT_FALSE(IsWindow(created));
    EXPECT_FALSE(IsWindow(grandChild));
    // The refused window and its grandchild are both gone, so the count is back where it started.
    EXPECT_EQ(W16CountWindows(), before);
    EXPECT_EQ(rec.To(created),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
    // A destroyed handle answers messages with 0.
    EXPECT_EQ(SendMessage(created, WM_USER, 0, 0), 0);
}

TEST_F(CreationTest, NcCreateRefusalEndsWithNcDestroyOnly) {
    Recorder rec;
    HWND created = 0;
    handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_NCCREATE) {
            created = h;
            return FALSE;
        }
        return std::nullopt;
    };
    EXPECT_EQ(MakeTop(0, 0, 10, 10), 0);
    // After a refused WM_NCCREATE there is no WM_CREATE or WM_DESTROY, only WM_NCDESTROY.
    EXPECT_EQ(rec.To(created), (std::vector<UINT>{WM_NCCREATE, WM_NCDESTROY}));
    EXPECT_EQ(W16CountWindows(), 0);
}

TEST_F(CreationTest, ScheduledWindowFailureFailsBeforeAnyMessage) {
    Recorder rec;
    // Makes the next window creation fail inside the library, before any message is sent.
    W16FailNthCall(W16_OP_WINDOW, 1);
    EXPECT_EQ(MakeTop(0, 0, 10, 10), 0);
    EXPECT_TRUE(rec.Log().empty());
    EXPECT_EQ(W16CountWindows(), 0);
    // Only the one call fails.
    EXPECT_NE(MakeTop(0, 0, 10, 10), 0);
    EXPECT_EQ(W16CountWindows(), 1);
}

TEST_F(CreationTest, RefusesUnknownClassesAndMissingParents) {
    EXPECT_EQ(CreateWindow("NoSuchClass", nullptr, 0, 0, 0, 5, 5, 0, 0, kInstance, nullptr), 0);
    // A child needs a live parent.
    EXPECT_EQ(MakeChild(0, 0, 0, 5, 5), 0);
    HWND gone = MakeTop(0, 0, 5, 5);
    DestroyWindow(gone);
    EXPECT_EQ(MakeChild(gone, 0, 0, 5, 5), 0);
    EXPECT_EQ(W16CountWindows(), 0);
}

TEST_F(CreationTest, TopLevelWindowWithParentHasItAsOwner) {
    HWND owner = MakeTop(0, 0, 50, 50);
    HWND owned = CreateWindow(kDblClass, nullptr, 0, 0, 0, 5, 5, owner, 0, kInstance, nullptr);
    ASSERT_NE(owned, 0);
    // A top-level window made with a parent window has it as owner, which GetParent reports.
    EXPECT_EQ(GetParent(owned), owner);
    EXPECT_EQ(GetParent(owner), 0);
    // A top-level window lives on the desktop, not in its owner.
    RECT rc;
    GetWindowRect(owned, &rc);
    EXPECT_EQ(rc.left, 0);
    DestroyWindow(owner);
    // Destroying the owner leaves the owned window alive, but with no owner.
    EXPECT_EQ(GetParent(owned), 0);
    DestroyWindow(owned);
}

TEST_F(CreationTest, DefaultPlacementAndNegativeSizes) {
    HWND top = MakeTop(CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0);
    RECT rc;
    GetWindowRect(top, &rc);
    // CW_USEDEFAULT sizes the window to 480 by 360.
    EXPECT_EQ(rc.right - rc.left, 480);
    EXPECT_EQ(rc.bottom - rc.top, 360);
    // Negative sizes leave an empty client area, not a negative one.
    HWND child = MakeChild(top, 3, 4, -10, -20);
    GetClientRect(child, &rc);
    EXPECT_EQ(rc.right, 0);
    EXPECT_EQ(rc.bottom, 0);
}

TEST_F(CreationTest, WindowWordsCoverTheClassExtraBytesOnly) {
    HWND h = MakeTop(0, 0, 10, 10);
    struct Case {
        int offset;
        bool valid;
    };
    // An offset is valid only when both bytes of the word lie inside the class's extra bytes, so
    // kExtraBytes - 1 and negative offsets other than the named GWW_ values are refused.
    const Case cases[] = {
        {0, true},   {2, true},   {kExtraBytes - 2, true}, {kExtraBytes - 1, false},
        {-1, false}, {-2, false}, {kExtraBytes, false},    {1000, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetWindowWord(h, c.offset), 0) << c.offset;
        // SetWindowWord returns the previous word, 0 on a fresh window or on a refused offset.
        EXPECT_EQ(SetWindowWord(h, c.offset, 0x1234), 0) << c.offset;
        EXPECT_EQ(GetWindowWord(h, c.offset), c.valid ? 0x1234 : 0) << c.offset;
        if (c.valid) {
            EXPECT_EQ(SetWindowWord(h, c.offset, 0), 0x1234) << c.offset;
        }
    }
    // Odd offsets address bytes: word 1 overlaps words 0 and 2.
    SetWindowWord(h, 0, 0xAABB);
    SetWindowWord(h, 2, 0xCCDD);
    // Word 1 takes byte 1 (0xAA, the high byte of word 0) as its low byte and byte 2 (0xDD, the
    // low byte of word 2) as its high byte, so it reads 0xDDAA.
    EXPECT_EQ(GetWindowWord(h, 1), 0xDDAA);
    // GWW_ID lies outside the extra bytes but is still writable, and returns the window's previous
    // id, 0 here.
    EXPECT_EQ(SetWindowWord(h, GWW_ID, 9), 0);
    EXPECT_EQ(GetWindowWord(h, GWW_ID), 9);
}

}  // namespace
}  // namespace usertest
