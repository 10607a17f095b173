// The demo program's body without a front end: what it builds, what it
// traces and does on commands, and that it leaves nothing behind.
#include "demo_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glyphs.h"
#include "glyphs_extra.h"
#include "kextbar.h"
#include "row_layout.h"
#include "w16host.h"
#include "w16test.h"

namespace {

class DemoAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        windows_ = W16CountWindows();
        gdiObjects_ = W16CountGdiObjects();
        localBlocks_ = W16CountLocalBlocks();
        const DEMOHOST host = {KEXTBAR_ASSET_DIR, Collect, this};
        main_ = DemoInit(&host);
        ASSERT_NE(main_, 0) << DemoError();
        toolbar_ = DemoToolbar();
        ASSERT_NE(toolbar_, 0);
        // Without an idle handler the loop ends as soon as nothing is left.
        DemoMessageLoop();
    }

    void TearDown() override {
        DemoExit();
        EXPECT_EQ(W16CountWindows(), windows_);
        EXPECT_EQ(W16CountGdiObjects(), gdiObjects_);
        EXPECT_EQ(W16CountLocalBlocks(), localBlocks_);
        EXPECT_EQ(W16CountLoadedResources(), 0);
    }

    static void Collect(void* self, const char* line) {
        static_cast<DemoAppTest*>(self)->trace_.push_back(line);
    }

    // The screen point at the centre of the first button with the id, as
    // the toolbar lays its records out from x = 4 on a row at y = 2.
    POINT Centre(int id) const {
        const int count = static_cast<int>(SendMessage(toolbar_, TB_BUTTONCOUNT, 0, 0));
        std::vector<TBBUTTON> records(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            SendMessage(toolbar_, TB_GETBUTTON, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(&records[i]));
        }
        const auto lefts = testsupport::RecordLefts(records.data(), count);
        for (int i = 0; i < count; ++i) {
            if (!lefts[i] || (records[i].fsStyle & TBSTYLE_SEP) || records[i].idCommand != id)
                continue;
            POINT pt{*lefts[i] + testsupport::kButtonWidth / 2 - 1,
                     testsupport::kRowTop + testsupport::kButtonHeight / 2};
            ClientToScreen(toolbar_, &pt);
            return pt;
        }
        ADD_FAILURE() << "no visible button " << id;
        return POINT{0, 0};
    }

    // A click as the front end passes it on, then the demo's own loop.
    void Click(int id) {
        const POINT pt = Centre(id);
        clock_ += 1000;  // far apart: never a double click
        W16SetTime(clock_);
        W16InjectMouse(W16_MOUSE_MOVE, pt.x, pt.y);
        W16InjectMouse(W16_MOUSE_LDOWN, pt.x, pt.y);
        W16InjectMouse(W16_MOUSE_LUP, pt.x, pt.y);
        DemoMessageLoop();
    }

    BYTE State(int id) const {
        return static_cast<BYTE>(SendMessage(toolbar_, TB_GETSTATE, static_cast<WPARAM>(id), 0));
    }

    // The leftmost pixel of the window-text colour on a screen row, inside
    // the page (its frame is drawn in the same colour in the classic scheme).
    static int FirstInk(int y) {
        W16SCREEN screen;
        W16GetScreen(&screen);
        const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
        for (int x = 30; x < 600; ++x)
            if ((screen.pixels[y * screen.pitch + x] & 0xFFFFFF) == text) return x;
        return -1;
    }

    HWND main_ = 0, toolbar_ = 0;
    std::vector<std::string> trace_;
    DWORD clock_ = 50000;
    int windows_ = 0, gdiObjects_ = 0, localBlocks_ = 0;
};

