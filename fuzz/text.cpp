// Fuzz target: the text calls of GDI.
//
// The first bytes choose a surface: a colour or monochrome memory bitmap
// of up to 120 x 60 pixels, or a screen context at a random place with a
// window area of a random rectangle. The rest is a stream of commands:
// select a stock font or a made one (any height, weight, style, pitch and
// face name, the unterminated name of 32 characters included), set the
// alignment, the background mode, the colours, the window origin, a clip
// region of up to three rectangles, and call TextOut, ExtTextOut (options,
// rectangle, advances), DrawText (any format) and the measuring calls with
// strings and counts from the input: counts past the string, negative,
// past 32767, null strings.
//
// After every call: no pixel outside the visible area (surface or window
// area cut to the clip region) changed; TextOut's ink and cells lie in the
// extent box at the reference point (widened by the italic overhang);
// ExtTextOut with ETO_CLIPPED and DrawText without DT_NOCLIP stay in their
// rectangles; DT_CALCRECT and refused calls change no pixel; a measured
// extent is as tall as the font. At the end every object is gone again.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "fuzz_host.h"
#include "objects.h"
#include "screen_dc.h"

namespace {

using fuzz::Check;
using fuzz::Reader;

constexpr int kMaxCommands = 48;
constexpr int kStringRoom = 32768;

// The strings and advances calls read: long enough for any count the
// calls accept, zero-terminated past the longest.
char g_text[kStringRoom + 1];
int g_dx[kStringRoom];

struct Target {
    HDC dc = 0;
    HBITMAP bitmap = 0;
    HGDIOBJ oldBitmap = 0;
    bool screen = false;
    int screenX = 0, screenY = 0;  // screen contexts: screen point of device (0, 0)
    RECT windowArea{};             // screen contexts: device coordinates
    int width = 0, height = 0;     // of the surface
    HRGN clip = 0;                 // the selected clip region (device), or 0
    int orgX = 0, orgY = 0;

