// Kernel calls with each of their host allocations refused in turn: the
// call gives its failure result with the module, its resources, the
// libraries and the local heap as they were.
#include <cstring>
#include <string>
#include <vector>

#include "local_heap.h"
#include "oom.h"
#include "packed_dib.h"
#include "w16host.h"

namespace {

using oom::EachAllocation;
using oom::OutOfMemory;

// A packed DIB whose pixel at (x, y) uses colour index (x ^ y) % 16. Its bytes are both the
// resource that is added and what LoadResource must give back.
std::vector<uint8_t> Glyph() {
    return testsupport::PackedDib({}, testsupport::MappedAndOtherColours(),
                                  [](int x, int y) { return (x ^ y) % 16; });
}

// Three stages, each with its allocations refused in turn: creating a module, adding a bitmap
// resource to it, and loading that resource. A refused step must leave no trace. Created modules
// and loaded resources are undone after each run, but the added resource stays.
TEST_F(OutOfMemory, ModulesAndResourcesStayAsTheyWere) {
    const std::vector<uint8_t> dib = Glyph();
    const std::size_t modules = EachAllocation([&](std::size_t nth) {
        failing::Arm(nth);
        const HINSTANCE module = W16CreateModule("OOMHOST");
        const bool refused = failing::Disarm();
        EXPECT_EQ(module != 0, !refused) << "allocation " << nth;
        // After a refusal, module is zero and no module may stand under the name; after success,
        // the name must lead to the new module.
        EXPECT_EQ(GetModuleHandle("OOMHOST"), module);
        if (module) {
            EXPECT_TRUE(W16DestroyModule(module));
        }
        return refused;
    });
    EXPECT_GT(modules, 0u);

    // Made unarmed; it holds the resource for the next two stages and is destroyed at the end.
    const HINSTANCE module = W16CreateModule("OOMHOST");
    // Runs stop at the first one that completes, so the resource is added exactly once and is
    // still there for the load stage.
    const std::size_t added = EachAllocation([&](std::size_t nth) {
        failing::Arm(nth);
        const int error = W16AddBitmapResource(module, 5, dib.data(), dib.size());
        const bool refused = failing::Disarm();
        EXPECT_EQ(error, refused ? W16_ERR_NOMEM : W16_OK) << "allocation " << nth;
        // Not there after a refusal: the next try adds it afresh.
        EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(5), RT_BITMAP) != 0, !refused);
        return refused;
    });
    EXPECT_GT(added, 0u);

    const HRSRC found = FindResource(module, MAKEINTRESOURCE(5), RT_BITMAP);
    // Read once; each completed load is freed again, so every run starts from this count.
    const int loaded = W16CountLoadedResources();
    const std::size_t loads = EachAllocation([&](std::size_t nth) {
        failing::Arm(nth);
        const HGLOBAL global = LoadResource(module, found);
        const bool refused = failing::Disarm();
        EXPECT_EQ(global != 0, !refused) << "allocation " << nth;
        EXPECT_EQ(W16CountLoadedResources(), loaded + (global != 0));
        if (global) {
            // The locked data must be, byte for byte, the DIB that was added.
            EXPECT_EQ(std::memcmp(LockResource(global), dib.data(), dib.size()), 0);
            GlobalUnlock(global);
            FreeResource(global);
        }
        return refused;
    });
    EXPECT_GT(loads, 0u);
    EXPECT_TRUE(W16DestroyModule(module));
}

// Counts calls of Entry; Entry returns the new count, which starts at one.
int EntryCalls = 0;
int Entry(HINSTANCE, WORD, WORD, LPSTR) { return ++EntryCalls; }
intptr_t WINAPI Exported(void) { return 42; }

