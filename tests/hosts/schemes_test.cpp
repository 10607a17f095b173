// The colour schemes the hosts switch among.
#include "schemes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(SchemesTest, NamedAndFoundByName) {
    ASSERT_GE(SchemeCount(), 3);
    EXPECT_STREQ(SchemeName(0), "classic");
    for (int i = 0; i < SchemeCount(); ++i) EXPECT_EQ(FindScheme(SchemeName(i)), i);
    EXPECT_EQ(FindScheme("dark"), 1);
    EXPECT_EQ(FindScheme("contrast"), 2);
    EXPECT_EQ(FindScheme("Dark"), -1);
    EXPECT_EQ(FindScheme(nullptr), -1);
    EXPECT_EQ(SchemeName(SchemeCount()), nullptr);
    EXPECT_EQ(SchemeName(-1), nullptr);
}

TEST(SchemesTest, ClassicIsThePlatformsStartingColours) {
    // Nothing has changed the colours in this process yet.
    for (int i = 0; i <= COLOR_ENDCOLORS; ++i) EXPECT_EQ(SchemeColor(0, i), GetSysColor(i)) << i;
}

TEST(SchemesTest, ApplyingSetsEveryColour) {
    for (int s = SchemeCount() - 1; s >= 0; --s) {
        ASSERT_TRUE(ApplyScheme(s));
        for (int i = 0; i <= COLOR_ENDCOLORS; ++i)
            EXPECT_EQ(GetSysColor(i), SchemeColor(s, i)) << s << " " << i;
    }
    EXPECT_FALSE(ApplyScheme(SchemeCount()));
    EXPECT_FALSE(ApplyScheme(-1));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), SchemeColor(0, COLOR_BTNFACE));
}

// The toolbar paints with face, shadow, highlight and frame, and its masks
// take glyph pixels of the face or highlight colour for background: in every
// scheme these must differ, and button text must differ from both, or ink
// would vanish.
TEST(SchemesTest, ButtonColoursAreTellableApart) {
    for (int s = 0; s < SchemeCount(); ++s) {
        SCOPED_TRACE(SchemeName(s));
        const std::set<COLORREF> button = {SchemeColor(s, COLOR_BTNFACE),
                                           SchemeColor(s, COLOR_BTNSHADOW),
                                           SchemeColor(s, COLOR_BTNHIGHLIGHT)};
        EXPECT_EQ(button.size(), 3u);
        EXPECT_EQ(button.count(SchemeColor(s, COLOR_BTNTEXT)), 0u);
        EXPECT_NE(SchemeColor(s, COLOR_WINDOWFRAME), SchemeColor(s, COLOR_BTNSHADOW));
    }
    EXPECT_EQ(SchemeColor(SchemeCount(), COLOR_BTNFACE), 0u);
    EXPECT_EQ(SchemeColor(0, COLOR_ENDCOLORS + 1), 0u);
}

}  // namespace
