/* The demo program's body, written as a Windows 3.1 application. */
#include "demo_app.h"

#include <stdio.h>

#include "glyphs.h"
#include "glyphs_extra.h"
#include "kextbar.h"
#include "trace.h"
#include "w16host.h"

#define IDB_MAIN 1
#define IDB_EXTRA 2

static const char szMainClass[] = "KextbarDemo";

static DEMOHOST host;
static HINSTANCE hInstDemo;
static HWND hwndMain;
static HWND hwndToolbar;
static char szError[1200]; /* room for a full path and its error */

/* ------------------------------------------------------------- commands */

typedef struct tagCOMMANDNAME {
    int idCommand;
    const char *lpszName;
} COMMANDNAME;

static const COMMANDNAME aNames[] = {
    {IDM_NEW, "new"},
    {IDM_OPEN, "open"},
    {IDM_SAVE, "save"},
    {IDM_CUT, "cut"},
    {IDM_COPY, "copy"},
    {IDM_PASTE, "paste"},
    {IDM_UNDO, "undo"},
    {IDM_REDO, "redo"},
    {IDM_BOLD, "bold"},
    {IDM_ITALIC, "italic"},
    {IDM_UNDERLINE, "underline"},
    {IDM_ALIGNLEFT, "align left"},
    {IDM_CENTRE, "centre"},
    {IDM_ALIGNRIGHT, "align right"},
    {IDM_ZOOMIN, "zoom in"},
    {IDM_ZOOMOUT, "zoom out"},
    {IDM_PRINT, "print"},
    {IDM_HELP, "help"},
    {IDM_MORE, "more"},
    {IDM_STAR, "star"},
};

const char *DemoCommandName(int idCommand) {
    size_t i;
    for (i = 0; i < sizeof aNames / sizeof aNames[0]; ++i)
        if (aNames[i].idCommand == idCommand) return aNames[i].lpszName;
    return NULL;
}

static const char *NameForTrace(void *lpContext, int idCommand) {
    (void)lpContext;
    return DemoCommandName(idCommand);
}

static void Trace(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    char szLine[128];
    if (!host.lpfnTrace) return;
    if (FormatToolbarTrace(szLine, sizeof szLine, uMsg, wParam, lParam, NameForTrace, NULL))
        host.lpfnTrace(host.lpContext, szLine);
}

/* ------------------------------------------------------------- document */

/* A page of text drawn as bars of words, which follows the toolbar's bold,
 * italic, underline and alignment buttons. */

#define PAGE_MARGIN 24
#define TEXT_MARGIN 20
#define WORD_HEIGHT 7
#define LINE_PITCH 15
#define WORD_GAP 5

static BOOL IsChecked(int idCommand) {
    return SendMessage(hwndToolbar, TB_ISBUTTONCHECKED, (WPARAM)idCommand, 0) > 0;
}

/* Bold only when the whole text is: an indeterminate bold button stands
 * for a mixed selection, drawn plain here. */
static BOOL IsBold(void) {
    return IsChecked(IDM_BOLD) &&
           SendMessage(hwndToolbar, TB_ISBUTTONINDETERMINATE, IDM_BOLD, 0) == 0;
}

static void Fill(HDC hdc, int x, int y, int cx, int cy, COLORREF rgb) {
    RECT rc;
    rc.left = x;
    rc.top = y;
    rc.right = x + cx;
    rc.bottom = y + cy;
    SetBkColor(hdc, rgb);
    ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
}

static void GetPageRect(LPRECT lprc) {
    RECT rcClient, rcToolbar;
    GetClientRect(hwndMain, &rcClient);
    rcToolbar.bottom = 0;
    if (hwndToolbar) GetClientRect(hwndToolbar, &rcToolbar);
    lprc->left = PAGE_MARGIN;
    lprc->top = rcToolbar.bottom + PAGE_MARGIN / 2;
    lprc->right = rcClient.right - PAGE_MARGIN;
    lprc->bottom = rcClient.bottom - PAGE_MARGIN / 2;
}

/* A word: solid, or slanted row by row; bold adds a copy one pixel right. */
static void DrawWord(HDC hdc, int x, int y, int cx, BOOL fBold, BOOL fItalic, COLORREF rgb) {
    int row;
    const int cxInk = fBold ? cx + 1 : cx;
    if (!fItalic) {
        Fill(hdc, x, y, cxInk, WORD_HEIGHT, rgb);
        return;
    }
    for (row = 0; row < WORD_HEIGHT; ++row)
        Fill(hdc, x + (WORD_HEIGHT - 1 - row) / 2, y + row, cxInk, 1, rgb);
}

