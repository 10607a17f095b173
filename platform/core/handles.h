// One table for every 16-bit handle the platform gives out (windows, GDI
// objects, module instances, resources), so that a handle of one kind is
// refused wherever another kind is expected, and a stale handle is refused
// everywhere. Freed values are not reused until the whole range has been
// walked, which keeps stale handles from aliasing new objects.
#pragma once

#include <array>
#include <cstdint>

namespace w16 {

enum class Kind : uint8_t {
    None,
    Window,
    DC,
    Bitmap,
    Brush,
    Region,
    Instance,
    Resource,  // HRSRC: a resource found in a module
    Global,    // HGLOBAL: a loaded resource
    Cursor,
    Font,
    Count
};

class HandleTable {
public:
    // Returns a new handle (never 0, at least 32) or 0 when all are in use.
    uint16_t Add(Kind kind, void* object);
    void Remove(uint16_t handle);
    // The object, or nullptr when the handle is 0, free or of another kind.
    // Inline: every API call resolves its handles through here.
    void* Get(uint16_t handle, Kind kind) const {
        const Entry& e = entries_[handle];
        return e.kind == kind && kind != Kind::None ? e.object : nullptr;
    }
    Kind KindOf(uint16_t handle) const { return entries_[handle].kind; }
    int Count(Kind kind) const { return counts_[static_cast<int>(kind)]; }

    template <class T>
    T* As(uint16_t handle, Kind kind) const {
        return static_cast<T*>(Get(handle, kind));
    }

private:
    struct Entry {
        void* object = nullptr;
        Kind kind = Kind::None;
    };
    static constexpr uint32_t kFirst = 32;
    // A fixed array, so that the table is initialised before any code runs
    // and needs no guard on each access.
    std::array<Entry, 65536> entries_{};
    uint32_t next_ = kFirst;
    int counts_[static_cast<int>(Kind::Count)] = {};
};

extern HandleTable g_handleTable;

inline HandleTable& Handles() { return g_handleTable; }

}  // namespace w16
