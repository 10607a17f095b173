/*
 * Tests a near heap laid inside one simulated segment, where a handle is the block's 16-bit offset
 * and w16::NearToPtr turns it into a host pointer. Blocks are allocated, grown, shrunk, moved and
 * freed with LocalAlloc, LocalReAlloc and LocalFree, then filled with a position-dependent pattern
 * to check that no change to one block disturbs another. The fixture frees every handle passed to
 * Keep, clears scheduled failures and expects the block count seen at SetUp, so a handle that may
 * change is kept only once it is final. Under AddressSanitizer two more tests check which segment
 * bytes are poisoned.
 */
#include "local_heap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "w16test.h"
#include "win16.h"

#if defined(__SANITIZE_ADDRESS__)
// Set when GCC's __SANITIZE_ADDRESS__ or Clang's address_sanitizer feature shows that
// AddressSanitizer is on; it enables the poisoning tests at the end.
#define KERNEL_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KERNEL_TEST_ASAN 1
#endif
#endif
#ifdef KERNEL_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

uint8_t* At(HLOCAL h) { return static_cast<uint8_t*>(w16::NearToPtr(h)); }

// Handle 0 is no block, and At gives no bytes for it: the fill refuses it
// rather than write through the null pointer.
void FillPattern(HLOCAL h, UINT n, uint8_t seed) {
    uint8_t* const bytes = At(h);
    ASSERT_NE(bytes, nullptr) << "no block to fill";
    // Byte i gets seed + 7i truncated to 8 bits, so seed 3 gives 3, 10, 17 and so on; HasPattern
    // checks the same sequence.
    for (UINT i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
}

::testing::AssertionResult HasPattern(HLOCAL h, UINT n, uint8_t seed) {
    for (UINT i = 0; i < n; ++i) {
        if (At(h)[i] != static_cast<uint8_t>(seed + i * 7)) {
            return ::testing::AssertionFailure() << "byte " << i << " of block " << h;
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult AllZero(HLOCAL h, UINT from, UINT to) {
    for (UINT i = from; i < to; ++i) {
        if (At(h)[i] != 0) return ::testing::AssertionFailure() << "byte " << i << " not 0";
    }
    return ::testing::AssertionSuccess();
}

// The half-open ranges [a, a + na) and [b, b + nb) meet when each starts before the other ends.
bool Overlap(HLOCAL a, UINT na, HLOCAL b, UINT nb) { return a < b + nb && b < a + na; }

// Every test leaves the heap as it found it.
class LocalHeap : public ::testing::Test {
protected:
    void SetUp() override { blocksBefore_ = W16CountLocalBlocks(); }
    void TearDown() override {
        // LocalFree answers 0 when it frees a block and the handle itself when it refuses one.
        for (HLOCAL h : owned_) EXPECT_EQ(LocalFree(h), 0) << "block " << h;
        // Otherwise a scheduled failure that was never reached would hit the next test's calls.
        W16ClearFailures();
        EXPECT_EQ(W16CountLocalBlocks(), blocksBefore_);
    }
    HLOCAL Keep(HLOCAL h) {
        if (h) owned_.push_back(h);
        return h;
    }
    // Allocates `size`-byte blocks until the heap refuses one.
    void FillHeap(UINT size) {
        while (HLOCAL h = LocalAlloc(LMEM_FIXED, size)) Keep(h);
    }

    std::vector<HLOCAL> owned_;
    int blocksBefore_ = 0;
};

TEST_F(LocalHeap, HandleIsTheNearAddressOfTheBlock) {
    const HLOCAL a = Keep(LocalAlloc(LMEM_FIXED, 10));
    const HLOCAL b = Keep(LocalAlloc(LMEM_MOVEABLE, 1));
    const HLOCAL c = Keep(LocalAlloc(LPTR, 33));
    for (HLOCAL h : {a, b, c}) {
        ASSERT_NE(h, 0);
        EXPECT_GE(h, 16) << "the low part of the segment is never a block";
        EXPECT_EQ(h % 2, 0) << "blocks are aligned";
        EXPECT_EQ(w16::PtrToNear(w16::NearToPtr(h)), h);
    }
    EXPECT_EQ(LocalSize(a), 10);
    EXPECT_EQ(LocalSize(b), 1);
    EXPECT_EQ(LocalSize(c), 33);
    EXPECT_FALSE(Overlap(a, 10, b, 1));
    EXPECT_FALSE(Overlap(a, 10, c, 33));
    EXPECT_FALSE(Overlap(b, 1, c, 33));
    FillPattern(a, 10, 1);
    FillPattern(b, 1, 2);
    FillPattern(c, 33, 3);
    EXPECT_TRUE(HasPattern(a, 10, 1));
    EXPECT_TRUE(HasPattern(b, 1, 2));
    EXPECT_TRUE(HasPattern(c, 33, 3));
}

TEST_F(LocalHeap, ZeroInitClearsRecycledBytes) {
    const HLOCAL dirty = LocalAlloc(LMEM_FIXED, 64);
    ASSERT_NE(dirty, 0);
    std::memset(At(dirty), 0xAB, 64);
    ASSERT_EQ(LocalFree(dirty), 0);
    for (UINT flags : {LPTR, LHND}) {
        const HLOCAL h = LocalAlloc(flags, 64);
        // LPTR and LHND both zero the block, and each reuses the dirty 64-byte place, so the
        // zeroing must clear the earlier owner's bytes.
        ASSERT_EQ(h, dirty) << "first fit takes the freed place again";
        EXPECT_TRUE(AllZero(h, 0, 64));
        std::memset(At(h), 0xAB, 64);
        ASSERT_EQ(LocalFree(h), 0);
    }
}

TEST_F(LocalHeap, CountFollowsAllocationsAndFrees) {
    const int before = W16CountLocalBlocks();
    const HLOCAL a = LocalAlloc(LPTR, 16);
    const HLOCAL b = LocalAlloc(LPTR, 0);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b) << "an empty block is still a block of its own";
    EXPECT_EQ(W16CountLocalBlocks(), before + 2);
    // Growing to 2000 bytes may move the block, but it remains one block, so the count is
    // unchanged.
    const HLOCAL a2 = LocalReAlloc(a, 2000, LMEM_MOVEABLE);
    ASSERT_NE(a2, 0);
    EXPECT_EQ(W16CountLocalBlocks(), before + 2);
    EXPECT_EQ(LocalFree(a2), 0);
    EXPECT_EQ(LocalFree(b), 0);
    EXPECT_EQ(W16CountLocalBlocks(), before);
}

TEST_F(LocalHeap, GrowsPastItsInitialSize) {
    HLOCAL blocks[5];
    for (int i = 0; i < 5; ++i) {
        // Five 3000-byte blocks, 15000 bytes in all, are held at once, and their patterns are
        // checked only after all exist.
        blocks[i] = Keep(LocalAlloc(LMEM_FIXED, 3000));
        ASSERT_NE(blocks[i], 0) << "block " << i;
        FillPattern(blocks[i], 3000, static_cast<uint8_t>(i));
    }
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(HasPattern(blocks[i], 3000, static_cast<uint8_t>(i)));
}

TEST_F(LocalHeap, ExhaustionFailsCleanlyAndCorruptsNothing) {
    FillHeap(1000);
    // Sixty 1000-byte blocks are at least 60000 bytes of the 64K segment.
    ASSERT_GE(owned_.size(), 60u) << "nearly the whole segment is heap";
    for (size_t i = 0; i < owned_.size(); ++i) FillPattern(owned_[i], 1000, uint8_t(i));
    for (UINT size : {1000u, 0xFFFFu, 0xFFFEu, 0xFFF9u, 0x8000u}) {
        EXPECT_EQ(LocalAlloc(LMEM_FIXED, size), 0) << size;
    }
    // A failed growth must leave the block's size and bytes as they were.
    EXPECT_EQ(LocalReAlloc(owned_[0], 0xFFFF, LMEM_MOVEABLE), 0);
    EXPECT_EQ(LocalSize(owned_[0]), 1000);
    for (size_t i = 0; i < owned_.size(); ++i) {
        EXPECT_TRUE(HasPattern(owned_[i], 1000, uint8_t(i)));
    }
}

TEST_F(LocalHeap, SizesNearTheSegmentSizeNeverWrap) {
    // Sizes within a few bytes of 64K must be refused rather than wrap; for example 0xFFFF + 8 =
    // 0x10007, which reads as 7 if held in 16 bits.
    for (UINT size : {0xFFFFu, 0xFFFEu, 0xFFF8u, 0xFFF0u}) {
        EXPECT_EQ(LocalAlloc(LPTR, size), 0) << size;
    }
    const HLOCAL h = Keep(LocalAlloc(LPTR, 8));
    ASSERT_NE(h, 0);
    FillPattern(h, 8, 9);
    for (UINT size : {0xFFFFu, 0xFFFEu, 0xFFF8u}) {
        // Every flag mix, including 0, which forbids moving, must refuse without touching the
        // 8-byte block.
        for (UINT flags : {0, LMEM_MOVEABLE, LHND}) {
            EXPECT_EQ(LocalReAlloc(h, size, flags), 0) << size << " flags " << flags;
        }
    }
    EXPECT_EQ(LocalSize(h), 8);
    EXPECT_TRUE(HasPattern(h, 8, 9));
}

TEST_F(LocalHeap, LargestBlockComesCloseToTheSegment) {
    // Binary search keeps low allocatable and high not. Each probe halves the gap, so about 16
    // probes find the largest block, and each success is freed at once so that probes do not
    // affect one another.
    UINT low = 0, high = 0xFFFF;  // low can be had, high cannot
    while (high - low > 1) {
        const UINT mid = low + (high - low) / 2;
        const HLOCAL h = LocalAlloc(LMEM_FIXED, mid);
        if (h) {
            EXPECT_EQ(LocalFree(h), 0);
            low = mid;
        } else {
            high = mid;
        }
    }
    EXPECT_GE(low, 65000u);
}

// A toolbar header: 16 bytes, grown by one 6-byte record at a time while
// another small block (its strip list) lives beside it.
TEST_F(LocalHeap, HeaderGrowsToThousandsOfRecords) {
    HLOCAL header = LocalAlloc(LPTR, 16);
    const HLOCAL strips = Keep(LocalAlloc(LPTR, 8));
    ASSERT_TRUE(header && strips);
    int records = 0;
    for (;;) {
        // Record n ends at byte 16 + 6(n + 1): the first growth asks for 22 bytes and writes
        // record 0's marker at byte 16.
        const UINT size = 16 + 6 * (records + 1);
        const HLOCAL grown = LocalReAlloc(header, size, LMEM_MOVEABLE);
        // On failure the old handle stays valid and unchanged, which the checks after the loop
        // rely on.
        if (!grown) break;
        header = grown;
        At(header)[size - 6] = static_cast<uint8_t>(records);
        ++records;
    }
    // Kept only now, because every growth may change the handle.
    Keep(header);
    // 10000 records are 60016 bytes, held alongside the separate 8-byte strip block.
    EXPECT_GE(records, 10000);
    EXPECT_EQ(LocalSize(header), 16u + 6u * records) << "the failed growth left it as it was";
    for (int i = 0; i < records; ++i) {
        ASSERT_EQ(At(header)[16 + 6 * i], static_cast<uint8_t>(i)) << "record " << i;
    }
}

TEST_F(LocalHeap, MovingReallocationKeepsContents) {
    // a is not kept because it is expected to move; the moved handle is kept instead.
    const HLOCAL a = LocalAlloc(LMEM_FIXED, 100);
    const HLOCAL b = Keep(LocalAlloc(LMEM_FIXED, 100));
    ASSERT_TRUE(a && b);
    ASSERT_GT(b, a) << "b sits right after a, so a cannot grow in place";
    FillPattern(a, 100, 5);
    FillPattern(b, 100, 6);

    EXPECT_EQ(LocalReAlloc(a, 500, LMEM_FIXED), 0) << "without LMEM_MOVEABLE it cannot move";
    EXPECT_EQ(LocalSize(a), 100);
    EXPECT_TRUE(HasPattern(a, 100, 5));

    const HLOCAL moved = Keep(LocalReAlloc(a, 500, LMEM_MOVEABLE | LMEM_ZEROINIT));
    ASSERT_NE(moved, 0);
    EXPECT_NE(moved, a);
    EXPECT_EQ(LocalSize(moved), 500);
    EXPECT_TRUE(HasPattern(moved, 100, 5));
    EXPECT_TRUE(AllZero(moved, 100, 500));
    EXPECT_TRUE(HasPattern(b, 100, 6));
    EXPECT_EQ(LocalSize(a), 0) << "the old handle is stale";
    EXPECT_EQ(LocalFree(a), a);
}

TEST_F(LocalHeap, InPlaceGrowthAndShrink) {
    const HLOCAL h = Keep(LocalAlloc(LMEM_FIXED, 40));
    ASSERT_NE(h, 0);
    // Dirty the bytes after the block, so that zero-filling is seen.
    const HLOCAL after = LocalAlloc(LMEM_FIXED, 200);
    ASSERT_EQ(after, h + 48) << "first fit puts it right after, past the 8-byte guard";
    // Filling it with 0xCD and then freeing it leaves dirty bytes in the free space that h grows
    // into.
    std::memset(At(after), 0xCD, 200);
    ASSERT_EQ(LocalFree(after), 0);

    FillPattern(h, 40, 3);
    ASSERT_EQ(LocalReAlloc(h, 100, LMEM_ZEROINIT), h) << "free space after it: grows in place";
    EXPECT_TRUE(HasPattern(h, 40, 3));
    EXPECT_TRUE(AllZero(h, 40, 100));

    ASSERT_EQ(LocalReAlloc(h, 20, LMEM_MOVEABLE), h) << "shrinking never moves";
    EXPECT_EQ(LocalSize(h), 20);
    EXPECT_TRUE(HasPattern(h, 20, 3));

    ASSERT_EQ(LocalReAlloc(h, 30, LMEM_FIXED), h) << "within its rounding";
    EXPECT_EQ(LocalSize(h), 30);

    const HLOCAL next = Keep(LocalAlloc(LMEM_FIXED, 8));
    // 40 is the 30-byte block rounded to 32 plus the 8-byte guard, so the rest of its old 100-byte
    // place has gone back to free space.
    EXPECT_EQ(next, h + 40) << "the bytes given back by shrinking are reused";
    // Shrinking to 0 bytes keeps the block alive under the same handle.
    EXPECT_EQ(LocalReAlloc(h, 0, LMEM_FIXED), h);
    EXPECT_EQ(LocalSize(h), 0);
}

TEST_F(LocalHeap, ModifyChangesNothing) {
    const HLOCAL h = Keep(LocalAlloc(LMEM_FIXED, 12));
    ASSERT_NE(h, 0);
    // With LMEM_MODIFY the size argument is not applied, so 0 does not shrink the block.
    EXPECT_EQ(LocalReAlloc(h, 0, LMEM_MODIFY | LMEM_MOVEABLE), h);
    EXPECT_EQ(LocalSize(h), 12);
}

TEST_F(LocalHeap, InvalidHandlesAreRefused) {
    const HLOCAL live = Keep(LocalAlloc(LMEM_FIXED, 64));
    const HLOCAL stale = LocalAlloc(LMEM_FIXED, 64);
    ASSERT_TRUE(live && stale);
    ASSERT_EQ(LocalFree(stale), 0);
    // Small offsets in the reserved low part, odd and interior offsets of a live block, the place
    // 8 bytes before it, a freed block and offsets near the top of the segment.
    const HLOCAL invalid[] = {0,
                              1,
                              8,
                              15,
                              static_cast<HLOCAL>(live + 1),
                              static_cast<HLOCAL>(live + 2),
                              static_cast<HLOCAL>(live + 8),
                              static_cast<HLOCAL>(live - 8),
                              stale,
                              0x8000,
                              0xFFFF,
                              0xFFFE};
    // No refused call may change the block count or the live block.
    const int count = W16CountLocalBlocks();
    for (HLOCAL h : invalid) {
        EXPECT_EQ(LocalSize(h), 0) << h;
        EXPECT_EQ(LocalReAlloc(h, 10, LMEM_MOVEABLE), 0) << h;
        EXPECT_EQ(LocalFree(h), h) << h;
    }
    EXPECT_EQ(W16CountLocalBlocks(), count);
    EXPECT_EQ(LocalSize(live), 64);
}

TEST_F(LocalHeap, ScheduledFailures) {
    const unsigned long allocCalls = W16CallCount(W16_OP_LOCALALLOC);
    // The second LocalAlloc from now fails; the calls on either side succeed, and the failed call
    // is still counted.
    W16FailNthCall(W16_OP_LOCALALLOC, 2);
    const HLOCAL a = LocalAlloc(LPTR, 8);
    ASSERT_NE(a, 0);
    EXPECT_EQ(LocalAlloc(LPTR, 8), 0);
    const HLOCAL c = Keep(LocalAlloc(LPTR, 8));
    EXPECT_NE(c, 0);
    EXPECT_EQ(W16CallCount(W16_OP_LOCALALLOC), allocCalls + 3);

    FillPattern(a, 8, 4);
    // Here the very next LocalReAlloc fails, and the block must keep its size and bytes.
    W16FailNthCall(W16_OP_LOCALREALLOC, 1);
    EXPECT_EQ(LocalReAlloc(a, 16, LMEM_MOVEABLE), 0);
    EXPECT_EQ(LocalSize(a), 8);
    EXPECT_TRUE(HasPattern(a, 8, 4));
    // a itself was never kept: if growth moves it the old handle goes stale, so only the result is
    // kept.
    const HLOCAL grown = Keep(LocalReAlloc(a, 16, LMEM_MOVEABLE));
    ASSERT_NE(grown, 0) << "the next call is not scheduled to fail";
    EXPECT_TRUE(HasPattern(grown, 8, 4));
}

TEST_F(LocalHeap, InitialSizeMustFitTheSegment) {
    const HLOCAL h = Keep(LocalAlloc(LMEM_FIXED, 20));
    ASSERT_NE(h, 0);
    FillPattern(h, 20, 8);
    // A heap size that cannot fit in the segment is refused; re-initialising with 8192 or 0
    // succeeds without dropping blocks already made.
    EXPECT_FALSE(w16::LocalHeapInit(0xFFFF));
    EXPECT_TRUE(w16::LocalHeapInit(8192));
    EXPECT_TRUE(w16::LocalHeapInit(0));
    EXPECT_TRUE(HasPattern(h, 20, 8)) << "blocks already made stay valid";
    EXPECT_EQ(LocalSize(h), 20);
}

#ifdef KERNEL_TEST_ASAN
bool Poisoned(uint32_t nearAddress) {
    // Near offsets count from w16::SegmentBase, so the sanitizer is asked about the host address.
    return __asan_address_is_poisoned(w16::SegmentBase() + nearAddress) != 0;
}

TEST_F(LocalHeap, SanitizerSeesFreeSpaceOverheadAndOldPlaces) {
    const HLOCAL a = LocalAlloc(LMEM_FIXED, 13);
    const HLOCAL b = Keep(LocalAlloc(LMEM_FIXED, 8));
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(Poisoned(0)) << "null";
    EXPECT_TRUE(Poisoned(a - 1)) << "the guard before a block";
    EXPECT_FALSE(Poisoned(a));
    EXPECT_FALSE(Poisoned(a + 12));
    // 13 bytes of data leave the rest of the block's rounded size poisoned, so a byte one past the
    // end is caught.
    EXPECT_TRUE(Poisoned(a + 13)) << "the rounding after the data";
    const HLOCAL moved = Keep(LocalReAlloc(a, 300, LMEM_MOVEABLE));
    ASSERT_NE(moved, a);
    EXPECT_TRUE(Poisoned(a)) << "the place a block moved from";
    EXPECT_FALSE(Poisoned(moved + 299));
    EXPECT_TRUE(Poisoned(moved + 300));
    ASSERT_EQ(LocalReAlloc(moved, 100, LMEM_FIXED), moved);
    EXPECT_TRUE(Poisoned(moved + 100)) << "bytes given back by shrinking";
}

TEST_F(LocalHeap, SanitizerCatchesStaleNearPointer) {
    const HLOCAL a = LocalAlloc(LMEM_FIXED, 16);
    const HLOCAL b = Keep(LocalAlloc(LMEM_FIXED, 16));
    ASSERT_TRUE(a && b);
    const HLOCAL moved = Keep(LocalReAlloc(a, 64, LMEM_MOVEABLE));
    ASSERT_NE(moved, a);
    // A pointer to a's old place after it moved; volatile keeps the write from being optimised
    // away, and the write must end the process with AddressSanitizer's use-after-poison report.
    volatile uint8_t* stale = At(a);
    EXPECT_DEATH(stale[0] = 1, "use-after-poison");
}
#endif

}  // namespace