TEST_F(DemoAppTest, ToolbarShowsEveryFeature) {
    RECT rc;
    GetWindowRect(main_, &rc);
    EXPECT_EQ(rc.right - rc.left, W16_SCREEN_WIDTH);
    EXPECT_EQ(rc.bottom - rc.top, W16_SCREEN_HEIGHT);
    EXPECT_EQ(GetParent(toolbar_), main_);
    EXPECT_EQ(GetWindowWord(toolbar_, GWW_ID), IDC_TOOLBAR);

    int buttons = 0, separators = 0;
    const int count = static_cast<int>(SendMessage(toolbar_, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON b;
        ASSERT_EQ(SendMessage(toolbar_, TB_GETBUTTON, static_cast<WPARAM>(i),
                              reinterpret_cast<LPARAM>(&b)),
                  1);
        if (b.fsStyle & TBSTYLE_SEP) {
            ++separators;
        } else {
            ++buttons;
            EXPECT_NE(DemoCommandName(b.idCommand), nullptr) << b.idCommand;
        }
    }
    EXPECT_EQ(buttons, 20);
    EXPECT_EQ(separators, 7);
    EXPECT_EQ(State(IDM_PRINT), TBSTATE_ENABLED | TBSTATE_HIDDEN);
    EXPECT_EQ(State(IDM_CUT), 0);
    EXPECT_EQ(State(IDM_BOLD), TBSTATE_ENABLED | TBSTATE_INDETERMINATE);
    EXPECT_EQ(State(IDM_UNDERLINE), TBSTATE_ENABLED | TBSTATE_CHECKED);
    EXPECT_EQ(State(IDM_ALIGNLEFT), TBSTATE_ENABLED | TBSTATE_CHECKED);

    // The second strip's glyphs follow the first strip's.
    TBBUTTON star;
    SendMessage(toolbar_, TB_GETBUTTON,
                static_cast<WPARAM>(SendMessage(toolbar_, TB_COMMANDTOINDEX, IDM_STAR, 0)),
                reinterpret_cast<LPARAM>(&star));
    EXPECT_EQ(star.iBitmap, GLYPH_COUNT + GLYPH_EXTRA_STAR);
    EXPECT_EQ(star.fsStyle, TBSTYLE_CHECK);
}

TEST_F(DemoAppTest, ClickIsTracedAsTheOwnerSeesIt) {
    Click(IDM_SAVE);
    EXPECT_EQ(trace_, (std::vector<std::string>{"WM_MENUSELECT id=103", "TBN_BEGINDRAG id=103",
                                                "TBN_ENDDRAG id=103", "WM_COMMAND id=103 (save)"}));
    trace_.clear();
    Click(IDM_CUT);  // disabled: pressed and released, no command
    EXPECT_EQ(trace_, (std::vector<std::string>{"TBN_BEGINDRAG id=104", "TBN_ENDDRAG id=104"}));
}

TEST_F(DemoAppTest, CommandsKeepTheButtonsMeaningful) {
    Click(IDM_UNDO);
    EXPECT_EQ(State(IDM_REDO), TBSTATE_ENABLED);
    Click(IDM_REDO);
    EXPECT_EQ(State(IDM_REDO) & TBSTATE_ENABLED, 0);

    // A click on the indeterminate bold button checks it and settles it.
    Click(IDM_BOLD);
    EXPECT_EQ(State(IDM_BOLD) & (TBSTATE_CHECKED | TBSTATE_INDETERMINATE), TBSTATE_CHECKED);

    Click(IDM_MORE);
    EXPECT_EQ(SendMessage(toolbar_, TB_ISBUTTONHIDDEN, IDM_PRINT, 0), 0);
    Click(IDM_MORE);
    EXPECT_EQ(SendMessage(toolbar_, TB_ISBUTTONHIDDEN, IDM_PRINT, 0), TBSTATE_HIDDEN);
}

TEST_F(DemoAppTest, PageFollowsTheAlignmentGroup) {
    // The first line of text below the heading, which has a colour of its own.
    int y = 0;
    for (int row = 45; row < 120 && y == 0; ++row)
        if (FirstInk(row) >= 0) y = row;
    ASSERT_GT(y, 0);
    const int left = FirstInk(y);
    Click(IDM_CENTRE);
    const int centre = FirstInk(y);
    Click(IDM_ALIGNRIGHT);
    const int right = FirstInk(y);
    EXPECT_LT(left, centre);
    EXPECT_LT(centre, right);
    EXPECT_EQ(State(IDM_ALIGNLEFT) & TBSTATE_CHECKED, 0);
    EXPECT_EQ(State(IDM_CENTRE) & TBSTATE_CHECKED, 0);
}

TEST(DemoAppStartTest, MissingStripsFailCleanly) {
    const int windows = W16CountWindows();
    const DEMOHOST host = {"/no/such/folder", nullptr, nullptr};
    EXPECT_EQ(DemoInit(&host), 0);
    EXPECT_NE(std::string(DemoError()).find("/no/such/folder/main.bmp"), std::string::npos)
        << DemoError();
    EXPECT_EQ(W16CountWindows(), windows);
    EXPECT_EQ(DemoToolbar(), 0);
}

}  // namespace
