// SendMessage, the queue, WM_PAINT generation, the idle handler and the clock.
#include "user_fixture.h"

namespace usertest {
namespace {

using MessagesTest = UserTest;

// Each logged Message keeps depth, the SendMessage nesting at which the procedure ran, which is 1
// for the outermost send here.
TEST_F(MessagesTest, SendMessageIsReentrantAndReportsItsNesting) {
    HWND a = MakeTop(0, 0, 10, 10);
    HWND b = MakeTop(20, 0, 10, 10);
    handler = [&](HWND h, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (h == a && m == WM_USER) return SendMessage(b, WM_USER + 1, wp + 1, 0) * 10;
        if (h == b && m == WM_USER + 1) return SendMessage(a, WM_USER + 2, wp + 1, 0) + 1;
        if (h == a && m == WM_USER + 2) return wp;
        return std::nullopt;
    };
    Recorder rec;
    // 1 -> b gets 2 -> a gets 3, answers 3; b answers 4; a answers 40.
    EXPECT_EQ(SendMessage(a, WM_USER, 1, 0), 40);
    ASSERT_EQ(rec.Log().size(), 3u);
    EXPECT_EQ(rec.Log()[0].depth, 1);
    EXPECT_EQ(rec.Log()[1].depth, 2);
    EXPECT_EQ(rec.Log()[2].depth, 3);
    EXPECT_EQ(rec.Log()[2].hwnd, a);
    EXPECT_EQ(rec.Log()[2].wParam, 3);
}

// Posted messages come first, in posting order. WM_PAINT is generated only once none are left, and
// it is returned again on each retrieval until the window is valid.
TEST_F(MessagesTest, PostedMessagesComeInOrderBeforeAnyPaint) {
    HWND h = MakeTop(0, 0, 50, 50);
    Pump();
    InvalidateRect(h, nullptr, FALSE);
    PostMessage(h, WM_USER, 1, 0);
    PostMessage(h, WM_USER, 2, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_EQ(msg.wParam, 1);
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.wParam, 2);
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_PAINT);
    EXPECT_EQ(msg.hwnd, h);
    // WM_PAINT stays until the window is painted.
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_PAINT);
    // The dispatched WM_PAINT leaves the window valid, so no further paint is generated.
    DispatchMessage(&msg);
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    // Nothing at all, and no idle handler: GetMessage does not block.
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    // The FALSE return still fills msg, with WM_QUIT.
    EXPECT_EQ(msg.message, WM_QUIT);
}

// Pump dispatches one WM_PAINT per window, to top before its child.
TEST_F(MessagesTest, PaintsParentsBeforeChildren) {
    HWND top = MakeTop(0, 0, 100, 100);
    HWND child = MakeChild(top, 10, 10, 20, 20);
    Recorder rec;
    Pump();
    std::vector<Message> paints = rec.Of(WM_PAINT);
    ASSERT_EQ(paints.size(), 2u);
    EXPECT_EQ(paints[0].hwnd, top);
    EXPECT_EQ(paints[1].hwnd, child);
    EXPECT_EQ(paints[0].depth, 0);  // dispatched, not sent
}

