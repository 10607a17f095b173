// Creating and deleting device contexts, and their colour and origin
// attributes.
#include <memory>

#include "faults.h"
#include "font.h"
#include "no_throw.h"
#include "objects.h"
#include "screen_dc.h"
#include "surface.h"
#include "w16host.h"
#include "w16test.h"

namespace w16 {
namespace gdi {
namespace {

std::unique_ptr<DeviceContext> NewContext() {
    auto dc = std::make_unique<DeviceContext>();
    dc->brush = Stock().brushes[WHITE_BRUSH];
    return dc;
}

// Lets go of the objects a context holds, so that they can be deleted.
void DeleteContext(HDC hdc, DeviceContext& dc) {
    if (Bitmap* bitmap = FindBitmap(dc.bitmap); bitmap && !bitmap->stock) bitmap->selectedInto = 0;
    if (Brush* brush = FindBrush(dc.brush); brush && !brush->stock) --brush->selections;
    if (Font* font = FindFont(dc.font); font && !font->stock) --font->selections;
    Destroy(hdc);
}

}  // namespace
}  // namespace gdi

HDC CreateWindowDC(int originX, int originY, const Region& clip) {
    using namespace gdi;
    if (CallFails(W16_OP_DC)) return 0;
    return w16::NoThrow<HDC>(0, [&]() -> HDC {
        auto dc = NewContext();
        dc->onScreen = true;
        dc->screenX = originX;
        dc->screenY = originY;
        dc->windowArea = clip;
        dc->windowArea.Intersect(ClampedRect(-1LL * originX, -1LL * originY,
                                             1LL * W16_SCREEN_WIDTH - originX,
                                             1LL * W16_SCREEN_HEIGHT - originY));
        return Register(Kind::DC, std::move(dc));
    });
}

bool ReleaseWindowDC(HDC hdc) {
    gdi::DeviceContext* dc = gdi::FindDC(hdc);
    if (!dc || !dc->onScreen) return false;
    gdi::DeleteContext(hdc, *dc);
    return true;
}

}  // namespace w16

using w16::gdi::DeviceContext;
using w16::gdi::FindDC;

extern "C" {

HDC WINAPI CreateCompatibleDC(HDC hdc) {
    if (w16::CallFails(W16_OP_DC)) return 0;
    return w16::NoThrow<HDC>(0, [&]() -> HDC {
        if (hdc != 0 && !FindDC(hdc)) return 0;
        if (w16::gdi::Stock().defaultBitmap == 0) return 0;
        auto dc = w16::gdi::NewContext();
        dc->bitmap = w16::gdi::Stock().defaultBitmap;
        return w16::gdi::Register(w16::Kind::DC, std::move(dc));
    });
}

// Screen contexts belong to the window manager and go back through
// ReleaseDC; DeleteDC refuses them.
BOOL WINAPI DeleteDC(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc || dc->onScreen) return FALSE;
    w16::gdi::DeleteContext(hdc, *dc);
    return TRUE;
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF clrref) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->bkColour;
    dc->bkColour = clrref;
    return old;
}

COLORREF WINAPI GetBkColor(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    return dc ? dc->bkColour : CLR_INVALID;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF clrref) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->textColour;
    dc->textColour = clrref;
    return old;
}

COLORREF WINAPI GetTextColor(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    return dc ? dc->textColour : CLR_INVALID;
}

DWORD WINAPI SetWindowOrg(HDC hdc, int nXOrigin, int nYOrigin) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return 0;
    DWORD old = static_cast<DWORD>(MAKELONG(dc->orgX, dc->orgY));
    dc->orgX = nXOrigin;
    dc->orgY = nYOrigin;
    return old;
}

DWORD WINAPI GetWindowOrg(HDC hdc) {
    DeviceContext* dc = FindDC(hdc);
    return dc ? static_cast<DWORD>(MAKELONG(dc->orgX, dc->orgY)) : 0;
}

}  // extern "C"
