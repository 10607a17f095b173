// The demo in a web page. The browser owns the event loop, so nothing here
// blocks: the page's script starts the demo body, injects the mouse, asks
// for the queue to be pumped until it is empty, and copies the platform's
// screen into a canvas. Every function below is called from JavaScript.
#include <emscripten/emscripten.h>

#include <cstring>
#include <string>

#include "damage.h"
#include "demo_app.h"
#include "kextbar.h"
#include "schemes.h"
#include "w16host.h"

namespace {

// Trace lines not fetched yet, each ending in a newline.
std::string g_pendingTrace;
// What the last fetch handed out; it stays valid until the next fetch.
std::string g_fetchedTrace;
bool g_started = false;

void KeepTraceLine(void*, const char* line) {
    g_pendingTrace += line;
    g_pendingTrace += '\n';
}

// Without an idle handler GetMessage gives FALSE once nothing is queued and
// nothing needs painting, which ends the demo's loop: one call delivers
// everything the last input caused and leaves the screen painted.
void Pump() {
    if (g_started) DemoMessageLoop();
}

// The state messages the page offers, each with the query that reads the
// same bit back.
struct StateMessage {
    const char* name;
    UINT set;
    UINT query;
};

constexpr StateMessage kStateMessages[] = {
    {"enabled", TB_ENABLEBUTTON, TB_ISBUTTONENABLED},
    {"checked", TB_CHECKBUTTON, TB_ISBUTTONCHECKED},
    {"hidden", TB_HIDEBUTTON, TB_ISBUTTONHIDDEN},
    {"indeterminate", TB_INDETERMINATE, TB_ISBUTTONINDETERMINATE},
};

const StateMessage* FindStateMessage(const char* name) {
    for (const StateMessage& message : kStateMessages)
        if (name && std::strcmp(message.name, name) == 0) return &message;
    return nullptr;
}

W16SCREEN Screen() {
    W16SCREEN screen;
    W16GetScreen(&screen);
    return screen;
}

}  // namespace

extern "C" {

// Runs the demo's start-up and paints the first screen; 1 on success, else
// 0 with WebError() saying why. Later calls do nothing and return 1.
EMSCRIPTEN_KEEPALIVE int WebStart() {
    if (g_started) return 1;
    const DEMOHOST host = {KEXTBAR_WEB_ASSET_DIR, KeepTraceLine, nullptr};
    if (!DemoInit(&host)) return 0;
    g_started = true;
    Pump();
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* WebError() { return DemoError(); }

// A mouse event at a screen point (W16_MOUSE_MOVE, _LDOWN or _LUP), delivered
// at once.
EMSCRIPTEN_KEEPALIVE void WebMouse(int kind, int x, int y) {
    if (kind != W16_MOUSE_MOVE && kind != W16_MOUSE_LDOWN && kind != W16_MOUSE_LUP) return;
    W16InjectMouse(kind, x, y);
    Pump();
}

// A key going down or up (a platform virtual-key code, VK_*), delivered at
// once to the window with the focus: the demo's main window, which takes
// Ctrl and a letter, and F1, as its toolbar's commands.
EMSCRIPTEN_KEEPALIVE void WebKey(int vk, int down) {
    if (vk <= 0 || vk > 0xFE) return;
    W16InjectKey(vk, down ? TRUE : FALSE);
    Pump();
}

// The demo's status line and the main window's caption, valid until the
// next call.
EMSCRIPTEN_KEEPALIVE const char* WebStatusText() { return g_started ? DemoStatusText() : ""; }
EMSCRIPTEN_KEEPALIVE const char* WebCaption() {
    static char caption[128];
    caption[0] = 0;
    HWND toolbar = DemoToolbar();
    if (toolbar) GetWindowText(GetParent(toolbar), caption, sizeof caption);
    return caption;
}

// The screen: rows of `pitch` pixels, each a COLORREF (bytes R, G, B, 0).
EMSCRIPTEN_KEEPALIVE const uint32_t* WebScreenPixels() { return Screen().pixels; }
EMSCRIPTEN_KEEPALIVE int WebScreenWidth() { return Screen().width; }
EMSCRIPTEN_KEEPALIVE int WebScreenHeight() { return Screen().height; }
EMSCRIPTEN_KEEPALIVE int WebScreenPitch() { return Screen().pitch; }

// The screen's damage since the last call (TakeDamageList: the count, then
// left, top, right, bottom of each rectangle), which the page copies to its
// canvas.
EMSCRIPTEN_KEEPALIVE const int* WebTakeDamage() { return TakeDamageList(); }

// The toolbar's client area on the screen: four ints, left, top, width,
// height, valid until the next call; all 0 without a toolbar.
EMSCRIPTEN_KEEPALIVE const int* WebToolbarClient() {
    static int client[4];
    client[0] = client[1] = client[2] = client[3] = 0;
    const HWND hwnd = DemoToolbar();
    if (!hwnd) return client;
    RECT rc;
    GetClientRect(hwnd, &rc);
    POINT origin = {0, 0};
    ClientToScreen(hwnd, &origin);
    client[0] = origin.x;
    client[1] = origin.y;
    client[2] = rc.right - rc.left;
    client[3] = rc.bottom - rc.top;
    return client;
}

EMSCRIPTEN_KEEPALIVE int WebSchemeCount() { return SchemeCount(); }
EMSCRIPTEN_KEEPALIVE const char* WebSchemeName(int scheme) { return SchemeName(scheme); }
// A scheme's colour for a COLOR_* index, as 0x00BBGGRR.
EMSCRIPTEN_KEEPALIVE unsigned WebSchemeColor(int scheme, int index) {
    return SchemeColor(scheme, index);
}
// Applies a scheme through SetSysColors and repaints; 0 for a bad index.
EMSCRIPTEN_KEEPALIVE int WebApplyScheme(int scheme) {
    if (!ApplyScheme(scheme)) return 0;
    Pump();
    return 1;
}

// The demo's name for a command id, or NULL.
EMSCRIPTEN_KEEPALIVE const char* WebCommandName(int id) { return DemoCommandName(id); }

// Sends a state message ("enabled", "checked", "hidden", "indeterminate")
// to the toolbar for the button carrying the id, then repaints. The
// toolbar's answer: 1 when a button has the id, 0 when none has; -2 for an
// unknown state name or no toolbar.
EMSCRIPTEN_KEEPALIVE int WebSetButtonState(const char* state, int id, int on) {
    const StateMessage* message = FindStateMessage(state);
    const HWND hwnd = DemoToolbar();
    if (!message || !hwnd) return -2;
    const LRESULT result =
        SendMessage(hwnd, message->set, static_cast<WPARAM>(id), MAKELPARAM(on ? TRUE : FALSE, 0));
    Pump();
    return static_cast<int>(result);
}

// Whether the button carrying the id has the state: 1 or 0; -1 when no
// button has the id; -2 for an unknown state name or no toolbar.
EMSCRIPTEN_KEEPALIVE int WebButtonState(const char* state, int id) {
    const StateMessage* message = FindStateMessage(state);
    const HWND hwnd = DemoToolbar();
    if (!message || !hwnd) return -2;
    const LRESULT result = SendMessage(hwnd, message->query, static_cast<WPARAM>(id), 0);
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

// The trace lines that arrived since the last call, oldest first, each
// ending in a newline; "" when there are none.
EMSCRIPTEN_KEEPALIVE const char* WebTakeTrace() {
    g_fetchedTrace.swap(g_pendingTrace);
    g_pendingTrace.clear();
    return g_fetchedTrace.c_str();
}

}  // extern "C"
