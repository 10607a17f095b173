/*
 * Exercises the kernel's list of built-in libraries: a W16LIBRARY description is registered once,
 * then loaded with LoadLibrary or W16LoadImplicit, looked up with GetModuleHandle and
 * GetProcAddress, and released with FreeLibrary. The test library's start-up and exit procedures
 * record every call in g_calls. Start-up takes a local block that exit gives back, so the
 * fixture's check that the local block count ends where it began also shows each start-up was
 * matched by an exit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dib_bytes.h"
#include "w16host.h"
#include "w16test.h"
#include "win16.h"

namespace {

// What the test library's start-up and exit procedure saw. The registry of
// libraries lives as long as the process, so each test registers libraries
// under names of its own.
struct Calls {
    int entries = 0;
    int weps = 0;
    HINSTANCE hInstance = 0;
    WORD dataSeg = 0;
    WORD heapSize = 0;
    std::string cmdLine;
    int wepArg = -1;
    HLOCAL block = 0;  // allocated by the start-up in the library's heap
    // What the next start-up returns; with 0 the load fails and no block is taken, so nothing is
    // left over for an exit that never runs.
    int entryResult = 1;
};
Calls g_calls;

int TestEntry(HINSTANCE hInstance, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine) {
    ++g_calls.entries;
    g_calls.hInstance = hInstance;
    g_calls.dataSeg = wDataSeg;
    g_calls.heapSize = cbHeapSize;
    g_calls.cmdLine = lpszCmdLine ? lpszCmdLine : "(null)";
    if (g_calls.entryResult) g_calls.block = LocalAlloc(LPTR, 32);
    return g_calls.entryResult;
}

int TestWep(int bSystemExit) {
    ++g_calls.weps;
    g_calls.wepArg = bSystemExit;
    LocalFree(g_calls.block);
    g_calls.block = 0;
    return 1;
}

// Each procedure returns its own letter, so calling through a looked-up address shows which export
// was reached.
intptr_t WINAPI ProcA() { return 'A'; }
intptr_t WINAPI ProcB() { return 'B'; }
intptr_t WINAPI ProcC() { return 'C'; }

// Two named exports with ordinals 7 and 1, and one with no name that can only be found by ordinal
// 12.
const W16EXPORT kExports[] = {
    {"CreateThing", 7, ProcA},
    {"WEP", 1, ProcB},
    {nullptr, 12, ProcC},
};

W16LIBRARY Describe(const char* module, WORD heap = 1024) {
    // Three is the number of entries in kExports.
    return W16LIBRARY{module, "kernel test library", heap, TestEntry, TestWep, kExports, 3};
}

class Libraries : public ::testing::Test {
protected:
    void SetUp() override {
        // g_calls is process-wide, so each test starts from zeroed counters and a start-up that
        // succeeds.
        g_calls = Calls{};
        blocksBefore_ = W16CountLocalBlocks();
    }
    void TearDown() override { EXPECT_EQ(W16CountLocalBlocks(), blocksBefore_); }
    int blocksBefore_ = 0;
};

TEST_F(Libraries, FirstLoadStartsItLastFreeEndsIt) {
    const W16LIBRARY lib = Describe("KTCOUNT", 2048);
    ASSERT_TRUE(W16RegisterLibrary(&lib));

    const HINSTANCE h = LoadLibrary("ktcount");
    // Handles below 32 are error codes, so success is checked with ASSERT_GE.
    ASSERT_GE(h, 32);
    EXPECT_EQ(g_calls.entries, 1);
    EXPECT_EQ(g_calls.hInstance, h);
    EXPECT_EQ(g_calls.dataSeg, h) << "a library's instance is its data segment";
    EXPECT_EQ(g_calls.heapSize, 2048);
    EXPECT_EQ(g_calls.cmdLine, "");
    EXPECT_NE(g_calls.block, 0) << "its local heap works during start-up";
    EXPECT_EQ(GetModuleHandle("KTCOUNT"), h);

    // A path, an extension or a different letter case still finds the module by its base name, and
    // each such load only adds a reference.
    EXPECT_EQ(LoadLibrary("C:\\WINDOWS\\SYSTEM\\KTCount.DLL"), h);
    EXPECT_EQ(LoadLibrary("ktcount.dll"), h);
    EXPECT_EQ(g_calls.entries, 1) << "later loads only count";

    // Three loads need three frees: the first two leave it loaded, and the third runs the exit
    // procedure with argument 0.
    FreeLibrary(h);
    FreeLibrary(h);
    EXPECT_EQ(g_calls.weps, 0);
    EXPECT_EQ(GetModuleHandle("ktcount"), h);
    FreeLibrary(h);
    EXPECT_EQ(g_calls.weps, 1);
    EXPECT_EQ(g_calls.wepArg, 0);
    EXPECT_EQ(GetModuleHandle("ktcount"), 0);
    EXPECT_EQ(GetProcAddress(h, "CreateThing"), nullptr) << "the instance is gone";
    FreeLibrary(h);
    EXPECT_EQ(g_calls.weps, 1) << "one free too many does nothing";

    // The description stays registered after the last free, so a new load makes a new instance and
    // runs start-up again.
    const HINSTANCE again = LoadLibrary("KTCOUNT");
    ASSERT_GE(again, 32);
    EXPECT_NE(again, h);
    EXPECT_EQ(g_calls.entries, 2) << "loaded afresh";
    FreeLibrary(again);
    EXPECT_EQ(g_calls.weps, 2);
}

TEST_F(Libraries, FailedStartUpFailsTheLoad) {
    const W16LIBRARY lib = Describe("KTREFUSE");
    ASSERT_TRUE(W16RegisterLibrary(&lib));
    g_calls.entryResult = 0;
    const HINSTANCE failed = LoadLibrary("KTREFUSE");
    EXPECT_LT(failed, 32);
    EXPECT_EQ(g_calls.entries, 1);
    EXPECT_EQ(g_calls.weps, 0) << "a library that did not start is not ended";
    EXPECT_EQ(GetModuleHandle("KTREFUSE"), 0);

    g_calls.entryResult = 1;
    const HINSTANCE h = LoadLibrary("KTREFUSE");
    ASSERT_GE(h, 32);
    EXPECT_EQ(g_calls.entries, 2);
    FreeLibrary(h);
    EXPECT_EQ(g_calls.weps, 1);
}

TEST_F(Libraries, HeapThatCannotFitFailsTheLoad) {
    // A 0xFFFF-byte heap request is refused before start-up runs, and no module is left behind.
    const W16LIBRARY lib = Describe("KTBIGHEAP", 0xFFFF);
    ASSERT_TRUE(W16RegisterLibrary(&lib));
    EXPECT_LT(LoadLibrary("KTBIGHEAP"), 32);
    EXPECT_EQ(g_calls.entries, 0);
    EXPECT_EQ(GetModuleHandle("KTBIGHEAP"), 0);
}

TEST_F(Libraries, UnknownNamesAreFileNotFound) {
    // Code 2 (file not found) answers unknown, null and empty names alike; FreeLibrary(0) must
    // simply return.
    EXPECT_EQ(LoadLibrary("KTNOSUCH"), 2);
    EXPECT_EQ(LoadLibrary(nullptr), 2);
    EXPECT_EQ(LoadLibrary(""), 2);
    EXPECT_EQ(W16LoadImplicit("KTNOSUCH"), 2);
    EXPECT_EQ(GetModuleHandle("KTNOSUCH"), 0);
    EXPECT_EQ(GetModuleHandle(nullptr), 0);
    FreeLibrary(0);
}

TEST_F(Libraries, GetProcAddressByNameAndOrdinal) {
    const W16LIBRARY lib = Describe("KTPROCS");
    ASSERT_TRUE(W16RegisterLibrary(&lib));
    const HINSTANCE h = LoadLibrary("KTPROCS");
    ASSERT_GE(h, 32);
    const HINSTANCE host = W16CreateModule("KTPROCHOST");
    // Name lookups ignore case, MAKEINTRESOURCE values are looked up as ordinals, and a module
    // from W16CreateModule or handle 0 has no exports to find.
    struct Case {
        const char* what;
        HINSTANCE module;
        LPCSTR name;
        FARPROC expected;
    } cases[] = {
        {"name", h, "CreateThing", ProcA},
        {"name in other case", h, "CREATETHING", ProcA},
        {"other name", h, "wep", ProcB},
        {"ordinal", h, MAKEINTRESOURCE(7), ProcA},
        {"ordinal only export", h, MAKEINTRESOURCE(12), ProcC},
        {"ordinal 1", h, MAKEINTRESOURCE(1), ProcB},
        {"unknown name", h, "CreateThings", nullptr},
        {"empty name", h, "", nullptr},
        {"unknown ordinal", h, MAKEINTRESOURCE(8), nullptr},
        {"null", h, nullptr, nullptr},
        {"host module", host, "CreateThing", nullptr},
        {"no module", 0, "CreateThing", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetProcAddress(c.module, c.name), c.expected) << c.what;
    }
    EXPECT_EQ(GetProcAddress(h, "CreateThing")(), 'A');
    EXPECT_TRUE(W16DestroyModule(host));
    FreeLibrary(h);
}

TEST_F(Libraries, ImplicitLoadIsPinned) {
    const W16LIBRARY lib = Describe("KTPINNED");
    ASSERT_TRUE(W16RegisterLibrary(&lib));
    // An implicit load pins the library, so later frees never end it, even after further explicit
    // loads.
    const HINSTANCE h = W16LoadImplicit("KTPINNED");
    ASSERT_GE(h, 32);
    EXPECT_EQ(W16LoadImplicit("ktpinned"), h);
    EXPECT_EQ(g_calls.entries, 1);

    FreeLibrary(h);
    FreeLibrary(h);
    EXPECT_EQ(g_calls.weps, 0);
    EXPECT_EQ(LoadLibrary("KTPINNED"), h);
    FreeLibrary(h);
    FreeLibrary(h);
    EXPECT_EQ(g_calls.weps, 0) << "never unloaded";
    EXPECT_EQ(GetModuleHandle("KTPINNED"), h);
    EXPECT_EQ(GetProcAddress(h, MAKEINTRESOURCE(7)), ProcA);
    // It stays loaded for the rest of the process, with its start-up's block.
    blocksBefore_ += 1;
}

TEST_F(Libraries, ExplicitThenImplicitLoad) {
    const W16LIBRARY lib = Describe("KTLATEPIN");
    ASSERT_TRUE(W16RegisterLibrary(&lib));
    const HINSTANCE h = LoadLibrary("KTLATEPIN");
    ASSERT_GE(h, 32);
    // Pinning also applies to a library first loaded explicitly; both frees then leave it loaded.
    EXPECT_EQ(W16LoadImplicit("KTLATEPIN"), h);
    FreeLibrary(h);
    FreeLibrary(h);
    EXPECT_EQ(g_calls.weps, 0);
    EXPECT_EQ(g_calls.entries, 1);
    // Its start-up block stays allocated for the rest of the process, as in ImplicitLoadIsPinned.
    blocksBefore_ += 1;
}

TEST_F(Libraries, RegistrationRefusesBadDescriptions) {
    // Names must be present, non-empty and unique without regard to case, and the export count
    // must not be negative.
    const W16LIBRARY first = Describe("KTUNIQUE");
    ASSERT_TRUE(W16RegisterLibrary(&first));
    W16LIBRARY sameName = Describe("ktUnique");
    W16LIBRARY noName = Describe(nullptr);
    W16LIBRARY emptyName = Describe("");
    W16LIBRARY negative = Describe("KTNEGATIVE");
    negative.cExports = -1;
    W16LIBRARY missingExports = Describe("KTMISSING");
    missingExports.lpExports = nullptr;
    for (const W16LIBRARY* bad : {&sameName, &noName, &emptyName, &negative, &missingExports}) {
        EXPECT_FALSE(W16RegisterLibrary(bad));
    }
    EXPECT_FALSE(W16RegisterLibrary(nullptr));
    // A refused description leaves no entry that could be loaded.
    EXPECT_EQ(LoadLibrary("KTNEGATIVE"), 2);
}

TEST_F(Libraries, LibraryWithoutStartUpOrExit) {
    // No start-up, exit or exports: loading still gives an instance, and a single free unloads it.
    const W16LIBRARY bare{"KTBARE", "", 0, nullptr, nullptr, nullptr, 0};
    ASSERT_TRUE(W16RegisterLibrary(&bare));
    const HINSTANCE h = LoadLibrary("KTBARE");
    ASSERT_GE(h, 32);
    EXPECT_EQ(GetProcAddress(h, MAKEINTRESOURCE(1)), nullptr);
    FreeLibrary(h);
    EXPECT_EQ(GetModuleHandle("KTBARE"), 0);
}

TEST_F(Libraries, ALibraryHoldsResourcesWhileLoaded) {
    const W16LIBRARY lib = Describe("KTRESLIB");
    ASSERT_TRUE(W16RegisterLibrary(&lib));
    const HINSTANCE h = LoadLibrary("KTRESLIB");
    ASSERT_GE(h, 32);
    const auto dib = kerneltest::PackedDib(kerneltest::kSmallDib, kerneltest::DistinctTable(16),
                                           [](int, int) { return 3u; });
    // The bitmap is attached to the library's instance, so FindResource finds it through the
    // library's handle.
    ASSERT_EQ(W16AddBitmapResource(h, 1, dib.data(), dib.size()), W16_OK);
    EXPECT_NE(FindResource(h, MAKEINTRESOURCE(1), RT_BITMAP), 0);
    EXPECT_FALSE(W16DestroyModule(h)) << "only FreeLibrary ends a library";
    // Counted before LoadResource, so the count after FreeLibrary shows the loaded copy went away
    // with the library.
    const int loaded = W16CountLoadedResources();
    const HGLOBAL hg = LoadResource(h, FindResource(h, MAKEINTRESOURCE(1), RT_BITMAP));
    ASSERT_NE(hg, 0);
    FreeLibrary(h);
    EXPECT_EQ(W16CountLoadedResources(), loaded) << "its loaded resources went with it";
    EXPECT_EQ(FindResource(h, MAKEINTRESOURCE(1), RT_BITMAP), 0);
}

}  // namespace
