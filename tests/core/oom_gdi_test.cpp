// GDI calls with each of their allocations refused in turn: a refused call
// gives its failure result and changes nothing (no object made, no region,
// clip or pixel changed); the others do their whole work.
#include <functional>
#include <string>
#include <vector>

#include "oom.h"
#include "packed_dib.h"

namespace {

using oom::EachAllocation;
using oom::OutOfMemory;

// One handle-making call under test, with the release that matches it. The creation test runs make
// while a refusal is armed and calls free only when a nonzero handle came back, so each completed
// run is undone before the next one starts.
struct Maker {
    const char* name;
    std::function<HANDLE()> make;
    std::function<void(HANDLE)> free;
};

// Every maker is run once per allocation, with the nth allocation refused. A refused run must give
// zero and leave the GDI object count as it was. A completed run must give a handle that raises
// the count by exactly one, and that handle is then freed again.
TEST_F(OutOfMemory, ACreationGivesZeroAndMakesNothing) {
    const auto deleteObject = [](HANDLE h) { EXPECT_TRUE(DeleteObject(h)); };
    // Made before any refusal is armed, so only CreatePatternBrush's own allocations are refused.
    // It already exists when the object count is read, so it is not counted against the brush.
    const HBITMAP pattern = CreateBitmap(8, 8, 1, 1, nullptr);
    const std::vector<uint8_t> dib = testsupport::PackedDib(
        {}, testsupport::MappedAndOtherColours(), [](int x, int y) { return (x + y) % 16; });
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    // The bits follow the header and a colour table of 16 RGBQUAD entries, so the offset is
    // sizeof(BITMAPINFOHEADER) plus 16 * 4 bytes.
    const void* bits = dib.data() + sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD);
    const Maker makers[] = {
        {"CreateRectRgn", [] { return CreateRectRgn(1, 2, 30, 40); }, deleteObject},
        {"CreateSolidBrush", [] { return CreateSolidBrush(RGB(1, 2, 3)); }, deleteObject},
        {"CreatePatternBrush", [&] { return CreatePatternBrush(pattern); }, deleteObject},
        {"CreateBitmap", [] { return CreateBitmap(40, 30, 1, 32, nullptr); }, deleteObject},
        {"CreateCompatibleBitmap", [] { return CreateCompatibleBitmap(0, 40, 30); }, deleteObject},
        {"CreateDiscardableBitmap", [] { return CreateDiscardableBitmap(0, 40, 30); },
         deleteObject},
        {"CreateDIBitmap",
         [&] { return CreateDIBitmap(0, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS); },
         deleteObject},
        {"CreateCompatibleDC", [] { return CreateCompatibleDC(0); },
         [](HANDLE h) { EXPECT_TRUE(DeleteDC(h)); }},
        {"GetDC", [] { return GetDC(0); }, [](HANDLE h) { EXPECT_EQ(ReleaseDC(0, h), 1); }},
    };
    for (const Maker& m : makers) {
        SCOPED_TRACE(m.name);
        // Read once per maker, before any of its runs. Each run must bring the count back to this
        // value, so an object left behind by one run makes every later run of that maker fail too.
        const int objects = W16CountGdiObjects();
        const std::size_t refusals = EachAllocation([&](std::size_t nth) {
            failing::Arm(nth);
            const HANDLE h = m.make();
            // Disarm reports whether the armed allocation was really refused. When it is false,
            // the call made fewer than nth allocations, and that ends EachAllocation.
            const bool refused = failing::Disarm();
            EXPECT_EQ(h != 0, !refused) << "allocation " << nth;
            // (h != 0) adds one only when a handle was made, so a refusal must leave the count
            // exactly where it was.
            EXPECT_EQ(W16CountGdiObjects(), objects + (h != 0)) << "allocation " << nth;
            if (h) m.free(h);
            return refused;
        });
        // At least one run must have been refused; otherwise the checks above were never made
        // under a refusal.
        EXPECT_GT(refusals, 0u) << "allocates nothing";
    }
    // Deleted only after every maker has run, because CreatePatternBrush uses it in each of its
    // runs.
    DeleteObject(pattern);
}

