// The toolbar's messages, sent by a host: results (16-bit results arrive
// sign-extended, states zero-extended), the state changes and the repaints
// they ask for, the list messages, and the messages passed on to the owner
// or to DefWindowProc.
#include <cstring>

#include "toolbar_fixture.h"

namespace {

using Events = std::vector<Event>;

// Record number: what it is.
//  0: button 10           1: separator given width 0   2: check button 11
//  3: group member 12, checked                          4: group member 13
//  5: hidden button 14    6: button 15, not enabled, bits 0x40 and 0x80
//  7: indeterminate 16    8: a second record with id 10, not enabled
constexpr int kRecords = 9;
// An id that no record carries, so each query row below exercises the not-found path.
constexpr int16_t kUnknown = 999;

// One message and the result it should give; the result is compared as 32 bits, so -1 here means
// the 16-bit -1 sign-extended to 0xFFFFFFFF.
struct Row {
    const char* what;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
};

// Builds the nine records tabled above. Each test then starts from a settled window, with
// creation's paint, events and erase count already cleared.
class MessagesTest : public ToolbarTest {
protected:
    void SetUp() override {
        ToolbarTest::SetUp();
        // Button(1, 15, 0xC0) has no enabled bit, only the two high bits. The last record repeats
        // id 10 with state 0, so any lookup by id 10 has to settle on record 0.
        MakeToolbar({Button(0, 10), Separator(0), Button(1, 11, TBSTATE_ENABLED, TBSTYLE_CHECK),
                     Button(2, 12, TBSTATE_ENABLED | TBSTATE_CHECKED, TBSTYLE_CHECKGROUP),
                     Button(3, 13, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP),
                     Button(0, 14, TBSTATE_ENABLED | TBSTATE_HIDDEN), Button(1, 15, 0xC0),
                     Button(2, 16, TBSTATE_ENABLED | TBSTATE_INDETERMINATE), Button(3, 10, 0)});
        ASSERT_NE(toolbar, 0);
        Settle();
    }

    // Paints what is pending, and forgets it.
    void Settle() {
        // Pumps before clearing, so that creation's paint is both done and forgotten. Zeroing
        // erases means a later check counts only the repaints the test itself asked for.
        Pump();
        TakeEvents();
        erases = 0;
    }

    // The bounding box of what is waiting to be painted, or an empty one.
    RECT Pending() const {
        RECT rc{};
        // Passing FALSE reads the update region without erasing it. An empty region maps to (0, 0,
        // 0, 0), which the checks use to mean "nothing asked for".
        if (!GetUpdateRect(toolbar, &rc, FALSE)) return RECT{0, 0, 0, 0};
        return rc;
    }

    std::vector<TBBUTTON> Records() const {
        // Sized by TB_BUTTONCOUNT, then filled by TB_GETBUTTON index by index. Each copy must
        // return 1, so a snapshot also proves every index is readable.
        std::vector<TBBUTTON> records(SendMessage(toolbar, TB_BUTTONCOUNT, 0, 0));
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(SendMessage(toolbar, TB_GETBUTTON, static_cast<WPARAM>(i),
                                  reinterpret_cast<LPARAM>(&records[i])),
                      1);
        }
        return records;
    }

    RECT Client() const {
        RECT rc;
        GetClientRect(toolbar, &rc);
        return rc;
    }
};

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Compares only the six bytes each record takes in the header block. Any bytes of TBBUTTON beyond
// them are ignored.
bool SameRecord(const TBBUTTON& a, const TBBUTTON& b) { return std::memcmp(&a, &b, 6) == 0; }

// On failure it prints the actual rectangle, so a wrong button position shows its real edges.
#define EXPECT_RECT(actual, l, t, r, b)                                                   \
    EXPECT_TRUE(SameRect(actual, RECT{l, t, r, b}))                                       \
        << "(" << (actual).left << ", " << (actual).top << ", " << (actual).right << ", " \
        << (actual).bottom << ")"

