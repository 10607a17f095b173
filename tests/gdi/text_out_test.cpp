// Text output: TextOut and ExtTextOut against pictures worked out from the
// glyph bits (text_model.h), the extent box, alignment, clipping, window
// origins, the synthesised styles, monochrome surfaces, and the calls
// refused with nothing drawn.
#include <gtest/gtest.h>

#include <functional>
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

// The three colours differ, so any pixel can be told apart as untouched paper, text ink or
// background fill.
constexpr uint32_t kPaper = RGB(200, 210, 220);
constexpr uint32_t kInk = RGB(10, 20, 30);
constexpr uint32_t kBack = RGB(250, 240, 5);

// A colour memory context of the given size, all paper, ink kInk and
// background kBack.
struct Canvas {
    int width, height;
    MemoryDC dc;
    // The third argument false asks for a colour surface; the monochrome test passes true instead.
    Canvas(int w, int h) : width(w), height(h), dc(gditest::FilledImage(w, h, false, kPaper)) {
        SetTextColor(dc.dc(), kInk);
        SetBkColor(dc.dc(), kBack);
    }
    // Returns a fresh copy of the canvas's starting picture, which each expected image is built
    // on.
    Image Blank() const { return gditest::FilledImage(width, height, false, kPaper); }
};

// Mixes letters that descend below the baseline with three bytes above 0x7F, so the extent box and
// the upper half of the character set are both exercised.
const char kSample[] = "Hello, World! gjq \xC5\xE9\x80";

// The stock fonts, the baked face and size each stands for, and its pitch.
struct StockCase {
    // The argument passed to GetStockObject.
    int index;
    const char* face;
    // Expected both as tmHeight and as the extent's cy.
    int height;
    bool fixed;
};
// Several stock indices share one baked face and size, so the same glyph model checks each of
// them.
const StockCase kStock[] = {
    {SYSTEM_FONT, "System", 16, false},          {DEVICE_DEFAULT_FONT, "System", 16, false},
    {ANSI_VAR_FONT, "MS Sans Serif", 13, false}, {ANSI_FIXED_FONT, "Fixedsys", 13, true},
    {SYSTEM_FIXED_FONT, "Fixedsys", 16, true},   {OEM_FIXED_FONT, "Fixedsys", 16, true},
};

// Every stock font draws its glyphs' bits at the pen positions, inside the
// box GetTextExtentPoint gives, and measures as its metrics say.
TEST_F(GdiTest, EveryStockFontDrawsItsGlyphsInsideItsExtent) {
    const std::string text = kSample;
    for (const StockCase& c : kStock) {
        SCOPED_TRACE(c.face + std::to_string(c.height) + " index " + std::to_string(c.index));
        const w16::gdi::BakedFont& f = *Baked(c.face, c.height);
        Canvas canvas(260, 30);
        HDC dc = canvas.dc.dc();
        HGDIOBJ font = GetStockObject(c.index);
        ASSERT_NE(font, 0);
        HGDIOBJ old = SelectObject(dc, font);
        ASSERT_NE(old, 0);
        // With a transparent background only ink pixels change, so the expected picture is the
        // glyph points alone on blank paper.
        SetBkMode(dc, TRANSPARENT);

        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &size));
        EXPECT_EQ(size.cx, texttest::Width(f, Style{}, text));
        EXPECT_EQ(size.cy, c.height);
        // GetTextExtent packs the width into the low word and the height into the high word, so it
        // must agree with GetTextExtentPoint.
        EXPECT_EQ(GetTextExtent(dc, text.c_str(), static_cast<int>(text.size())),
                  static_cast<DWORD>(MAKELONG(size.cx, size.cy)));

        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(dc, &tm));
        EXPECT_EQ(tm.tmHeight, c.height);
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        EXPECT_EQ(tm.tmAscent, f.ascent);
        // The average width is pinned to the advance of "x".
        EXPECT_EQ(tm.tmAveCharWidth, static_cast<int>(LOWORD(GetTextExtent(dc, "x", 1))));
        // The low bit is clear for fixed pitch and set for variable pitch.
        EXPECT_EQ(tm.tmPitchAndFamily & 1, c.fixed ? 0 : 1) << "low bit set: variable pitch";
        EXPECT_EQ(tm.tmFirstChar, 0x20);
        EXPECT_EQ(tm.tmLastChar, 0xFF);
        EXPECT_EQ(tm.tmBreakChar, ' ');
        // A fixed font must give every character, narrow, wide or above 0x7F, the average width.
        if (c.fixed) {
            for (const char* s : {"i", "W", "m", ".", "\xC5"})
                EXPECT_EQ(LOWORD(GetTextExtent(dc, s, 1)), tm.tmAveCharWidth) << s;
        } else {
            EXPECT_LT(LOWORD(GetTextExtent(dc, "i", 1)), LOWORD(GetTextExtent(dc, "W", 1)));
        }

        // The default alignment is TA_LEFT | TA_TOP, so (5, 7) is the top-left corner of the cell
        // box.
        ASSERT_TRUE(TextOut(dc, 5, 7, text.c_str(), static_cast<int>(text.size())));
        const Image want = WithPoints(canvas.Blank(), InkPoints(f, Style{}, text, 5, 7), kInk);
        const Image got = canvas.dc.Read();
        EXPECT_EQ(FirstDifference(got, want), "");
        // The ink is inside the extent box, and there is some.
        int inked = 0;
        // Checks each pixel that is no longer paper, so both stray ink and ink outside the box are
        // caught.
        for (int y = 0; y < got.height; ++y)
            for (int x = 0; x < got.width; ++x)
                if (got.At(x, y) != kPaper) {
                    ++inked;
                    EXPECT_TRUE(x >= 5 && x < 5 + size.cx && y >= 7 && y < 7 + size.cy)
                        << x << "," << y;
                }
        // Guards against drawing nothing, which would pass the box check above trivially.
        EXPECT_GT(inked, 20);
        SelectObject(dc, old);
    }
}

