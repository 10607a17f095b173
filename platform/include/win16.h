/*
 * win16.h - the slice of the Windows 3.1 API (USER, KERNEL, GDI) that this
 * platform provides. Valid C99 and C++; every function has C linkage.
 *
 * Data model: handles, WORD, UINT and WPARAM are 16-bit; LONG and LRESULT are
 * 32-bit signed; LPARAM is pointer-sized so that far pointers travel in it.
 * LOWORD/HIWORD/MAKELPARAM work on the low 32 bits of an LPARAM.
 *
 * Functions outside the Windows 3.1 names (front-end and test hooks) live in
 * w16host.h and w16test.h.
 */
#ifndef KEXTBAR_PLATFORM_WIN16_H
#define KEXTBAR_PLATFORM_WIN16_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------ types */

#define WINAPI
#define CALLBACK
#define FAR
#define NEAR
#define PASCAL

/* BOOL is a plain int, so a test should treat any nonzero value as true rather than compare it
   with TRUE, which is only 1. */
typedef int BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
/* UINT is 16 bits here, not the host's unsigned int, so a UINT size such as LocalAlloc's byte
   count is at most 65535. */
typedef uint16_t UINT;
typedef int32_t LONG;
/* WPARAM is 16 bits, so a handle or a UINT fits in it whole, but a pointer or any 32-bit value has
   to travel in the LPARAM. */
typedef uint16_t WPARAM;
/* Being intptr_t, LPARAM is as wide as a host pointer, so a pointer put into a message comes back
   out unchanged on any host. */
typedef intptr_t LPARAM;
typedef int32_t LRESULT;
/* Red sits in bits 0-7, green in 8-15 and blue in 16-23, as RGB builds it; RGB always leaves the
   top byte zero. */
typedef uint32_t COLORREF;
typedef char *LPSTR;
typedef const char *LPCSTR;
typedef void *LPVOID;

/* Every handle type is the same 16-bit integer, so the compiler will not catch an HDC passed where
   an HWND is wanted; 0 is the null handle. */
typedef uint16_t HANDLE;
typedef HANDLE HWND;
typedef HANDLE HDC;
typedef HANDLE HGDIOBJ;
typedef HANDLE HBITMAP;
typedef HANDLE HBRUSH;
typedef HANDLE HRGN;
typedef HANDLE HPEN;
typedef HANDLE HFONT;
typedef HANDLE HINSTANCE;
typedef HANDLE HMODULE;
typedef HANDLE HLOCAL;
typedef HANDLE HGLOBAL;
typedef HANDLE HRSRC;
typedef HANDLE HCURSOR;
typedef HANDLE HICON;
typedef HANDLE HMENU;

#ifndef TRUE
/* Each of these is guarded, so a TRUE, FALSE or NULL that a system header defined earlier is kept
   rather than redefined. */
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL 0
#endif

typedef LRESULT(CALLBACK *WNDPROC)(HWND, UINT, WPARAM, LPARAM);
/* A FARPROC takes no arguments, so the pointer GetProcAddress returns has to be cast to the
   export's real signature before it is called. */
typedef intptr_t(WINAPI *FARPROC)(void);
/* Called by DispatchMessage for a WM_TIMER of a timer set with one:
 * (hwnd, WM_TIMER, idTimer, GetTickCount()). */
typedef void(CALLBACK *TIMERPROC)(HWND, UINT, UINT, DWORD);

/* The cast through uintptr_t makes a negative LPARAM behave as its two's-complement bits, so
   LOWORD(-1) is 0xFFFF. */
#define LOWORD(l) ((WORD)((uintptr_t)(l)&0xFFFFu))
/* For example, MAKELPARAM(0x1234, 0xABCD) is 0xABCD1234, from which LOWORD gives 0x1234 and HIWORD
   gives 0xABCD. */
#define HIWORD(l) ((WORD)(((uintptr_t)(l) >> 16) & 0xFFFFu))
#define LOBYTE(w) ((BYTE)((w)&0xFFu))
/* The argument is cut to a WORD before the shift, so bits above 15 are dropped: HIBYTE(0x12345) is
   0x23. */
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFFu))
/* Each half is cut to a WORD before the two are joined, so a negative lo such as -1 fills only the
   low 16 bits and never spills into the high word. */