// Queries that find the id report a bit: enabled gives TBSTATE_ENABLED, hidden gives 8 and
// indeterminate gives 16, while checked gives 1. Any miss gives -1. Setters give 0 for an unknown
// id, and list messages give 0 when the index or the source is bad.
TEST_F(MessagesTest, ResultsOfQueriesAndOfMessagesThatFindNothing) {
    const Row rows[] = {
        {"enabled button", TB_ISBUTTONENABLED, 10, 0, TBSTATE_ENABLED},
        {"button not enabled", TB_ISBUTTONENABLED, 15, 0, 0},
        {"unknown id", TB_ISBUTTONENABLED, kUnknown, 0, -1},
        {"checked", TB_ISBUTTONCHECKED, 12, 0, 1},
        {"not checked", TB_ISBUTTONCHECKED, 13, 0, 0},
        {"unknown id", TB_ISBUTTONCHECKED, kUnknown, 0, -1},
        {"not pressed", TB_ISBUTTONPRESSED, 10, 0, 0},
        {"unknown id", TB_ISBUTTONPRESSED, kUnknown, 0, -1},
        {"hidden: the bit's own value", TB_ISBUTTONHIDDEN, 14, 0, 8},
        {"shown", TB_ISBUTTONHIDDEN, 10, 0, 0},
        {"unknown id", TB_ISBUTTONHIDDEN, kUnknown, 0, -1},
        {"indeterminate", TB_ISBUTTONINDETERMINATE, 16, 0, 16},
        {"unknown id", TB_ISBUTTONINDETERMINATE, kUnknown, 0, -1},
        {"state with the high bits, zero-extended", TB_GETSTATE, 15, 0, 0xC0},
        {"state", TB_GETSTATE, 12, 0, TBSTATE_ENABLED | TBSTATE_CHECKED},
        {"state of the first record with the id", TB_GETSTATE, 10, 0, TBSTATE_ENABLED},
        {"unknown id", TB_GETSTATE, kUnknown, 0, -1},
        {"first record with the id", TB_COMMANDTOINDEX, 10, 0, 0},
        {"index", TB_COMMANDTOINDEX, 13, 0, 4},
        {"separators take part", TB_COMMANDTOINDEX, 0, 0, 1},
        {"unknown id", TB_COMMANDTOINDEX, kUnknown, 0, -1},
        {"id -1, unknown", TB_COMMANDTOINDEX, 0xFFFF, 0, -1},
        {"count", TB_BUTTONCOUNT, 0, 0, kRecords},
        {"enable, unknown id", TB_ENABLEBUTTON, kUnknown, 1, 0},
        {"check, unknown id", TB_CHECKBUTTON, kUnknown, 1, 0},
        {"press, unknown id", TB_PRESSBUTTON, kUnknown, 1, 0},
        {"hide, unknown id", TB_HIDEBUTTON, kUnknown, 1, 0},
        {"indeterminate, unknown id", TB_INDETERMINATE, kUnknown, 1, 0},
        {"set state, unknown id", TB_SETSTATE, kUnknown, 0xFF, 0},
        {"delete past the end", TB_DELETEBUTTON, kRecords, 0, 0},
        {"delete 0xFFFF", TB_DELETEBUTTON, 0xFFFF, 0, 0},
        {"add no records", TB_ADDBUTTONS, 0, 0, 1},
        {"add records that are not there", TB_ADDBUTTONS, 2, 0, 0},
    };
    // The snapshot proves that no row changed any record, including the failing setters and
    // deletes.
    const std::vector<TBBUTTON> before = Records();
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << r.what << ": message 0x" << std::hex << r.msg << ", wParam 0x" << r.wParam);
        // Casting both sides keeps the two widenings apart. TB_GETSTATE on id 15 must read
        // 0x000000C0, not the 0xFFFFFFC0 that sign extension would give, while a miss must read
        // 0xFFFFFFFF.
        EXPECT_EQ(static_cast<uint32_t>(SendMessage(toolbar, r.msg, r.wParam, r.lParam)),
                  static_cast<uint32_t>(r.result));
    }
    const std::vector<TBBUTTON> after = Records();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(SameRecord(after[i], before[i])) << i;
    // Adding no records reallocates and repaints; nothing else asked for any.
    Pump();
    EXPECT_EQ(TakeEvents(), (Events{PaintLater()}));
}

