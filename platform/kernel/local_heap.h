// The library's data segment: one emulated 64 KiB segment whose local heap
// serves LocalAlloc and friends. A near address is a 16-bit offset into the
// segment; 0 is null. A plain C++ pointer into the segment is valid only
// until the next allocation that may move blocks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace w16 {

constexpr std::size_t kSegmentSize = 0x10000;

// Start of the segment's bytes.
uint8_t* SegmentBase();

// Sets up the local heap with its initial size (what a library's start-up
// does). Blocks already allocated stay valid. Returns false when the size
// does not fit in the segment. The heap is set up with 4096 bytes on first
// use if nobody called this.
bool LocalHeapInit(uint16_t cbHeapSize);

inline void* NearToPtr(uint16_t nearAddress) {
    return nearAddress ? SegmentBase() + nearAddress : nullptr;
}

inline uint16_t PtrToNear(const void* p) {
    return p ? static_cast<uint16_t>(static_cast<const uint8_t*>(p) - SegmentBase()) : 0;
}

// A near pointer as stored in structures of the segment: 16 bits, null when
// 0, resolving through the segment on every use so that it stays right when
// the segment's blocks are read after a move.
template <class T>
class NearPtr {
public:
    NearPtr() = default;
    NearPtr(std::nullptr_t) {}
    explicit NearPtr(T* p) : off_(PtrToNear(p)) {}
    static NearPtr FromNear(uint16_t off) {
        NearPtr n;
        n.off_ = off;
        return n;
    }

    T* Get() const { return static_cast<T*>(NearToPtr(off_)); }
    uint16_t Near() const { return off_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    T& operator[](std::ptrdiff_t i) const { return Get()[i]; }
    explicit operator bool() const { return off_ != 0; }

    NearPtr& operator=(T* p) {
        off_ = PtrToNear(p);
        return *this;
    }
    NearPtr& operator=(std::nullptr_t) {
        off_ = 0;
        return *this;
    }

    friend bool operator==(NearPtr a, NearPtr b) { return a.off_ == b.off_; }
    friend bool operator!=(NearPtr a, NearPtr b) { return a.off_ != b.off_; }
    friend bool operator==(NearPtr a, const T* p) { return a.Get() == p; }
    friend bool operator!=(NearPtr a, const T* p) { return a.Get() != p; }
    friend bool operator==(NearPtr a, std::nullptr_t) { return a.off_ == 0; }
    friend bool operator!=(NearPtr a, std::nullptr_t) { return a.off_ != 0; }

private:
    uint16_t off_ = 0;
};

}  // namespace w16
