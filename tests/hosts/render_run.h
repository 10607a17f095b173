// Running kextbar-render as a user would, in a scratch folder of the test,
// and what the button looks of the painting rules make of a toolbar.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture.h"
#include "win16.h"

namespace hosts {

// A folder of its own for the running test, emptied first.
std::string ScratchDir();

struct RenderResult {
    int status;  // the exit status
    std::string out;
    std::string err;
};

// Writes `script` to <dir>/test.script and runs
//   kextbar-render --out <dir>/out --trace <dir>/out/trace.txt <dir>/test.script
RenderResult RunRenderer(const std::string& dir, const std::string& script);

std::vector<std::string> ReadLines(const std::string& path);
// The names of the files in a folder; empty when it does not exist.
std::vector<std::string> ListDir(const std::string& dir);

// The main glyph strip of this build, each pixel already mapped to the
// scheme's colours as the toolbar maps a strip.
class MappedStrip {
public:
    explicit MappedStrip(int scheme);
    COLORREF At(int glyph, int x, int y) const;
    // Ink: a glyph pixel that is neither the face nor the highlight colour.
    bool Ink(int glyph, int x, int y) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<COLORREF> pixels_;
    COLORREF face_, hilight_;
};

// The colours a toolbar paints with in a scheme.
struct ButtonColours {
    COLORREF face, shadow, hilight, frame;
    explicit ButtonColours(int scheme);
};

// A picture of expected colours, in platform pixels; kAny where any colour
// will do. The dither is a checkerboard of face and highlight whose phase
// the painter may choose, the same for the whole paint: kDitherEven and
// kDitherOdd name its two colours by the parity of x + y.
constexpr COLORREF kAny = 0xFF000000u;
constexpr COLORREF kDitherEven = 0xFE000000u;
constexpr COLORREF kDitherOdd = 0xFD000000u;

class Expected {
public:
    Expected(int width, int height);
    void Set(int x, int y, COLORREF c);
    void Fill(int x, int y, int dx, int dy, COLORREF c);
    COLORREF At(int x, int y) const { return pixels_[y * width_ + x]; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_, height_;
    std::vector<COLORREF> pixels_;
};

// The look of a 24 x 22 button at (x, y) with the state fsState and glyph g,
// from the looks-by-state table and the border tables.
void ComposeButton(Expected* image, int x, int y, BYTE fsState, int g, const MappedStrip& strip,
                   const ButtonColours& colours);

// Compares a picture taken at `scale` with the expected one, every pixel of
// each scale x scale block; the dither takes its phase from the first
// dithered pixel and must keep it.
::testing::AssertionResult Matches(const render::Picture& picture, int scale,
                                   const Expected& expected, const ButtonColours& colours);

}  // namespace hosts