// In OPAQUE mode (the default) the cell box, exactly the extent at the
// reference point, is filled with the background colour under the ink.
TEST_F(GdiTest, OpaqueModeFillsExactlyTheExtentBox) {
    Canvas canvas(200, 30);
    HDC dc = canvas.dc.dc();
    // A fresh context starts opaque, so no SetBkMode call is needed to get the fill.
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    const std::string text = "Opaque Wj";
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &size));
    ASSERT_TRUE(TextOut(dc, 11, 4, text.c_str(), static_cast<int>(text.size())));
    // The fill goes down first and the ink is laid over it, as the platform draws. With the
    // default System 16 font the box spans rows 4 to 19.
    const Image box = WithRect(canvas.Blank(), RECT{11, 4, 11 + size.cx, 4 + size.cy}, kBack);
    const Image want = WithPoints(box, InkPoints(*Baked("System", 16), Style{}, text, 11, 4), kInk);
    EXPECT_EQ(FirstDifference(canvas.dc.Read(), want), "");
}

// The reference point is the cell box's left, centre or right edge and its
// top, baseline or bottom, as SetTextAlign chooses.
TEST_F(GdiTest, AlignmentPlacesTheBoxOnTheReferencePoint) {
    const w16::gdi::BakedFont& f = *Baked("System", 16);
    const std::string text = "Align";
    const int w = texttest::Width(f, Style{}, text);
    struct Case {
        UINT align;
        int left, top;  // of the cell box, for the reference point (100, 40)
    };
    const Case cases[] = {
        {TA_LEFT | TA_TOP, 100, 40},
        {TA_CENTER | TA_TOP, 100 - w / 2, 40},
        {TA_RIGHT | TA_TOP, 100 - w, 40},
        {TA_LEFT | TA_BASELINE, 100, 40 - f.ascent},
        {TA_CENTER | TA_BASELINE, 100 - w / 2, 40 - f.ascent},
        {TA_RIGHT | TA_BOTTOM, 100 - w, 40 - f.height},
        {TA_CENTER | TA_BOTTOM, 100 - w / 2, 40 - f.height},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("align " + std::to_string(c.align));
        Canvas canvas(160, 64);
        HDC dc = canvas.dc.dc();
        // SetTextAlign returns the previous alignment, which on each fresh canvas is the default
        // TA_LEFT | TA_TOP.
        EXPECT_EQ(SetTextAlign(dc, c.align), static_cast<UINT>(TA_LEFT | TA_TOP));
        EXPECT_EQ(GetTextAlign(dc), c.align);
        ASSERT_TRUE(TextOut(dc, 100, 40, text.c_str(), static_cast<int>(text.size())));
        // The box is 16 rows tall because the default font is modelled as System 16. Centring uses
        // integer halving: for w = 31 the left edge is 100 - 15 = 85.
        const Image box =
            WithRect(canvas.Blank(), RECT{c.left, c.top, c.left + w, c.top + 16}, kBack);
        const Image want = WithPoints(box, InkPoints(f, Style{}, text, c.left, c.top), kInk);
        EXPECT_EQ(FirstDifference(canvas.dc.Read(), want), "");
    }
}

