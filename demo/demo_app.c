/* The demo program's body, written as a Windows 3.1 application. */
#include "demo_app.h"

#include <stdio.h>
#include <string.h>

#include "glyphs.h"
#include "glyphs_extra.h"
#include "kextbar.h"
#include "trace.h"
#include "w16host.h"

/* Resource ids under which LoadStrip registers the two glyph strips with the demo's module.
   CreateToolbar names the same ids to CREATETOOLBAR and TB_ADDBITMAP, so the ids must agree in
   both places. */
#define IDB_MAIN 1
#define IDB_EXTRA 2

/* The same class name is used by RegisterMainClass, by CreateWindow and by UnregisterClass in
   DemoExit. */
static const char szMainClass[] = "KextbarDemo";

/* DemoInit copies the caller's DEMOHOST here. lpfnTrace and lpContext decide whether trace lines
   are sent, and lpszAssetDir is where LoadStrip looks for the bitmaps. */
static DEMOHOST host;
static HINSTANCE hInstDemo;
/* WM_DESTROY sets this and hwndToolbar back to 0. After that, SetStatus, GetPageRect and DemoExit
   see no window and skip their window calls. */
static HWND hwndMain;
static HWND hwndToolbar;
/* Fail writes here with snprintf, so a longer message is cut short, not overrun. LoadStrip's
   detail, a path of up to 1024 bytes plus the error text, fits with its prefix. */
static char szError[1200]; /* room for a full path and its error */

/* ------------------------------------------------------------- commands */

typedef struct tagCOMMANDNAME {
    int idCommand;
    const char *lpszName;
} COMMANDNAME;

/* A linear lookup table for trace names. The order does not matter, and an id that is not listed
   gives no name. */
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

/* Scans aNames from the start and returns the first match, or NULL for an unlisted id such as 0. */
const char *DemoCommandName(int idCommand) {
    size_t i;
    for (i = 0; i < sizeof aNames / sizeof aNames[0]; ++i)
        if (aNames[i].idCommand == idCommand) return aNames[i].lpszName;
    return NULL;
}

/* Adapts DemoCommandName to the callback shape that FormatToolbarTrace takes. The context argument
   is not used. */
static const char *NameForTrace(void *lpContext, int idCommand) {
    (void)lpContext;
    return DemoCommandName(idCommand);
}

static void Trace(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    char szLine[128];
    /* With no trace callback, nothing is formatted at all. */
    if (!host.lpfnTrace) return;
    /* The line is sent only when FormatToolbarTrace returns nonzero. The 128-byte buffer bounds
       the formatted text. */
    if (FormatToolbarTrace(szLine, sizeof szLine, uMsg, wParam, lParam, NameForTrace, NULL))
        host.lpfnTrace(host.lpContext, szLine);
}

/* ---------------------------------------------------- help and status */

typedef struct tagCOMMANDTEXT {
    int idCommand;
    const char *lpszHelp; /* the status line while the button is highlighted */
} COMMANDTEXT;

/* WM_MENUSELECT shows these lines while a button is highlighted. A command missing from the table
   leaves the status at "Ready" and starts no timer. */
static const COMMANDTEXT aHelp[] = {
    {IDM_NEW, "Creates a new document"},
    {IDM_OPEN, "Opens an existing document"},
    {IDM_SAVE, "Saves the document"},
    {IDM_CUT, "Removes the selection and puts it on the Clipboard"},
    {IDM_COPY, "Copies the selection to the Clipboard"},
    {IDM_PASTE, "Inserts the contents of the Clipboard"},
    {IDM_UNDO, "Reverses the last action"},
    {IDM_REDO, "Carries out the last action undone again"},
    {IDM_BOLD, "Makes the selection bold"},
    {IDM_ITALIC, "Makes the selection italic"},
    {IDM_UNDERLINE, "Underlines the selection"},
    {IDM_ALIGNLEFT, "Aligns the paragraphs at the left margin"},
    {IDM_CENTRE, "Centres the paragraphs between the margins"},
    {IDM_ALIGNRIGHT, "Aligns the paragraphs at the right margin"},
    {IDM_ZOOMIN, "Enlarges the view of the page"},
    {IDM_ZOOMOUT, "Reduces the view of the page"},
    {IDM_PRINT, "Prints the document"},
    {IDM_HELP, "Lists the keyboard shortcuts"},
    {IDM_MORE, "Shows or hides the Print button"},
    {IDM_STAR, "Marks the document as a favourite"},
};

