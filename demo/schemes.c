/* The colour schemes: one full table of system colours each. */
#include "schemes.h"

#include <string.h>

#define NCOLORS (COLOR_ENDCOLORS + 1)

typedef struct tagSCHEME {
    const char *lpszName;
    COLORREF rgb[NCOLORS];
} SCHEME;

/* In COLOR_* order: scroll bar, background, active caption, inactive
 * caption, menu, window, window frame, menu text, window text, caption text,
 * active border, inactive border, application workspace, highlight,
 * highlight text, button face, button shadow, grey text, button text,
 * inactive caption text, button highlight. */
static const SCHEME aSchemes[] = {
    {"classic", {RGB(192, 192, 192), RGB(192, 192, 192), RGB(0, 0, 128),     RGB(255, 255, 255),
                 RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),
                 RGB(0, 0, 0),       RGB(255, 255, 255), RGB(192, 192, 192), RGB(192, 192, 192),
                 RGB(255, 255, 255), RGB(0, 0, 128),     RGB(255, 255, 255), RGB(192, 192, 192),
                 RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(0, 0, 0),
                 RGB(255, 255, 255)}},
    /* Light marks on dark faces; the frame stays black so that a pressed
     * button's outer line differs from its shadow. */
    {"dark", {RGB(64, 64, 64),    RGB(24, 26, 32),    RGB(0, 72, 144),    RGB(48, 48, 48),
              RGB(48, 48, 48),    RGB(36, 36, 40),    RGB(0, 0, 0),       RGB(224, 224, 224),
              RGB(224, 224, 224), RGB(255, 255, 255), RGB(64, 64, 64),    RGB(48, 48, 48),
              RGB(40, 40, 44),    RGB(80, 144, 255),  RGB(255, 255, 255), RGB(72, 72, 76),
              RGB(36, 36, 40),    RGB(128, 128, 128), RGB(232, 232, 232), RGB(160, 160, 160),
              RGB(120, 120, 126)}},
    /* White on black, with a white frame so that borders stay visible. */
    {"contrast", {RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 255),     RGB(0, 0, 0),
                  RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255), RGB(255, 255, 255),
                  RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                  RGB(0, 0, 0),       RGB(0, 255, 255),   RGB(0, 0, 0),       RGB(0, 0, 0),
                  RGB(128, 128, 128), RGB(0, 255, 0),     RGB(255, 255, 255), RGB(255, 255, 255),
                  RGB(255, 255, 255)}},
    {"ocean", {RGB(160, 200, 210), RGB(0, 96, 128),    RGB(0, 96, 160),    RGB(200, 228, 236),
               RGB(240, 250, 255), RGB(240, 250, 255), RGB(0, 48, 80),     RGB(0, 32, 64),
               RGB(0, 32, 64),     RGB(255, 255, 255), RGB(160, 200, 210), RGB(200, 228, 236),
               RGB(220, 240, 248), RGB(0, 96, 160),    RGB(255, 255, 255), RGB(168, 208, 218),
               RGB(64, 112, 128),  RGB(96, 136, 150),  RGB(0, 32, 64),     RGB(64, 96, 112),
               RGB(236, 248, 252)}},
};

#define NSCHEMES ((int)(sizeof aSchemes / sizeof aSchemes[0]))

int SchemeCount(void) { return NSCHEMES; }

const char *SchemeName(int iScheme) {
    return iScheme >= 0 && iScheme < NSCHEMES ? aSchemes[iScheme].lpszName : NULL;
}

COLORREF SchemeColor(int iScheme, int nIndex) {
    if (iScheme < 0 || iScheme >= NSCHEMES || nIndex < 0 || nIndex >= NCOLORS) return 0;
    return aSchemes[iScheme].rgb[nIndex];
}

int FindScheme(const char *lpszName) {
    int i;
    if (!lpszName) return -1;
    for (i = 0; i < NSCHEMES; ++i)
        if (strcmp(aSchemes[i].lpszName, lpszName) == 0) return i;
    return -1;
}

BOOL ApplyScheme(int iScheme) {
    int anIndex[NCOLORS];
    int i;
    if (iScheme < 0 || iScheme >= NSCHEMES) return FALSE;
    for (i = 0; i < NCOLORS; ++i) anIndex[i] = i;
    SetSysColors(NCOLORS, anIndex, aSchemes[iScheme].rgb);
    return TRUE;
}
