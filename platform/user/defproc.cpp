// The default answers to messages.
#include "caption.h"
#include "window.h"
#include "window_text.h"

namespace {

// The class background: a brush, or a system colour index + 1, which
// follows the current colour of that index.
LRESULT EraseBackground(const w16::user::Window* w, HDC hdc) {
    const HBRUSH background = w->background;
    if (background == 0 || hdc == 0) return 0;
    const RECT client{0, 0, w16::user::ClientWidth(w), w16::user::ClientHeight(w)};
    // Values up to COLOR_ENDCOLORS + 1 are a system colour index + 1, so a background of 6 paints
    // GetSysColor(5); 0 was turned away above.
    if (background <= COLOR_ENDCOLORS + 1) {
        // ETO_OPAQUE fills the rectangle with the background colour; the caller's colour is put
        // back afterwards.
        COLORREF old = SetBkColor(hdc, GetSysColor(background - 1));
        BOOL done = ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
        SetBkColor(hdc, old);
        return done ? 1 : 0;
    }
    // Anything larger is a brush handle; a failed fill returns 0.
    return FillRect(hdc, &client, background) ? 1 : 0;
}

}  // namespace

extern "C" {

LRESULT WINAPI DefWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    w16::user::Window* w = w16::user::Lookup(hwnd);
    if (!w) return 0;
    switch (uMsg) {
        case WM_NCCREATE:
            return w16::user::TextFromCreate(w, lParam);
        case WM_SETTEXT: {
            const LRESULT stored = w16::user::StoreText(w, reinterpret_cast<LPCSTR>(lParam));
            w16::user::RedrawCaption(hwnd);
            return stored;
        }
        case WM_GETTEXT:
            return w16::user::CopyText(w, wParam, reinterpret_cast<LPSTR>(lParam));
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->text.size());
        case WM_ERASEBKGND:
            // A nonzero answer means erased; GetUpdateRect keeps the erase pending on 0.
            return EraseBackground(w, wParam);
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // BeginPaint and EndPaint alone, with nothing drawn.
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_CLOSE:
            // DestroyWindow refuses a window already being destroyed, so repeated WM_CLOSE is
            // harmless.
            DestroyWindow(hwnd);
            return 0;
        case WM_CANCELMODE:
            // Capture held by another window is left alone.
            if (GetCapture() == hwnd) ReleaseCapture();
            return 0;
        default:
            return 0;
    }
}

}  // extern "C"
