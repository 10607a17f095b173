// DrawText: alignment in the rectangle, word breaks, DT_CALCRECT, '&'
// prefixes and clipping, against pictures worked out from the glyph bits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi_helpers.h"
#include "text_model.h"

namespace {

using gditest::GdiTest;
using gditest::Image;
using gditest::MemoryDC;
using texttest::Baked;
using texttest::FirstDifference;
using texttest::InkPoints;
using texttest::Style;
using texttest::WithPoints;
using texttest::WithRect;

constexpr uint32_t kPaper = RGB(230, 230, 230);
constexpr uint32_t kInk = RGB(0, 0, 128);
constexpr uint32_t kBack = RGB(255, 255, 0);

const w16::gdi::BakedFont& System() { return *Baked("System", 16); }

int Width(const std::string& text) { return texttest::Width(System(), Style{}, text); }

Image Paper(int w, int h) { return gditest::FilledImage(w, h, false, kPaper); }

// A transparent-mode context on paper.
struct Page {
    MemoryDC dc;
    Page(int w, int h) : dc(Paper(w, h)) {
        SetTextColor(dc.dc(), kInk);
        SetBkColor(dc.dc(), kBack);
        SetBkMode(dc.dc(), TRANSPARENT);
    }
};

// One line in a rectangle: left, centre or right; top, centre or bottom
// (DT_SINGLELINE); the result is the distance from the top to the text's
// bottom.
TEST_F(GdiTest, DrawTextPlacesASingleLineInItsRectangle) {
    const std::string text = "Place";
    const int w = Width(text);
    const RECT rect = {10, 5, 110, 45};  // 100 x 40
    struct Case {
        UINT format;
        int left, top;
    };
    const Case cases[] = {
        {DT_LEFT | DT_TOP, 10, 5},
        {DT_CENTER | DT_TOP, 10 + (100 - w) / 2, 5},
        {DT_RIGHT | DT_TOP, 110 - w, 5},
        {DT_LEFT | DT_VCENTER, 10, 5 + (40 - 16) / 2},
        {DT_CENTER | DT_VCENTER, 10 + (100 - w) / 2, 5 + (40 - 16) / 2},
        {DT_RIGHT | DT_BOTTOM, 110 - w, 45 - 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("format " + std::to_string(c.format));
        Page page(120, 50);
        RECT r = rect;
        const int result = DrawText(page.dc.dc(), text.c_str(), -1, &r, c.format | DT_SINGLELINE);
        EXPECT_EQ(result, c.top - 5 + 16);
        const Image want =
            WithPoints(Paper(120, 50), InkPoints(System(), Style{}, text, c.left, c.top), kInk);
        EXPECT_EQ(FirstDifference(page.dc.Read(), want), "");
        EXPECT_EQ(r.right, rect.right) << "the rectangle is left alone";
    }
}

// DT_WORDBREAK starts a new line before a word that would pass the right
// edge, drops the spaces at the break, and lets a word wider than the
// rectangle stand alone; line breaks in the text always start a line.
TEST_F(GdiTest, DrawTextBreaksLinesBetweenWords) {
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"aaa bbb ccc ddd", Width("aaa bbb") + 3, {"aaa bbb", "ccc ddd"}},
        {"aaa bbb ccc ddd", Width("aaa bbb ccc ddd"), {"aaa bbb ccc ddd"}},
        {"a verylongwordindeed b", Width("a ver"), {"a", "verylongwordindeed", "b"}},
        {"one\ntwo three\r\nfour", Width("two three"), {"one", "two three", "four"}},
        {"x\r\rz", 200, {"x", "", "z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Page page(240, 70);
        RECT r = {4, 2, 4 + c.width, 70};
        const int result = DrawText(page.dc.dc(), c.text.c_str(), static_cast<int>(c.text.size()),
                                    &r, DT_WORDBREAK | DT_NOCLIP);
        EXPECT_EQ(result, 16 * static_cast<int>(c.lines.size()));
        Image want = Paper(240, 70);
        for (size_t i = 0; i < c.lines.size(); ++i)
            want = WithPoints(
                want, InkPoints(System(), Style{}, c.lines[i], 4, 2 + 16 * static_cast<int>(i)),
                kInk);
        EXPECT_EQ(FirstDifference(page.dc.Read(), want), "");
    }
}

// Lines centred or right-aligned each on their own; OPAQUE mode fills each
// line's extent box.
TEST_F(GdiTest, DrawTextAlignsEachLineAndFillsTheirBoxes) {
    Page page(120, 40);
    SetBkMode(page.dc.dc(), OPAQUE);
    RECT r = {0, 0, 120, 40};
    const std::string text = "wide line\ni";
    EXPECT_EQ(DrawText(page.dc.dc(), text.c_str(), -1, &r, DT_CENTER), 32);
    const int a = Width("wide line"), b = Width("i");
    Image want = WithRect(Paper(120, 40), RECT{(120 - a) / 2, 0, (120 - a) / 2 + a, 16}, kBack);
    want = WithRect(want, RECT{(120 - b) / 2, 16, (120 - b) / 2 + b, 32}, kBack);
    want = WithPoints(want, InkPoints(System(), Style{}, "wide line", (120 - a) / 2, 0), kInk);
    want = WithPoints(want, InkPoints(System(), Style{}, "i", (120 - b) / 2, 16), kInk);
    EXPECT_EQ(FirstDifference(page.dc.Read(), want), "");

    Page right(120, 40);
    r = RECT{0, 0, 100, 40};
    DrawText(right.dc.dc(), text.c_str(), -1, &r, DT_RIGHT);
    want = WithPoints(Paper(120, 40), InkPoints(System(), Style{}, "wide line", 100 - a, 0), kInk);
    want = WithPoints(want, InkPoints(System(), Style{}, "i", 100 - b, 16), kInk);
    EXPECT_EQ(FirstDifference(right.dc.Read(), want), "");
}

// DT_CALCRECT measures without drawing: the bottom goes to the last line,
// the right edge to the widest line (kept with DT_WORDBREAK).
TEST_F(GdiTest, DrawTextCalcRectMeasuresWithoutDrawing) {
    struct Case {
        const char* text;
        UINT format;
        int right, bottom, result;
    };
    const Case cases[] = {
        {"ab\ncdef\r\ng", DT_LEFT, 10 + Width("cdef"), 3 + 48, 48},
        {"one line", DT_SINGLELINE, 10 + Width("one line"), 3 + 16, 16},
        {"&Menu", DT_SINGLELINE, 10 + Width("Menu"), 3 + 16, 16},
        {"&Menu", DT_SINGLELINE | DT_NOPREFIX, 10 + Width("&Menu"), 3 + 16, 16},
        {"aaa bbb ccc", DT_WORDBREAK, 10 + Width("aaa bbb") + 2, 3 + 32, 32},
        {"", DT_LEFT, 10, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Page page(30, 10);
        RECT r = {10, 3, 10 + Width("aaa bbb") + 2, 500};
        EXPECT_EQ(DrawText(page.dc.dc(), c.text, -1, &r, c.format | DT_CALCRECT), c.result);
        EXPECT_EQ(r.left, 10);
        EXPECT_EQ(r.top, 3);
        EXPECT_EQ(r.right, c.right);
        EXPECT_EQ(r.bottom, c.bottom);
        EXPECT_EQ(FirstDifference(page.dc.Read(), Paper(30, 10)), "") << "nothing drawn";
    }
}

// "&x" draws x with one row of ink under its cell at the underline row
// (one below the baseline's first row), "&&" a plain '&'; DT_NOPREFIX
// draws every '&'.
TEST_F(GdiTest, DrawTextPrefixesUnderlineTheirCharacter) {
    const w16::gdi::BakedFont& f = System();
    const int underline = f.ascent + 1;
    struct Case {
        const char* text;
        UINT format;
        std::string shown;
        int markFrom, markTo;  // underlined columns, relative to the left
    };
    const Case cases[] = {
        {"&File", 0, "File", 0, Width("F")},
        {"Sa&ve", 0, "Save", Width("Sa"), Width("Sav")},
        {"A&&B", 0, "A&B", 0, 0},
        {"&File", DT_NOPREFIX, "&File", 0, 0},
        {"end&", 0, "end", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Page page(80, 20);
        RECT r = {2, 1, 80, 20};
        DrawText(page.dc.dc(), c.text, -1, &r, c.format | DT_SINGLELINE);
        Image want = WithPoints(Paper(80, 20), InkPoints(f, Style{}, c.shown, 2, 1), kInk);
        want =
            WithRect(want, RECT{2 + c.markFrom, 1 + underline, 2 + c.markTo, 2 + underline}, kInk);
        EXPECT_EQ(FirstDifference(page.dc.Read(), want), "");
    }
}

// Without DT_NOCLIP nothing lands outside the rectangle; the window
// origin applies to it as to any logical rectangle.
TEST_F(GdiTest, DrawTextClipsToItsRectangle) {
    const std::string text = "Clipped away";
    for (bool noClip : {false, true}) {
        SCOPED_TRACE(noClip ? "DT_NOCLIP" : "clipped");
        Page page(120, 30);
        SetWindowOrg(page.dc.dc(), -3, -2);
        RECT r = {5, 4, 5 + Width("Clip"), 4 + 10};
        DrawText(page.dc.dc(), text.c_str(), -1, &r, DT_SINGLELINE | (noClip ? DT_NOCLIP : 0));
        SetWindowOrg(page.dc.dc(), 0, 0);
        std::vector<POINT> ink = InkPoints(System(), Style{}, text, 8, 6);
        if (!noClip) {
            std::vector<POINT> inside;
            for (const POINT& p : ink)
                if (p.x >= 8 && p.x < 8 + Width("Clip") && p.y >= 6 && p.y < 16)
                    inside.push_back(p);
            ink = inside;
        }
        EXPECT_EQ(FirstDifference(page.dc.Read(), WithPoints(Paper(120, 30), ink, kInk)), "");
    }
}

}  // namespace
