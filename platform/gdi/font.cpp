// Logical fonts: creation, matching a LOGFONT to a baked face and size,
// the stock fonts, the metrics, and the context's text attributes
// (background mode, alignment).
#include "font.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "objects.h"

namespace w16 {
namespace gdi {
namespace {

// The baked faces by the names Windows programs ask for.
struct FaceName {
    const char* name;
    const char* baked;
};
const FaceName kFaceNames[] = {
    {"System", "System"},        {"MS Sans Serif", "MS Sans Serif"},
    {"Helv", "MS Sans Serif"},   {"Helvetica", "MS Sans Serif"},
    {"Arial", "MS Sans Serif"},  {"Small Fonts", "MS Sans Serif"},
    {"Fixedsys", "Fixedsys"},    {"Courier", "Fixedsys"},
    {"Courier New", "Fixedsys"}, {"Terminal", "Fixedsys"},
};

// Each face's size when a LOGFONT asks for none (lfHeight 0).
struct DefaultHeight {
    const char* face;
    int height;
};
const DefaultHeight kDefaultHeights[] = {{"System", 16}, {"MS Sans Serif", 13}, {"Fixedsys", 16}};

bool SameName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        const char ca = (*a >= 'a' && *a <= 'z') ? static_cast<char>(*a - 32) : *a;
        const char cb = (*b >= 'a' && *b <= 'z') ? static_cast<char>(*b - 32) : *b;
        if (ca != cb) return false;
    }
    return *a == *b;
}

// The baked face for a face name, else by pitch: fixed pitch gives
// Fixedsys, variable pitch MS Sans Serif, no preference System.
const char* FaceFor(const LOGFONT& lf) {
    char name[LF_FACESIZE + 1] = {};
    std::memcpy(name, lf.lfFaceName, LF_FACESIZE);  // not always terminated
    for (const FaceName& f : kFaceNames)
        if (SameName(name, f.name)) return f.baked;
    switch (lf.lfPitchAndFamily & 3) {
        case FIXED_PITCH:
            return "Fixedsys";
        case VARIABLE_PITCH:
            return "MS Sans Serif";
        default:
            return "System";
    }
}

int DefaultHeightOf(const char* face) {
    for (const DefaultHeight& d : kDefaultHeights)
        if (std::strcmp(d.face, face) == 0) return d.height;
    return 16;
}

// The size of `face` nearest to lfHeight: a cell height when positive, a
// character height (cell less internal leading) when negative, the face's
// usual size when 0. On a tie, the smaller.
const BakedFont* SizeFor(const char* face, int lfHeight) {
    long long want = lfHeight;
    bool character = false;
    if (want == 0) {
        want = DefaultHeightOf(face);
    } else if (want < 0) {
        want = -want;
        character = true;
    }
    const BakedFont* best = nullptr;
    long long bestDistance = 0;
    for (int i = 0; i < kBakedFontCount; ++i) {
        const BakedFont& f = kBakedFonts[i];
        if (std::strcmp(f.face, face) != 0) continue;
        const long long have = character ? f.height - f.internalLeading : f.height;
        const long long distance = std::llabs(have - want);
        if (!best || distance < bestDistance ||
            (distance == bestDistance && f.height < best->height)) {
            best = &f;
            bestDistance = distance;
        }
    }
    return best ? best : &kBakedFonts[0];
}

LOGFONT Describe(const TextFace& face) {
    LOGFONT lf{};
    lf.lfHeight = face.Height();
    lf.lfWeight = face.Weight();
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = static_cast<BYTE>(face.baked->fixedPitch ? FIXED_PITCH | FF_MODERN
                                                                   : VARIABLE_PITCH | FF_SWISS);
    std::strncpy(lf.lfFaceName, face.baked->face, LF_FACESIZE - 1);
    return lf;
}

// The stock fonts' records live as long as the process.
struct StockFonts {
    static constexpr int kCount = SYSTEM_FIXED_FONT - OEM_FIXED_FONT + 1;
    Font records[kCount];
    HFONT handles[kCount] = {};
    int count = 0;
};

StockFonts& MakeStockFonts() {
    static StockFonts stock;
    struct StockKind {
        int index;
        const char* face;
        int height;
    };
    // The font each stock index stands for; 15 (DEFAULT_PALETTE) is none.
    const StockKind kinds[] = {
        {OEM_FIXED_FONT, "Fixedsys", 16},     {ANSI_FIXED_FONT, "Fixedsys", 13},
        {ANSI_VAR_FONT, "MS Sans Serif", 13}, {SYSTEM_FONT, "System", 16},
        {DEVICE_DEFAULT_FONT, "System", 16},  {SYSTEM_FIXED_FONT, "Fixedsys", 16}};
    for (const StockKind& k : kinds) {
        Font& font = stock.records[k.index - OEM_FIXED_FONT];
        font.stock = true;
        font.face.baked = SizeFor(k.face, k.height);
        font.logFont = Describe(font.face);
        HFONT h = Handles().Add(Kind::Font, &font);
        stock.handles[k.index - OEM_FIXED_FONT] = h;
        if (h != 0) ++stock.count;
    }
    return stock;
}

StockFonts& Stocks() {
    static StockFonts& stock = MakeStockFonts();
    return stock;
}

}  // namespace

