// The local heap of the emulated data segment.
//
// Blocks are handed out first-fit from a free list kept in address order and
// coalesced on every release. The bookkeeping lives outside the segment, so
// a caller who writes past a block cannot corrupt the allocator, and a handle
// is checked against the list of live blocks before it is used. It needs
// host memory only for a new record, which is made before anything changes:
// when host memory runs out a call fails with the heap as it was, and a
// release never fails.
//
// Every block's handle is its near address, whatever its flags: a block
// allocated with LMEM_MOVEABLE never moves by itself (there is no
// compaction), only LocalReAlloc with LMEM_MOVEABLE can move it, and then it
// returns the new address.
//
// Layout of a block inside the segment: an 8-byte guard, then the data,
// rounded up to 8 bytes. The guard and the rounding are the block's
// overhead; under AddressSanitizer they stay poisoned together with all free
// space, so an overrun, an underrun or a stale near pointer is reported.
#include "local_heap.h"

#include <cstring>
#include <iterator>
#include <map>

#include "faults.h"
#include "no_throw.h"
#include "w16test.h"
#include "win16.h"

#if defined(__SANITIZE_ADDRESS__)
#define W16_HEAP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define W16_HEAP_ASAN 1
#endif
#endif

#ifdef W16_HEAP_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace w16 {
namespace {

constexpr uint32_t kSegmentEnd = static_cast<uint32_t>(kSegmentSize);
// Near addresses below this are never blocks, so that 0 and small offsets
// computed from a null near pointer never reach live data.
constexpr uint32_t kHeapStart = 0x10;
constexpr uint32_t kGuard = 8;
constexpr uint32_t kAlign = 8;
constexpr uint16_t kDefaultHeapSize = 4096;
// The heap grows in steps of this much, so that a header growing by one
// record at a time does not extend it at every call.
constexpr uint32_t kGrowStep = 1024;

alignas(16) uint8_t g_segment[kSegmentSize];

constexpr uint32_t RoundUp(uint32_t n, uint32_t to) { return (n + to - 1) / to * to; }

// Bytes taken from the heap by a block of `size` bytes. The data part is
// never empty, so that the data address of a block at the very end of the
// segment is still below 0x10000.
constexpr uint32_t SpanFor(uint32_t size) {
    return kGuard + (size == 0 ? kAlign : RoundUp(size, kAlign));
}

void Poison(uint32_t offset, uint32_t length) {
#ifdef W16_HEAP_ASAN
    ASAN_POISON_MEMORY_REGION(g_segment + offset, length);
#else
    (void)offset;
    (void)length;
#endif
}

void Unpoison(uint32_t offset, uint32_t length) {
#ifdef W16_HEAP_ASAN
    ASAN_UNPOISON_MEMORY_REGION(g_segment + offset, length);
#else
    (void)offset;
    (void)length;
#endif
}

// A live block, or a free range (whose size is 0). Both lists hold the
// same records, so that a released block's record can move to the free list
// and a block can be given back without allocating.
struct Block {
    uint32_t size;  // bytes asked for; what LocalSize reports
    uint32_t span;  // bytes taken from the heap, guard included
};

using Ranges = std::map<uint32_t, Block>;

class Heap {
public:
    bool Init(uint32_t initialSize) {
        const uint32_t end = RoundUp(kHeapStart + initialSize, kAlign);
        if (end > kSegmentEnd) return false;
        if (!ready_) {
            ready_ = true;
            Poison(0, kSegmentEnd);
        }
        if (end > end_) Extend(end);
        return true;
    }

    void EnsureReady() {
        if (!ready_) Init(kDefaultHeapSize);
    }

