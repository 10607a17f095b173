// The rectangle list of regions: up to four rectangles in the object, more
// on the heap, with copies, moves and swaps between the two, and growth
// that either completes or leaves the list as it was.
#include "rect_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "failing_new.h"

namespace {

using w16::Rect;
using w16::RectList;

// n distinct rectangles.
std::vector<Rect> Sample(int n, int seed) {
    std::vector<Rect> out;
    for (int i = 0; i < n; ++i) out.push_back({seed + i, i, seed + i + 1, i + 2});
    return out;
}

RectList ListOf(const std::vector<Rect>& rects) {
    RectList list;
    for (const Rect& r : rects) list.push_back(r);
    return list;
}

std::vector<Rect> Contents(const RectList& list) { return {list.begin(), list.end()}; }

// Sizes on both sides of the four kept in the object.
constexpr int kSizes[] = {0, 1, 4, 5, 9};

TEST(RectListTest, KeepsWhatIsPutInAtEverySize) {
    for (int n : kSizes) {
        const std::vector<Rect> want = Sample(n, 10);
        RectList list = ListOf(want);
        EXPECT_EQ(Contents(list), want) << n;
        EXPECT_EQ(list.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(list.empty(), n == 0);
        RectList appended = ListOf(Sample(2, 50));
        appended.Append(list.begin(), list.end());
        std::vector<Rect> both = Sample(2, 50);
        both.insert(both.end(), want.begin(), want.end());
        EXPECT_EQ(Contents(appended), both) << n;
        list.clear();
        EXPECT_TRUE(list.empty());
    }
}

TEST(RectListTest, CopiesMovesAndSwapsBetweenObjectAndHeap) {
    for (int a : kSizes)
        for (int b : kSizes) {
            const std::vector<Rect> first = Sample(a, 100), second = Sample(b, 200);
            RectList x = ListOf(first), y = ListOf(second);
            x.swap(y);
            EXPECT_EQ(Contents(x), second) << a << " " << b;
            EXPECT_EQ(Contents(y), first) << a << " " << b;
            RectList copy(x);
            EXPECT_EQ(Contents(copy), second);
            copy = y;
            EXPECT_EQ(Contents(copy), first);
            RectList moved(std::move(copy));
            EXPECT_EQ(Contents(moved), first);
            moved = std::move(x);
            EXPECT_EQ(Contents(moved), second);
            moved.push_back({1, 1, 2, 2});
            EXPECT_EQ(moved.size(), second.size() + 1);
        }
}

// Growing past the object's four, when the heap refuses, leaves the list
// as it was; so does a copy that cannot be made.
TEST(RectListTest, GrowthRefusedLeavesTheListAsItWas) {
    const std::vector<Rect> four = Sample(4, 7);
    RectList list = ListOf(four);
    failing::Arm(1);
    EXPECT_THROW(list.push_back({0, 0, 1, 1}), std::bad_alloc);
    EXPECT_TRUE(failing::Disarm());
    EXPECT_EQ(Contents(list), four);

    const RectList big = ListOf(Sample(6, 3));
    failing::Arm(1);
    EXPECT_THROW(list = big, std::bad_alloc);
    EXPECT_TRUE(failing::Disarm());
    EXPECT_EQ(Contents(list), four);
}

}  // namespace