#define MAKELONG(lo, hi) ((LONG)(DWORD)(((DWORD)(WORD)(lo)) | (((DWORD)(WORD)(hi)) << 16)))
/* The result goes through DWORD, so where LPARAM is 64 bits it is zero-extended: MAKELPARAM(0,
   0xFFFF) is the positive value 0xFFFF0000. */
#define MAKELPARAM(lo, hi) ((LPARAM)(DWORD)(((DWORD)(WORD)(lo)) | (((DWORD)(WORD)(hi)) << 16)))
#define MAKELRESULT(lo, hi) MAKELONG(lo, hi)
/* Each argument is cut to a byte first, so RGB(0x12, 0x34, 0x56) is 0x00563412 and RGB(256, 0, 0)
   is 0. */
#define RGB(r, g, b) \
    ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
/* These three undo RGB: on 0x00563412, GetRValue gives 0x12, GetGValue 0x34 and GetBValue 0x56. */
#define GetRValue(c) ((BYTE)((c)&0xFFu))
#define GetGValue(c) ((BYTE)(((c) >> 8) & 0xFFu))
#define GetBValue(c) ((BYTE)(((c) >> 16) & 0xFFu))
/* The number is cut to a WORD and made into a pointer value below 0x10000, which IS_INTRESOURCE
   then recognises. MAKEINTRESOURCE(32512) is the address 0x7F00. */
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)(WORD)(i))
/* The test is true when no bit above 15 is set. GetProcAddress uses it to choose between ordinal
   and name, so a name is read as a string only when its address is 0x10000 or higher. */
#define IS_INTRESOURCE(p) (((uintptr_t)(p) >> 16) == 0)

/* Coordinates are plain ints, so unlike handles and WPARAM they are not limited to 16 bits. */
typedef struct tagPOINT {
    int x;
    int y;
} POINT, *LPPOINT;

typedef struct tagRECT {
    int left;
    int top;
    int right;
    int bottom;
} RECT, *LPRECT;
typedef const RECT *LPCRECT;

typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG, *LPMSG;

/* -------------------------------------------------------------- messages */

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_SHOWWINDOW 0x0018
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_DELETEITEM 0x002D
#define WM_VKEYTOITEM 0x002E
#define WM_CHARTOITEM 0x002F
#define WM_COMPAREITEM 0x0039
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_COMMAND 0x0111
#define WM_TIMER 0x0113
#define WM_MENUSELECT 0x011F
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
/* A window class numbers its own messages WM_USER + n, which keeps them above every system message
   listed here; the highest of those is 0x0203. */
#define WM_USER 0x0400

/* In the wParam of a mouse message, this bit is set while the left button is held. */
#define MK_LBUTTON 0x0001
#define MF_HILITE 0x0080
#define SIZE_RESTORED 0

/* --------------------------------------------------------- window styles */

#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_CAPTION 0x00C00000L /* WS_BORDER | WS_DLGFRAME */

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_GLOBALCLASS 0x4000

#define CW_USEDEFAULT ((int)0x8000)

/* The negative offsets reach the window's fixed fields, leaving offsets from 0 up for the
   cbWndExtra bytes of its class. */
#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID (-12)

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5

/* The flags are separate bits to be ORed together; SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER (0x0007)
   keeps position, size and order as they are. */
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080

/* PM_NOREMOVE is 0, so any PeekMessage call without PM_REMOVE leaves the message in the queue. */
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

#define IDC_ARROW MAKEINTRESOURCE(32512)

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37

/* System colour indexes. */
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
/* This names the last index, not a count: indexes run from 0 to 20, so a table of all system
   colours needs COLOR_ENDCOLORS + 1 entries. */
#define COLOR_ENDCOLORS COLOR_BTNHIGHLIGHT

/* Virtual keys. '0'-'9' and 'A'-'Z' are their ASCII codes. */
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_EXECUTE 0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
/* The keypad digits are consecutive, so the key for digit n is VK_NUMPAD0 + n; digit 7 gives 0x60
   + 7 = 0x67. */
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
/* The function keys are consecutive: Fn is VK_F1 + n - 1, so F10 is 0x70 + 9 = 0x79. */
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
/* Left and right Shift, Ctrl and Alt: GetKeyState and W16InjectKey take
 * them; key messages carry VK_SHIFT, VK_CONTROL or VK_MENU. */
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
/* The US keyboard's punctuation keys. */
#define VK_OEM_1 0xBA      /* ;: */
#define VK_OEM_PLUS 0xBB   /* =+ */
#define VK_OEM_COMMA 0xBC  /* ,< */
#define VK_OEM_MINUS 0xBD  /* -_ */
#define VK_OEM_PERIOD 0xBE /* .> */
#define VK_OEM_2 0xBF      /* /? */
#define VK_OEM_3 0xC0      /* `~ */
#define VK_OEM_4 0xDB      /* [{ */
#define VK_OEM_5 0xDC      /* \| */
#define VK_OEM_6 0xDD      /* ]} */
#define VK_OEM_7 0xDE      /* '" */

