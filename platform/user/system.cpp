// System colours and metrics.
#include <vector>

#include "no_throw.h"
#include "paint.h"
#include "w16host.h"

namespace w16 {
namespace user {
namespace {

// The Windows 3.1 default colour scheme, by COLOR_* index. The desktop is
// the scheme's light grey.
COLORREF g_colors[COLOR_ENDCOLORS + 1] = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(192, 192, 192),  // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_INACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(255, 255, 255),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
};

bool ValidColor(int index) { return index >= 0 && index <= COLOR_ENDCOLORS; }

}  // namespace
}  // namespace user
}  // namespace w16

extern "C" {

COLORREF WINAPI GetSysColor(int nIndex) {
    return w16::user::ValidColor(nIndex) ? w16::user::g_colors[nIndex] : 0;
}

// Invalid indexes are skipped. Top-level windows hear of the change
// before anything is repainted in the new colours. The list of them is
// made first: without memory for it nothing changes; the repaint is done
// as far as memory allows.
void WINAPI SetSysColors(int cDspElements, const int* lpnDspElements,
                         const COLORREF* lpdwRgbValues) {
    using namespace w16::user;
    if (cDspElements <= 0 || !lpnDspElements || !lpdwRgbValues) return;
    w16::NoThrow([&] {
        std::vector<HWND> tops;
        for (const Window* top : Desktop().children) tops.push_back(top->hwnd);
        bool changed = false;
        for (int i = 0; i < cDspElements; ++i) {
            if (!ValidColor(lpnDspElements[i])) continue;
            g_colors[lpnDspElements[i]] = lpdwRgbValues[i] & 0x00FFFFFFu;
            changed = true;
        }
        if (!changed) return;
        for (HWND top : tops) SendMessage(top, WM_SYSCOLORCHANGE, 0, 0);
        Uncover(&Desktop(), w16::Region(Desktop().rect));
    });
}

int WINAPI GetSystemMetrics(int nIndex) {
    switch (nIndex) {
        case SM_CXSCREEN:
            return W16_SCREEN_WIDTH;
        case SM_CYSCREEN:
            return W16_SCREEN_HEIGHT;
        case SM_CYCAPTION:
            return 20;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return 4;
        default:
            return 0;
    }
}

}  // extern "C"
