// Insertion and deletion of button records. Both shift records inside the
// header block and insertion may move the block, so both carry the two
// tracking pointers over to the records they named.
#include <cstring>

#include "model/model.h"

namespace kextbar {

namespace {

constexpr int kNoRecord = -1;

// Record number a tracking pointer names, or kNoRecord when it is null.
int TrackedRecord(const TBHDR* pTBHdr, w16::NearPtr<TBBUTTON> pButton) {
    if (!pButton) return kNoRecord;
    return (pButton.Near() - w16::PtrToNear(pTBHdr->Buttons)) / static_cast<int>(sizeof(TBBUTTON));
}

w16::NearPtr<TBBUTTON> RecordPointer(TBHDR* pTBHdr, int iRecord) {
    if (iRecord == kNoRecord) return nullptr;
    return w16::NearPtr<TBBUTTON>(pTBHdr->Buttons + iRecord);
}

// Where a record lands after uButtons records went in before position uWhere.
int AfterInsertion(int iRecord, UINT uWhere, UINT uButtons) {
    if (iRecord == kNoRecord || iRecord < uWhere) return iRecord;
    return iRecord + uButtons;
}

// Where a record lands after record uIndex went away; kNoRecord for itself.
int AfterDeletion(int iRecord, UINT uIndex) {
    if (iRecord == kNoRecord || iRecord < uIndex) return iRecord;
    if (iRecord == uIndex) return kNoRecord;
    return iRecord - 1;
}

}  // namespace

int InsertButtons(HWND hWnd, TBHDR* pTBHdr, UINT uWhere, UINT uButtons, LPCTBBUTTON lpButtons) {
    if (!pTBHdr) return 0;
    // A host naming records without passing any would have us read through null.
    if (uButtons != 0 && !lpButtons) return 0;
    // The block size is a 16-bit count; refuse rather than wrap it.
    const long nTotal = static_cast<long>(pTBHdr->iNumButtons) + uButtons;
    if (nTotal > kMaxButtons) return 0;

    const int iCapture = TrackedRecord(pTBHdr, pTBHdr->pCaptureButton);
    const int iHover = TrackedRecord(pTBHdr, pTBHdr->pHoverButton);

    const HLOCAL hHdr =
        LocalReAlloc(w16::PtrToNear(pTBHdr), static_cast<UINT>(TbhdrSize(nTotal)), LMEM_MOVEABLE);
    if (!hHdr) return 0;
    SetWindowWord(hWnd, 0, hHdr);
    pTBHdr = static_cast<TBHDR*>(w16::NearToPtr(hHdr));

    const UINT uOld = static_cast<UINT>(pTBHdr->iNumButtons);
    if (uWhere > uOld) uWhere = uOld;
    std::memmove(pTBHdr->Buttons + uWhere + uButtons, pTBHdr->Buttons + uWhere,
                 (uOld - uWhere) * sizeof(TBBUTTON));
    pTBHdr->iNumButtons = static_cast<int16_t>(nTotal);

    for (UINT i = 0; i < uButtons; ++i) {
        TBBUTTON& button = pTBHdr->Buttons[uWhere + i];
        button = lpButtons[i];
        if ((button.fsStyle & TBSTYLE_SEP) && button.iBitmap <= 0) button.iBitmap = 8;
    }

    pTBHdr->pCaptureButton = RecordPointer(pTBHdr, AfterInsertion(iCapture, uWhere, uButtons));
    pTBHdr->pHoverButton = RecordPointer(pTBHdr, AfterInsertion(iHover, uWhere, uButtons));

    InvalidateRect(hWnd, nullptr, TRUE);
    return 1;
}

int DeleteButton(HWND hWnd, TBHDR* pTBHdr, UINT uIndex) {
    if (uIndex >= static_cast<UINT>(pTBHdr->iNumButtons)) return 0;

    const int iCapture = TrackedRecord(pTBHdr, pTBHdr->pCaptureButton);
    const int iHover = TrackedRecord(pTBHdr, pTBHdr->pHoverButton);

    --pTBHdr->iNumButtons;
    std::memmove(pTBHdr->Buttons + uIndex, pTBHdr->Buttons + uIndex + 1,
                 (pTBHdr->iNumButtons - uIndex) * sizeof(TBBUTTON));

    pTBHdr->pCaptureButton = RecordPointer(pTBHdr, AfterDeletion(iCapture, uIndex));
    pTBHdr->pHoverButton = RecordPointer(pTBHdr, AfterDeletion(iHover, uIndex));

    InvalidateRect(hWnd, nullptr, TRUE);
    return 1;
}

}  // namespace kextbar
