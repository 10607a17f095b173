// One toolbar for one <kex-toolbar> element. The page instantiates this
// module once per element, so the platform underneath (its screen, windows,
// clock and colours) and everything below belong to that one toolbar.
// JavaScript makes the toolbar, edits its records and states through the
// toolbar's messages, injects the mouse and pumps the queue, then copies the
// toolbar's pixels that changed (the screen's damage) from the screen and
// fetches what its owner was told.
// Every function below is called from JavaScript.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "damage.h"
#include "kextbar.h"
#include "schemes.h"
#include "w16host.h"

namespace {

constexpr WORD kToolbarId = 1;
constexpr WORD kStripId = 1;
constexpr char kOwnerClass[] = "KexToolbarOwner";
// A strip handed in as bytes is written here for the platform to read as
// a .bmp file, then removed.
constexpr char kStripFile[] = "/tmp/strip.bmp";
constexpr int kGlyphWidth = 16;

// What the owner was told, as JavaScript numbers the kinds.
enum NoteKind { kHover = 1, kBeginDrag = 2, kEndDrag = 3, kCommand = 4 };

HINSTANCE g_app = 0;     // holds the owner's window class
HINSTANCE g_strips = 0;  // holds the toolbar's strip; made anew with each toolbar
HWND g_owner = 0;
HWND g_toolbar = 0;
std::vector<int> g_notes;    // kind, id pairs not fetched yet
std::vector<int> g_fetched;  // the last fetch: the number of pairs, then the pairs
std::string g_error;

int Fail(const std::string& what) {
    g_error = what;
    return 0;
}

void Note(NoteKind kind, WORD id) {
    g_notes.push_back(kind);
    g_notes.push_back(id);
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
        case WM_MENUSELECT:
            Note(kHover, wParam);
            return 0;
        case WM_COMMAND:
            // A command: the id in wParam, lParam 0. The press notifications:
            // the toolbar's id in wParam, the button's id and the code in lParam.
            if (lParam == 0) {
                Note(kCommand, wParam);
            } else if (wParam == kToolbarId && HIWORD(lParam) == TBN_BEGINDRAG) {
                Note(kBeginDrag, LOWORD(lParam));
            } else if (wParam == kToolbarId && HIWORD(lParam) == TBN_ENDDRAG) {
                Note(kEndDrag, LOWORD(lParam));
            }
            return 0;
        case WM_SIZE:
            // The toolbar fits itself to the top of its parent.
            if (g_toolbar) SendMessage(g_toolbar, WM_SIZE, wParam, lParam);
            return 0;
        default:
            return DefWindowProc(hwnd, uMsg, wParam, lParam);
    }
}

// Registers the strip as resource kStripId of g_strips: the bytes of a .bmp
// file, or the built-in strip when there are none. A W16_* code.
int AddStrip(const uint8_t* bytes, int size) {
    if (!bytes) return W16AddBitmapResourceFile(g_strips, kStripId, KEXTBAR_CORE_BUILTIN_STRIP);
    std::FILE* file = std::fopen(kStripFile, "wb");
    if (!file) return W16_ERR_IO;
    const bool written = std::fwrite(bytes, 1, size, file) == static_cast<size_t>(size);
    const bool closed = std::fclose(file) == 0;
    const int error =
        written && closed ? W16AddBitmapResourceFile(g_strips, kStripId, kStripFile) : W16_ERR_IO;
    std::remove(kStripFile);
    return error;
}

// The strip's header as the toolbar will load it: FALSE if it cannot be had.
BOOL ReadStripHeader(BITMAPINFOHEADER* header) {
    const HRSRC found = FindResource(g_strips, MAKEINTRESOURCE(kStripId), RT_BITMAP);
    const HGLOBAL loaded = found ? LoadResource(g_strips, found) : 0;
    const void* locked = loaded ? LockResource(loaded) : nullptr;
    if (locked) {
        *header = *static_cast<const BITMAPINFOHEADER*>(locked);
        GlobalUnlock(loaded);
    }
    if (loaded) FreeResource(loaded);
    return locked != nullptr;
}

void DestroyToolbar() {
    if (g_toolbar) DestroyWindow(g_toolbar);
    g_toolbar = 0;
    if (g_strips) W16DestroyModule(g_strips);
    g_strips = 0;
}

TBBUTTON Record(int bitmap, int command, int state, int style) {
    return TBBUTTON{static_cast<int16_t>(bitmap), static_cast<int16_t>(command),
                    static_cast<BYTE>(state), static_cast<BYTE>(style)};
}

}  // namespace