// Text goes through the clip region and the window origin like any other
// drawing: nothing outside a clip of two pieces, everything inside it.
TEST_F(GdiTest, TextHonoursClipRegionAndWindowOrigin) {
    const w16::gdi::BakedFont& f = *Baked("System", 16);
    Canvas canvas(120, 40);
    HDC dc = canvas.dc.dc();
    HRGN a = CreateRectRgn(0, 0, 30, 40);
    HRGN b = CreateRectRgn(45, 10, 120, 17);
    // a becomes the union of both rectangles; b remains a separate object and is deleted at the
    // end.
    CombineRgn(a, a, b, RGN_OR);
    SelectClipRgn(dc, a);
    // The logical point (2, 9) therefore lands at device (10, 4), where the expected box and ink
    // are placed.
    SetWindowOrg(dc, -8, 5);  // logical (x, y) is device (x + 8, y - 5)
    const std::string text = "Clipped text";
    ASSERT_TRUE(TextOut(dc, 2, 9, text.c_str(), static_cast<int>(text.size())));
    SetWindowOrg(dc, 0, 0);
    SelectClipRgn(dc, 0);
    const int w = texttest::Width(f, Style{}, text);
    Image want = WithRect(canvas.Blank(), RECT{10, 4, 10 + w, 20}, kBack);
    want = WithPoints(want, InkPoints(f, Style{}, text, 10, 4), kInk);
    const Image blank = canvas.Blank();
    // Region coordinates are device coordinates, so the window origin moves the text but not the
    // clip. Every pixel outside the two pieces is reset to paper, and everything inside keeps the
    // full opaque text.
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x)
            if (!PtInRegion(a, x, y)) want.At(x, y) = blank.At(x, y);
    EXPECT_EQ(FirstDifference(canvas.dc.Read(), want), "");
    DeleteObject(a);
    DeleteObject(b);
}

// ETO_OPAQUE fills the rectangle, ETO_CLIPPED keeps the text inside it, and
// lpDx places each character at its own advance.
TEST_F(GdiTest, ExtTextOutRectangleOptionsAndAdvances) {
    const w16::gdi::BakedFont& f = *Baked("System", 16);
    const std::string text = "WiW";
    // These advances replace the font's own. The second character starts at 10 + 20 = 30 and the
    // third at 33, so the last W falls partly past the rectangle's right edge at 40.
    const std::vector<int> dx = {20, 3, 9};
    const RECT rect = {12, 2, 40, 14};
    struct Case {
        UINT options;
        const int* dx;
    };
    const Case cases[] = {{ETO_OPAQUE, nullptr},
                          {ETO_CLIPPED, nullptr},
                          {ETO_OPAQUE | ETO_CLIPPED, nullptr},
                          {0, dx.data()},
                          {ETO_CLIPPED, dx.data()}};
    for (const Case& c : cases) {
        SCOPED_TRACE("options " + std::to_string(c.options) + (c.dx ? " with dx" : ""));
        Canvas canvas(80, 24);
        HDC dc = canvas.dc.dc();
        // With a transparent mode, only ETO_OPAQUE can put background colour into the rectangle.
        SetBkMode(dc, TRANSPARENT);
        ASSERT_TRUE(ExtTextOut(dc, 10, 0, c.options, &rect, text.c_str(),
                               static_cast<UINT>(text.size()), c.dx));
        Image want = canvas.Blank();
        if (c.options & ETO_OPAQUE) want = WithRect(want, rect, kBack);
        // An empty advance list makes the model use the font's own advances.
        std::vector<POINT> ink = InkPoints(f, Style{}, text, 10, 0, c.dx ? dx : std::vector<int>{});
        // Keeps only ink whose x lies in 12..39 and whose y lies in 2..13, the rectangle's
        // half-open bounds.
        if (c.options & ETO_CLIPPED) {
            std::vector<POINT> inside;
            for (const POINT& p : ink)
                if (p.x >= rect.left && p.x < rect.right && p.y >= rect.top && p.y < rect.bottom)
                    inside.push_back(p);
            ink = inside;
        }
        want = WithPoints(want, ink, kInk);
        EXPECT_EQ(FirstDifference(canvas.dc.Read(), want), "");
    }
}