/* The caller fills this for RegisterClass, and GetClassInfo writes one back for a class that is
   already registered. */
typedef struct tagWNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
} WNDCLASS, *LPWNDCLASS;

/* The geometry fields run cy, cx, y, x, the reverse of CreateWindow's x, y, width, height
   parameters, so copy them by name and not by position. */
typedef struct tagCREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCT, *LPCREATESTRUCT;

/* BeginPaint fills this structure, and the same one must then be passed to EndPaint. */
typedef struct tagPAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
} PAINTSTRUCT, *LPPAINTSTRUCT;

/* ------------------------------------------------------------------ USER */

BOOL WINAPI RegisterClass(const WNDCLASS *lpWndClass);
BOOL WINAPI UnregisterClass(LPCSTR lpszClassName, HINSTANCE hInstance);
BOOL WINAPI GetClassInfo(HINSTANCE hInstance, LPCSTR lpszClassName, WNDCLASS *lpWndClass);
HCURSOR WINAPI LoadCursor(HINSTANCE hInstance, LPCSTR lpszCursor);

HWND WINAPI CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                         int nWidth, int nHeight, HWND hwndParent, HMENU hMenu, HINSTANCE hInstance,
                         LPVOID lpCreateParams);
HWND WINAPI CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName,
                           DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hwndParent,
                           HMENU hMenu, HINSTANCE hInstance, LPVOID lpCreateParams);
BOOL WINAPI DestroyWindow(HWND hwnd);
BOOL WINAPI IsWindow(HWND hwnd);
BOOL WINAPI IsWindowVisible(HWND hwnd);
BOOL WINAPI ShowWindow(HWND hwnd, int nCmdShow);
HWND WINAPI GetParent(HWND hwnd);
void WINAPI GetClientRect(HWND hwnd, LPRECT lprc);
void WINAPI GetWindowRect(HWND hwnd, LPRECT lprc);
BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int nWidth, int nHeight, BOOL fRepaint);
BOOL WINAPI SetWindowPos(HWND hwnd, HWND hwndInsertAfter, int x, int y, int cx, int cy,
                         UINT fuFlags);
/* A WORD holds an HWND or HINSTANCE whole, so the GWW_HWNDPARENT and GWW_HINSTANCE values come
   back without loss. */
WORD WINAPI GetWindowWord(HWND hwnd, int nOffset);
WORD WINAPI SetWindowWord(HWND hwnd, int nOffset, WORD nVal);
void WINAPI ClientToScreen(HWND hwnd, LPPOINT lppt);
void WINAPI ScreenToClient(HWND hwnd, LPPOINT lppt);
void WINAPI SetWindowText(HWND hwnd, LPCSTR lpsz);
int WINAPI GetWindowText(HWND hwnd, LPSTR lpsz, int cbMax);
int WINAPI GetWindowTextLength(HWND hwnd);

LRESULT WINAPI SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL WINAPI PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL WINAPI GetMessage(LPMSG lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax);
BOOL WINAPI PeekMessage(LPMSG lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax,
                        UINT fuRemove);
LONG WINAPI DispatchMessage(const MSG *lpmsg);
BOOL WINAPI TranslateMessage(const MSG *lpmsg);
void WINAPI PostQuitMessage(int nExitCode);
LRESULT WINAPI DefWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
DWORD WINAPI GetTickCount(void);
LONG WINAPI GetMessageTime(void);

HWND WINAPI SetCapture(HWND hwnd);
void WINAPI ReleaseCapture(void);
HWND WINAPI GetCapture(void);

HWND WINAPI SetFocus(HWND hwnd);
HWND WINAPI GetFocus(void);
HWND WINAPI SetActiveWindow(HWND hwnd);
HWND WINAPI GetActiveWindow(void);
int WINAPI GetKeyState(int nVirtKey);
int WINAPI GetAsyncKeyState(int nVirtKey);

