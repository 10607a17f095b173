// The renderer's pictures against the painting rules: every look by state,
// in more than one colour scheme, and the looks the mouse gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kextbar.h"
#include "render_run.h"
#include "row_layout.h"
#include "schemes.h"

namespace hosts {
namespace {

// A toolbar in a 260 x 40 main window: its visible part is the main
// window's client area width (258) and 27 high.
constexpr int kWidth = 258, kHeight = 27, kScale = 2;
constexpr int kRowY = 2;

struct Record {
    int glyph;
    BYTE state;
    const char* flags;  // styles in script words
};

// Every row of the looks-by-state table, on glyphs of the main strip.
const std::vector<Record>& Lineup() {
    static const std::vector<Record> records = {
        {2, 0x04, ""},         // enabled
        {2, 0x24, ""},         // enabled, under the mouse
        {2, 0x06, ""},         // enabled, pressed
        {10, 0x05, " check"},  // checked
        {10, 0x25, " check"},  // checked, under the mouse
        {10, 0x07, " check"},  // checked, pressed
        {4, 0x00, ""},         // disabled
        {11, 0x01, " check"},  // disabled, checked
        {12, 0x14, " check"},  // indeterminate
        {12, 0x35, " check"},  // indeterminate, checked, under the mouse: no border
        {12, 0x16, " check"},  // indeterminate, pressed: as pressed
    };
    return records;
}

// The toolbar after a paint: the edge lines, the class background and the
// records, laid out from x = 4; a separator of width w at x shows a shadow
// column at x + 3 and a highlight column at x + 4.
Expected ComposeToolbar(const std::vector<Record>& records, int separatorAfter,
                        const MappedStrip& strip, const ButtonColours& colours) {
    Expected image(kWidth, kHeight);
    image.Fill(0, 0, kWidth, 1, colours.hilight);
    image.Fill(0, 1, kWidth, kHeight - 2, colours.face);
    image.Fill(0, kHeight - 1, kWidth, 1, colours.shadow);
    int x = testsupport::kRowLeft;
    for (size_t i = 0; i < records.size(); ++i) {
        ComposeButton(&image, x, kRowY, records[i].state, records[i].glyph, strip, colours);
        x += testsupport::kButtonStep;
        if (static_cast<int>(i) == separatorAfter) {
            image.Fill(x + 3, kRowY + 1, 1, 20, colours.shadow);
            image.Fill(x + 4, kRowY + 1, 1, 20, colours.hilight);
            x += 8;
        }
    }
    return image;
}

std::string LineupScript(const std::string& scheme, bool compact) {
    std::string script = "window 260 40\n";
    int id = 0;
    for (const Record& r : Lineup()) {
        const std::string number = std::to_string(++id);
        script += "button " + std::to_string(r.glyph) + " " + number + " b" + number + r.flags +
                  " state=" + std::to_string(r.state) + "\n";
    }
    script += "separator 8\nbutton 0 99 last\ntoolbar main.bmp 26\n";
    script += "scheme " + scheme + "\n";
    if (compact) script += "shot before.png\ncompact\n";
    return script + "shot looks.png scale 2 window toolbar\n";
}

struct LookCase {
    const char* scheme;
    bool compact;
};

class LooksTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(LooksTest, EveryLookAsTheTablesDrawIt) {
    const int scheme = FindScheme(GetParam().scheme);
    ASSERT_GE(scheme, 0);
    const std::string dir = ScratchDir();
    const RenderResult run = RunRenderer(dir, LineupScript(GetParam().scheme, GetParam().compact));
    ASSERT_EQ(run.status, 0) << run.err;

