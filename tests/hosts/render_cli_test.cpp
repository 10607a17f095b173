// The renderer as a command: its trace, and scripts it refuses. A refused
// or failed script writes no file at all, pictures from lines before the
// bad one included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render_run.h"

namespace hosts {
namespace {

using Lines = std::vector<std::string>;

// A 200 x 40 main window holding one plain button (id 10), one check (11), one disabled button
// (12) and a group of two checks whose first (20) starts checked; each button line gives the
// glyph, the id, the name the trace prints, then flags.
const char kToolbar[] =
    "window 200 40\n"
    "button 2 10 save\n"
    "button 10 11 bold check\n"
    "button 4 12 cut disabled\n"
    "button 13 20 left check group checked\n"
    "button 14 21 right check group\n"
    "toolbar main.bmp 26\n";

TEST(RenderTraceTest, NotificationsOfEachKindInOrder) {
    const std::string dir = ScratchDir();
    // A repeated move over the same button adds nothing, and the final move away from every button
    // leaves no line in the trace.
    const RenderResult run = RunRenderer(dir, std::string(kToolbar) +
                                                  "move on 10\n"      // highlight
                                                  "move on 10\n"      // no second highlight
                                                  "click on 10\n"     // a command
                                                  "click on 12\n"     // disabled: no command
                                                  "click on 20\n"     // the checked one of a group
                                                  "click on 21\n"     // the other one
                                                  "dblclick on 11\n"  // one command
                                                  "move 100 30\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // Each click gives a TBN_BEGINDRAG and TBN_ENDDRAG pair even when no command follows: the
    // disabled cut button and the group button already checked give the pair alone, and the double
    // click gives one WM_COMMAND, not two.
    const Lines expected = {
        "WM_MENUSELECT id=10",     "TBN_BEGINDRAG id=10",      "TBN_ENDDRAG id=10",
        "WM_COMMAND id=10 (save)", "TBN_BEGINDRAG id=12",      "TBN_ENDDRAG id=12",
        "TBN_BEGINDRAG id=20",     "TBN_ENDDRAG id=20",        "TBN_BEGINDRAG id=21",
        "TBN_ENDDRAG id=21",       "WM_COMMAND id=21 (right)", "TBN_BEGINDRAG id=11",
        "TBN_ENDDRAG id=11",       "WM_COMMAND id=11 (bold)",
    };
    EXPECT_EQ(ReadLines(dir + "/out/trace.txt"), expected);
    std::string printed;
    for (const std::string& line : expected) printed += line + "\n";
    // Standard output must repeat the trace file line for line, each ended by a newline, so the
    // printed string is built from the same expected list.
    EXPECT_EQ(run.out, printed);
    // No picture asked for, none written: the trace is the only file.
    EXPECT_EQ(ListDir(dir + "/out"), Lines{"trace.txt"});
}

TEST(RenderTraceTest, StateMessagesChangeWhatTheMouseCanDo) {
    const std::string dir = ScratchDir();
    // Hiding button 10 shifts the others, but 'on 11' still finds bold by its id; setstate 11 0
    // clears every state bit, enabled included, so the second click on bold gives only the drag
    // pair; delete 0 then insert at index 0 puts the new id 30 first.
    const RenderResult run = RunRenderer(dir, std::string(kToolbar) +
                                                  "enable 12 on\n"
                                                  "click on 12\n"
                                                  "hide 10 on\n"  // the others move left
                                                  "click on 11\n"
                                                  "setstate 11 0\n"  // disabled by the whole state
                                                  "click on 11\n"
                                                  "delete 0\n"
                                                  "insert 0 button 0 30 new\n"
                                                  "click on 30\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadLines(dir + "/out/trace.txt"),
              (Lines{"TBN_BEGINDRAG id=12", "TBN_ENDDRAG id=12", "WM_COMMAND id=12 (cut)",
                     "TBN_BEGINDRAG id=11", "TBN_ENDDRAG id=11", "WM_COMMAND id=11 (bold)",
                     "TBN_BEGINDRAG id=11", "TBN_ENDDRAG id=11", "TBN_BEGINDRAG id=30",
                     "TBN_ENDDRAG id=30", "WM_COMMAND id=30 (new)"}));
}

// The demo application under a script: a shortcut key and the mouse, the
// trace of both, and the caption and status line checked as they change.
TEST(RenderDemoTest, KeysMouseCaptionAndStatus) {
    const std::string dir = ScratchDir();
    // Ctrl is held either as one 'ctrl+b' chord or as separate down and up steps around 'i'; after
    // the up, a bare 'i' changes neither the status line nor the trace. Status lines are checked
    // as the script runs, so a mismatch fails the run with status 1, as the StatusDiffers case
    // shows.
    const RenderResult run = RunRenderer(dir,
                                         "demo\n"
                                         "caption \"KEXTBAR Demo - Untitled\"\n"
                                         "status \"Ready\"  # before anything happens\n"
                                         "key ctrl+b\n"
                                         "status \"Bold on\"\n"
                                         "key ctrl down\n"
                                         "key i\n"
                                         "key ctrl up\n"
                                         "status \"Italic on\"\n"
                                         "key i\n"  // without Ctrl: nothing
                                         "status \"Italic on\"\n"
                                         "key f1\n"
                                         "move on 103\n"
                                         "status \"Saves the document\"\n"
                                         // The first move off the button goes to the
                                         // toolbar, which lets the mouse go; the main
                                         // window hears of the next one.
                                         "move 300 200\n"
                                         "move 301 200\n"
                                         "status \"Ready\"\n"
                                         "click on 110\n"
                                         "status \"Bold off\"\n"
                                         "shot app.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // Only keys that map to commands reach the trace, one WM_KEYDOWN each; the moves away from
    // button 103 leave no line, and the click on 110 turns bold off again after ctrl+b turned it
    // on.
    EXPECT_EQ(ReadLines(dir + "/out/trace.txt"),
              (Lines{"WM_KEYDOWN ctrl+B (bold)", "WM_KEYDOWN ctrl+I (italic)",
                     "WM_KEYDOWN f1 (help)", "WM_MENUSELECT id=103", "TBN_BEGINDRAG id=110",
                     "TBN_ENDDRAG id=110", "WM_COMMAND id=110 (bold)"}));
    // The one shot adds app.png beside the trace, and nothing else is written.
    EXPECT_EQ(ListDir(dir + "/out"), (Lines{"app.png", "trace.txt"}));
}

// One script the renderer must reject: name becomes the test's name suffix, and message is looked
// for right after the script path and its colon, so it begins with the line number of the bad
// line.
struct BadScript {
    const char* name;
    std::string script;
    const char* message;  // after "<script>:"
    int status = 2;       // refused when read; 1: failed while running
};

class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

// Every case has a shot before its bad line, which must not be written.
const std::string kGood = "window 200 40\nshot early.png\n";

// Whatever the failure, the error names the script path and line, says nothing was written, and
// the out folder stays empty: no trace file and no picture from a shot on an earlier line. Because
// the match is a substring search, a message may stop early, as StripFileMissing does before the
// file name.
TEST_P(BadScriptTest, RefusedWithItsLineAndNothingWritten) {
    const std::string dir = ScratchDir();
    const RenderResult run = RunRenderer(dir, GetParam().script);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_NE(run.err.find(dir + "/test.script:" + GetParam().message), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("nothing written"), std::string::npos) << run.err;
    EXPECT_EQ(ListDir(dir + "/out"), Lines{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadScriptTest,
    ::testing::Values(
        BadScript{"UnknownCommand", kGood + "# a comment\n\nbuton 1 2 x\n",
                  "5: unknown command 'buton'"},
        BadScript{"ButtonWithoutName", kGood + "button 1 2\n", "3: usage: button <glyph>"},
        BadScript{"WindowTooWide", "window 641 40\n",
                  "1: width '641' is not a whole number from 2 to 640"},
        BadScript{"NotANumber", kGood + "button 1x 2 a\n", "3: glyph '1x' is not a whole number"},
        BadScript{"ToolbarBeforeWindow", "toolbar main.bmp 26\n",
                  "1: 'toolbar' needs the main window"},
        BadScript{"SecondWindow", kGood + "window 10 10\n", "3: there is one main window"},
        BadScript{"StateBeforeToolbar", kGood + "enable 1 on\n", "3: 'enable' needs the toolbar"},
        BadScript{"MouseBeforeToolbar", kGood + "click 1 1\n", "3: 'click' needs the toolbar"},
        BadScript{"NeitherOnNorOff", kGood + "toolbar main.bmp 26\ncheck 1 maybe\n",
                  "4: 'maybe' is neither on nor off"},
        BadScript{"UnknownFlag", kGood + "button 1 2 a bold\n", "3: unknown button flag 'bold'"},
        BadScript{"StateWithFlags", kGood + "button 1 2 a checked state=4\n",
                  "3: 'state=' gives the whole state"},
        BadScript{"StateTooLarge", kGood + "toolbar main.bmp 26\nsetstate 1 0x100\n",
                  "4: state '0x100' is not a whole number from 0 to 255"},
        BadScript{"UnknownScheme", kGood + "scheme pink\n", "3: unknown scheme 'pink'"},
        BadScript{"ShotOutsideTheFolder", kGood + "shot ../x.png\n",
                  "3: '../x.png' is not a plain .png file name"},
        BadScript{"ShotNotPng", kGood + "shot x.bmp\n", "3: 'x.bmp' is not a plain .png file name"},
        BadScript{"ShotTwice", kGood + "shot early.png\n",
                  "3: 'early.png' is written by an earlier shot"},
        BadScript{"ScaleZero", kGood + "shot a.png scale 0\n",
                  "3: scale '0' is not a whole number from 1 to 16"},
        BadScript{"CropShort", kGood + "shot a.png crop 1 2 3\n", "3: usage: shot <file.png>"},
        BadScript{"ToolbarShotWithoutToolbar", kGood + "shot a.png window toolbar\n",
                  "3: 'window toolbar' needs the toolbar"},
        BadScript{"UnknownKey", kGood + "key ctrl+q2\n", "3: unknown key 'q2'"},
        BadScript{"NotAModifier", kGood + "key b+c\n", "3: 'b' is not a modifier"},
        BadScript{"KeyNeitherDownNorUp", kGood + "key a sideways\n",
                  "3: 'sideways' is neither down nor up"},
        BadScript{"CaptionUnquoted", kGood + "caption Untitled\n", "3: usage: caption \"<text>\""},
        BadScript{"QuoteNotClosed", kGood + "caption \"KEXTBAR\n",
                  "3: a quoted text has no closing '\"'"},
        BadScript{"StatusWithoutDemo", kGood + "status \"Ready\"\n",
                  "3: 'status' reads the demo's status bar"},
        BadScript{"DemoAfterWindow", kGood + "demo\n", "3: 'demo' makes the main window"},
        // Found only when running; still nothing is written.
        BadScript{"CaptionDiffers", kGood + "caption \"Untitled\"\n",
                  "3: caption is \"KEXTBAR render\", not \"Untitled\"", 1},
        BadScript{"StatusDiffers", "demo\nshot early.png\nkey ctrl+s\nstatus \"Ready\"\n",
                  "4: status line is \"Saved\", not \"Ready\"", 1},
        BadScript{"StripFileMissing", kGood + "toolbar no-such-strip.bmp 4\n",
                  "3: cannot load strip ", 1},
        BadScript{"NoButtonWithTheId", kGood + "toolbar main.bmp 26\nclick on 5\n",
                  "4: no button has id 5", 1},
        BadScript{"DeletePastTheEnd", kGood + "toolbar main.bmp 26\ndelete 0\n",
                  "4: no record at index 0", 1},
        BadScript{"HiddenButton", kGood + "button 1 7 a hidden\ntoolbar main.bmp 26\nmove on 7\n",
                  "5: the button with id 7 is hidden", 1},
        BadScript{"PointOffTheScreen", kGood + "toolbar main.bmp 26\nmove 700 10\n",
                  "4: the point is off the screen", 1},
        BadScript{"CropPastThePicture",
                  kGood + "toolbar main.bmp 26\nshot b.png window toolbar crop 0 0 199 27\n",
                  "4: the crop reaches past the 198 x 27 picture", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading does not stop at the first refused line: both bad lines must be reported, and the good
// line between them must produce no message at all.
TEST(BadScriptListTest, EveryBadLineIsReported) {
    const std::string dir = ScratchDir();
    const RenderResult run =
        RunRenderer(dir, "window 200 40\nfrobnicate\nbutton 1 2 a\nseparator wide\nshot x.png\n");
    EXPECT_EQ(run.status, 2);
    const std::string script = dir + "/test.script:";
    EXPECT_NE(run.err.find(script + "2: unknown command 'frobnicate'"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(script + "4: width 'wide' is not a whole number"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find(script + "3:"), std::string::npos) << run.err;
    EXPECT_EQ(ListDir(dir + "/out"), Lines{});
}

}  // namespace
}  // namespace hosts
