// FillRect: a rectangle in a brush, or in a system colour given as its
// index + 1 the way window classes give their background. USER's, since the
// system colours are.
#include "brush.h"
#include "draw.h"
#include "no_throw.h"
#include "surface.h"

using w16::gdi::Brush;
using w16::gdi::Device;

namespace {

constexpr uint8_t kPatCopy = 0xF0;
// Real brush handles are 32 or more.
constexpr HBRUSH kLastSysColourBrush = COLOR_ENDCOLORS + 1;

}  // namespace

extern "C" {

int WINAPI FillRect(HDC hdc, LPCRECT lprc, HBRUSH hbr) {
    return w16::NoThrow<int>(0, [&]() -> int {
        Device dest;
        if (!lprc || !w16::gdi::OpenDevice(hdc, &dest)) return 0;
        Brush sysColour;
        const Brush* brush = w16::gdi::FindBrush(hbr);
        if (hbr >= 1 && hbr <= kLastSysColourBrush) {
            sysColour.colour = GetSysColor(hbr - 1);
            brush = &sysColour;
        }
        if (!brush) return 0;
        w16::gdi::Draw(dest, w16::gdi::DeviceRect(*dest.dc, *lprc), kPatCopy, nullptr, brush);
        return 1;
    });
}

}  // extern "C"
