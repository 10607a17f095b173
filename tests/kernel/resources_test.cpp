/*
 * Exercises the Win16 resource calls (FindResource, LoadResource, LockResource, GlobalUnlock,
 * SizeofResource, FreeResource) against bitmap resources registered on modules made with
 * W16CreateModule, and loading such resources from .bmp files. The Resources fixture gives each
 * test a module holding one 16-colour DIB under id 101. It records the loaded-resource count first
 * and checks at teardown that the count is back to that value, so every test must free what it
 * loads. The tests cover shared, counted loaded copies whose edits never reach the stored bytes,
 * refusal of wrong or stale handles, error codes, scheduled call failures and module destruction.
 * BitmapFiles builds .bmp files from packed DIBs in the temporary folder and deletes them at
 * teardown.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "dib_bytes.h"
#include "w16host.h"
#include "w16test.h"
#include "win16.h"

namespace {

using kerneltest::DibFormat;
using kerneltest::DistinctTable;
using kerneltest::PackedDib;

// The packed DIB is a 40-byte header, a 64-byte table of 16 entries and 15 rows of 8 bytes (16
// pixels at 4 bits), 224 bytes in all; the offsets and sizes used further down rely on this
// layout. Since (x + y) % 16 over x = 0..15 meets every value, each row uses all 16 indices.
std::vector<uint8_t> SixteenColourDib() {
    return PackedDib(DibFormat{16, 15, 4}, DistinctTable(16),
                     [](int x, int y) { return static_cast<uint32_t>(x + y) % 16; });
}

// The caller must make sure p points to at least n readable bytes; nothing here checks it.
std::vector<uint8_t> Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    return std::vector<uint8_t>(b, b + n);
}

// Each test starts with module_ holding the DIB as bitmap 101. The teardown check on the loaded
// count makes any unfreed load fail the test that left it.
class Resources : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before the module exists, so the teardown comparison only covers what this test
        // loaded.
        loadedBefore_ = W16CountLoadedResources();
        module_ = W16CreateModule("KTHOST");
        // The fixture treats any handle below 32 as a failed creation; ASSERT in SetUp stops the
        // test before it runs.
        ASSERT_GE(module_, 32);
        dib_ = SixteenColourDib();
        ASSERT_EQ(W16AddBitmapResource(module_, 101, dib_.data(), dib_.size()), W16_OK);
    }
    void TearDown() override {
        // A failure scheduled with W16FailNthCall but never triggered would otherwise hit the
        // destroy call below or a later test.
        W16ClearFailures();
        // Zero when the test has already destroyed the module itself, as
        // DestroyingAModuleDropsItsLoadedResources does.
        if (module_) {
            EXPECT_TRUE(W16DestroyModule(module_));
        }
        // Destroying the module must leave no loaded resources, and neither must the test itself.
        EXPECT_EQ(W16CountLoadedResources(), loadedBefore_);
    }

    // Zero means there is no module left to destroy at teardown.
    HINSTANCE module_ = 0;
    // The exact bytes registered as id 101, kept so loaded copies can be compared with them.
    std::vector<uint8_t> dib_;
    int loadedBefore_ = 0;
};

TEST_F(Resources, ModifiedCopyIsDroppedWhenTheLastUseIsFreed) {
    const HRSRC hrsrc = FindResource(module_, MAKEINTRESOURCE(101), RT_BITMAP);
    ASSERT_NE(hrsrc, 0);
    EXPECT_EQ(SizeofResource(module_, hrsrc), dib_.size());
    // A second lookup of the same id and type gives back the same handle.
    EXPECT_EQ(FindResource(module_, MAKEINTRESOURCE(101), RT_BITMAP), hrsrc);

    const HGLOBAL hg = LoadResource(module_, hrsrc);
    ASSERT_NE(hg, 0);
    // One load adds exactly one entry to the loaded count.
    EXPECT_EQ(W16CountLoadedResources(), loadedBefore_ + 1);
    auto* p = static_cast<uint8_t*>(LockResource(hg));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Bytes(p, dib_.size()), dib_);
    std::memset(p + 40, 0x5A, 64);  // the colour table, as colour mapping rewrites it
    // GlobalUnlock returns FALSE once the lock count has dropped to zero.
    EXPECT_FALSE(GlobalUnlock(hg));
    // FreeResource returns FALSE when it succeeds. This is the only use, so the copy is dropped
    // and the count returns to its starting value.
    EXPECT_EQ(FreeResource(hg), FALSE);
    EXPECT_EQ(W16CountLoadedResources(), loadedBefore_);

    const HGLOBAL again = LoadResource(module_, hrsrc);
    ASSERT_NE(again, 0);
    const void* q = LockResource(again);
    ASSERT_NE(q, nullptr);
    // A new load is built from the stored bytes, so the table written over above does not show.
    EXPECT_EQ(Bytes(q, dib_.size()), dib_) << "the stored bytes are pristine";
    GlobalUnlock(again);
    EXPECT_EQ(FreeResource(again), FALSE);
}

TEST_F(Resources, LoadingTwiceSharesOneCountedCopy) {
    const HRSRC hrsrc = FindResource(module_, MAKEINTRESOURCE(101), RT_BITMAP);
    const HGLOBAL first = LoadResource(module_, hrsrc);
    const HGLOBAL second = LoadResource(module_, hrsrc);
    ASSERT_NE(first, 0);
    // Both loads give the same handle, and the count rises by one, not two.
    EXPECT_EQ(second, first);
    EXPECT_EQ(W16CountLoadedResources(), loadedBefore_ + 1);

    auto* p = static_cast<uint8_t*>(LockResource(first));
    ASSERT_NE(p, nullptr);
    // Flipping a table byte and reading it through the second handle shows both handles reach the
    // same memory.
    p[40] ^= 0xFF;
    // This is a second lock, so the lock count is 2: the first unlock leaves 1 (TRUE), the second
    // leaves 0 (FALSE), the third finds nothing to unlock.
    EXPECT_EQ(static_cast<uint8_t*>(LockResource(second))[40], p[40]);
    EXPECT_TRUE(GlobalUnlock(first)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(first));
    EXPECT_FALSE(GlobalUnlock(first)) << "not locked at all";

    // Two loads mean a use count of 2; this free drops it to 1 and the copy stays loaded.
    EXPECT_EQ(FreeResource(first), FALSE);
    EXPECT_NE(LockResource(first), nullptr) << "one use is left";
    // Balances the lock taken just above.
    GlobalUnlock(first);
    // The last use is released here, which removes the copy from the loaded count.
    EXPECT_EQ(FreeResource(first), FALSE);
    EXPECT_EQ(W16CountLoadedResources(), loadedBefore_);
    // Once released, the handle is refused everywhere: LockResource gives null, FreeResource
    // reports failure with a nonzero result and GlobalUnlock gives FALSE.
    EXPECT_EQ(LockResource(first), nullptr) << "the handle is stale";
    EXPECT_NE(FreeResource(first), FALSE);
    EXPECT_FALSE(GlobalUnlock(first));
}

TEST_F(Resources, FindResourceTakesOnlyNumericBitmapIds) {
    const HINSTANCE empty = W16CreateModule("KTEMPTY");
    // Created and destroyed at once to get a module handle that is no longer valid.
    const HINSTANCE gone = W16CreateModule("KTGONE");
    ASSERT_TRUE(W16DestroyModule(gone));
    // A genuine HRSRC, used below in place of a module handle.
    const HRSRC real = FindResource(module_, MAKEINTRESOURCE(101), RT_BITMAP);
    struct Case {
        const char* what;
        HINSTANCE module;
        LPCSTR name;
        LPCSTR type;
    } cases[] = {
        {"unknown id", module_, MAKEINTRESOURCE(102), RT_BITMAP},
        {"null name", module_, nullptr, RT_BITMAP},
        {"string name", module_, "BITMAP", RT_BITMAP},
        {"string with the id", module_, "#101", RT_BITMAP},
        {"icon type", module_, MAKEINTRESOURCE(101), MAKEINTRESOURCE(3)},
        {"string type", module_, MAKEINTRESOURCE(101), "BITMAP"},
        {"null type", module_, MAKEINTRESOURCE(101), nullptr},
        {"module without it", empty, MAKEINTRESOURCE(101), RT_BITMAP},
        {"no module", 0, MAKEINTRESOURCE(101), RT_BITMAP},
        {"destroyed module", gone, MAKEINTRESOURCE(101), RT_BITMAP},
        {"handle of another kind", real, MAKEINTRESOURCE(101), RT_BITMAP},
    };
    // Only a numeric id with RT_BITMAP in a live module that holds it is found; even the string
    // "#101" is refused.
    for (const Case& c : cases) {
        EXPECT_EQ(FindResource(c.module, c.name, c.type), 0) << c.what;
    }
    // The fixture only destroys module_, so this module has to be destroyed here.
    EXPECT_TRUE(W16DestroyModule(empty));
}

TEST_F(Resources, LoadAndSizeRefuseForeignAndStaleHandles) {
    const HINSTANCE other = W16CreateModule("KTOTHER");
    // The same id in a second module, so handles of two modules holding equal resources can be
    // told apart.
    ASSERT_EQ(W16AddBitmapResource(other, 101, dib_.data(), dib_.size()), W16_OK);
    const HRSRC mine = FindResource(module_, MAKEINTRESOURCE(101), RT_BITMAP);
    const HRSRC theirs = FindResource(other, MAKEINTRESOURCE(101), RT_BITMAP);
    ASSERT_TRUE(mine && theirs);
    EXPECT_NE(mine, theirs);
    // A loaded handle, used below where an HRSRC is expected.
    const HGLOBAL loaded = LoadResource(module_, mine);
    ASSERT_NE(loaded, 0);

    struct Case {
        const char* what;
        HINSTANCE module;
        HRSRC hrsrc;
    } cases[] = {
        {"resource of another module", module_, theirs},
        {"no resource", module_, 0},
        {"no module", 0, mine},
        {"a loaded handle", module_, loaded},
        {"a module handle", module_, module_},
    };
    // Each wrong pairing must fail in both calls: LoadResource gives 0 and SizeofResource gives 0
    // bytes.
    for (const Case& c : cases) {
        EXPECT_EQ(LoadResource(c.module, c.hrsrc), 0) << c.what;
        EXPECT_EQ(SizeofResource(c.module, c.hrsrc), 0u) << c.what;
    }
    // LockResource accepts only loaded handles; a null handle, a module handle and an HRSRC all
    // give null.
    EXPECT_EQ(LockResource(0), nullptr);
    EXPECT_EQ(LockResource(module_), nullptr);
    EXPECT_EQ(LockResource(mine), nullptr);
    // For handles it cannot free, FreeResource returns nonzero, the opposite of its success
    // result.
    EXPECT_NE(FreeResource(0), FALSE);
    EXPECT_NE(FreeResource(mine), FALSE);

    EXPECT_TRUE(W16DestroyModule(other));
    // The HRSRC from the destroyed module no longer loads.
    EXPECT_EQ(LoadResource(other, theirs), 0) << "its module is gone";
    // Frees the load made above so the teardown count balances.
    EXPECT_EQ(FreeResource(loaded), FALSE);
}

TEST_F(Resources, AddingReportsEachError) {
    // A copy with the single field named below changed, so it is malformed in only one way.
    std::vector<uint8_t> bad = dib_;
    bad[12] = 2;  // biPlanes
    const HRSRC hrsrc = FindResource(module_, MAKEINTRESOURCE(101), RT_BITMAP);
    struct Case {
        const char* what;
        HINSTANCE module;
        WORD id;
        const void* data;
        DWORD size;
        int error;
    } cases[] = {
        {"no module", 0, 7, dib_.data(), DWORD(dib_.size()), W16_ERR_HANDLE},
        {"not a module", hrsrc, 7, dib_.data(), DWORD(dib_.size()), W16_ERR_HANDLE},
        {"id taken", module_, 101, dib_.data(), DWORD(dib_.size()), W16_ERR_EXISTS},
        {"malformed", module_, 7, bad.data(), DWORD(bad.size()), W16_ERR_FORMAT},
        {"cut short", module_, 7, dib_.data(), DWORD(dib_.size() - 1), W16_ERR_FORMAT},
        {"no data", module_, 7, nullptr, 100, W16_ERR_FORMAT},
        {"id 0", module_, 0, dib_.data(), DWORD(dib_.size()), W16_ERR_FORMAT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(W16AddBitmapResource(c.module, c.id, c.data, c.size), c.error) << c.what;
    }
    // None of the failed adds left anything registered under id 7.
    EXPECT_EQ(FindResource(module_, MAKEINTRESOURCE(7), RT_BITMAP), 0);

    std::set<std::string> texts;
    // Six named codes and two outside them, 99 and -1. Expecting seven distinct strings leaves
    // room for just one text beyond the six named ones.
    for (int e : {W16_OK, W16_ERR_NOMEM, W16_ERR_IO, W16_ERR_FORMAT, W16_ERR_EXISTS, W16_ERR_HANDLE,
                  99, -1}) {
        ASSERT_NE(W16ErrorText(e), nullptr);
        texts.insert(W16ErrorText(e));
    }
    EXPECT_EQ(texts.size(), 7u) << "each known code has its own text";
}

TEST_F(Resources, StoredBytesAreACopy) {
    std::vector<uint8_t> source = dib_;
    ASSERT_EQ(W16AddBitmapResource(module_, 5, source.data(), source.size()), W16_OK);
    // Clearing the source after the add shows the module keeps its own copy of the bytes.
    std::fill(source.begin(), source.end(), 0);
    const HRSRC hrsrc = FindResource(module_, MAKEINTRESOURCE(5), RT_BITMAP);
    const HGLOBAL hg = LoadResource(module_, hrsrc);
    ASSERT_NE(hg, 0);
    EXPECT_EQ(Bytes(LockResource(hg), dib_.size()), dib_);
    GlobalUnlock(hg);
    // Unlocks and frees so the teardown count balances.
    FreeResource(hg);
}

TEST_F(Resources, ScheduledFailures) {
    // W16FailNthCall(op, 1) makes the next call of that operation fail once. The retry just after
    // it must succeed.
    W16FailNthCall(W16_OP_FINDRESOURCE, 1);
    EXPECT_EQ(FindResource(module_, MAKEINTRESOURCE(101), RT_BITMAP), 0);
    const HRSRC hrsrc = FindResource(module_, MAKEINTRESOURCE(101), RT_BITMAP);
    ASSERT_NE(hrsrc, 0);

    W16FailNthCall(W16_OP_LOADRESOURCE, 1);
    EXPECT_EQ(LoadResource(module_, hrsrc), 0);
    // A failed load leaves nothing counted as loaded.
    EXPECT_EQ(W16CountLoadedResources(), loadedBefore_);

    const HGLOBAL hg = LoadResource(module_, hrsrc);
    ASSERT_NE(hg, 0);
    W16FailNthCall(W16_OP_LOCKRESOURCE, 1);
    // A failed lock takes no lock, so FreeResource alone releases the load and the count returns.
    EXPECT_EQ(LockResource(hg), nullptr);
    EXPECT_EQ(FreeResource(hg), FALSE);
    EXPECT_EQ(W16CountLoadedResources(), loadedBefore_);
}

TEST_F(Resources, DestroyingAModuleDropsItsLoadedResources) {
    const HRSRC hrsrc = FindResource(module_, MAKEINTRESOURCE(101), RT_BITMAP);
    const HGLOBAL hg = LoadResource(module_, hrsrc);
    ASSERT_NE(hg, 0);
    // The resource is still loaded when its module is destroyed; destruction must drop it.
    ASSERT_TRUE(W16DestroyModule(module_));
    EXPECT_EQ(W16CountLoadedResources(), loadedBefore_);
    // After destruction the loaded handle, the module and the HRSRC are all refused, and a second
    // destroy returns FALSE.
    EXPECT_EQ(LockResource(hg), nullptr);
    EXPECT_EQ(FindResource(module_, MAKEINTRESOURCE(101), RT_BITMAP), 0);
    EXPECT_EQ(SizeofResource(module_, hrsrc), 0u);
    EXPECT_FALSE(W16DestroyModule(module_));
    EXPECT_FALSE(W16DestroyModule(0));
    // Stops TearDown from destroying the module a second time.
    module_ = 0;
}

// ----------------------------------------------------------- .bmp files

class BitmapFiles : public Resources {
protected:
    // Deletes the files first, then runs the base teardown with its module and count checks.
    void TearDown() override {
        for (const std::string& p : paths_) std::remove(p.c_str());
        Resources::TearDown();
    }
    std::string Write(const std::vector<uint8_t>& bytes) {
        // The index and the test name keep each file's path apart from the others within and
        // across tests.
        const std::string path =
            ::testing::TempDir() + "kernel_test_" + std::to_string(paths_.size()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bmp";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(f, nullptr);
        if (f) {
            // An empty vector still produces an empty file; the "empty" case in
            // RefusesMalformedFiles relies on this.
            if (!bytes.empty()) {
                EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
            }
            std::fclose(f);
        }
        // Recorded even when fopen failed, so teardown still tries to remove the path.
        paths_.push_back(path);
        return path;
    }
    // A file: file header, the DIB's header and table, `gap` filler bytes,
    // then the rows; bfOffBits as given, or where the rows really are.
    static std::vector<uint8_t> BmpFile(const std::vector<uint8_t>& dib, std::size_t rowsSize,
                                        std::size_t gap, long offBits = -1) {
        // rowsSize counts the pixel rows at the end of the packed DIB; the rest is header and
        // table. For dib_ that is 224 - 120 = 104 bytes.
        const std::size_t headAndTable = dib.size() - rowsSize;
        BITMAPFILEHEADER fh{};
        // The file signature that the "not BM" case breaks by overwriting its first byte.
        fh.bfType = 0x4D42;
        // The default points just past header, table and filler. For dib_ with no gap that is 14 +
        // 104 = 118, the tableEnd used in RefusesMalformedFiles.
        fh.bfOffBits = offBits >= 0 ? DWORD(offBits) : DWORD(sizeof fh + headAndTable + gap);
        // The file size counts the filler, so bfSize matches the length actually written.
        fh.bfSize = DWORD(sizeof fh + dib.size() + gap);
        std::vector<uint8_t> file(sizeof fh);
        std::memcpy(file.data(), &fh, sizeof fh);
        file.insert(file.end(), dib.begin(), dib.begin() + headAndTable);
        // Filler goes between table and rows; a reader that ignored bfOffBits would read it as
        // pixels.
        file.insert(file.end(), gap, 0xEE);
        file.insert(file.end(), dib.begin() + headAndTable, dib.end());
        return file;
    }
    // Gives the bytes of bitmap id as loaded, or an empty vector if it cannot be loaded.
    std::vector<uint8_t> Loaded(WORD id) {
        const HRSRC hrsrc = FindResource(module_, MAKEINTRESOURCE(id), RT_BITMAP);
        const HGLOBAL hg = LoadResource(module_, hrsrc);
        if (!hg) return {};
        // Sized with SizeofResource, so comparing with the expected DIB also checks the stored
        // size.
        std::vector<uint8_t> out = Bytes(LockResource(hg), SizeofResource(module_, hrsrc));
        GlobalUnlock(hg);
        // Frees the load so the fixture's loaded count balances.
        FreeResource(hg);
        return out;
    }

    std::vector<std::string> paths_;
};

TEST_F(BitmapFiles, StoresThePackedDib) {
    // 15 rows of 8 bytes, the row data of dib_.
    const std::size_t rows16 = 15 * 8;
    // Width 5 at 24 bits is 15 bytes per row, padded to 16; the case name calls this three-row DIB
    // top-down, and its rows take 3 * 16 bytes.
    const auto trueColour = PackedDib(DibFormat{5, -3, 24}, {}, [](int x, int y) {
        return static_cast<uint32_t>(x * 40 + y * 7);
    });
    // Width 20 at 1 bit is 3 bytes per row, padded to 4, so two rows take 2 * 4 bytes.
    const auto mono = PackedDib(DibFormat{20, 2, 1, 2}, DistinctTable(2),
                                [](int x, int y) { return static_cast<uint32_t>(x ^ y) & 1; });
    struct Case {
        const char* what;
        WORD id;
        std::vector<uint8_t> dib;
        std::size_t rowsSize;
        std::size_t gap;
    } cases[] = {
        {"rows right after the table", 1, dib_, rows16, 0},
        {"a gap before the rows", 2, dib_, rows16, 10},
        {"true colour, top-down", 3, trueColour, 3 * 16, 2},
        {"short table", 4, mono, 2 * 4, 0},
    };
    for (const Case& c : cases) {
        const std::string path = Write(BmpFile(c.dib, c.rowsSize, c.gap));
        ASSERT_EQ(W16AddBitmapResourceFile(module_, c.id, path.c_str()), W16_OK) << c.what;
        // The stored resource is the packed DIB alone, without the file header or any gap filler.
        EXPECT_EQ(Loaded(c.id), c.dib) << c.what;
    }
}

TEST_F(BitmapFiles, RefusesMalformedFiles) {
    const std::size_t rows = 15 * 8;
    // The 14-byte file header plus the 40-byte info header plus the 64-byte table: rows can start
    // at 118 at the earliest.
    const std::size_t tableEnd = 14 + 40 + 64;
    const auto good = BmpFile(dib_, rows, 0);
    auto notBm = good;
    notBm[0] = 'X';
    auto badInfo = good;
    // biPlanes of the info header, which starts after the 14-byte file header.
    badInfo[14 + 12] = 3;  // biPlanes
    auto cut = good;
    cut.pop_back();
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"empty", {}},
        {"file header cut", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
        {"info header cut", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
        {"not BM", notBm},
        {"bad info header", badInfo},
        {"last row cut", cut},
        {"rows inside the table", BmpFile(dib_, rows, 0, long(tableEnd - 4))},
        {"rows inside the header", BmpFile(dib_, rows, 0, 20)},
        {"rows at 0", BmpFile(dib_, rows, 0, 0)},
        {"rows past the end", BmpFile(dib_, rows, 0, long(good.size() + 1))},
        {"rows at the end", BmpFile(dib_, rows, 0, long(good.size()))},
        {"rows too late to fit", BmpFile(dib_, rows, 0, long(tableEnd + 1))},
        {"offset wraps", BmpFile(dib_, rows, 0, 0xFFFFFFFFL)},
    };
    // A fresh id for each case, so a wrongly accepted file cannot hide behind an id taken by an
    // earlier case.
    WORD id = 10;
    for (const Case& c : cases) {
        const std::string path = Write(c.file);
        EXPECT_EQ(W16AddBitmapResourceFile(module_, id, path.c_str()), W16_ERR_FORMAT) << c.what;
        // A refused file leaves no resource under its id.
        EXPECT_EQ(FindResource(module_, MAKEINTRESOURCE(id), RT_BITMAP), 0) << c.what;
        ++id;
    }
}

TEST_F(BitmapFiles, ReportsMissingFilesAndBadModules) {
    const std::string good = Write(BmpFile(dib_, 15 * 8, 0));
    const std::string missing = ::testing::TempDir() + "kernel_test_no_such_file.bmp";
    // A missing file, a null path and a folder all give W16_ERR_IO.
    EXPECT_EQ(W16AddBitmapResourceFile(module_, 1, missing.c_str()), W16_ERR_IO);
    EXPECT_EQ(W16AddBitmapResourceFile(module_, 1, nullptr), W16_ERR_IO);
    EXPECT_EQ(W16AddBitmapResourceFile(module_, 1, ::testing::TempDir().c_str()), W16_ERR_IO)
        << "a folder is not a file";
    EXPECT_EQ(W16AddBitmapResourceFile(0, 1, good.c_str()), W16_ERR_HANDLE);
    // The file is valid, but id 101 already exists in module_, so the add is refused.
    EXPECT_EQ(W16AddBitmapResourceFile(module_, 101, good.c_str()), W16_ERR_EXISTS);
}

}  // namespace
