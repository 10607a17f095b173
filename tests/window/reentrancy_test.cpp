// The owner changes or destroys the toolbar from inside the notifications:
// the toolbar goes on with the header and records as they are afterwards,
// or stops when it is gone. Built with the sanitizers, any use of a moved
// header or a stale record would be caught as a use after free.
#include "toolbar_fixture.h"

namespace {

using Events = std::vector<Event>;

constexpr int16_t kFirst = 10, kSecond = 11, kCheck = 12, kLast = 13;

class ReentrancyTest : public ToolbarTest {
protected:
    void SetUp() override {
        ToolbarTest::SetUp();
        // Four records fill the header's block to the byte.
        MakeToolbar({Button(0, kFirst), Button(1, kSecond),
                     Button(2, kCheck, TBSTATE_ENABLED, TBSTYLE_CHECK), Button(3, kLast)});
        ASSERT_NE(toolbar, 0);
        BlockGrowthInPlace();
    }
    void TearDown() override {
        LocalFree(pin_);
        ToolbarTest::TearDown();
    }

    // Takes the local memory right behind the header, so that the header
    // has to move when it grows.
    void BlockGrowthInPlace() {
        const WORD header = GetWindowWord(toolbar, 0);
        std::vector<HLOCAL> below;
        while (!pin_ && below.size() < 64) {
            const HLOCAL h = LocalAlloc(LPTR, 8);
            ASSERT_NE(h, 0);
            if (h > header) {
                pin_ = h;
            } else {
                below.push_back(h);
            }
        }
        for (HLOCAL h : below) LocalFree(h);
        ASSERT_NE(pin_, 0);
    }

    // Runs `change` once, inside the first notification that matches.
    void OnceAt(Event trigger, std::function<void()> change) {
        onNotify = [trigger, change, done = false](const Event& e) mutable {
            if (done || !(e == trigger)) return;
            done = true;
            change();
        };
    }

    void InsertFirst(int16_t idCommand) {
        const TBBUTTON record = Button(3, idCommand);
        const WORD before = GetWindowWord(toolbar, 0);
        ASSERT_EQ(SendMessage(toolbar, TB_INSERTBUTTON, 0, reinterpret_cast<LPARAM>(&record)), 1);
        // The header has a strip list right behind it, so it has to move.
        EXPECT_NE(GetWindowWord(toolbar, 0), before);
    }
    void Delete(int16_t idCommand) {
        const LRESULT index = SendMessage(toolbar, TB_COMMANDTOINDEX, idCommand, 0);
        ASSERT_GE(index, 0);
        ASSERT_EQ(SendMessage(toolbar, TB_DELETEBUTTON, static_cast<WPARAM>(index), 0), 1);
    }
    void DestroyToolbar() {
        ASSERT_TRUE(DestroyWindow(toolbar));
        EXPECT_FALSE(IsWindow(toolbar));
    }

private:
    HLOCAL pin_ = 0;
};

TEST_F(ReentrancyTest, InsertionAtBeginDragMovesThePressedButton) {
    OnceAt(BeginDrag(kSecond), [this] { InsertFirst(50); });
    Down(CentreX(1), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{PaintNow(), BeginDrag(kSecond), PaintLater()}));
    // The pressed button now lies one place to the right: the mouse is on
    // the first button, so the press shows away, and comes back there.
    Move(CentreX(1) + 1, kCentreY);
    EXPECT_EQ(State(kSecond), TBSTATE_ENABLED);
    Move(CentreX(2), kCentreY);
    EXPECT_EQ(State(kSecond), TBSTATE_ENABLED | TBSTATE_PRESSED);
    ExpectLook(ButtonX(2), Look::Sunken);
    TakeEvents();
    Up(CentreX(2), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{EndDrag(kSecond), Command(kSecond), PaintLater()}));
    ExpectLook(ButtonX(2), Look::Flat);
}

TEST_F(ReentrancyTest, DeletionAtBeginDragEndsThePressAndTheCapture) {
    OnceAt(BeginDrag(kSecond), [this] { Delete(kSecond); });
    Down(CentreX(1), kCentreY);
    EXPECT_EQ(GetCapture(), 0);
    Move(CentreX(0), kCentreY);
    Up(CentreX(0), kCentreY);
    // No press left to end, nothing highlighted under a held button.
    EXPECT_EQ(TakeEvents(), (Events{PaintNow(), BeginDrag(kSecond), PaintLater(),
                                    MenuSelect(kFirst), PaintNow()}));
    EXPECT_EQ(SendMessage(toolbar, TB_BUTTONCOUNT, 0, 0), 3);
}