Font* FindFont(HANDLE h) { return Handles().As<Font>(h, Kind::Font); }

TextFace MatchFont(const LOGFONT& lf) {
    TextFace face;
    face.baked = SizeFor(FaceFor(lf), lf.lfHeight);
    face.bold = lf.lfWeight >= 600 && face.baked->weight < 600;
    face.italic = lf.lfItalic != 0;
    face.underline = lf.lfUnderline != 0;
    face.strikeOut = lf.lfStrikeOut != 0;
    return face;
}

HFONT StockFont(int fnObject) {
    if (fnObject < OEM_FIXED_FONT || fnObject > SYSTEM_FIXED_FONT || fnObject == 15) return 0;
    return Stocks().handles[fnObject - OEM_FIXED_FONT];
}

int StockFontCount() { return Stocks().count; }

const TextFace& SelectedFace(const DeviceContext& dc) {
    if (const Font* font = FindFont(dc.font)) return font->face;
    return Stocks().records[SYSTEM_FONT - OEM_FIXED_FONT].face;
}

void DeleteFontRecord(void* record) { delete static_cast<Font*>(record); }

}  // namespace gdi
}  // namespace w16

using w16::gdi::DeviceContext;
using w16::gdi::FindDC;

extern "C" {

// Any LOGFONT makes a font: the face and size are the nearest baked ones
// (see MatchFont), and the LOGFONT is kept as given for GetObject. Width,
// escapement, orientation, character set, precision and quality are kept
// but change nothing. 0 for a null LOGFONT or a full handle table.
HFONT WINAPI CreateFontIndirect(const LOGFONT FAR* lplf) {
    if (!lplf) return 0;
    auto* font = new (std::nothrow) w16::gdi::Font;
    if (!font) return 0;
    font->logFont = *lplf;
    font->face = w16::gdi::MatchFont(*lplf);
    HFONT h = w16::Handles().Add(w16::Kind::Font, font);
    if (h == 0) delete font;
    return h;
}

HFONT WINAPI CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight,
                        BYTE fbItalic, BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet,
                        BYTE fbOutputPrecision, BYTE fbClipPrecision, BYTE fbQuality,
                        BYTE fbPitchAndFamily, LPCSTR lpszFace) {
    LOGFONT lf{};
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = fnWeight;
    lf.lfItalic = fbItalic;
    lf.lfUnderline = fbUnderline;
    lf.lfStrikeOut = fbStrikeOut;
    lf.lfCharSet = fbCharSet;
    lf.lfOutPrecision = fbOutputPrecision;
    lf.lfClipPrecision = fbClipPrecision;
    lf.lfQuality = fbQuality;
    lf.lfPitchAndFamily = fbPitchAndFamily;
    if (lpszFace) std::strncpy(lf.lfFaceName, lpszFace, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

// The metrics of the selected font, styles included: a synthesised bold
// widens every character by one pixel; italics report their overhang.
BOOL WINAPI GetTextMetrics(HDC hdc, TEXTMETRIC FAR* lptm) {
    DeviceContext* dc = FindDC(hdc);
    if (!dc || !lptm) return FALSE;
    const w16::gdi::TextFace& face = w16::gdi::SelectedFace(*dc);
    const w16::gdi::BakedFont& baked = *face.baked;
    const int extra = face.bold ? 1 : 0;
    TEXTMETRIC tm{};
    tm.tmHeight = baked.height;
    tm.tmAscent = baked.ascent;
    tm.tmDescent = baked.height - baked.ascent;
    tm.tmInternalLeading = baked.internalLeading;
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = baked.aveCharWidth + extra;
    tm.tmMaxCharWidth = baked.maxCharWidth + extra;
    tm.tmWeight = face.Weight();
    tm.tmItalic = face.italic ? 1 : 0;
    tm.tmUnderlined = face.underline ? 1 : 0;
    tm.tmStruckOut = face.strikeOut ? 1 : 0;
    tm.tmFirstChar = baked.firstChar;
    tm.tmLastChar = baked.lastChar;
    tm.tmDefaultChar = baked.defaultChar;
    tm.tmBreakChar = baked.breakChar;
    // The low bit set means a variable pitch here.
    tm.tmPitchAndFamily = static_cast<BYTE>(baked.fixedPitch ? FF_MODERN : FF_SWISS | 1);
    tm.tmCharSet = ANSI_CHARSET;
    tm.tmOverhang = face.Overhang();
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    *lptm = tm;
    return TRUE;
}

}  // extern "C"
