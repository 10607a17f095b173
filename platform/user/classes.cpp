// Window class registration, and the stock arrow cursor.
#include "classes.h"

#include <cctype>
#include <list>

#include "handles.h"
#include "no_throw.h"
#include "window.h"

namespace w16 {
namespace user {
namespace {

// A list, so that a class keeps its address while others come and go.
std::list<WindowClass>& Classes() {
    static std::list<WindowClass> classes;
    return classes;
}

// Integer class names ("atoms") become "#n", as in resource names.
bool NameOf(LPCSTR name, std::string* out) {
    if (!name) return false;
    // An integer name's pointer value is the number itself, so id 5 becomes "#5", and a class
    // registered by id 5 is the same class as one registered as "#5".
    if (IS_INTRESOURCE(name)) {
        *out = "#" + std::to_string(static_cast<unsigned>(reinterpret_cast<uintptr_t>(name)));
        return true;
    }
    *out = name;
    // An empty string is refused just as a null name is.
    return !out->empty();
}

// Equal lengths first, then each byte lowered, so "Button" and "BUTTON" name one class.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool IsGlobal(const WindowClass& c) { return (c.wc.style & CS_GLOBALCLASS) != 0; }

std::list<WindowClass>::iterator FindOwn(const std::string& name, HINSTANCE hInstance) {
    auto& classes = Classes();
    // Matches only a class registered by this very instance, whether or not it is global.
    for (auto it = classes.begin(); it != classes.end(); ++it)
        if (SameName(it->name, name) && it->wc.hInstance == hInstance) return it;
    return classes.end();
}

std::list<WindowClass>::iterator FindGlobal(const std::string& name) {
    auto& classes = Classes();
    for (auto it = classes.begin(); it != classes.end(); ++it)
        if (SameName(it->name, name) && IsGlobal(*it)) return it;
    return classes.end();
}

// Walks every window under the desktop, so the class counts as in use while any window anywhere
// still points at it.
bool HasWindows(const WindowClass* c) {
    std::vector<Window*> all;
    CollectTree(&Desktop(), all);
    for (const Window* w : all)
        if (w->windowClass == c) return true;
    return false;
}

}  // namespace

const WindowClass* FindClass(HINSTANCE hInstance, LPCSTR lpszClassName) {
    std::string name;
    if (!NameOf(lpszClassName, &name)) return nullptr;
    // The instance's own class is tried first, so it hides a global class of the same name.
    auto it = FindOwn(name, hInstance);
    if (it == Classes().end()) it = FindGlobal(name);
    return it == Classes().end() ? nullptr : &*it;
}

}  // namespace user
}  // namespace w16

using w16::user::WindowClass;

extern "C" {

BOOL WINAPI RegisterClass(const WNDCLASS* lpWndClass) {
    return w16::NoThrow<BOOL>(FALSE, [&]() -> BOOL {
        // A null procedure, negative extra sizes or more than 0x7FFF window extra bytes refuse the
        // registration.
        if (!lpWndClass || !lpWndClass->lpfnWndProc || lpWndClass->cbWndExtra < 0 ||
            lpWndClass->cbClsExtra < 0 || lpWndClass->cbWndExtra > 0x7FFF)
            return FALSE;
        WindowClass c;
        if (!w16::user::NameOf(lpWndClass->lpszClassName, &c.name)) return FALSE;
        auto& classes = w16::user::Classes();
        // The name must be free both among this instance's classes and among every global class.
        if (w16::user::FindOwn(c.name, lpWndClass->hInstance) != classes.end() ||
            w16::user::FindGlobal(c.name) != classes.end())
            return FALSE;

        c.wc = *lpWndClass;
        c.hasMenuName = lpWndClass->lpszMenuName != nullptr;
        // An empty menu name leaves the class with no menu name rather than failing.
        if (c.hasMenuName && !w16::user::NameOf(lpWndClass->lpszMenuName, &c.menuName))
            c.hasMenuName = false;
        // The name pointers are set only after the class is stored, so they point into the list
        // element's strings and not into the moved-from local.
        WindowClass& stored = classes.emplace_back(std::move(c));
        stored.wc.lpszClassName = stored.name.c_str();
        stored.wc.lpszMenuName = stored.hasMenuName ? stored.menuName.c_str() : nullptr;
        return TRUE;
    });
}

// Refused while windows of the class exist.
BOOL WINAPI UnregisterClass(LPCSTR lpszClassName, HINSTANCE hInstance) {
    return w16::NoThrow<BOOL>(FALSE, [&]() -> BOOL {
        std::string name;
        if (!w16::user::NameOf(lpszClassName, &name)) return FALSE;
        auto it = w16::user::FindOwn(name, hInstance);
        // Only a class this instance registered can be removed; a global class of another instance
        // is not found here.
        if (it == w16::user::Classes().end() || w16::user::HasWindows(&*it)) return FALSE;
        w16::user::Classes().erase(it);
        return TRUE;
    });
}

BOOL WINAPI GetClassInfo(HINSTANCE hInstance, LPCSTR lpszClassName, WNDCLASS* lpWndClass) {
    return w16::NoThrow<BOOL>(FALSE, [&]() -> BOOL {
        const WindowClass* c = w16::user::FindClass(hInstance, lpszClassName);
        if (!c || !lpWndClass) return FALSE;
        *lpWndClass = c->wc;
        return TRUE;
    });
}

// Only the system's arrow cursor exists: a stock handle made on first use.
HCURSOR WINAPI LoadCursor(HINSTANCE hInstance, LPCSTR lpszCursor) {
    // Any instance other than 0, or any name other than IDC_ARROW, gives no cursor.
    if (hInstance != 0 || lpszCursor != IDC_ARROW) return 0;
    static int arrow;
    // Made once on the first valid call; the static's address serves only as the handle's object.
    static HCURSOR handle = w16::Handles().Add(w16::Kind::Cursor, &arrow);
    return handle;
}

}  // extern "C"
