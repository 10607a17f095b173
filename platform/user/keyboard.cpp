// Keyboard input from the front end: the key state, the key messages and
// the characters TranslateMessage makes of them (a US keyboard layout).
//
// Key messages, by key and state:
//   VK_MENU (Alt) itself, VK_F10, any key while Alt is down
//                      -> WM_SYSKEYDOWN / WM_SYSKEYUP
//   any other key      -> WM_KEYDOWN / WM_KEYUP
// to the focus window; with no focus window, WM_SYSKEYDOWN / WM_SYSKEYUP to
// the active window; with neither, nowhere.
//
// The key state (GetKeyState) follows the injected keys as they come, not
// the messages as they are taken from the queue. Its low bit toggles on
// each press of a key (it matters for VK_CAPITAL); the generic VK_SHIFT,
// VK_CONTROL and VK_MENU are down while either side is.
#include <cstdint>

#include "focus.h"
#include "messages.h"
#include "no_throw.h"
#include "w16host.h"

namespace w16 {
namespace user {
namespace {

constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

BYTE g_keys[256];

bool IsDown(int vk) { return (g_keys[vk] & kDown) != 0; }

void SetKey(int vk, bool down) {
    if (down && !IsDown(vk)) g_keys[vk] ^= kToggled;
    g_keys[vk] = static_cast<BYTE>(down ? (g_keys[vk] | kDown) : (g_keys[vk] & ~kDown));
}

// The left and right keys of Shift, Ctrl and Alt, and the generic key of
// both; VK_SHIFT, VK_CONTROL and VK_MENU injected as such are the left one.
struct SidedKey {
    int generic, left, right;
};
constexpr SidedKey kSided[] = {{VK_SHIFT, VK_LSHIFT, VK_RSHIFT},
                               {VK_CONTROL, VK_LCONTROL, VK_RCONTROL},
                               {VK_MENU, VK_LMENU, VK_RMENU}};

// The key that moves: a side of Shift, Ctrl or Alt for the generic key.
int PhysicalKey(int vk) {
    for (const SidedKey& k : kSided)
        if (vk == k.generic) return k.left;
    return vk;
}

// Updates the state for one key event; returns the key the message
// carries.
int ApplyKey(int physical, bool down) {
    SetKey(physical, down);
    for (const SidedKey& k : kSided) {
        if (physical != k.left && physical != k.right) continue;
        SetKey(k.generic, IsDown(k.left) || IsDown(k.right));
        return k.generic;
    }
    return physical;
}

constexpr LPARAM KeyParam(bool alt, bool wasDown, bool down) {
    DWORD bits = 1;  // repeat count
    if (alt) bits |= 1ul << 29;
    if (wasDown) bits |= 1ul << 30;
    if (!down) bits |= 1ul << 31;
    return static_cast<LPARAM>(bits);
}

// The punctuation keys: unshifted, shifted, and with Ctrl (0 for none).
struct Punctuation {
    int vk;
    char plain, shifted, control;
};
constexpr Punctuation kPunctuation[] = {
    {VK_OEM_1, ';', ':', 0},       {VK_OEM_PLUS, '=', '+', 0},   {VK_OEM_COMMA, ',', '<', 0},
    {VK_OEM_MINUS, '-', '_', 0},   {VK_OEM_PERIOD, '.', '>', 0}, {VK_OEM_2, '/', '?', 0},
    {VK_OEM_3, '`', '~', 0},       {VK_OEM_4, '[', '{', 0x1B},   {VK_OEM_5, '\\', '|', 0x1C},
    {VK_OEM_6, ']', '}', 0x1D},    {VK_OEM_7, '\'', '"', 0},     {VK_SPACE, ' ', ' ', ' '},
    {VK_RETURN, '\r', '\r', '\n'}, {VK_BACK, '\b', '\b', 0x7F},  {VK_TAB, '\t', '\t', 0},
    {VK_ESCAPE, 0x1B, 0x1B, 0x1B}, {VK_MULTIPLY, '*', '*', 0},   {VK_ADD, '+', '+', 0},
    {VK_SUBTRACT, '-', '-', 0},    {VK_DECIMAL, '.', '.', 0},    {VK_DIVIDE, '/', '/', 0},
};

// The character of a key with the current Shift, Ctrl and Caps Lock
// state; -1 for keys that make none.
int CharacterOf(int vk) {
    const bool shift = IsDown(VK_SHIFT), ctrl = IsDown(VK_CONTROL);
    if (ctrl && IsDown(VK_MENU)) return -1;
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl) return vk - 'A' + 1;
        const bool upper = shift != ((g_keys[VK_CAPITAL] & kToggled) != 0);
        return upper ? vk : vk - 'A' + 'a';
    }
    if (vk >= '0' && vk <= '9') {
        if (ctrl) return -1;
        return shift ? ")!@#$%^&*("[vk - '0'] : vk;
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return ctrl ? -1 : '0' + (vk - VK_NUMPAD0);
    for (const Punctuation& p : kPunctuation) {
        if (p.vk != vk) continue;
        const char c = ctrl ? p.control : shift ? p.shifted : p.plain;
        return c ? static_cast<unsigned char>(c) : -1;
    }
    return -1;
}

}  // namespace
}  // namespace user
}  // namespace w16

extern "C" {

void W16InjectKey(int nVirtKey, BOOL fDown) {
    using namespace w16::user;
    if (nVirtKey < 1 || nVirtKey > 254) return;
    const bool down = fDown != FALSE;
    const int physical = PhysicalKey(nVirtKey);
    const bool wasDown = IsDown(physical);
    const int key = ApplyKey(physical, down);
    const bool alt = IsDown(VK_MENU);
    HWND target = FocusWindow();
    bool sys = key == VK_MENU || key == VK_F10 || alt;
    if (!target) {
        target = ActiveWindow();
        sys = true;
    }
    if (!target) return;
    const UINT msg = sys ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    w16::NoThrow(
        [&] { Post(target, msg, static_cast<WPARAM>(key), KeyParam(alt, wasDown, down)); });
}

// Makes WM_CHAR of WM_KEYDOWN and WM_SYSCHAR of WM_SYSKEYDOWN, with the
// key message's lParam, put first in the queue so that it comes next, as
// Windows delivers it before any later input. TRUE when one was made.
BOOL WINAPI TranslateMessage(const MSG* lpmsg) {
    using namespace w16::user;
    if (!lpmsg || (lpmsg->message != WM_KEYDOWN && lpmsg->message != WM_SYSKEYDOWN)) return FALSE;
    const int c = CharacterOf(lpmsg->wParam);
    if (c < 0) return FALSE;
    const UINT msg = lpmsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    return w16::NoThrow<BOOL>(FALSE, [&] {
        PostNext(lpmsg->hwnd, msg, static_cast<WPARAM>(c), lpmsg->lParam);
        return TRUE;
    });
}

// High bit (a negative result) while the key is down; low bit its toggle.
int WINAPI GetKeyState(int nVirtKey) {
    if (nVirtKey < 0 || nVirtKey > 255) return 0;
    const BYTE s = w16::user::g_keys[nVirtKey];
    const int16_t down = (s & w16::user::kDown) ? int16_t(-128) : int16_t(0);
    return down | (s & w16::user::kToggled);
}

// Negative while the key is down.
int WINAPI GetAsyncKeyState(int nVirtKey) { return GetKeyState(nVirtKey) < 0 ? -32768 : 0; }

}  // extern "C"
