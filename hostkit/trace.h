/*
 * trace.h - the one-line text form of what a toolbar tells its owner, shared
 * by every host (the native demo, the headless renderer, the web page) so
 * that their traces read alike and can be compared line by line. C99 and
 * C++, C linkage.
 */
#ifndef KEXTBAR_DEMO_TRACE_H
#define KEXTBAR_DEMO_TRACE_H

#include <stddef.h>

#include "win16.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The name a host gives a command id, or NULL when it has none. */
typedef const char *(*TRACENAMEPROC)(void *lpContext, int idCommand);

/* Writes the line for a message an owner window received (no newline):
 *   WM_COMMAND id=<id> (<name>)   a click, lParam 0 ("(<name>)" only when named)
 *   TBN_BEGINDRAG id=<id>         a press began (WM_COMMAND, high word 0x0201)
 *   TBN_ENDDRAG id=<id>           a press ended (WM_COMMAND, high word 0x0203)
 *   WM_MENUSELECT id=<id>         the mouse came onto an enabled button
 *   WM_COMMAND wParam=<w> lParam=0x<l>   any other WM_COMMAND (a child control's)
 * Ids are the buttons' signed 16-bit command ids. Returns the length of the
 * line, or 0 (and writes nothing) for any other message. The line is cut to
 * fit cbBuf, which must be at least 1 for anything to be written. */
int FormatToolbarTrace(char *lpszBuf, size_t cbBuf, UINT uMsg, WPARAM wParam, LPARAM lParam,
                       TRACENAMEPROC lpfnName, void *lpContext);

#ifdef __cplusplus
}
#endif

#endif
