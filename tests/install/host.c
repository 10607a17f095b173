/*
 * A host written in C against the installed library, as a Windows 3.1
 * program would use it: an owner window, a toolbar of three buttons from a
 * glyph strip of its own, a click on the second button through the
 * platform's mouse input, and the command that must come of it.
 * Exits with 0 when the command came, and only that one.
 */
#include <stdio.h>
#include <string.h>

#include "host_strip.h"
#include "kextbar.h"
#include "w16host.h"

#define GLYPHS 3
#define STRIP_ID 1
#define TOOLBAR_ID 1

static int g_nCommands;
static WPARAM g_wLastCommand;

static LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    /* A command carries 0 in lParam; the press notifications do not. */
    if (msg == WM_COMMAND && lParam == 0) {
        ++g_nCommands;
        g_wLastCommand = wParam;
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

static void Pump(void) {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

int main(void) {
    TBBUTTON buttons[3] = {
        {0, 101, TBSTATE_ENABLED, TBSTYLE_BUTTON},
        {1, 102, TBSTATE_ENABLED, TBSTYLE_BUTTON},
        {2, 103, TBSTATE_ENABLED, TBSTYLE_CHECK},
    };
    WNDCLASS wc;
    HINSTANCE hModule;
    HWND hwndOwner, hwndToolbar;
    POINT pt;

    hModule = W16CreateModule("HOST");
    if (!hModule || AddGlyphStrip(hModule, STRIP_ID, GLYPHS) != W16_OK) {
        fprintf(stderr, "host: cannot register the glyph strip\n");
        return 1;
    }
    memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = hModule;
    wc.hbrBackground = COLOR_WINDOW + 1;
    wc.lpszClassName = "HostOwner";
    if (!RegisterClass(&wc)) return 1;
    hwndOwner =
        CreateWindow("HostOwner", "host", WS_VISIBLE, 20, 20, 300, 100, 0, 0, hModule, NULL);
    hwndToolbar =
        CREATETOOLBAR(hwndOwner, WS_VISIBLE, TOOLBAR_ID, GLYPHS, hModule, STRIP_ID, buttons, 3);
    if (!hwndOwner || !hwndToolbar) {
        fprintf(stderr, "host: no toolbar\n");
        return 1;
    }
    Pump();

    /* The second button starts at x = 4 + 23 in the toolbar. */
    pt.x = 4 + 23 + 11;
    pt.y = 12;
    ClientToScreen(hwndToolbar, &pt);
    W16InjectMouse(W16_MOUSE_MOVE, pt.x, pt.y);
    W16InjectMouse(W16_MOUSE_LDOWN, pt.x, pt.y);
    W16InjectMouse(W16_MOUSE_LUP, pt.x, pt.y);
    Pump();

    DestroyWindow(hwndOwner);
    W16DestroyModule(hModule);
    if (g_nCommands != 1 || g_wLastCommand != 102) {
        fprintf(stderr, "host: %d commands, the last %u; expected one, 102\n", g_nCommands,
                (unsigned)g_wLastCommand);
        return 1;
    }
    printf("host: command 102 received\n");
    return 0;
}
