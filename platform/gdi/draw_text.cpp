// DrawText: text laid out in a rectangle. It is USER's call in Windows, but
// it needs nothing beyond GDI's own text drawing, so it lives here, beside
// ExtTextOut.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "draw.h"
#include "objects.h"
#include "text.h"

namespace w16 {
namespace gdi {
namespace {

// The characters of one paragraph as drawn: "&x" becomes an underlined x,
// "&&" a plain '&', and a lone '&' at the end nothing (unless DT_NOPREFIX).
// Short paragraphs stay on the stack; a longer string takes one block for
// the whole call.
class Paragraphs {
public:
    bool Reserve(int count) {
        if (count <= kLocal) return true;
        chars_.reset(new (std::nothrow) unsigned char[count]);
        marks_.reset(new (std::nothrow) bool[count]);
        return chars_ && marks_;
    }
    unsigned char* Chars() { return chars_ ? chars_.get() : localChars_; }
    bool* Marks() { return marks_ ? marks_.get() : localMarks_; }

    // Fills Chars() and Marks() from raw[0, n); gives the count.
    int Prepare(const unsigned char* raw, int n, bool prefixes) {
        unsigned char* out = Chars();
        bool* marks = Marks();
        int count = 0;
        for (int i = 0; i < n; ++i) {
            bool mark = false;
            if (prefixes && raw[i] == '&') {
                if (i + 1 == n) break;
                ++i;
                mark = raw[i] != '&';
            }
            out[count] = raw[i];
            marks[count] = mark;
            ++count;
        }
        return count;
    }

private:
    static constexpr int kLocal = 256;
    unsigned char localChars_[kLocal];
    bool localMarks_[kLocal];
    std::unique_ptr<unsigned char[]> chars_;
    std::unique_ptr<bool[]> marks_;
};

struct Layout {
    const Device* dest = nullptr;  // null: measure only (DT_CALCRECT)
    const TextFace* face = nullptr;
    UINT format = 0;
    long long left = 0, top = 0, right = 0, bottom = 0;  // device
    int lineHeight = 0;
    Rect area;
    bool opaque = false;
    int lines = 0;
    long long widest = 0;
    long long firstTop = 0;  // where the first line's cell starts

    void Line(const unsigned char* chars, const bool* marks, int count) {
        while (count > 0 && chars[count - 1] == ' ' && (format & DT_WORDBREAK)) --count;
        const TextLine line{chars, count, nullptr};
        const long long width = LineWidth(*face, line);
        widest = std::max(widest, width);
        const long long y = firstTop + static_cast<long long>(lines) * lineHeight;
        ++lines;
        if (!dest) return;
        long long x = left;
        if (format & DT_CENTER)
            x = left + (right - left - width) / 2;
        else if (format & DT_RIGHT)
            x = right - width;
        PaintLine(*dest, *face, line, x, y, width, area, opaque);
        long long pen = x;
        for (int i = 0; i < count; ++i) {
            const int advance = face->Advance(chars[i]);
            if (marks[i]) InkRow(*dest, y + face->UnderlineRow(), pen, pen + advance, area);
            pen += advance;
        }
    }