/* Same linear scan as DemoCommandName, and NULL for an id that is not listed. */
const char *DemoHelpText(int idCommand) {
    size_t i;
    for (i = 0; i < sizeof aHelp / sizeof aHelp[0]; ++i)
        if (aHelp[i].idCommand == idCommand) return aHelp[i].lpszHelp;
    return NULL;
}

/* The timer that sees the mouse leave the toolbar's buttons. */
#define IDT_STATUS 1
/* WM_TIMER checks, ten times a second, whether the toolbar still holds the mouse capture. */
#define STATUS_CHECK_MS 100

/* Holds the current status text. DemoInit resets it, and SetStatus replaces it, cut to 127
   characters. */
static char szStatus[128] = "Ready";
/* The status line shows a button's help line (until the mouse leaves the
 * toolbar's buttons). */
static BOOL fStatusIsHelp;

/* The status bar is the bottom DEMO_STATUS_HEIGHT pixels of the main window's client area, so this
   needs hwndMain. */
static void GetStatusBarRect(LPRECT lprc) {
    GetClientRect(hwndMain, lprc);
    lprc->top = lprc->bottom - DEMO_STATUS_HEIGHT;
}

/* Insets the bar by the margin on every side except the bottom, which is inset one pixel less.
   Example: margin 4 and bar (0,300)-(400,324) give the field (4,304)-(396,321). PaintStatusBar
   draws its bottom highlight on row 321. */
void DemoGetStatusField(LPRECT lprc) {
    RECT rc;
    GetStatusBarRect(&rc);
    lprc->left = rc.left + DEMO_STATUS_MARGIN;
    lprc->top = rc.top + DEMO_STATUS_MARGIN;
    lprc->right = rc.right - DEMO_STATUS_MARGIN;
    lprc->bottom = rc.bottom - DEMO_STATUS_MARGIN + 1;
}

const char *DemoStatusText(void) { return szStatus; }

/* The help flag is stored before the equality test, so it always follows the latest caller even
   when the text is unchanged. Unchanged text skips the repaint. Only the bar is invalidated,
   without erasing, because PaintStatusBar fills the whole bar itself. Before the window exists, or
   after it is gone, only the text is kept. */
static void SetStatus(const char *lpszText, BOOL fHelp) {
    RECT rc;
    fStatusIsHelp = fHelp;
    if (strcmp(szStatus, lpszText) == 0) return;
    snprintf(szStatus, sizeof szStatus, "%s", lpszText);
    if (!hwndMain) return;
    GetStatusBarRect(&rc);
    InvalidateRect(hwndMain, &rc, FALSE);
}

/* A new font is made on every paint. The caller selects it out and deletes it. */
static HFONT CreateStatusFont(void) {
    return CreateFont(DEMO_STATUS_FONT_HEIGHT, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      VARIABLE_PITCH | FF_SWISS, DEMO_FONT_FACE);
}

/* ExtTextOut with ETO_OPAQUE and no characters fills the rectangle with the background colour. As
   a side effect, the DC's background colour stays set to rgb. */
static void Fill(HDC hdc, int x, int y, int cx, int cy, COLORREF rgb) {
    RECT rc;
    rc.left = x;
    rc.top = y;
    rc.right = x + cx;
    rc.bottom = y + cy;
    SetBkColor(hdc, rgb);
    ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
}

/* The period status bar: the button face with a highlight line along its
 * top, and a sunken field (shadow top and left, highlight bottom and right)
 * holding the line in button-text ink. */
