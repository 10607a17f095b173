// The toolbar's own records: the header block with its button array, the
// bitmap strip record and the table that maps the state messages onto bits.
// All of them live in the library's data segment, so the pointers stored
// inside them are 16-bit near pointers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kextbar.h"
#include "local_heap.h"

namespace kextbar {

// One registered bitmap strip.
typedef struct tagTBBMINFO {
    int16_t nButtons;  // glyphs the strip adds to the glyph numbering
    HINSTANCE hInst;   // module holding the resource; 0: wID is the host's bitmap
    WORD wID;          // resource id, or the host's bitmap handle when hInst is 0
    HBITMAP hbm;       // bitmap in use; 0 until painting first needs it
} TBBMINFO, *PTBBMINFO;

static_assert(sizeof(TBBMINFO) == 8, "a strip record is four 16-bit fields");

// The per-toolbar header: one block of the local heap, 16 bytes of fixed
// fields followed directly by iNumButtons records. Window word 0 of the
// toolbar holds its near address; growing the block may move it.
typedef struct tagTBHDR {
    int16_t nSysColorChanges;
    w16::NearPtr<TBBUTTON> pCaptureButton;  // press being tracked, or null
    w16::NearPtr<TBBUTTON> pHoverButton;    // button under the mouse, or null
    HWND hdlgCust;
    HWND hwndCommand;  // receives the notifications
    int16_t nBitmaps;
    w16::NearPtr<TBBMINFO> pBitmaps;  // separate block of nBitmaps strips, or null
    int16_t iNumButtons;
    TBBUTTON Buttons[1];
} TBHDR, *PTBHDR;

static_assert(sizeof(w16::NearPtr<TBBUTTON>) == 2, "near pointers are 16-bit offsets");
static_assert(offsetof(TBHDR, Buttons) == 16, "the records follow 16 bytes of fixed fields");

// Size in bytes of a header block holding n records.
constexpr unsigned long TbhdrSize(unsigned long n) {
    return offsetof(TBHDR, Buttons) + n * sizeof(TBBUTTON);
}

// Most records a header can hold: its size is a 16-bit byte count.
constexpr int kMaxButtons = (0xFFFF - offsetof(TBHDR, Buttons)) / sizeof(TBBUTTON);
static_assert(kMaxButtons == 10919, "16 + 6 * 10919 = 65530 is the largest size that fits");

// The state bit of each setting message (index: message - TB_ENABLEBUTTON)
// and of each query message (index: message - TB_ISBUTTONENABLED). The
// order follows the messages, not the bits.
inline constexpr WORD wStateMasks[5] = {TBSTATE_ENABLED, TBSTATE_CHECKED, TBSTATE_PRESSED,
                                        TBSTATE_HIDDEN, TBSTATE_INDETERMINATE};

}  // namespace kextbar