// The hwnd filter for b finds WM_USER + 5 and leaves it. The range WM_USER + 6 to + 10 skips the
// first two messages and removes WM_USER + 9. a's remaining WM_USER lies outside + 1 to + 8, so
// nothing is found. The rest come out in posting order.
TEST_F(MessagesTest, PeekMessageFilters) {
    HWND a = MakeTop(0, 0, 10, 10);
    HWND b = MakeTop(20, 0, 10, 10);
    Pump();
    PostMessage(a, WM_USER, 0, 0);
    PostMessage(b, WM_USER + 5, 0, 0);
    PostMessage(a, WM_USER + 9, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 5);
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER + 6, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 9);
    EXPECT_FALSE(PeekMessage(&msg, a, WM_USER + 1, WM_USER + 8, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 5);
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    // A paint outside the range is not generated.
    InvalidateRect(a, nullptr, FALSE);
    // An invalid a yields WM_PAINT only to a filter that admits both a and WM_PAINT.
    EXPECT_FALSE(PeekMessage(&msg, 0, WM_USER, WM_USER, PM_NOREMOVE));
    EXPECT_FALSE(PeekMessage(&msg, b, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessage(&msg, a, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    // Validating removes the reason for WM_PAINT, so the queue is empty again.
    ValidateRect(a, nullptr);
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
}

// GetMessage returns FALSE when it reaches WM_QUIT's place in the queue, with the exit code in
// wParam. The message posted after it stays there for a later call.
TEST_F(MessagesTest, QuitEndsTheLoopAfterWhatWasPostedBefore) {
    HWND h = MakeTop(0, 0, 10, 10);
    Pump();
    PostMessage(h, WM_USER, 0, 0);
    PostQuitMessage(3);
    PostMessage(h, WM_USER + 1, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3);
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_USER + 1);
}

// On an empty queue GetMessage calls the idle handler. Its first two calls inject a move and
// return TRUE; the third returns FALSE, and GetMessage then returns FALSE. h's client origin is
// (0, 0), so the moves arrive at (10, 5) and (20, 5).
TEST_F(MessagesTest, IdleHandlerFeedsInputUntilItGivesUp) {
    HWND h = MakeTop(0, 0, 100, 100);
    Pump();
    struct Feed {
        int calls = 0;
    } feed;
    W16SetIdleHandler(
        [](void* ctx) -> BOOL {
            auto* f = static_cast<Feed*>(ctx);
            if (++f->calls > 2) return FALSE;
            W16InjectMouse(W16_MOUSE_MOVE, 10 * f->calls, 5);
            return TRUE;
        },
        &feed);
    std::vector<LPARAM> moves;
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        EXPECT_EQ(msg.hwnd, h);
        moves.push_back(msg.lParam);
    }
    EXPECT_EQ(moves, (std::vector<LPARAM>{MAKELPARAM(10, 5), MAKELPARAM(20, 5)}));
    EXPECT_EQ(feed.calls, 3);
    // Removed so that nothing calls into feed after this test has returned.
    W16SetIdleHandler(nullptr, nullptr);
}

// A message keeps the time at which it was posted, 1000, not the 1500 at retrieval; GetMessageTime
// reports the time of the last retrieved message.
TEST_F(MessagesTest, MessagesCarryTheClockOnceSet) {
    HWND h = MakeTop(0, 0, 10, 10);
    Pump();
    W16SetTime(1000);
    EXPECT_EQ(GetTickCount(), 1000u);
    PostMessage(h, WM_USER, 0, 0);
    W16SetTime(1500);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.time, 1000u);
    EXPECT_EQ(GetMessageTime(), 1000);
    EXPECT_EQ(GetTickCount(), 1500u);
}

// DispatchMessage returns the procedure's result, and 0 for a null window or a null message.
TEST_F(MessagesTest, DispatchAndTranslate) {
    HWND h = MakeTop(0, 0, 10, 10);
    handler = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_USER) return 1234;
        return std::nullopt;
    };
    MSG msg{h, WM_USER, 0, 0, 0, {0, 0}};
    EXPECT_EQ(DispatchMessage(&msg), 1234);
    EXPECT_FALSE(TranslateMessage(&msg));
    msg.hwnd = 0;
    EXPECT_EQ(DispatchMessage(&msg), 0);
    EXPECT_EQ(DispatchMessage(nullptr), 0);
}

// The log shows the sent message at depth 1 and the posted one at depth 0. Adding a null hook
// fails with 0.
TEST_F(MessagesTest, HooksSeeEveryProcedureCallAndCanBeRemoved) {
    HWND h = MakeTop(0, 0, 10, 10);
    Pump();
    int id;
    {
        Recorder rec;
        SendMessage(h, WM_USER, 1, 2);
        PostMessage(h, WM_USER + 1, 3, 4);
        Pump();
        EXPECT_EQ(rec.Log(),
                  (std::vector<Message>{{h, WM_USER, 1, 2, 1}, {h, WM_USER + 1, 3, 4, 0}}));
        id = W16AddMessageHook([](void*, HWND, UINT, WPARAM, LPARAM, int) {}, nullptr);
        EXPECT_NE(id, 0);
    }
    W16RemoveMessageHook(id);
    EXPECT_EQ(W16AddMessageHook(nullptr, nullptr), 0);
    // Room is limited; every slot can be taken and given back.
    std::vector<int> ids;
    for (int i = 0; i < 100; ++i) {
        int got = W16AddMessageHook([](void*, HWND, UINT, WPARAM, LPARAM, int) {}, nullptr);
        if (!got) break;
        ids.push_back(got);
    }
    // At least two slots must be free and fewer than 100, so the loop must have ended on a failed
    // add.
    EXPECT_GT(ids.size(), 1u);
    EXPECT_LT(ids.size(), 100u);
    for (int got : ids) W16RemoveMessageHook(got);
}

}  // namespace
}  // namespace usertest
