// Window text: kept by DefWindowProc in the window, read and changed by
// programs through SetWindowText and GetWindowText, which send WM_SETTEXT
// and WM_GETTEXT so that a window procedure may keep its text itself.
#include "window_text.h"

#include <algorithm>
#include <cstring>

#include "no_throw.h"

namespace w16 {
namespace user {

LRESULT TextFromCreate(Window* w, LPARAM lpcs) {
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lpcs);
    return cs ? StoreText(w, cs->lpszName) : TRUE;
}

LRESULT StoreText(Window* w, LPCSTR text) {
    return NoThrow<LRESULT>(FALSE, [&] {
        w->text.assign(text ? text : "");
        return TRUE;
    });
}

LRESULT CopyText(const Window* w, WPARAM cbMax, LPSTR buffer) {
    if (!buffer || cbMax == 0) return 0;
    const size_t n = std::min<size_t>(w->text.size(), cbMax - 1u);
    std::memcpy(buffer, w->text.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

}  // namespace user
}  // namespace w16

extern "C" {

void WINAPI SetWindowText(HWND hwnd, LPCSTR lpsz) {
    SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpsz));
}

// cbMax counts the terminating zero; at most 65535.
int WINAPI GetWindowText(HWND hwnd, LPSTR lpsz, int cbMax) {
    if (!lpsz || cbMax <= 0) return 0;
    const WPARAM max = static_cast<WPARAM>(std::min(cbMax, 0xFFFF));
    lpsz[0] = '\0';
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, max, reinterpret_cast<LPARAM>(lpsz)));
}

int WINAPI GetWindowTextLength(HWND hwnd) {
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

}  // extern "C"
