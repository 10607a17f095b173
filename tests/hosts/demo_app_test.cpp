// The demo program's body without a front end: what it builds, what it
// traces and does on commands, and that it leaves nothing behind.
#include "demo_app.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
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
        // Each test's clock starts afresh: the demo's timers count from it.
        W16SetTime(clock_);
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

    static COLORREF Pixel(int x, int y) {
        W16SCREEN screen;
        W16GetScreen(&screen);
        return screen.pixels[y * screen.pitch + x] & 0xFFFFFF;
    }

    // The page's text rectangle on the screen.
    RECT TextRect() const {
        RECT rc;
        DemoGetTextRect(&rc);
        POINT pt{0, 0};
        ClientToScreen(main_, &pt);
        return RECT{rc.left + pt.x, rc.top + pt.y, rc.right + pt.x, rc.bottom + pt.y};
    }

    // The leftmost pixel of a colour on a screen row of the page's text.
    int FirstInk(int y, COLORREF ink) const {
        const RECT rc = TextRect();
        for (int x = rc.left; x < rc.right; ++x)
            if (Pixel(x, y) == ink) return x;
        return -1;
    }

    // Every pixel of the page's text, row by row.
    std::vector<COLORREF> PagePixels() const {
        const RECT rc = TextRect();
        std::vector<COLORREF> out;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) out.push_back(Pixel(x, y));
        return out;
    }

    // A key as the front end passes it on, with Ctrl held or not, then the
    // demo's own loop after each change of the key state.
    void Key(int vk, bool ctrl) {
        if (ctrl) W16InjectKey(VK_CONTROL, TRUE);
        W16InjectKey(vk, TRUE);
        DemoMessageLoop();
        W16InjectKey(vk, FALSE);
        if (ctrl) W16InjectKey(VK_CONTROL, FALSE);
        DemoMessageLoop();
    }

    // The status field's pixels on the screen, row by row.
    std::vector<COLORREF> StatusPixels() const {
        RECT rc;
        DemoGetStatusField(&rc);
        POINT pt{rc.left, rc.top};
        ClientToScreen(main_, &pt);
        std::vector<COLORREF> out;
        for (int y = 0; y < rc.bottom - rc.top; ++y)
            for (int x = 0; x < rc.right - rc.left; ++x) out.push_back(Pixel(pt.x + x, pt.y + y));
        return out;
    }

    // What the platform draws on a cx x cy memory bitmap of the screen's
    // format filled with `paper`, when draw(mem, &rect) writes in `font`
    // (deleted here) with ink `ink` on a transparent background.
    static std::vector<COLORREF> DrawnOnBitmap(int cx, int cy, COLORREF paper, HFONT font,
                                               COLORREF ink,
                                               const std::function<void(HDC, RECT*)>& draw) {
        HDC screen = GetDC(0);
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP bmp = CreateCompatibleBitmap(screen, cx, cy);
        HGDIOBJ oldBmp = SelectObject(mem, bmp);
        RECT r{0, 0, cx, cy};
        SetBkColor(mem, paper);
        ExtTextOut(mem, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
        HGDIOBJ oldFont = SelectObject(mem, font);
        SetBkMode(mem, TRANSPARENT);
        SetTextColor(mem, ink);
        draw(mem, &r);
        std::vector<COLORREF> out;
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) out.push_back(GetPixel(mem, x, y));
        SelectObject(mem, oldFont);
        DeleteObject(font);
        SelectObject(mem, oldBmp);
        DeleteObject(bmp);
        DeleteDC(mem);
        ReleaseDC(0, screen);
        return out;
    }

    // The field as the platform draws the line in the small proportional
    // face, button-text ink on the button face, 3 pixels from the left and
    // centred in the height, on a memory bitmap of the field's size.
    static std::vector<COLORREF> ExpectedStatus(const char* text) {
        RECT field;
        DemoGetStatusField(&field);
        const int cx = field.right - field.left, cy = field.bottom - field.top;
        HFONT font = CreateFont(13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                                VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
        return DrawnOnBitmap(cx, cy, GetSysColor(COLOR_BTNFACE), font, GetSysColor(COLOR_BTNTEXT),
                             [&](HDC mem, RECT*) {
                                 TEXTMETRIC tm;
                                 GetTextMetrics(mem, &tm);
                                 TextOut(mem, 3, (cy - tm.tmHeight) / 2, text,
                                         static_cast<int>(strlen(text)));
                             });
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
    // A row of the heading, a short line in a colour of its own.
    const COLORREF ink = GetSysColor(COLOR_HIGHLIGHT);
    const RECT rc = TextRect();
    int y = 0;
    for (int row = rc.top; row < rc.top + 30 && y == 0; ++row)
        if (FirstInk(row, ink) >= 0) y = row;
    ASSERT_GT(y, 0);
    const int left = FirstInk(y, ink);
    Click(IDM_CENTRE);
    const int centre = FirstInk(y, ink);
    Click(IDM_ALIGNRIGHT);
    const int right = FirstInk(y, ink);
    EXPECT_LT(left, centre);
    EXPECT_LT(centre, right);
    EXPECT_EQ(State(IDM_ALIGNLEFT) & TBSTATE_CHECKED, 0);
    EXPECT_EQ(State(IDM_CENTRE) & TBSTATE_CHECKED, 0);
}

TEST_F(DemoAppTest, CaptionShowsTheTitle) {
    char title[64] = "";
    EXPECT_EQ(GetWindowText(main_, title, sizeof title), 23);
    EXPECT_STREQ(title, "KEXTBAR Demo - Untitled");
    EXPECT_EQ(GetFocus(), main_);
    EXPECT_EQ(GetActiveWindow(), main_);

    // The caption bar of the active window: its colour, and the title in
    // the caption-text colour somewhere on it.
    RECT rc;
    GetWindowRect(main_, &rc);
    int bar = 0, text = 0, other = 0;
    for (int y = rc.top + 1; y < rc.top + GetSystemMetrics(SM_CYCAPTION) - 1; ++y) {
        for (int x = rc.left + 1; x < rc.right - 1; ++x) {
            const COLORREF c = Pixel(x, y);
            if (c == GetSysColor(COLOR_ACTIVECAPTION))
                ++bar;
            else if (c == GetSysColor(COLOR_CAPTIONTEXT))
                ++text;
            else
                ++other;
        }
    }
    EXPECT_GT(bar, 0);
    EXPECT_GT(text, 50);
    EXPECT_EQ(other, 0);
    // The client area, and the toolbar in it, start below the caption.
    POINT origin{0, 0};
    ClientToScreen(toolbar_, &origin);
    EXPECT_EQ(origin.y, rc.top + GetSystemMetrics(SM_CYCAPTION));
}

TEST_F(DemoAppTest, StatusBarShowsHelpWhileHighlightedThenWhatWasDone) {
    const RECT page = TextRect();
    const POINT onPage{(page.left + page.right) / 2, (page.top + page.bottom) / 2};
    EXPECT_STREQ(DemoStatusText(), "Ready");
    EXPECT_EQ(StatusPixels(), ExpectedStatus("Ready"));
    struct Step {
        const char* what;
        int hover;  // a button to move onto, or 0: onto the page
        bool click;
        const char* status;
    } steps[] = {
        {"onto save", IDM_SAVE, false, "Saves the document"},
        {"onto bold", IDM_BOLD, false, "Makes the selection bold"},
        {"off the toolbar", 0, false, "Ready"},
        {"onto cut (disabled): no highlight", IDM_CUT, false, "Ready"},
        {"click on save", IDM_SAVE, true, "Saved"},
        {"click on bold", IDM_BOLD, true, "Bold on"},
        {"onto italic", IDM_ITALIC, false, "Makes the selection italic"},
        {"click on zoom in", IDM_ZOOMIN, true, "Zoom: 16-pixel lines"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.click) {
            Click(step.hover);
        } else {
            const POINT pt = step.hover ? Centre(step.hover) : onPage;
            W16InjectMouse(W16_MOUSE_MOVE, pt.x, pt.y);
            DemoMessageLoop();
            // The first move off a highlighted button goes to the toolbar,
            // which lets the mouse go; the main window hears of the next.
            if (!step.hover) {
                W16InjectMouse(W16_MOUSE_MOVE, pt.x + 1, pt.y);
                DemoMessageLoop();
            }
        }
        EXPECT_STREQ(DemoStatusText(), step.status) << step.what;
        EXPECT_TRUE(StatusPixels() == ExpectedStatus(step.status)) << step.what;
    }
}

// The toolbar says nothing when the mouse leaves its buttons for a
// separator, or for the caption: the status line goes back to "Ready" once
// the demo's timer sees that the toolbar let the mouse go.
TEST_F(DemoAppTest, StatusBarIsReadyOnceTheMouseLeavesTheButtons) {
    const POINT save = Centre(IDM_SAVE);
    RECT frame;
    GetWindowRect(main_, &frame);
    // The separator after save (print is hidden): 8 pixels from the right
    // edge of save's 24, which the next button overlaps by one.
    const POINT places[] = {{save.x + 16, save.y}, {(frame.left + frame.right) / 2, frame.top + 5}};
    for (const POINT& off : places) {
        W16InjectMouse(W16_MOUSE_MOVE, save.x, save.y);
        DemoMessageLoop();
        EXPECT_STREQ(DemoStatusText(), "Saves the document");
        W16InjectMouse(W16_MOUSE_MOVE, off.x, off.y);
        DemoMessageLoop();
        EXPECT_EQ(SendMessage(toolbar_, TB_GETSTATE, IDM_SAVE, 0) & TBSTATE_HOVER, 0);
        clock_ += 150;
        W16SetTime(clock_);
        DemoMessageLoop();
        EXPECT_STREQ(DemoStatusText(), "Ready") << off.x << ", " << off.y;
        EXPECT_TRUE(StatusPixels() == ExpectedStatus("Ready"));
    }
    // While the mouse stays on the button, the help line stays.
    W16InjectMouse(W16_MOUSE_MOVE, save.x, save.y);
    DemoMessageLoop();
    clock_ += 1000;
    W16SetTime(clock_);
    DemoMessageLoop();
    EXPECT_STREQ(DemoStatusText(), "Saves the document");
}

TEST_F(DemoAppTest, ShortcutsDoWhatTheButtonsDo) {
    struct Case {
        int vk;
        int id;      // the button whose state the key changes
        UINT query;  // TB_IS... read back
        LRESULT before, after;
        bool page;  // the page changes
        const char* status;
    } cases[] = {
        {'B', IDM_BOLD, TB_ISBUTTONCHECKED, 0, TBSTATE_CHECKED, true, "Bold on"},
        {'I', IDM_ITALIC, TB_ISBUTTONCHECKED, 0, TBSTATE_CHECKED, true, "Italic on"},
        {'U', IDM_UNDERLINE, TB_ISBUTTONCHECKED, TBSTATE_CHECKED, 0, true, "Underline off"},
        {'E', IDM_CENTRE, TB_ISBUTTONCHECKED, 0, TBSTATE_CHECKED, true, "Centred"},
        {'R', IDM_ALIGNRIGHT, TB_ISBUTTONCHECKED, 0, TBSTATE_CHECKED, true, "Aligned right"},
        {'L', IDM_ALIGNLEFT, TB_ISBUTTONCHECKED, 0, TBSTATE_CHECKED, true, "Aligned left"},
        {'Z', IDM_REDO, TB_ISBUTTONENABLED, 0, TBSTATE_ENABLED, false, "Undone"},
        {'Y', IDM_REDO, TB_ISBUTTONENABLED, TBSTATE_ENABLED, 0, false, "Redone"},
        {'S', IDM_SAVE, TB_ISBUTTONENABLED, TBSTATE_ENABLED, TBSTATE_ENABLED, false, "Saved"},
        {'N', IDM_NEW, TB_ISBUTTONENABLED, TBSTATE_ENABLED, TBSTATE_ENABLED, false, "New document"},
        {'O', IDM_OPEN, TB_ISBUTTONENABLED, TBSTATE_ENABLED, TBSTATE_ENABLED, false,
         "No document to open"},
    };
    for (const Case& c : cases) {
        const std::string what = std::string("Ctrl+") + static_cast<char>(c.vk);
        EXPECT_EQ(SendMessage(toolbar_, c.query, static_cast<WPARAM>(c.id), 0), c.before) << what;
        // Without Ctrl the letter does nothing.
        const std::vector<COLORREF> before = PagePixels();
        Key(c.vk, false);
        EXPECT_EQ(SendMessage(toolbar_, c.query, static_cast<WPARAM>(c.id), 0), c.before) << what;
        Key(c.vk, true);
        EXPECT_EQ(SendMessage(toolbar_, c.query, static_cast<WPARAM>(c.id), 0), c.after) << what;
        EXPECT_STREQ(DemoStatusText(), c.status) << what;
        EXPECT_EQ(PagePixels() != before, c.page) << what;
        EXPECT_EQ(trace_.back(),
                  std::string("WM_KEYDOWN ctrl+") + static_cast<char>(c.vk) + " (" +
                      DemoCommandName(c.id == IDM_REDO && c.vk == 'Z' ? IDM_UNDO : c.id) + ")")
            << what;
    }
    // The alignment keys kept the group to one button.
    EXPECT_EQ(State(IDM_CENTRE) & TBSTATE_CHECKED, 0);
    EXPECT_EQ(State(IDM_ALIGNRIGHT) & TBSTATE_CHECKED, 0);
    // The bold key settled the mixed selection, and a click agrees with it.
    EXPECT_EQ(State(IDM_BOLD) & TBSTATE_INDETERMINATE, 0);
    Click(IDM_BOLD);
    EXPECT_EQ(State(IDM_BOLD) & TBSTATE_CHECKED, 0);
    EXPECT_STREQ(DemoStatusText(), "Bold off");
    // Ctrl+Y with redo disabled: nothing; F1 lists the shortcuts.
    Key('Y', true);
    EXPECT_STREQ(DemoStatusText(), "Bold off");
    Key(VK_F1, false);
    EXPECT_EQ(std::string(DemoStatusText()).rfind("Ctrl+N, O, S", 0), 0u) << DemoStatusText();
    EXPECT_EQ(trace_.back(), "WM_KEYDOWN f1 (help)");
}

// The page is the platform's DrawText of the heading in the font the
// toolbar's buttons choose: bold, italic, underline and the zoom's size in
// the proportional face, drawn here on a memory bitmap of the text's width.
TEST_F(DemoAppTest, PageIsTheTextInTheChosenFont) {
    struct Case {
        int click;  // a command before the check, or 0
        int height;
        bool italic, underline;
        UINT align;
    } cases[] = {
        {0, 13, false, true, DT_LEFT},
        {IDM_ZOOMIN, 16, false, true, DT_LEFT},
        {IDM_ITALIC, 16, true, true, DT_LEFT},
        {IDM_ZOOMIN, 20, true, true, DT_LEFT},
        {IDM_UNDERLINE, 20, true, false, DT_LEFT},
        {IDM_CENTRE, 20, true, false, DT_CENTER},
        {IDM_ZOOMOUT, 16, true, false, DT_CENTER},
        {IDM_ZOOMOUT, 13, true, false, DT_CENTER},
        {IDM_ZOOMOUT, 10, true, false, DT_CENTER},
    };
    const char heading[] = "The KEXTBAR Toolbar";
    for (const Case& c : cases) {
        if (c.click) Click(c.click);
        // The mouse off the toolbar, so that no button shows highlighted.
        const RECT rc = TextRect();
        for (int dx = 0; dx < 2; ++dx) {
            W16InjectMouse(W16_MOUSE_MOVE, rc.left + dx, rc.bottom);
            DemoMessageLoop();
        }
        EXPECT_EQ(DemoZoomHeight(), c.height);
        const int cx = rc.right - rc.left, cy = c.height;
        HFONT font = CreateFont(c.height, 0, 0, 0, FW_BOLD, c.italic, c.underline, 0, ANSI_CHARSET,
                                0, 0, 0, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
        const std::vector<COLORREF> want =
            DrawnOnBitmap(cx, cy, GetSysColor(COLOR_WINDOW), font, GetSysColor(COLOR_HIGHLIGHT),
                          [&](HDC mem, RECT* r) {
                              DrawText(mem, heading, -1, r, DT_WORDBREAK | DT_NOPREFIX | c.align);
                          });
        int wrong = 0;
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x)
                if (want[static_cast<size_t>(y * cx + x)] != Pixel(rc.left + x, rc.top + y))
                    ++wrong;
        EXPECT_EQ(wrong, 0) << "height " << c.height;
    }
    // At the ends of the sizes the zoom buttons are disabled.
    EXPECT_EQ(State(IDM_ZOOMOUT) & TBSTATE_ENABLED, 0);
    EXPECT_EQ(State(IDM_ZOOMIN) & TBSTATE_ENABLED, TBSTATE_ENABLED);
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
