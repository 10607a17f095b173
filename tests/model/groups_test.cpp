// POSITIONFROMID and the one-checked-member rule of check groups.
#include "model_fixture.h"

using namespace kextbar;

namespace {

class GroupsTest : public ModelTest {};

constexpr BYTE kOn = TBSTATE_ENABLED | TBSTATE_CHECKED;
constexpr BYTE kOff = TBSTATE_ENABLED;

TEST_F(GroupsTest, PositionFromIdFindsTheFirstRecord) {
    // The separator carries id 7 and is found first; the hidden record still counts; the repeated
    // id 3 gives its first record.
    SetRecords({Separator(8, 7), Button(3), Button(7), Button(9, TBSTATE_HIDDEN), Button(3)});
    struct Case {
        int16_t id;
        int expected;
    };
    const Case cases[] = {{7, 0}, {3, 1}, {9, 3}, {4, -1}, {-1, -1}};
    for (const Case& c : cases) EXPECT_EQ(POSITIONFROMID(Hdr(), c.id), c.expected) << c.id;
}

TEST_F(GroupsTest, MakeGroupConsistent) {
    // Every record is 23 wide apart from the separators, so the rectangle
    // of record i (no separators before it) is (4 + 23 i, 2, 28 + 23 i, 24).
    auto rectOf = [](int i) { return RECT{4 + 23 * i, 2, 28 + 23 * i, 24}; };
    // The check-group style; the cases show that a plain group bit also joins a run of grouped
    // records.
    const BYTE grp = TBSTYLE_CHECKGROUP;
    struct Case {
        const char* name;
        std::vector<TBBUTTON> records;
        int16_t idCommand;
        std::vector<BYTE> statesAfter;
        std::optional<RECT> rcRepaint;
    };
    // Pressing the record with idCommand unchecks the other checked members of the adjacent
    // grouped run around it, and only if that record is itself checked. Only the visible unchecked
    // member is repainted, and without erase.
    const Case cases[] = {
        {"plain, A on, B on, C on, separator: A loses it",
         {Button(1, kOn), Button(2, kOn, grp), Button(3, kOn, grp), Button(4, kOn, grp),
          Separator(8, 5)},
         3,
         {kOn, kOff, kOn, kOn, 0},
         rectOf(1)},
        {"member not checked",
         {Button(1, kOn), Button(2, kOn, grp), Button(3, kOff, grp), Button(4, kOn, grp)},
         3,
         {kOn, kOn, kOff, kOn},
         std::nullopt},
        {"id nobody carries",
         {Button(2, kOn, grp), Button(3, kOn, grp)},
         8,
         {kOn, kOn},
         std::nullopt},
        {"record outside any group",
         {Button(1, kOn, grp), Button(2, kOn, TBSTYLE_CHECK), Button(3, kOn, grp)},
         2,
         {kOn, kOn, kOn},
         std::nullopt},
        {"group starts at record 0",
         {Button(1, kOn, grp), Button(2, kOn, grp), Button(3, kOff)},
         2,
         {kOff, kOn, kOff},
         rectOf(0)},
        {"group ends at the last record",
         {Button(1, kOn), Button(2, kOn, grp), Button(3, kOn, grp)},
         2,
         {kOn, kOn, kOff},
         rectOf(2)},
        {"separated groups stay apart",
         {Button(1, kOn, grp), Separator(6, 9), Button(2, kOn, grp), Button(3, kOn, grp)},
         3,
         {kOn, 0, kOff, kOn},
         RECT{33, 2, 57, 24}},
        {"touching groups are one, group bit without check style counts",
         {Button(1, kOn, TBSTYLE_GROUP), Button(2, kOn, grp), Button(3, kOff, grp)},
         2,
         {kOff, kOn, kOff},
         rectOf(0)},
        {"disabled member is unchecked too",
         {Button(1, TBSTATE_CHECKED, grp), Button(2, kOn, grp)},
         2,
         {0, kOn},
         rectOf(0)},
        {"hidden member is unchecked, not repainted",
         {Button(1, kOn | TBSTATE_HIDDEN, grp), Button(2, kOn, grp)},
         2,
         {TBSTATE_ENABLED | TBSTATE_HIDDEN, kOn},
         std::nullopt},
        {"the first record with the id decides",
         {Button(2, kOff, grp), Button(1, kOn, grp), Button(2, kOn, grp)},
         2,
         {kOff, kOn, kOn},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRecords(c.records);
        TakeRepaint();
        MAKEGROUPCONSISTANT(hwnd_, Hdr(), c.idCommand);

        std::vector<BYTE> states;
        for (const TBBUTTON& b : Records()) states.push_back(b.fsState);
        EXPECT_EQ(states, c.statesAfter);
        const Repaint repaint = TakeRepaint();
        // A nullopt expectation means no repaint was asked for at all.
        EXPECT_EQ(repaint.rcUpdate, c.rcRepaint);
        EXPECT_FALSE(repaint.fErase);
    }
}

}  // namespace
