// fontbake: rasterises outline fonts with FreeType into the platform's
// bitmap fonts, written as one C++ source of tables (see
// platform/gdi/font_data.h for their layout). Runs on the build machine
// while building; the platform itself never sees FreeType.
//
// usage: fontbake OUT.cpp FACE FILE WEIGHT PITCH HEIGHTS [FACE FILE ...]
//        fontbake --show FILE HEIGHT TEXT
//   FACE     the name the platform gives the face ("System")
//   FILE     the outline font (.ttf)
//   WEIGHT   400 or 700, as the face is drawn
//   PITCH    fixed or variable
//   HEIGHTS  cell heights in pixels, comma-separated ("13,16,20")
// --show prints TEXT as the baked glyphs at one height, in characters.
//
// Every glyph is rendered monochrome with hinting on (FT_LOAD_TARGET_MONO),
// so no pixel is grey. For a cell height H the largest pixel size is taken
// whose glyphs, all of them, fit in H rows (their highest top above the
// baseline plus their deepest bottom below it); rows left over go above the
// tallest glyph, where Windows fonts keep their internal leading. Each
// glyph becomes a cell as wide as its advance, widened (proportional faces)
// or shifted and cut (fixed-pitch faces) so that no ink lies outside it.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Die(const std::string& what) {
    std::fprintf(stderr, "fontbake: %s\n", what.c_str());
    std::exit(1);
}

// The characters of Windows-1252 that are not Latin-1: 0x80-0x9F as
// Unicode code points, 0 for the five unassigned positions.
const unsigned kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr int kFirstChar = 0x20, kLastChar = 0xFF;
// The default glyph stands at DEL, which Windows-1252 leaves without a
// character of its own.
constexpr int kDefaultChar = 0x7F;

unsigned CodePoint(int c) {
    if (c >= 0x80 && c < 0xA0) return kCp1252High[c - 0x80];
    if (c < kFirstChar || c == kDefaultChar) return 0;
    return static_cast<unsigned>(c);
}

struct Ink {
    int left = 0, top = 0, advance = 0;  // top: rows above the baseline
    int width = 0, rows = 0;
    std::vector<uint8_t> pixels;  // rows * width, 1 = ink
};

Ink Render(FT_Face face, FT_UInt index) {
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO))
        Die("cannot render glyph " + std::to_string(index));
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.rows > 0 && bm.pixel_mode != FT_PIXEL_MODE_MONO) Die("FreeType gave a grey glyph");
    Ink ink;
    ink.left = slot->bitmap_left;
    ink.top = slot->bitmap_top;
    ink.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    ink.width = static_cast<int>(bm.width);
    ink.rows = static_cast<int>(bm.rows);
    ink.pixels.assign(static_cast<size_t>(ink.width) * ink.rows, 0);
    for (int y = 0; y < ink.rows; ++y)
        for (int x = 0; x < ink.width; ++x)
            ink.pixels[static_cast<size_t>(y) * ink.width + x] =
                (bm.buffer[y * bm.pitch + x / 8] >> (7 - x % 8)) & 1;
    return ink;
}

struct Glyph {
    int width = 0;              // cell width = advance
    std::vector<uint8_t> cell;  // height * width
};

struct Baked {
    std::string face;
    bool fixed = false;
    int weight = 400, height = 0, ascent = 0, pixelSize = 0;
    int aveCharWidth = 0, maxCharWidth = 0;
    std::vector<Glyph> glyphs;
    int glyphOfChar[256] = {};
};

class Face {
public:
    explicit Face(const std::string& file) {
        if (FT_Init_FreeType(&library_)) Die("cannot start FreeType");
        if (FT_New_Face(library_, file.c_str(), 0, &face_)) Die("cannot open " + file);
    }
    ~Face() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    FT_Face get() const { return face_; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// Glyph 0 (.notdef) when the face has one with ink, else a box.
Ink DefaultInk(FT_Face face, int pixelSize) {
    Ink ink = Render(face, 0);
    if (ink.rows > 0 && ink.width > 0) return ink;
    Ink box;
    box.advance = std::max(4, pixelSize * 6 / 10);
    box.width = box.advance - 1;
    box.rows = std::max(3, pixelSize * 7 / 10);
    box.top = box.rows;
    box.pixels.assign(static_cast<size_t>(box.width) * box.rows, 0);
    for (int y = 0; y < box.rows; ++y)
        for (int x = 0; x < box.width; ++x)
            box.pixels[static_cast<size_t>(y) * box.width + x] =
                y == 0 || y == box.rows - 1 || x == 0 || x == box.width - 1;
    return box;
}

// The glyphs of every character at one pixel size: index 0 is the default.
std::vector<std::pair<int, Ink>> InkAt(FT_Face face, int pixelSize) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)))
        Die("cannot set pixel size " + std::to_string(pixelSize));
    std::vector<std::pair<int, Ink>> all;
    all.emplace_back(kDefaultChar, DefaultInk(face, pixelSize));
    for (int c = kFirstChar; c <= kLastChar; ++c) {
        const unsigned cp = CodePoint(c);
        if (cp == 0) continue;
        const FT_UInt index = FT_Get_Char_Index(face, cp);
        if (index == 0) continue;
        all.emplace_back(c, Render(face, index));
    }
    return all;
}

