// Single pixels.
#include "brush.h"
#include "damage.h"
#include "no_throw.h"
#include "surface.h"

using w16::gdi::Device;

namespace {

// The surface pixel of logical point (x, y), or nullptr when the point is
// outside what the context can draw into.
uint32_t* PixelAt(HDC hdc, int x, int y, Device* device) {
    if (!w16::gdi::OpenDevice(hdc, device)) return nullptr;
    long long dx = w16::gdi::DeviceX(*device->dc, x), dy = w16::gdi::DeviceY(*device->dc, y);
    w16::Rect onSurface = device->surface.Bounds().Offset(-device->surfaceX, -device->surfaceY);
    if (dx < onSurface.left || dx >= onSurface.right || dy < onSurface.top ||
        dy >= onSurface.bottom)
        return nullptr;
    const int px = static_cast<int>(dx), py = static_cast<int>(dy);
    if (!device->visible->Contains(px, py)) return nullptr;
    return device->surface.Row(py + device->surfaceY) + (px + device->surfaceX);
}

}  // namespace

extern "C" {

COLORREF WINAPI GetPixel(HDC hdc, int nXPos, int nYPos) {
    return w16::NoThrow<COLORREF>(CLR_INVALID, [&]() -> COLORREF {
        Device device;
        uint32_t* pixel = PixelAt(hdc, nXPos, nYPos, &device);
        return pixel ? *pixel : CLR_INVALID;
    });
}

// Gives the colour actually set: on a monochrome surface, black or white by
// the colour's luminance.
COLORREF WINAPI SetPixel(HDC hdc, int nXPos, int nYPos, COLORREF clrref) {
    return w16::NoThrow<COLORREF>(CLR_INVALID, [&]() -> COLORREF {
        Device device;
        uint32_t* pixel = PixelAt(hdc, nXPos, nYPos, &device);
        if (!pixel) return CLR_INVALID;
        if (w16::gdi::IsScreen(device.surface)) {
            const std::ptrdiff_t at = pixel - device.surface.pixels;
            const int x = static_cast<int>(at % device.surface.pitch),
                      y = static_cast<int>(at / device.surface.pitch);
            w16::gdi::RecordScreenDamage({x, y, x + 1, y + 1});
        }
        *pixel =
            device.surface.mono ? w16::gdi::MonoFromColour(clrref) : clrref & w16::gdi::kColourBits;
        return *pixel;
    });
}

}  // extern "C"