static void PaintStatusBar(HDC hdc) {
    RECT rcBar, rcField;
    HFONT hFont;
    HGDIOBJ hOld;
    TEXTMETRIC tm;
    const COLORREF rgbShadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF rgbHilite = GetSysColor(COLOR_BTNHIGHLIGHT);

    GetStatusBarRect(&rcBar);
    DemoGetStatusField(&rcField);
    Fill(hdc, rcBar.left, rcBar.top, rcBar.right - rcBar.left, rcBar.bottom - rcBar.top,
         GetSysColor(COLOR_BTNFACE));
    Fill(hdc, rcBar.left, rcBar.top, rcBar.right - rcBar.left, 1, rgbHilite);
    /* The sunken frame lies one pixel outside the field. The lengths are +1 and +2 so the corners
       meet. With the field from x 4 to 396, the top shadow covers x 3 to 395 and the bottom
       highlight covers x 3 to 396. */
    Fill(hdc, rcField.left - 1, rcField.top - 1, rcField.right - rcField.left + 1, 1, rgbShadow);
    Fill(hdc, rcField.left - 1, rcField.top - 1, 1, rcField.bottom - rcField.top + 1, rgbShadow);
    Fill(hdc, rcField.left - 1, rcField.bottom, rcField.right - rcField.left + 2, 1, rgbHilite);
    Fill(hdc, rcField.right, rcField.top - 1, 1, rcField.bottom - rcField.top + 2, rgbHilite);

    hFont = CreateStatusFont();
    /* If the font cannot be made, the bar and its frame are painted without text. */
    if (!hFont) return;
    hOld = SelectObject(hdc, hFont);
    GetTextMetrics(hdc, &tm);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    /* Centres the text vertically in the field. Example: a field from 304 to 321 (17 pixels) and
       tmHeight 13 give y = 304 + 2 = 306. ETO_CLIPPED keeps a long help line inside the field. */
    ExtTextOut(hdc, rcField.left + DEMO_STATUS_TEXT_INSET,
               rcField.top + (rcField.bottom - rcField.top - tm.tmHeight) / 2, ETO_CLIPPED,
               &rcField, szStatus, (UINT)strlen(szStatus), NULL);
    /* The old font goes back in first, so the status font is no longer selected when it is
       deleted. */
    SelectObject(hdc, hOld);
    DeleteObject(hFont);
}

/* ------------------------------------------------------------- document */

/* A page of text, drawn with DrawText in a proportional font that follows
 * the toolbar's bold, italic, underline, alignment and zoom buttons. The
 * toolbar's check states are the document's: the host reads them back, so
 * a click and a shortcut can never disagree. */

#define PAGE_MARGIN 16
#define TEXT_MARGIN 16

/* Font heights in pixels for each zoom step. iZoom starts at 1 (13 pixels), and OnCommand keeps it
   within 0 to ZOOM_COUNT-1. */
static const int aZoomHeights[] = {10, 13, 16, 20};
#define ZOOM_COUNT ((int)(sizeof aZoomHeights / sizeof aZoomHeights[0]))
static int iZoom = 1;

static const char szHeading[] = "The KEXTBAR Toolbar";
static const char *const aParagraphs[] = {
    ("A toolbar puts the commands you use most within a single click of the mouse. Each "
     "button shows a small picture taken from a strip of glyphs, so an application needs "
     "only one bitmap resource for the whole row, and the greys of the pictures follow the "
     "colours chosen in the Control Panel."),
    ("Point at a button and its help line appears in the status bar below, just as a menu "
     "item describes itself while you browse the menus. Press and hold to see the button "
     "sink; move away before you let go and nothing happens, so a slip of the hand costs "
     "nothing."),
    ("Bold, Italic and Underline stay down while their style is on. The three alignment "
     "buttons form a group: pushing one releases the others. Every one of them has a "
     "keyboard shortcut as well, Ctrl+B works as surely as a click, and the toolbar always "
     "shows the state of the document."),
    ("KEXTBAR is at home in 640 by 480 with sixteen colours and asks little memory of a "
     "386. Press F1 for the list of shortcuts."),
};

/* Anything the message returns that is not positive counts as unchecked. */
static BOOL IsChecked(int idCommand) {
    return SendMessage(hwndToolbar, TB_ISBUTTONCHECKED, (WPARAM)idCommand, 0) > 0;
}

static BOOL IsEnabled(int idCommand) {
    return SendMessage(hwndToolbar, TB_ISBUTTONENABLED, (WPARAM)idCommand, 0) > 0;
}

/* Bold only when the whole text is: an indeterminate bold button stands
 * for a mixed selection, drawn plain here. */
static BOOL IsBold(void) {
    /* The bold button starts out indeterminate and unchecked, so the page first shows plain body
       text. */
    return IsChecked(IDM_BOLD) &&
           SendMessage(hwndToolbar, TB_ISBUTTONINDETERMINATE, IDM_BOLD, 0) == 0;
}

/* The page starts half a margin below the toolbar's client height, or at y 8 when there is no
   toolbar, and ends half a margin above the status bar. Example: toolbar bottom 28, a 640x400
   client area and a status height of 24 give (16,36)-(624,368). */