UINT WINAPI SetTimer(HWND hwnd, UINT idTimer, UINT uTimeout, TIMERPROC tmprc);
BOOL WINAPI KillTimer(HWND hwnd, UINT idTimer);

void WINAPI InvalidateRect(HWND hwnd, LPCRECT lprc, BOOL fErase);
void WINAPI ValidateRect(HWND hwnd, LPCRECT lprc);
BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT lprc, BOOL fErase);
void WINAPI UpdateWindow(HWND hwnd);
HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT lpps);
void WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT *lpps);
HDC WINAPI GetDC(HWND hwnd);
int WINAPI ReleaseDC(HWND hwnd, HDC hdc);

COLORREF WINAPI GetSysColor(int nIndex);
void WINAPI SetSysColors(int cDspElements, const int *lpnDspElements,
                         const COLORREF *lpdwRgbValues);
int WINAPI GetSystemMetrics(int nIndex);

/* ---------------------------------------------------------------- KERNEL */

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_NOCOMPACT 0x0010
#define LMEM_NODISCARD 0x0020
#define LMEM_ZEROINIT 0x0040
#define LMEM_MODIFY 0x0080
/* LMEM_FIXED is 0, so LPTR is simply LMEM_ZEROINIT (0x0040) and LHND is 0x0042. */
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)

/* Returns 0 when no free range fits and the heap cannot grow. With LMEM_ZEROINIT all fuAlloc bytes
   are cleared; without it they keep whatever the range held before. */
HLOCAL WINAPI LocalAlloc(UINT fuAllocFlags, UINT fuAlloc);
/* The block is first resized where it lies. If the bytes after it are taken, only LMEM_MOVEABLE
   lets it move and returns the new handle; otherwise the result is 0 and the block is unchanged.
   LMEM_MODIFY returns hloc without resizing, and an unknown handle gives 0. */
HLOCAL WINAPI LocalReAlloc(HLOCAL hloc, UINT fuNewSize, UINT fuFlags);
/* Returns 0 once the block is released. A handle that is not a live block comes back unchanged, so
   freeing the same handle a second time returns it. */
HLOCAL WINAPI LocalFree(HLOCAL hloc);
/* Reports the size asked for, not the space taken: a 5-byte block reports 5 but uses 8 +
   RoundUp(5, 8) = 16 bytes. An unknown handle gives 0. */
UINT WINAPI LocalSize(HLOCAL hloc);

#define RT_BITMAP MAKEINTRESOURCE(2)

HRSRC WINAPI FindResource(HINSTANCE hInstance, LPCSTR lpszName, LPCSTR lpszType);
HGLOBAL WINAPI LoadResource(HINSTANCE hInstance, HRSRC hrsrc);
void FAR *WINAPI LockResource(HGLOBAL hglb);
BOOL WINAPI GlobalUnlock(HGLOBAL hglb);
BOOL WINAPI FreeResource(HGLOBAL hglb);
DWORD WINAPI SizeofResource(HINSTANCE hInstance, HRSRC hrsrc);
UINT WINAPI GlobalCompact(DWORD dwMinFree);

/* Only the module name is matched, case-insensitively, after the directories and everything from
   the first dot are stripped, so "C:\APPS\Foo.Dll" finds module FOO. A result below 32 is an
   error: 2 for no such library, 8 for no memory, 20 when its start-up refuses. A repeated load
   only adds a use. */
HINSTANCE WINAPI LoadLibrary(LPCSTR lpszLibFileName);
/* Takes one use away; the last one runs the exit procedure with 0 and destroys the instance. An
   unknown handle is ignored, and an implicitly loaded library keeps one use that this never takes. */
void WINAPI FreeLibrary(HINSTANCE hInstance);
/* A MAKEINTRESOURCE value is matched against export ordinals. A string is matched
   case-insensitively, and only against exports that have a name. The result is null when nothing
   matches or hInstance is not a loaded library. */
FARPROC WINAPI GetProcAddress(HINSTANCE hInstance, LPCSTR lpszProcName);
/* The name is reduced to a module name in the same way as for LoadLibrary, and a null name gives
   0. */
HMODULE WINAPI GetModuleHandle(LPCSTR lpszModuleName);

/* ------------------------------------------------------------------- GDI */

typedef struct tagBITMAP {
    int bmType;
    int bmWidth;
    int bmHeight;
    int bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void FAR *bmBits;
} BITMAP, *LPBITMAP;