TEST_F(MessagesTest, GapsInTheMessageNumbersGoToTheDefaultProcedure) {
    const std::vector<TBBUTTON> before = Records();
    for (UINT msg : {0x0406u, 0x0407u, 0x0408u, 0x040Eu, 0x040Fu, 0x0410u, 0x041Au}) {
        SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << msg);
        for (WPARAM id : {WPARAM{10}, WPARAM{14}, WPARAM{kUnknown}}) {
            // Ids 10, 14 and an unknown one, with lParam 1, are tried on each gap message. The
            // toolbar's answer must match DefWindowProc exactly.
            EXPECT_EQ(SendMessage(toolbar, msg, id, 1), DefWindowProc(toolbar, msg, id, 1));
        }
    }
    const std::vector<TBBUTTON> after = Records();
    for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(SameRecord(after[i], before[i])) << i;
    // None of the gap messages may invalidate anything, change a record or send anything to the
    // owner.
    EXPECT_RECT(Pending(), 0, 0, 0, 0);
    EXPECT_EQ(TakeEvents(), Events{});
}

TEST_F(MessagesTest, SettingABitRepaintsThatButtonOnlyWhenItChanged) {
    // Record 6 lies right of the hidden record 5, at 104.
    EXPECT_EQ(SendMessage(toolbar, TB_ENABLEBUTTON, 15, MAKELPARAM(1, 0)), 1);
    // The bits already present are kept, so 0xC0 stays and only TBSTATE_ENABLED is added. The
    // pending rectangle is record 6 alone. Buttons are 24 wide and each starts one pixel left of
    // the previous one's right edge: record 3 is 58-82 and record 4 is 81-105. The hidden record 5
    // takes no room, so record 6 starts at 104.
    EXPECT_EQ(State(15), 0xC0 | TBSTATE_ENABLED);
    EXPECT_RECT(Pending(), 104, 2, 128, 24);
    Settle();
    EXPECT_EQ(erases, 0);

    // Unchanged: still 1, nothing to repaint.
    EXPECT_EQ(SendMessage(toolbar, TB_ENABLEBUTTON, 15, MAKELPARAM(1, 0)), 1);
    // The id was found, so the result is still 1, but with no bit changed nothing is invalidated.
    EXPECT_RECT(Pending(), 0, 0, 0, 0);

    // Only the low word of lParam counts.
    EXPECT_EQ(SendMessage(toolbar, TB_ENABLEBUTTON, 15, MAKELPARAM(0, 1)), 1);
    // Low word 0 clears the bit, even though the high word is 1.
    EXPECT_EQ(State(15), 0xC0);

    // The sets build on each other on id 10. After the press, the indeterminate bit joins it, and
    // then the check bit (1) joins both. Each rectangle is 4-28, which is record 0, so the first
    // record with the id is the one changed, never record 8.
    const struct {
        UINT msg;
        int16_t id;
        BYTE stateAfter;
    } sets[] = {
        {TB_PRESSBUTTON, 10, TBSTATE_ENABLED | TBSTATE_PRESSED},
        {TB_INDETERMINATE, 10, TBSTATE_ENABLED | TBSTATE_PRESSED | TBSTATE_INDETERMINATE},
        // No bit is tied to the style: a plain button takes the check.
        {TB_CHECKBUTTON, 10, TBSTATE_ENABLED | TBSTATE_PRESSED | TBSTATE_INDETERMINATE | 1},
    };
    for (const auto& s : sets) {
        // Settling on each pass makes Pending show only that pass's button.
        Settle();
        EXPECT_EQ(SendMessage(toolbar, s.msg, static_cast<WPARAM>(s.id), 1), 1);
        EXPECT_EQ(State(s.id), s.stateAfter);
        EXPECT_RECT(Pending(), 4, 2, 28, 24);
        Pump();
        // A change to one bit repaints the button over its background without erasing it.
        EXPECT_EQ(erases, 0);
    }
}

