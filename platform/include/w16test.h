/*
 * w16test.h - the platform's test interface: scheduled failures of
 * allocating operations, counts of live objects, and a message recorder.
 * C99 and C++, C linkage.
 */
#ifndef KEXTBAR_PLATFORM_W16TEST_H
#define KEXTBAR_PLATFORM_W16TEST_H

#include "win16.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Allocating operations whose calls can be made to fail. */
#define W16_OP_LOCALALLOC 0   /* LocalAlloc */
#define W16_OP_LOCALREALLOC 1 /* LocalReAlloc */
#define W16_OP_DC 2           /* CreateCompatibleDC, GetDC, BeginPaint */
#define W16_OP_BITMAP 3       /* every bitmap creation */
#define W16_OP_BRUSH 4        /* CreateSolidBrush, CreatePatternBrush */
#define W16_OP_REGION 5       /* CreateRectRgn */
#define W16_OP_FINDRESOURCE 6 /* FindResource */
#define W16_OP_LOADRESOURCE 7 /* LoadResource */
#define W16_OP_LOCKRESOURCE 8 /* LockResource */
#define W16_OP_WINDOW 9       /* CreateWindow, CreateWindowEx */
#define W16_OP_COUNT 10

/* Makes the nth next call (1 = the very next) of operation nOp fail; 0
 * cancels. Each operation has one pending failure at most. */
void W16FailNthCall(int nOp, unsigned nCall);
/* Cancels every pending failure. */
void W16ClearFailures(void);
/* Calls of nOp since the platform started (failed ones included). */
unsigned long W16CallCount(int nOp);
/* The name of an operation, for messages ("LocalAlloc", ...). */
const char *W16OpName(int nOp);

/* Live objects made by callers (stock objects and the screen excluded). */
int W16CountGdiObjects(void); /* DCs, bitmaps, brushes, regions, fonts */
int W16CountLocalBlocks(void);
int W16CountWindows(void);
int W16CountLoadedResources(void); /* LoadResource handles not yet freed */

/* Message recorder: lpfn is called for every message that reaches a window
 * procedure, sent or dispatched, before the procedure runs; nDepth is the
 * nesting of SendMessage calls (0 for a dispatched message). Returns an id
 * for W16RemoveMessageHook, or 0 when no room is left. */
typedef void (*W16MSGHOOK)(void *lpContext, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
                           int nDepth);
int W16AddMessageHook(W16MSGHOOK lpfn, void *lpContext);
void W16RemoveMessageHook(int nId);

#ifdef __cplusplus
}
#endif

#endif
