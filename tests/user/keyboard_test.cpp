// The keyboard focus, the active window, injected keys and their key
// messages, the key state, and the characters TranslateMessage makes.
#include "user_fixture.h"

namespace usertest {
namespace {

// Adds a loop that translates keys, a filter for key messages and a tap helper, and resets the
// handler and the focus before the shared teardown runs.
class KeyboardTest : public UserTest {
protected:
    void TearDown() override {
        handler = nullptr;  // its captures are gone by now
        // The focus is cleared before UserTest::TearDown runs.
        SetFocus(0);
        UserTest::TearDown();
    }

    // Dispatches everything, translating keys as a program's loop does.
    static void PumpTranslated() {
        MSG msg;
        // The guard stops the loop after 1000 messages so that a regenerated message cannot hang a
        // test. Otherwise the loop ends when GetMessage returns FALSE, which it does on an empty
        // queue with no idle handler.
        for (int guard = 0; guard < 1000 && GetMessage(&msg, 0, 0, 0); ++guard) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    // The key and character messages of a log, in order.
    static std::vector<Message> Keys(const Recorder& rec) {
        std::vector<Message> out;
        for (const Message& m : rec.Log())
            if (m.msg >= WM_KEYDOWN && m.msg <= WM_SYSCHAR) out.push_back(m);
        return out;
    }

    // Only queues the press and the release; nothing is dispatched.
    static void Tap(int vk) {
        W16InjectKey(vk, TRUE);
        W16InjectKey(vk, FALSE);
    }
};

// These lParam values follow the Win32 layout: a repeat count of 1 in the low word, bit 30 set
// when the key was already down, bits 31 and 30 both set on release, and bit 29 set while Alt is
// held.
constexpr LPARAM kPress = 0x00000001, kRepeat = 0x40000001, kRelease = 0xC0000001,
                 kAlt = 0x20000000;

TEST_F(KeyboardTest, SetFocusSendsKillFocusThenSetFocus) {
    HWND a = MakeTop(0, 0, 50, 50);
    HWND b = MakeChild(a, 5, 5, 10, 10);
    Pump();
    Recorder rec;
    // SetFocus returns the previous focus window. The first call had none, so a's WM_SETFOCUS
    // carries 0.
    EXPECT_EQ(SetFocus(a), 0);
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(SetFocus(b), b);  // no change, no message
    EXPECT_EQ(SetFocus(0), b);
    EXPECT_EQ(GetFocus(), 0);
    // Each WM_KILLFOCUS names the window gaining the focus and each WM_SETFOCUS names the window
    // losing it; the repeated SetFocus(b) adds nothing.
    const std::vector<Message> expected = {{a, WM_SETFOCUS, 0, 0, 0},
                                           {a, WM_KILLFOCUS, b, 0, 0},
                                           {b, WM_SETFOCUS, a, 0, 0},
                                           {b, WM_KILLFOCUS, 0, 0, 0}};
    EXPECT_EQ(rec.Log(), expected);
    // The active window stays when the focus goes.
    EXPECT_EQ(GetActiveWindow(), a);
}

TEST_F(KeyboardTest, SetFocusRefusesInvalidWindows) {
    HWND a = MakeTop(0, 0, 50, 50);
    SetFocus(a);
    // 0x7777 is not a window, so SetFocus returns 0 and the focus stays on a.
    EXPECT_EQ(SetFocus(0x7777), 0);
    EXPECT_EQ(GetFocus(), a);
    // A window being destroyed cannot take the focus from its WM_DESTROY.
    HWND b = MakeTop(60, 0, 50, 50);
    // Starts at 1 so that a 0 can only have come from SetFocus.
    HWND during = 1;
    handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == b && m == WM_DESTROY) during = SetFocus(b);
        return std::nullopt;
    };
    DestroyWindow(b);
    EXPECT_EQ(during, 0);
    EXPECT_EQ(GetFocus(), a);
}

TEST_F(KeyboardTest, HiddenOrDestroyedFocusMovesToTheParentOrGoes) {
    struct Case {
        const char* name;
        bool child;    // the focus is on a child of the top-level window
        bool destroy;  // else hidden
        bool hideTop;  // the top-level window goes, not the child
    };
    const Case cases[] = {
        {"hidden child", true, false, false},
        {"destroyed child", true, true, false},
        {"hidden top-level window", false, false, true},
        {"destroyed top-level window", false, true, true},
        {"child inside a hidden top-level window", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND top = MakeTop(0, 0, 50, 50);
        HWND child = MakeChild(top, 5, 5, 10, 10);
        HWND focus = c.child ? child : top;
        SetFocus(focus);
        Recorder rec;
        HWND gone = c.hideTop ? top : child;
        if (c.destroy)
            DestroyWindow(gone);
        else
            ShowWindow(gone, SW_HIDE);
        const std::vector<Message> kills = rec.Of(WM_KILLFOCUS);
        ASSERT_EQ(kills.size(), 1u);
        EXPECT_EQ(kills[0].hwnd, focus);
        // When only the child goes, the focus falls back to top: the child's WM_KILLFOCUS names
        // top, and top's WM_SETFOCUS names the child. When top goes, the focus and the active
        // window are both cleared, and the kill names 0.
        if (!c.hideTop) {
            EXPECT_EQ(GetFocus(), top);
            EXPECT_EQ(kills[0].wParam, top);
            ASSERT_EQ(rec.Of(WM_SETFOCUS).size(), 1u);
            EXPECT_EQ(rec.Of(WM_SETFOCUS)[0].wParam, child);
        } else {
            EXPECT_EQ(GetFocus(), 0);
            EXPECT_EQ(kills[0].wParam, 0);
            EXPECT_EQ(GetActiveWindow(), 0);
        }
        // A hidden top still exists, and destroying it lets the next case start with no windows.
        if (IsWindow(top)) DestroyWindow(top);
    }
}

TEST_F(KeyboardTest, KeysReachTheFocusWindowWithTheirBits) {
    HWND top = MakeTop(0, 0, 50, 50);
    HWND child = MakeChild(top, 5, 5, 10, 10);
    Pump();
    SetFocus(child);
    Recorder rec;
    W16InjectKey('A', TRUE);
    W16InjectKey('A', TRUE);  // auto-repeat
    W16InjectKey('A', FALSE);
    // The right Shift key reaches the window as VK_SHIFT.
    W16InjectKey(VK_RSHIFT, TRUE);
    W16InjectKey(VK_RSHIFT, FALSE);
    // While Alt is down, keys become WM_SYSKEY messages with bit 29 set. Alt's own release is a
    // WM_SYSKEYUP without that bit, since Alt is no longer down, and F10 alone also gives
    // WM_SYSKEY messages.
    W16InjectKey(VK_MENU, TRUE);
    W16InjectKey('X', TRUE);
    W16InjectKey('X', FALSE);
    W16InjectKey(VK_MENU, FALSE);
    W16InjectKey(VK_F10, TRUE);
    W16InjectKey(VK_F10, FALSE);
    Pump();
    const std::vector<Message> expected = {
        {child, WM_KEYDOWN, 'A', kPress, 0},
        {child, WM_KEYDOWN, 'A', kRepeat, 0},
        {child, WM_KEYUP, 'A', kRelease, 0},
        {child, WM_KEYDOWN, VK_SHIFT, kPress, 0},
        {child, WM_KEYUP, VK_SHIFT, kRelease, 0},
        {child, WM_SYSKEYDOWN, VK_MENU, kAlt | kPress, 0},
        {child, WM_SYSKEYDOWN, 'X', kAlt | kPress, 0},
        {child, WM_SYSKEYUP, 'X', kAlt | kRelease, 0},
        {child, WM_SYSKEYUP, VK_MENU, kRelease, 0},
        {child, WM_SYSKEYDOWN, VK_F10, kPress, 0},
        {child, WM_SYSKEYUP, VK_F10, kRelease, 0},
    };
    EXPECT_EQ(Keys(rec), expected);
}

// With no focus, keys go to the active window as WM_SYSKEY messages. With no active window either,
// they are dropped, though B's key state still ends up released.
TEST_F(KeyboardTest, WithoutFocusTheActiveWindowGetsSystemKeysElseNobody) {
    HWND top = MakeTop(0, 0, 50, 50);
    HWND child = MakeChild(top, 5, 5, 10, 10);
    Pump();
    SetFocus(child);
    SetFocus(0);
    Recorder rec;
    Tap('B');
    Pump();
    const std::vector<Message> expected = {{top, WM_SYSKEYDOWN, 'B', kPress, 0},
                                           {top, WM_SYSKEYUP, 'B', kRelease, 0}};
    EXPECT_EQ(Keys(rec), expected);
    rec.Clear();
    DestroyWindow(top);
    EXPECT_EQ(GetActiveWindow(), 0);
    Tap('B');
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(GetKeyState('B') & 0x8000, 0);
}

TEST_F(KeyboardTest, KeyStateFollowsTheInjectedKeys) {
    // GetKeyState is negative while a key is down, because its high bit is set.
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    W16InjectKey(VK_LSHIFT, TRUE);
    W16InjectKey(VK_RSHIFT, TRUE);
    // Both Shift keys feed VK_SHIFT, which stays down until the last of them is released.
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetKeyState(VK_LSHIFT), 0);
    EXPECT_LT(GetAsyncKeyState(VK_RSHIFT), 0);
    W16InjectKey(VK_LSHIFT, FALSE);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);  // the right one is still down
    EXPECT_GE(GetKeyState(VK_LSHIFT), 0);
    W16InjectKey(VK_RSHIFT, FALSE);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetAsyncKeyState(VK_SHIFT), 0);

    W16InjectKey(VK_CONTROL, TRUE);  // the left one
    EXPECT_LT(GetKeyState(VK_LCONTROL), 0);
    EXPECT_GE(GetKeyState(VK_RCONTROL), 0);
    W16InjectKey(VK_CONTROL, FALSE);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);

    // Caps Lock's low bit toggles with each press, not with a repeat.
    const int caps = GetKeyState(VK_CAPITAL) & 1;
    // The second press is a repeat and must not toggle again, and the release does not toggle
    // either.
    W16InjectKey(VK_CAPITAL, TRUE);
    W16InjectKey(VK_CAPITAL, TRUE);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, caps ^ 1);
    W16InjectKey(VK_CAPITAL, FALSE);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, caps ^ 1);
    Tap(VK_CAPITAL);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, caps);

    // Out of range: nothing.
    W16InjectKey(0, TRUE);
    W16InjectKey(300, TRUE);
    EXPECT_EQ(GetKeyState(300), 0);
}

