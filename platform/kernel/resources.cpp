// Module instances and their bitmap resources.
//
// A module keeps each bitmap resource as the packed DIB it was given, with
// an HRSRC handle that lives as long as the module. LoadResource makes a
// private copy of those bytes behind an HGLOBAL; loading the same resource
// again hands out the same copy and counts the use, and the copy is dropped
// when FreeResource has been called once per load. Whatever a caller writes
// through LockResource therefore never reaches the stored bytes: the next
// load after the last free starts again from them.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dib.h"
#include "faults.h"
#include "handles.h"
#include "module.h"
#include "no_throw.h"
#include "w16host.h"
#include "w16test.h"

namespace w16 {
namespace {

// Files larger than this are refused rather than read into memory: far
// more than any bitmap a 16-bit module could carry.
constexpr std::size_t kMaxFileSize = 64u * 1024 * 1024;

struct Resource;

struct LoadedCopy {
    Resource* resource = nullptr;
    HGLOBAL handle = 0;
    std::vector<uint8_t> bytes;
    int uses = 0;
    int locks = 0;
};

struct Resource {
    HINSTANCE module = 0;
    HRSRC handle = 0;
    std::vector<uint8_t> bytes;
    std::unique_ptr<LoadedCopy> loaded;
};

struct Module {
    std::string name;
    bool isLibrary = false;
    HINSTANCE handle = 0;
    std::map<WORD, std::unique_ptr<Resource>> bitmaps;
};

// Live modules in creation order, so that a lookup by name finds the oldest.
std::vector<std::unique_ptr<Module>>& Modules() {
    static std::vector<std::unique_ptr<Module>> modules;
    return modules;
}

Module* ModuleOf(HINSTANCE h) { return Handles().As<Module>(h, Kind::Instance); }

// The resource behind hrsrc when it belongs to module hInstance.
Resource* ResourceOf(HINSTANCE hInstance, HRSRC hrsrc) {
    Resource* r = Handles().As<Resource>(hrsrc, Kind::Resource);
    return r && r->module == hInstance ? r : nullptr;
}

LoadedCopy* LoadedOf(HGLOBAL h) { return Handles().As<LoadedCopy>(h, Kind::Global); }

void DropLoadedCopy(Resource* r) {
    if (!r->loaded) return;
    Handles().Remove(r->loaded->handle);
    r->loaded.reset();
}

int AddBitmap(HINSTANCE hInstance, WORD wId, const uint8_t* data, std::size_t size) {
    Module* m = ModuleOf(hInstance);
    if (!m) return W16_ERR_HANDLE;
    DibView view;
    // Id 0 cannot be asked for: MAKEINTRESOURCE(0) is a null name.
    if (wId == 0 || !ParsePackedDib(data, size, &view)) return W16_ERR_FORMAT;
    if (m->bitmaps.count(wId)) return W16_ERR_EXISTS;
    auto r = std::make_unique<Resource>();
    r->module = hInstance;
    r->bytes.assign(data, data + size);
    Resource* added = m->bitmaps.emplace(wId, std::move(r)).first->second.get();
    added->handle = Handles().Add(Kind::Resource, added);
    if (!added->handle) {
        m->bitmaps.erase(wId);
        return W16_ERR_NOMEM;
    }
    return W16_OK;
}

// Reads the whole file in chunks, so that nothing depends on seeking (a
// folder opens as a file on some systems and only fails when read).
int ReadFile(const char* path, std::vector<uint8_t>* out) {
    // Closed however the reading ends, running out of memory included.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"),
                                                               &std::fclose);
    std::FILE* f = file.get();
    if (!f) return W16_ERR_IO;
    uint8_t chunk[16384];
    int result = W16_OK;
    for (;;) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, f);
        if (out->size() + n > kMaxFileSize) {
            result = W16_ERR_NOMEM;
            break;
        }
        out->insert(out->end(), chunk, chunk + n);
        if (n < sizeof chunk) {
            if (std::ferror(f)) result = W16_ERR_IO;
            break;
        }
    }
    return result;
}

