/* The colour schemes: one full table of system colours each. */
#include "schemes.h"

#include <string.h>

/* Index COLOR_ENDCOLORS is the last system colour, so the tables hold indices 0 through
   COLOR_ENDCOLORS, one more than its value. */
#define NCOLORS (COLOR_ENDCOLORS + 1)

/* A scheme is a name and a full table of system colours, indexed directly by COLOR_* value through
   the designated initializers below, so the order of the entries in the source does not matter and
   any index left unnamed would be zero. */
typedef struct tagSCHEME {
    const char *lpszName;
    /* ApplyScheme hands this array as-is to SetSysColors alongside the indices 0 to NCOLORS - 1,
       so slot i must hold the colour for index i. */
    COLORREF rgb[NCOLORS];
} SCHEME;

/* Every scheme sets every colour. */
static const SCHEME aSchemes[] = {
    /* The Windows 3.1 defaults. */
    {"classic",
     {
         [COLOR_SCROLLBAR] = RGB(192, 192, 192),
         [COLOR_BACKGROUND] = RGB(192, 192, 192),
         [COLOR_ACTIVECAPTION] = RGB(0, 0, 128),
         [COLOR_INACTIVECAPTION] = RGB(255, 255, 255),
         [COLOR_MENU] = RGB(255, 255, 255),
         [COLOR_WINDOW] = RGB(255, 255, 255),
         [COLOR_WINDOWFRAME] = RGB(0, 0, 0),
         [COLOR_MENUTEXT] = RGB(0, 0, 0),
         [COLOR_WINDOWTEXT] = RGB(0, 0, 0),
         [COLOR_CAPTIONTEXT] = RGB(255, 255, 255),
         [COLOR_ACTIVEBORDER] = RGB(192, 192, 192),
         [COLOR_INACTIVEBORDER] = RGB(192, 192, 192),
         [COLOR_APPWORKSPACE] = RGB(255, 255, 255),
         [COLOR_HIGHLIGHT] = RGB(0, 0, 128),
         [COLOR_HIGHLIGHTTEXT] = RGB(255, 255, 255),
         [COLOR_BTNFACE] = RGB(192, 192, 192),
         [COLOR_BTNSHADOW] = RGB(128, 128, 128),
         [COLOR_GRAYTEXT] = RGB(128, 128, 128),
         [COLOR_BTNTEXT] = RGB(0, 0, 0),
         [COLOR_INACTIVECAPTIONTEXT] = RGB(0, 0, 0),
         [COLOR_BTNHIGHLIGHT] = RGB(255, 255, 255),
     }},
    /* Light marks on dark faces; the frame stays black so that a pressed
     * button's outer line differs from its shadow. */
    {"dark",
     {
         [COLOR_SCROLLBAR] = RGB(64, 64, 64),
         [COLOR_BACKGROUND] = RGB(24, 26, 32),
         [COLOR_ACTIVECAPTION] = RGB(0, 72, 144),
         [COLOR_INACTIVECAPTION] = RGB(48, 48, 48),
         [COLOR_MENU] = RGB(48, 48, 48),
         [COLOR_WINDOW] = RGB(36, 36, 40),
         [COLOR_WINDOWFRAME] = RGB(0, 0, 0),
         [COLOR_MENUTEXT] = RGB(224, 224, 224),
         [COLOR_WINDOWTEXT] = RGB(224, 224, 224),
         [COLOR_CAPTIONTEXT] = RGB(255, 255, 255),
         [COLOR_ACTIVEBORDER] = RGB(64, 64, 64),
         [COLOR_INACTIVEBORDER] = RGB(48, 48, 48),
         [COLOR_APPWORKSPACE] = RGB(40, 40, 44),
         [COLOR_HIGHLIGHT] = RGB(80, 144, 255),
         [COLOR_HIGHLIGHTTEXT] = RGB(255, 255, 255),
         [COLOR_BTNFACE] = RGB(72, 72, 76),
         [COLOR_BTNSHADOW] = RGB(36, 36, 40),
         [COLOR_GRAYTEXT] = RGB(128, 128, 128),
         [COLOR_BTNTEXT] = RGB(232, 232, 232),
         [COLOR_INACTIVECAPTIONTEXT] = RGB(160, 160, 160),
         [COLOR_BTNHIGHLIGHT] = RGB(120, 120, 126),
     }},
    /* White on black, with a white frame so that borders stay visible.
     * Button text is yellow, not white: glyph pixels of the highlight colour
     * count as background in the masks, so ink of that colour would vanish
     * from disabled glyphs and under the dither of checked ones. */
    {"contrast",
     {
         [COLOR_SCROLLBAR] = RGB(0, 0, 0),
         [COLOR_BACKGROUND] = RGB(0, 0, 0),
         [COLOR_ACTIVECAPTION] = RGB(0, 0, 255),
         [COLOR_INACTIVECAPTION] = RGB(0, 0, 0),
         [COLOR_MENU] = RGB(0, 0, 0),
         [COLOR_WINDOW] = RGB(0, 0, 0),
         [COLOR_WINDOWFRAME] = RGB(255, 255, 255),
         [COLOR_MENUTEXT] = RGB(255, 255, 255),
         [COLOR_WINDOWTEXT] = RGB(255, 255, 255),
         [COLOR_CAPTIONTEXT] = RGB(255, 255, 255),
         [COLOR_ACTIVEBORDER] = RGB(255, 255, 255),
         [COLOR_INACTIVEBORDER] = RGB(255, 255, 255),
         [COLOR_APPWORKSPACE] = RGB(0, 0, 0),
         [COLOR_HIGHLIGHT] = RGB(0, 255, 255),
         [COLOR_HIGHLIGHTTEXT] = RGB(0, 0, 0),
         [COLOR_BTNFACE] = RGB(0, 0, 0),
         [COLOR_BTNSHADOW] = RGB(128, 128, 128),
         [COLOR_GRAYTEXT] = RGB(0, 255, 0),
         [COLOR_BTNTEXT] = RGB(255, 255, 0),
         [COLOR_INACTIVECAPTIONTEXT] = RGB(255, 255, 255),
         [COLOR_BTNHIGHLIGHT] = RGB(255, 255, 255),
     }},
    /* Blue-green faces and dark blue ink. */
    {"ocean",
     {
         [COLOR_SCROLLBAR] = RGB(160, 200, 210),     [COLOR_BACKGROUND] = RGB(0, 96, 128),
         [COLOR_ACTIVECAPTION] = RGB(0, 96, 160),    [COLOR_INACTIVECAPTION] = RGB(200, 228, 236),
         [COLOR_MENU] = RGB(240, 250, 255),          [COLOR_WINDOW] = RGB(240, 250, 255),
         [COLOR_WINDOWFRAME] = RGB(0, 48, 80),       [COLOR_MENUTEXT] = RGB(0, 32, 64),
         [COLOR_WINDOWTEXT] = RGB(0, 32, 64),        [COLOR_CAPTIONTEXT] = RGB(255, 255, 255),
         [COLOR_ACTIVEBORDER] = RGB(160, 200, 210),  [COLOR_INACTIVEBORDER] = RGB(200, 228, 236),
         [COLOR_APPWORKSPACE] = RGB(220, 240, 248),  [COLOR_HIGHLIGHT] = RGB(0, 96, 160),
         [COLOR_HIGHLIGHTTEXT] = RGB(255, 255, 255), [COLOR_BTNFACE] = RGB(168, 208, 218),
         [COLOR_BTNSHADOW] = RGB(64, 112, 128),      [COLOR_GRAYTEXT] = RGB(96, 136, 150),
         [COLOR_BTNTEXT] = RGB(0, 32, 64),           [COLOR_INACTIVECAPTIONTEXT] = RGB(64, 96, 112),
         [COLOR_BTNHIGHLIGHT] = RGB(236, 248, 252),
     }},
};

