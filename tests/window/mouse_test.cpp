// The mouse, end to end: input injected into the platform, the toolbar's
// answers as its owner sees them (notifications, and whether the toolbar
// painted at once or left it to the message loop), and the pixels after
// every step.
#include "toolbar_fixture.h"

namespace {

using Events = std::vector<Event>;

// Records: four buttons side by side, a separator, one more button.
constexpr int16_t kPlain = 10, kOther = 11, kDisabled = 12, kCheck = 13, kLast = 14;
constexpr int kSepX = 4 + 4 * 23;  // the separator, 8 wide
constexpr int kLastX = kSepX + 8;  // the button after it
constexpr int kRightOfAll = kLastX + 24;

class MouseTest : public ToolbarTest {
protected:
    void SetUp() override {
        ToolbarTest::SetUp();
        MakeToolbar({Button(0, kPlain), Button(1, kOther), Button(2, kDisabled, 0),
                     Button(3, kCheck, TBSTATE_ENABLED, TBSTYLE_CHECK), Separator(8),
                     Button(0, kLast)});
        ASSERT_NE(toolbar, 0);
    }
};

TEST_F(MouseTest, HoverThenClick) {
    ExpectLook(ButtonX(0), Look::Flat);

    Move(CentreX(0), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{MenuSelect(kPlain), PaintNow()}));
    EXPECT_EQ(GetCapture(), toolbar);
    EXPECT_EQ(State(kPlain), TBSTATE_ENABLED | TBSTATE_HOVER);
    ExpectLook(ButtonX(0), Look::Raised);

    Down(CentreX(0), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{PaintNow(), BeginDrag(kPlain)}));
    EXPECT_EQ(State(kPlain), TBSTATE_ENABLED | TBSTATE_PRESSED);
    ExpectLook(ButtonX(0), Look::Sunken);

    Up(CentreX(0), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{EndDrag(kPlain), Command(kPlain), PaintLater()}));
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(State(kPlain), TBSTATE_ENABLED);
    ExpectLook(ButtonX(0), Look::Flat);

    // Idle after the click although the mouse is still there: the next
    // movement highlights the button again.
    Move(CentreX(0) + 1, kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{MenuSelect(kPlain), PaintNow()}));
    ExpectLook(ButtonX(0), Look::Raised);
}

TEST_F(MouseTest, PressedButtonFollowsTheMouseOffAndBack) {
    Down(CentreX(0), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{PaintNow(), BeginDrag(kPlain)}));
    EXPECT_EQ(GetCapture(), toolbar);

    // Off the button: it pops up, painted by the message loop, and nothing
    // else gets highlighted while the press lasts.
    Move(CentreX(1), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{PaintLater()}));
    EXPECT_EQ(State(kPlain), TBSTATE_ENABLED);
    EXPECT_EQ(State(kOther), TBSTATE_ENABLED);
    ExpectLook(ButtonX(0), Look::Flat);
    ExpectLook(ButtonX(1), Look::Flat);

    // Off the toolbar altogether: the capture still brings the movement.
    Move(CentreX(0), 100);
    EXPECT_EQ(TakeEvents(), Events{});

    Move(CentreX(0) + 3, kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{PaintLater()}));
    EXPECT_EQ(State(kPlain), TBSTATE_ENABLED | TBSTATE_PRESSED);
    ExpectLook(ButtonX(0), Look::Sunken);

    Move(CentreX(0) - 3, kCentreY);
    EXPECT_EQ(TakeEvents(), Events{});

    Up(CentreX(0), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{EndDrag(kPlain), Command(kPlain), PaintLater()}));
    ExpectLook(ButtonX(0), Look::Flat);
}

TEST_F(MouseTest, ReleaseAwayFromThePressedButtonIsNoClick) {
    Down(CentreX(0), kCentreY);
    Move(CentreX(0), 100);
    TakeEvents();

    Up(CentreX(1), 100);
    EXPECT_EQ(TakeEvents(), (Events{EndDrag(kPlain)}));
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(State(kPlain), TBSTATE_ENABLED);
    ExpectLook(ButtonX(0), Look::Flat);

    // Released over another button: still no click, for either.
    Down(CentreX(0), kCentreY);
    Move(CentreX(1), kCentreY);
    TakeEvents();
    Up(CentreX(1), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{EndDrag(kPlain)}));
    EXPECT_EQ(State(kOther), TBSTATE_ENABLED);
}