static void GetPageRect(LPRECT lprc) {
    RECT rcClient, rcToolbar;
    GetClientRect(hwndMain, &rcClient);
    rcToolbar.bottom = 0;
    if (hwndToolbar) GetClientRect(hwndToolbar, &rcToolbar);
    lprc->left = PAGE_MARGIN;
    lprc->top = rcToolbar.bottom + PAGE_MARGIN / 2;
    lprc->right = rcClient.right - PAGE_MARGIN;
    lprc->bottom = rcClient.bottom - DEMO_STATUS_HEIGHT - PAGE_MARGIN / 2;
}

/* The text area is the page inset by another 16 pixels on each side. */
void DemoGetTextRect(LPRECT lprc) {
    GetPageRect(lprc);
    lprc->left += TEXT_MARGIN;
    lprc->top += TEXT_MARGIN;
    lprc->right -= TEXT_MARGIN;
    lprc->bottom -= TEXT_MARGIN;
}

int DemoZoomHeight(void) { return aZoomHeights[iZoom]; }

UINT DemoTextFormat(void) {
    /* Centre is tested before right, and left applies when neither is checked. DT_WORDBREAK wraps
       at the rectangle's width, and DT_NOPREFIX prints '&' as is. */
    const UINT uAlign = IsChecked(IDM_CENTRE)       ? DT_CENTER
                        : IsChecked(IDM_ALIGNRIGHT) ? DT_RIGHT
                                                    : DT_LEFT;
    return DT_WORDBREAK | DT_NOPREFIX | uAlign;
}

HFONT DemoCreateTextFont(BOOL fHeading) {
    /* The heading is always bold. The body follows IsBold, the italic and underline checks, and
       the zoom height. The caller owns the returned font. */
    return CreateFont(aZoomHeights[iZoom], 0, 0, 0, fHeading || IsBold() ? FW_BOLD : FW_NORMAL,
                      (BYTE)IsChecked(IDM_ITALIC), (BYTE)IsChecked(IDM_UNDERLINE), 0, ANSI_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      VARIABLE_PITCH | FF_SWISS, DEMO_FONT_FACE);
}

/* Draws one paragraph from the top of *lprc and moves that top below it
 * and a blank line. */
static void DrawParagraph(HDC hdc, const char *lpsz, LPRECT lprc, UINT uFormat) {
    RECT rcCalc = *lprc;
    TEXTMETRIC tm;
    DrawText(hdc, lpsz, -1, &rcCalc, uFormat | DT_CALCRECT);
    DrawText(hdc, lpsz, -1, lprc, uFormat);
    GetTextMetrics(hdc, &tm);
    lprc->top += rcCalc.bottom - rcCalc.top + tm.tmHeight / 2;
}

static void PaintPage(HDC hdc) {
    RECT rc, rcText;
    HFONT hHeading, hBody;
    HGDIOBJ hOld;
    size_t i;
    const UINT uFormat = DemoTextFormat();

    GetPageRect(&rc);
    /* A page narrower or shorter than 64 pixels is not drawn at all. */
    if (rc.right - rc.left < 4 * TEXT_MARGIN || rc.bottom - rc.top < 4 * TEXT_MARGIN) return;
    /* The order matters. The shadow is drawn 3 pixels down and right, the frame-coloured rectangle
       covers it, and the window fill inset by 1 leaves a one-pixel frame. */
    Fill(hdc, rc.left + 3, rc.top + 3, rc.right - rc.left, rc.bottom - rc.top,
         GetSysColor(COLOR_BTNSHADOW));
    Fill(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
         GetSysColor(COLOR_WINDOWFRAME));
    Fill(hdc, rc.left + 1, rc.top + 1, rc.right - rc.left - 2, rc.bottom - rc.top - 2,
         GetSysColor(COLOR_WINDOW));

    hHeading = DemoCreateTextFont(TRUE);
    hBody = DemoCreateTextFont(FALSE);
    /* Text is drawn only when both fonts exist. Either one that was made is still deleted below. */
    if (hHeading && hBody) {
        DemoGetTextRect(&rcText);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
        hOld = SelectObject(hdc, hHeading);
        DrawParagraph(hdc, szHeading, &rcText, uFormat);
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        SelectObject(hdc, hBody);
        for (i = 0; i < sizeof aParagraphs / sizeof aParagraphs[0]; ++i) {
            /* Once the top reaches the bottom of the text area, the remaining paragraphs are
               skipped. */
            if (rcText.top >= rcText.bottom) break;
            DrawParagraph(hdc, aParagraphs[i], &rcText, uFormat);
        }
        SelectObject(hdc, hOld);
    }
    if (hHeading) DeleteObject(hHeading);
    if (hBody) DeleteObject(hBody);
}