TEST_F(MessagesTest, HidingRepaintsEverythingWithErasing) {
    EXPECT_EQ(SendMessage(toolbar, TB_HIDEBUTTON, 10, 1), 1);
    // The result is the hidden bit's own value, 8, not 1.
    EXPECT_EQ(SendMessage(toolbar, TB_ISBUTTONHIDDEN, 10, 0), 8);
    const RECT client = Client();
    // Hiding moves every button to the right of it, so the whole client is invalidated and erased.
    EXPECT_RECT(Pending(), client.left, client.top, client.right, client.bottom);
    Pump();
    EXPECT_EQ(erases, 1);

    Settle();
    // Hiding an already hidden button still returns 1, but asks for no repaint.
    EXPECT_EQ(SendMessage(toolbar, TB_HIDEBUTTON, 10, 1), 1);
    EXPECT_RECT(Pending(), 0, 0, 0, 0);
    EXPECT_EQ(SendMessage(toolbar, TB_HIDEBUTTON, 10, 0), 1);
    EXPECT_RECT(Pending(), client.left, client.top, client.right, client.bottom);
}

TEST_F(MessagesTest, CheckingAGroupMemberUnchecksTheOtherOne) {
    EXPECT_EQ(SendMessage(toolbar, TB_CHECKBUTTON, 13, 1), 1);
    // Checking a group member clears the other checked member of the group.
    EXPECT_EQ(State(12), TBSTATE_ENABLED);
    // The pending box is the union of both buttons, 58 to 105.
    EXPECT_EQ(State(13), TBSTATE_ENABLED | TBSTATE_CHECKED);
    // Records 3 and 4: 58 to 82 and 81 to 105.
    EXPECT_RECT(Pending(), 58, 2, 105, 24);

    // Clearing leaves the group without a checked member.
    EXPECT_EQ(SendMessage(toolbar, TB_CHECKBUTTON, 13, 0), 1);
    // Unchecking 13 does not re-check 12.
    EXPECT_EQ(State(12), TBSTATE_ENABLED);
    EXPECT_EQ(State(13), TBSTATE_ENABLED);
}

// The state byte comes from the low byte of lParam; the 0xFF00 above it is dropped.
TEST_F(MessagesTest, SetStateWritesTheWholeByte) {
    // Hover and pressed bits are written like any other; the group rule
    // does not apply.
    EXPECT_EQ(
        SendMessage(toolbar, TB_SETSTATE, 13,
                    0xFF00 | TBSTATE_ENABLED | TBSTATE_CHECKED | TBSTATE_HOVER | TBSTATE_PRESSED),
        1);
    EXPECT_EQ(State(13), TBSTATE_ENABLED | TBSTATE_CHECKED | TBSTATE_HOVER | TBSTATE_PRESSED);
    // Record 3 stays checked, so two group members are now checked together.
    EXPECT_EQ(State(12), TBSTATE_ENABLED | TBSTATE_CHECKED);
    // Only record 4 is invalidated, without erasing.
    EXPECT_RECT(Pending(), 81, 2, 105, 24);
    Pump();
    EXPECT_EQ(erases, 0);

    Settle();
    // Writing back the current byte changes nothing, so nothing is invalidated.
    EXPECT_EQ(SendMessage(toolbar, TB_SETSTATE, 13, State(13)), 1);
    EXPECT_RECT(Pending(), 0, 0, 0, 0);

    // Writing TBSTATE_HIDDEN alone also clears the other bits. Because the hidden bit changed, the
    // whole client is invalidated with erasing.
    EXPECT_EQ(SendMessage(toolbar, TB_SETSTATE, 13, TBSTATE_HIDDEN), 1);
    const RECT client = Client();
    EXPECT_RECT(Pending(), client.left, client.top, client.right, client.bottom);
    Pump();
    EXPECT_EQ(erases, 1);
}