void Extents(const std::vector<std::pair<int, Ink>>& all, int* above, int* below) {
    *above = *below = 0;
    for (const auto& [c, ink] : all) {
        if (ink.rows == 0) continue;
        *above = std::max(*above, ink.top);
        *below = std::max(*below, ink.rows - ink.top);
    }
}

Baked Bake(const std::string& name, const std::string& file, int weight, bool fixed, int height) {
    Face face(file);
    int size = 0, above = 0, below = 0;
    for (int s = 4; s <= 4 * height; ++s) {
        int a, b;
        Extents(InkAt(face.get(), s), &a, &b);
        if (a + b > height) break;
        size = s;
        above = a;
        below = b;
    }
    if (size == 0) Die("no pixel size of " + file + " fits " + std::to_string(height) + " rows");
    const std::vector<std::pair<int, Ink>> all = InkAt(face.get(), size);
    Baked font;
    font.face = name;
    font.fixed = fixed;
    font.weight = weight;
    font.height = height;
    font.ascent = height - below;
    font.pixelSize = size;
    (void)above;
    int pitch = 0;  // fixed pitch: the advance of 'x'
    for (const auto& [c, ink] : all)
        if (c == 'x') pitch = ink.advance;
    if (fixed && pitch <= 0) Die(file + " has no 'x' to take the pitch from");
    std::map<int, int> glyphOf;
    for (const auto& [c, ink] : all) {
        Glyph g;
        int shift = 0;  // ink pixel x lands in cell column ink.left + x + shift
        if (fixed) {
            g.width = pitch;
            int left = ink.left;
            if (ink.width <= pitch)
                left = std::clamp(left, 0, pitch - ink.width);
            else
                left = 0;
            shift = left - ink.left;
        } else {
            const int cellLeft = std::min(0, ink.left);
            const int cellRight = std::max(ink.advance, ink.left + ink.width);
            g.width = cellRight - cellLeft;
            shift = -cellLeft;
        }
        if (g.width > 32) Die("a glyph of " + file + " is wider than 32 pixels");
        g.cell.assign(static_cast<size_t>(height) * g.width, 0);
        for (int y = 0; y < ink.rows; ++y) {
            const int row = font.ascent - ink.top + y;
            for (int x = 0; x < ink.width; ++x) {
                const int col = ink.left + shift + x;
                if (row < 0 || row >= height || col < 0 || col >= g.width) continue;
                if (ink.pixels[static_cast<size_t>(y) * ink.width + x])
                    g.cell[static_cast<size_t>(row) * g.width + col] = 1;
            }
        }
        glyphOf[c] = static_cast<int>(font.glyphs.size());
        font.glyphs.push_back(std::move(g));
        font.maxCharWidth = std::max(font.maxCharWidth, font.glyphs.back().width);
    }
    for (int c = 0; c < 256; ++c) {
        auto it = glyphOf.find(c);
        font.glyphOfChar[c] = it == glyphOf.end() ? 0 : it->second;
    }
    font.aveCharWidth = font.glyphs[font.glyphOfChar[static_cast<unsigned char>('x')]].width;
    return font;
}

std::vector<int> Heights(const std::string& list) {
    std::vector<int> heights;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        const int h = std::atoi(item.c_str());
        if (h < 4 || h > 64) Die("a height must be 4 to 64: " + item);
        heights.push_back(h);
    }
    if (heights.empty()) Die("no heights in '" + list + "'");
    return heights;
}

void Show(const std::string& file, int height, const std::string& text) {
    const Baked font = Bake("show", file, 400, false, height);
    std::printf("pixel size %d, height %d, ascent %d\n", font.pixelSize, font.height, font.ascent);
    for (int y = 0; y < font.height; ++y) {
        std::string line;
        for (unsigned char c : text) {
            const Glyph& g = font.glyphs[font.glyphOfChar[c]];
            for (int x = 0; x < g.width; ++x) line += g.cell[y * g.width + x] ? '#' : '.';
        }
        std::printf("%s%s\n", line.c_str(), y == font.ascent - 1 ? "  <- baseline" : "");
    }
}

// The notice that the Bitstream Vera licence asks every copy to carry.
const char kNotice[] =
    "// Glyphs derived from the DejaVu fonts: Copyright (c) 2003 by Bitstream, Inc.\n"
    "// All Rights Reserved. Bitstream Vera is a trademark of Bitstream, Inc. DejaVu\n"
    "// changes are in public domain. Used under the Bitstream Vera licence, whose\n"
    "// full text is in platform/fonts/LICENSE-fonts.\n";