static void PaintPage(HDC hdc) {
    RECT rc;
    int y, iLine, cxLine;
    unsigned seed = 7;
    const BOOL fBold = IsBold(), fItalic = IsChecked(IDM_ITALIC);
    const BOOL fUnderline = IsChecked(IDM_UNDERLINE);
    const COLORREF rgbText = GetSysColor(COLOR_WINDOWTEXT);

    GetPageRect(&rc);
    if (rc.right - rc.left < 4 * TEXT_MARGIN || rc.bottom - rc.top < 4 * TEXT_MARGIN) return;
    Fill(hdc, rc.left + 3, rc.top + 3, rc.right - rc.left, rc.bottom - rc.top,
         GetSysColor(COLOR_BTNSHADOW));
    Fill(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
         GetSysColor(COLOR_WINDOWFRAME));
    Fill(hdc, rc.left + 1, rc.top + 1, rc.right - rc.left - 2, rc.bottom - rc.top - 2,
         GetSysColor(COLOR_WINDOW));

    cxLine = rc.right - rc.left - 2 * TEXT_MARGIN;
    for (iLine = 0, y = rc.top + TEXT_MARGIN; y + LINE_PITCH < rc.bottom - TEXT_MARGIN;
         ++iLine, y += LINE_PITCH) {
        int aWords[40], nWords = 0, cxUsed = 0, i, x;
        /* Paragraphs of four lines with a blank line between; the first
         * line of the page is a heading. */
        const BOOL fHeading = iLine == 0, fLast = iLine % 5 == 3 || fHeading;
        if (iLine % 5 == 4) continue;
        for (;;) {
            int cx;
            seed = seed * 1103515245u + 12345u;
            cx = 8 + (int)((seed >> 16) % 40);
            if (cxUsed + cx > (fLast ? cxLine * 3 / 5 : cxLine) || nWords == 40) break;
            aWords[nWords++] = cx;
            cxUsed += cx + WORD_GAP;
        }
        if (nWords == 0) continue;
        cxUsed -= WORD_GAP;
        if (IsChecked(IDM_CENTRE))
            x = rc.left + TEXT_MARGIN + (cxLine - cxUsed) / 2;
        else if (IsChecked(IDM_ALIGNRIGHT))
            x = rc.left + TEXT_MARGIN + cxLine - cxUsed;
        else
            x = rc.left + TEXT_MARGIN;
        for (i = 0; i < nWords; ++i) {
            DrawWord(hdc, x, y, aWords[i], fBold || fHeading, fItalic,
                     fHeading ? GetSysColor(COLOR_HIGHLIGHT) : rgbText);
            x += aWords[i] + WORD_GAP;
        }
        if (fUnderline)
            Fill(hdc, x - cxUsed - WORD_GAP, y + WORD_HEIGHT + 2, cxUsed + 1, 1, rgbText);
    }
}

static void RepaintPage(void) {
    RECT rc;
    GetPageRect(&rc);
    InvalidateRect(hwndMain, &rc, FALSE);
}

/* ------------------------------------------------------- main window */

/* What the demo does with a click, besides tracing it: it keeps the
 * toolbar's states meaningful through the toolbar's own messages. */