// The cases pin down these rules. Control with a letter gives the letter's place in the alphabet
// (C = 3, Z = 26). Control with Enter gives a line feed, and Control with [ gives 27. Alt with a
// letter gives WM_SYSCHAR. Arrows, function keys, Control with a digit and Control with Alt give
// nothing.
TEST_F(KeyboardTest, TranslateMessageMakesCharactersOfTheUsLayout) {
    struct Case {
        std::vector<int> held;  // pressed first, released after
        int vk;
        UINT msg;  // WM_CHAR, WM_SYSCHAR, or 0 for no character
        int ch;
    };
    const Case cases[] = {
        {{}, 'A', WM_CHAR, 'a'},
        {{VK_SHIFT}, 'A', WM_CHAR, 'A'},
        {{VK_CAPITAL}, 'Q', WM_CHAR, 'Q'},  // Caps Lock is toggled on by its tap below
        {{VK_CONTROL}, 'C', WM_CHAR, 3},
        {{VK_CONTROL}, 'Z', WM_CHAR, 26},
        {{}, '1', WM_CHAR, '1'},
        {{VK_SHIFT}, '1', WM_CHAR, '!'},
        {{VK_SHIFT}, '0', WM_CHAR, ')'},
        {{}, VK_RETURN, WM_CHAR, '\r'},
        {{VK_CONTROL}, VK_RETURN, WM_CHAR, '\n'},
        {{}, VK_BACK, WM_CHAR, '\b'},
        {{}, VK_ESCAPE, WM_CHAR, 27},
        {{}, VK_SPACE, WM_CHAR, ' '},
        {{VK_SHIFT}, VK_OEM_4, WM_CHAR, '{'},
        {{VK_CONTROL}, VK_OEM_4, WM_CHAR, 27},
        {{}, VK_OEM_7, WM_CHAR, '\''},
        {{}, VK_NUMPAD5, WM_CHAR, '5'},
        {{}, VK_ADD, WM_CHAR, '+'},
        {{VK_MENU}, 'F', WM_SYSCHAR, 'f'},
        {{}, VK_LEFT, 0, 0},
        {{}, VK_F1, 0, 0},
        {{VK_CONTROL}, '5', 0, 0},
        {{VK_CONTROL, VK_MENU}, 'E', 0, 0},
    };
    HWND top = MakeTop(0, 0, 50, 50);
    Pump();
    SetFocus(top);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.vk << " with " << c.held.size() << " held");
        // Caps Lock is not held like the other keys: it is tapped before the key and tapped again
        // after it to undo the toggle.
        const bool caps = !c.held.empty() && c.held[0] == VK_CAPITAL;
        if (caps) Tap(VK_CAPITAL);
        for (int k : c.held)
            if (k != VK_CAPITAL) W16InjectKey(k, TRUE);
        Recorder rec;
        Tap(c.vk);
        PumpTranslated();
        std::vector<Message> chars;
        for (const Message& m : rec.Log())
            if (m.msg == WM_CHAR || m.msg == WM_SYSCHAR) chars.push_back(m);
        if (c.msg == 0) {
            EXPECT_TRUE(chars.empty());
        } else {
            ASSERT_EQ(chars.size(), 1u);
            EXPECT_EQ(chars[0].msg, c.msg);
            EXPECT_EQ(chars[0].wParam, c.ch);
            EXPECT_EQ(chars[0].hwnd, top);
        }
        for (int k : c.held)
            if (k != VK_CAPITAL) W16InjectKey(k, FALSE);
        if (caps) Tap(VK_CAPITAL);
        // Dispatches the releases of the held keys so that none are left for the next case.
        Pump();
    }
}

// The WM_CHAR from TranslateMessage is retrieved before the WM_KEYUP that was already queued, and
// the pending paint comes after all the input.
TEST_F(KeyboardTest, CharacterComesRightAfterItsKeyAndInputBeforePaint) {
    HWND top = MakeTop(0, 0, 50, 50);
    Pump();
    SetFocus(top);
    InvalidateRect(top, nullptr, FALSE);
    Recorder rec;
    Tap('K');  // both queued before the loop runs
    PumpTranslated();
    const std::vector<UINT> expected = {WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_PAINT};
    EXPECT_EQ(rec.To(top), expected);
    const std::vector<Message> chars = rec.Of(WM_CHAR);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].lParam, kPress);  // the key message's lParam
    // Nothing to translate: FALSE, nothing posted.
    MSG up{top, WM_KEYUP, 'K', kRelease, 0, {0, 0}};
    // A key release makes no character, so TranslateMessage returns FALSE; it does the same for a
    // null message, and neither call posts anything.
    EXPECT_FALSE(TranslateMessage(&up));
    EXPECT_FALSE(TranslateMessage(nullptr));
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
}

}  // namespace
}  // namespace usertest
