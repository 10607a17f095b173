// Rectangles, hit testing and single-record repaints along the row.
#include "model_fixture.h"

using namespace kextbar;

namespace {

// [button, separator of width 8, button, hidden button, button]. Expected
// positions: 4 + 23 = 27 for the separator, 27 + 8 = 35 for the second
// button, the hidden record takes no room, so the last one is at 35 + 23.
const std::vector<TBBUTTON> kRow = {Button(10), Separator(8, 11), Button(12),
                                    Button(13, TBSTATE_ENABLED | TBSTATE_HIDDEN), Button(14)};

class LayoutTest : public ModelTest {};

// Each case starts from a sentinel rectangle. Records that take no room or lie outside the five
// (hidden record 3, index 5 and the large indexes) must return 0 and leave the sentinel unchanged.
// A placed button spans 24 pixels, one more than the 23-pixel step between buttons: record 4
// covers 58 to 82.
TEST_F(LayoutTest, ItemRectangles) {
    SetRecords(kRow);
    struct Case {
        UINT uButton;
        std::optional<RECT> rc;
    };
    const Case cases[] = {
        {0, RECT{4, 2, 28, 24}}, {1, RECT{27, 2, 35, 24}}, {2, RECT{35, 2, 59, 24}},
        {3, std::nullopt},       {4, RECT{58, 2, 82, 24}}, {5, std::nullopt},
        {0xFFFF, std::nullopt},  {0x8000, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "record " << c.uButton);
        const RECT rcUntouched{-7, -7, -7, -7};
        RECT rc = rcUntouched;
        const int fResult = GetItemRect(Hdr(), c.uButton, &rc);
        EXPECT_EQ(fResult, c.rc ? 1 : 0);
        EXPECT_EQ(rc, c.rc.value_or(rcUntouched));
    }
}

TEST_F(LayoutTest, PositionsAreSigned16Bit) {
    // 4 + 32767 wraps to -32765 in 16 bits; the button after it starts there.
    SetRecords({Separator(32767), Button(1)});
    RECT rc;
    ASSERT_EQ(GetItemRect(Hdr(), 1, &rc), 1);
    EXPECT_EQ(rc, (RECT{-32765, 2, -32741, 24}));

    // Past a second wrap the row comes back: -32765 + 23 + 32767 = 25.
    SetRecords({Separator(32767), Button(1), Separator(32767), Button(2)});
    ASSERT_EQ(GetItemRect(Hdr(), 3, &rc), 1);
    EXPECT_EQ(rc, (RECT{25, 2, 49, 24}));
}

// A button is hit only over its 23-pixel step, so x = 27 already falls on the separator. A
// negative result is minus one more than a record index: -1 left of record 0, -2 on the separator
// at record 1, and -6 past the last of the five records, which 32767 also reaches.
TEST_F(LayoutTest, HitTestAlongTheRow) {
    SetRecords(kRow);
    struct Case {
        int16_t x;
        int expected;
    };
    const Case cases[] = {
        {3, -1}, {4, 0},  {26, 0},  {27, -2}, {34, -2},     {35, 2},     {57, 2},
        {58, 4}, {80, 4}, {81, -6}, {-1, -1}, {-32768, -1}, {32767, -6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TBHITTEST(Hdr(), c.x, 10), c.expected) << "x = " << c.x;
    }
}

// Only y from 2 to 23 hits, one less than the rectangle's bottom of 24. Any miss on y gives -1,
// even where x lies over record 0.
TEST_F(LayoutTest, HitTestRowsTwoTo23Only) {
    SetRecords(kRow);
    struct Case {
        int16_t x, y;
        int expected;
    };
    const Case cases[] = {
        {10, 2, 0},   {10, 23, 0},  {10, 1, -1},  {10, 24, -1},
        {10, -1, -1}, {-5, 10, -1}, {-5, -5, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TBHITTEST(Hdr(), c.x, c.y), c.expected) << "(" << c.x << ", " << c.y << ")";
    }
}

// SetUp leaves a header with no records, so every point misses with -1 and every index fails.
TEST_F(LayoutTest, EmptyHeaderHasNoRectanglesAndNoHits) {
    for (int16_t x : {-10, 0, 4, 10, 100, 32767}) {
        for (int16_t y : {-10, 2, 10, 23, 30}) {
            EXPECT_EQ(TBHITTEST(Hdr(), x, y), -1) << "(" << x << ", " << y << ")";
        }
    }
    for (UINT u : {0, 1, 0x7FFF, 0xFFFF}) {
        RECT rc;
        EXPECT_EQ(GetItemRect(Hdr(), static_cast<UINT>(u), &rc), 0) << "record " << u;
    }
}

// The pointer is formed from a record number, including one past the last. Only a placed button
// adds its rectangle to the update region, and no case asks for erasing.
TEST_F(LayoutTest, InvalidateButtonAsksForItsRectangleWithoutErasing) {
    SetRecords(kRow);
    struct Case {
        int iRecord;
        std::optional<RECT> rc;
    };
    const Case cases[] = {
        {0, RECT{4, 2, 28, 24}},  {2, RECT{35, 2, 59, 24}},
        {4, RECT{58, 2, 82, 24}}, {3, std::nullopt},  // hidden
        {5, std::nullopt},                            // one past the last record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "record " << c.iRecord);
        InvalidateButton(hwnd_, Hdr(), Hdr()->Buttons + c.iRecord);
        const Repaint repaint = TakeRepaint();
        EXPECT_EQ(repaint.rcUpdate, c.rc);
        EXPECT_FALSE(repaint.fErase);
    }
}

}  // namespace