// Each synthesised style changes exactly what it should: bold one more
// column per glyph and one pixel more advance per character, italic rows
// sheared right above the baseline, underline and strike-out one row across
// the extent; the metrics follow.
TEST_F(GdiTest, SynthesisedStylesChangeExactlyWhatTheyShould) {
    const std::string text = "Styles Ag";
    struct Case {
        const char* name;
        Style style;
        int weight;
    };
    const Case cases[] = {{"plain", {}, FW_NORMAL},
                          {"bold", {true, false, false, false}, FW_BOLD},
                          {"italic", {false, true, false, false}, FW_NORMAL},
                          {"underline", {false, false, true, false}, FW_NORMAL},
                          {"strike-out", {false, false, false, true}, FW_NORMAL},
                          {"all", {true, true, true, true}, FW_BOLD}};
    const w16::gdi::BakedFont& f = *Baked("MS Sans Serif", 13);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HFONT font =
            CreateFont(13, 0, 0, 0, c.weight, c.style.italic, c.style.underline, c.style.strikeOut,
                       ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
        ASSERT_NE(font, 0);
        Canvas canvas(120, 20);
        HDC dc = canvas.dc.dc();
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        const int n = static_cast<int>(text.size());
        // Bold adds one pixel of advance per character: the nine characters of "Styles Ag" come
        // out 9 pixels wider.
        EXPECT_EQ(LOWORD(GetTextExtent(dc, text.c_str(), n)),
                  texttest::Width(f, Style{}, text) + (c.style.bold ? n : 0));
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(dc, &tm));
        EXPECT_EQ(tm.tmWeight, c.style.bold ? FW_BOLD : FW_NORMAL);
        EXPECT_EQ(tm.tmItalic != 0, c.style.italic);
        EXPECT_EQ(tm.tmUnderlined != 0, c.style.underline);
        EXPECT_EQ(tm.tmStruckOut != 0, c.style.strikeOut);
        // Only italic has an overhang, a third of the ascent less one, rounded down. An ascent of
        // 10 would give 3.
        EXPECT_EQ(tm.tmOverhang, c.style.italic ? (f.ascent - 1) / 3 : 0);
        EXPECT_EQ(tm.tmHeight, 13);
        ASSERT_TRUE(TextOut(dc, 3, 2, text.c_str(), n));
        // InkPoints is given the case's style, so the model synthesises the same bold, shear and
        // lines the platform must draw.
        const Image want = WithPoints(canvas.Blank(), InkPoints(f, c.style, text, 3, 2), kInk);
        EXPECT_EQ(FirstDifference(canvas.dc.Read(), want), "");
        // The font is deselected before deletion, and the deletion is expected to succeed.
        SelectObject(dc, old);
        EXPECT_TRUE(DeleteObject(font));
    }
}

// On a monochrome bitmap the ink and the background take black or white by
// the luminance of the text and background colours.
TEST_F(GdiTest, MonochromeSurfaceTakesTextColourByLuminance) {
    const w16::gdi::BakedFont& f = *Baked("System", 16);
    const std::string text = "Mono";
    const int w = texttest::Width(f, Style{}, text);
    struct Case {
        COLORREF text, back;
        uint32_t ink, fill;
    };
    // In the first case black text maps to 0 and white background to white. In the second, light
    // yellow text maps to white and dark blue background to black. In the third, red is darker
    // than green, so the ink is black and the fill is white.
    const Case cases[] = {{RGB(0, 0, 0), RGB(255, 255, 255), 0, 0xFFFFFF},
                          {RGB(250, 250, 100), RGB(20, 0, 90), 0xFFFFFF, 0},
                          {RGB(255, 0, 0), RGB(0, 255, 0), 0, 0xFFFFFF}};
    for (const Case& c : cases) {
        MemoryDC dc(gditest::FilledImage(60, 20, true, 0));
        SetTextColor(dc.dc(), c.text);
        SetBkColor(dc.dc(), c.back);
        ASSERT_TRUE(TextOut(dc.dc(), 2, 1, text.c_str(), static_cast<int>(text.size())));
        // The surface starts all 0, and the opaque box of 16 rows from y = 1 is filled in the
        // background's mapped colour.
        Image want = WithRect(gditest::FilledImage(60, 20, true, 0), RECT{2, 1, 2 + w, 17}, c.fill);
        want = WithPoints(want, InkPoints(f, Style{}, text, 2, 1), c.ink);
        EXPECT_EQ(FirstDifference(dc.Read(), want), "") << "text colour " << c.text;
    }
}