    const uint32_t* Pixels() const {
        if (screen) {
            W16SCREEN s;
            W16GetScreen(&s);
            return s.pixels;
        }
        return w16::gdi::FindBitmap(bitmap)->pixels.data();
    }
    std::vector<uint32_t> Snapshot() const {
        const uint32_t* p = Pixels();
        return std::vector<uint32_t>(p, p + static_cast<size_t>(width) * height);
    }
    // Whether device point (x, y) may be drawn on at all.
    bool Visible(long long x, long long y) const {
        if (screen && (x < windowArea.left || x >= windowArea.right || y < windowArea.top ||
                       y >= windowArea.bottom))
            return false;
        return !clip || PtInRegion(clip, static_cast<int>(x), static_cast<int>(y));
    }
};

// A rectangle in device coordinates, or everything.
struct Box {
    long long left = -(1LL << 40), top = -(1LL << 40), right = 1LL << 40, bottom = 1LL << 40;
    bool Contains(long long x, long long y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
};

// Every surface pixel that changed since `before` is visible and in `box`;
// with `none`, nothing changed at all.
void CheckChanges(const Target& t, const std::vector<uint32_t>& before, const Box& box, bool none,
                  const char* call) {
    const uint32_t* now = t.Pixels();
    for (int sy = 0; sy < t.height; ++sy)
        for (int sx = 0; sx < t.width; ++sx) {
            const size_t i = static_cast<size_t>(sy) * t.width + sx;
            if (now[i] == before[i]) continue;
            const long long x = sx - t.screenX, y = sy - t.screenY;
            if (none) {
                std::fprintf(stderr, "%s at (%lld, %lld)\n", call, x, y);
                Check(false, "a refused or measuring call changes no pixel");
            }
            if (!t.Visible(x, y) || !box.Contains(x, y)) {
                std::fprintf(stderr, "%s at (%lld, %lld)\n", call, x, y);
                Check(false, "nothing is drawn outside the visible area and the call's box");
            }
        }
}

int S16(Reader& in) { return static_cast<int16_t>(in.U16()); }

const char* const kFaces[] = {"System",   "MS Sans Serif", "Helv", "Courier",         "Fixedsys",
                              "Terminal", "arial",         "",     "Nothing Like It", nullptr};

HFONT MakeFont(Reader& in) {
    LOGFONT lf{};
    const uint8_t how = in.U8();
    lf.lfHeight = (how & 1) ? static_cast<int>(in.U32()) : S16(in) % 40;
    lf.lfWeight = in.U16() % 1001;
    const uint8_t styles = in.U8();
    lf.lfItalic = styles & 1;
    lf.lfUnderline = styles & 2;
    lf.lfStrikeOut = styles & 4;
    lf.lfPitchAndFamily = static_cast<BYTE>(in.U8());
    const char* face = kFaces[in.U8() % (sizeof kFaces / sizeof kFaces[0])];
    if (face)
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    else
        std::memset(lf.lfFaceName, 'Z', LF_FACESIZE);
    return (how & 2)
               ? CreateFont(lf.lfHeight, 0, 0, 0, lf.lfWeight, lf.lfItalic, lf.lfUnderline,
                            lf.lfStrikeOut, 0, 0, 0, 0, lf.lfPitchAndFamily, face ? face : nullptr)
               : CreateFontIndirect(&lf);
}

// A string from the input: its length (at most 255) and bytes. The rest of
// the buffer keeps what earlier strings left, and is zero at its end.
int ReadString(Reader& in) {
    const int n = in.U8();
    for (int i = 0; i < n; ++i) g_text[i] = static_cast<char>(in.U8());
    return n;
}

// A count for a string of n characters: usually n or less, sometimes past
// it (the buffer has room), negative or past 32767.
long long ReadCount(Reader& in, int n) {
    switch (in.U8() % 8) {
        case 0:
            return -1 - in.U8();
        case 1:
            return 32767 + in.U8();
        case 2:
            return in.U16();
        case 3:
            return n == 0 ? 0 : in.U8() % (n + 1);
        default:
            return n;
    }
}

RECT ReadRect(Reader& in) {
    RECT r;
    r.left = S16(in) % 200;
    r.top = S16(in) % 100;
    r.right = S16(in) % 200;
    r.bottom = S16(in) % 100;
    return r;
}

Box DeviceBox(const Target& t, const RECT& r) {
    Box b;
    b.left = static_cast<long long>(r.left) - t.orgX;
    b.top = static_cast<long long>(r.top) - t.orgY;
    b.right = static_cast<long long>(r.right) - t.orgX;
    b.bottom = static_cast<long long>(r.bottom) - t.orgY;
    return b;
}

Box Intersect(const Box& a, const Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Where TextOut's cells and ink may go: the extent box at the reference
// point as the alignment places it, widened by the italic overhang.
Box TextBox(const Target& t, int x, int y, long long width) {
    TEXTMETRIC tm{};
    Check(GetTextMetrics(t.dc, &tm), "GetTextMetrics succeeds on a live context");
    const UINT align = GetTextAlign(t.dc);
    long long left = static_cast<long long>(x) - t.orgX, top = static_cast<long long>(y) - t.orgY;
    if ((align & TA_CENTER) == TA_CENTER)
        left -= width / 2;
    else if ((align & TA_CENTER) == TA_RIGHT)
        left -= width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top -= tm.tmAscent;
    else if ((align & TA_BASELINE) == TA_BOTTOM)
        top -= tm.tmHeight;
    Box b;
    b.left = left;
    b.top = top;
    b.right = left + std::max(0LL, width) + tm.tmOverhang;
    b.bottom = top + tm.tmHeight;
    return b;
}

void SetClip(Target& t, Reader& in) {
    if (t.clip) DeleteObject(t.clip);
    t.clip = 0;
    const int pieces = in.U8() % 4;
    if (pieces == 0) {
        SelectClipRgn(t.dc, 0);
        return;
    }
    t.clip = CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < pieces; ++i) {
        const RECT r = ReadRect(in);
        HRGN piece = CreateRectRgn(r.left, r.top, r.right, r.bottom);
        CombineRgn(t.clip, t.clip, piece, RGN_OR);
        DeleteObject(piece);
    }
    SelectClipRgn(t.dc, t.clip);
}

void Run(Target& t, Reader& in) {
    HFONT made = 0;
    const HGDIOBJ firstFont = SelectObject(t.dc, GetStockObject(SYSTEM_FONT));
    Check(firstFont == GetStockObject(SYSTEM_FONT), "a context starts with SYSTEM_FONT");
    for (int command = 0; command < kMaxCommands && !in.Empty(); ++command) {
        const std::vector<uint32_t> before = t.Snapshot();
        switch (in.U8() % 10) {
            case 0: {  // a font: stock, or made (the one made before is deleted)
                const uint8_t which = in.U8();
                HGDIOBJ font = (which & 1) ? GetStockObject(10 + which / 2 % 7) : MakeFont(in);
                if (!font) break;  // DEFAULT_PALETTE is no font
                SelectObject(t.dc, font);
                if (made) Check(DeleteObject(made), "a font no context holds is deleted");
                made = (which & 1) ? 0 : static_cast<HFONT>(font);
                if (made) Check(!DeleteObject(made), "a selected font is not deleted");
                break;
            }
            case 1:
                SetTextAlign(t.dc, in.U16());
                break;
            case 2:
                SetBkMode(t.dc, in.U8() % 4);
                break;
            case 3:
                t.orgX = S16(in) % 300;
                t.orgY = S16(in) % 200;
                SetWindowOrg(t.dc, t.orgX, t.orgY);
                break;
            case 4:
                SetClip(t, in);
                break;
            case 5: {
                SetTextColor(t.dc, in.U32() & 0xFFFFFF);
                SetBkColor(t.dc, in.U32() & 0xFFFFFF);
                break;
            }
            case 6: {  // TextOut
                const int x = S16(in) % 300, y = S16(in) % 200;
                const bool null = in.U8() % 16 == 0;
                const int n = ReadString(in);
                const long long count = ReadCount(in, n);
                const bool valid = count >= 0 && count <= 32767 && (!null || count == 0);
                const char* s = null ? nullptr : g_text;
                const BOOL ok = TextOut(t.dc, x, y, s, static_cast<int>(count));
                Check(ok == (valid ? TRUE : FALSE), "TextOut fails exactly on bad arguments");
                SIZE size{};
                if (valid)
                    Check(GetTextExtentPoint(t.dc, s, static_cast<int>(count), &size),
                          "a string TextOut draws can be measured");
                CheckChanges(t, before, TextBox(t, x, y, size.cx), !valid || count == 0, "TextOut");
                break;
            }
            case 7: {  // ExtTextOut
                const int x = S16(in) % 300, y = S16(in) % 200;
                const UINT options = in.U8() & (ETO_OPAQUE | ETO_CLIPPED | 1);
                const bool hasRect = in.U8() & 1;
                const RECT r = ReadRect(in);
                const bool null = in.U8() % 16 == 0;
                const int n = ReadString(in);
                const long long count = ReadCount(in, n) & 0xFFFF;  // a UINT of 16 bits
                const bool withDx = in.U8() & 1;
                if (withDx)
                    for (long long i = 0; i < std::min<long long>(count, 64); ++i)
                        g_dx[i] = S16(in) % 64;
                const bool valid = count <= 32767 && (!null || count == 0);
                const BOOL ok =
                    ExtTextOut(t.dc, x, y, options, hasRect ? &r : nullptr, null ? nullptr : g_text,
                               static_cast<UINT>(count), withDx ? g_dx : nullptr);
                Check(ok == (valid ? TRUE : FALSE), "ExtTextOut fails exactly on bad arguments");
                Box box;
                if (hasRect && (options & ETO_CLIPPED)) box = DeviceBox(t, r);
                if (!withDx && count > 0 && !(hasRect && (options & ETO_OPAQUE)) && valid) {
                    SIZE size{};
                    GetTextExtentPoint(t.dc, g_text, static_cast<int>(count), &size);
                    box = Intersect(box, TextBox(t, x, y, size.cx));
                }
                CheckChanges(t, before, box, !valid, "ExtTextOut");
                break;
            }
            case 8: {  // DrawText
                RECT r = ReadRect(in);
                const UINT format = in.U16();
                const bool null = in.U8() % 16 == 0;
                const int n = ReadString(in);
                g_text[n] = in.U8() % 4 ? '\0' : 'x';  // -1 reads to a zero
                long long count = ReadCount(in, n);
                if (in.U8() % 4 == 0) count = -1;
                const RECT given = r;
                const int height =
                    DrawText(t.dc, null ? nullptr : g_text, static_cast<int>(count), &r, format);
                const bool refused = count < -1 || count > 32767 || (null && count != 0);
                if (refused) Check(height == 0, "DrawText fails on bad arguments");
                if (!(format & DT_CALCRECT))
                    Check(std::memcmp(&r, &given, sizeof r) == 0,
                          "DrawText changes the rectangle only with DT_CALCRECT");
                Box box;
                if (!(format & DT_NOCLIP)) box = DeviceBox(t, given);
                CheckChanges(t, before, box, refused || (format & DT_CALCRECT), "DrawText");
                break;
            }
            case 9: {  // measuring
                const int n = ReadString(in);
                const long long count = ReadCount(in, n);
                TEXTMETRIC tm{};
                Check(GetTextMetrics(t.dc, &tm), "GetTextMetrics succeeds on a live context");
                Check(tm.tmHeight == tm.tmAscent + tm.tmDescent, "height = ascent + descent");
                SIZE size{};
                const BOOL ok = GetTextExtentPoint(t.dc, g_text, static_cast<int>(count), &size);
                Check(ok == (count >= 0 && count <= 32767 ? TRUE : FALSE),
                      "GetTextExtentPoint fails exactly on bad counts");
                if (ok) {
                    Check(size.cy == tm.tmHeight, "an extent is as tall as the font");
                    Check(size.cx >= 0, "an extent is not negative");
                    const DWORD e = GetTextExtent(t.dc, g_text, static_cast<int>(count));
                    Check(LOWORD(e) == static_cast<WORD>(size.cx) && HIWORD(e) == size.cy,
                          "GetTextExtent packs GetTextExtentPoint");
                }
                CheckChanges(t, before, Box{}, true, "measuring");
                break;
            }
        }
    }
    SelectObject(t.dc, GetStockObject(SYSTEM_FONT));
    if (made) Check(DeleteObject(made), "the last font made is deleted");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int start = W16CountGdiObjects();
    Reader in(data, size);
    Target t;
    const uint8_t kind = in.U8();
    if (kind % 3 == 2) {
        t.screen = true;
        t.width = W16_SCREEN_WIDTH;
        t.height = W16_SCREEN_HEIGHT;
        t.screenX = S16(in) % 700 - 30;
        t.screenY = S16(in) % 500 - 10;
        t.windowArea = ReadRect(in);
        const w16::Rect area{t.windowArea.left, t.windowArea.top, t.windowArea.right,
                             t.windowArea.bottom};
        t.dc = w16::CreateWindowDC(t.screenX, t.screenY, w16::Region(area));
    } else {
        t.width = 1 + in.U8() % 120;
        t.height = 1 + in.U8() % 60;
        t.bitmap = CreateBitmap(t.width, t.height, 1, kind % 3 == 1 ? 1 : 32, nullptr);
        t.dc = CreateCompatibleDC(0);
        t.oldBitmap = SelectObject(t.dc, t.bitmap);
    }
    Check(t.dc != 0, "the context is made");
    g_text[kStringRoom] = '\0';
    Run(t, in);
    if (t.clip) DeleteObject(t.clip);
    if (t.screen) {
        Check(w16::ReleaseWindowDC(t.dc), "the screen context goes");
    } else {
        SelectObject(t.dc, t.oldBitmap);
        Check(DeleteDC(t.dc), "the context goes");
        Check(DeleteObject(t.bitmap), "the bitmap goes");
    }
    Check(W16CountGdiObjects() == start, "no GDI object left behind");
    return 0;
}
