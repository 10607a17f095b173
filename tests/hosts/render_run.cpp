/*
 * Runs the kextbar-render tool in a scratch folder of the current test and builds expected
 * pictures of toolbar buttons to check its output against. MappedStrip reads the build's main.bmp
 * and maps its fixed palette to a scheme's colours. ComposeButton uses that strip and
 * ButtonColours to paint one button's border, glyph, disabled look and dither into an Expected
 * image. Matches compares a rendered Picture with that image at a scale, and the first dithered
 * pixel fixes the dither's phase.
 */
#include "render_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kextbar.h"
#include "schemes.h"

namespace hosts {
namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string, which the
// size checks below reject.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Little-endian read of four bytes at `at`, which the caller must keep in range. The top byte is
// widened to uint32_t before its shift so a byte of 0x80 or more does not shift into an int's sign
// bit.
uint32_t Le32(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint8_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

// Used only in failure reports: RGB(255, 0, 128) becomes "#FF0080".
std::string Hex(COLORREF c) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

}  // namespace

// Must run inside a test, since it reads the current test's info. The pid in the name keeps
// concurrent processes running the same test apart, and remove_all clears what an earlier run left
// behind.
std::string ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir =
        fs::path(::testing::TempDir()) / ("kextbar-hosts-" + std::string(info->test_suite_name()) +
                                          "-" + info->name() + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

RenderResult RunRenderer(const std::string& dir, const std::string& script) {
    const std::string path = dir + "/test.script";
    // The temporary stream is flushed and closed at the end of this statement, before the renderer
    // reads the script.
    std::ofstream(path) << script;
    // Every path is single-quoted for the shell, and both output streams go to files in dir so
    // they can be read back once the command returns.
    const std::string command = std::string("'") + KEXTBAR_RENDER + "' --out '" + dir +
                                "/out' --trace '" + dir + "/out/trace.txt' '" + path + "' >'" +
                                dir + "/stdout' 2>'" + dir + "/stderr'";
    const int raw = std::system(command.c_str());
    RenderResult result;
    // A renderer ended by a signal, or a shell that could not run, gives -1 instead of an exit
    // status.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = Slurp(dir + "/stdout");
    result.err = Slurp(dir + "/stderr");
    return result;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> ListDir(const std::string& dir) {
    std::vector<std::string> names;
    // With the error_code overload a missing folder yields an empty list instead of throwing;
    // sorting makes the order independent of the file system.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The strip is a 16-colour .bmp: a 14-byte file header, a 40-byte
// information header, 16 colour entries (blue, green, red, 0) and rows of
// 4-bit indexes, bottom row first, each padded to 4 bytes.
MappedStrip::MappedStrip(int scheme)
    : face_(SchemeColor(scheme, COLOR_BTNFACE)), hilight_(SchemeColor(scheme, COLOR_BTNHIGHLIGHT)) {
    const std::string bmp = Slurp(std::string(KEXTBAR_ASSET_DIR) + "/main.bmp");
    // Two headers plus sixteen 4-byte colour entries; anything shorter cannot hold the table read
    // below.
    if (bmp.size() < 14 + 40 + 64) {
        ADD_FAILURE() << "main.bmp is missing or short";
        return;
    }
    // Width and height sit 4 and 8 bytes into the information header, and the file header keeps
    // the offset of the pixel rows at byte 10.
    width_ = static_cast<int>(Le32(bmp, 18));
    height_ = static_cast<int>(Le32(bmp, 22));
    const size_t bits = Le32(bmp, 10);
    // Rows of 4-bit pixels rounded up to whole 32-bit words: a width of 80 gives (320 + 31) / 32 =
    // 10 words, 40 bytes; a width of 3 still takes 4 bytes.
    const size_t stride = ((static_cast<size_t>(width_) * 4 + 31) / 32) * 4;
    // Byte 28 is the low byte of the bit count. A height of zero or less is rejected, and the size
    // check keeps every row inside the file.
    if (bmp[28] != 4 || height_ <= 0 || bmp.size() < bits + stride * height_) {
        ADD_FAILURE() << "main.bmp is not a bottom-up 16-colour bitmap";
        // With a zero width, At returns the face colour for every glyph.
        width_ = height_ = 0;
        return;
    }
    // The six colours that follow the scheme, and their system colours.
    const struct {
        COLORREF from;
        int index;
    } map[] = {{RGB(0, 0, 0), COLOR_BTNTEXT},       {RGB(128, 128, 128), COLOR_BTNSHADOW},
               {RGB(192, 192, 192), COLOR_BTNFACE}, {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT},
               {RGB(0, 0, 255), COLOR_HIGHLIGHT},   {RGB(255, 0, 255), COLOR_WINDOW}};
    COLORREF table[16];
    for (int i = 0; i < 16; ++i) {
        // The table starts at 14 + 40 = 54; entries are stored blue first, so they are swapped
        // into RGB order.
        const size_t e = 54 + 4 * i;
        COLORREF c = RGB(static_cast<uint8_t>(bmp[e + 2]), static_cast<uint8_t>(bmp[e + 1]),
                         static_cast<uint8_t>(bmp[e]));
        // Colours outside the six keep the value stored in the file.
        for (const auto& m : map)
            if (c == m.from) {
                c = SchemeColor(scheme, m.index);
                break;
            }
        table[i] = c;
    }
    pixels_.resize(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        // Bottom-up storage: picture row y is file row height - 1 - y.
        const size_t row = bits + stride * (height_ - 1 - y);
        for (int x = 0; x < width_; ++x) {
            // Two pixels to a byte with the even x in the high nibble: x = 5 reads byte 2, low
            // nibble.
            const uint8_t pair = static_cast<uint8_t>(bmp[row + x / 2]);
            pixels_[static_cast<size_t>(y) * width_ + x] = table[x % 2 ? pair & 15 : pair >> 4];
        }
    }
}

// Glyphs are 16 x 15 cells side by side. Points outside the cell or the strip give the face
// colour, so callers may probe freely around a glyph.
COLORREF MappedStrip::At(int glyph, int x, int y) const {
    const int px = glyph * 16 + x;
    if (x < 0 || x >= 16 || y < 0 || y >= 15 || px >= width_ || y >= height_) return face_;
    return pixels_[static_cast<size_t>(y) * width_ + px];
}

bool MappedStrip::Ink(int glyph, int x, int y) const {
    // Outside the cell is never ink, which lets the dither probe at i - 1 and j - 1.
    if (x < 0 || x >= 16 || y < 0 || y >= 15) return false;
    const COLORREF c = At(glyph, x, y);
    return c != face_ && c != hilight_;
}

ButtonColours::ButtonColours(int scheme)
    : face(SchemeColor(scheme, COLOR_BTNFACE)),
      shadow(SchemeColor(scheme, COLOR_BTNSHADOW)),
      hilight(SchemeColor(scheme, COLOR_BTNHIGHLIGHT)),
      frame(SchemeColor(scheme, COLOR_WINDOWFRAME)) {}

Expected::Expected(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, kAny) {}

void Expected::Set(int x, int y, COLORREF c) {
    // Points off the image are dropped, so fills may overhang its edges.
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[y * width_ + x] = c;
}

void Expected::Fill(int x, int y, int dx, int dy, COLORREF c) {
    for (int j = y; j < y + dy; ++j)
        for (int i = x; i < x + dx; ++i) Set(i, j, c);
}

namespace {

// What the painter draws by: an indeterminate button is drawn as pressed
// when pressed, as the indeterminate look when enabled, else as disabled.
BYTE EffectiveState(BYTE s) {
    // For example INDETERMINATE | ENABLED becomes INDETERMINATE alone, while INDETERMINATE |
    // ENABLED | PRESSED becomes ENABLED | PRESSED.
    if (!(s & TBSTATE_INDETERMINATE)) return s;
    if ((s & TBSTATE_ENABLED) && !(s & TBSTATE_PRESSED)) return TBSTATE_INDETERMINATE;
    return static_cast<BYTE>(s & ~TBSTATE_INDETERMINATE);
}

// A border rectangle relative to the button's top-left, with the ButtonColours field that paints
// it.
struct Line {
    int left, top, width, height;
    COLORREF ButtonColours::*colour;
};

}  // namespace

void ComposeButton(Expected* image, int x, int y, BYTE fsState, int g, const MappedStrip& strip,
                   const ButtonColours& colours) {
    const BYTE s = EffectiveState(fsState);
    const bool down = (s & (TBSTATE_CHECKED | TBSTATE_PRESSED)) != 0;
    // The face comes first so that borders and glyph paint over it.
    image->Fill(x, y, 24, 22, colours.face);

    // The border tables, with w = 22 and h = 20.
    const Line sunken[] = {
        {0, 1, 1, 19, &ButtonColours::frame},    {0, 0, 22, 1, &ButtonColours::frame},
        {22, 0, 1, 20, &ButtonColours::hilight}, {0, 20, 22, 1, &ButtonColours::hilight},
        {1, 1, 1, 18, &ButtonColours::shadow},   {1, 1, 20, 1, &ButtonColours::shadow}};
    const Line raised[] = {{0, 1, 1, 19, &ButtonColours::hilight},
                           {0, 0, 22, 1, &ButtonColours::hilight},
                           {22, 0, 1, 20, &ButtonColours::shadow},
                           {0, 20, 22, 1, &ButtonColours::shadow}};
    // A checked button that is neither pressed nor hovered gets no border; only its offset and
    // dither show.
    if (s & TBSTATE_PRESSED) {
        for (const Line& l : sunken)
            image->Fill(x + l.left, y + l.top, l.width, l.height, colours.*l.colour);
    } else if (s & TBSTATE_HOVER) {
        for (const Line& l : raised)
            image->Fill(x + l.left, y + l.top, l.width, l.height, colours.*l.colour);
    }

    // The glyph's top-left: one pixel further right and down for the down look.
    const int at = down ? 4 : 3;
    const bool enabled = (s & TBSTATE_ENABLED) != 0;
    if (enabled) {
        // An enabled glyph is copied whole, background pixels included.
        for (int j = 0; j < 15; ++j)
            for (int i = 0; i < 16; ++i) image->Set(x + at + i, y + at + j, strip.At(g, i, j));
    } else {
        // The highlight copy, offset by one, goes first so the shadow ink painted next wins where
        // they overlap; the indeterminate look has no highlight copy.
        if (!(s & TBSTATE_INDETERMINATE))
            for (int j = 0; j < 15; ++j)
                for (int i = 0; i < 16; ++i)
                    if (strip.Ink(g, i, j))
                        image->Set(x + at + 1 + i, y + at + 1 + j, colours.hilight);
        for (int j = 0; j < 15; ++j)
            for (int i = 0; i < 16; ++i)
                if (strip.Ink(g, i, j)) image->Set(x + at + i, y + at + j, colours.shadow);
    }

    // The dither, over the glyph area wherever the mask is white: everywhere
    // but the ink, and for a disabled checked button its highlight copy.
    if (s & (TBSTATE_CHECKED | TBSTATE_INDETERMINATE)) {
        // The dither starts at (x + 2, y + 2) and spans 19 x 17, or 21 x 19 when down.
        const int width = down ? 21 : 19, height = down ? 19 : 17;
        const bool spareCopy = !enabled && (s & TBSTATE_CHECKED);
        for (int v = 0; v < height; ++v)
            for (int u = 0; u < width; ++u) {
                // Maps dither coordinates to glyph ones: with at = 3, u = 0 gives i = -1, outside
                // the cell, so that pixel is dithered.
                const int i = u + 2 - at, j = v + 2 - at;
                if (strip.Ink(g, i, j) || (spareCopy && strip.Ink(g, i - 1, j - 1))) continue;
                const int px = x + 2 + u, py = y + 2 + v;
                // The placeholder records the parity of the absolute pixel, which Matches turns
                // into face or highlight.
                image->Set(px, py, (px + py) % 2 ? kDitherOdd : kDitherEven);
            }
    }
}

::testing::AssertionResult Matches(const render::Picture& picture, int scale,
                                   const Expected& expected, const ButtonColours& colours) {
    // A size mismatch fails at once, before any pixel is read.
    if (picture.width != expected.Width() * scale || picture.height != expected.Height() * scale)
        return ::testing::AssertionFailure()
               << "picture is " << picture.width << " x " << picture.height << ", want "
               << expected.Width() * scale << " x " << expected.Height() * scale;
    int phase = -1;  // 0: even sums take the face colour; 1: the highlight
    int wrong = 0;
    std::ostringstream report;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x) {
            COLORREF want = expected.At(x, y);
            if (want == kAny) continue;
            const COLORREF got = picture.At(x * scale, y * scale);
            if (want == kDitherEven || want == kDitherOdd) {
                // The first dithered pixel fixes the phase: wanting kDitherEven and getting the
                // face gives phase 0; any other colour gives 1, and that pixel then has to be the
                // highlight.
                if (phase < 0) phase = (got == colours.face) == (want == kDitherEven) ? 0 : 1;
                const bool even = want == kDitherEven;
                want = (even == (phase == 0)) ? colours.face : colours.hilight;
            }
            // Every pixel of the scale x scale block must match, not just its top-left one.
            bool ok = got == want;
            for (int j = 0; ok && j < scale; ++j)
                for (int i = 0; ok && i < scale; ++i)
                    ok = picture.At(x * scale + i, y * scale + j) == want;
            // Every difference is counted, but only the first twelve are listed.
            if (!ok && wrong++ < 12)
                report << "\n  (" << x << ", " << y << "): " << Hex(got) << ", want " << Hex(want);
        }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ:" << report.str();
}

}  // namespace hosts
