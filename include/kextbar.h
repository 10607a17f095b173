/*
 * kextbar.h - the toolbar library KEXTBAR as its hosts see it: the creation
 * function, the button record, its state and style bits, the messages a
 * toolbar understands and the notifications it sends. C99 and C++; every
 * function has C linkage.
 */
#ifndef KEXTBAR_KEXTBAR_H
#define KEXTBAR_KEXTBAR_H

#include "win16.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---------------------------------------------------------- button record */

/* One button or separator: 6 bytes, little-endian, no gaps. The same record
 * is stored by the toolbar, passed in by the host and read back by it. */
typedef struct tagTBBUTTON {
    int16_t iBitmap;   /* button: glyph index; separator: width in pixels */
    int16_t idCommand; /* sent in WM_COMMAND; first record wins in lookups */
    BYTE fsState;      /* TBSTATE_* bits */
    BYTE fsStyle;      /* TBSTYLE_* bits */
} TBBUTTON, NEAR *PTBBUTTON, FAR *LPTBBUTTON;
typedef const TBBUTTON FAR *LPCTBBUTTON;

/* The record's layout is part of the interface, so a compiler that pads it
 * must stop the build. C99 has no static assertion; a negative array size
 * stands in for one. */
#if defined(__cplusplus)
#define KEXTBAR_LAYOUT_CHECK(cond, name) static_assert(cond, #name)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define KEXTBAR_LAYOUT_CHECK(cond, name) _Static_assert(cond, #name)
#else
#define KEXTBAR_LAYOUT_CHECK(cond, name) typedef char name[(cond) ? 1 : -1]
#endif
KEXTBAR_LAYOUT_CHECK(sizeof(TBBUTTON) == 6, kextbar_tbbutton_is_6_bytes);
KEXTBAR_LAYOUT_CHECK(offsetof(TBBUTTON, idCommand) == 2, kextbar_tbbutton_idcommand_at_2);
KEXTBAR_LAYOUT_CHECK(offsetof(TBBUTTON, fsState) == 4, kextbar_tbbutton_fsstate_at_4);
KEXTBAR_LAYOUT_CHECK(offsetof(TBBUTTON, fsStyle) == 5, kextbar_tbbutton_fsstyle_at_5);
#undef KEXTBAR_LAYOUT_CHECK

/* State bits (fsState). Bits 0x40 and 0x80 are kept as given. */
#define TBSTATE_CHECKED 0x01
#define TBSTATE_PRESSED 0x02
#define TBSTATE_ENABLED 0x04
#define TBSTATE_HIDDEN 0x08
#define TBSTATE_INDETERMINATE 0x10
#define TBSTATE_HOVER 0x20

/* Style bits (fsStyle). */
#define TBSTYLE_BUTTON 0x00
#define TBSTYLE_SEP 0x01
#define TBSTYLE_CHECK 0x02
#define TBSTYLE_GROUP 0x04
#define TBSTYLE_CHECKGROUP (TBSTYLE_GROUP | TBSTYLE_CHECK)

/* --------------------------------------------------------------- messages */

/* Set or clear one state bit of the first button carrying idCommand
 * (wParam); the low word of lParam says set (non-zero) or clear. */
#define TB_ENABLEBUTTON 0x0401
#define TB_CHECKBUTTON 0x0402
#define TB_PRESSBUTTON 0x0403
#define TB_HIDEBUTTON 0x0404
#define TB_INDETERMINATE 0x0405

/* Read one state bit of the first button carrying idCommand (wParam). */
#define TB_ISBUTTONENABLED 0x0409
#define TB_ISBUTTONCHECKED 0x040A
#define TB_ISBUTTONPRESSED 0x040B
#define TB_ISBUTTONHIDDEN 0x040C
#define TB_ISBUTTONINDETERMINATE 0x040D

#define TB_SETSTATE 0x0411       /* wParam idCommand, low byte of lParam the new fsState */
#define TB_GETSTATE 0x0412       /* wParam idCommand */
#define TB_ADDBITMAP 0x0413      /* wParam glyph count, lParam MAKELPARAM(hBMInst, wBMID) */
#define TB_ADDBUTTONS 0x0414     /* wParam record count, lParam LPTBBUTTON */
#define TB_INSERTBUTTON 0x0415   /* wParam position, lParam LPTBBUTTON (one record) */
#define TB_DELETEBUTTON 0x0416   /* wParam position */
#define TB_GETBUTTON 0x0417      /* wParam position, lParam LPTBBUTTON receiving a copy */
#define TB_BUTTONCOUNT 0x0418    /* no parameters */
#define TB_COMMANDTOINDEX 0x0419 /* wParam idCommand */

/* Notification codes, in the high word of lParam of the WM_COMMAND that a
 * toolbar sends around each press (wParam: the toolbar's id; low word of
 * lParam: the pressed button's idCommand). */
#define TBN_BEGINDRAG 0x0201
#define TBN_ENDDRAG 0x0203

/* -------------------------------------------------------------- creation */

HWND WINAPI CREATETOOLBAR(HWND hwnd, DWORD ws, WORD wID, int nBitmaps, HINSTANCE hBMInst,
                          WORD wBMID, LPTBBUTTON lpButtons, int iNumButtons);

/* Makes the module KEXTBAR known to the platform, so that
 * LoadLibrary("KEXTBAR") finds it; the library is not started by this.
 * CREATETOOLBAR does it by itself (and starts the library as the loader
 * does for a program linked against it), so only a host that loads the
 * library by name before its first toolbar needs to call it. TRUE when the
 * module is registered, now or earlier. */
BOOL KextbarRegister(void);

#ifdef __cplusplus
}
#endif

#endif
