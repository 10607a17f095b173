/*
 * A host in C with the everyday globals of a Windows 3.1 program: its
 * instance, its main window, the button colours it read at start-up, a
 * monochrome DC and bitmap, a dither brush, a class name and a start-up
 * counter, all at file scope under the names such programs used, and
 * the other names the toolbar library once kept in the global namespace.
 * The library keeps its own state out of the way: this links against the
 * installed package, and the program's values are still its own after a
 * toolbar has been created, painted, asked for its buttons and destroyed.
 * Exits with 0 when all of that holds.
 */
#include <stdio.h>
#include <string.h>

#include "host_strip.h"
#include "kextbar.h"
#include "w16host.h"

#define IDB_TOOLBAR 1
#define IDC_TOOLBAR 1
#define IDM_NEW 100
#define IDM_SAVE 101

/* What a Windows 3.1 program commonly kept at file scope. */
HINSTANCE hInst;
HWND hwndMain;
COLORREF rgbFace, rgbShadow, rgbHilight, rgbFrame;
HDC hdcMono, hdcGlyphs;
HBITMAP hbmMono;
HBRUSH hbrDither;
int nSelectedBM;
int ColorMap;
char szToolbarClass[16];
int iInitCount;

/* Further names the toolbar library used to define at file scope. */
HBITMAP hbmDefault;
int iDitherCount;
WORD patGray[8];
int iSysColorGeneration;
COLORREF rgbSaveFace, rgbSaveShadow, rgbSaveHilight, rgbSaveFrame, rgbSaveBtnText, rgbSaveSelection,
    rgbSaveWindow;
WORD wStateMasks[5];

static const struct {
    const char *lpszName;
    const void *lpValue;
    size_t cbValue;
} aGlobals[] = {
#define GLOBAL(name) \
    { #name, &name, sizeof name }
    GLOBAL(hInst),          GLOBAL(hwndMain),       GLOBAL(rgbFace),
    GLOBAL(rgbShadow),      GLOBAL(rgbHilight),     GLOBAL(rgbFrame),
    GLOBAL(hdcMono),        GLOBAL(hdcGlyphs),      GLOBAL(hbmMono),
    GLOBAL(hbrDither),      GLOBAL(nSelectedBM),    GLOBAL(ColorMap),
    GLOBAL(szToolbarClass), GLOBAL(iInitCount),     GLOBAL(hbmDefault),
    GLOBAL(iDitherCount),   GLOBAL(patGray),        GLOBAL(iSysColorGeneration),
    GLOBAL(rgbSaveFace),    GLOBAL(rgbSaveShadow),  GLOBAL(rgbSaveHilight),
    GLOBAL(rgbSaveFrame),   GLOBAL(rgbSaveBtnText), GLOBAL(rgbSaveSelection),
    GLOBAL(rgbSaveWindow),  GLOBAL(wStateMasks),
#undef GLOBAL
};
#define NUM_GLOBALS (sizeof aGlobals / sizeof aGlobals[0])

static unsigned char abSnapshot[512];

static void TakeSnapshot(void) {
    size_t i, off = 0;
    for (i = 0; i < NUM_GLOBALS; off += aGlobals[i].cbValue, ++i)
        memcpy(abSnapshot + off, aGlobals[i].lpValue, aGlobals[i].cbValue);
}

/* The number of globals whose value differs from the snapshot, each named. */
static int ChangedGlobals(void) {
    size_t i, off = 0;
    int nChanged = 0;
    for (i = 0; i < NUM_GLOBALS; off += aGlobals[i].cbValue, ++i) {
        if (memcmp(abSnapshot + off, aGlobals[i].lpValue, aGlobals[i].cbValue) != 0) {
            fprintf(stderr, "globals_host: %s changed under the program\n", aGlobals[i].lpszName);
            ++nChanged;
        }
    }
    return nChanged;
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, uMsg, wParam, lParam);
}