    // One paragraph, broken between words where DT_WORDBREAK asks: a word
    // that would pass the right edge starts the next line (a word wider
    // than the rectangle stands alone), and the spaces at a break are
    // dropped.
    void Paragraph(const unsigned char* chars, const bool* marks, int count) {
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
            Line(chars, marks, count);
            return;
        }
        const long long room = right - left;
        int pos = 0;
        do {
            const int start = pos;
            long long width = 0;
            int end = pos;
            while (end < count) {
                int next = end;
                long long grown = width;
                while (next < count && chars[next] == ' ') grown += face->Advance(chars[next++]);
                long long inked = grown;
                while (next < count && chars[next] != ' ') inked += face->Advance(chars[next++]);
                if (inked > room && end > start) break;
                end = next;
                width = inked;
            }
            Line(chars + start, marks + start, end - start);
            pos = end;
            while (pos < count && chars[pos] == ' ') ++pos;
        } while (pos < count);
    }
};

// Calls f(begin, length) for each paragraph of raw[0, n): the text between
// line breaks ("\r\n", "\n" or "\r"). A break at the very end starts no
// paragraph. With DT_SINGLELINE the whole text is one paragraph.
template <class F>
void ForEachParagraph(const unsigned char* raw, int n, UINT format, F&& f) {
    if (format & DT_SINGLELINE) {
        f(0, n);
        return;
    }
    int start = 0;
    for (int i = 0; i < n; ++i) {
        if (raw[i] != '\r' && raw[i] != '\n') continue;
        f(start, i - start);
        if (raw[i] == '\r' && i + 1 < n && raw[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) f(start, n - start);
}

}  // namespace
}  // namespace gdi
}  // namespace w16

extern "C" {

// Draws (or with DT_CALCRECT only measures) the text in the rectangle, in
// the context's font, colours and background mode; the text alignment is
// not used. Lines are one font height apart (plus the external leading with
// DT_EXTERNALLEADING). DT_VCENTER and DT_BOTTOM act with DT_SINGLELINE
// only, as on Windows. Unless DT_NOCLIP, nothing is drawn outside the
// rectangle. DT_EXPANDTABS and DT_TABSTOP are not supported: a tab is the
// default character. The result is the height of the text, or with
// DT_VCENTER or DT_BOTTOM the distance from the rectangle's top to the
// bottom of the text. DT_CALCRECT moves the rectangle's bottom to the last
// line's and, without DT_WORDBREAK, its right edge to the widest line's.
// 0 for a bad context, a null rectangle, a null string with a count, or a
// count below -1 or past 32767 (-1: up to the terminating zero).
int WINAPI DrawText(HDC hdc, LPCSTR lpsz, int cb, LPRECT lprc, UINT fuFormat) {
    using namespace w16::gdi;
    Device dest;
    if (!OpenDevice(hdc, &dest) || !lprc) return 0;
    long long count = cb;
    if (cb == -1) count = lpsz ? static_cast<long long>(strnlen(lpsz, kMaxTextCount + 1)) : -1;
    if (count < 0 || count > kMaxTextCount || (!lpsz && count > 0)) return 0;
    const int n = static_cast<int>(count);
    const auto* raw = reinterpret_cast<const unsigned char*>(lpsz);
    const DeviceContext& dc = *dest.dc;
    const TextFace& face = SelectedFace(dc);

    Layout layout;
    layout.face = &face;
    layout.format = fuFormat;
    const w16::Rect box = DeviceRect(dc, *lprc);
    layout.left = box.left;
    layout.top = box.top;
    layout.right = box.right;
    layout.bottom = box.bottom;
    layout.lineHeight = face.Height();  // the external leading is 0 in every baked font
    layout.area = (fuFormat & DT_NOCLIP) ? Unbounded() : box;
    layout.opaque = dc.bkMode == OPAQUE;
    layout.firstTop = box.top;
    const bool single = (fuFormat & DT_SINGLELINE) != 0;
    if (single && (fuFormat & DT_VCENTER))
        layout.firstTop =
            box.top + (static_cast<long long>(box.bottom) - box.top - face.Height()) / 2;
    else if (single && (fuFormat & DT_BOTTOM))
        layout.firstTop = static_cast<long long>(box.bottom) - face.Height();

    Paragraphs paragraphs;
    if (!paragraphs.Reserve(n)) return 0;
    const bool prefixes = !(fuFormat & DT_NOPREFIX);
    if (!(fuFormat & DT_CALCRECT)) layout.dest = &dest;
    ForEachParagraph(raw, n, fuFormat, [&](int begin, int length) {
        const int shown = paragraphs.Prepare(raw + begin, length, prefixes);
        layout.Paragraph(paragraphs.Chars(), paragraphs.Marks(), shown);
    });

    const long long height = static_cast<long long>(layout.lines) * layout.lineHeight;
    if (fuFormat & DT_CALCRECT) {
        if (!(fuFormat & DT_WORDBREAK) || single)
            lprc->right = static_cast<int>(lprc->left + layout.widest);
        lprc->bottom = static_cast<int>(lprc->top + height);
    }
    if (single && (fuFormat & (DT_VCENTER | DT_BOTTOM)))
        return static_cast<int>(layout.firstTop - box.top + height);
    return static_cast<int>(height);
}

}  // extern "C"
