// Dynamic-link libraries: registered once by the host, loaded by name.
//
// The first load makes the library's instance handle, sets up the local
// heap with the library's heap size and runs its start-up; later loads only
// count. When the count returns to 0 the exit procedure runs and the
// instance goes away; a later load starts the library afresh. A library's
// instance handle is also the value of its data segment, as on the real
// platform, where the two are the same selector.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "local_heap.h"
#include "module.h"
#include "no_throw.h"
#include "w16host.h"

namespace w16 {
namespace {

// LoadLibrary's error results, which are all below 32.
constexpr HINSTANCE kErrNoMemory = 8;         // not enough memory to start it
constexpr HINSTANCE kErrFileNotFound = 2;     // no library of that name
constexpr HINSTANCE kErrInvalidLibrary = 20;  // its start-up refused to load

struct Export {
    std::string name;  // empty: exported by ordinal only
    WORD ordinal;
    FARPROC fn;
};

struct Library {
    std::string module;
    WORD cbHeapSize;
    W16LIBENTRY entry;
    W16WEP wep;
    std::vector<Export> exports;
    HINSTANCE instance = 0;  // 0 while not loaded
    int uses = 0;
    bool pinned = false;  // loaded implicitly: one use is never given back
};

std::vector<std::unique_ptr<Library>>& Registry() {
    static std::vector<std::unique_ptr<Library>> libraries;
    return libraries;
}

// The module name a file name refers to: without directories and
// extension, so that "C:\WINDOWS\KEXTBAR.DLL" names the module KEXTBAR.
std::string_view ModuleNameOf(const char* fileName) noexcept {
    std::string_view name(fileName);
    const std::size_t slash = name.find_last_of("\\/:");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    const std::size_t dot = name.find('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return name;
}

Library* ByName(std::string_view module) noexcept {
    for (const auto& lib : Registry()) {
        if (EqualIgnoringCase(lib->module, module)) return lib.get();
    }
    return nullptr;
}

Library* ByInstance(HINSTANCE hInstance) noexcept {
    if (!hInstance) return nullptr;
    for (const auto& lib : Registry()) {
        if (lib->instance == hInstance) return lib.get();
    }
    return nullptr;
}

// Running out of memory shows as an instance or a heap that cannot be made
// (kErrNoMemory): neither throws.
HINSTANCE Load(Library* lib) {
    if (lib->uses > 0) {
        ++lib->uses;
        return lib->instance;
    }
    const HINSTANCE h = CreateModuleInstance(lib->module, true);
    if (!h) return kErrNoMemory;
    if (!LocalHeapInit(lib->cbHeapSize)) {
        DestroyModuleInstance(h);
        return kErrNoMemory;
    }
    lib->instance = h;
    lib->uses = 1;
    char cmdLine[1] = {'\0'};
    if (lib->entry && !lib->entry(h, h, lib->cbHeapSize, cmdLine)) {
        lib->instance = 0;
        lib->uses = 0;
        DestroyModuleInstance(h);
        return kErrInvalidLibrary;
    }
    return h;
}

bool Register(const W16LIBRARY& desc) {
    if (!desc.lpszModule || !*desc.lpszModule || desc.cExports < 0 ||
        (desc.cExports > 0 && !desc.lpExports) || ByName(desc.lpszModule)) {
        return false;
    }
    auto lib = std::make_unique<Library>();
    lib->module = desc.lpszModule;
    lib->cbHeapSize = desc.cbHeapSize;
    lib->entry = desc.lpfnEntry;
    lib->wep = desc.lpfnWep;
    for (int i = 0; i < desc.cExports; ++i) {
        const W16EXPORT& e = desc.lpExports[i];
        lib->exports.push_back(Export{e.lpszName ? e.lpszName : "", e.wOrdinal, e.lpfn});
    }
    Registry().push_back(std::move(lib));
    return true;
}

}  // namespace
}  // namespace w16

extern "C" {

BOOL W16RegisterLibrary(const W16LIBRARY* lpLibrary) {
    if (!lpLibrary) return FALSE;
    return w16::NoThrow<BOOL>(FALSE, [&] { return w16::Register(*lpLibrary); });
}

HINSTANCE WINAPI LoadLibrary(LPCSTR lpszLibFileName) {
    if (!lpszLibFileName) return w16::kErrFileNotFound;
    w16::Library* lib = w16::ByName(w16::ModuleNameOf(lpszLibFileName));
    return lib ? w16::Load(lib) : w16::kErrFileNotFound;
}

HINSTANCE W16LoadImplicit(LPCSTR lpszModule) {
    if (!lpszModule) return w16::kErrFileNotFound;
    w16::Library* lib = w16::ByName(w16::ModuleNameOf(lpszModule));
    if (!lib) return w16::kErrFileNotFound;
    if (lib->pinned) return lib->instance;
    const HINSTANCE h = w16::Load(lib);
    if (h >= 32) lib->pinned = true;
    return h;
}

void WINAPI FreeLibrary(HINSTANCE hInstance) {
    w16::Library* lib = w16::ByInstance(hInstance);
    if (!lib || lib->uses <= (lib->pinned ? 1 : 0)) return;
    if (--lib->uses > 0) return;
    if (lib->wep) lib->wep(0);
    lib->instance = 0;
    w16::DestroyModuleInstance(hInstance);
}

FARPROC WINAPI GetProcAddress(HINSTANCE hInstance, LPCSTR lpszProcName) {
    const w16::Library* lib = w16::ByInstance(hInstance);
    if (!lib || !lpszProcName) return nullptr;
    const bool byOrdinal = IS_INTRESOURCE(lpszProcName);
    for (const w16::Export& e : lib->exports) {
        const bool match = byOrdinal
                               ? e.ordinal == LOWORD(lpszProcName)
                               : !e.name.empty() && w16::EqualIgnoringCase(e.name, lpszProcName);
        if (match) return e.fn;
    }
    return nullptr;
}

HMODULE WINAPI GetModuleHandle(LPCSTR lpszModuleName) {
    if (!lpszModuleName) return 0;
    return w16::FindModuleInstance(w16::ModuleNameOf(lpszModuleName));
}

}  // extern "C"