    // The data address of a new block, or 0 when no room is left. The
    // block's record is the one allocation, made before the space is taken.
    uint32_t Allocate(uint32_t size) {
        const uint32_t span = SpanFor(size);
        uint32_t start = 0;
        for (const auto& [rangeStart, range] : free_) {
            if (range.span >= span) {
                start = rangeStart;
                break;
            }
        }
        if (start == 0) {
            start = TailStart();
            if (!GrowTo(start + span)) return 0;
        }
        const uint32_t data = start + kGuard;
        blocks_.emplace(data, Block{size, span});
        Carve(start, span);
        Unpoison(data, size);
        return data;
    }

    void Release(uint32_t data) noexcept {
        Ranges::node_type record = blocks_.extract(data);
        const uint32_t span = record.mapped().span;
        AddFree(data - kGuard, span, std::move(record));
    }

    // Grows or shrinks a block where it lies; false when the bytes after it
    // are taken. The block is unchanged on failure.
    bool ResizeInPlace(uint32_t data, uint32_t size, bool zeroInit) {
        Block& b = blocks_.at(data);
        const uint32_t start = data - kGuard;
        const uint32_t span = SpanFor(size);
        if (span > b.span) {
            const uint32_t extra = span - b.span;
            const uint32_t end = start + b.span;
            auto next = free_.find(end);
            const uint32_t avail = next == free_.end() ? 0 : next->second.span;
            if (avail < extra) {
                if (end + avail != end_ || !GrowTo(start + span)) return false;
            }
            Carve(end, extra);
        } else if (span < b.span) {
            AddFree(start + span, b.span - span);
        }
        if (size > b.size) {
            Unpoison(data + b.size, size - b.size);
            if (zeroInit) std::memset(g_segment + data + b.size, 0, size - b.size);
        } else if (size < b.size) {
            Poison(data + size, b.size - size);
        }
        b = Block{size, span};
        return true;
    }

    // Moves a block to a new place of `size` bytes with its contents; the
    // new data address, or 0 with the block untouched.
    uint32_t Move(uint32_t data, uint32_t size, bool zeroInit) {
        const uint32_t oldSize = blocks_.at(data).size;
        const uint32_t moved = Allocate(size);
        if (moved == 0) return 0;
        const uint32_t kept = oldSize < size ? oldSize : size;
        std::memcpy(g_segment + moved, g_segment + data, kept);
        if (zeroInit && size > kept) std::memset(g_segment + moved + kept, 0, size - kept);
        Release(data);
        return moved;
    }

    const Block* Find(uint16_t handle) const {
        auto it = blocks_.find(handle);
        return it == blocks_.end() ? nullptr : &it->second;
    }

    int Count() const { return static_cast<int>(blocks_.size()); }

private:
    // Where a block at the top of the heap would start: the start of the
    // free range that reaches the heap's end, or the end itself.
    uint32_t TailStart() const {
        if (!free_.empty()) {
            auto last = std::prev(free_.end());
            if (last->first + last->second.span == end_) return last->first;
        }
        return end_;
    }

    // Makes the heap reach at least `needEnd`; false past the segment.
    bool GrowTo(uint32_t needEnd) {
        if (needEnd > kSegmentEnd) return false;
        if (needEnd > end_) {
            const uint32_t stepped = RoundUp(needEnd, kGrowStep);
            Extend(stepped < kSegmentEnd ? stepped : kSegmentEnd);
        }
        return true;
    }

    void Extend(uint32_t newEnd) {
        AddFree(end_, newEnd - end_);
        end_ = newEnd;
    }

    // Takes [start, start + length) from the free range that begins at
    // start; what is left of it keeps the range's record.
    void Carve(uint32_t start, uint32_t length) noexcept {
        auto it = free_.find(start);
        const uint32_t rest = it->second.span - length;
        if (rest == 0) {
            free_.erase(it);
            return;
        }
        Ranges::node_type record = free_.extract(it);
        record.key() = start + length;
        record.mapped().span = rest;
        free_.insert(std::move(record));
    }

