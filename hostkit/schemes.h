/*
 * schemes.h - the system colour schemes the hosts offer, applied with
 * SetSysColors so that every window, the toolbar's faces and its
 * colour-mapped glyphs follow them. C99 and C++, C linkage.
 */
#ifndef KEXTBAR_DEMO_SCHEMES_H
#define KEXTBAR_DEMO_SCHEMES_H

#include "win16.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Scheme 0 is "classic", the Windows 3.1 defaults; then "dark", "contrast"
 * (high contrast, white on black) and "ocean". */
int SchemeCount(void);
/* The scheme's name, or NULL for an index out of range. */
const char *SchemeName(int iScheme);
/* The scheme's colour for a COLOR_* index; 0 for an index out of range. */
COLORREF SchemeColor(int iScheme, int nIndex);
/* The index of the scheme with that name, or -1. */
int FindScheme(const char *lpszName);
/* Sets every system colour of the scheme at once; FALSE for an index out
 * of range. */
BOOL ApplyScheme(int iScheme);

#ifdef __cplusplus
}
#endif

#endif
