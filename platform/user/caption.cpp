// Caption bars: a window with WS_CAPTION has, above its client area and
// inside its one-pixel WS_BORDER frame, a bar of the caption colours with
// its title centred in the System font. With SM_CYCAPTION = 20 rows, in
// window coordinates:
//
//   row 0        frame line (the border's top)          COLOR_WINDOWFRAME
//   rows 1..18   bar, title centred (DT_CENTER | DT_VCENTER | DT_SINGLELINE)
//                COLOR_ACTIVECAPTION / COLOR_CAPTIONTEXT for the active
//                window, COLOR_INACTIVECAPTION / COLOR_INACTIVECAPTIONTEXT
//                otherwise
//   row 19       frame line under the bar               COLOR_WINDOWFRAME
//   row 20 ...   client area (the border's sides and bottom as without
//                a caption)
//
// So the client area starts SM_CYCAPTION rows below the window's top in
// place of one. The caption is part of the frame: it is drawn with it by
// BeginPaint when the frame is due, and at once when the window's text or
// the active window changes. No system menu, no minimize or maximize box.
#include "caption.h"

#include "focus.h"
#include "no_throw.h"
#include "paint.h"
#include "screen_dc.h"

namespace w16 {
namespace user {
namespace {

int CaptionHeight() { return GetSystemMetrics(SM_CYCAPTION); }

void Fill(HDC hdc, const RECT& r, COLORREF color) {
    SetBkColor(hdc, color);
    ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

}  // namespace

bool HasCaption(const Window* w) { return (w->style & WS_CAPTION) == WS_CAPTION; }

int TopInset(const Window* w) {
    if (HasCaption(w)) return CaptionHeight();
    return HasBorder(w) ? 1 : 0;
}

void DrawCaption(HDC hdc, const Window* w) {
    if (!HasCaption(w)) return;
    const bool active = w->hwnd == ActiveWindow();
    const int cx = ClientWidth(w), top = -CaptionHeight();
    RECT bar{0, top + 1, cx, -1};
    const COLORREF oldBk = GetBkColor(hdc);
    Fill(hdc, bar, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    if (!w->text.empty()) {
        const HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
        const int oldMode = SetBkMode(hdc, TRANSPARENT);
        const COLORREF oldText =
            SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        DrawText(hdc, w->text.c_str(), static_cast<int>(w->text.size()), &bar,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SetTextColor(hdc, oldText);
        SetBkMode(hdc, oldMode);
        if (oldFont) SelectObject(hdc, oldFont);
    }
    // The frame lines last, so that a long title stays inside them.
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    const RECT lines[] = {
        {-1, top, cx + 1, top + 1}, {-1, -1, cx + 1, 0}, {-1, top, 0, 0}, {cx, top, cx + 1, 0}};
    for (const RECT& r : lines) Fill(hdc, r, frame);
    SetBkColor(hdc, oldBk);
}

void RedrawCaption(HWND hwnd) {
    const Window* w = Lookup(hwnd);
    if (!w || !HasCaption(w)) return;
    NoThrow([&] {
        Region area = VisibleRegion(w, false);
        Rect caption = WindowRectOnScreen(w);
        caption.bottom = caption.top + CaptionHeight();
        area.Intersect(caption);
        if (area.Empty()) return;
        const POINT o = ClientOrigin(w);
        area.Offset(-o.x, -o.y);
        const HDC hdc = CreateWindowDC(o.x, o.y, area);
        if (!hdc) return;
        DrawCaption(hdc, w);
        ReleaseWindowDC(hdc);
    });
}

}  // namespace user
}  // namespace w16
