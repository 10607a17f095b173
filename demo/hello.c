/* hello.c - the smallest KEXTBAR host: a main window with a toolbar of three
 * buttons, whose clicks arrive as WM_COMMAND. With no front end attached,
 * the idle handler stands in for the user and clicks "open" once. */
#include <stdio.h>

#include "glyphs.h" /* GLYPH_NEW...: the indexes of the project's strip main.bmp */
#include "kextbar.h"
#include "w16host.h"

#define IDB_STRIP 1 /* the strip's resource id in our module */
#define IDC_TOOLBAR 1
#define IDM_NEW 100
#define IDM_OPEN 101
#define IDM_SAVE 102

static HWND hwndToolbar;

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
        case WM_COMMAND:
            /* lParam 0: a click; otherwise TBN_BEGINDRAG or TBN_ENDDRAG in
             * its high word, the button's id in its low word. */
            if (lParam == 0) printf("command %d\n", (int16_t)wParam);
            return 0;
        case WM_SIZE: /* the toolbar fits itself to the top of its parent */
            SendMessage(hwndToolbar, WM_SIZE, wParam, lParam);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProc(hwnd, uMsg, wParam, lParam);
    }
}

/* GetMessage calls this when nothing is queued; a real front end waits for
 * input here and passes it on with W16InjectMouse. */
static BOOL Idle(void *lpContext) {
    int *pnStep = (int *)lpContext;
    POINT pt = {4 + 23 + 11, 13}; /* the centre of the second button */
    ClientToScreen(hwndToolbar, &pt);
    switch ((*pnStep)++) {
        case 0:
            W16InjectMouse(W16_MOUSE_LDOWN, pt.x, pt.y);
            return TRUE;
        case 1:
            W16InjectMouse(W16_MOUSE_LUP, pt.x, pt.y);
            return TRUE;
        default:
            return FALSE; /* ends the message loop */
    }
}

int main(int argc, char **argv) {
    TBBUTTON aButtons[] = {
        {GLYPH_NEW, IDM_NEW, TBSTATE_ENABLED, TBSTYLE_BUTTON},
        {GLYPH_OPEN, IDM_OPEN, TBSTATE_ENABLED, TBSTYLE_BUTTON},
        {8, 0, 0, TBSTYLE_SEP}, /* a gap of 8 pixels */
        {GLYPH_SAVE, IDM_SAVE, TBSTATE_ENABLED, TBSTYLE_BUTTON},
    };
    WNDCLASS wc = {0};
    HINSTANCE hInst;
    HWND hwnd;
    MSG msg;
    int nStep = 0;

    /* Our module holds the glyph strip: a 16-colour bitmap of 16 x 15 glyphs,
     * here the project's main.bmp, installed in the folder that
     * `pkg-config --variable=glyphdir kextbar` names. */
    hInst = W16CreateModule("HELLO");
    if (argc < 2 || W16AddBitmapResourceFile(hInst, IDB_STRIP, argv[1]) != W16_OK) {
        fprintf(stderr, "usage: hello GLYPHDIR/main.bmp\n");
        return 2;
    }
    wc.lpfnWndProc = MainWndProc;
    wc.hInstance = hInst;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = "Hello";
    RegisterClass(&wc);
    /* WS_CLIPCHILDREN: the main window never paints over its toolbar. */
    hwnd = CreateWindow("Hello", "Hello", WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN, 0, 0, 320, 200,
                        0, 0, hInst, NULL);
    hwndToolbar =
        CREATETOOLBAR(hwnd, WS_VISIBLE, IDC_TOOLBAR, GLYPH_COUNT, hInst, IDB_STRIP, aButtons, 4);
    if (!hwndToolbar) return 1;

    W16SetIdleHandler(Idle, &nStep);
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    DestroyWindow(hwnd);
    W16DestroyModule(hInst);
    return 0;
}