// Turns a .bmp file into the packed form: the info header and the colour
// table, then the rows from where bfOffBits says they are. False when the
// file is not a bitmap file or its parts do not lie where they must.
bool PackBitmapFile(const std::vector<uint8_t>& file, std::vector<uint8_t>* packed) {
    BITMAPFILEHEADER fh;
    if (file.size() < sizeof fh) return false;
    std::memcpy(&fh, file.data(), sizeof fh);
    if (fh.bfType != 0x4D42) return false;  // "BM"

    // Parsing what follows the file header as a packed DIB finds the end of
    // the colour table and the size of the rows; it succeeds whenever the
    // rows fit after the table, which they must since they start at or
    // after it.
    const uint8_t* info = file.data() + sizeof fh;
    DibView view;
    if (!ParsePackedDib(info, file.size() - sizeof fh, &view)) return false;
    const std::size_t tableEnd = sizeof fh + static_cast<std::size_t>(view.bits - info);
    const std::size_t rowsSize = view.stride * static_cast<std::size_t>(view.height);
    if (fh.bfOffBits < tableEnd || fh.bfOffBits > file.size() ||
        rowsSize > file.size() - fh.bfOffBits) {
        return false;
    }
    packed->assign(info, file.data() + tableEnd);
    packed->insert(packed->end(), file.begin() + fh.bfOffBits,
                   file.begin() + fh.bfOffBits + rowsSize);
    return true;
}

}  // namespace

HINSTANCE CreateModuleInstance(std::string_view name, bool isLibrary) {
    return NoThrow<HINSTANCE>(0, [&]() -> HINSTANCE {
        auto m = std::make_unique<Module>();
        m->name = name;
        m->isLibrary = isLibrary;
        Modules().reserve(Modules().size() + 1);
        m->handle = Handles().Add(Kind::Instance, m.get());
        if (!m->handle) return 0;
        Modules().push_back(std::move(m));
        return Modules().back()->handle;
    });
}

void DestroyModuleInstance(HINSTANCE hInstance) {
    Module* m = ModuleOf(hInstance);
    if (!m) return;
    for (auto& [id, r] : m->bitmaps) {
        DropLoadedCopy(r.get());
        Handles().Remove(r->handle);
    }
    Handles().Remove(hInstance);
    auto& modules = Modules();
    for (auto it = modules.begin(); it != modules.end(); ++it) {
        if (it->get() == m) {
            modules.erase(it);
            break;
        }
    }
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

HINSTANCE FindModuleInstance(std::string_view name) noexcept {
    for (const auto& m : Modules()) {
        if (EqualIgnoringCase(m->name, name)) return m->handle;
    }
    return 0;
}

}  // namespace w16