/* The program's own start-up, as it did it before creating any window. */
static BOOL InitApplication(void) {
    static const WORD awPattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    size_t i;

    ++iInitCount;
    rgbFace = GetSysColor(COLOR_BTNFACE);
    rgbShadow = GetSysColor(COLOR_BTNSHADOW);
    rgbHilight = GetSysColor(COLOR_BTNHIGHLIGHT);
    rgbFrame = GetSysColor(COLOR_WINDOWFRAME);
    hdcMono = CreateCompatibleDC(0);
    hdcGlyphs = CreateCompatibleDC(0);
    hbmMono = CreateBitmap(8, 8, 1, 1, awPattern);
    hbrDither = hbmMono ? CreatePatternBrush(hbmMono) : 0;
    if (!hdcMono || !hdcGlyphs || !hbrDither) return FALSE;
    nSelectedBM = -1;
    ColorMap = 0x5A5A;
    strcpy(szToolbarClass, "GlobalsMain");

    /* Values the library would overwrite if it shared these names. */
    hbmDefault = 0x7A11;
    iDitherCount = -3;
    for (i = 0; i < 8; ++i) patGray[i] = (WORD)(0x1234 + i);
    iSysColorGeneration = 77;
    rgbSaveFace = rgbSaveShadow = rgbSaveHilight = rgbSaveFrame = RGB(1, 2, 3);
    rgbSaveBtnText = rgbSaveSelection = rgbSaveWindow = RGB(4, 5, 6);
    for (i = 0; i < 5; ++i) wStateMasks[i] = (WORD)(0xF00D + i);
    return TRUE;
}

static void ExitApplication(void) {
    DeleteObject(hbrDither);
    DeleteObject(hbmMono);
    DeleteDC(hdcGlyphs);
    DeleteDC(hdcMono);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow) {
    TBBUTTON aButtons[] = {
        {0, IDM_NEW, TBSTATE_ENABLED, TBSTYLE_BUTTON},
        {6, 0, 0, TBSTYLE_SEP},
        {1, IDM_SAVE, TBSTATE_ENABLED, TBSTYLE_CHECK},
    };
    WNDCLASS wc;
    HWND hwndToolbar;
    MSG msg;
    LRESULT nButtons;
    int nFailures = 0;

    (void)lpszCmdLine;
    hInst = hInstance;
    if (!hPrevInstance) {
        memset(&wc, 0, sizeof wc);
        wc.lpfnWndProc = MainWndProc;
        wc.hInstance = hInstance;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszClassName = "GlobalsMain";
        if (!RegisterClass(&wc)) return 1;
    }
    if (!InitApplication()) return 1;

    hwndMain = CreateWindow(szToolbarClass, "Globals", WS_BORDER | WS_CLIPCHILDREN, 10, 10, 300,
                            120, 0, 0, hInst, NULL);
    if (!hwndMain) return 1;
    TakeSnapshot();

    hwndToolbar =
        CREATETOOLBAR(hwndMain, WS_VISIBLE, IDC_TOOLBAR, 2, hInst, IDB_TOOLBAR, aButtons, 3);
    if (!hwndToolbar) {
        fprintf(stderr, "globals_host: no toolbar\n");
        return 1;
    }
    ShowWindow(hwndMain, nCmdShow);
    UpdateWindow(hwndMain);
    /* With no idle handler, GetMessage ends the loop once nothing is left
     * to do: every window has painted by then. */
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }

    nButtons = SendMessage(hwndToolbar, TB_BUTTONCOUNT, 0, 0);
    if (nButtons != 3) {
        fprintf(stderr, "globals_host: TB_BUTTONCOUNT is %ld, expected 3\n", (long)nButtons);
        ++nFailures;
    }
    DestroyWindow(hwndMain);
    if (IsWindow(hwndToolbar)) {
        fprintf(stderr, "globals_host: the toolbar outlived its owner\n");
        ++nFailures;
    }
    nFailures += ChangedGlobals();
    ExitApplication();
    return nFailures ? 1 : 0;
}

/* What the loader did for a Windows 3.1 program: make its instance, with
 * its resources, and call WinMain. */
int main(void) {
    HINSTANCE hInstance = W16CreateModule("GLOBALS");
    int nResult;

    if (!hInstance || AddGlyphStrip(hInstance, IDB_TOOLBAR, 2) != W16_OK) {
        fprintf(stderr, "globals_host: cannot register the glyph strip\n");
        return 1;
    }
    nResult = WinMain(hInstance, 0, "", SW_SHOW);
    W16DestroyModule(hInstance);
    if (nResult == 0) printf("globals_host: the program's globals are its own\n");
    return nResult;
}