static void OnCommand(int idCommand) {
    switch (idCommand) {
        case IDM_UNDO:
            SendMessage(hwndToolbar, TB_ENABLEBUTTON, IDM_REDO, MAKELPARAM(TRUE, 0));
            break;
        case IDM_REDO:
            SendMessage(hwndToolbar, TB_ENABLEBUTTON, IDM_REDO, MAKELPARAM(FALSE, 0));
            break;
        case IDM_BOLD:
            /* A mixed selection has become all bold or all plain. */
            SendMessage(hwndToolbar, TB_INDETERMINATE, IDM_BOLD, MAKELPARAM(FALSE, 0));
            RepaintPage();
            break;
        case IDM_ITALIC:
        case IDM_UNDERLINE:
        case IDM_ALIGNLEFT:
        case IDM_CENTRE:
        case IDM_ALIGNRIGHT:
            RepaintPage();
            break;
        case IDM_MORE: {
            const LRESULT lHidden = SendMessage(hwndToolbar, TB_ISBUTTONHIDDEN, IDM_PRINT, 0);
            SendMessage(hwndToolbar, TB_HIDEBUTTON, IDM_PRINT, MAKELPARAM(lHidden == 0, 0));
            break;
        }
        default:
            break;
    }
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
        case WM_COMMAND:
            Trace(uMsg, wParam, lParam);
            if (lParam == 0) OnCommand((int16_t)wParam);
            return 0;
        case WM_MENUSELECT:
            Trace(uMsg, wParam, lParam);
            return 0;
        case WM_SIZE:
            /* The toolbar fits itself to the top of its parent. */
            if (hwndToolbar) SendMessage(hwndToolbar, WM_SIZE, wParam, lParam);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hwnd, &ps);
            if (hdc) PaintPage(hdc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_DESTROY:
            hwndMain = 0;
            hwndToolbar = 0;
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProc(hwnd, uMsg, wParam, lParam);
    }
}

/* ------------------------------------------------------------- start-up */

static BOOL Fail(const char *lpszWhat, const char *lpszDetail) {
    snprintf(szError, sizeof szError, "%s%s%s", lpszWhat, lpszDetail ? ": " : "",
             lpszDetail ? lpszDetail : "");
    return FALSE;
}

static BOOL LoadStrip(WORD wId, const char *lpszFile) {
    char szPath[1024];
    int nError;
    snprintf(szPath, sizeof szPath, "%s/%s", host.lpszAssetDir ? host.lpszAssetDir : ".", lpszFile);
    nError = W16AddBitmapResourceFile(hInstDemo, wId, szPath);
    if (nError != W16_OK) {
        char szDetail[1100];
        snprintf(szDetail, sizeof szDetail, "%s: %s", szPath, W16ErrorText(nError));
        return Fail("cannot load a glyph strip", szDetail);
    }
    return TRUE;
}

static BOOL RegisterMainClass(void) {
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MainWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstDemo;
    wc.hIcon = 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
    wc.lpszMenuName = NULL;
    wc.lpszClassName = szMainClass;
    return RegisterClass(&wc) || Fail("cannot register the main window class", NULL);
}

#define BUTTON(glyph, id, state, style) \
    { (int16_t)(glyph), (int16_t)(id), (BYTE)(state), (BYTE)(style) }
#define SEPARATOR \
    { 8, 0, 0, TBSTYLE_SEP }
#define ENABLED TBSTATE_ENABLED