// A character the font lacks (control codes, the holes of Windows-1252)
// draws the font's default character.
TEST_F(GdiTest, MissingCharactersDrawTheDefaultCharacter) {
    Canvas canvas(40, 20);
    HDC dc = canvas.dc.dc();
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    // A one-character string holding the font's default character.
    const char fallback[] = {static_cast<char>(tm.tmDefaultChar), 0};
    const Image blank = canvas.dc.Read();
    ASSERT_TRUE(TextOut(dc, 0, 0, fallback, 1));
    const Image reference = canvas.dc.Read();
    // The reference must hold some ink, or the comparisons below would pass against an empty cell.
    EXPECT_NE(FirstDifference(reference, blank), "") << "the default character has ink";
    for (const char* missing : {"\x01", "\x0A", "\x81", "\x8D", "\x9D"}) {
        // Each missing character is drawn on a fresh surface with the canvas's colours, so its
        // picture can be compared pixel for pixel with the reference.
        MemoryDC other(canvas.Blank());
        SetTextColor(other.dc(), kInk);
        SetBkColor(other.dc(), kBack);
        ASSERT_TRUE(TextOut(other.dc(), 0, 0, missing, 1));
        EXPECT_EQ(FirstDifference(other.Read(), reference), "") << static_cast<int>(missing[0]);
        // The missing character must also measure like the default character in the same font.
        EXPECT_EQ(LOWORD(GetTextExtent(dc, missing, 1)), LOWORD(GetTextExtent(dc, fallback, 1)));
    }
}

