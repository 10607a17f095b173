// Font objects: how a LOGFONT picks a baked face and size, selection and
// deletion as for other objects, GetObject's LOGFONT, and the context's
// text attributes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gdi_helpers.h"
#include "text_model.h"

namespace {

using gditest::GdiTest;
using gditest::MemoryDC;
using texttest::Baked;
using texttest::Style;

LOGFONT Logical(int height, int weight, BYTE pitch, const char* face) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfPitchAndFamily = pitch;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// The face and size a LOGFONT gets: by name (any case; the period's other
// names for the same kinds of face), else by pitch; the nearest baked size
// by cell height (lfHeight > 0), character height (lfHeight < 0, the cell
// less its internal leading), or the face's usual size (0).
TEST_F(GdiTest, LogicalFontsPickTheNearestBakedFaceAndSize) {
    struct Case {
        int height;
        BYTE pitch;
        const char* name;
        const char* face;
        int cell;
    };
    const Case cases[] = {
        {0, DEFAULT_PITCH, "System", "System", 16},
        {0, DEFAULT_PITCH, "Helv", "MS Sans Serif", 13},
        {0, DEFAULT_PITCH, "ms sans serif", "MS Sans Serif", 13},
        {0, DEFAULT_PITCH, "COURIER", "Fixedsys", 16},
        {0, DEFAULT_PITCH, "Fixedsys", "Fixedsys", 16},
        {20, DEFAULT_PITCH, "MS Sans Serif", "MS Sans Serif", 20},
        {11, DEFAULT_PITCH, "MS Sans Serif", "MS Sans Serif", 10},
        {12, DEFAULT_PITCH, "Arial", "MS Sans Serif", 13},
        {100, DEFAULT_PITCH, "System", "System", 20},
        {1, DEFAULT_PITCH, "System", "System", 13},
        {-13, DEFAULT_PITCH, "System", "System", 16},  // 16 rows, 3 of internal leading
        {-10, DEFAULT_PITCH, "Helv", "MS Sans Serif", 13},
        {-2147483647 - 1, DEFAULT_PITCH, "Courier", "Fixedsys", 20},
        {0, FIXED_PITCH | FF_MODERN, "No Such Face", "Fixedsys", 16},
        {0, VARIABLE_PITCH | FF_SWISS, "No Such Face", "MS Sans Serif", 13},
        {0, DEFAULT_PITCH, "", "System", 16},
        {13, FIXED_PITCH, "", "Fixedsys", 13},
    };
    const std::string sample = "Sample text, 0123 WMil";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.height));
        const LOGFONT lf = Logical(c.height, FW_NORMAL, c.pitch, c.name);
        HFONT font = CreateFontIndirect(&lf);
        ASSERT_NE(font, 0);
        MemoryDC dc(gditest::FilledImage(4, 4, false, 0));
        HGDIOBJ old = SelectObject(dc.dc(), font);
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(dc.dc(), &tm));
        EXPECT_EQ(tm.tmHeight, c.cell);
        const w16::gdi::BakedFont& f = *Baked(c.face, c.cell);
        EXPECT_EQ(tm.tmInternalLeading, f.internalLeading);
        EXPECT_EQ(LOWORD(GetTextExtent(dc.dc(), sample.c_str(), static_cast<int>(sample.size()))),
                  texttest::Width(f, Style{}, sample));
        SelectObject(dc.dc(), old);
        EXPECT_TRUE(DeleteObject(font));
    }
}

// The System face is bold already: asking for bold adds nothing, asking
// for a light weight takes nothing away. Other faces are made bold.
TEST_F(GdiTest, BoldIsSynthesisedOnlyOnLightFaces) {
    MemoryDC dc(gditest::FilledImage(4, 4, false, 0));
    const std::string text = "Weight";
    const int n = static_cast<int>(text.size());
    const int system = texttest::Width(*Baked("System", 16), Style{}, text);
    const int sans = texttest::Width(*Baked("MS Sans Serif", 13), Style{}, text);
    struct Case {
        int weight;
        const char* face;
        int width, tmWeight;
    };
    const Case cases[] = {{FW_BOLD, "System", system, FW_BOLD},
                          {FW_THIN, "System", system, FW_BOLD},
                          {FW_DONTCARE, "System", system, FW_BOLD},
                          {FW_SEMIBOLD, "Helv", sans + n, FW_BOLD},
                          {FW_MEDIUM, "Helv", sans, FW_NORMAL}};
    for (const Case& c : cases) {
        HFONT font = CreateFont(0, 0, 0, 0, c.weight, 0, 0, 0, 0, 0, 0, 0, 0, c.face);
        HGDIOBJ old = SelectObject(dc.dc(), font);
        TEXTMETRIC tm{};
        GetTextMetrics(dc.dc(), &tm);
        EXPECT_EQ(tm.tmWeight, c.tmWeight) << c.face << " " << c.weight;
        EXPECT_EQ(LOWORD(GetTextExtent(dc.dc(), text.c_str(), n)), c.width) << c.face << c.weight;
        SelectObject(dc.dc(), old);
        DeleteObject(font);
    }
}