static void RepaintPage(void) {
    RECT rc;
    GetPageRect(&rc);
    /* The shadow lies 3 pixels beyond the page. The page is not erased because PaintPage paints
       over it completely. */
    rc.right += 3; /* the shadow */
    rc.bottom += 3;
    InvalidateRect(hwndMain, &rc, FALSE);
}

/* The zoom buttons are enabled while there is a size to go to. */
static void UpdateZoomButtons(void) {
    /* Example: at iZoom 3 with four sizes, zoom in is disabled (4 < 4 is false) and zoom out stays
       enabled. */
    SendMessage(hwndToolbar, TB_ENABLEBUTTON, IDM_ZOOMIN, MAKELPARAM(iZoom + 1 < ZOOM_COUNT, 0));
    SendMessage(hwndToolbar, TB_ENABLEBUTTON, IDM_ZOOMOUT, MAKELPARAM(iZoom > 0, 0));
}

/* ------------------------------------------------------- main window */

static const char *OnOff(const char *lpszWhat, BOOL fOn, char *lpszBuffer, size_t cb) {
    /* Returns the caller's buffer so the result can be used directly as lpszDone. */
    snprintf(lpszBuffer, cb, "%s %s", lpszWhat, fOn ? "on" : "off");
    return lpszBuffer;
}

/* What the demo does with a command, from a click or a shortcut, besides
 * tracing it: it keeps the toolbar's states meaningful through the
 * toolbar's own messages, and says what it did in the status bar. */
static void OnCommand(int idCommand) {
    char szBuffer[96];
    const char *lpszDone = NULL;
    switch (idCommand) {
        case IDM_NEW:
            lpszDone = "New document";
            break;
        case IDM_OPEN:
            lpszDone = "No document to open";
            break;
        case IDM_SAVE:
            lpszDone = "Saved";
            break;
        case IDM_COPY:
            lpszDone = "Copied";
            break;
        case IDM_PASTE:
            lpszDone = "Pasted";
            break;
        case IDM_UNDO:
            /* Undo enables Redo, and Redo disables it again, so each undo allows exactly one redo. */
            SendMessage(hwndToolbar, TB_ENABLEBUTTON, IDM_REDO, MAKELPARAM(TRUE, 0));
            lpszDone = "Undone";
            break;
        case IDM_REDO:
            SendMessage(hwndToolbar, TB_ENABLEBUTTON, IDM_REDO, MAKELPARAM(FALSE, 0));
            lpszDone = "Redone";
            break;
        case IDM_BOLD:
            /* A mixed selection has become all bold or all plain. */
            SendMessage(hwndToolbar, TB_INDETERMINATE, IDM_BOLD, MAKELPARAM(FALSE, 0));
            /* Clearing the indeterminate flag makes IsBold follow the check alone from now on. */
            lpszDone = OnOff("Bold", IsChecked(IDM_BOLD), szBuffer, sizeof szBuffer);
            RepaintPage();
            break;
        case IDM_ITALIC:
            lpszDone = OnOff("Italic", IsChecked(IDM_ITALIC), szBuffer, sizeof szBuffer);
            RepaintPage();
            break;
        case IDM_UNDERLINE:
            lpszDone = OnOff("Underline", IsChecked(IDM_UNDERLINE), szBuffer, sizeof szBuffer);
            RepaintPage();
            break;
        case IDM_ALIGNLEFT:
            lpszDone = "Aligned left";
            RepaintPage();
            break;
        case IDM_CENTRE:
            lpszDone = "Centred";
            RepaintPage();
            break;
        case IDM_ALIGNRIGHT:
            lpszDone = "Aligned right";
            RepaintPage();
            break;
        case IDM_ZOOMIN:
        case IDM_ZOOMOUT:
            /* The clamp keeps iZoom a valid index even if a zoom command arrives while its button
               is at the limit. */
            iZoom += idCommand == IDM_ZOOMIN ? 1 : -1;
            if (iZoom < 0) iZoom = 0;
            if (iZoom >= ZOOM_COUNT) iZoom = ZOOM_COUNT - 1;
            UpdateZoomButtons();
            snprintf(szBuffer, sizeof szBuffer, "Zoom: %d-pixel lines", aZoomHeights[iZoom]);
            lpszDone = szBuffer;
            RepaintPage();
            break;
        case IDM_PRINT:
            lpszDone = "Printed";
            break;
        case IDM_HELP:
            lpszDone = "Ctrl+N, O, S: file; B, I, U: style; L, E, R: align; Z, Y: undo, redo";
            break;
        case IDM_MORE: {
            const LRESULT lHidden = SendMessage(hwndToolbar, TB_ISBUTTONHIDDEN, IDM_PRINT, 0);
            /* TB_ISBUTTONHIDDEN returns zero for a shown button. A shown Print button is hidden,
               and a hidden one is shown. */
            SendMessage(hwndToolbar, TB_HIDEBUTTON, IDM_PRINT, MAKELPARAM(lHidden == 0, 0));
            lpszDone = lHidden ? "Print button shown" : "Print button hidden";
            break;
        }
        case IDM_STAR:
            lpszDone = OnOff("Star", IsChecked(IDM_STAR), szBuffer, sizeof szBuffer);
            break;
        default:
            break;
    }
    /* Commands without a case, and unknown ids, leave the status as it is. A status set here also
       clears the help flag. */
    if (lpszDone) SetStatus(lpszDone, FALSE);
}

