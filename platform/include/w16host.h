/*
 * w16host.h - what a front end or a host program needs of the platform beyond
 * the Windows 3.1 names: the screen's pixels, mouse injection, the clock,
 * module resources and library registration. C99 and C++, C linkage.
 */
#ifndef KEXTBAR_PLATFORM_W16HOST_H
#define KEXTBAR_PLATFORM_W16HOST_H

#include "win16.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---------------------------------------------------------------- screen */

#define W16_SCREEN_WIDTH 640
#define W16_SCREEN_HEIGHT 480

/* The screen framebuffer: `height` rows of `pitch` 32-bit pixels, each a
 * COLORREF (0x00BBGGRR; little-endian bytes R, G, B, 0). Valid until the
 * screen is resized. */
typedef struct tagW16SCREEN {
    const uint32_t *pixels;
    int width;
    int height;
    int pitch;
} W16SCREEN;

void W16GetScreen(W16SCREEN *lpScreen);

/* The screen's damage: which parts of the framebuffer may have changed
 * since the last call, so that a front end presents only those. Every
 * write to the screen is recorded (drawing through any screen DC, SetPixel,
 * the desktop, captions and frames); writes to memory bitmaps are not.
 * Copies up to cMax rectangles (screen coordinates, within the screen,
 * never empty) to lprcOut, clears the record and returns how many were
 * copied. Together they cover every pixel written; they may overlap, and
 * may cover pixels that did not change. When more than cMax are pending,
 * the last rectangle copied is the bounding union of it and all the
 * others, so nothing written is ever missed. With lprcOut NULL or cMax
 * below 1 nothing is copied or cleared and the return is the number
 * pending. The record holds 64 rectangles; past that, new ones are merged
 * into its last. */
int W16TakeScreenDamage(RECT *lprcOut, int cMax);

/* ----------------------------------------------------------------- input */

#define W16_MOUSE_MOVE 0
#define W16_MOUSE_LDOWN 1
#define W16_MOUSE_LUP 2

/* Injects a mouse event at screen point (x, y). The platform picks the
 * capture window, or the window under the point, and posts the message with
 * client coordinates; nothing is delivered until the queue is pumped. */
void W16InjectMouse(int nKind, int x, int y);

/* Injects a press (fDown TRUE) or release of virtual key nVirtKey (1-254;
 * VK_LSHIFT .. VK_RMENU for one side of Shift, Ctrl or Alt). The platform
 * updates the key state (GetKeyState) and posts to the focus window
 * WM_KEYDOWN / WM_KEYUP, or WM_SYSKEYDOWN / WM_SYSKEYUP for VK_MENU, for
 * VK_F10 and for any key while Alt is down. With no focus window the active
 * window gets WM_SYSKEYDOWN / WM_SYSKEYUP; with neither, the key only
 * changes the key state. wParam is the virtual key (VK_SHIFT, VK_CONTROL,
 * VK_MENU for either side); lParam holds a repeat count of 1, scan code 0,
 * bit 29 set while Alt is down, bit 30 when the key was down before, bit 31
 * for a release. A press of a key already down is an auto-repeat. Nothing
 * is delivered until the queue is pumped. */
void W16InjectKey(int nVirtKey, BOOL fDown);

/* Called by GetMessage when nothing is queued and no window needs painting.
 * It should wait for input and inject it; returning FALSE ends the loop
 * (GetMessage then returns FALSE as if WM_QUIT had arrived). Without a
 * handler GetMessage returns FALSE instead of blocking forever. */
typedef BOOL (*W16IDLEPROC)(void *lpContext);
void W16SetIdleHandler(W16IDLEPROC lpfnIdle, void *lpContext);

/* ----------------------------------------------------------------- clock */

/* GetTickCount follows a monotonic real clock until W16SetTime is called;
 * from then on it reads the time set here (milliseconds). */
void W16SetTime(DWORD dwMilliseconds);

/* --------------------------------------------------- modules, resources */

#define W16_OK 0
#define W16_ERR_NOMEM 1
#define W16_ERR_IO 2
#define W16_ERR_FORMAT 3
#define W16_ERR_EXISTS 4
#define W16_ERR_HANDLE 5

/* Creates a host module instance (a value of 32 or more) that can hold
 * resources; 0 on failure. */
HINSTANCE W16CreateModule(LPCSTR lpszName);
/* Frees the module and its resources. */
BOOL W16DestroyModule(HINSTANCE hInstance);

/* Registers a packed device-independent bitmap (BITMAPINFOHEADER, colour
 * table, pixel rows) as RT_BITMAP resource wId. The bytes are copied and
 * validated; returns W16_OK or an error code. */
int W16AddBitmapResource(HINSTANCE hInstance, WORD wId, const void *lpData, DWORD cbData);
/* The same from a .bmp file. */
int W16AddBitmapResourceFile(HINSTANCE hInstance, WORD wId, const char *lpszPath);

/* A readable text for a W16_ERR_* code. */
const char *W16ErrorText(int nError);

/* ------------------------------------------------------------- libraries */

typedef struct tagW16EXPORT {
    LPCSTR lpszName;
    WORD wOrdinal;
    FARPROC lpfn;
} W16EXPORT;

/* The library's start-up: called once, after the platform has set up the
 * library's local heap of cbHeapSize bytes; non-zero means loaded. */
typedef int (*W16LIBENTRY)(HINSTANCE hInstance, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine);
/* The library's exit procedure, called when the last user lets go. */
typedef int (*W16WEP)(int bSystemExit);

typedef struct tagW16LIBRARY {
    LPCSTR lpszModule;
    LPCSTR lpszDescription;
    WORD cbHeapSize;
    W16LIBENTRY lpfnEntry;
    W16WEP lpfnWep;
    const W16EXPORT *lpExports;
    int cExports;
} W16LIBRARY;

/* Makes a library known under its module name, so that LoadLibrary finds
 * it. Registering the same module name again is refused (FALSE). */
BOOL W16RegisterLibrary(const W16LIBRARY *lpLibrary);

/* Loads a registered library as the loader does for a program linked
 * against it: like LoadLibrary, but the reference is never given back.
 * Later calls return the same instance. */
HINSTANCE W16LoadImplicit(LPCSTR lpszModule);

#ifdef __cplusplus
}
#endif

#endif
