// Registration of bitmap strips and the glyph numbering across them.
#include "model/model.h"

namespace kextbar {

int AddBitmap(TBHDR* pTBHdr, int16_t nButtons, HINSTANCE hBMInst, WORD wBMID) {
    int16_t nIndex = 0;  // first glyph of the strip being looked at
    if (pTBHdr->pBitmaps) {
        for (int i = 0; i < pTBHdr->nBitmaps; ++i) {
            TBBMINFO& bm = pTBHdr->pBitmaps[i];
            if (bm.hInst == hBMInst && bm.wID == wBMID) {
                if (bm.nButtons >= nButtons) return nIndex;
                // Only the last strip can grow: the glyphs of later strips
                // would change their numbers.
                if (i == pTBHdr->nBitmaps - 1) {
                    bm.nButtons = nButtons;
                    return nIndex;
                }
            }
            nIndex = static_cast<int16_t>(nIndex + bm.nButtons);
        }
        const HLOCAL hList = LocalReAlloc(
            pTBHdr->pBitmaps.Near(), static_cast<UINT>((pTBHdr->nBitmaps + 1) * sizeof(TBBMINFO)),
            LMEM_MOVEABLE);
        if (!hList) return -1;
        pTBHdr->pBitmaps = w16::NearPtr<TBBMINFO>::FromNear(hList);
    } else {
        const HLOCAL hList = LocalAlloc(LPTR, sizeof(TBBMINFO));
        if (!hList) return -1;
        pTBHdr->pBitmaps = w16::NearPtr<TBBMINFO>::FromNear(hList);
    }

    pTBHdr->pBitmaps[pTBHdr->nBitmaps] = TBBMINFO{nButtons, hBMInst, wBMID, 0};
    ++pTBHdr->nBitmaps;
    return nIndex;
}

}  // namespace kextbar