#pragma pack(push, 1)
/* Packed, this header is 40 bytes, which is the value a DIB carries in biSize. */
typedef struct tagBITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER, *LPBITMAPINFOHEADER;

/* The byte order is blue, green, red, the opposite of COLORREF, where red is the lowest byte, so
   converting between the two swaps red and blue. */
typedef struct tagRGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD;

typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    /* Only one entry is declared, but n colours need sizeof(BITMAPINFOHEADER) + n *
       sizeof(RGBQUAD) bytes, with the table following the header. */
    RGBQUAD bmiColors[1];
} BITMAPINFO, *LPBITMAPINFO;

typedef struct tagBITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
} BITMAPFILEHEADER;
#pragma pack(pop)

#define BI_RGB 0L
#define CBM_INIT 0x00000004L
#define DIB_RGB_COLORS 0

/* Ternary raster operations; every one of the 256 codes is accepted: the
 * result is bit ((P ? 4 : 0) | (S ? 2 : 0) | (D ? 1 : 0)) of bits 16-23. */
#define SRCCOPY 0x00CC0020L
#define SRCPAINT 0x00EE0086L
#define SRCAND 0x008800C6L
#define SRCINVERT 0x00660046L
#define SRCERASE 0x00440328L
#define NOTSRCCOPY 0x00330008L
#define NOTSRCERASE 0x001100A6L
#define MERGECOPY 0x00C000CAL
#define MERGEPAINT 0x00BB0226L
/* PATCOPY's 0xF0 sets bits 4-7, the indexes where P adds 4, so the result is the pattern.
   DSTINVERT's 0x55 sets the even bits, where D is 0, so the result is NOT D. */
#define PATCOPY 0x00F00021L
#define PATPAINT 0x00FB0A09L
#define PATINVERT 0x005A0049L
#define DSTINVERT 0x00550009L
/* Code 0x00 clears every result bit and 0xFF sets every one, whatever P, S and D are. */
#define BLACKNESS 0x00000042L
#define WHITENESS 0x00FF0062L

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5
/* ERROR shares the value 0 with FALSE, so a region call returning 0 has failed, while NULLREGION
   (1) is a valid empty result. */
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5

/* All bits are set, including the top byte that RGB always leaves zero, so this can never equal a
   real colour. */
#define CLR_INVALID 0xFFFFFFFFu

/* Stock fonts (GetStockObject). */
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16

/* Fonts. */
#define LF_FACESIZE 32

/* A weight is 0 (don't care) or a multiple of 100 from 100 to 900; normal text is 400 and bold is
   700. */
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OEM_CHARSET 255

#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2

/* lfPitchAndFamily: a pitch in the low bits, a family in the high ones.
 * In TEXTMETRIC's tmPitchAndFamily the low bit is set for VARIABLE pitch. */
#define DEFAULT_PITCH 0
/* The pitch and family are ORed into one byte: FIXED_PITCH | FF_MODERN is 0x31, with the pitch in
   bits 0-1 and the family in bits 4-7. */
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

/* Background modes. */
#define TRANSPARENT 1
#define OPAQUE 2

/* Text alignment (SetTextAlign): one horizontal and one vertical choice. */
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
/* TA_CENTER (6) contains TA_RIGHT's bit (2) and TA_BASELINE (24) contains TA_BOTTOM's bit (8).
   Test a choice by masking and comparing, as in (align & TA_CENTER) == TA_RIGHT, and not by a
   single bit. */
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

/* DrawText formats. */
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_TABSTOP 0x0080
#define DT_NOCLIP 0x0100
#define DT_EXTERNALLEADING 0x0200
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800

typedef struct tagSIZE {
    int cx;
    int cy;
} SIZE, *LPSIZE;

typedef struct tagLOGFONT {
    int lfHeight;
    int lfWidth;
    int lfEscapement;
    int lfOrientation;
    int lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    /* The 32 bytes hold a face name of up to 31 characters plus its terminating null. */
    char lfFaceName[LF_FACESIZE];
} LOGFONT, *LPLOGFONT;

typedef struct tagTEXTMETRIC {
    int tmHeight;
    int tmAscent;
    int tmDescent;
    int tmInternalLeading;
    int tmExternalLeading;
    int tmAveCharWidth;
    int tmMaxCharWidth;
    int tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    int tmOverhang;
    int tmDigitizedAspectX;
    int tmDigitizedAspectY;
} TEXTMETRIC, *LPTEXTMETRIC;