// Registration runs under refusals, with a new name each time. Then loading of the last registered
// name runs under refusals. A refused load must give 8, leave no module under the name and make no
// call to Entry.
TEST_F(OutOfMemory, LibrariesRegisterAndLoadWholeOrNotAtAll) {
    static const W16EXPORT exports[] = {{"OOMPROC", 1, Exported}};
    std::vector<std::string> names;
    const std::size_t registrations = EachAllocation([&](std::size_t nth) {
        // A library registered once stays: every try registers a new name.
        names.push_back("OOMLIB" + std::to_string(nth));
        const W16LIBRARY lib{names.back().c_str(), "", 512, Entry, nullptr, exports, 1};
        failing::Arm(nth);
        const BOOL registered = W16RegisterLibrary(&lib);
        const bool refused = failing::Disarm();
        EXPECT_EQ(registered, refused ? FALSE : TRUE) << "allocation " << nth;
        const HINSTANCE h = LoadLibrary(names.back().c_str());
        // Values of 32 and above are instances, as LoadLibrary reports success; a name whose
        // registration was refused must not load.
        EXPECT_EQ(h >= 32, registered != FALSE) << "allocation " << nth;
        if (h >= 32) FreeLibrary(h);
        return refused;
    });
    EXPECT_GT(registrations, 0u);

    // Loading: "not enough memory" (8), with no instance and no start-up.
    const char* last = names.back().c_str();
    const std::size_t loads = EachAllocation([&](std::size_t nth) {
        // Taken before arming, so each run can check that Entry ran once for a completed load and
        // not at all for a refused one.
        const int entries = EntryCalls;
        failing::Arm(nth);
        const HINSTANCE h = LoadLibrary(last);
        const bool refused = failing::Disarm();
        if (refused) {
            EXPECT_EQ(h, 8) << "allocation " << nth;
        } else {
            EXPECT_GE(h, 32);
        }
        EXPECT_EQ(GetModuleHandle(last), h >= 32 ? h : 0);
        EXPECT_EQ(EntryCalls, entries + (h >= 32));
        if (h >= 32) {
            // The export was registered as OOMPROC; the test expects a lower-case lookup to find
            // it all the same.
            EXPECT_EQ(GetProcAddress(h, "oomproc"), Exported);
            FreeLibrary(h);
        }
        return refused;
    });
    EXPECT_GT(loads, 0u);
}

// Three stages: LocalAlloc under refusals, LocalReAlloc of the hemmed-in middle block under
// refusals, and a LocalFree with every allocation refused.
TEST_F(OutOfMemory, TheLocalHeapStaysAsItWas) {
    // Three blocks side by side, so that the middle one can neither grow in
    // place nor be given back by joining a free neighbour.
    const HLOCAL first = LocalAlloc(LMEM_FIXED, 24);
    const HLOCAL middle = LocalAlloc(LMEM_MOVEABLE, 24);
    const HLOCAL last = LocalAlloc(LMEM_FIXED, 24);
    ASSERT_TRUE(first && middle && last);
    // Fills the middle block, so that each move can check its first 24 bytes went with it.
    std::memset(w16::NearToPtr(middle), 0x5C, 24);

    const std::size_t allocs = EachAllocation([&](std::size_t nth) {
        const int blocks = W16CountLocalBlocks();
        failing::Arm(nth);
        const HLOCAL h = LocalAlloc(LPTR, 40);
        const bool refused = failing::Disarm();
        EXPECT_EQ(h != 0, !refused) << "allocation " << nth;
        EXPECT_EQ(W16CountLocalBlocks(), blocks + (h != 0));
        if (h) {
            EXPECT_EQ(LocalFree(h), 0);
        }
        return refused;
    });
    EXPECT_GT(allocs, 0u);

    // Follows the middle block's current handle. A completed move replaces it, and runs stop at
    // the first completed move.
    HLOCAL moving = middle;
    const std::size_t moves = EachAllocation([&](std::size_t nth) {
        failing::Arm(nth);
        const HLOCAL moved = LocalReAlloc(moving, 200, LMEM_MOVEABLE);
        const bool refused = failing::Disarm();
        EXPECT_EQ(moved != 0, !refused) << "allocation " << nth;
        const HLOCAL now = moved ? moved : moving;
        // A refused move keeps the old 24-byte block; a completed one gives a block of 200 bytes.
        EXPECT_EQ(LocalSize(now), moved ? 200u : 24u);
        const auto* bytes = static_cast<const uint8_t*>(w16::NearToPtr(now));
        for (int i = 0; i < 24; ++i) EXPECT_EQ(bytes[i], 0x5C) << i;
        if (moved) {
            EXPECT_EQ(LocalSize(moving), 0u) << "the old place is free";
            moving = moved;
        }
        return refused;
    });
    EXPECT_GT(moves, 0u);
    // The three original blocks, with the middle one at its moved handle, are given back;
    // LocalFree gives zero on success.
    for (HLOCAL h : {first, moving, last}) EXPECT_EQ(LocalFree(h), 0);

    // Giving a block back needs no memory, even between two live blocks.
    const HLOCAL x = LocalAlloc(LMEM_FIXED, 100), y = LocalAlloc(LMEM_FIXED, 100),
                 z = LocalAlloc(LMEM_FIXED, 100);
    ASSERT_TRUE(x && y && z);
    const int blocks = W16CountLocalBlocks();
    // Refuses the first allocation and every one after it, so any allocation that LocalFree tried
    // to make would be refused.
    failing::Arm(1, true);
    const HLOCAL kept = LocalFree(y);
    // What is checked is that LocalFree gave zero and removed one block, not whether a refusal
    // took place.
    failing::Disarm();
    EXPECT_EQ(kept, 0);
    EXPECT_EQ(W16CountLocalBlocks(), blocks - 1);
    EXPECT_EQ(LocalFree(x), 0);
    EXPECT_EQ(LocalFree(z), 0);
}

}  // namespace