TEST_F(MouseTest, DisabledButtonIsHeldButNeverPressed) {
    // Coming onto it highlights nothing and tells nothing.
    Move(ButtonX(2) + 5, kCentreY);
    EXPECT_EQ(TakeEvents(), Events{});
    EXPECT_EQ(GetCapture(), 0);

    Down(ButtonX(2) + 5, kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{BeginDrag(kDisabled)}));
    EXPECT_EQ(GetCapture(), toolbar);
    Move(CentreX(0), kCentreY);
    Move(ButtonX(2) + 6, kCentreY);
    EXPECT_EQ(TakeEvents(), Events{});
    ExpectLook(ButtonX(2), Look::Disabled);

    Up(ButtonX(2) + 6, kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{EndDrag(kDisabled)}));
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(State(kDisabled), 0);
    ExpectLook(ButtonX(2), Look::Disabled);
}

TEST_F(MouseTest, PressesBesideTheButtonsDoNothing) {
    struct Spot {
        int x, y;
        const char* what;
    };
    const Spot spots[] = {
        {kSepX + 2, kCentreY, "separator"},
        {2, kCentreY, "left margin"},
        {kRightOfAll + 5, kCentreY, "right of the last button"},
        {CentreX(0), 0, "above the row"},
        {CentreX(0), 1, "above the row"},
        {CentreX(0), 24, "below the row"},
        {CentreX(0), 26, "below the row"},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.what);
        Down(s.x, s.y);
        Up(s.x, s.y);
        EXPECT_EQ(TakeEvents(), Events{});
        EXPECT_EQ(GetCapture(), 0);
    }
}

TEST_F(MouseTest, HiddenButtonTakesNoRoomAndCannotBePressed) {
    ASSERT_EQ(SendMessage(toolbar, TB_HIDEBUTTON, kOther, MAKELPARAM(TRUE, 0)), 1);
    Pump();
    TakeEvents();
    // The disabled button now lies where the hidden one was.
    Click(CentreX(1), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{BeginDrag(kDisabled), EndDrag(kDisabled)}));
    ExpectLook(ButtonX(1), Look::Disabled);
}

TEST_F(MouseTest, CheckButtonTogglesAtEveryClick) {
    Click(CentreX(3), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{PaintNow(), BeginDrag(kCheck), EndDrag(kCheck), Command(kCheck),
                                    PaintLater()}));
    EXPECT_EQ(State(kCheck), TBSTATE_ENABLED | TBSTATE_CHECKED);
    ExpectLook(ButtonX(3), Look::Checked);

    Click(CentreX(3), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{PaintNow(), BeginDrag(kCheck), EndDrag(kCheck), Command(kCheck),
                                    PaintLater()}));
    EXPECT_EQ(State(kCheck), TBSTATE_ENABLED);
    ExpectLook(ButtonX(3), Look::Flat);
}

TEST_F(MouseTest, DoubleClickGivesOneCommand) {
    Down(CentreX(0), kCentreY);
    Up(CentreX(0), kCentreY);
    // The second press, soon after and close by, is a double click: it
    // neither presses nor notifies, and its release finds no press.
    AdvanceClock(100);
    POINT pt{CentreX(0) + 1, kCentreY};
    ClientToScreen(toolbar, &pt);
    W16InjectMouse(W16_MOUSE_LDOWN, pt.x, pt.y);
    Pump();
    Up(CentreX(0) + 1, kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{PaintNow(), BeginDrag(kPlain), EndDrag(kPlain), Command(kPlain),
                                    PaintLater()}));
    EXPECT_EQ(State(kPlain), TBSTATE_ENABLED);
    ExpectLook(ButtonX(0), Look::Flat);
}

TEST_F(MouseTest, HighlightFollowsTheMouseAcrossButtons) {
    Move(CentreX(0), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{MenuSelect(kPlain), PaintNow()}));

    // Within the same button: nothing more.
    Move(ButtonX(0) + 1, 3);
    Move(ButtonX(0) + 22, 23);
    EXPECT_EQ(TakeEvents(), Events{});
    ExpectLook(ButtonX(0), Look::Raised);

    // Straight onto the next button: one more menu selection, one paint.
    Move(CentreX(1), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{MenuSelect(kOther), PaintNow()}));
    EXPECT_EQ(State(kPlain), TBSTATE_ENABLED);
    EXPECT_EQ(State(kOther), TBSTATE_ENABLED | TBSTATE_HOVER);
    ExpectLook(ButtonX(0), Look::Flat);
    ExpectLook(ButtonX(1), Look::Raised);
    EXPECT_EQ(GetCapture(), toolbar);

    // Onto the disabled button: the highlight goes, silently.
    Move(CentreX(2), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{PaintNow()}));
    EXPECT_EQ(GetCapture(), 0);
    ExpectLook(ButtonX(1), Look::Flat);

    Move(CentreX(3), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{MenuSelect(kCheck), PaintNow()}));
    // Onto the separator.
    Move(kSepX + 3, kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{PaintNow()}));
    EXPECT_EQ(GetCapture(), 0);
    ExpectLook(ButtonX(3), Look::Flat);

    Move(kLastX + 5, kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{MenuSelect(kLast), PaintNow()}));
    ExpectLook(kLastX, Look::Raised);
    // Off the toolbar: the capture brings the movement.
    Move(kLastX + 5, 120);
    EXPECT_EQ(TakeEvents(), (Events{PaintNow()}));
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(State(kLast), TBSTATE_ENABLED);
    ExpectLook(kLastX, Look::Flat);
}

