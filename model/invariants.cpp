/*
 * Checks the header named by window word 0 one rule at a time, in an order where each check makes
 * the next read safe. The 16 fixed bytes are checked before iNumButtons is read, and the count
 * before the block size it implies. The tracking pointers and the strip list come last.
 */
#include "model/invariants.h"

#include "local_heap.h"
#include "model/tbhdr.h"

namespace kextbar {
namespace {

// A tracking pointer is null or names one of the n records.
bool OnRecord(const TBHDR* pTBHdr, w16::NearPtr<TBBUTTON> p, int n) {
    if (!p) return true;
    // The offset is measured in long from near addresses, so a pointer below the array goes
    // negative instead of wrapping. With 6-byte records, offset 12 is record 2, which is accepted
    // only when n > 2.
    const long offset = static_cast<long>(p.Near()) - w16::PtrToNear(pTBHdr->Buttons);
    return offset >= 0 && offset % static_cast<long>(sizeof(TBBUTTON)) == 0 &&
           offset / static_cast<long>(sizeof(TBBUTTON)) < n;
}

}  // namespace

const char* BrokenHeaderRule(HWND hWnd) {
    if (!IsWindow(hWnd)) return nullptr;
    const WORD word0 = GetWindowWord(hWnd, 0);
    if (!word0) return nullptr;
    if (LocalSize(word0) < TbhdrSize(0)) return "window word 0 names a live header block";
    const auto* pTBHdr = static_cast<const TBHDR*>(w16::NearToPtr(word0));
    const int n = pTBHdr->iNumButtons;
    if (n < 0 || n > kMaxButtons) return "0 <= iNumButtons <= 10919";
    // For example, n = 3 needs a block of 16 + 3 * 6 = 34 bytes.
    if (LocalSize(word0) < TbhdrSize(static_cast<unsigned long>(n)))
        return "the header block holds 16 + 6 * iNumButtons bytes";
    if (!OnRecord(pTBHdr, pTBHdr->pCaptureButton, n))
        return "pCaptureButton is null or on a record";
    if (!OnRecord(pTBHdr, pTBHdr->pHoverButton, n)) return "pHoverButton is null or on a record";
    if (pTBHdr->nBitmaps < 0) return "nBitmaps >= 0";
    if (pTBHdr->nBitmaps == 0) {
        return pTBHdr->pBitmaps ? "no strip list without strips" : nullptr;
    }
    if (!pTBHdr->pBitmaps || LocalSize(pTBHdr->pBitmaps.Near()) <
                                 static_cast<unsigned>(pTBHdr->nBitmaps) * sizeof(TBBMINFO))
        return "the strip list is a live block of nBitmaps records";
    return nullptr;
}

}  // namespace kextbar