/* Derived from the array's size, so a scheme appended to aSchemes is counted, range-checked, found
   by name and applied with no other edit; the cast to int keeps comparisons with the signed scheme
   indices signed. */
#define NSCHEMES ((int)(sizeof aSchemes / sizeof aSchemes[0]))

int SchemeCount(void) { return NSCHEMES; }

/* Both ends are checked because the index is signed; -1, which FindScheme returns for an unknown
   name, yields NULL here instead of a read before the array. */
const char *SchemeName(int iScheme) {
    return iScheme >= 0 && iScheme < NSCHEMES ? aSchemes[iScheme].lpszName : NULL;
}

/* Out-of-range input returns 0, the same value as RGB(0, 0, 0), so a caller cannot tell a bad
   index from black by the result alone. */
COLORREF SchemeColor(int iScheme, int nIndex) {
    if (iScheme < 0 || iScheme >= NSCHEMES || nIndex < 0 || nIndex >= NCOLORS) return 0;
    return aSchemes[iScheme].rgb[nIndex];
}

/* Exact, case-sensitive strcmp match over the names in table order; the first match wins. A NULL
   name returns -1 before strcmp is reached, and every miss's -1 is rejected by ApplyScheme and
   SchemeName. */
int FindScheme(const char *lpszName) {
    int i;
    if (!lpszName) return -1;
    for (i = 0; i < NSCHEMES; ++i)
        if (strcmp(aSchemes[i].lpszName, lpszName) == 0) return i;
    return -1;
}

/* The scheme must be in range; the colour table itself is passed through unchecked, with every
   slot sent. */
BOOL ApplyScheme(int iScheme) {
    int anIndex[NCOLORS];
    int i;
    if (iScheme < 0 || iScheme >= NSCHEMES) return FALSE;
    /* An identity map pairs each index i with rgb[i], so every system colour changes in one
       SetSysColors call rather than one call per colour. */
    for (i = 0; i < NCOLORS; ++i) anIndex[i] = i;
    SetSysColors(NCOLORS, anIndex, aSchemes[iScheme].rgb);
    /* TRUE reports only that the index was in range; nothing is read back from SetSysColors. */
    return TRUE;
}