// The pixels of a region on the grid around the shapes below, and its box.
struct Shape {
    // One flag per pixel of the 42 x 42 grid from (-1,-1) to (40,40), row by row. This leaves a
    // pixel of margin on every side of the shapes, which lie within 0..39.
    std::vector<bool> in;
    RECT box;
    // The type that GetRgnBox reports for the region, compared with what CombineRgn returned and
    // kept as part of equality.
    int type;
    // RECT has no operator==, so the box is compared field by field.
    bool operator==(const Shape& o) const {
        return in == o.in && box.left == o.box.left && box.top == o.box.top &&
               box.right == o.box.right && box.bottom == o.box.bottom && type == o.type;
    }
};

// Samples the region with PtInRegion over the grid instead of reading its rectangles. Two regions
// therefore compare equal when they cover the same pixels, however each one splits them up.
Shape ShapeOf(HRGN region) {
    Shape s;
    for (int y = -1; y < 41; ++y)
        for (int x = -1; x < 41; ++x) s.in.push_back(PtInRegion(region, x, y) != FALSE);
    // GetRgnBox fills the box and also gives the region's type.
    s.type = GetRgnBox(region, &s.box);
    return s;
}

// A frame (a square less its middle) and a bar across it.
HRGN Frame() {
    HRGN frame = CreateRectRgn(0, 0, 30, 30);
    HRGN middle = CreateRectRgn(10, 10, 20, 20);
    // A 30 x 30 square less its 10 x 10 middle cannot be a single rectangle, so the frame always
    // needs several.
    CombineRgn(frame, frame, middle, RGN_DIFF);
    // Only the frame is returned, and the caller owns it; the helper region is deleted here.
    DeleteObject(middle);
    return frame;
}

HRGN Bar() {
    // A bar from x 5 to 40 at y 12..16, which crosses the frame's hole and sticks out past its
    // right side, joined to a foot from x 25 to 28 that hangs down to y 40.
    HRGN bar = CreateRectRgn(5, 12, 40, 16);
    HRGN foot = CreateRectRgn(25, 16, 28, 40);
    CombineRgn(bar, bar, foot, RGN_OR);
    DeleteObject(foot);
    return bar;
}

// Each of the five modes is tried twice: once writing into a separate destination and once writing
// into the frame itself. A refused run must give ERROR and leave the destination's pixels, box and
// type unchanged. A completed run must give exactly the pixels that the mode's rule yields from
// the two sources.
TEST_F(OutOfMemory, ACombinationGivesErrorAndLeavesTheDestination) {
    struct Mode {
        const char* name;
        int mode;
        // The mode's rule for one pixel, taken from whether that pixel is in the frame and whether
        // it is in the bar.
        bool (*pixel)(bool inFrame, bool inBar);
    };
    const Mode modes[] = {{"AND", RGN_AND, [](bool a, bool b) { return a && b; }},
                          {"OR", RGN_OR, [](bool a, bool b) { return a || b; }},
                          {"XOR", RGN_XOR, [](bool a, bool b) { return a != b; }},
                          {"DIFF", RGN_DIFF, [](bool a, bool b) { return a && !b; }},
                          {"COPY", RGN_COPY, [](bool a, bool) { return a; }}};
    for (const Mode& m : modes)
        for (bool intoSource : {false, true}) {
            SCOPED_TRACE(std::string(m.name) + (intoSource ? " into the first source" : ""));
            EachAllocation([&](std::size_t nth) {
                HRGN frame = Frame(), bar = Bar();
                // With intoSource set, the destination is the frame itself, so a refused combine
                // must not have disturbed the source it was reading. Otherwise a 2 x 2 rectangle
                // stands in as the old contents.
                HRGN dest = intoSource ? frame : CreateRectRgn(2, 3, 4, 5);
                const Shape before = ShapeOf(dest);
                // Sampled before arming, so the expected pixels come from the sources as they
                // were, even when the frame is then overwritten as the destination.
                const Shape inFrame = ShapeOf(frame), inBar = ShapeOf(bar);
                failing::Arm(nth);
                const int type = CombineRgn(dest, frame, bar, m.mode);
                const bool refused = failing::Disarm();
                const Shape after = ShapeOf(dest);
                if (refused) {
                    EXPECT_EQ(type, ERROR) << "allocation " << nth;
                    EXPECT_TRUE(after == before) << "allocation " << nth;
                } else {
                    // The type CombineRgn returns must agree with what GetRgnBox says of the
                    // result.
                    EXPECT_EQ(type, after.type);
                    std::vector<bool> want;
                    for (std::size_t i = 0; i < after.in.size(); ++i)
                        want.push_back(m.pixel(inFrame.in[i], inBar.in[i]));
                    EXPECT_EQ(after.in, want);
                }
                DeleteObject(frame);
                DeleteObject(bar);
                // With intoSource set, dest is the frame, which was already deleted above, so it
                // is not deleted a second time.
                if (!intoSource) DeleteObject(dest);
                return refused;
            });
        }
}

