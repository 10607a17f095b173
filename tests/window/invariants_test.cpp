// The rules a toolbar's header keeps between messages: each broken one is
// named, and in the build that checks them the next message stops there.
#include "model/invariants.h"

#include <cstring>

#include "local_heap.h"
#include "toolbar_fixture.h"
#include "window/window.h"

using namespace kextbar;

namespace {

// A near pointer that names no record: inside the first one.
w16::NearPtr<TBBUTTON> OffRecord(TBHDR* pTBHdr) {
    return w16::NearPtr<TBBUTTON>::FromNear(
        static_cast<uint16_t>(w16::PtrToNear(pTBHdr->Buttons) + 1));
}

class InvariantsTest : public ToolbarTest {
protected:
    void SetUp() override {
        ToolbarTest::SetUp();
        MakeToolbar({Button(0, 10), Separator(8), Button(1, 11)});
        ASSERT_NE(toolbar, 0);
        pTBHdr = ToolbarHeader(toolbar);
        std::memcpy(&saved, static_cast<const void*>(pTBHdr), sizeof saved);
    }
    void TearDown() override {
        // Put the fields back, so that destruction finds what it made.
        RestoreFields();
        ToolbarTest::TearDown();
    }

    void RestoreFields() { std::memcpy(static_cast<void*>(pTBHdr), &saved, sizeof saved); }

    TBHDR* pTBHdr = nullptr;
    // The 16 bytes of fixed fields as they were.
    struct {
        uint8_t bytes[16];
    } saved{};
};

TEST_F(InvariantsTest, ALiveToolbarKeepsThemAll) {
    EXPECT_EQ(BrokenHeaderRule(toolbar), nullptr);
    // Tracking pointers on records are fine.
    pTBHdr->pHoverButton = &pTBHdr->Buttons[2];
    pTBHdr->pCaptureButton = &pTBHdr->Buttons[0];
    EXPECT_EQ(BrokenHeaderRule(toolbar), nullptr);
}

TEST_F(InvariantsTest, WindowsWithoutAHeaderBreakNothing) {
    EXPECT_EQ(BrokenHeaderRule(0), nullptr);
    EXPECT_EQ(BrokenHeaderRule(owner), nullptr) << "window word 0 of the owner is 0";
}

TEST_F(InvariantsTest, EachBrokenRuleIsNamed) {
    const struct {
        const char* rule;
        void (*breakIt)(TBHDR*);
    } cases[] = {
        {"0 <= iNumButtons <= 10919", [](TBHDR* p) { p->iNumButtons = -1; }},
        {"the header block holds 16 + 6 * iNumButtons bytes",
         [](TBHDR* p) { p->iNumButtons = 100; }},
        {"pCaptureButton is null or on a record",
         [](TBHDR* p) { p->pCaptureButton = OffRecord(p); }},
        {"pHoverButton is null or on a record",
         [](TBHDR* p) { p->pHoverButton = &p->Buttons[0] + p->iNumButtons; }},
        {"nBitmaps >= 0", [](TBHDR* p) { p->nBitmaps = -1; }},
        {"no strip list without strips", [](TBHDR* p) { p->nBitmaps = 0; }},
        {"the strip list is a live block of nBitmaps records", [](TBHDR* p) { p->nBitmaps = 100; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        RestoreFields();
        c.breakIt(pTBHdr);
        const char* broken = BrokenHeaderRule(toolbar);
        ASSERT_NE(broken, nullptr);
        EXPECT_STREQ(broken, c.rule);
    }
}

using InvariantsDeathTest = InvariantsTest;

TEST_F(InvariantsDeathTest, TheCheckingBuildStopsAtTheEndOfTheMessage) {
#ifndef KEXTBAR_CHECK_INVARIANTS
    GTEST_SKIP() << "the checks are compiled into the sanitizer build only";
#endif
    pTBHdr->pHoverButton = OffRecord(pTBHdr);
    EXPECT_DEATH(SendMessage(toolbar, TB_BUTTONCOUNT, 0, 0),
                 "toolbar header: invariant broken: pHoverButton is null or on a record");
}

}  // namespace
