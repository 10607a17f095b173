/*
 * Runs model code against a visible popup window that holds a toolbar header in the local heap,
 * with the header's handle in window word 0 where the model code reads it. SetUp creates the
 * window and an empty header, SetRecords swaps in a larger block, and TearDown frees everything
 * and checks the heap's block count against the count taken at SetUp. TakeRepaint reports the
 * pending update rectangle, then paints at once so the erase counter shows whether erasing was
 * requested.
 */
#include "model_fixture.h"

#include <algorithm>

using namespace kextbar;

namespace {

constexpr char kClassName[] = "ModelTestToolbar";

// Reset by TakeRepaint and raised by the window procedure while UpdateWindow paints.
int nErases = 0;

LRESULT CALLBACK TestWndProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
        case WM_ERASEBKGND:
            ++nErases;
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // BeginPaint validates the update region, so the next TakeRepaint starts empty; it
            // also sends WM_ERASEBKGND when erasing is pending.
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        default:
            return DefWindowProc(hwnd, uMsg, wParam, lParam);
    }
}

void RegisterTestClass() {
    WNDCLASS wc{};
    // The class is registered once; later SetUp calls find it already there.
    if (GetClassInfo(0, kClassName, &wc)) return;
    wc.lpfnWndProc = TestWndProc;
    // The two extra bytes hold the one WORD at offset 0: the header's handle.
    wc.cbWndExtra = 2;
    wc.lpszClassName = kClassName;
    ASSERT_TRUE(RegisterClass(&wc));
}

}  // namespace

void PrintTo(const TBBUTTON& b, std::ostream* os) {
    *os << "{iBitmap " << b.iBitmap << ", id " << b.idCommand << ", state 0x" << std::hex
        << int(b.fsState) << ", style 0x" << int(b.fsStyle) << std::dec << "}";
}

void PrintTo(const RECT& rc, std::ostream* os) {
    *os << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}

void ModelTest::SetUp() {
    W16ClearFailures();
    nBlocksBefore_ = W16CountLocalBlocks();
    RegisterTestClass();
    hwnd_ = CreateWindow(kClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, kClientWidth, kClientHeight,
                         0, 0, 0, nullptr);
    ASSERT_NE(hwnd_, 0);
    const HLOCAL hHdr = LocalAlloc(LPTR, TbhdrSize(0));
    ASSERT_NE(hHdr, 0);
    SetWindowWord(hwnd_, 0, hHdr);
    Hdr()->hwndCommand = hwnd_;
    // Drains the paint queued by showing the window, so tests see only their own invalidations.
    TakeRepaint();
}

void ModelTest::TearDown() {
    W16ClearFailures();
    if (TBHDR* pTBHdr = Hdr()) {
        if (pTBHdr->pBitmaps) LocalFree(pTBHdr->pBitmaps.Near());
        LocalFree(HdrNear());
        SetWindowWord(hwnd_, 0, 0);
    }
    if (hwnd_) DestroyWindow(hwnd_);
    EXPECT_EQ(W16CountLocalBlocks(), nBlocksBefore_) << "local heap blocks leaked";
}

TBHDR* ModelTest::Hdr() const { return static_cast<TBHDR*>(w16::NearToPtr(HdrNear())); }

// The new block is taken before the old one is freed so that the command window and bitmap fields
// can be copied across. The bitmap block's pointer moves to the new header, which then owns it.
// LPTR zeroes the rest, so both tracking pointers restart null.
void ModelTest::SetRecords(const std::vector<TBBUTTON>& records) {
    const HLOCAL hHdr = LocalAlloc(LPTR, TbhdrSize(records.size()));
    ASSERT_NE(hHdr, 0);
    auto* pTBHdr = static_cast<TBHDR*>(w16::NearToPtr(hHdr));
    const TBHDR* pOld = Hdr();
    pTBHdr->hwndCommand = pOld->hwndCommand;
    pTBHdr->nBitmaps = pOld->nBitmaps;
    pTBHdr->pBitmaps = pOld->pBitmaps;
    pTBHdr->iNumButtons = static_cast<int16_t>(records.size());
    std::copy(records.begin(), records.end(), pTBHdr->Buttons);
    LocalFree(HdrNear());
    SetWindowWord(hwnd_, 0, hHdr);
}

std::vector<TBBUTTON> ModelTest::Records() const {
    const TBHDR* pTBHdr = Hdr();
    return std::vector<TBBUTTON>(pTBHdr->Buttons, pTBHdr->Buttons + pTBHdr->iNumButtons);
}

void ModelTest::SetTracking(int iCapture, int iHover) {
    TBHDR* pTBHdr = Hdr();
    auto pointer = [pTBHdr](int i) {
        return i < 0 ? w16::NearPtr<TBBUTTON>() : w16::NearPtr<TBBUTTON>(pTBHdr->Buttons + i);
    };
    pTBHdr->pCaptureButton = pointer(iCapture);
    pTBHdr->pHoverButton = pointer(iHover);
}

int ModelTest::RecordOf(w16::NearPtr<TBBUTTON> pButton) const {
    if (!pButton) return -1;
    // Offsets are near addresses, so a pointer to the second record gives sizeof(TBBUTTON), which
    // divides to 1.
    const int nOffset = pButton.Near() - w16::PtrToNear(Hdr()->Buttons);
    EXPECT_EQ(nOffset % static_cast<int>(sizeof(TBBUTTON)), 0) << "pointer between records";
    return nOffset / static_cast<int>(sizeof(TBBUTTON));
}

Repaint ModelTest::TakeRepaint() {
    Repaint repaint;
    RECT rc;
    // FALSE reads the rectangle without erasing; a zero result means nothing is pending.
    if (GetUpdateRect(hwnd_, &rc, FALSE)) repaint.rcUpdate = rc;
    nErases = 0;
    UpdateWindow(hwnd_);
    repaint.fErase = nErases > 0;
    return repaint;
}