// Calls with bad arguments fail with Windows' result and change no pixel of
// the surface.
TEST_F(GdiTest, RefusedTextCallsDrawNothing) {
    // Random pixels make any write show up, even a fill in a colour the image already holds.
    const Image before = gditest::RandomImage(50, 20, false, 9);
    MemoryDC target(before);
    HDC dc = target.dc();
    // The handle of a context that has already been deleted.
    HDC deleted = CreateCompatibleDC(0);
    DeleteDC(deleted);
    // A brush handle, later passed where a context is expected.
    HBRUSH brush = CreateSolidBrush(0);
    const RECT rect = {0, 0, 50, 20};
    // Longer than the 32767-character limit these calls enforce.
    const std::string longText(40000, 'x');
    // A copy for DrawText, which the loop checks is left unchanged by refused calls.
    RECT r = rect;
    SIZE size{};
    struct Call {
        const char* name;
        // Returns true when the call reports failure in Windows' way: FALSE, 0 or a null handle.
        std::function<bool()> fails;
    };
    const Call calls[] = {
        {"TextOut null string", [&] { return !TextOut(dc, 0, 0, nullptr, 3); }},
        {"TextOut negative count", [&] { return !TextOut(dc, 0, 0, "abc", -1); }},
        {"TextOut count past 32767", [&] { return !TextOut(dc, 0, 0, longText.c_str(), 32768); }},
        {"TextOut deleted context", [&] { return !TextOut(deleted, 0, 0, "abc", 3); }},
        {"TextOut brush as context", [&] { return !TextOut(brush, 0, 0, "abc", 3); }},
        {"ExtTextOut null string",
         [&] { return !ExtTextOut(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 2, nullptr); }},
        {"ExtTextOut count past 32767",
         [&] {
             return !ExtTextOut(dc, 0, 0, ETO_OPAQUE, &rect, longText.c_str(), 40000, nullptr);
         }},
        {"ExtTextOut deleted context",
         [&] { return !ExtTextOut(deleted, 0, 0, ETO_OPAQUE, &rect, "ab", 2, nullptr); }},
        {"DrawText null string", [&] { return DrawText(dc, nullptr, 4, &r, DT_LEFT) == 0; }},
        {"DrawText null string to its end",
         [&] { return DrawText(dc, nullptr, -1, &r, DT_LEFT) == 0; }},
        {"DrawText count below -1", [&] { return DrawText(dc, "abc", -2, &r, DT_LEFT) == 0; }},
        {"DrawText count past 32767",
         [&] { return DrawText(dc, longText.c_str(), 32768, &r, DT_LEFT) == 0; }},
        {"DrawText a string past 32767 to its end",
         [&] { return DrawText(dc, longText.c_str(), -1, &r, DT_LEFT) == 0; }},
        {"DrawText null rectangle", [&] { return DrawText(dc, "abc", 3, nullptr, DT_LEFT) == 0; }},
        {"DrawText deleted context", [&] { return DrawText(deleted, "abc", 3, &r, 0) == 0; }},
        {"GetTextExtent null string", [&] { return GetTextExtent(dc, nullptr, 2) == 0; }},
        {"GetTextExtent negative count", [&] { return GetTextExtent(dc, "ab", -5) == 0; }},
        {"GetTextExtent deleted context", [&] { return GetTextExtent(deleted, "ab", 2) == 0; }},
        {"GetTextExtentPoint null size", [&] { return !GetTextExtentPoint(dc, "ab", 2, nullptr); }},
        {"GetTextExtentPoint count past 32767",
         [&] { return !GetTextExtentPoint(dc, longText.c_str(), 32768, &size); }},
        {"GetTextMetrics null", [&] { return !GetTextMetrics(dc, nullptr); }},
        {"GetTextMetrics brush",
         [&] {
             TEXTMETRIC tm;
             return !GetTextMetrics(brush, &tm);
         }},
        {"SetBkMode unknown mode", [&] { return SetBkMode(dc, 3) == 0; }},
        {"SetBkMode deleted context", [&] { return SetBkMode(deleted, OPAQUE) == 0; }},
        {"SelectObject font into deleted context",
         [&] { return SelectObject(deleted, GetStockObject(SYSTEM_FONT)) == 0; }},
        {"CreateFontIndirect null", [] { return CreateFontIndirect(nullptr) == 0; }},
    };
    for (const Call& call : calls) {
        EXPECT_TRUE(call.fails()) << call.name;
        // Each call is checked against the original picture, so a change made by an earlier call
        // is also caught here.
        EXPECT_EQ(FirstDifference(target.Read(), before), "") << call.name;
        EXPECT_EQ(r.right, rect.right) << call.name;
        EXPECT_EQ(r.bottom, rect.bottom) << call.name;
    }
    // Mode 3 is neither OPAQUE nor TRANSPARENT and is refused, so the mode stays at its default.
    EXPECT_EQ(GetBkMode(dc), OPAQUE) << "a refused mode changes nothing";
    DeleteObject(brush);
}

// A count of 0 draws no text but succeeds; the toolbar's solid fill
// (ExtTextOut with ETO_OPAQUE and no string) stays a plain fill whatever
// the font, mode and alignment.
TEST_F(GdiTest, EmptyTextDrawsNoCharacters) {
    Canvas canvas(30, 20);
    HDC dc = canvas.dc.dc();
    // A count of zero succeeds even with a null string, and nothing is drawn.
    EXPECT_TRUE(TextOut(dc, 0, 0, "abc", 0));
    EXPECT_TRUE(TextOut(dc, 0, 0, nullptr, 0));
    EXPECT_EQ(FirstDifference(canvas.dc.Read(), canvas.Blank()), "");
    // Bold, italic, underline and strike-out all on, in a different face, to show none of them
    // leaks into a fill with no text.
    HFONT font = CreateFont(20, 0, 0, 0, FW_BOLD, 1, 1, 1, 0, 0, 0, 0, 0, "Courier");
    HGDIOBJ old = SelectObject(dc, font);
    SetTextAlign(dc, TA_CENTER | TA_BASELINE);
    SetBkMode(dc, TRANSPARENT);
    const RECT rect = {3, 4, 17, 9};
    // The reference point (50, 50) lies outside the 30 x 20 canvas, and the mode is transparent,
    // yet the rectangle is still filled in the background colour.
    EXPECT_TRUE(ExtTextOut(dc, 50, 50, ETO_OPAQUE, &rect, nullptr, 0, nullptr));
    EXPECT_EQ(FirstDifference(canvas.dc.Read(), WithRect(canvas.Blank(), rect, kBack)), "");
    SelectObject(dc, old);
    DeleteObject(font);
}

}  // namespace
