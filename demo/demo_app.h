/*
 * demo_app.h - the KEXTBAR demo as a Windows 3.1 application: a main window
 * with a toolbar that shows every feature, and a document below it that
 * follows the toolbar's text buttons. A front end (native window, web page)
 * supplies the screen and the input; the body is the same everywhere.
 * C99 and C++, C linkage.
 */
#ifndef KEXTBAR_DEMO_APP_H
#define KEXTBAR_DEMO_APP_H

#include "win16.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Receives each trace line (no newline): the notifications the main window
 * gets from its toolbar, in the form of trace.h. */
typedef void (*DEMOTRACEPROC)(void *lpContext, const char *lpszLine);

typedef struct tagDEMOHOST {
    const char *lpszAssetDir; /* folder holding the strips main.bmp and extra.bmp */
    DEMOTRACEPROC lpfnTrace;
    void *lpContext;
} DEMOHOST;

/* The demo's command ids. */
enum {
    IDM_NEW = 101,
    IDM_OPEN,
    IDM_SAVE,
    IDM_CUT,
    IDM_COPY,
    IDM_PASTE,
    IDM_UNDO,
    IDM_REDO,
    IDM_BOLD = 110,
    IDM_ITALIC,
    IDM_UNDERLINE,
    IDM_ALIGNLEFT,
    IDM_CENTRE,
    IDM_ALIGNRIGHT,
    IDM_ZOOMIN,
    IDM_ZOOMOUT,
    IDM_PRINT,
    IDM_HELP,
    IDM_MORE = 121,
    IDM_STAR
};

/* The toolbar's child-window id. */
#define IDC_TOOLBAR 1

/* The main window: framed, with a caption, over the whole screen. */
#define DEMO_CAPTION "KEXTBAR Demo - Untitled"
#define DEMO_MAIN_X 0
#define DEMO_MAIN_Y 0
#define DEMO_MAIN_WIDTH W16_SCREEN_WIDTH
#define DEMO_MAIN_HEIGHT W16_SCREEN_HEIGHT

/* The status bar along the bottom of the main window's client area: its
 * height, the sunken field's distance from the bar's top, left and right,
 * and where the line starts in the field; the line is in the proportional
 * face at DEMO_STATUS_FONT_HEIGHT, centred in the field's height. */
#define DEMO_STATUS_HEIGHT 22
#define DEMO_STATUS_MARGIN 3
#define DEMO_STATUS_TEXT_INSET 3
#define DEMO_STATUS_FONT_HEIGHT 13
/* The proportional face of the page and the status bar. */
#define DEMO_FONT_FACE "MS Sans Serif"

/* Everything WinMain does before its message loop: loads the strips into a
 * module of the demo, registers the main window class, creates the main
 * window over the whole screen and its toolbar. The main window, or 0 with
 * DemoError() saying why. */
HWND DemoInit(const DEMOHOST *lpHost);
const char *DemoError(void);
/* The toolbar of the main window, or 0. */
HWND DemoToolbar(void);
/* The name of a command id, or NULL. */
const char *DemoCommandName(int idCommand);
/* The status bar's help line for a command id (WM_MENUSELECT), or NULL. */
const char *DemoHelpText(int idCommand);
/* The status bar's line now: a help line, what the last command did, or
 * "Ready". */
const char *DemoStatusText(void);
/* The status bar's sunken field, inside its frame lines, in the main
 * window's client coordinates. */
void DemoGetStatusField(LPRECT lprc);
/* The page's text: the rectangle DrawText fills, the format it uses
 * (DT_WORDBREAK and the alignment), the cell height of the font (the zoom)
 * and the font of the heading or of the paragraphs as the page draws them
 * now (the caller deletes it). */
void DemoGetTextRect(LPRECT lprc);
UINT DemoTextFormat(void);
int DemoZoomHeight(void);
HFONT DemoCreateTextFont(BOOL fHeading);
/* GetMessage, TranslateMessage, DispatchMessage until the loop ends (WM_QUIT,
 * or the front end's idle handler gives up); the exit code. */
int DemoMessageLoop(void);
/* Destroys the windows and the demo's module. */
void DemoExit(void);
/* DemoInit, DemoMessageLoop, DemoExit: the whole program; 1 when DemoInit
 * fails. */
int DemoWinMain(const DEMOHOST *lpHost);

#ifdef __cplusplus
}
#endif

#endif
