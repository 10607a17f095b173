// The rule of a region's rectangle list, on raw lists that keep or break
// it, and the check that stops the program when a region breaks it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invariant.h"
#include "region.h"

namespace {

using w16::Rect;
using w16::Region;

constexpr char kNotEmpty[] = "no rectangle is empty";
constexpr char kSorted[] = "rectangles are sorted by top, then by left";
constexpr char kDisjoint[] = "rectangles are pairwise disjoint";

struct Case {
    const char* name;
    std::vector<Rect> rects;
    const char* broken;  // nullptr: the list keeps the invariant
};

const Case kCases[] = {
    {"NoRectangles", {}, nullptr},
    {"One", {{0, 0, 4, 4}}, nullptr},
    {"SideBySideSharingAnEdge", {{0, 0, 4, 4}, {4, 0, 8, 4}}, nullptr},
    {"StackedSharingAnEdge", {{0, 0, 4, 4}, {0, 4, 4, 8}}, nullptr},
    {"LowerButFurtherLeft", {{5, 0, 9, 2}, {0, 1, 5, 6}}, nullptr},
    {"NoWidth", {{0, 0, 4, 4}, {6, 0, 6, 4}}, kNotEmpty},
    {"CornersSwapped", {{4, 4, 0, 0}}, kNotEmpty},
    {"TopsOutOfOrder", {{0, 5, 4, 8}, {0, 0, 4, 4}}, kSorted},
    {"LeftsOutOfOrderOnOneTop", {{6, 0, 8, 4}, {0, 0, 4, 4}}, kSorted},
    {"SameTopLeftTwice", {{0, 0, 4, 4}, {0, 0, 2, 9}}, kSorted},
    {"Overlapping", {{0, 0, 4, 4}, {2, 2, 6, 6}}, kDisjoint},
    // Sorted, with the overlap between the first and the third.
    {"OverlapPastANeighbour", {{0, 0, 10, 10}, {12, 1, 14, 3}, {3, 5, 5, 7}}, kDisjoint},
    {"OneInsideAnother", {{0, 0, 10, 10}, {2, 2, 3, 3}}, kDisjoint},
};

class RawLists : public ::testing::TestWithParam<Case> {};

TEST_P(RawLists, InvariantNamesTheFirstBrokenRule) {
    const Case& c = GetParam();
    const char* broken = Region::BrokenInvariant(c.rects.data(), c.rects.size());
    if (!c.broken) {
        EXPECT_EQ(broken, nullptr) << broken;
    } else {
        ASSERT_NE(broken, nullptr);
        EXPECT_EQ(std::string(broken), c.broken);
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, RawLists, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

#ifdef KEXTBAR_CHECK_INVARIANTS
// In this build a broken rule stops the program, naming the rule.
TEST(RegionInvariantDeathTest, ABrokenRuleStopsLoudly) {
    const std::vector<Rect> overlapping = {{0, 0, 4, 4}, {2, 2, 6, 6}};
    EXPECT_DEATH(W16_CHECK_INVARIANT(
                     "Region", Region::BrokenInvariant(overlapping.data(), overlapping.size())),
                 "Region: invariant broken: rectangles are pairwise disjoint");
    const std::vector<Rect> fine = {{0, 0, 4, 4}, {4, 0, 6, 6}};
    W16_CHECK_INVARIANT("Region", Region::BrokenInvariant(fine.data(), fine.size()));
}
#else
// In this build the check costs nothing: its argument is not evaluated.
TEST(RegionInvariant, TheCheckIsCompiledOut) {
    bool evaluated = false;
    W16_CHECK_INVARIANT("Region", (evaluated = true, "any rule"));
    EXPECT_FALSE(evaluated);
}
#endif

}  // namespace
