// InsertButtons: positions, stored records, the record limit, growth that
// moves the header, tracking pointers and running out of local memory.
#include <cstring>

#include "model_fixture.h"

using namespace kextbar;

namespace {

class InsertTest : public ModelTest {
protected:
    // Inserts as TB_INSERTBUTTON and TB_ADDBUTTONS do, with the header
    // taken from window word 0.
    int Insert(UINT uWhere, const std::vector<TBBUTTON>& records) {
        return InsertButtons(hwnd_, Hdr(), uWhere, static_cast<UINT>(records.size()),
                             records.data());
    }

    // Inserts that succeed repaint the whole client area and erase it.
    void ExpectWholeRepaint() {
        const Repaint repaint = TakeRepaint();
        ASSERT_TRUE(repaint.rcUpdate.has_value());
        EXPECT_EQ(*repaint.rcUpdate, WholeClient());
        EXPECT_TRUE(repaint.fErase);
    }

    void ExpectNoRepaint() { EXPECT_FALSE(TakeRepaint().rcUpdate.has_value()); }
};

const TBBUTTON A = Button(1), B = Button(2), C = Button(3), X = Button(8), Y = Button(9);

TEST_F(InsertTest, PositionsPastTheEndAppend) {
    struct Case {
        std::vector<TBBUTTON> before;
        UINT uWhere;
        std::vector<TBBUTTON> after;
    };
    // Any position at or past the record count appends, including 0x8000 and 0xFFFF; an empty list
    // takes the records at any position.
    const Case cases[] = {
        {{A, B, C}, 0, {X, Y, A, B, C}},
        {{A, B, C}, 1, {A, X, Y, B, C}},
        {{A, B, C}, 3, {A, B, C, X, Y}},
        {{A, B, C}, 4, {A, B, C, X, Y}},
        {{A, B, C}, 0x8000, {A, B, C, X, Y}},
        {{A, B, C}, 0xFFFF, {A, B, C, X, Y}},
        {{}, 0, {X, Y}},
        {{}, 0xFFFF, {X, Y}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before.size() << " records, at " << c.uWhere);
        SetRecords(c.before);
        TakeRepaint();
        EXPECT_EQ(Insert(c.uWhere, {X, Y}), 1);
        EXPECT_EQ(Records(), c.after);
        ExpectWholeRepaint();
    }
}

TEST_F(InsertTest, SeparatorWidths) {
    struct Case {
        TBBUTTON given;
        int16_t iStored;
    };
    // A separator's iBitmap is its width: zero or negative is stored as 8, positive is kept, with
    // or without the group bit. Buttons keep iBitmap as given, even 0 or negative.
    const Case cases[] = {
        {Separator(0), 8},
        {Separator(-5), 8},
        {Separator(-32768), 8},
        {Separator(1), 1},
        {Separator(3), 3},
        {TBBUTTON{0, 4, 0, TBSTYLE_SEP | TBSTYLE_GROUP}, 8},
        {Button(5, TBSTATE_ENABLED, TBSTYLE_BUTTON, 0), 0},
        {Button(6, TBSTATE_ENABLED, TBSTYLE_CHECK, -5), -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "iBitmap " << c.given.iBitmap);
        // Each case starts from an empty list.
        SetRecords({});
        ASSERT_EQ(Insert(0xFFFF, {c.given}), 1);
        TBBUTTON expected = c.given;
        expected.iBitmap = c.iStored;
        EXPECT_EQ(Records(), std::vector<TBBUTTON>{expected});
    }
}

TEST_F(InsertTest, RecordsAreStoredAsGiven) {
    // Every state bit, glyphs nobody registered and a repeated id are kept.
    const std::vector<TBBUTTON> given = {
        TBBUTTON{-1, 7, 0xFF, TBSTYLE_CHECKGROUP | 0xF0},
        TBBUTTON{32767, 7, TBSTATE_PRESSED | TBSTATE_HOVER, TBSTYLE_BUTTON},
        TBBUTTON{12, -32768, 0x40, TBSTYLE_SEP | 0x80},
    };
    ASSERT_EQ(Insert(0, given), 1);
    EXPECT_EQ(Records(), given);
    EXPECT_EQ(Hdr()->iNumButtons, 3);
}

TEST_F(InsertTest, NoRecordsShrinksTheBlockToItsRecords) {
    SetRecords({A, B, C, X, Y});
    // Deleting leaves the block at its five-record size, as DeleteTest checks.
    ASSERT_EQ(DeleteButton(hwnd_, Hdr(), 0), 1);
    ASSERT_EQ(DeleteButton(hwnd_, Hdr(), 0), 1);
    EXPECT_GE(LocalSize(HdrNear()), TbhdrSize(5));
    TakeRepaint();

    // Inserting zero records still reallocates the block, here down to exactly three records, and
    // still repaints.
    EXPECT_EQ(InsertButtons(hwnd_, Hdr(), 0, 0, nullptr), 1);
    EXPECT_EQ(LocalSize(HdrNear()), TbhdrSize(3));
    EXPECT_EQ(Records(), (std::vector<TBBUTTON>{C, X, Y}));
    ExpectWholeRepaint();
}

TEST_F(InsertTest, MissingHeaderOrRecordsFail) {
    SetRecords({A, B});
    const unsigned long nReallocs = W16CallCount(W16_OP_LOCALREALLOC);
    // A null header, or a null array with a nonzero count, fails before any reallocation.
    EXPECT_EQ(InsertButtons(hwnd_, nullptr, 0, 1, &X), 0);
    EXPECT_EQ(InsertButtons(hwnd_, Hdr(), 0, 3, nullptr), 0);
    EXPECT_EQ(W16CallCount(W16_OP_LOCALREALLOC), nReallocs);
    EXPECT_EQ(Records(), (std::vector<TBBUTTON>{A, B}));
    ExpectNoRepaint();
}

TEST_F(InsertTest, AtMost10919Records) {
    // 16 + 6 * 10919 = 65530 bytes is the largest header a 16-bit size can
    // describe. Requests up to it go to the heap (which cannot hold that
    // much next to its other blocks); requests beyond it are refused before.
    struct Case {
        int nExisting;
        UINT uButtons;
        bool fAsksHeap;
    };
    const Case cases[] = {
        {0, 10919, true},  {5, 10914, true},   {0, 10920, false},
        {5, 10915, false}, {0, 0xFFFF, false}, {5, 0xFFFF, false},
    };
    // One source array large enough for every case; only the first uButtons records are read.
    const std::vector<TBBUTTON> many(0xFFFF, Button(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nExisting << " + " << c.uButtons);
        SetRecords(std::vector<TBBUTTON>(c.nExisting, A));
        TakeRepaint();
        const WORD wHdr = HdrNear();
        const unsigned long nReallocs = W16CallCount(W16_OP_LOCALREALLOC);

        EXPECT_EQ(InsertButtons(hwnd_, Hdr(), 0, c.uButtons, many.data()), 0);
        // The limit is on existing plus new records: 5 + 10914 = 10919 reaches the heap and fails
        // there, while 5 + 10915 = 10920 is refused without a reallocation. Either way the header
        // stays where it was.
        EXPECT_EQ(W16CallCount(W16_OP_LOCALREALLOC) - nReallocs, c.fAsksHeap ? 1u : 0u);
        EXPECT_EQ(HdrNear(), wHdr);
        EXPECT_EQ(Records(), std::vector<TBBUTTON>(c.nExisting, A));
        ExpectNoRepaint();
    }
}

TEST_F(InsertTest, MovedHeaderIsStoredAtOnceAndKeepsTrackedRecords) {
    SetRecords({Button(1), Button(2), Button(3), Button(4), Button(5)});
    SetTracking(1, 3);
    // A block right behind the header leaves growth no room in place.
    const HLOCAL hBlocker = LocalAlloc(LPTR, 32);
    ASSERT_NE(hBlocker, 0);
    const WORD wOld = HdrNear();

    ASSERT_EQ(Insert(2, {X, Y}), 1);
    // Assert, not expect: without a move, the tracking checks below would pass trivially.
    ASSERT_NE(HdrNear(), wOld) << "the header did not move; the test proves nothing";
    EXPECT_EQ(Records(),
              (std::vector<TBBUTTON>{Button(1), Button(2), X, Y, Button(3), Button(4), Button(5)}));
    // Capture at 1 lies before position 2 and stays put; hover at 3 is pushed past the two new
    // records to 5.
    EXPECT_EQ(RecordOf(Hdr()->pCaptureButton), 1);
    EXPECT_EQ(Hdr()->pCaptureButton->idCommand, 2);
    EXPECT_EQ(RecordOf(Hdr()->pHoverButton), 5);
    EXPECT_EQ(Hdr()->pHoverButton->idCommand, 4);
    // The blocker is not owned by the fixture, so it is freed here.
    LocalFree(hBlocker);
}

TEST_F(InsertTest, TrackingPointersFollowTheirRecords) {
    struct Case {
        int iCapture, iHover;
        UINT uWhere, uButtons;
        int iCaptureAfter, iHoverAfter;
    };
    // Tracked records at or after uWhere move up by uButtons, earlier ones stay, and zero records
    // move nothing. For example, hover 3 with 3 inserted at 2 becomes 6, and a record at 4 with
    // one inserted at 4 becomes 5.
    const Case cases[] = {
        {0, 4, 0, 1, 1, 5},      {2, -1, 2, 2, 4, -1}, {1, 3, 2, 3, 1, 6},
        {1, 3, 0xFFFF, 2, 1, 3}, {-1, 2, 0, 0, -1, 2}, {4, 4, 4, 1, 5, 5},
    };
    const std::vector<TBBUTTON> five = {Button(1), Button(2), Button(3), Button(4), Button(5)};
    const std::vector<TBBUTTON> news(3, X);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "capture " << c.iCapture << ", hover " << c.iHover
                                        << ", " << c.uButtons << " at " << c.uWhere);
        SetRecords(five);
        SetTracking(c.iCapture, c.iHover);
        ASSERT_EQ(InsertButtons(hwnd_, Hdr(), c.uWhere, c.uButtons, news.data()), 1);
        EXPECT_EQ(RecordOf(Hdr()->pCaptureButton), c.iCaptureAfter);
        EXPECT_EQ(RecordOf(Hdr()->pHoverButton), c.iHoverAfter);
        // The idCommand check proves the pointer still reaches the record it tracked before the
        // insert.
        if (c.iCapture >= 0) {
            EXPECT_EQ(Hdr()->pCaptureButton->idCommand, five[c.iCapture].idCommand);
        }
        if (c.iHover >= 0) {
            EXPECT_EQ(Hdr()->pHoverButton->idCommand, five[c.iHover].idCommand);
        }
    }
}