// Where a context may draw, pixel by pixel.
std::vector<bool> Visible(HDC hdc) {
    // Asks RectVisible about every 1 x 1 rectangle of the 40 x 40 area, so the result shows the
    // clip the context really applies, pixel by pixel.
    std::vector<bool> in;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const RECT pixel = {x, y, x + 1, y + 1};
            in.push_back(RectVisible(hdc, &pixel) != FALSE);
        }
    return in;
}

// Each run builds a fresh 40 x 40 memory context clipped to the frame, then applies one change
// while a refusal is armed. All three changes differ from the frame clip. A refused change must
// give ERROR and leave every pixel's visibility as it was; a completed change must give another
// result and alter it.
TEST_F(OutOfMemory, AClipChangeGivesErrorAndLeavesTheClip) {
    struct Change {
        const char* name;
        std::function<int(HDC, HRGN)> apply;
    };
    const Change changes[] = {
        {"SelectClipRgn", [](HDC hdc, HRGN bar) { return SelectClipRgn(hdc, bar); }},
        {"SelectClipRgn(NULL)", [](HDC hdc, HRGN) { return SelectClipRgn(hdc, 0); }},
        {"IntersectClipRect", [](HDC hdc, HRGN) { return IntersectClipRect(hdc, 3, 2, 29, 27); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        EachAllocation([&](std::size_t nth) {
            HDC hdc = CreateCompatibleDC(0);
            HBITMAP bitmap = CreateBitmap(40, 40, 1, 32, nullptr);
            HGDIOBJ old = SelectObject(hdc, bitmap);
            HRGN frame = Frame(), bar = Bar();
            // The frame becomes the starting clip that every change is measured against.
            SelectClipRgn(hdc, frame);
            const std::vector<bool> before = Visible(hdc);
            failing::Arm(nth);
            const int type = c.apply(hdc, bar);
            const bool refused = failing::Disarm();
            const std::vector<bool> after = Visible(hdc);
            if (refused) {
                EXPECT_EQ(type, ERROR) << "allocation " << nth;
                EXPECT_EQ(after, before) << "allocation " << nth;
            } else {
                EXPECT_NE(type, ERROR);
                EXPECT_NE(after, before);
            }
            // The original bitmap is selected back, so the 40 x 40 bitmap is no longer in the
            // context when it is deleted.
            SelectObject(hdc, old);
            DeleteDC(hdc);
            DeleteObject(bitmap);
            DeleteObject(frame);
            DeleteObject(bar);
            return refused;
        });
    }
}

// Drawings into a memory context whose visible region must be made again
// (a bitmap has just been selected) and, clipped to five pieces, needs more
// room than a region keeps in itself; wider than the spans kept on the
// stack, one of them from an overlapping source.
constexpr int kWide = 300, kHigh = 4;

// A memory context on a kWide x kHigh colour bitmap holding `start`, with
// a solid brush; `clipped`: with a clip region of five vertical strips.
class Canvas {
public:
    // Members are initialised in declaration order, dc_ first, so a context exists before the
    // brush is selected into it. The clip is set before the bitmap is selected, so that the
    // selection happens with the clip already in place.
    Canvas(const std::vector<uint8_t>& start, bool clipped)
        : dc_(CreateCompatibleDC(0)),
          bitmap_(CreateBitmap(kWide, kHigh, 1, 32, start.data())),
          brush_(CreateSolidBrush(RGB(0x12, 0x34, 0x56))),
          oldBrush_(SelectObject(dc_, brush_)) {
        if (clipped) {
            // Starts empty and grows by union, one strip at a time.
            HRGN strips = CreateRectRgn(0, 0, 0, 0);
            // Strips begin every 60 pixels and are 50 wide: 0..50, 60..110, 120..170, 180..230 and
            // 240..290. That makes five pieces with 10-pixel gaps, the last ending 10 short of
            // kWide.
            for (int x = 0; x < kWide; x += 60) {
                HRGN strip = CreateRectRgn(x, 0, x + 50, kHigh);
                CombineRgn(strips, strips, strip, RGN_OR);
                DeleteObject(strip);
            }
            // SelectClipRgn takes a copy of the region, which is why the strips can be deleted
            // straight after.
            SelectClipRgn(dc_, strips);
            DeleteObject(strips);
        }
        oldBitmap_ = SelectObject(dc_, bitmap_);
    }
    // Selects back the original bitmap, then the original brush, in reverse order of selection,
    // before the context and the objects are deleted.
    ~Canvas() {
        SelectObject(dc_, oldBitmap_);
        SelectObject(dc_, oldBrush_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
        DeleteObject(brush_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    // Reads all kWide x kHigh pixels, 1200 of them, row by row with GetPixel into one vector.
    std::vector<uint32_t> Pixels() const {
        std::vector<uint32_t> out;
        for (int y = 0; y < kHigh; ++y)
            for (int x = 0; x < kWide; ++x) out.push_back(GetPixel(dc_, x, y));
        return out;
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HBRUSH brush_;
    HGDIOBJ oldBrush_, oldBitmap_;
};

struct Drawing {
    const char* name;
    std::function<bool(HDC)> draw;  // whether the call reported success
};

// Each drawing is first run with no refusal, to record its result and prove that it changes
// something. Then each of its allocations is refused in turn on a fresh canvas. A refused run must
// report failure and leave the pixels equal to the untouched canvas; a completed run must match
// the recorded drawing exactly.
TEST_F(OutOfMemory, ADrawingFailsWithoutTouchingAPixel) {
    const std::vector<uint8_t> dib = testsupport::PackedDib(
        {}, testsupport::MappedAndOtherColours(), [](int x, int y) { return (x * 3 + y) % 16; });
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    const void* bits = dib.data() + sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD);
    // Spans x 5..290 and y 1..3, across all five strips and the gaps between them.
    const RECT band = {5, 1, 290, 3};
    const Drawing drawings[] = {
        {"BitBlt overlapping",
         [](HDC hdc) { return BitBlt(hdc, 3, 0, kWide - 3, kHigh, hdc, 0, 0, NOTSRCCOPY) != 0; }},
        {"PatBlt", [](HDC hdc) { return PatBlt(hdc, 2, 1, kWide - 4, 2, PATINVERT) != 0; }},
        {"ExtTextOut",
         [&](HDC hdc) {
             return ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &band, nullptr, 0, nullptr) != 0;
         }},
        {"FillRect", [&](HDC hdc) { return FillRect(hdc, &band, COLOR_BTNSHADOW + 1) != 0; }},
        {"StretchDIBits",
         [&](HDC hdc) {
             return StretchDIBits(hdc, 0, 0, kWide, kHigh, 0, 0, 16, 15, bits, info, DIB_RGB_COLORS,
                                  SRCINVERT) != 0;
         }},
        {"SetPixel", [](HDC hdc) { return SetPixel(hdc, 7, 2, RGB(9, 8, 7)) != CLR_INVALID; }},
    };
    // kWide * kHigh * 4 bytes, four per 32-bit pixel. The value i * 37 % 251 varies from byte to
    // byte: byte 1 is 37, and byte 7 is 259 % 251 = 8.
    std::vector<uint8_t> start(static_cast<size_t>(kWide) * kHigh * 4);
    for (size_t i = 0; i < start.size(); ++i) start[i] = static_cast<uint8_t>(i * 37 % 251);
    // Read from a clipped canvas that nothing has drawn on, as the pixels every refused run must
    // leave.
    const std::vector<uint32_t> untouched = Canvas(start, true).Pixels();
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(d.name);
        std::vector<uint32_t> drawn;
        {
            Canvas canvas(start, true);
            // ASSERT ends the whole test if the unarmed drawing fails, since there would be no
            // recorded result to compare with.
            ASSERT_TRUE(d.draw(canvas.dc()));
            drawn = canvas.Pixels();
        }
        // A drawing that left the pixels as they were could not tell a refused run from a
        // completed one.
        ASSERT_NE(drawn, untouched);
        const std::size_t refusals = EachAllocation([&](std::size_t nth) {
            // A fresh canvas for each run, so the bitmap has just been selected and the armed call
            // meets a context in the state the comment above the constants sets up.
            Canvas canvas(start, true);
            failing::Arm(nth);
            const bool ok = d.draw(canvas.dc());
            const bool refused = failing::Disarm();
            EXPECT_EQ(ok, !refused) << "allocation " << nth;
            EXPECT_TRUE(canvas.Pixels() == (refused ? untouched : drawn)) << "allocation " << nth;
            return refused;
        });
        EXPECT_GT(refusals, 0u) << "allocates nothing";
    }
}

// Drawing into a context whose visible region is one piece takes nothing
// from the heap, so it cannot fail for lack of memory: fills, single pixels
// and a glyph copied from another bitmap.
TEST_F(OutOfMemory, DrawingInOnePieceTakesNothingFromTheHeap) {
    // Every byte is 0x5A, so all the pixels start out the same.
    std::vector<uint8_t> start(static_cast<size_t>(kWide) * kHigh * 4, 0x5A);
    const RECT band = {5, 1, 290, 3};
    // An unclipped canvas holding the same start pixels. It is used only as the source of the
    // BitBlt and outlives every canvas drawn into.
    Canvas glyphs(start, false);
    const Drawing drawings[] = {
        {"PatBlt", [](HDC hdc) { return PatBlt(hdc, 2, 1, kWide - 4, 2, PATCOPY) != 0; }},
        {"ExtTextOut",
         [&](HDC hdc) {
             return ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &band, nullptr, 0, nullptr) != 0;
         }},
        {"FillRect", [&](HDC hdc) { return FillRect(hdc, &band, COLOR_BTNSHADOW + 1) != 0; }},
        {"SetPixel", [](HDC hdc) { return SetPixel(hdc, 7, 2, RGB(9, 8, 7)) != CLR_INVALID; }},
        {"BitBlt from another bitmap",
         [&](HDC hdc) { return BitBlt(hdc, 20, 0, 16, kHigh, glyphs.dc(), 0, 0, SRCCOPY) != 0; }},
    };
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(d.name);
        // One canvas serves every run of a drawing, because no run is expected to be refused.
        Canvas canvas(start, false);
        // When nothing is refused, the first run's Disarm gives false, so EachAllocation stops
        // after that run and gives zero.
        const std::size_t refusals = EachAllocation([&](std::size_t nth) {
            failing::Arm(nth);
            EXPECT_TRUE(d.draw(canvas.dc()));
            return failing::Disarm();
        });
        EXPECT_EQ(refusals, 0u);
    }
}

}  // namespace
