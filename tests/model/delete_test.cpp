// DeleteButton: bounds, the records left, repaints and tracking pointers.
#include "model_fixture.h"

using namespace kextbar;

namespace {

class DeleteTest : public ModelTest {};

const TBBUTTON A = Button(1), B = Button(2), C = Button(3);

// Only indices below the record count delete anything. 3, 0x8000 and 0xFFFF in a three-record
// list, and 0 in an empty one, return 0 and change nothing.
TEST_F(DeleteTest, RecordNumbersInRangeOnly) {
    struct Case {
        std::vector<TBBUTTON> before;
        UINT uIndex;
        int fResult;
        std::vector<TBBUTTON> after;
    };
    const Case cases[] = {
        {{A, B, C}, 0, 1, {B, C}},
        {{A, B, C}, 1, 1, {A, C}},
        {{A, B, C}, 2, 1, {A, B}},
        {{A, B, C}, 3, 0, {A, B, C}},
        {{A, B, C}, 0x8000, 0, {A, B, C}},
        {{A, B, C}, 0xFFFF, 0, {A, B, C}},
        {{A}, 0, 1, {}},
        {{}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before.size() << " records, delete " << c.uIndex);
        SetRecords(c.before);
        const UINT cbBlock = LocalSize(HdrNear());
        TakeRepaint();

        EXPECT_EQ(DeleteButton(hwnd_, Hdr(), c.uIndex), c.fResult);
        EXPECT_EQ(Records(), c.after);
        // Deleting never shrinks the header block; InsertTest.NoRecordsShrinksTheBlockToItsRecords
        // relies on the slack this leaves.
        EXPECT_EQ(LocalSize(HdrNear()), cbBlock) << "the block keeps its size";
        const Repaint repaint = TakeRepaint();
        // A successful delete repaints the whole client area with erase; a refused one asks for no
        // repaint.
        if (c.fResult) {
            ASSERT_TRUE(repaint.rcUpdate.has_value());
            EXPECT_EQ(*repaint.rcUpdate, WholeClient());
            EXPECT_TRUE(repaint.fErase);
        } else {
            EXPECT_FALSE(repaint.rcUpdate.has_value());
        }
    }
}

TEST_F(DeleteTest, TrackingPointersFollowTheirRecordsOrBecomeNull) {
    struct Case {
        int iCapture, iHover;
        UINT uIndex;
        int iCaptureAfter, iHoverAfter;
    };
    // Deleting before a tracked record moves its index down one, deleting the record itself makes
    // it -1 (null), and deleting after it or out of range changes nothing. For example, capture 1
    // and hover 3 with index 0 become 0 and 2.
    const Case cases[] = {
        {1, 3, 0, 0, 2}, {1, 3, 1, -1, 2},  {1, 3, 2, 1, 2},    {1, 3, 3, 1, -1},
        {1, 3, 4, 1, 3}, {2, 2, 2, -1, -1}, {-1, 4, 4, -1, -1}, {1, 3, 5, 1, 3},
    };
    const std::vector<TBBUTTON> five = {Button(1), Button(2), Button(3), Button(4), Button(5)};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "capture " << c.iCapture << ", hover " << c.iHover
                                        << ", delete " << c.uIndex);
        SetRecords(five);
        SetTracking(c.iCapture, c.iHover);
        DeleteButton(hwnd_, Hdr(), c.uIndex);
        EXPECT_EQ(RecordOf(Hdr()->pCaptureButton), c.iCaptureAfter);
        EXPECT_EQ(RecordOf(Hdr()->pHoverButton), c.iHoverAfter);
        // Checking idCommand shows the pointer still reaches the same record, not just an index
        // that happens to match.
        if (c.iCaptureAfter >= 0) {
            EXPECT_EQ(Hdr()->pCaptureButton->idCommand, five[c.iCapture].idCommand);
        }
        if (c.iHoverAfter >= 0) {
            EXPECT_EQ(Hdr()->pHoverButton->idCommand, five[c.iHover].idCommand);
        }
    }
}

}  // namespace