TEST_F(MouseTest, CancelModeTakesTheHighlightAway) {
    Move(CentreX(1), kCentreY);
    TakeEvents();

    EXPECT_EQ(SendMessage(toolbar, WM_CANCELMODE, 0, 0), 0);
    EXPECT_EQ(TakeEvents(), (Events{PaintNow()}));
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(State(kOther), TBSTATE_ENABLED);
    ExpectLook(ButtonX(1), Look::Flat);

    // Idle again: the next movement on the same button highlights it.
    Move(CentreX(1) + 1, kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{MenuSelect(kOther), PaintNow()}));
}

TEST_F(MouseTest, CancelModeDuringAPressKeepsThePress) {
    Down(CentreX(0), kCentreY);
    TakeEvents();

    EXPECT_EQ(SendMessage(toolbar, WM_CANCELMODE, 0, 0), 0);
    EXPECT_EQ(TakeEvents(), Events{});
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(State(kPlain), TBSTATE_ENABLED | TBSTATE_PRESSED);
    ExpectLook(ButtonX(0), Look::Sunken);

    // The press ends at the next release that reaches the toolbar.
    Up(CentreX(0), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{EndDrag(kPlain), Command(kPlain), PaintLater()}));
    ExpectLook(ButtonX(0), Look::Flat);
}

TEST_F(MouseTest, PressAfterCancelModeStartsAfreshAndLeavesTheFirstButton) {
    Down(CentreX(0), kCentreY);
    SendMessage(toolbar, WM_CANCELMODE, 0, 0);
    TakeEvents();

    Down(CentreX(1), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{PaintNow(), BeginDrag(kOther)}));
    Up(CentreX(1), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{EndDrag(kOther), Command(kOther), PaintLater()}));
    EXPECT_EQ(State(kPlain), TBSTATE_ENABLED | TBSTATE_PRESSED);
    ExpectLook(ButtonX(0), Look::Sunken);
    ExpectLook(ButtonX(1), Look::Flat);
}

class GroupTest : public ToolbarTest {
protected:
    static constexpr int16_t kA = 20, kB = 21, kC = 22;
    void SetUp() override {
        ToolbarTest::SetUp();
        MakeToolbar({Button(0, kA, TBSTATE_ENABLED | TBSTATE_CHECKED, TBSTYLE_CHECKGROUP),
                     Button(1, kB, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP),
                     Button(2, kC, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP)});
        ASSERT_NE(toolbar, 0);
    }
};

TEST_F(GroupTest, ClickOnAnUncheckedMemberMovesTheCheck) {
    ExpectLook(ButtonX(0), Look::Checked);
    Click(CentreX(1), kCentreY);
    EXPECT_EQ(TakeEvents(),
              (Events{PaintNow(), BeginDrag(kB), EndDrag(kB), Command(kB), PaintLater()}));
    EXPECT_EQ(State(kA), TBSTATE_ENABLED);
    EXPECT_EQ(State(kB), TBSTATE_ENABLED | TBSTATE_CHECKED);
    EXPECT_EQ(State(kC), TBSTATE_ENABLED);
    ExpectLook(ButtonX(0), Look::Flat);
    ExpectLook(ButtonX(1), Look::Checked);
    ExpectLook(ButtonX(2), Look::Flat);
}

TEST_F(GroupTest, ClickOnTheCheckedMemberSendsNoCommand) {
    Down(CentreX(0), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{PaintNow(), BeginDrag(kA)}));
    EXPECT_EQ(State(kA), TBSTATE_ENABLED | TBSTATE_CHECKED | TBSTATE_PRESSED);
    Up(CentreX(0), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{EndDrag(kA), PaintLater()}));
    EXPECT_EQ(State(kA), TBSTATE_ENABLED | TBSTATE_CHECKED);
    EXPECT_EQ(GetCapture(), 0);
    ExpectLook(ButtonX(0), Look::Checked);
}

}  // namespace
