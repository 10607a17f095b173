// Timers: WM_TIMER from the platform clock, its place after posted
// messages and WM_PAINT, resetting, killing, TIMERPROCs, and windows that
// go away.
#include "user_fixture.h"

namespace usertest {
namespace {

class TimersTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        W16SetTime(kStart);
    }
    static constexpr DWORD kStart = 100000;

    // The messages one GetMessage each gives until none is left.
    static std::vector<MSG> Take() {
        std::vector<MSG> out;
        MSG msg;
        for (int guard = 0; guard < 100 && GetMessage(&msg, 0, 0, 0); ++guard) {
            out.push_back(msg);
            DispatchMessage(&msg);
        }
        return out;
    }
    static std::vector<UINT> Numbers(const std::vector<MSG>& msgs) {
        std::vector<UINT> out;
        for (const MSG& m : msgs) out.push_back(m.message);
        return out;
    }
};

std::vector<std::pair<HWND, UINT>> g_procCalls;
DWORD g_procTime = 0;
void CALLBACK RecordTimer(HWND hwnd, UINT msg, UINT id, DWORD time) {
    EXPECT_EQ(msg, WM_TIMER);
    g_procCalls.emplace_back(hwnd, id);
    g_procTime = time;
}

TEST_F(TimersTest, FiresAfterPostedMessagesAndPaintOncePerElapse) {
    HWND h = MakeTop(0, 0, 50, 50);
    Take();
    EXPECT_EQ(SetTimer(h, 7, 100, nullptr), 7);
    EXPECT_TRUE(Take().empty());  // not due yet
    W16SetTime(kStart + 99);
    EXPECT_TRUE(Take().empty());
    W16SetTime(kStart + 100);
    InvalidateRect(h, nullptr, FALSE);
    PostMessage(h, WM_USER, 0, 0);
    std::vector<MSG> got = Take();
    const std::vector<UINT> order = {WM_USER, WM_PAINT, WM_TIMER};
    ASSERT_EQ(Numbers(got), order);
    EXPECT_EQ(got[2].hwnd, h);
    EXPECT_EQ(got[2].wParam, 7);
    EXPECT_EQ(got[2].lParam, 0);
    EXPECT_EQ(got[2].time, kStart + 100);
    // Ten periods later it fires once, and then one period after that.
    W16SetTime(kStart + 1100);
    EXPECT_EQ(Numbers(Take()), std::vector<UINT>{WM_TIMER});
    W16SetTime(kStart + 1199);
    EXPECT_TRUE(Take().empty());
    W16SetTime(kStart + 1200);
    EXPECT_EQ(Numbers(Take()), std::vector<UINT>{WM_TIMER});
    // PM_NOREMOVE leaves it due.
    W16SetTime(kStart + 1300);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(Numbers(Take()), std::vector<UINT>{WM_TIMER});
    // A filter that leaves WM_TIMER out does not take it.
    W16SetTime(kStart + 1400);
    EXPECT_FALSE(PeekMessage(&msg, 0, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_TRUE(KillTimer(h, 7));
}

TEST_F(TimersTest, SeveralTimersComeEarliestFirstAndKillStopsOne) {
    HWND a = MakeTop(0, 0, 50, 50);
    HWND b = MakeTop(60, 0, 50, 50);
    Take();
    SetTimer(a, 1, 300, nullptr);
    SetTimer(b, 1, 100, nullptr);
    SetTimer(a, 2, 200, nullptr);
    W16SetTime(kStart + 300);
    std::vector<MSG> got = Take();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(std::make_pair(got[0].hwnd, got[0].wParam), std::make_pair(b, WPARAM{1}));
    EXPECT_EQ(std::make_pair(got[1].hwnd, got[1].wParam), std::make_pair(a, WPARAM{2}));
    EXPECT_EQ(std::make_pair(got[2].hwnd, got[2].wParam), std::make_pair(a, WPARAM{1}));
    // A window filter takes only that window's timers.
    W16SetTime(kStart + 1000);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, a, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
    ASSERT_TRUE(PeekMessage(&msg, a, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
    EXPECT_FALSE(PeekMessage(&msg, a, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
    EXPECT_TRUE(KillTimer(b, 1));
    EXPECT_FALSE(KillTimer(b, 1));  // already gone
    EXPECT_FALSE(KillTimer(a, 3));  // never set
    EXPECT_FALSE(KillTimer(0x7777, 1));
    W16SetTime(kStart + 5000);
    for (const MSG& m : Take()) EXPECT_EQ(m.hwnd, a);
    EXPECT_TRUE(KillTimer(a, 1));
    EXPECT_TRUE(KillTimer(a, 2));
    W16SetTime(kStart + 9000);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TimersTest, SettingAgainStartsOverWithTheNewTimeout) {
    HWND h = MakeTop(0, 0, 50, 50);
    Take();
    SetTimer(h, 4, 100, nullptr);
    W16SetTime(kStart + 90);
    EXPECT_EQ(SetTimer(h, 4, 500, nullptr), 4);
    W16SetTime(kStart + 200);
    EXPECT_TRUE(Take().empty());
    W16SetTime(kStart + 590);
    EXPECT_EQ(Numbers(Take()), std::vector<UINT>{WM_TIMER});
    // An invalid window gets no timer.
    EXPECT_EQ(SetTimer(0x7777, 1, 10, nullptr), 0);
    EXPECT_TRUE(KillTimer(h, 4));
}

TEST_F(TimersTest, TimerProcsAreCalledByDispatchMessage) {
    HWND h = MakeTop(0, 0, 50, 50);
    Take();
    g_procCalls.clear();
    const UINT first = SetTimer(0, 99, 50, RecordTimer);
    const UINT second = SetTimer(0, 99, 50, RecordTimer);
    EXPECT_NE(first, 0);
    EXPECT_NE(second, 0);
    EXPECT_NE(first, second);  // the id asked for is not looked at
    SetTimer(h, 3, 50, RecordTimer);
    Recorder rec;
    W16SetTime(kStart + 50);
    std::vector<MSG> got = Take();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].lParam, reinterpret_cast<LPARAM>(&RecordTimer));
    const std::vector<std::pair<HWND, UINT>> calls = {{0, first}, {0, second}, {h, 3}};
    EXPECT_EQ(g_procCalls, calls);
    EXPECT_EQ(g_procTime, kStart + 50);
    EXPECT_TRUE(rec.Of(WM_TIMER).empty());  // no window procedure saw them
    // A WM_TIMER naming no live timer's procedure goes to the window.
    KillTimer(h, 3);
    MSG stale{h, WM_TIMER, 3, reinterpret_cast<LPARAM>(&RecordTimer), 0, {0, 0}};
    DispatchMessage(&stale);
    EXPECT_EQ(g_procCalls.size(), 3u);
    EXPECT_EQ(rec.Of(WM_TIMER).size(), 1u);
    EXPECT_TRUE(KillTimer(0, first));
    EXPECT_TRUE(KillTimer(0, second));
}

TEST_F(TimersTest, DestroyingAWindowKillsItsTimers) {
    HWND top = MakeTop(0, 0, 50, 50);
    HWND child = MakeChild(top, 5, 5, 10, 10);
    Take();
    SetTimer(top, 1, 10, nullptr);
    SetTimer(child, 1, 10, nullptr);
    // A window cannot set one from its WM_DESTROY.
    UINT during = 1;
    handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == child && m == WM_DESTROY) during = SetTimer(child, 2, 10, nullptr);
        return std::nullopt;
    };
    DestroyWindow(top);
    EXPECT_EQ(during, 0);
    W16SetTime(kStart + 1000);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(KillTimer(top, 1));
    EXPECT_FALSE(KillTimer(child, 1));
}

}  // namespace
}  // namespace usertest
