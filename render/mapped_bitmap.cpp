// Loading a glyph strip from a host's bitmap resource with six fixed colours
// of its colour table replaced by the matching system colours, so that the
// glyphs follow the colour scheme the buttons are painted in.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "dib.h"
#include "render/render.h"
#include "render/scopes.h"

namespace kextbar {

// Colours in colour-table order (blue in the low byte); the reserved byte
// takes part in the comparison, so an entry with it set matches no row.
COLORMAP ColorMap[6] = {
    {0x00000000u, 0x00000000u, COLOR_BTNTEXT},       // black
    {0x00808080u, 0x00808080u, COLOR_BTNSHADOW},     // dark grey
    {0x00C0C0C0u, 0x00C0C0C0u, COLOR_BTNFACE},       // light grey
    {0x00FFFFFFu, 0x00FFFFFFu, COLOR_BTNHIGHLIGHT},  // white
    {0x000000FFu, 0x000000FFu, COLOR_HIGHLIGHT},     // blue
    {0x00FF00FFu, 0x00FF00FFu, COLOR_WINDOW},        // magenta
};

namespace {

// Only the first 16 entries are candidates: the glyph art is 16-colour.
constexpr int kMappedEntries = 16;
// Widths and heights are 16-bit signed on the glyph surface.
constexpr int kMaxSide = 32767;

// The resource's header and colour table, copied so that the mapping never
// writes into the resource: a host that holds it loaded keeps its colours,
// and every load maps from the colours stored in the resource.
struct MappedInfo {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[256];
};

uint32_t BgrFromColor(COLORREF rgb) {
    return (uint32_t{GetRValue(rgb)} << 16) | (uint32_t{GetGValue(rgb)} << 8) | GetBValue(rgb);
}

void RefreshColorMap() {
    for (COLORMAP& row : ColorMap) row.bgrto = BgrFromColor(GetSysColor(LOWORD(row.sysColor)));
}

// Replaces each entry at most once, by the first row it equals.
void MapColorTable(RGBQUAD* pColors, int nColors) {
    for (int i = 0; i < std::min(nColors, kMappedEntries); i++) {
        uint32_t bgr;
        std::memcpy(&bgr, &pColors[i], sizeof bgr);
        for (const COLORMAP& row : ColorMap) {
            if (bgr == row.bgrfrom) {
                std::memcpy(&pColors[i], &row.bgrto, sizeof bgr);
                break;
            }
        }
    }
}

// Fills `info` from a packed DIB that can be mapped and converted: a
// well-formed uncompressed bitmap of 1, 4 or 8 bits per pixel with a
// colour table, within cbData bytes. Returns the pixel rows, or nullptr.
// The choices for resources other than a 16-colour bitmap with a full table
// after a 40-byte header: the table is read with its real size (biClrUsed
// or 2^bpp) after the real header (biSize), only its first 16 entries are
// mapped, deeper bitmaps (no table) are refused, and a strip stored top row
// first (negative height) keeps its height's sign, so that it is converted
// the right way up.
const void* ReadDib(const void* lpData, DWORD cbData, MappedInfo* info, int* pnColors) {
    w16::DibView dib;
    if (!w16::ParsePackedDib(lpData, cbData, &dib)) return nullptr;
    // Deeper bitmaps carry at most a palette hint, no table to map.
    if (dib.bitCount > 8 || dib.numColors <= 0) return nullptr;
    if (dib.width > kMaxSide || dib.height > kMaxSide) return nullptr;

    std::memcpy(&info->bmiHeader, lpData, sizeof(BITMAPINFOHEADER));
    // Header extensions past the basic fields carry nothing the conversion
    // uses; the table follows the basic header in the copy.
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biClrUsed = static_cast<DWORD>(dib.numColors);
    std::memcpy(info->bmiColors, dib.colors, sizeof(RGBQUAD) * dib.numColors);
    *pnColors = dib.numColors;
    return dib.bits;
}

// A bitmap resource loaded and locked for reading, unlocked and freed at
// the end of the scope. Data() is null when it could not be had; the
// resource is freed all the same when it was loaded.
class LockedResource {
public:
    LockedResource(HINSTANCE hInstance, HRSRC hResInfo)
        : hRes_(LoadResource(hInstance, hResInfo)), lpData_(LockResource(hRes_)) {}
    ~LockedResource() {
        if (lpData_) GlobalUnlock(hRes_);
        if (hRes_) FreeResource(hRes_);
    }
    LockedResource(const LockedResource&) = delete;
    LockedResource& operator=(const LockedResource&) = delete;

    const void* Data() const { return lpData_; }

private:
    HGLOBAL hRes_;
    const void* lpData_;
};

// The pixels of `info` drawn into a new discardable bitmap in the screen's
// format, converted once here so that painting copies without conversion;
// 0 when a context or the bitmap cannot be made.
HBITMAP ConvertForScreen(const MappedInfo& info, const void* lpBits) {
    const int wid = static_cast<int>(info.bmiHeader.biWidth);
    const int hgt = std::abs(static_cast<int>(info.bmiHeader.biHeight));
    // Without the screen's context (0) the memory context and the bitmap
    // still take the screen's format.
    const ScreenDC screen;
    const OwnedDC mem(CreateCompatibleDC(screen.Get()));
    if (!mem.Get()) return 0;
    const HBITMAP hbm = CreateDiscardableBitmap(screen.Get(), wid, hgt);
    if (!hbm) return 0;
    const HGDIOBJ hbmOld = SelectObject(mem.Get(), hbm);
    StretchDIBits(mem.Get(), 0, 0, wid, hgt, 0, 0, wid, hgt, lpBits,
                  reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
    SelectObject(mem.Get(), hbmOld);
    return hbm;
}

}  // namespace

HBITMAP CREATEMAPPEDBITMAP(HINSTANCE hInstance, int idBitmap) {
    const HRSRC h = FindResource(hInstance, MAKEINTRESOURCE(idBitmap), RT_BITMAP);
    if (!h) return 0;
    const LockedResource resource(hInstance, h);
    if (!resource.Data()) return 0;

    MappedInfo info;
    int nColors = 0;
    const void* lpBits = ReadDib(resource.Data(), SizeofResource(hInstance, h), &info, &nColors);
    if (!lpBits) return 0;
    RefreshColorMap();
    MapColorTable(info.bmiColors, nColors);
    return ConvertForScreen(info, lpBits);
}

}  // namespace kextbar