TEST_F(InsertTest, OutOfMemoryChangesNothing) {
    SetRecords({A, Separator(6), C});
    // Adds a strip list, so its contents can be checked after the failed insert too.
    ASSERT_EQ(AddBitmap(Hdr(), 4, 0, 0x1234), 0);
    SetTracking(2, 0);
    TakeRepaint();

    const WORD wHdr = HdrNear();
    const UINT cbHdr = LocalSize(wHdr);
    std::vector<uint8_t> hdrBytes(cbHdr);
    std::memcpy(hdrBytes.data(), Hdr(), cbHdr);
    const TBBMINFO strip = Hdr()->pBitmaps[0];
    const int nBlocks = W16CountLocalBlocks();

    // Failing the reallocation that growth needs must leave the header, its size and place, the
    // strip list and the block count untouched, return 0 and ask for no repaint.
    W16FailNthCall(W16_OP_LOCALREALLOC, 1);
    EXPECT_EQ(Insert(1, {X, Y}), 0);

    EXPECT_EQ(HdrNear(), wHdr);
    EXPECT_EQ(LocalSize(wHdr), cbHdr);
    EXPECT_EQ(std::memcmp(Hdr(), hdrBytes.data(), cbHdr), 0) << "header or records changed";
    EXPECT_EQ(std::memcmp(&Hdr()->pBitmaps[0], &strip, sizeof strip), 0) << "strip list changed";
    EXPECT_EQ(W16CountLocalBlocks(), nBlocks);
    ExpectNoRepaint();
}

}  // namespace