extern "C" {

// Makes the owner window, which covers the screen; 1, or 0 with KexError()
// saying why. Later calls do nothing and return 1.
EMSCRIPTEN_KEEPALIVE int KexStart() {
    if (g_owner) return 1;
    g_app = W16CreateModule("KEXOWNER");
    if (!g_app) return Fail("cannot create the owner's module");
    WNDCLASS wc = {};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = g_app;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = kOwnerClass;
    if (!RegisterClass(&wc)) return Fail("cannot register the owner's window class");
    // WS_CLIPCHILDREN: the owner never paints over its toolbar.
    g_owner = CreateWindow(kOwnerClass, "", WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, W16_SCREEN_WIDTH,
                           W16_SCREEN_HEIGHT, 0, 0, g_app, NULL);
    if (!g_owner) return Fail("cannot create the owner window");
    return 1;
}

// Replaces the toolbar by a new one without records (CREATETOOLBAR) whose
// strip is the .bmp file in bytes[0, size), or the built-in strip when bytes
// is null. glyphs is the strip's glyph count; 0 or less takes as many as
// the bitmap is wide. 1, or 0 with KexError() saying why the strip cannot
// be used, and no toolbar.
EMSCRIPTEN_KEEPALIVE int KexCreateToolbar(const uint8_t* bytes, int size, int glyphs) {
    if (!g_owner) return Fail("the owner window is missing (KexStart)");
    DestroyToolbar();
    g_strips = W16CreateModule("KEXSTRIP");
    if (!g_strips) return Fail("cannot create the strip's module");
    const int error = AddStrip(bytes, std::max(size, 0));
    if (error != W16_OK) return Fail(W16ErrorText(error));
    BITMAPINFOHEADER header;
    if (!ReadStripHeader(&header)) return Fail("the bitmap cannot be loaded");
    if (header.biBitCount != 4) {
        return Fail("it has " + std::to_string(header.biBitCount) +
                    " bits per pixel where a 16-colour bitmap has 4");
    }
    const int count = glyphs > 0 ? glyphs : header.biWidth / kGlyphWidth;
    if (count < 1) return Fail("it is narrower than one glyph (16 pixels)");
    g_toolbar =
        CREATETOOLBAR(g_owner, WS_VISIBLE, kToolbarId, count, g_strips, kStripId, nullptr, 0);
    if (!g_toolbar) return Fail("CREATETOOLBAR failed");
    SendMessage(g_toolbar, WM_SIZE, 0, 0);
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* KexError() { return g_error.c_str(); }

// Gives the owner a client area `width` pixels wide (1 to the screen's
// width); the toolbar follows on WM_SIZE.
EMSCRIPTEN_KEEPALIVE void KexResize(int width) {
    if (g_owner) {
        MoveWindow(g_owner, 0, 0, std::clamp(width, 1, W16_SCREEN_WIDTH), W16_SCREEN_HEIGHT, TRUE);
    }
}

// Sets the system colours to the named scheme (SetSysColors); 0 for a name
// that is no scheme.
EMSCRIPTEN_KEEPALIVE int KexApplyScheme(const char* name) {
    const int scheme = FindScheme(name);
    return scheme >= 0 && ApplyScheme(scheme);
}

// Injects a mouse event (W16_MOUSE_MOVE, _LDOWN, _LUP) at a point of the
// toolbar's client area, at `time` ms on the platform's clock.
EMSCRIPTEN_KEEPALIVE void KexMouse(int kind, int x, int y, unsigned time) {
    if (!g_toolbar) return;
    POINT point = {x, y};
    ClientToScreen(g_toolbar, &point);
    W16SetTime(time);
    W16InjectMouse(kind, point.x, point.y);
}

// Delivers everything queued and paints what needs painting. Without an
// idle handler GetMessage gives FALSE once nothing is left.
EMSCRIPTEN_KEEPALIVE void KexPump() {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// What the owner was told since the last call: the number of notes, then
// a kind (1 hover, 2 begin drag, 3 end drag, 4 command) and a button id for
// each, oldest first. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const int* KexTakeNotes() {
    g_fetched.assign(1, static_cast<int>(g_notes.size() / 2));
    g_fetched.insert(g_fetched.end(), g_notes.begin(), g_notes.end());
    g_notes.clear();
    return g_fetched.data();
}

// The part of the toolbar's client area that shows: left, top, width and
// height on the screen, clipped to the owner's client area. Valid until
// the next call; all 0 without a toolbar.
EMSCRIPTEN_KEEPALIVE const int* KexToolbarArea() {
    static int area[4];
    std::fill(area, area + 4, 0);
    if (!g_toolbar) return area;
    RECT toolbar, owner;
    GetClientRect(g_toolbar, &toolbar);
    GetClientRect(g_owner, &owner);
    POINT toolbarOrigin = {0, 0}, ownerOrigin = {0, 0};
    ClientToScreen(g_toolbar, &toolbarOrigin);
    ClientToScreen(g_owner, &ownerOrigin);
    const int left = std::max<int>(toolbarOrigin.x, ownerOrigin.x);
    const int top = std::max<int>(toolbarOrigin.y, ownerOrigin.y);
    const int right = std::min<int>(toolbarOrigin.x + toolbar.right, ownerOrigin.x + owner.right);
    const int bottom =
        std::min<int>(toolbarOrigin.y + toolbar.bottom, ownerOrigin.y + owner.bottom);
    if (right <= left || bottom <= top) return area;
    area[0] = left;
    area[1] = top;
    area[2] = right - left;
    area[3] = bottom - top;
    return area;
}

// The screen: rows of KexScreenPitch() pixels, each a COLORREF (bytes R,
// G, B, 0).
EMSCRIPTEN_KEEPALIVE const uint32_t* KexScreenPixels() {
    W16SCREEN screen;
    W16GetScreen(&screen);
    return screen.pixels;
}

EMSCRIPTEN_KEEPALIVE int KexScreenPitch() {
    W16SCREEN screen;
    W16GetScreen(&screen);
    return screen.pitch;
}

// The screen's damage since the last call (TakeDamageList: the count, then
// left, top, right, bottom of each rectangle), which the element copies to
// its canvas where they meet the toolbar.
EMSCRIPTEN_KEEPALIVE const int* KexTakeDamage() { return TakeDamageList(); }

// The records: TB_ADDBUTTONS with one record, TB_INSERTBUTTON,
// TB_DELETEBUTTON; each gives the toolbar's answer (1, or 0 on failure).
EMSCRIPTEN_KEEPALIVE int KexAddButton(int bitmap, int command, int state, int style) {
    if (!g_toolbar) return 0;
    TBBUTTON record = Record(bitmap, command, state, style);
    return SendMessage(g_toolbar, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&record));
}

EMSCRIPTEN_KEEPALIVE int KexInsertButton(int index, int bitmap, int command, int state, int style) {
    if (!g_toolbar) return 0;
    TBBUTTON record = Record(bitmap, command, state, style);
    return SendMessage(g_toolbar, TB_INSERTBUTTON, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(&record));
}

EMSCRIPTEN_KEEPALIVE int KexDeleteButton(int index) {
    if (!g_toolbar) return 0;
    return SendMessage(g_toolbar, TB_DELETEBUTTON, static_cast<WPARAM>(index), 0);
}

EMSCRIPTEN_KEEPALIVE int KexButtonCount() {
    return g_toolbar ? SendMessage(g_toolbar, TB_BUTTONCOUNT, 0, 0) : 0;
}

// TB_COMMANDTOINDEX: the index of the first record carrying the id, or -1.
EMSCRIPTEN_KEEPALIVE int KexCommandToIndex(int command) {
    if (!g_toolbar) return -1;
    return SendMessage(g_toolbar, TB_COMMANDTOINDEX, static_cast<WPARAM>(command), 0);
}

// TB_GETSTATE: the state of the first record carrying the id, or -1.
EMSCRIPTEN_KEEPALIVE int KexGetState(int command) {
    if (!g_toolbar) return -1;
    return SendMessage(g_toolbar, TB_GETSTATE, static_cast<WPARAM>(command), 0);
}

// The state of the record at an index (TB_GETBUTTON), or -1.
EMSCRIPTEN_KEEPALIVE int KexRecordState(int index) {
    TBBUTTON record;
    if (!g_toolbar || index < 0 ||
        !SendMessage(g_toolbar, TB_GETBUTTON, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&record))) {
        return -1;
    }
    return record.fsState;
}

// Sets (on non-zero) or clears one state bit of the first record carrying
// the id: message is TB_ENABLEBUTTON, TB_CHECKBUTTON, TB_PRESSBUTTON,
// TB_HIDEBUTTON or TB_INDETERMINATE. The toolbar's answer (1, or 0 when no
// record has the id); -1 for another message.
EMSCRIPTEN_KEEPALIVE int KexSetStateBit(int message, int command, int on) {
    if (message < TB_ENABLEBUTTON || message > TB_INDETERMINATE) return -1;
    if (!g_toolbar) return 0;
    return SendMessage(g_toolbar, static_cast<UINT>(message), static_cast<WPARAM>(command),
                       MAKELPARAM(on ? TRUE : FALSE, 0));
}

}  // extern "C"