    // Gives [start, start + length) back, joined to the free ranges it
    // touches. A record is needed only when it touches none: `spare` when
    // given (then nothing is allocated), else a new one, made before
    // anything changes.
    void AddFree(uint32_t start, uint32_t length, Ranges::node_type spare = {}) {
        auto next = free_.find(start + length);
        auto after = free_.lower_bound(start);  // next, when there is one
        auto prev = after == free_.begin() ? free_.end() : std::prev(after);
        if (prev != free_.end() && prev->first + prev->second.span == start) {
            prev->second.span += length;
            if (next != free_.end()) {
                prev->second.span += next->second.span;
                free_.erase(next);
            }
        } else if (next != free_.end()) {
            Ranges::node_type record = free_.extract(next);
            record.key() = start;
            record.mapped().span += length;
            free_.insert(std::move(record));
        } else if (spare) {
            spare.key() = start;
            spare.mapped() = Block{0, length};
            free_.insert(std::move(spare));
        } else {
            free_.emplace(start, Block{0, length});
        }
        Poison(start, length);
    }

    bool ready_ = false;
    uint32_t end_ = kHeapStart;
    Ranges blocks_;  // live blocks by data address
    Ranges free_;    // free ranges by start (span: the length), never adjacent
};

Heap& RawHeap() {
    static Heap heap;
    return heap;
}

Heap& TheHeap() {
    Heap& heap = RawHeap();
    heap.EnsureReady();
    return heap;
}

}  // namespace

uint8_t* SegmentBase() { return g_segment; }

bool LocalHeapInit(uint16_t cbHeapSize) {
    return NoThrow(false, [&] { return RawHeap().Init(cbHeapSize); });
}

}  // namespace w16

// The bookkeeping allocates map nodes; running out of host memory is
// reported as the heap being full rather than thrown across the C interface.
extern "C" {

HLOCAL WINAPI LocalAlloc(UINT fuAllocFlags, UINT fuAlloc) {
    if (w16::CallFails(W16_OP_LOCALALLOC)) return 0;
    return w16::NoThrow<HLOCAL>(0, [&] {
        const uint32_t data = w16::TheHeap().Allocate(fuAlloc);
        if (data && (fuAllocFlags & LMEM_ZEROINIT)) {
            std::memset(w16::SegmentBase() + data, 0, fuAlloc);
        }
        return static_cast<HLOCAL>(data);
    });
}

HLOCAL WINAPI LocalReAlloc(HLOCAL hloc, UINT fuNewSize, UINT fuFlags) {
    if (w16::CallFails(W16_OP_LOCALREALLOC)) return 0;
    return w16::NoThrow<HLOCAL>(0, [&]() -> HLOCAL {
        w16::Heap& heap = w16::TheHeap();
        if (!heap.Find(hloc)) return 0;
        // Blocks carry no attributes that LMEM_MODIFY could change.
        if (fuFlags & LMEM_MODIFY) return hloc;
        const bool zeroInit = (fuFlags & LMEM_ZEROINIT) != 0;
        if (heap.ResizeInPlace(hloc, fuNewSize, zeroInit)) return hloc;
        if (!(fuFlags & LMEM_MOVEABLE)) return 0;
        return static_cast<HLOCAL>(heap.Move(hloc, fuNewSize, zeroInit));
    });
}

HLOCAL WINAPI LocalFree(HLOCAL hloc) {
    return w16::NoThrow<HLOCAL>(hloc, [&]() -> HLOCAL {
        w16::Heap& heap = w16::TheHeap();
        if (!heap.Find(hloc)) return hloc;
        heap.Release(hloc);
        return 0;
    });
}

UINT WINAPI LocalSize(HLOCAL hloc) {
    return w16::NoThrow<UINT>(0, [&]() -> UINT {
        const w16::Block* b = w16::TheHeap().Find(hloc);
        return b ? static_cast<UINT>(b->size) : 0;
    });
}

int W16CountLocalBlocks(void) {
    return w16::NoThrow(0, [] { return w16::TheHeap().Count(); });
}

}  // extern "C"