extern "C" {

HINSTANCE W16CreateModule(LPCSTR lpszName) {
    return w16::CreateModuleInstance(lpszName ? lpszName : "", false);
}

BOOL W16DestroyModule(HINSTANCE hInstance) {
    const w16::Module* m = w16::ModuleOf(hInstance);
    if (!m || m->isLibrary) return FALSE;
    w16::DestroyModuleInstance(hInstance);
    return TRUE;
}

int W16AddBitmapResource(HINSTANCE hInstance, WORD wId, const void* lpData, DWORD cbData) {
    return w16::NoThrow(W16_ERR_NOMEM, [&] {
        return w16::AddBitmap(hInstance, wId, static_cast<const uint8_t*>(lpData), cbData);
    });
}

int W16AddBitmapResourceFile(HINSTANCE hInstance, WORD wId, const char* lpszPath) {
    if (!w16::ModuleOf(hInstance)) return W16_ERR_HANDLE;
    if (!lpszPath) return W16_ERR_IO;
    return w16::NoThrow(W16_ERR_NOMEM, [&] {
        std::vector<uint8_t> file;
        const int error = w16::ReadFile(lpszPath, &file);
        if (error != W16_OK) return error;
        std::vector<uint8_t> packed;
        if (!w16::PackBitmapFile(file, &packed)) return W16_ERR_FORMAT;
        return w16::AddBitmap(hInstance, wId, packed.data(), packed.size());
    });
}

const char* W16ErrorText(int nError) {
    switch (nError) {
        case W16_OK:
            return "no error";
        case W16_ERR_NOMEM:
            return "out of memory";
        case W16_ERR_IO:
            return "the file could not be read";
        case W16_ERR_FORMAT:
            return "not a valid bitmap";
        case W16_ERR_EXISTS:
            return "the module already has a resource with this id";
        case W16_ERR_HANDLE:
            return "not a module handle";
        default:
            return "unknown error";
    }
}

HRSRC WINAPI FindResource(HINSTANCE hInstance, LPCSTR lpszName, LPCSTR lpszType) {
    if (w16::CallFails(W16_OP_FINDRESOURCE)) return 0;
    const w16::Module* m = w16::ModuleOf(hInstance);
    // Only numeric ids and the bitmap type are kept; a string is never one.
    if (!m || !lpszName || !IS_INTRESOURCE(lpszName) || !IS_INTRESOURCE(lpszType) ||
        LOWORD(lpszType) != LOWORD(RT_BITMAP)) {
        return 0;
    }
    auto it = m->bitmaps.find(LOWORD(lpszName));
    return it == m->bitmaps.end() ? 0 : it->second->handle;
}

HGLOBAL WINAPI LoadResource(HINSTANCE hInstance, HRSRC hrsrc) {
    if (w16::CallFails(W16_OP_LOADRESOURCE)) return 0;
    w16::Resource* r = w16::ResourceOf(hInstance, hrsrc);
    if (!r) return 0;
    if (r->loaded) {
        ++r->loaded->uses;
        return r->loaded->handle;
    }
    return w16::NoThrow<HGLOBAL>(0, [&]() -> HGLOBAL {
        auto copy = std::make_unique<w16::LoadedCopy>();
        copy->resource = r;
        copy->bytes = r->bytes;
        copy->uses = 1;
        copy->handle = w16::Handles().Add(w16::Kind::Global, copy.get());
        if (!copy->handle) return 0;
        r->loaded = std::move(copy);
        return r->loaded->handle;
    });
}

void FAR* WINAPI LockResource(HGLOBAL hglb) {
    if (w16::CallFails(W16_OP_LOCKRESOURCE)) return nullptr;
    w16::LoadedCopy* copy = w16::LoadedOf(hglb);
    if (!copy) return nullptr;
    ++copy->locks;
    return copy->bytes.data();
}

// Non-zero while the block stays locked, as on the real platform.
BOOL WINAPI GlobalUnlock(HGLOBAL hglb) {
    w16::LoadedCopy* copy = w16::LoadedOf(hglb);
    if (!copy || copy->locks == 0) return FALSE;
    --copy->locks;
    return copy->locks != 0;
}

// Zero when the use was given back, non-zero for a handle that is not a
// loaded resource, as on the real platform.
BOOL WINAPI FreeResource(HGLOBAL hglb) {
    w16::LoadedCopy* copy = w16::LoadedOf(hglb);
    if (!copy) return TRUE;
    if (--copy->uses == 0) w16::DropLoadedCopy(copy->resource);
    return FALSE;
}

DWORD WINAPI SizeofResource(HINSTANCE hInstance, HRSRC hrsrc) {
    const w16::Resource* r = w16::ResourceOf(hInstance, hrsrc);
    return r ? static_cast<DWORD>(r->bytes.size()) : 0;
}

int W16CountLoadedResources(void) { return w16::Handles().Count(w16::Kind::Global); }

}  // extern "C"
