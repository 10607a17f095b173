// The records behind GDI handles (device contexts, bitmaps, brushes,
// regions), their registration in the shared handle table, and the stock
// objects.
//
// Every drawing surface stores one uint32_t per pixel. Colour surfaces hold
// COLORREF values with the high byte 0; monochrome surfaces hold 0x000000 for
// a 0 bit and 0xFFFFFF for a 1 bit, so that a raster operation acts the same
// way, bit by bit, on every format.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "handles.h"
#include "region.h"
#include "win16.h"

namespace w16 {
namespace gdi {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kColourBits = 0xFFFFFF;

struct Bitmap {
    int width = 0;
    int height = 0;
    bool mono = false;
    bool discardable = false;
    bool discarded = false;  // pixels given back by GlobalCompact
    // The default bitmap of memory contexts: selectable into any number of
    // contexts at once, never deleted.
    bool stock = false;
    HDC selectedInto = 0;          // the memory context holding it (never set when stock)
    std::vector<uint32_t> pixels;  // rows from the top, width pixels each
};

struct Brush {
    enum class Style { Solid, Pattern, Hollow };
    Style style = Style::Solid;
    bool stock = false;
    COLORREF colour = 0;  // Solid
    // Pattern: 8 rows of 8 pixels in the format of the bitmap it was made
    // from; a monochrome pattern takes the destination's colours when drawn.
    bool monoPattern = false;
    uint32_t pattern[64] = {};
    int selections = 0;  // contexts holding it (not kept for stock brushes)
};

struct RegionObject {
    Region region;
};

struct DeviceContext {
    // Screen contexts (CreateWindowDC) draw into the framebuffer; memory
    // contexts into their selected bitmap.
    bool onScreen = false;
    int screenX = 0, screenY = 0;  // screen point of device point (0, 0)
    Region windowArea;             // screen contexts: drawable part, device coordinates
    HBITMAP bitmap = 0;            // memory contexts
    HBRUSH brush = 0;
    COLORREF bkColour = kWhite;
    COLORREF textColour = kBlack;
    HFONT font = 0;  // 0: the stock SYSTEM_FONT, which every context starts with
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int orgX = 0, orgY = 0;  // window origin: logical (orgX, orgY) is device (0, 0)
    bool hasClip = false;
    Region clip;  // device coordinates
    // Where drawing may land (device coordinates): the surface or window
    // area, cut to the clip region, and its bounding box; set together by
    // SetVisible, and made again when stale.
    Region visible;
    Rect visibleBounds;
    bool visibleStale = true;
};

inline void SetVisible(DeviceContext& dc, Region&& visible) noexcept {
    dc.visible = std::move(visible);
    dc.visibleBounds = dc.visible.Bounds();
    dc.visibleStale = false;
}

// The object behind a handle, or nullptr for a handle of another kind: one
// look in the handle table, inline, as every drawing call makes several.
inline Bitmap* FindBitmap(HANDLE h) { return Handles().As<Bitmap>(h, Kind::Bitmap); }
inline Brush* FindBrush(HANDLE h) { return Handles().As<Brush>(h, Kind::Brush); }
inline RegionObject* FindRegion(HANDLE h) { return Handles().As<RegionObject>(h, Kind::Region); }
inline DeviceContext* FindDC(HANDLE h) { return Handles().As<DeviceContext>(h, Kind::DC); }

// Puts an object in the handle table; 0 (and the object freed) when the
// table is full.
HANDLE Register(Kind kind, void* object);

template <class T>
HANDLE Register(Kind kind, std::unique_ptr<T> object) {
    HANDLE h = Register(kind, static_cast<void*>(object.get()));
    if (h != 0) object.release();
    return h;
}

// Removes the handle and deletes its object.
void Destroy(HANDLE h);

struct StockObjects {
    HBRUSH brushes[NULL_BRUSH + 1] = {};  // indexed by WHITE_BRUSH .. NULL_BRUSH
    HBITMAP defaultBitmap = 0;            // 1 x 1 monochrome
    int count = 0;                        // handles taken by the stock objects
};

// Made on first use, alive for the rest of the process.
const StockObjects& Stock();

}  // namespace gdi
}  // namespace w16