    render::Picture picture;
    std::string error;
    ASSERT_TRUE(render::ReadPng(dir + "/out/looks.png", &picture, &error)) << error;
    const MappedStrip strip(scheme);
    const ButtonColours colours(scheme);
    std::vector<Record> records = Lineup();
    records.push_back({0, TBSTATE_ENABLED, ""});
    EXPECT_TRUE(Matches(
        picture, kScale,
        ComposeToolbar(records, static_cast<int>(Lineup().size()) - 1, strip, colours), colours));
}

INSTANTIATE_TEST_SUITE_P(Schemes, LooksTest,
                         ::testing::Values(LookCase{"classic", false}, LookCase{"dark", false},
                                           LookCase{"ocean", false},
                                           // Discarded strips come back mapped alike.
                                           LookCase{"dark", true}),
                         [](const auto& info) {
                             return std::string(info.param.scheme) +
                                    (info.param.compact ? "_compacted" : "");
                         });

// Three buttons (plain, check, disabled) pictured at each step of a mouse
// session: the state each picture must show for each button.
TEST(MouseLooksTest, HoverPressAndCheckAsTheMouseGoes) {
    const std::string dir = ScratchDir();
    const RenderResult run = RunRenderer(dir,
                                         "window 260 40\n"
                                         "button 2 10 save\n"
                                         "button 10 11 bold check\n"
                                         "button 4 12 cut disabled\n"
                                         "toolbar main.bmp 26\n"
                                         "move on 10\n"
                                         "shot 1-hover.png scale 2 window toolbar\n"
                                         "down on 10\n"
                                         "shot 2-pressed.png scale 2 window toolbar\n"
                                         "move 100 12\n"
                                         "shot 3-away.png scale 2 window toolbar\n"
                                         "up 100 12\n"
                                         "click on 11\n"
                                         "shot 4-checked.png scale 2 window toolbar\n"
                                         "move on 11\n"
                                         "move on 12\n"
                                         "shot 5-disabled.png scale 2 window toolbar\n");
    ASSERT_EQ(run.status, 0) << run.err;

    const int classic = FindScheme("classic");
    const MappedStrip strip(classic);
    const ButtonColours colours(classic);
    const struct {
        const char* file;
        BYTE save, bold;
    } steps[] = {
        {"1-hover.png", 0x24, 0x04},    {"2-pressed.png", 0x06, 0x04},
        {"3-away.png", 0x04, 0x04},      // pressed, then moved off: up again
        {"4-checked.png", 0x04, 0x05},   // after the click: no highlight until the mouse moves
        {"5-disabled.png", 0x04, 0x05},  // a disabled button takes no highlight
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.file);
        render::Picture picture;
        std::string error;
        ASSERT_TRUE(render::ReadPng(dir + "/out/" + step.file, &picture, &error)) << error;
        const std::vector<Record> records = {
            {2, step.save, ""}, {10, step.bold, ""}, {4, 0x00, ""}};
        EXPECT_TRUE(Matches(picture, kScale, ComposeToolbar(records, -1, strip, colours), colours));
    }
    EXPECT_EQ(
        ReadLines(dir + "/out/trace.txt"),
        (std::vector<std::string>{"WM_MENUSELECT id=10", "TBN_BEGINDRAG id=10", "TBN_ENDDRAG id=10",
                                  "TBN_BEGINDRAG id=11", "TBN_ENDDRAG id=11",
                                  "WM_COMMAND id=11 (bold)", "WM_MENUSELECT id=11"}));
}

// A shot of the screen, of the main window and a crop: each the part of the
// screen it names, scaled.
TEST(ShotAreaTest, ScreenMainWindowAndCrop) {
    const std::string dir = ScratchDir();
    const RenderResult run = RunRenderer(dir,
                                         "window 100 60\n"
                                         "button 2 1 save state=0x24\n"
                                         "toolbar main.bmp 26\n"
                                         "shot screen.png\n"
                                         "shot main.png window main scale 3\n"
                                         "shot crop.png window toolbar crop 3 2 24 22 scale 4\n");
    ASSERT_EQ(run.status, 0) << run.err;
    render::Picture screen, main, crop;
    std::string error;
    ASSERT_TRUE(render::ReadPng(dir + "/out/screen.png", &screen, &error)) << error;
    ASSERT_TRUE(render::ReadPng(dir + "/out/main.png", &main, &error)) << error;
    ASSERT_TRUE(render::ReadPng(dir + "/out/crop.png", &crop, &error)) << error;
    EXPECT_EQ(screen.width, 640);
    EXPECT_EQ(screen.height, 480);
    EXPECT_EQ(main.width, 300);
    EXPECT_EQ(main.height, 180);
    EXPECT_EQ(crop.width, 96);
    EXPECT_EQ(crop.height, 88);

    // The main window's border in the frame colour, the desktop beyond it;
    // the toolbar's client area starts inside the border at (1, 1).
    const int classic = FindScheme("classic");
    const COLORREF frame = SchemeColor(classic, COLOR_WINDOWFRAME);
    EXPECT_EQ(screen.At(0, 0), frame);
    EXPECT_EQ(screen.At(99, 59), frame);
    EXPECT_EQ(screen.At(100, 30), SchemeColor(classic, COLOR_BACKGROUND));
    EXPECT_EQ(main.At(3 * 99 + 2, 3 * 30), frame);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_EQ(main.At(3 * x + 1, 3 * y + 2), screen.At(x, y));

    // The crop starts one pixel left of the raised button at (4, 2): its
    // first column is the face, the next the button's highlight edge.
    const ButtonColours colours(classic);
    EXPECT_EQ(crop.At(2, 40), colours.face);
    EXPECT_EQ(crop.At(4 + 2, 40), colours.hilight);
    EXPECT_EQ(crop.At(4 * 23 + 1, 40), colours.shadow);
    EXPECT_EQ(crop.At(4 * 23 + 1, 4 * 20 + 1), colours.face);  // the corner past both edges
    EXPECT_EQ(crop.At(4 * 12 + 1, 4 * 20 + 1), colours.shadow);
    EXPECT_EQ(crop.At(4 * 12 + 1, 4 * 21 + 1), colours.face);
}

}  // namespace
}  // namespace hosts
