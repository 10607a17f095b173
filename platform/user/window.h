// The window object of the window manager, the window tree rooted at the
// desktop, and the geometry that follows from it.
#pragma once

#include <string>
#include <vector>

#include "region.h"
#include "win16.h"

namespace w16 {
namespace user {

struct Window {
    HWND hwnd = 0;  // 0 only for the desktop
    Window* parent = nullptr;
    std::vector<Window*> children;  // bottom of the z-order first
    HWND owner = 0;                 // a top-level window's owner, if any

    const void* windowClass = nullptr;  // identity only: which class made it
    WNDPROC proc = nullptr;
    UINT classStyle = 0;
    HBRUSH background = 0;  // a brush, or a system colour index + 1

    DWORD style = 0;
    DWORD exStyle = 0;
    Rect rect;  // window rectangle, in the parent's client coordinates
    WORD id = 0;
    HINSTANCE instance = 0;
    std::vector<BYTE> extra;  // the class's cbWndExtra bytes
    std::string text;         // DefWindowProc's window text

    Region update;  // client coordinates
    bool erase = false;
    bool framePending = false;  // the WS_BORDER frame must be drawn again

    bool destroying = false;  // DestroyWindow has begun on it or an ancestor
    bool dead = false;        // its handle is gone; freed once `busy` is 0
    int busy = 0;             // procedure calls under way, and pins
};

// The root of the tree: the whole screen, never destroyed, no handle.
Window& Desktop();

// The live window of a handle; nullptr for 0, stale or foreign handles.
Window* Lookup(HWND hwnd);

// Keeps a window's memory alive across calls that may destroy it.
class Pin {
public:
    explicit Pin(Window* w);
    ~Pin();
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;

private:
    Window* w_;
};

// Takes a window out of the handle table and the tree; its memory goes
// when the last Pin lets go.
void Retire(Window* w);

bool IsTopLevel(const Window* w);
bool HasBorder(const Window* w);
// WS_VISIBLE on the window and on all its ancestors.
bool VisibleChain(const Window* w);

int ClientWidth(const Window* w);
int ClientHeight(const Window* w);
Rect ClientRect(const Window* w);  // left and top 0
// The client area's top-left corner on the screen.
POINT ClientOrigin(const Window* w);
Rect WindowRectOnScreen(const Window* w);
Rect ClientRectOnScreen(const Window* w);

// WM_SIZE's and WM_MOVE's lParam: the client area's size, and its top-left
// corner in the parent's client coordinates.
LPARAM ClientSizeParam(const Window* w);
LPARAM ClientPositionParam(const Window* w);

// Ends a creation that WM_NCCREATE or WM_CREATE refused: the window hears
// WM_DESTROY (when WM_CREATE refused) and WM_NCDESTROY, and is gone.
void DestroyFailedCreation(HWND hwnd, bool afterCreate);
// Shows a window that has just been created with WS_VISIBLE.
void ShowNewWindow(HWND hwnd);

// The window and its descendants, parents before children, each level
// bottom of the z-order first.
void CollectTree(Window* w, std::vector<Window*>& out);

}  // namespace user
}  // namespace w16