TEST_F(ReentrancyTest, DestructionAtBeginDrag) {
    OnceAt(BeginDrag(kFirst), [this] { DestroyToolbar(); });
    Down(CentreX(0), kCentreY);
    Up(CentreX(0), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{PaintNow(), BeginDrag(kFirst)}));
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ReentrancyTest, GrowthAtEndDragStillClicksTheMovedRecord) {
    OnceAt(EndDrag(kCheck), [this] {
        const TBBUTTON more[] = {Button(0, 60), Button(1, 61), Button(2, 62)};
        const WORD before = GetWindowWord(toolbar, 0);
        ASSERT_EQ(SendMessage(toolbar, TB_ADDBUTTONS, 3, reinterpret_cast<LPARAM>(more)), 1);
        EXPECT_NE(GetWindowWord(toolbar, 0), before);
    });
    Click(CentreX(2), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{PaintNow(), BeginDrag(kCheck), EndDrag(kCheck), Command(kCheck),
                                    PaintLater()}));
    EXPECT_EQ(State(kCheck), TBSTATE_ENABLED | TBSTATE_CHECKED);
    ExpectLook(ButtonX(2), Look::Checked);
}

TEST_F(ReentrancyTest, InsertionAtEndDragDecidesByTheNewLayout) {
    // The release point now lies on the inserted record: no click.
    OnceAt(EndDrag(kFirst), [this] { InsertFirst(50); });
    Click(CentreX(0), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{PaintNow(), BeginDrag(kFirst), EndDrag(kFirst), PaintLater()}));
    EXPECT_EQ(SendMessage(toolbar, TB_ISBUTTONPRESSED, kFirst, 0), TBSTATE_PRESSED);
}

TEST_F(ReentrancyTest, DeletionAtEndDragLeavesNothingToClick) {
    OnceAt(EndDrag(kCheck), [this] { Delete(kCheck); });
    Click(CentreX(2), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{PaintNow(), BeginDrag(kCheck), EndDrag(kCheck), PaintLater()}));
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(SendMessage(toolbar, TB_BUTTONCOUNT, 0, 0), 3);
}

TEST_F(ReentrancyTest, DisablingAtEndDragTurnsTheReleaseIntoNoClick) {
    OnceAt(EndDrag(kFirst), [this] { SendMessage(toolbar, TB_ENABLEBUTTON, kFirst, 0); });
    Click(CentreX(0), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{PaintNow(), BeginDrag(kFirst), EndDrag(kFirst), PaintLater()}));
}

TEST_F(ReentrancyTest, DestructionAtEndDrag) {
    OnceAt(EndDrag(kFirst), [this] { DestroyToolbar(); });
    Click(CentreX(0), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{PaintNow(), BeginDrag(kFirst), EndDrag(kFirst)}));
}

TEST_F(ReentrancyTest, ChangesAtMenuSelect) {
    // Growth moves the header under the highlight; the highlight stays on
    // its record and the paint comes at once as usual.
    OnceAt(MenuSelect(kFirst), [this] { InsertFirst(50); });
    Move(CentreX(0), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{MenuSelect(kFirst), PaintNow()}));
    EXPECT_EQ(State(kFirst), TBSTATE_ENABLED | TBSTATE_HOVER);
    EXPECT_EQ(GetCapture(), toolbar);
    ExpectLook(ButtonX(1), Look::Raised);
    ExpectLook(ButtonX(0), Look::Flat);
    Move(CentreX(0), 100);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(State(kFirst), TBSTATE_ENABLED);
}

TEST_F(ReentrancyTest, DeletionAtMenuSelectGivesTheCaptureBack) {
    OnceAt(MenuSelect(kSecond), [this] { Delete(kSecond); });
    Move(CentreX(1), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{MenuSelect(kSecond), PaintNow()}));
    EXPECT_EQ(GetCapture(), 0);
    // The check button moved under the mouse; the next movement finds it.
    Move(CentreX(1) + 1, kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{MenuSelect(kCheck), PaintNow()}));
    ExpectLook(ButtonX(1), Look::Raised);
}

TEST_F(ReentrancyTest, DestructionAtMenuSelect) {
    OnceAt(MenuSelect(kFirst), [this] { DestroyToolbar(); });
    Move(CentreX(0), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{MenuSelect(kFirst)}));
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ReentrancyTest, ChangesAndDestructionAtTheCommand) {
    OnceAt(Command(kCheck), [this] { Delete(kCheck); });
    Click(CentreX(2), kCentreY);
    EXPECT_EQ(TakeEvents(), (Events{PaintNow(), BeginDrag(kCheck), EndDrag(kCheck), Command(kCheck),
                                    PaintLater()}));
    EXPECT_EQ(SendMessage(toolbar, TB_BUTTONCOUNT, 0, 0), 3);

    OnceAt(Command(kFirst), [this] { DestroyToolbar(); });
    Click(CentreX(0), kCentreY);
    EXPECT_EQ(TakeEvents(),
              (Events{PaintNow(), BeginDrag(kFirst), EndDrag(kFirst), Command(kFirst)}));
}

TEST_F(ReentrancyTest, DeletingTheHighlightedButtonFromOutsideGivesTheCaptureBack) {
    Move(CentreX(1), kCentreY);
    ASSERT_EQ(GetCapture(), toolbar);
    Delete(kFirst);
    // Another record moved, the highlighted one stays: capture kept.
    EXPECT_EQ(GetCapture(), toolbar);
    EXPECT_EQ(State(kSecond), TBSTATE_ENABLED | TBSTATE_HOVER);
    Delete(kSecond);
    EXPECT_EQ(GetCapture(), 0);
}

}  // namespace
