// AddBitmap: glyph numbering across strips, reuse and growth of strips,
// and running out of local memory.
#include <cstring>

#include "model_fixture.h"

using namespace kextbar;

namespace {

// A nonzero module handle; module 0 stands for the host in the steps below.
constexpr HINSTANCE kModule = 0x0120;

// The fields of a TBBMINFO record that the tests compare.
struct Strip {
    HINSTANCE hInst;
    WORD wID;
    int16_t nButtons;
};

bool operator==(const Strip& a, const Strip& b) {
    return a.hInst == b.hInst && a.wID == b.wID && a.nButtons == b.nButtons;
}
// Lets gtest print strips readably when a comparison fails.
void PrintTo(const Strip& s, std::ostream* os) {
    *os << "{module " << s.hInst << ", id " << s.wID << ", " << s.nButtons << " glyphs}";
}

class BitmapsTest : public ModelTest {
protected:
    // Copies the first nBitmaps records of the strip list in order.
    std::vector<Strip> Strips() const {
        std::vector<Strip> strips;
        for (int i = 0; i < Hdr()->nBitmaps; ++i) {
            const TBBMINFO& bm = Hdr()->pBitmaps[i];
            strips.push_back({bm.hInst, bm.wID, bm.nButtons});
        }
        return strips;
    }
};

TEST_F(BitmapsTest, GlyphNumberingAcrossRegistrations) {
    struct Step {
        HINSTANCE hInst;
        WORD wID;
        int16_t nButtons;
        // The first glyph equals the sum of nButtons over the strips before it. The host strip
        // starts at 4 + 10 + 20 = 34, and the next strip at 34 + 2 = 36.
        int iFirstGlyph;
        std::vector<Strip> after;
    };
    const Strip m5x4{kModule, 5, 4}, m7x6{kModule, 7, 6}, m7x10{kModule, 7, 10};
    const Strip m5x8{kModule, 5, 8}, m5x20{kModule, 5, 20}, host7{0, 7, 2}, m7x12{kModule, 7, 12};
    const Step steps[] = {
        {kModule, 5, 4, 0, {m5x4}},
        {kModule, 7, 6, 4, {m5x4, m7x6}},
        {kModule, 5, 3, 0, {m5x4, m7x6}},            // enough glyphs already
        {kModule, 7, 10, 4, {m5x4, m7x10}},          // the last strip grows in place
        {kModule, 5, 8, 14, {m5x4, m7x10, m5x8}},    // an earlier strip cannot grow
        {kModule, 5, 6, 14, {m5x4, m7x10, m5x8}},    // the first record too small
        {kModule, 5, 4, 0, {m5x4, m7x10, m5x8}},     // the first record is enough
        {kModule, 5, 20, 14, {m5x4, m7x10, m5x20}},  // the second record is last
        {0, 7, 2, 34, {m5x4, m7x10, m5x20, host7}},  // a host bitmap is another strip
        {kModule, 7, 12, 36, {m5x4, m7x10, m5x20, host7, m7x12}},
    };
    const int nBlocks = W16CountLocalBlocks();
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "module " << s.hInst << ", id " << s.wID << ", "
                                        << s.nButtons << " glyphs");
        EXPECT_EQ(AddBitmap(Hdr(), s.nButtons, s.hInst, s.wID), s.iFirstGlyph);
        EXPECT_EQ(Strips(), s.after);
        // The whole strip list stays in one local block that is resized in place, never one block
        // per strip.
        EXPECT_EQ(W16CountLocalBlocks(), nBlocks + 1) << "one strip list block";
    }
    // Adding strips never asks for a repaint.
    EXPECT_FALSE(TakeRepaint().rcUpdate.has_value());
}

TEST_F(BitmapsTest, NewStripsStartWithoutBitmapAndGrowingKeepsIt) {
    ASSERT_EQ(AddBitmap(Hdr(), 4, kModule, 5), 0);
    EXPECT_EQ(Hdr()->pBitmaps[0].hbm, 0);
    // Stands for a bitmap attached after the strip was added.
    Hdr()->pBitmaps[0].hbm = 0x0777;
    EXPECT_EQ(AddBitmap(Hdr(), 9, kModule, 5), 0);
    EXPECT_EQ(Hdr()->pBitmaps[0].hbm, 0x0777);
    EXPECT_EQ(Hdr()->pBitmaps[0].nButtons, 9);
}

TEST_F(BitmapsTest, CountsAreNotChecked) {
    EXPECT_EQ(AddBitmap(Hdr(), 0, kModule, 1), 0);
    EXPECT_EQ(AddBitmap(Hdr(), -3, kModule, 2), 0);
    // Counts are added without checks: 0 + (-3) gives -3 as the third strip's first glyph.
    EXPECT_EQ(AddBitmap(Hdr(), 5, kModule, 3), -3);
    EXPECT_EQ(Strips(), (std::vector<Strip>{{kModule, 1, 0}, {kModule, 2, -3}, {kModule, 3, 5}}));
}

TEST_F(BitmapsTest, OutOfMemoryForTheFirstStrip) {
    const int nBlocks = W16CountLocalBlocks();
    // The first strip needs a new local block; making that allocation fail gives -1, no list and
    // no leaked block.
    W16FailNthCall(W16_OP_LOCALALLOC, 1);
    EXPECT_EQ(AddBitmap(Hdr(), 4, kModule, 5), -1);
    EXPECT_EQ(Hdr()->nBitmaps, 0);
    EXPECT_EQ(Hdr()->pBitmaps, nullptr);
    EXPECT_EQ(W16CountLocalBlocks(), nBlocks);
    EXPECT_FALSE(TakeRepaint().rcUpdate.has_value());
}

TEST_F(BitmapsTest, OutOfMemoryForAnotherStrip) {
    SetRecords({Button(1), Separator(4)});
    ASSERT_EQ(AddBitmap(Hdr(), 4, kModule, 5), 0);
    const WORD wHdr = HdrNear();
    const WORD wList = Hdr()->pBitmaps.Near();
    const UINT cbHdr = LocalSize(wHdr);
    std::vector<uint8_t> hdrBytes(cbHdr);
    std::memcpy(hdrBytes.data(), Hdr(), cbHdr);
    const int nBlocks = W16CountLocalBlocks();
    TakeRepaint();

    // A second strip needs the list block to grow; when that fails, the header, the list handle,
    // its one-record size and the block count all stay as they were.
    W16FailNthCall(W16_OP_LOCALREALLOC, 1);
    EXPECT_EQ(AddBitmap(Hdr(), 6, kModule, 7), -1);

    EXPECT_EQ(HdrNear(), wHdr);
    EXPECT_EQ(std::memcmp(Hdr(), hdrBytes.data(), cbHdr), 0) << "header or records changed";
    EXPECT_EQ(Hdr()->pBitmaps.Near(), wList);
    EXPECT_EQ(LocalSize(wList), sizeof(TBBMINFO));
    EXPECT_EQ(Strips(), (std::vector<Strip>{{kModule, 5, 4}}));
    EXPECT_EQ(W16CountLocalBlocks(), nBlocks);
    EXPECT_FALSE(TakeRepaint().rcUpdate.has_value());
}

}  // namespace