static BOOL CreateToolbar(void) {
    /* The first strip's buttons go in with the toolbar; the second strip
     * numbers its glyphs after the first, from the index TB_ADDBITMAP
     * gives back. */
    TBBUTTON aMain[] = {
        BUTTON(GLYPH_NEW, IDM_NEW, ENABLED, TBSTYLE_BUTTON),
        BUTTON(GLYPH_OPEN, IDM_OPEN, ENABLED, TBSTYLE_BUTTON),
        BUTTON(GLYPH_SAVE, IDM_SAVE, ENABLED, TBSTYLE_BUTTON),
        BUTTON(GLYPH_PRINT, IDM_PRINT, ENABLED | TBSTATE_HIDDEN, TBSTYLE_BUTTON),
        SEPARATOR,
        BUTTON(GLYPH_CUT, IDM_CUT, 0, TBSTYLE_BUTTON),
        BUTTON(GLYPH_COPY, IDM_COPY, ENABLED, TBSTYLE_BUTTON),
        BUTTON(GLYPH_PASTE, IDM_PASTE, ENABLED, TBSTYLE_BUTTON),
        SEPARATOR,
        BUTTON(GLYPH_UNDO, IDM_UNDO, ENABLED, TBSTYLE_BUTTON),
        BUTTON(GLYPH_REDO, IDM_REDO, 0, TBSTYLE_BUTTON),
        SEPARATOR,
        BUTTON(GLYPH_BOLD, IDM_BOLD, ENABLED | TBSTATE_INDETERMINATE, TBSTYLE_CHECK),
        BUTTON(GLYPH_ITALIC, IDM_ITALIC, ENABLED, TBSTYLE_CHECK),
        BUTTON(GLYPH_UNDERLINE, IDM_UNDERLINE, ENABLED | TBSTATE_CHECKED, TBSTYLE_CHECK),
        SEPARATOR,
        BUTTON(GLYPH_ALIGN_LEFT, IDM_ALIGNLEFT, ENABLED | TBSTATE_CHECKED, TBSTYLE_CHECKGROUP),
        BUTTON(GLYPH_CENTRE, IDM_CENTRE, ENABLED, TBSTYLE_CHECKGROUP),
        BUTTON(GLYPH_ALIGN_RIGHT, IDM_ALIGNRIGHT, ENABLED, TBSTYLE_CHECKGROUP),
        SEPARATOR,
        BUTTON(GLYPH_ZOOM_IN, IDM_ZOOMIN, ENABLED, TBSTYLE_BUTTON),
        BUTTON(GLYPH_ZOOM_OUT, IDM_ZOOMOUT, ENABLED, TBSTYLE_BUTTON),
        SEPARATOR,
    };
    TBBUTTON aExtra[] = {
        BUTTON(GLYPH_EXTRA_ARROW_RIGHT, IDM_MORE, ENABLED, TBSTYLE_BUTTON),
        BUTTON(GLYPH_EXTRA_STAR, IDM_STAR, ENABLED, TBSTYLE_CHECK),
        SEPARATOR,
        BUTTON(GLYPH_HELP, IDM_HELP, ENABLED, TBSTYLE_BUTTON),
    };
    LRESULT lFirst;
    int i;

    hwndToolbar = CREATETOOLBAR(hwndMain, WS_VISIBLE, IDC_TOOLBAR, GLYPH_COUNT, hInstDemo, IDB_MAIN,
                                aMain, (int)(sizeof aMain / sizeof aMain[0]));
    if (!hwndToolbar) return Fail("CREATETOOLBAR failed", NULL);
    lFirst =
        SendMessage(hwndToolbar, TB_ADDBITMAP, GLYPH_EXTRA_COUNT, MAKELPARAM(hInstDemo, IDB_EXTRA));
    if (lFirst < 0) return Fail("TB_ADDBITMAP failed for the second strip", NULL);
    /* The last button comes from the first strip again. */
    for (i = 0; i < 2; ++i) aExtra[i].iBitmap = (int16_t)(aExtra[i].iBitmap + lFirst);
    if (!SendMessage(hwndToolbar, TB_ADDBUTTONS, (WPARAM)(sizeof aExtra / sizeof aExtra[0]),
                     (LPARAM)aExtra))
        return Fail("TB_ADDBUTTONS failed", NULL);
    return TRUE;
}

HWND DemoInit(const DEMOHOST *lpHost) {
    szError[0] = 0;
    host = *lpHost;
    hInstDemo = W16CreateModule("KEXTDEMO");
    if (!hInstDemo) {
        Fail("cannot create the demo's module", NULL);
        return 0;
    }
    if (!LoadStrip(IDB_MAIN, "main.bmp") || !LoadStrip(IDB_EXTRA, "extra.bmp") ||
        !RegisterMainClass()) {
        DemoExit();
        return 0;
    }
    /* WS_CLIPCHILDREN keeps the main window's painting off its toolbar:
     * the toolbar paints at once when the highlight moves, and a later paint
     * of a parent that covers its children would paint over it. */
    hwndMain = CreateWindow(szMainClass, "KEXTBAR demo", WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN,
                            0, 0, W16_SCREEN_WIDTH, W16_SCREEN_HEIGHT, 0, 0, hInstDemo, NULL);
    if (!hwndMain) {
        Fail("cannot create the main window", NULL);
        DemoExit();
        return 0;
    }
    if (!CreateToolbar()) {
        DemoExit();
        return 0;
    }
    return hwndMain;
}

const char *DemoError(void) { return szError; }

HWND DemoToolbar(void) { return hwndToolbar; }

int DemoMessageLoop(void) {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}

void DemoExit(void) {
    MSG msg;
    if (hwndMain) DestroyWindow(hwndMain);
    /* Nothing is left to deliver the WM_QUIT that the destruction posted. */
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) continue;
    UnregisterClass(szMainClass, hInstDemo);
    if (hInstDemo) W16DestroyModule(hInstDemo);
    hInstDemo = 0;
}

int DemoWinMain(const DEMOHOST *lpHost) {
    int nExit;
    if (!DemoInit(lpHost)) return 1;
    nExit = DemoMessageLoop();
    DemoExit();
    return nExit;
}
