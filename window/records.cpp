// The list messages that do more than call the model: deleting a record
// and reading one back.
#include <cstring>

#include "model/model.h"
#include "window/window.h"

namespace kextbar {

LRESULT DeleteRecord(HWND hWnd, TBHDR* pTBHdr, UINT uIndex) {
    const bool fTracking = pTBHdr->pCaptureButton || pTBHdr->pHoverButton;
    const int fDeleted = DeleteButton(hWnd, pTBHdr, uIndex);

    // The capture is held for the highlighted or the pressed button. When
    // that button is gone, no later mouse message would ever release it, and
    // every other window would stay cut off from the mouse.
    if (fTracking && !pTBHdr->pCaptureButton && !pTBHdr->pHoverButton && GetCapture() == hWnd) {
        ReleaseCapture();
    }
    return fDeleted;
}

LRESULT CopyRecord(const TBHDR* pTBHdr, UINT uIndex, LPTBBUTTON lpButton) {
    if (uIndex >= static_cast<UINT>(pTBHdr->iNumButtons) || !lpButton) return 0;
    std::memcpy(lpButton, &pTBHdr->Buttons[uIndex], sizeof(TBBUTTON));
    return 1;
}

}  // namespace kextbar
