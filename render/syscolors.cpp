// The button colours, read afresh at every paint, and what a change of the
// system colours costs: a new dither brush and reloaded glyph strips.
#include "render/globals.h"
#include "render/render.h"

namespace kextbar {

COLORREF rgbFace = 0;
COLORREF rgbShadow = 0;
COLORREF rgbHilight = 0;
COLORREF rgbFrame = 0;

COLORREF rgbSaveFace = 0xFFFFFFFFu;
COLORREF rgbSaveShadow = 0xFFFFFFFFu;
COLORREF rgbSaveHilight = 0xFFFFFFFFu;
COLORREF rgbSaveFrame = 0xFFFFFFFFu;
COLORREF rgbSaveBtnText = 0xFFFFFFFFu;
COLORREF rgbSaveSelection = 0xFFFFFFFFu;
COLORREF rgbSaveWindow = 0xFFFFFFFFu;

int16_t iSysColorGeneration = 0;

namespace {

// Stores `now` in `saved` and tells whether that changed it.
bool Remember(COLORREF now, COLORREF& saved) {
    if (now == saved) return false;
    saved = now;
    return true;
}

}  // namespace

void DropMappedStrips(TBHDR* pTBHdr) {
    for (int i = 0; i < pTBHdr->nBitmaps; i++) {
        TBBMINFO& bm = pTBHdr->pBitmaps[i];
        if (bm.hInst && bm.hbm) {
            DeleteObject(bm.hbm);
            bm.hbm = 0;
        }
    }
}

void GETSYSCOLORS(TBHDR* pTBHdr) {
    rgbFace = GetSysColor(COLOR_BTNFACE);
    rgbShadow = GetSysColor(COLOR_BTNSHADOW);
    rgbHilight = GetSysColor(COLOR_BTNHIGHLIGHT);
    rgbFrame = GetSysColor(COLOR_WINDOWFRAME);

    // Every one is compared and stored: no short cut may skip a save.
    bool bButtonColors = Remember(rgbFace, rgbSaveFace);
    bButtonColors |= Remember(rgbShadow, rgbSaveShadow);
    bButtonColors |= Remember(rgbHilight, rgbSaveHilight);
    bButtonColors |= Remember(rgbFrame, rgbSaveFrame);
    bool bStripColors = Remember(GetSysColor(COLOR_BTNTEXT), rgbSaveBtnText);
    bStripColors |= Remember(GetSysColor(COLOR_HIGHLIGHT), rgbSaveSelection);
    bStripColors |= Remember(GetSysColor(COLOR_WINDOW), rgbSaveWindow);

    if (bButtonColors) {
        // A failed rebuild leaves the old brush; the next change retries.
        CREATEDITHERBRUSH(TRUE);
    }
    if (bButtonColors || bStripColors) iSysColorGeneration++;

    // The colours are library-wide but every toolbar has its own strips:
    // each one catches up when it is next painted.
    if (pTBHdr->nSysColorChanges != iSysColorGeneration) {
        DropMappedStrips(pTBHdr);
        pTBHdr->nSysColorChanges = iSysColorGeneration;
    }
}

}  // namespace kextbar