TEST_F(MessagesTest, GetButtonCopiesTheRecordOrLeavesTheCallersAlone) {
    TBBUTTON record;
    // Filling with 0xA5 exposes any byte the message writes.
    std::memset(&record, 0xA5, sizeof record);
    EXPECT_EQ(SendMessage(toolbar, TB_GETBUTTON, 6, reinterpret_cast<LPARAM>(&record)), 1);
    EXPECT_TRUE(SameRecord(record, Button(1, 15, 0xC0)));
    EXPECT_EQ(SendMessage(toolbar, TB_GETBUTTON, 1, reinterpret_cast<LPARAM>(&record)), 1);
    // Record 1 was given width 0 but reads back as Separator(8).
    EXPECT_TRUE(SameRecord(record, Separator(8)));

    // Each of these indexes is refused: the count itself, 0x8000 and 0xFFFF. The caller's buffer
    // is left byte for byte as it was.
    for (WPARAM index : {WPARAM{kRecords}, WPARAM{0x8000}, WPARAM{0xFFFF}}) {
        std::memset(&record, 0xA5, sizeof record);
        EXPECT_EQ(SendMessage(toolbar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&record)), 0);
        for (size_t i = 0; i < sizeof record; ++i) {
            EXPECT_EQ(reinterpret_cast<const uint8_t*>(&record)[i], 0xA5) << index;
        }
    }
    // No place to copy to: refused.
    EXPECT_EQ(SendMessage(toolbar, TB_GETBUTTON, 0, 0), 0);
}

TEST_F(MessagesTest, ListMessages) {
    // Strips: the first has kStripGlyphs glyphs.
    EXPECT_EQ(SendMessage(toolbar, TB_ADDBITMAP, 2, MAKELPARAM(hModule, 8)), kStripGlyphs);
    // Each new strip's first glyph follows the glyphs already counted. The strip added just above
    // got kStripGlyphs, so the next new strip starts at kStripGlyphs + 2. Registering the same
    // pair again returns its existing start.
    EXPECT_EQ(SendMessage(toolbar, TB_ADDBITMAP, 1, MAKELPARAM(hModule, 8)), kStripGlyphs);
    EXPECT_EQ(SendMessage(toolbar, TB_ADDBITMAP, 3, MAKELPARAM(0, 0x1234)), kStripGlyphs + 2);
    // When growing the strip list fails, the result is -1, which reads 0xFFFFFFFF as 32 bits.
    W16FailNthCall(W16_OP_LOCALREALLOC, 1);
    EXPECT_EQ(static_cast<uint32_t>(SendMessage(toolbar, TB_ADDBITMAP, 1, MAKELPARAM(hModule, 9))),
              0xFFFFFFFFu);

    const TBBUTTON added[] = {Button(1, 40), Button(2, 41)};
    Settle();
    // Records are appended at the end, so id 41 lands at index kRecords + 1, and the whole client
    // is invalidated.
    EXPECT_EQ(SendMessage(toolbar, TB_ADDBUTTONS, 2, reinterpret_cast<LPARAM>(added)), 1);
    EXPECT_EQ(SendMessage(toolbar, TB_BUTTONCOUNT, 0, 0), kRecords + 2);
    EXPECT_EQ(SendMessage(toolbar, TB_COMMANDTOINDEX, 41, 0), kRecords + 1);
    const RECT client = Client();
    EXPECT_RECT(Pending(), client.left, client.top, client.right, client.bottom);

    // A failed grow returns 0 and leaves the count as it was.
    W16FailNthCall(W16_OP_LOCALREALLOC, 1);
    EXPECT_EQ(SendMessage(toolbar, TB_ADDBUTTONS, 2, reinterpret_cast<LPARAM>(added)), 0);
    EXPECT_EQ(SendMessage(toolbar, TB_BUTTONCOUNT, 0, 0), kRecords + 2);

    const TBBUTTON first = Button(3, 50);
    EXPECT_EQ(SendMessage(toolbar, TB_INSERTBUTTON, 0, reinterpret_cast<LPARAM>(&first)), 1);
    EXPECT_EQ(SendMessage(toolbar, TB_COMMANDTOINDEX, 50, 0), 0);
    // Inserting at 0 shifts every record up by one, so id 13 moves from index 4 to index 5.
    EXPECT_EQ(SendMessage(toolbar, TB_COMMANDTOINDEX, 13, 0), 5);
    const TBBUTTON last = Button(3, 51);
    // An index past the end appends. The count was kRecords + 3 before this insert, so id 51 lands
    // at that index.
    EXPECT_EQ(SendMessage(toolbar, TB_INSERTBUTTON, 0xFFFF, reinterpret_cast<LPARAM>(&last)), 1);
    EXPECT_EQ(SendMessage(toolbar, TB_COMMANDTOINDEX, 51, 0), kRecords + 3);
    W16FailNthCall(W16_OP_LOCALREALLOC, 1);
    EXPECT_EQ(SendMessage(toolbar, TB_INSERTBUTTON, 0, reinterpret_cast<LPARAM>(&last)), 0);
    EXPECT_EQ(SendMessage(toolbar, TB_BUTTONCOUNT, 0, 0), kRecords + 4);

    Settle();
    // Deleting index 0 shifts the records back down, and the whole client is repainted with one
    // erase.
    EXPECT_EQ(SendMessage(toolbar, TB_DELETEBUTTON, 0, 0), 1);
    EXPECT_EQ(SendMessage(toolbar, TB_COMMANDTOINDEX, 50, 0), -1);
    EXPECT_EQ(SendMessage(toolbar, TB_COMMANDTOINDEX, 13, 0), 4);
    EXPECT_EQ(SendMessage(toolbar, TB_BUTTONCOUNT, 0, 0), kRecords + 3);
    EXPECT_RECT(Pending(), client.left, client.top, client.right, client.bottom);
    Pump();
    EXPECT_EQ(erases, 1);
}

