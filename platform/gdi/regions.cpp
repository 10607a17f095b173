// Region objects: creation, combination and queries.
#include <memory>
#include <utility>

#include "faults.h"
#include "no_throw.h"
#include "objects.h"
#include "surface.h"
#include "w16test.h"

using w16::Rect;
using w16::Region;
using w16::gdi::FindRegion;
using w16::gdi::RegionObject;

extern "C" {

// Corners given in either order make the same rectangle.
HRGN WINAPI CreateRectRgn(int nLeftRect, int nTopRect, int nRightRect, int nBottomRect) {
    // A scheduled failure gives 0 before any object is made.
    if (w16::CallFails(W16_OP_REGION)) return 0;
    return w16::NoThrow<HRGN>(0, [&]() -> HRGN {
        // For example, corners (10, 5) and (2, 8) become the rectangle (2, 5, 10, 8).
        if (nLeftRect > nRightRect) std::swap(nLeftRect, nRightRect);
        if (nTopRect > nBottomRect) std::swap(nTopRect, nBottomRect);
        auto region = std::make_unique<RegionObject>();
        region->region = Region(Rect{nLeftRect, nTopRect, nRightRect, nBottomRect});
        // The handle table takes ownership only when a handle comes back.
        return w16::gdi::Register(w16::Kind::Region, std::move(region));
    });
}

// RGN_COPY reads hrgnSrc1 only. The destination may be one of the sources.
// The result is made aside: a failure leaves the destination as it was.
int WINAPI CombineRgn(HRGN hrgnDest, HRGN hrgnSrc1, HRGN hrgnSrc2, int fnCombineMode) {
    return w16::NoThrow<int>(ERROR, [&]() -> int {
        RegionObject* dest = FindRegion(hrgnDest);
        RegionObject* src1 = FindRegion(hrgnSrc1);
        if (!dest || !src1) return ERROR;
        if (fnCombineMode == RGN_COPY) {
            // Copying before assigning keeps this right when hrgnDest is hrgnSrc1, and a failed
            // copy leaves the destination untouched.
            Region copy = src1->region;
            dest->region = std::move(copy);
            return w16::gdi::RegionType(dest->region);
        }
        // Looked up only past RGN_COPY, so a copy takes any hrgnSrc2.
        RegionObject* src2 = FindRegion(hrgnSrc2);
        if (!src2) return ERROR;
        // Working on a copy lets either source also be the destination, since both are read before
        // dest is written.
        Region result = src1->region;
        switch (fnCombineMode) {
            case RGN_AND:
                result.Intersect(src2->region);
                break;
            case RGN_OR:
                result.Union(src2->region);
                break;
            case RGN_XOR:
                result.Xor(src2->region);
                break;
            case RGN_DIFF:
                result.Subtract(src2->region);
                break;
            // An unknown mode fails before the destination is touched.
            default:
                return ERROR;
        }
        dest->region = std::move(result);
        return w16::gdi::RegionType(dest->region);
    });
}

BOOL WINAPI PtInRegion(HRGN hrgn, int nXPos, int nYPos) {
    // A handle of another kind, or 0, gives FALSE.
    RegionObject* region = FindRegion(hrgn);
    return region && region->region.Contains(nXPos, nYPos) ? TRUE : FALSE;
}

// An empty region has the box (0, 0, 0, 0).
int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc) {
    RegionObject* region = FindRegion(hrgn);
    if (!region || !lprc) return ERROR;
    Rect box = region->region.Bounds();
    *lprc = RECT{box.left, box.top, box.right, box.bottom};
    // A square gives SIMPLEREGION; an L shape, whose area is less than its box's, gives
    // COMPLEXREGION.
    return w16::gdi::RegionType(region->region);
}

}  // extern "C"