/* The keyboard shortcuts: Ctrl and a letter, or F1. */
typedef struct tagSHORTCUT {
    int nVirtKey;
    BOOL fCtrl;
    int idCommand;
} SHORTCUT;

/* Matched on the key and on whether Ctrl is down, so F1 acts only without Ctrl. */
static const SHORTCUT aShortcuts[] = {
    {'N', TRUE, IDM_NEW},       {'O', TRUE, IDM_OPEN},   {'S', TRUE, IDM_SAVE},
    {'B', TRUE, IDM_BOLD},      {'I', TRUE, IDM_ITALIC}, {'U', TRUE, IDM_UNDERLINE},
    {'L', TRUE, IDM_ALIGNLEFT}, {'E', TRUE, IDM_CENTRE}, {'R', TRUE, IDM_ALIGNRIGHT},
    {'Z', TRUE, IDM_UNDO},      {'Y', TRUE, IDM_REDO},   {VK_F1, FALSE, IDM_HELP},
};

/* A shortcut does what a click on its button does: a check button changes
 * its check through TB_CHECKBUTTON (a group's button checks itself, which
 * releases the others), and a button that is not enabled does nothing. */
static BOOL OnShortcut(int nVirtKey) {
    size_t i;
    /* GetKeyState sets the high bit, which makes the value negative, while the key is down. */
    const BOOL fCtrl = GetKeyState(VK_CONTROL) < 0;
    for (i = 0; i < sizeof aShortcuts / sizeof aShortcuts[0]; ++i) {
        const SHORTCUT *lpsc = &aShortcuts[i];
        TBBUTTON tbb;
        LRESULT iPos;
        char szLine[64];
        /* A key pressed with the wrong Ctrl state, such as plain B, does not match. */
        if (lpsc->nVirtKey != nVirtKey || lpsc->fCtrl != fCtrl) continue;
        if (host.lpfnTrace) {
            if (lpsc->fCtrl)
                snprintf(szLine, sizeof szLine, "WM_KEYDOWN ctrl+%c (%s)", (char)nVirtKey,
                         DemoCommandName(lpsc->idCommand));
            else
                snprintf(szLine, sizeof szLine, "WM_KEYDOWN f1 (%s)",
                         DemoCommandName(lpsc->idCommand));
            host.lpfnTrace(host.lpContext, szLine);
        }
        /* TRUE is returned even for a disabled button, so the key counts as handled and does not
           reach DefWindowProc. */
        if (!IsEnabled(lpsc->idCommand)) return TRUE;
        iPos = SendMessage(hwndToolbar, TB_COMMANDTOINDEX, (WPARAM)lpsc->idCommand, 0);
        /* A negative index means the command has no button. TB_GETBUTTON fills tbb so its style
           can be read. */
        if (iPos < 0 || !SendMessage(hwndToolbar, TB_GETBUTTON, (WPARAM)iPos, (LPARAM)&tbb))
            return TRUE;
        if (tbb.fsStyle & TBSTYLE_CHECK) {
            const BOOL fChecked = IsChecked(lpsc->idCommand);
            /* As a click: the checked button of a group stays as it is. */
            if (fChecked && (tbb.fsStyle & TBSTYLE_GROUP)) return TRUE;
            /* Example: Ctrl+E while Left is checked finds Centre unchecked and checks it. Centre's
               group then releases Left. */
            SendMessage(hwndToolbar, TB_CHECKBUTTON, (WPARAM)lpsc->idCommand,
                        MAKELPARAM(!fChecked, 0));
        }
        OnCommand(lpsc->idCommand);
        return TRUE;
    }
    /* No shortcut matched, so MainWndProc passes the key to DefWindowProc. */
    return FALSE;
}

