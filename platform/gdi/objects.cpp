#include "objects.h"

#include "font.h"
#include "no_throw.h"
#include "w16test.h"

namespace w16 {
namespace gdi {

namespace {

void DeleteRecord(Kind kind, void* object) {
    switch (kind) {
        case Kind::Bitmap:
            delete static_cast<Bitmap*>(object);
            break;
        case Kind::Brush:
            delete static_cast<Brush*>(object);
            break;
        case Kind::Region:
            delete static_cast<RegionObject*>(object);
            break;
        case Kind::DC:
            delete static_cast<DeviceContext*>(object);
            break;
        case Kind::Font:
            DeleteFontRecord(object);
            break;
        default:
            break;
    }
}

// The records of the stock objects live as long as the process; they are
// never handed to Destroy (DeleteObject keeps stock objects).
struct StockRecords {
    Brush brushes[NULL_BRUSH + 1];
    Bitmap defaultBitmap;
};

// The bitmap's one pixel is the only allocation, made first: if it fails,
// no handle has been taken and the next use tries again.
StockObjects MakeStock() {
    static StockRecords records;
    Bitmap& bitmap = records.defaultBitmap;
    bitmap.pixels.assign(1, kBlack);
    StockObjects stock;
    // The solid stock brushes, in the order of their indexes.
    static const COLORREF kColours[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                        RGB(64, 64, 64), RGB(0, 0, 0)};
    for (int i = WHITE_BRUSH; i <= NULL_BRUSH; ++i) {
        Brush& brush = records.brushes[i];
        brush.stock = true;
        if (i == NULL_BRUSH) {
            brush.style = Brush::Style::Hollow;
        } else {
            brush.colour = kColours[i];
        }
        stock.brushes[i] = Handles().Add(Kind::Brush, &brush);
        if (stock.brushes[i] != 0) ++stock.count;
    }
    bitmap.width = bitmap.height = 1;
    bitmap.mono = true;
    bitmap.stock = true;
    stock.defaultBitmap = Handles().Add(Kind::Bitmap, &bitmap);
    if (stock.defaultBitmap != 0) ++stock.count;
    return stock;
}

}  // namespace

HANDLE Register(Kind kind, void* object) {
    HANDLE h = Handles().Add(kind, object);
    if (h == 0) DeleteRecord(kind, object);
    return h;
}

void Destroy(HANDLE h) {
    Kind kind = Handles().KindOf(h);
    void* object = Handles().Get(h, kind);
    Handles().Remove(h);
    DeleteRecord(kind, object);
}

const StockObjects& Stock() {
    static const StockObjects stock = MakeStock();
    return stock;
}

}  // namespace gdi
}  // namespace w16

extern "C" int W16CountGdiObjects(void) {
    using w16::Handles;
    using w16::Kind;
    return w16::NoThrow(0, [] {
        // Made first, so counted below too.
        const int stock = w16::gdi::Stock().count + w16::gdi::StockFontCount();
        int all = Handles().Count(Kind::DC) + Handles().Count(Kind::Bitmap) +
                  Handles().Count(Kind::Brush) + Handles().Count(Kind::Region) +
                  Handles().Count(Kind::Font);
        return all - stock;
    });
}
