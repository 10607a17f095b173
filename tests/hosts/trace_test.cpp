// The trace's text form of what a toolbar tells its owner.
#include "trace.h"

#include <gtest/gtest.h>

#include <string>

#include "kextbar.h"

namespace {

// Only ids 102 and -3 have names; any other id gets nullptr, so its line carries no name in
// parentheses.
const char* Names(void*, int id) { return id == 102 ? "open" : id == -3 ? "minus three" : nullptr; }

struct TraceCase {
    const char* name;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    const char* line;  // nullptr: not traced
};

class TraceTest : public ::testing::TestWithParam<TraceCase> {};

TEST_P(TraceTest, LineForTheMessage) {
    // Filled beforehand so the check can show that an untraced message leaves the buffer
    // unwritten.
    char buf[128] = "untouched";
    const TraceCase& c = GetParam();
    const int n = FormatToolbarTrace(buf, sizeof buf, c.msg, c.wParam, c.lParam, Names, nullptr);
    if (!c.line) {
        EXPECT_EQ(n, 0);
        EXPECT_STREQ(buf, "untouched");
    } else {
        EXPECT_STREQ(buf, c.line);
        // The count returned is the line's length, without the terminator.
        EXPECT_EQ(n, static_cast<int>(std::string(c.line).size()));
    }
}

// Each case is named after its name field, so a failure reports the case by name.
INSTANTIATE_TEST_SUITE_P(
    Messages, TraceTest,
    ::testing::Values(
        TraceCase{"CommandWithName", WM_COMMAND, 102, 0, "WM_COMMAND id=102 (open)"},
        TraceCase{"CommandWithoutName", WM_COMMAND, 7, 0, "WM_COMMAND id=7"},
        // Ids are the records' signed 16-bit values.
        TraceCase{"NegativeId", WM_COMMAND, 0xFFFD, 0, "WM_COMMAND id=-3 (minus three)"},
        TraceCase{"BeginDrag", WM_COMMAND, 1, MAKELPARAM(102, TBN_BEGINDRAG),
                  "TBN_BEGINDRAG id=102"},
        TraceCase{"EndDrag", WM_COMMAND, 1, MAKELPARAM(0xFFFF, TBN_ENDDRAG), "TBN_ENDDRAG id=-1"},
        TraceCase{"MenuSelect", WM_MENUSELECT, 102, MAKELPARAM(MF_HILITE, 0),
                  "WM_MENUSELECT id=102"},
        // A child control's notification, passed on by the toolbar.
        TraceCase{"ForwardedCommand", WM_COMMAND, 5, MAKELPARAM(0x1234, 0x0300),
                  "WM_COMMAND wParam=5 lParam=0x03001234"},
        TraceCase{"DrawItemNotTraced", WM_DRAWITEM, 1, 0, nullptr},
        TraceCase{"PaintNotTraced", WM_PAINT, 0, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TraceBufferTest, LongLinesAreCutToTheBuffer) {
    // Twelve bytes hold eleven characters and the terminator, so the full line is cut, and the
    // count is of what was written, not of the whole line.
    char buf[12];
    const int n = FormatToolbarTrace(buf, sizeof buf, WM_COMMAND, 102, 0, Names, nullptr);
    EXPECT_STREQ(buf, "WM_COMMAND ");
    EXPECT_EQ(n, 11);
    // A zero size or a null buffer writes nothing and returns 0.
    EXPECT_EQ(FormatToolbarTrace(buf, 0, WM_COMMAND, 102, 0, Names, nullptr), 0);
    EXPECT_EQ(FormatToolbarTrace(nullptr, 10, WM_COMMAND, 102, 0, Names, nullptr), 0);
}

TEST(TraceBufferTest, WithoutNamesEveryCommandIsPlain) {
    char buf[64];
    // With no name callback no id gets a name, even one the callback above would name.
    FormatToolbarTrace(buf, sizeof buf, WM_COMMAND, 102, 0, nullptr, nullptr);
    EXPECT_STREQ(buf, "WM_COMMAND id=102");
}

}  // namespace