void Write(const std::string& out, const std::vector<Baked>& fonts) {
    std::ostringstream s;
    s << "// Generated by fontbake: the platform's bitmap fonts. Do not edit.\n" << kNotice;
    s << "#include \"font_data.h\"\n\nnamespace w16 {\nnamespace gdi {\nnamespace {\n\n";
    for (size_t f = 0; f < fonts.size(); ++f) {
        const Baked& font = fonts[f];
        s << "// " << font.face << ", " << font.height << " rows, from pixel size "
          << font.pixelSize << "\n";
        s << "const uint8_t kGlyphOfChar" << f << "[256] = {";
        for (int c = 0; c < 256; ++c) s << (c % 16 ? " " : "\n    ") << font.glyphOfChar[c] << ",";
        s << "};\nconst uint8_t kWidths" << f << "[] = {";
        for (size_t g = 0; g < font.glyphs.size(); ++g)
            s << (g % 16 ? " " : "\n    ") << font.glyphs[g].width << ",";
        s << "};\n";
        std::vector<uint32_t> offsets;
        std::vector<uint8_t> bits;
        for (const Glyph& g : font.glyphs) {
            offsets.push_back(static_cast<uint32_t>(bits.size()));
            const int rowBytes = (g.width + 7) / 8;
            for (int y = 0; y < font.height; ++y) {
                std::vector<uint8_t> row(static_cast<size_t>(rowBytes), 0);
                for (int x = 0; x < g.width; ++x)
                    if (g.cell[static_cast<size_t>(y) * g.width + x]) row[x / 8] |= 0x80 >> (x % 8);
                bits.insert(bits.end(), row.begin(), row.end());
            }
        }
        s << "const uint32_t kOffsets" << f << "[] = {";
        for (size_t g = 0; g < offsets.size(); ++g)
            s << (g % 12 ? " " : "\n    ") << offsets[g] << ",";
        s << "};\nconst uint8_t kBits" << f << "[] = {";
        for (size_t i = 0; i < bits.size(); ++i)
            s << (i % 16 ? " " : "\n    ") << static_cast<int>(bits[i]) << ",";
        s << "0};\n";
        s << "uint32_t kRows" << f << "[" << font.glyphs.size() * font.height << "];\n";
        s << "bool kExpanded" << f << ";\n\n";
    }
    s << "}  // namespace\n\nconst BakedFont kBakedFonts[] = {\n";
    for (size_t f = 0; f < fonts.size(); ++f) {
        const Baked& font = fonts[f];
        s << "    {\"" << font.face << "\", " << (font.fixed ? "true" : "false") << ", "
          << font.weight << ", " << font.height << ", " << font.ascent << ", "
          << font.height - font.pixelSize << ", " << font.aveCharWidth << ", " << font.maxCharWidth
          << ", " << kFirstChar << ", " << kLastChar << ", " << kDefaultChar << ", " << 0x20 << ", "
          << font.glyphs.size() << ", kGlyphOfChar" << f << ", kWidths" << f << ", kOffsets" << f
          << ", kBits" << f << ", kRows" << f << ", &kExpanded" << f << "},\n";
    }
    s << "};\nconst int kBakedFontCount = " << fonts.size()
      << ";\n\n}  // namespace gdi\n}  // namespace w16\n";
    // Written only when it changes, so that a rebuild compiles nothing.
    std::ifstream old(out, std::ios::binary);
    std::stringstream previous;
    previous << old.rdbuf();
    if (old && previous.str() == s.str()) return;
    old.close();
    std::ofstream file(out, std::ios::binary);
    file << s.str();
    if (!file) Die("cannot write " + out);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "--show") {
        Show(args[1], std::atoi(args[2].c_str()), args[3]);
        return 0;
    }
    if (args.size() < 6 || (args.size() - 1) % 5 != 0)
        Die("usage: fontbake OUT.cpp FACE FILE WEIGHT PITCH HEIGHTS [FACE FILE ...]");
    std::vector<Baked> fonts;
    for (size_t i = 1; i < args.size(); i += 5) {
        const std::string& pitch = args[i + 3];
        if (pitch != "fixed" && pitch != "variable") Die("pitch must be fixed or variable");
        const int weight = std::atoi(args[i + 2].c_str());
        if (weight != 400 && weight != 700) Die("weight must be 400 or 700");
        for (int h : Heights(args[i + 4]))
            fonts.push_back(Bake(args[i], args[i + 1], weight, pitch == "fixed", h));
    }
    if (fonts.size() > 64) Die("too many fonts");
    Write(args[0], fonts);
    return 0;
}