TEST_F(MessagesTest, ChildControlMessagesGoOnToTheOwner) {
    ownerResult = 77;
    const LPARAM lParam = static_cast<LPARAM>(0x56789ABC);
    for (UINT msg : {WM_DRAWITEM, WM_MEASUREITEM, WM_VKEYTOITEM, WM_CHARTOITEM, WM_COMMAND}) {
        SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << msg);
        // The result is 0 even though the owner answers 77, so the owner's answer is not returned.
        // The owner sees the message with wParam and the full 32-bit lParam unchanged.
        EXPECT_EQ(SendMessage(toolbar, msg, 0x1234, lParam), 0);
        EXPECT_EQ(TakeEvents(), (Events{{msg, 0x1234, lParam}}));
    }
}

TEST_F(MessagesTest, OtherMessagesGetTheDefaultAnswer) {
    for (UINT msg : {WM_LBUTTONDBLCLK, WM_SYSCOLORCHANGE, WM_DELETEITEM, WM_COMPAREITEM}) {
        SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << msg);
        // The point is a button's centre, yet a double click neither captures the mouse nor
        // reaches the owner.
        EXPECT_EQ(SendMessage(toolbar, msg, 0, MAKELPARAM(CentreX(0), kCentreY)),
                  DefWindowProc(toolbar, msg, 0, MAKELPARAM(CentreX(0), kCentreY)));
        EXPECT_EQ(TakeEvents(), Events{});
        EXPECT_EQ(GetCapture(), 0);
    }
    const HDC hdc = GetDC(toolbar);
    ASSERT_NE(hdc, 0);
    // Background erasing is left to DefWindowProc, which uses the class brush.
    EXPECT_EQ(SendMessage(toolbar, WM_ERASEBKGND, hdc, 0),
              DefWindowProc(toolbar, WM_ERASEBKGND, hdc, 0));
    ReleaseDC(toolbar, hdc);
}

}  // namespace
