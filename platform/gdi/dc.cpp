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

// An attribute of a context set to `value`, giving what it was, or
// `failure` for a bad context.
template <class T>
T ExchangeAttribute(HDC hdc, T DeviceContext::*field, T value, T failure) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc) return failure;
    const T old = dc->*field;
    dc->*field = value;
    return old;
}

template <class T>
T ReadAttribute(HDC hdc, T DeviceContext::*field, T failure) {
    const DeviceContext* dc = FindDC(hdc);
    return dc ? dc->*field : failure;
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
using w16::gdi::ExchangeAttribute;
using w16::gdi::FindDC;
using w16::gdi::ReadAttribute;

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
    return ExchangeAttribute(hdc, &DeviceContext::bkColour, clrref, CLR_INVALID);
}

COLORREF WINAPI GetBkColor(HDC hdc) {
    return ReadAttribute(hdc, &DeviceContext::bkColour, CLR_INVALID);
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF clrref) {
    return ExchangeAttribute(hdc, &DeviceContext::textColour, clrref, CLR_INVALID);
}

COLORREF WINAPI GetTextColor(HDC hdc) {
    return ReadAttribute(hdc, &DeviceContext::textColour, CLR_INVALID);
}

// 0 for a bad context or a mode other than OPAQUE and TRANSPARENT.
int WINAPI SetBkMode(HDC hdc, int fnBkMode) {
    if (fnBkMode != OPAQUE && fnBkMode != TRANSPARENT) return 0;
    return ExchangeAttribute(hdc, &DeviceContext::bkMode, fnBkMode, 0);
}

int WINAPI GetBkMode(HDC hdc) { return ReadAttribute(hdc, &DeviceContext::bkMode, 0); }

// The flags are kept as given; drawing reads the horizontal choice from
// TA_CENTER's bits and the vertical one from TA_BASELINE's. TA_UPDATECP is
// kept but not acted on: contexts have no current position. 0 for a bad
// context (which is also TA_LEFT | TA_TOP: Windows 3.1 had no error value).
UINT WINAPI SetTextAlign(HDC hdc, UINT fuAlign) {
    return ExchangeAttribute(hdc, &DeviceContext::textAlign, fuAlign, UINT{0});
}

UINT WINAPI GetTextAlign(HDC hdc) { return ReadAttribute(hdc, &DeviceContext::textAlign, UINT{0}); }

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