static void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    /* EndPaint runs even when BeginPaint returns no DC, so every BeginPaint is paired. */
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc) {
        PaintPage(hdc);
        PaintStatusBar(hdc);
    }
    EndPaint(hwnd, &ps);
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
        case WM_COMMAND:
            Trace(uMsg, wParam, lParam);
            /* Every WM_COMMAND is traced, but only one with lParam zero runs a command. The id is
               the low 16 bits of wParam, read as signed. */
            if (lParam == 0) OnCommand((int16_t)wParam);
            return 0;
        case WM_MENUSELECT: {
            const char *lpszHelp = DemoHelpText((int16_t)wParam);
            Trace(uMsg, wParam, lParam);
            /* The help flag is set only when a help line was found. Any other id puts "Ready"
               back. */
            SetStatus(lpszHelp ? lpszHelp : "Ready", lpszHelp != NULL);
            /* The toolbar holds the mouse while a button is highlighted and
             * lets it go when the mouse leaves the buttons, saying nothing:
             * a timer looks for that, wherever the mouse went. */
            if (lpszHelp) SetTimer(hwnd, IDT_STATUS, STATUS_CHECK_MS, NULL);
            return 0;
        }
        case WM_TIMER:
            /* Only the status timer is handled here. Other timer ids are ignored. */
            if (wParam != IDT_STATUS) return 0;
            /* While help shows and the toolbar still holds the capture, the timer keeps running. */
            if (fStatusIsHelp && GetCapture() == hwndToolbar) return 0;
            /* The text is reset only if help is still showing. The timer stops either way, and the
               next highlight starts it again. */
            if (fStatusIsHelp) SetStatus("Ready", FALSE);
            KillTimer(hwnd, IDT_STATUS);
            return 0;
        case WM_MOUSEMOVE:
            /* The toolbar sends nothing when the mouse leaves its buttons:
             * the mouse on the main window means that it has. */
            if (fStatusIsHelp) SetStatus("Ready", FALSE);
            return 0;
        case WM_KEYDOWN:
            if (OnShortcut((int)wParam)) return 0;
            return DefWindowProc(hwnd, uMsg, wParam, lParam);
        case WM_SIZE:
            /* The toolbar fits itself to the top of its parent. */
            if (hwndToolbar) SendMessage(hwndToolbar, WM_SIZE, wParam, lParam);
            return 0;
        case WM_PAINT:
            OnPaint(hwnd);
            return 0;
        case WM_DESTROY:
            /* Zeroing the handles stops later calls from using destroyed windows. PostQuitMessage
               ends DemoMessageLoop. */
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
    /* Always returns FALSE, so callers can write return Fail(...) or ... || Fail(...). A NULL
       detail leaves out the colon. */
    snprintf(szError, sizeof szError, "%s%s%s", lpszWhat, lpszDetail ? ": " : "",
             lpszDetail ? lpszDetail : "");
    return FALSE;
}

static BOOL LoadStrip(WORD wId, const char *lpszFile) {
    char szPath[1024];
    int nError;
    /* Example: an asset directory of "assets" gives "assets/main.bmp". With no directory, the file
       is looked for under ".". */
    snprintf(szPath, sizeof szPath, "%s/%s", host.lpszAssetDir ? host.lpszAssetDir : ".", lpszFile);
    nError = W16AddBitmapResourceFile(hInstDemo, wId, szPath);
    if (nError != W16_OK) {
        /* Sized for a full path and its error text. Fail then cuts the message to fit szError. */
        char szDetail[1100];
        snprintf(szDetail, sizeof szDetail, "%s: %s", szPath, W16ErrorText(nError));
        return Fail("cannot load a glyph strip", szDetail);
    }
    return TRUE;
}