// GetObject gives back the LOGFONT a font was made from, or as much of it
// as fits; a stock font describes itself.
TEST_F(GdiTest, GetObjectDescribesFonts) {
    LOGFONT lf = Logical(-11, FW_BOLD, FIXED_PITCH | FF_MODERN, "Courier");
    lf.lfItalic = 1;
    lf.lfEscapement = 900;
    lf.lfCharSet = OEM_CHARSET;
    HFONT font = CreateFontIndirect(&lf);
    ASSERT_NE(font, 0);
    EXPECT_EQ(GetObject(font, 0, nullptr), static_cast<int>(sizeof(LOGFONT)));
    LOGFONT back{};
    EXPECT_EQ(GetObject(font, sizeof back, &back), static_cast<int>(sizeof back));
    EXPECT_EQ(std::memcmp(&back, &lf, sizeof lf), 0);
    LOGFONT part{};
    EXPECT_EQ(GetObject(font, 4, &part), 4);
    EXPECT_EQ(part.lfHeight, -11);
    EXPECT_EQ(part.lfWeight, 0);
    EXPECT_EQ(GetObject(font, 0, &part), 0);
    EXPECT_TRUE(DeleteObject(font));

    // A face name that fills the whole field, with no terminating zero.
    LOGFONT full = Logical(0, 0, DEFAULT_PITCH, "");
    std::memset(full.lfFaceName, 'A', LF_FACESIZE);
    font = CreateFontIndirect(&full);
    EXPECT_NE(font, 0);
    DeleteObject(font);

    LOGFONT stock{};
    ASSERT_EQ(GetObject(GetStockObject(SYSTEM_FONT), sizeof stock, &stock),
              static_cast<int>(sizeof stock));
    EXPECT_STREQ(stock.lfFaceName, "System");
    EXPECT_EQ(stock.lfHeight, 16);
    EXPECT_EQ(stock.lfWeight, FW_BOLD);
    ASSERT_EQ(GetObject(GetStockObject(ANSI_FIXED_FONT), sizeof stock, &stock),
              static_cast<int>(sizeof stock));
    EXPECT_EQ(stock.lfPitchAndFamily & 3, FIXED_PITCH);
}

// A context starts with SYSTEM_FONT; a selected font cannot be deleted
// until no context holds it (a context going away lets go of it); stock
// fonts survive DeleteObject. Fonts count as GDI objects.
TEST_F(GdiTest, FontSelectionAndDeletionFollowTheOtherObjects) {
    const int start = W16CountGdiObjects();
    HFONT font = CreateFont(16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    ASSERT_NE(font, 0);
    EXPECT_EQ(W16CountGdiObjects(), start + 1);
    HDC a = CreateCompatibleDC(0);
    HDC b = CreateCompatibleDC(0);
    EXPECT_EQ(SelectObject(a, font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(b, font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(a, font), font) << "selected again";
    EXPECT_FALSE(DeleteObject(font)) << "held by two contexts";
    EXPECT_EQ(SelectObject(a, GetStockObject(ANSI_VAR_FONT)), font);
    EXPECT_FALSE(DeleteObject(font)) << "still held by one";
    DeleteDC(b);
    EXPECT_TRUE(DeleteObject(font)) << "the deleted context let go of it";
    EXPECT_EQ(W16CountGdiObjects(), start + 1) << "the context a is left";

    for (int index : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,
                      DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT}) {
        HGDIOBJ stock = GetStockObject(index);
        ASSERT_NE(stock, 0) << index;
        EXPECT_EQ(GetStockObject(index), stock) << "the same object every time";
        SelectObject(a, stock);
        EXPECT_TRUE(DeleteObject(stock)) << index;
        EXPECT_NE(LOWORD(GetTextExtent(a, "x", 1)), 0) << "still usable";
    }
    EXPECT_EQ(GetStockObject(15), 0) << "DEFAULT_PALETTE is not a font";
    EXPECT_NE(GetStockObject(SYSTEM_FONT), GetStockObject(DEVICE_DEFAULT_FONT));
    DeleteDC(a);
    EXPECT_EQ(W16CountGdiObjects(), start);

    // A deleted font, or another kind of object, is no font.
    TEXTMETRIC tm{};
    HDC dc = CreateCompatibleDC(0);
    EXPECT_EQ(SelectObject(dc, font), 0) << "deleted";
    EXPECT_FALSE(DeleteObject(font));
    LOGFONT lf;
    EXPECT_EQ(GetObject(font, sizeof lf, &lf), 0);
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16) << "the context kept SYSTEM_FONT";
    DeleteDC(dc);
}

// Background mode and text alignment are attributes of a context.
TEST_F(GdiTest, BackgroundModeAndTextAlignment) {
    HDC dc = CreateCompatibleDC(0);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(SetBkMode(dc, 0), 0);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(GetTextAlign(dc), static_cast<UINT>(TA_LEFT | TA_TOP));
    EXPECT_EQ(SetTextAlign(dc, TA_RIGHT | TA_BASELINE), static_cast<UINT>(TA_LEFT | TA_TOP));
    EXPECT_EQ(GetTextAlign(dc), static_cast<UINT>(TA_RIGHT | TA_BASELINE));
    DeleteDC(dc);
    EXPECT_EQ(GetBkMode(dc), 0);
    EXPECT_EQ(GetTextAlign(dc), 0u);
    EXPECT_EQ(SetTextAlign(dc, TA_CENTER), 0u);
}

}  // namespace
