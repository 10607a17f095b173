/* The text form of the notifications a toolbar sends its owner. */
#include "trace.h"

#include <stdio.h>

#include "kextbar.h"

static int Written(int n, size_t cbBuf) {
    if (n < 0) return 0;
    return (size_t)n < cbBuf ? n : (int)(cbBuf - 1);
}

int FormatToolbarTrace(char *lpszBuf, size_t cbBuf, UINT uMsg, WPARAM wParam, LPARAM lParam,
                       TRACENAMEPROC lpfnName, void *lpContext) {
    if (!lpszBuf || cbBuf == 0) return 0;
    if (uMsg == WM_MENUSELECT)
        return Written(snprintf(lpszBuf, cbBuf, "WM_MENUSELECT id=%d", (int16_t)wParam), cbBuf);
    if (uMsg != WM_COMMAND) return 0;

    /* A command has the form of a menu command: the id in wParam, lParam 0.
     * The press notifications carry the toolbar's id in wParam and the
     * button's id where a control would put its window handle. */
    if (lParam == 0) {
        const int id = (int16_t)wParam;
        const char *lpszName = lpfnName ? lpfnName(lpContext, id) : NULL;
        if (lpszName)
            return Written(snprintf(lpszBuf, cbBuf, "WM_COMMAND id=%d (%s)", id, lpszName), cbBuf);
        return Written(snprintf(lpszBuf, cbBuf, "WM_COMMAND id=%d", id), cbBuf);
    }
    if (HIWORD(lParam) == TBN_BEGINDRAG)
        return Written(snprintf(lpszBuf, cbBuf, "TBN_BEGINDRAG id=%d", (int16_t)LOWORD(lParam)),
                       cbBuf);
    if (HIWORD(lParam) == TBN_ENDDRAG)
        return Written(snprintf(lpszBuf, cbBuf, "TBN_ENDDRAG id=%d", (int16_t)LOWORD(lParam)),
                       cbBuf);
    return Written(snprintf(lpszBuf, cbBuf, "WM_COMMAND wParam=%u lParam=0x%08lX", (unsigned)wParam,
                            (unsigned long)(DWORD)lParam),
                   cbBuf);
}
