// The library's start-up and exit, and the module as the platform knows it:
// KEXTBAR, with its heap size and its two exports.
#include "w16host.h"
#include "window/window.h"

namespace kextbar {

HINSTANCE hInst;
const char szToolbarClass[8] = "KEX16TB";

namespace {

constexpr WORD kHeapSize = 4096;

// Start-up reached LIBMAIN and no exit has run since: the exit procedure
// has something to end.
bool fStarted;

// The run time's start-up: the platform has set up the local heap already.
int LibEntry(HINSTANCE hInstance, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine) {
    fStarted = true;
    return LIBMAIN(hInstance, wDataSeg, cbHeapSize, lpszCmdLine);
}

// Exports are called through a pointer of their own type; the table keeps
// them as the generic FARPROC. The detour through void (*)(void) says that
// the cast is meant.
template <class F>
FARPROC AsFarProc(F* lpfn) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)(void)>(lpfn));
}

}  // namespace

int LIBMAIN(HINSTANCE hModule, WORD /*wDataSeg*/, WORD /*cbHeapSize*/, LPSTR /*lpszCmdLine*/) {
    WNDCLASS wc;
    // The class is global and outlives an unload of the library: started
    // again, the library keeps the instance the class was registered with,
    // so that the class and every toolbar carry the same one.
    if (GetClassInfo(hModule, szToolbarClass, &wc)) {
        hInst = wc.hInstance;
        return 1;
    }
    hInst = hModule;

    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = TOOLBARWNDPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = sizeof(WORD);  // word 0: the header
    wc.hInstance = hInst;
    wc.hIcon = 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszMenuName = NULL;
    wc.lpszClassName = szToolbarClass;
    // Without the class no toolbar can be made, and CREATETOOLBAR says so.
    RegisterClass(&wc);
    return 1;
}

int _WEP(int /*bSystemExit*/) { return 1; }

int WEP(int bSystemExit) {
    if (!fStarted) return 1;
    fStarted = false;
    return _WEP(bSystemExit);
}

}  // namespace kextbar

BOOL KextbarRegister(void) {
    using namespace kextbar;
    static const W16EXPORT aExports[] = {
        {"WEP", 1, AsFarProc(WEP)},
        {"CREATETOOLBAR", 7, AsFarProc(CreateToolbarWindow)},
    };
    static const W16LIBRARY library = {
        "KEXTBAR",
        "KEX16 TOOLBAR",
        kHeapSize,
        LibEntry,
        WEP,
        aExports,
        static_cast<int>(sizeof aExports / sizeof aExports[0]),
    };
    static BOOL fRegistered = FALSE;
    if (!fRegistered) fRegistered = W16RegisterLibrary(&library);
    return fRegistered;
}