HDC WINAPI CreateCompatibleDC(HDC hdc);
BOOL WINAPI DeleteDC(HDC hdc);
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ hgdiobj);
BOOL WINAPI DeleteObject(HGDIOBJ hgdiobj);
int WINAPI GetObject(HGDIOBJ hgdiobj, int cbBuffer, void FAR *lpvObject);
HGDIOBJ WINAPI GetStockObject(int fnObject);

HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT cbPlanes, UINT cbBits,
                            const void FAR *lpvBits);
HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int nWidth, int nHeight);
HBITMAP WINAPI CreateDiscardableBitmap(HDC hdc, int nWidth, int nHeight);
HBITMAP WINAPI CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER FAR *lpbmih, DWORD dwInit,
                              const void FAR *lpvBits, const BITMAPINFO FAR *lpbmi,
                              UINT fnColorUse);
int WINAPI StretchDIBits(HDC hdc, int XDest, int YDest, int cxDest, int cyDest, int XSrc, int YSrc,
                         int cxSrc, int cySrc, const void FAR *lpvBits, const BITMAPINFO FAR *lpbmi,
                         UINT fuColorUse, DWORD fdwRop);

/* The colour is a COLORREF laid out as RGB builds it. */
HBRUSH WINAPI CreateSolidBrush(COLORREF clrref);
HBRUSH WINAPI CreatePatternBrush(HBITMAP hbmp);

BOOL WINAPI BitBlt(HDC hdcDest, int nXDest, int nYDest, int nWidth, int nHeight, HDC hdcSrc,
                   int nXSrc, int nYSrc, DWORD dwRop);
BOOL WINAPI PatBlt(HDC hdc, int nLeftRect, int nTopRect, int nWidth, int nHeight, DWORD fdwRop);
int WINAPI FillRect(HDC hdc, LPCRECT lprc, HBRUSH hbr);
BOOL WINAPI ExtTextOut(HDC hdc, int nXStart, int nYStart, UINT fuOptions, LPCRECT lprc,
                       LPCSTR lpszString, UINT cbString, const int FAR *lpDx);
BOOL WINAPI TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpszString, int cbString);
int WINAPI DrawText(HDC hdc, LPCSTR lpsz, int cb, LPRECT lprc, UINT fuFormat);
DWORD WINAPI GetTextExtent(HDC hdc, LPCSTR lpszString, int cbString);
BOOL WINAPI GetTextExtentPoint(HDC hdc, LPCSTR lpszString, int cbString, LPSIZE lpSize);
BOOL WINAPI GetTextMetrics(HDC hdc, TEXTMETRIC FAR *lptm);
HFONT WINAPI CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight,
                        BYTE fbItalic, BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet,
                        BYTE fbOutputPrecision, BYTE fbClipPrecision, BYTE fbQuality,
                        BYTE fbPitchAndFamily, LPCSTR lpszFace);
HFONT WINAPI CreateFontIndirect(const LOGFONT FAR *lplf);
int WINAPI SetBkMode(HDC hdc, int fnBkMode);
int WINAPI GetBkMode(HDC hdc);
UINT WINAPI SetTextAlign(HDC hdc, UINT fuAlign);
UINT WINAPI GetTextAlign(HDC hdc);
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF clrref);
COLORREF WINAPI GetBkColor(HDC hdc);
COLORREF WINAPI SetTextColor(HDC hdc, COLORREF clrref);
COLORREF WINAPI GetTextColor(HDC hdc);
DWORD WINAPI SetWindowOrg(HDC hdc, int nXOrigin, int nYOrigin);
DWORD WINAPI GetWindowOrg(HDC hdc);
BOOL WINAPI RectVisible(HDC hdc, LPCRECT lprc);
COLORREF WINAPI GetPixel(HDC hdc, int nXPos, int nYPos);
COLORREF WINAPI SetPixel(HDC hdc, int nXPos, int nYPos, COLORREF clrref);

HRGN WINAPI CreateRectRgn(int nLeftRect, int nTopRect, int nRightRect, int nBottomRect);
int WINAPI CombineRgn(HRGN hrgnDest, HRGN hrgnSrc1, HRGN hrgnSrc2, int fnCombineMode);
int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn);
int WINAPI IntersectClipRect(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect);
BOOL WINAPI PtInRegion(HRGN hrgn, int nXPos, int nYPos);
int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc);

#ifdef __cplusplus
}
#endif

#endif