static BOOL RegisterMainClass(void) {
    WNDCLASS wc;
    /* CS_HREDRAW and CS_VREDRAW repaint the whole window on any resize, because the page and the
       status bar depend on its width and height. */
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MainWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstDemo;
    wc.hIcon = 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    /* Follows the Windows convention of a system colour index plus one standing in for a brush. */
    wc.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
    wc.lpszMenuName = NULL;
    wc.lpszClassName = szMainClass;
    return RegisterClass(&wc) || Fail("cannot register the main window class", NULL);
}

/* Fills a TBBUTTON in field order (glyph index, command, state, style), casting each value to its
   field's width. */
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

    /* The first strip supplies GLYPH_COUNT glyphs from IDB_MAIN, and aMain's buttons index into
       them. */
    hwndToolbar = CREATETOOLBAR(hwndMain, WS_VISIBLE, IDC_TOOLBAR, GLYPH_COUNT, hInstDemo, IDB_MAIN,
                                aMain, (int)(sizeof aMain / sizeof aMain[0]));
    if (!hwndToolbar) return Fail("CREATETOOLBAR failed", NULL);
    lFirst =
        SendMessage(hwndToolbar, TB_ADDBITMAP, GLYPH_EXTRA_COUNT, MAKELPARAM(hInstDemo, IDB_EXTRA));
    if (lFirst < 0) return Fail("TB_ADDBITMAP failed for the second strip", NULL);
    /* The last button comes from the first strip again. */
    for (i = 0; i < 2; ++i) aExtra[i].iBitmap = (int16_t)(aExtra[i].iBitmap + lFirst);
    /* Appends the four extra buttons after aMain's. */
    if (!SendMessage(hwndToolbar, TB_ADDBUTTONS, (WPARAM)(sizeof aExtra / sizeof aExtra[0]),
                     (LPARAM)aExtra))
        return Fail("TB_ADDBUTTONS failed", NULL);
    return TRUE;
}

/* Resets every shared field, so DemoInit can run again after DemoExit. The order matters: the
   strips and the class need the module, and the toolbar needs hwndMain and both strips. Each
   failure cleans up through DemoExit, returns 0 and leaves its text for DemoError. */
HWND DemoInit(const DEMOHOST *lpHost) {
    szError[0] = 0;
    host = *lpHost;
    iZoom = 1;
    fStatusIsHelp = FALSE;
    snprintf(szStatus, sizeof szStatus, "%s", "Ready");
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
    hwndMain = CreateWindow(szMainClass, DEMO_CAPTION, WS_VISIBLE | WS_CAPTION | WS_CLIPCHILDREN,
                            DEMO_MAIN_X, DEMO_MAIN_Y, DEMO_MAIN_WIDTH, DEMO_MAIN_HEIGHT, 0, 0,
                            hInstDemo, NULL);
    if (!hwndMain) {
        Fail("cannot create the main window", NULL);
        DemoExit();
        return 0;
    }
    if (!CreateToolbar()) {
        DemoExit();
        return 0;
    }
    /* The main window takes the keyboard: its shortcuts. */
    SetFocus(hwndMain);
    return hwndMain;
}

const char *DemoError(void) { return szError; }

HWND DemoToolbar(void) { return hwndToolbar; }

int DemoMessageLoop(void) {
    MSG msg;
    /* GetMessage returns zero on WM_QUIT. That message's wParam holds PostQuitMessage's code, 0. */
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}

/* Can be called after a partial DemoInit: each step checks for what exists. DestroyWindow sends
   WM_DESTROY, which zeroes the window handles, and hInstDemo is zeroed at the end. */
void DemoExit(void) {
    MSG msg;
    if (hwndMain) DestroyWindow(hwndMain);
    /* Nothing is left to deliver the WM_QUIT that the destruction posted. */
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) continue;
    UnregisterClass(szMainClass, hInstDemo);
    if (hInstDemo) W16DestroyModule(hInstDemo);
    hInstDemo = 0;
}

/* Returns 1 when DemoInit fails, and otherwise the message loop's exit code. */
int DemoWinMain(const DEMOHOST *lpHost) {
    int nExit;
    if (!DemoInit(lpHost)) return 1;
    nExit = DemoMessageLoop();
    DemoExit();
    return nExit;
}
